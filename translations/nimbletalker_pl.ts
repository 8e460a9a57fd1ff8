<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>AboutNimbletalker</name>
    <message>
        <source>About Nimbletalker</source>
        <translation>O programie Nimbletalker</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white; font-size:16pt; font-weight:700;&quot;&gt;Nimbletalker&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color:white; font-size:16pt; font-weight:700;&quot;&gt;Nimbletalker&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licencje</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white;&quot;&gt;Free software under the GNU GPL, version 3 or later.&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color:white;&quot;&gt;Wolne oprogramowanie na licencji GNU GPL w wersji 3 lub późniejszej.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>Brak dostępnych aktualizacji</translation>
    </message>
    <message>
        <source>A new version was downloaded</source>
        <translation>Pobrano nową wersję</translation>
    </message>
    <message>
        <source>Updates are checked only over an encrypted link</source>
        <translation>Aktualizacje są sprawdzane wyłącznie przez połączenie szyfrowane</translation>
    </message>
    <message>
        <source>The update check failed</source>
        <translation>Sprawdzanie aktualizacji nie powiodło się</translation>
    </message>
    <message>
        <source>Built %1</source>
        <translation>Kompilacja: %1</translation>
    </message>
</context>
<context>
    <name>AddContactForm</name>
    <message>
        <source>Add contact</source>
        <translation>Dodaj kontakt</translation>
    </message>
    <message>
        <source>Contacts name:</source>
        <translation>Nazwa kontaktu:</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Ustawienia ogólne</translation>
    </message>
    <message>
        <source>Extension number:</source>
        <translation>Numer wewnętrzny:</translation>
    </message>
    <message>
        <source>Add number</source>
        <translation>Dodaj numer</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Dostęp</translation>
    </message>
    <message>
        <source>Public contact</source>
        <translation>Kontakt publiczny</translation>
    </message>
    <message>
        <source>&lt;i&gt;A public contact will be visible for every user connected to this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Kontakt publiczny będzie widoczny dla każdego użytkownika połączonego z tym serwerem.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupy</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Informacje dodatkowe</translation>
    </message>
    <message>
        <source>Additional information about this contact:</source>
        <translation>Dodatkowe informacje o tym kontakcie:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Edytuj kontakt</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Usuń kontakt</translation>
    </message>
    <message>
        <source>Extention number: &lt;b&gt;</source>
        <translation>Numer wewnętrzny: &lt;b&gt;</translation>
    </message>
    <message>
        <source>You are using the maximum number of phone numbers for a contact. When you delete one of the numbers, a number from history will be placed in its place.</source>
        <translation>Kontakt ma już maksymalną liczbę numerów telefonu. Po usunięciu jednego z numerów na jego miejsce zostanie wstawiony numer z historii.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>Contact must contain a valid &lt;b&gt;Name&lt;/b&gt;. &lt;br&gt;Add a neme valid name...</source>
        <translation>Kontakt musi mieć poprawną &lt;b&gt;nazwę&lt;/b&gt;. &lt;br&gt;Proszę podać poprawną nazwę...</translation>
    </message>
    <message>
        <source>This contact is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Tego kontaktu nie ma już w książce telefonicznej: został usunięty w centrali.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Nie ma czego usuwać.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the form; Cancel closes it.</source>
        <translation>Nic nie zostało wysłane. Wpisany tekst nadal jest w formularzu; „Anuluj” go zamyka.</translation>
    </message>
    <message>
        <source>This contact was changed on the PBX while you were editing it. The form now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Ten kontakt został zmieniony w centrali w trakcie edycji. Formularz pokazuje teraz te zmiany tam, gdzie nic nie zmieniano, i zachowuje wpisany tekst.&lt;br&gt;Nic jeszcze nie wysłano: naciśnij ponownie Ok, aby zapisać.</translation>
    </message>
</context>
<context>
    <name>AgentRequestNotice</name>
    <message>
        <source>The PBX refused the pause. Log in to the queue first, or choose another pause code in the preferences.</source>
        <translation>Centrala odrzuciła przerwę. Proszę najpierw zalogować się do kolejki albo wybrać inny kod przerwy w ustawieniach.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout. Check that you are an agent of this queue, or ask your administrator.</source>
        <translation>Centrala odrzuciła zalogowanie lub wylogowanie. Sprawdź, czy jesteś agentem tej kolejki, lub zwróć się do administratora.</translation>
    </message>
    <message>
        <source>The PBX did not answer the pause request. Try again.</source>
        <translation>Centrala nie odpowiedziała na żądanie przerwy. Proszę spróbować ponownie.</translation>
    </message>
    <message>
        <source>The PBX did not answer the login or logout request. Try again.</source>
        <translation>Centrala nie odpowiedziała na żądanie zalogowania lub wylogowania. Proszę spróbować ponownie.</translation>
    </message>
    <message>
        <source>Waiting for the PBX…</source>
        <translation>Oczekiwanie na centralę…</translation>
    </message>
    <message>
        <source>You have no rights to do this.</source>
        <translation>Brak uprawnień do tej operacji.</translation>
    </message>
    <message>
        <source>You are not an agent of any queue.</source>
        <translation>Nie jesteś agentem żadnej kolejki.</translation>
    </message>
    <message>
        <source>The PBX does not know this pause code, or you are not logged in to the queue.</source>
        <translation>Centrala nie zna tego kodu przerwy albo nie zalogowano się do kolejki.</translation>
    </message>
    <message>
        <source>The PBX does not know this queue or request.</source>
        <translation>Centrala nie zna tej kolejki lub tego żądania.</translation>
    </message>
    <message>
        <source>The PBX gave the reason: %1.</source>
        <translation>Centrala podała powód: %1.</translation>
    </message>
    <message>
        <source>The PBX refused the pause.</source>
        <translation>Centrala odrzuciła przerwę.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout.</source>
        <translation>Centrala odrzuciła zalogowanie lub wylogowanie.</translation>
    </message>
</context>
<context>
    <name>AppInfoEditForm</name>
    <message>
        <source>Change status info</source>
        <translation>Zmień opis statusu</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Change user comment&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Zmień komentarz użytkownika&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Komentarz:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>Status information is too long. &lt;br&gt;Max length is &lt;b&gt;200&lt;/b&gt; signs.</source>
        <translation>Opis statusu jest za długi. &lt;br&gt;Maksymalna długość to &lt;b&gt;200&lt;/b&gt; znaków.</translation>
    </message>
</context>
<context>
    <name>BaseForVlcWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Otwórz powiązane drzwi/bramę</source>
        <translation>Otwórz powiązane drzwi/bramę</translation>
    </message>
    <message>
        <source>Open connected door/gate</source>
        <translation>Otwórz powiązane drzwi/bramę</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Powrót</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
</context>
<context>
    <name>CallItem</name>
    <message>
        <source>Busy</source>
        <extracomment>why a call ended: the called number was busy (a state, said of the line)</extracomment>
        <translation>Zajęty</translation>
    </message>
    <message>
        <source>Reject</source>
        <extracomment>why a call ended: the called party rejected it (a state, not a command)</extracomment>
        <translation>Odrzucone</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Uszkodzony</translation>
    </message>
</context>
<context>
    <name>CallWidget</name>
    <message>
        <source>Call window</source>
        <translation>Okno połączenia</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <source>Holded:</source>
        <translation>Zawieszone:</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopiuj numer do schowka</translation>
    </message>
    <message>
        <source>Return to holded</source>
        <translation>Wróć do zawieszonego</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the held call and the current call into one</extracomment>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Transfer callers</source>
        <translation>Połącz rozmówców</translation>
    </message>
    <message>
        <source>is busy conversation with:</source>
        <translation>prowadzi rozmowę z:</translation>
    </message>
    <message>
        <source>Three state call:</source>
        <translation>Połączenie trójstronne:</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>In call with:</source>
        <translation>Rozmowa z:</translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Powiadom o dostępności</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Oddzwoń</translation>
    </message>
    <message>
        <source>Mute your microphone and play music for the recipient</source>
        <translation>Wycisz mikrofon i odtwarzaj muzykę rozmówcy</translation>
    </message>
    <message>
        <source>Mute your microphone</source>
        <translation>Wycisz mikrofon</translation>
    </message>
    <message>
        <source>Show additional information</source>
        <translation>Pokaż dodatkowe informacje</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Pokaż klawiaturę numeryczną</translation>
    </message>
    <message>
        <source>Open messeges window</source>
        <translation>Otwórz okno wiadomości</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Zadzwoń</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Otwórz drzwi</translation>
    </message>
    <message>
        <source>Transfer</source>
        <extracomment>the call window&apos;s button that transfers the call (a verb)</extracomment>
        <translation>Przekaż</translation>
    </message>
    <message>
        <source>Add to conf</source>
        <translation>Dodaj do konf.</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Park the call</source>
        <translation>Zaparkuj połączenie</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Edytuj kontakt</translation>
    </message>
    <message>
        <source>Disconnected from PBX</source>
        <translation>Brak połączenia z centralą</translation>
    </message>
    <message>
        <source>Find contact to call in contact list</source>
        <translation>Znajdź na liście kontaktów osobę, do której chcesz zadzwonić</translation>
    </message>
    <message>
        <source>Disconnected:</source>
        <translation>Rozłączono:</translation>
    </message>
    <message>
        <source>No additional information.</source>
        <translation>Brak dodatkowych informacji.</translation>
    </message>
    <message>
        <source>Error while transfer call</source>
        <translation>Błąd przekazywania połączenia</translation>
    </message>
    <message>
        <source>Unfortunately the PBX was unable to transfer call.</source>
        <translation>Niestety centrala nie mogła przekazać połączenia.</translation>
    </message>
    <message>
        <source>transfered to</source>
        <translation>przekazano do</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odpowiedź centrali</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Usługa niedostępna</translation>
    </message>
    <message>
        <source>Choose number to transfer.</source>
        <translation>Proszę wybrać numer, na który ma zostać przekazane połączenie.</translation>
    </message>
    <message>
        <source>Busy:</source>
        <translation>Zajęty:</translation>
    </message>
    <message>
        <source>Join to call</source>
        <translation>Dołącz do połączenia</translation>
    </message>
    <message>
        <source>Unmute your microphone</source>
        <translation>Włącz mikrofon</translation>
    </message>
    <message>
        <source>Unmute your microphone and stop the  music for the recipient</source>
        <translation>Włącz mikrofon i zatrzymaj muzykę dla rozmówcy</translation>
    </message>
    <message>
        <source>%1 transfered to %2</source>
        <extracomment>%1 is the held party, %2 the party it was transferred to</extracomment>
        <translation>%1 przekazano do %2</translation>
    </message>
    <message>
        <source>Transfer on ring</source>
        <extracomment>the incoming call window&apos;s button that transfers the ringing call</extracomment>
        <translation>Przekaż podczas dzwonienia</translation>
    </message>
    <message>
        <source>Called: %1</source>
        <extracomment>the number the caller dialled, shown under the caller in the call window</extracomment>
        <translation>Wybrany numer: %1</translation>
    </message>
    <message>
        <source>Suspended: %1</source>
        <extracomment>%1 is the name or the number of the held party</extracomment>
        <translation>Zawieszone: %1</translation>
    </message>
    <message>
        <source>Suspended: %1 (%2)</source>
        <extracomment>%1 is the name of the held party and %2 its number</extracomment>
        <translation>Zawieszone: %1 (%2)</translation>
    </message>
    <message>
        <source>Drag the title to move the window; Alt and the arrow keys move it too</source>
        <translation>Przeciągnij tytuł, aby przesunąć okno; Alt i klawisze strzałek też je przesuwają</translation>
    </message>
</context>
<context>
    <name>CcLostItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>ChangePassDialog</name>
    <message>
        <source>TextLabel</source>
        <translation>Etykieta</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nowe hasło</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>Powtórz nowe hasło</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long.</source>
        <translation>Hasło musi mieć od 8 do 16 znaków.</translation>
    </message>
    <message>
        <source>The password not contains requirement characters.</source>
        <translation>Hasło nie zawiera wymaganych znaków.</translation>
    </message>
    <message>
        <source>The password contains forbidden character.</source>
        <translation>Hasło zawiera niedozwolony znak.</translation>
    </message>
    <message>
        <source>Retyped password not match.</source>
        <translation>Powtórzone hasło nie jest zgodne.</translation>
    </message>
    <message>
        <source>Change your password</source>
        <translation>Zmiana hasła</translation>
    </message>
    <message>
        <source>Password change required</source>
        <translation>Wymagana zmiana hasła</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long and must contain lowercase letters, uppercase letters, numbers and at least one special character: ! @ # $ % ^ &amp; *</source>
        <translation>Hasło musi mieć od 8 do 16 znaków i zawierać małe litery, wielkie litery, cyfry oraz co najmniej jeden znak specjalny: ! @ # $ % ^ &amp; *</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before the new password was sent: your password has not been changed. Try again once connected.</source>
        <translation>Połączenie z centralą zostało utracone, zanim nowe hasło zostało wysłane: Twoje hasło nie zostało zmienione. Spróbuj ponownie po połączeniu.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new password: it may or may not have been changed. Try again once connected; if your old password no longer logs you in, use the new one.</source>
        <translation>Połączenie z centralą zostało utracone, zanim potwierdziła nowe hasło: mogło zostać zmienione albo nie. Spróbuj ponownie po połączeniu; jeśli stare hasło już nie pozwala się zalogować, użyj nowego.</translation>
    </message>
</context>
<context>
    <name>ChatterlyHttpUpdate</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Incorrect URL: %1: %2</source>
        <translation>Niepoprawny adres URL: %1: %2</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Nie można zapisać pliku %1: %2.</translation>
    </message>
    <message>
        <source>Finished downloading update</source>
        <translation>Zakończono pobieranie aktualizacji</translation>
    </message>
    <message>
        <source>A new version of Nimbletalker is available.&lt;br&gt;Its installer was saved as&lt;br&gt;%1</source>
        <translation>Dostępna jest nowa wersja programu Nimbletalker.&lt;br&gt;Jej instalator zapisano jako&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>ChatterlySql</name>
    <message>
        <source>Restricted number</source>
        <translation>Numer zastrzeżony</translation>
    </message>
    <message>
        <source>The contact is now available</source>
        <translation>Kontakt jest teraz dostępny</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
    <message>
        <source>Working pause</source>
        <translation>Przerwa służbowa</translation>
    </message>
</context>
<context>
    <name>ChatterlyTabBackground</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Obrazy</translation>
    </message>
    <message>
        <source>Show in conversation</source>
        <translation>Pokaż w konwersacji</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Zapisz na dysku</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wczytywanie...</translation>
    </message>
    <message>
        <source>Other files</source>
        <translation>Inne pliki</translation>
    </message>
    <message>
        <source>No files in conversation...</source>
        <translation>Brak plików w konwersacji...</translation>
    </message>
    <message>
        <source>No images in conversation...</source>
        <translation>Brak obrazów w konwersacji...</translation>
    </message>
    <message>
        <source>File: </source>
        <translation>Plik: </translation>
    </message>
    <message>
        <source>Sender: </source>
        <translation>Nadawca: </translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Data: </translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation>Pokaż w pełnym rozmiarze</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Dopasuj do okna</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Zapisz plik jako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>The file could not be saved as %1: %2. Choose another folder or name.</source>
        <translation>Nie można zapisać pliku jako %1: %2. Proszę wybrać inny folder lub nazwę.</translation>
    </message>
</context>
<context>
    <name>ChatterlyTextBrowser</name>
    <message>
        <source>Copy file</source>
        <translation>Kopiuj plik</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Kopiuj łącze</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Kopiuj tekst</translation>
    </message>
</context>
<context>
    <name>ChatterlyVID</name>
    <message>
        <source>No active transmissions</source>
        <translation>Brak aktywnych transmisji</translation>
    </message>
    <message>
        <source>No active transmisions. Closing the window.</source>
        <translation>Brak aktywnych transmisji. Okno zostanie zamknięte.</translation>
    </message>
</context>
<context>
    <name>ChatterlyVoIP</name>
    <message>
        <source>Loging to VoIP failed</source>
        <translation>Logowanie do VoIP nie powiodło się</translation>
    </message>
    <message>
        <source>Loging VoIP failed. &lt;br&gt;Check if there is another application that is logged &lt;br&gt;with your account number.</source>
        <translation>Logowanie do VoIP nie powiodło się. &lt;br&gt;Proszę sprawdzić, czy inny program nie jest zalogowany &lt;br&gt;na numer twojego konta.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Internal number</source>
        <translation>Numer wewnętrzny</translation>
    </message>
    <message>
        <source>The maximum number of calls has been reached!</source>
        <translation>Osiągnięto maksymalną liczbę połączeń!</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of audio problems! &lt;br&gt;&lt;br&gt;Please do steps:&lt;br&gt; - check connection of a microphone &lt;br&gt; - check connection of  a speaker &lt;br&gt; - check application Preferences-&gt;VoIP to confirm your audio settings&lt;br&gt; - check microphone permission in Windows settings&lt;br&gt; - check for usage selected audio device by other application.</source>
        <translation>Nie można nawiązać połączenia z powodu problemów z dźwiękiem! &lt;br&gt;&lt;br&gt;Proszę wykonać następujące kroki:&lt;br&gt; - sprawdzić podłączenie mikrofonu &lt;br&gt; - sprawdzić podłączenie  głośnika &lt;br&gt; - sprawdzić ustawienia dźwięku w programie: Ustawienia-&gt;VoIP&lt;br&gt; - sprawdzić uprawnienia do mikrofonu w ustawieniach systemu Windows&lt;br&gt; - sprawdzić, czy wybrane urządzenie audio nie jest używane przez inny program.</translation>
    </message>
    <message>
        <source>Error while call</source>
        <translation>Błąd połączenia</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Numer zastrzeżony</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>the call window&apos;s green button that dials (a verb)</extracomment>
        <translation>Zadzwoń</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Transfering:</source>
        <translation>Przekazywanie:</translation>
    </message>
    <message>
        <source>Handset raised</source>
        <translation>Słuchawka podniesiona</translation>
    </message>
    <message>
        <source>Answer</source>
        <extracomment>the call window&apos;s button that takes the ringing call (a verb)</extracomment>
        <translation>Odbierz</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Calling:</source>
        <translation>Dzwoni:</translation>
    </message>
    <message>
        <source>Call waiting</source>
        <translation>Połączenie oczekujące</translation>
    </message>
    <message>
        <source>Conversation with:</source>
        <translation>Rozmowa z:</translation>
    </message>
    <message>
        <source>Calling to:</source>
        <translation>Dzwonienie do:</translation>
    </message>
    <message>
        <source>Dialing</source>
        <translation>Wybieranie numeru</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Proceeding call</source>
        <translation>Zestawianie połączenia</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Rozłączono</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Unable to join the conference.</source>
        <translation>Nie można dołączyć do konferencji.</translation>
    </message>
    <message>
        <source>Busy - try again later</source>
        <translation>Zajęte – proszę spróbować później</translation>
    </message>
    <message>
        <source>No answer from the phone server - check the network</source>
        <translation>Brak odpowiedzi serwera telefonicznego – proszę sprawdzić sieć</translation>
    </message>
    <message>
        <source>The phone server cannot be reached - check the network</source>
        <translation>Serwer telefoniczny jest nieosiągalny – proszę sprawdzić sieć</translation>
    </message>
    <message>
        <source>The phone server refused the password - log in again</source>
        <translation>Serwer telefoniczny odrzucił hasło – proszę zalogować się ponownie</translation>
    </message>
    <message>
        <source>The phone server does not know this number</source>
        <translation>Serwer telefoniczny nie zna tego numeru</translation>
    </message>
    <message>
        <source>The phone server refused the call</source>
        <translation>Serwer telefoniczny odrzucił połączenie</translation>
    </message>
    <message>
        <source>The phone server ended the call</source>
        <translation>Serwer telefoniczny zakończył połączenie</translation>
    </message>
    <message>
        <source>The call ended before it was answered</source>
        <translation>Połączenie zakończyło się przed odebraniem</translation>
    </message>
    <message>
        <source>Connection to the phone server was lost</source>
        <translation>Utracono połączenie z serwerem telefonicznym</translation>
    </message>
    <message>
        <source>Headset not found, using the default device</source>
        <translation>Nie znaleziono zestawu słuchawkowego, używane jest urządzenie domyślne</translation>
    </message>
    <message>
        <source>The call that rings must be answered or rejected first: a ringing call cannot wait while another number is called.</source>
        <translation>Najpierw należy odebrać lub odrzucić dzwoniące połączenie: dzwoniące połączenie nie może czekać, gdy wybierany jest inny numer.</translation>
    </message>
    <message>
        <source>The PBX allows no second call here: end the current call first.</source>
        <translation>Centrala nie pozwala tu na drugie połączenie: proszę najpierw zakończyć bieżące połączenie.</translation>
    </message>
    <message>
        <source>Headset disconnected, using the default device</source>
        <translation>Zestaw słuchawkowy odłączony, używane jest urządzenie domyślne</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Calling %1…</source>
        <translation>Dzwonię do %1…</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Brak odpowiedzi</translation>
    </message>
    <message>
        <source>Headset disconnected: microphone %1, sound %2</source>
        <translation>Zestaw słuchawkowy odłączony: mikrofon %1, dźwięk %2</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of unknown error (%1).</source>
        <translation>Nie można nawiązać połączenia z powodu nieznanego błędu (%1).</translation>
    </message>
    <message>
        <source>Disconnected - %1</source>
        <translation>Rozłączono – %1</translation>
    </message>
</context>
<context>
    <name>ChatterlyWindow</name>
    <message>
        <source>All tabs list</source>
        <translation>Lista wszystkich kart</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Komunikat</translation>
    </message>
    <message>
        <source>The clipboard is shared between&lt;br&gt; your Nimbletalker applications.</source>
        <translation>Schowek jest wspólny dla&lt;br&gt; wszystkich twoich programów Nimbletalker.</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Konwersacje</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Schowek</translation>
    </message>
    <message>
        <source>Canceling conference</source>
        <translation>Anulowanie konferencji</translation>
    </message>
    <message>
        <source>You had created the conference &quot;%1&quot; but not send any message. You can discard the conference or apply to create it without message.</source>
        <translation>Utworzono konferencję „%1”, ale nie wysłano w niej żadnej wiadomości. Można odrzucić konferencję albo zatwierdzić jej utworzenie bez wiadomości.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>No PBX connection.</source>
        <translation>Brak połączenia z centralą.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave the conference?</source>
        <translation>Czy na pewno opuścić konferencję?</translation>
    </message>
    <message>
        <source>&lt;br&gt; If you choose Yes:&lt;br&gt;</source>
        <translation>&lt;br&gt; Po wybraniu odpowiedzi Tak:&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference will not be created&lt;br&gt;</source>
        <translation> - konferencja nie zostanie utworzona&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference participants will not be able to use it&lt;br&gt;</source>
        <translation> - uczestnicy konferencji nie będą mogli z niej korzystać&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you will not receive new messages&lt;br&gt;</source>
        <translation> - nowe wiadomości nie będą odbierane&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you won&apos;t be able to send messages&lt;br&gt;</source>
        <translation> - wysyłanie wiadomości nie będzie możliwe&lt;br&gt;</translation>
    </message>
    <message>
        <source> - only conference owner can bring you back&lt;br&gt;</source>
        <translation> - ponowne dodanie do konferencji będzie możliwe tylko przez jej właściciela&lt;br&gt;</translation>
    </message>
    <message>
        <source>Leaving the conference.</source>
        <translation>Opuszczanie konferencji.</translation>
    </message>
</context>
<context>
    <name>CloseWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Close conversation file explorer (ESC)</source>
        <translation>Zamknij przeglądarkę plików konwersacji (ESC)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>The link &quot;%1&quot; was not dialled: only a SIP address whose user part is a phone number can be dialled.</source>
        <translation>Link „%1” nie został wybrany: wybrać można tylko adres SIP, którego część użytkownika jest numerem telefonu.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: it holds no phone number.</source>
        <translation>Link „%1” nie został wybrany: nie zawiera numeru telefonu.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: a phone number may hold only digits, *, # and a + at its start, %2 characters at most.</source>
        <translation>Link „%1” nie został wybrany: numer telefonu może zawierać tylko cyfry, *, # i + na początku, a jego długość nie może przekroczyć %2.</translation>
    </message>
</context>
<context>
    <name>ConferenceDataWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Mute chat notifications</source>
        <translation>Wycisz powiadomienia czatu</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nigdy</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1 godz.</translation>
    </message>
    <message>
        <source>today</source>
        <translation>dziś</translation>
    </message>
    <message>
        <source>always</source>
        <translation>zawsze</translation>
    </message>
    <message>
        <source>Mute is on now, disable?</source>
        <translation>Wyciszenie jest włączone. Wyłączyć?</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Add parts</source>
        <translation>Dodaj uczestników</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Change subject</source>
        <translation>Zmień temat</translation>
    </message>
    <message>
        <source>Leaving the conference</source>
        <translation>Opuszczanie konferencji</translation>
    </message>
    <message>
        <source>Leave conference</source>
        <translation>Opuść konferencję</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Opuść</translation>
    </message>
    <message>
        <source>You are no longer a part of this conference.</source>
        <translation>Nie jesteś już uczestnikiem tej konferencji.</translation>
    </message>
    <message>
        <source>Delete parts</source>
        <translation>Usuń uczestników</translation>
    </message>
    <message>
        <source>Continue in main window</source>
        <translation>Kontynuuj w oknie głównym</translation>
    </message>
</context>
<context>
    <name>ConferenceItemDelegate</name>
    <message>
        <source>You</source>
        <translation>Ty</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>Pisze...</translation>
    </message>
</context>
<context>
    <name>ConferenceItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Usuń uczestnika</translation>
    </message>
    <message>
        <source>Join to conference call</source>
        <translation>Dołącz do połączenia konferencyjnego</translation>
    </message>
    <message>
        <source>(No actions...)</source>
        <translation>(Brak działań...)</translation>
    </message>
    <message>
        <source>Removing participant.</source>
        <translation>Usuwanie uczestnika.</translation>
    </message>
    <message>
        <source>You can&apos;t remove participants while adding. Finish adding first.</source>
        <translation>Podczas dodawania nie można usuwać uczestników. Proszę najpierw zakończyć dodawanie.</translation>
    </message>
    <message>
        <source>Are you sure you want to remove &quot;%1&quot;?</source>
        <translation>Czy na pewno usunąć „%1”?</translation>
    </message>
</context>
<context>
    <name>ConversationItemDelegate</name>
    <message>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Wczoraj</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>said of a conversation with no messages yet (an adjective)</extracomment>
        <translation>Nowe</translation>
    </message>
</context>
<context>
    <name>ConversationItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>ConversationManipulation</name>
    <message>
        <source>Outgoing call </source>
        <translation>Połączenie wychodzące </translation>
    </message>
    <message>
        <source>Received call </source>
        <translation>Połączenie odebrane </translation>
    </message>
    <message>
        <source>Unanswered call </source>
        <translation>Połączenie nieodebrane </translation>
    </message>
    <message>
        <source>Conference call - start </source>
        <translation>Połączenie konferencyjne – początek </translation>
    </message>
    <message>
        <source>End of call </source>
        <translation>Koniec połączenia </translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Click to view</source>
        <translation>Kliknij, aby wyświetlić</translation>
    </message>
    <message>
        <source>Click to save</source>
        <translation>Kliknij, aby zapisać</translation>
    </message>
    <message>
        <source>Can&apos;t upload file: </source>
        <translation>Nie można wysłać pliku: </translation>
    </message>
    <message>
        <source>Can&apos;t download file: </source>
        <translation>Nie można pobrać pliku: </translation>
    </message>
    <message>
        <source>Download again.</source>
        <translation>Pobierz ponownie.</translation>
    </message>
    <message>
        <source>Transfering file: </source>
        <translation>Przesyłanie pliku: </translation>
    </message>
    <message>
        <source>Added to the conference: </source>
        <translation>Dodano do konferencji: </translation>
    </message>
    <message>
        <source>Changed the name o this conference: </source>
        <translation>Zmieniono nazwę tej konferencji: </translation>
    </message>
    <message>
        <source>Removed from the conference: </source>
        <translation>Usunięto z konferencji: </translation>
    </message>
    <message>
        <source>Left the conference.</source>
        <translation>Użytkownik opuścił konferencję.</translation>
    </message>
    <message>
        <source>once</source>
        <translation>jednorazowo</translation>
    </message>
    <message>
        <source>one hour</source>
        <translation>na godzinę</translation>
    </message>
    <message>
        <source>one day</source>
        <translation>na dzień</translation>
    </message>
    <message>
        <source>until further notice</source>
        <translation>do odwołania</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>nieznany czas</translation>
    </message>
    <message>
        <source>(You can share your location only from Nimbletalker.mobile version.)</source>
        <translation>(Lokalizację można udostępnić tylko z wersji Nimbletalker.mobile.)</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Odmówiono zgody na śledzenie lokalizacji.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Cofnięto zgodę na śledzenie lokalizacji.</translation>
    </message>
    <message>
        <source>The sender could not send the file: </source>
        <translation>Nadawca nie mógł wysłać pliku: </translation>
    </message>
    <message>
        <source>Send again.</source>
        <translation>Wyślij ponownie.</translation>
    </message>
    <message>
        <source>Location from %1</source>
        <translation>Lokalizacja z %1</translation>
    </message>
    <message>
        <source>Request to share location for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Prośba o udostępnienie lokalizacji: %1</translation>
    </message>
    <message>
        <source>Location shared for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Lokalizacja udostępniona: %1</translation>
    </message>
</context>
<context>
    <name>DialString</name>
    <message>
        <source>No number given</source>
        <translation>Nie podano numeru</translation>
    </message>
    <message>
        <source>Not a phone number</source>
        <translation>To nie jest numer telefonu</translation>
    </message>
    <message>
        <source>No number given. Please type a number in the field &quot;Search&quot;.</source>
        <translation>Nie podano numeru. Proszę wpisać numer w polu „Szukaj”.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be dialled: a number may hold only digits, *, # and a + at its start; blanks, dashes, dots and brackets are left out.</source>
        <translation>Nie można wybrać „%1”: numer może zawierać tylko cyfry, *, # oraz + na początku; spacje, myślniki, kropki i nawiasy są pomijane.</translation>
    </message>
</context>
<context>
    <name>DialogForURL</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>Provide an URL or choose &apos;Cancel&apos;.</source>
        <translation>Proszę podać adres URL lub wybrać „Anuluj”.</translation>
    </message>
</context>
<context>
    <name>DialogPasswordAsk</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>The preferences window is locked. Enter the password or contact with administrator.</source>
        <translation>Okno ustawień jest zablokowane. Proszę wpisać hasło lub skontaktować się z administratorem.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>You must enter your current password to enable this option.</source>
        <translation>Aby włączyć tę opcję, należy wpisać bieżące hasło.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Niepoprawne hasło.</translation>
    </message>
</context>
<context>
    <name>DialogSaveConference</name>
    <message>
        <source>Save conference</source>
        <translation>Zapisz konferencję</translation>
    </message>
    <message>
        <source>Save changes in conference:</source>
        <translation>Zapisz zmiany w konferencji:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save as new conference (needs free space on desktop)</source>
        <translation>Zapisz jako nową konferencję (wymaga wolnego miejsca na pulpicie)</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nowa nazwa:</translation>
    </message>
    <message>
        <source>Save as new</source>
        <translation>Zapisz jako nową</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>DownloadWriter</name>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Nie można zapisać pliku %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 does not allow the file to be written.</source>
        <translation>Folder %1 nie pozwala zapisać pliku.</translation>
    </message>
    <message>
        <source>The file cannot be written in the folder %1.</source>
        <translation>Nie można zapisać pliku w folderze %1.</translation>
    </message>
    <message>
        <source>The disk is full: the folder %1 has no room for the file.</source>
        <translation>Dysk jest pełny: w folderze %1 nie ma miejsca na plik.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Nie można utworzyć folderu %1.</translation>
    </message>
</context>
<context>
    <name>DynamicWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Click to open call window</source>
        <translation>Kliknij, aby otworzyć okno połączenia</translation>
    </message>
    <message>
        <source>Rozmowa!!!!</source>
        <translation>Rozmowa!!!!</translation>
    </message>
    <message>
        <source>Cancel transfer</source>
        <translation>Anuluj przekazanie</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznany</translation>
    </message>
</context>
<context>
    <name>EditGroupWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Dodaj grupę</translation>
    </message>
    <message>
        <source>&lt;i&gt;This group is public - every &lt;br/&gt;change made to it will be visible &lt;br/&gt;for other users of this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Ta grupa jest publiczna - każda &lt;br/&gt;wprowadzona w niej zmiana będzie widoczna &lt;br/&gt;dla innych użytkowników tego serwera.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the group is seen by everyone (an adjective for &quot;group&quot;)</extracomment>
        <translation>Publiczna</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Ulubiona</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Edytuj grupę</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Usuń grupę</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>A group must contain a valid &lt;b&gt;name&lt;/b&gt;. &lt;br&gt;Supply a valid name for the group...</source>
        <translation>Grupa musi mieć poprawną &lt;b&gt;nazwę&lt;/b&gt;. &lt;br&gt;Proszę podać poprawną nazwę grupy...</translation>
    </message>
    <message>
        <source>Something went wrong. Group was not added/modified.</source>
        <translation>Wystąpił błąd. Grupa nie została dodana ani zmieniona.</translation>
    </message>
    <message>
        <source>This group is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Tej grupy nie ma już w książce telefonicznej: została usunięta w centrali.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Nie ma czego usuwać.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the editor; Cancel closes it.</source>
        <translation>Nic nie zostało wysłane. Wpisany tekst nadal jest w edytorze; „Anuluj” go zamyka.</translation>
    </message>
    <message>
        <source>This group was changed on the PBX while you were editing it. The editor now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Ta grupa została zmieniona w centrali w trakcie edycji. Edytor pokazuje teraz te zmiany tam, gdzie nic nie zmieniano, i zachowuje wpisany tekst.&lt;br&gt;Nic jeszcze nie wysłano: naciśnij ponownie Ok, aby zapisać.</translation>
    </message>
</context>
<context>
    <name>FileTransferManager</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Nie można otworzyć pliku %1: %2.</translation>
    </message>
    <message>
        <source>File transfer manager</source>
        <translation>Menedżer przesyłania plików</translation>
    </message>
    <message>
        <source>Can&apos;t upload file:</source>
        <translation>Nie można wysłać pliku:</translation>
    </message>
    <message>
        <source>The file is larger than the %1 MB that the PBX allows for files.</source>
        <translation>Plik jest większy niż %1 MB dopuszczane przez centralę.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer did not say where it keeps the file.</source>
        <translation>Odpowiedź serwera plików nie wskazuje, gdzie przechowuje on plik.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large: it takes files of up to %1 MB.</source>
        <translation>Serwer plików odrzucił plik jako zbyt duży: przyjmuje pliki o rozmiarze do %1 MB.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large.</source>
        <translation>Serwer plików odrzucił plik jako zbyt duży.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to send files.</source>
        <translation>Serwer plików nie przyjął uprawnienia do wysyłania plików.</translation>
    </message>
    <message>
        <source>The file server does not take files of this kind.</source>
        <translation>Serwer plików nie przyjmuje plików tego rodzaju.</translation>
    </message>
    <message>
        <source>The file server refused the file.</source>
        <translation>Serwer plików odrzucił plik.</translation>
    </message>
    <message>
        <source>The file server refused the file (%1).</source>
        <translation>Serwer plików odrzucił plik (%1).</translation>
    </message>
    <message>
        <source>The file server was too busy to take the file.</source>
        <translation>Serwer plików był zbyt obciążony, aby przyjąć plik.</translation>
    </message>
    <message>
        <source>The file server failed to store the file.</source>
        <translation>Serwer plików nie zdołał zapisać pliku.</translation>
    </message>
    <message>
        <source>The file server closed the connection before the file was stored.</source>
        <translation>Serwer plików zamknął połączenie przed zapisaniem pliku.</translation>
    </message>
    <message>
        <source>The file server did not answer in time.</source>
        <translation>Serwer plików nie odpowiedział na czas.</translation>
    </message>
    <message>
        <source>The file server&apos;s certificate was not accepted.</source>
        <translation>Certyfikat serwera plików nie został zaakceptowany.</translation>
    </message>
    <message>
        <source>The file server could not be reached.</source>
        <translation>Nie można połączyć się z serwerem plików.</translation>
    </message>
    <message>
        <source>The PBX did not take the file&apos;s announcement.</source>
        <translation>Centrala nie przyjęła zgłoszenia pliku.</translation>
    </message>
    <message>
        <source>The program no longer knows which file to send.</source>
        <translation>Program nie wie już, który plik wysłać.</translation>
    </message>
    <message>
        <source>The file is no longer at %1.</source>
        <translation>Plik nie znajduje się już w %1.</translation>
    </message>
    <message numerus="yes">
        <source>Tried %n times.</source>
        <translation>
            <numerusform>Podjęto %n próbę.</numerusform>
            <numerusform>Podjęto %n próby.</numerusform>
            <numerusform>Podjęto %n prób.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file server never sent the whole file.</source>
        <translation>Serwer plików nie przesłał całego pliku.</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation>Nie można zapisać pliku.</translation>
    </message>
    <message>
        <source>The file server no longer has the file.</source>
        <translation>Serwer plików nie ma już tego pliku.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to fetch files.</source>
        <translation>Serwer plików nie przyjął uprawnienia do pobierania plików.</translation>
    </message>
    <message>
        <source>The file server failed to send the file (error %1).</source>
        <translation>Serwer plików nie zdołał przesłać pliku (błąd %1).</translation>
    </message>
    <message>
        <source>The file server refused to send the file (error %1).</source>
        <translation>Serwer plików odmówił przesłania pliku (błąd %1).</translation>
    </message>
    <message>
        <source>The connection to the file server was lost before the whole file came.</source>
        <translation>Połączenie z serwerem plików zostało przerwane, zanim nadszedł cały plik.</translation>
    </message>
    <message>
        <source>The server sent more than announced.</source>
        <translation>Serwer przesłał więcej, niż zapowiedział.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer was not understood.</source>
        <translation>Nie zrozumiano odpowiedzi serwera plików.</translation>
    </message>
</context>
<context>
    <name>FindInChatWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Found messeges. Current/All</source>
        <translation>Znalezione wiadomości. Bieżąca/wszystkie</translation>
    </message>
    <message>
        <source>Previous (Arrow Up)</source>
        <translation>Poprzednia (strzałka w górę)</translation>
    </message>
    <message>
        <source>Next (Arrow Down)</source>
        <translation>Następna (strzałka w dół)</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Zamknij (Esc)</translation>
    </message>
</context>
<context>
    <name>FormEmojiPicker</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>GroupForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>HLMB_AddNewToDesktopWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>You are going to edit/add contact to desktop. You can type Name and number by hand or clik on any number in history or book.</source>
        <translation>Kontakt zostanie dodany do pulpitu lub zmieniony. Nazwę i numer można wpisać ręcznie albo kliknąć dowolny numer w historii lub książce telefonicznej.</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Numer:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>Name (up to %n characters):</source>
        <translation>
            <numerusform>Nazwa (najwyżej %n znak):</numerusform>
            <numerusform>Nazwa (najwyżej %n znaki):</numerusform>
            <numerusform>Nazwa (najwyżej %n znaków):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_AnnouncementFilesManager</name>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Zapowiedzi wymagają szyfrowanego (https) modułu WWW centrali. Proszę poprosić administratora centrali o jego włączenie.</translation>
    </message>
    <message>
        <source>Upload fail. The sound file cannot be read.</source>
        <translation>Wysyłanie nie powiodło się. Nie można odczytać pliku dźwiękowego.</translation>
    </message>
    <message>
        <source>Download success.</source>
        <translation>Pobieranie zakończone powodzeniem.</translation>
    </message>
    <message>
        <source>Download fail. App error. Try Again later.</source>
        <translation>Pobieranie nie powiodło się. Błąd programu. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Download fail. Server error. Try Again later.</source>
        <translation>Pobieranie nie powiodło się. Błąd serwera. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Download fail. There is no file for this announcement. Upload first.</source>
        <translation>Pobieranie nie powiodło się. Dla tej zapowiedzi nie ma pliku. Proszę go najpierw wysłać.</translation>
    </message>
    <message>
        <source>Download fail. Network error. Try Again later.</source>
        <translation>Pobieranie nie powiodło się. Błąd sieci. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Download fail. Unknown error. Try Again later.</source>
        <translation>Pobieranie nie powiodło się. Nieznany błąd. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Upload success.</source>
        <translation>Wysyłanie zakończone powodzeniem.</translation>
    </message>
    <message>
        <source>Upload fail. Server error. Try Again later.</source>
        <translation>Wysyłanie nie powiodło się. Błąd serwera. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Upload fail. Network error. Try Again later.</source>
        <translation>Wysyłanie nie powiodło się. Błąd sieci. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Upload fail. Unknown error. Try Again later.</source>
        <translation>Wysyłanie nie powiodło się. Nieznany błąd. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Download fail. The server sent more than announced.</source>
        <translation>Pobieranie nie powiodło się. Serwer przesłał więcej, niż zapowiedział.</translation>
    </message>
    <message>
        <source>Download fail. The disk is full: the folder %1 has no room for the file.</source>
        <translation>Pobieranie nie powiodło się. Dysk jest pełny: w folderze %1 nie ma miejsca na plik.</translation>
    </message>
    <message>
        <source>Download fail. The folder %1 does not allow the file to be written.</source>
        <translation>Pobieranie nie powiodło się. Folder %1 nie pozwala zapisać pliku.</translation>
    </message>
    <message>
        <source>Download fail. The file cannot be written in the folder %1.</source>
        <translation>Pobieranie nie powiodło się. Nie można zapisać pliku w folderze %1.</translation>
    </message>
</context>
<context>
    <name>HLMB_CCButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Połączenia:</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenci</translation>
    </message>
</context>
<context>
    <name>HLMB_ConfButtonWidget</name>
    <message>
        <source>Unknown commwnd for</source>
        <translation>Nieznane polecenie dla</translation>
    </message>
    <message>
        <source>Add part</source>
        <translation>Dodaj uczestnika</translation>
    </message>
    <message>
        <source>Add momentary part</source>
        <translation>Dodaj uczestnika chwilowego</translation>
    </message>
    <message>
        <source>Alredy in conference</source>
        <translation>Już uczestniczy w konferencji</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Usuń uczestnika</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofon wyłączony: dla wszystkich</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofon włączony: dla wszystkich</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofon wyłączony</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofon włączony</translation>
    </message>
    <message>
        <source>Only one speaks: ON</source>
        <translation>„Mówi tylko jeden”: włączono</translation>
    </message>
    <message>
        <source>Only one speaks: OFF</source>
        <translation>„Mówi tylko jeden”: wyłączono</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Łączenie</translation>
    </message>
    <message>
        <source>Disconnect by conference part or pbx</source>
        <translation>Rozłączony przez uczestnika konferencji lub centralę</translation>
    </message>
    <message>
        <source>Disconnect by console</source>
        <translation>Rozłączony przez konsolę</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Początek konferencji</translation>
    </message>
    <message>
        <source>Conference finished by PBX</source>
        <translation>Konferencja zakończona przez centralę</translation>
    </message>
    <message>
        <source>Conference finished by console</source>
        <translation>Konferencja zakończona przez konsolę</translation>
    </message>
    <message>
        <source>Pause on</source>
        <translation>Przerwa włączona</translation>
    </message>
    <message>
        <source>Pause off</source>
        <translation>Przerwa wyłączona</translation>
    </message>
    <message>
        <source>Conference desktop full. Can&apos;t add</source>
        <translation>Pulpit konferencji jest pełny. Nie można dodać</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t add</source>
        <translation>Osiągnięto maksymalną wielkość konferencji (%1). Nie można dodać</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t call to all parts.</source>
        <translation>Osiągnięto maksymalną wielkość konferencji (%1). Nie można zadzwonić do wszystkich uczestników.</translation>
    </message>
    <message>
        <source>Prepared for call </source>
        <translation>Przygotowany do połączenia </translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Uczestnik rozłączony</translation>
    </message>
    <message>
        <source>Click to change name</source>
        <translation>Kliknij, aby zmienić nazwę</translation>
    </message>
    <message>
        <source>Change name</source>
        <translation>Zmień nazwę</translation>
    </message>
    <message>
        <source>Save conference</source>
        <translation>Zapisz konferencję</translation>
    </message>
    <message>
        <source>Close conference</source>
        <translation>Zamknij konferencję</translation>
    </message>
    <message>
        <source>Conference name</source>
        <translation>Nazwa konferencji</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the room&apos;s members</extracomment>
        <translation>Zadzwoń</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potwierdź</translation>
    </message>
    <message>
        <source>Confirm call?</source>
        <translation>Potwierdzić połączenie?</translation>
    </message>
    <message>
        <source>Confirm disconnect?</source>
        <translation>Potwierdzić rozłączenie?</translation>
    </message>
    <message>
        <source>All off</source>
        <extracomment>the tool tip of the button that turns every participant&apos;s microphone off (&quot;All on&quot;: on)</extracomment>
        <translation>Wszystkie mikrofony wyłączone</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Wszystkie mikrofony włączone</translation>
    </message>
    <message>
        <source>Only one speaks</source>
        <translation>Mówi tylko jeden</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Redukcja szumów</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Wyciszaj tło, gdy nikt nie mówi</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Poziomy</translation>
    </message>
    <message>
        <source>Show or hide the voice level and silence time</source>
        <translation>Pokaż lub ukryj poziom głosu i czas ciszy</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(domyślnie)</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Poziom głosu</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Czas ciszy</translation>
    </message>
    <message>
        <source>All conference parts:</source>
        <translation>Wszyscy uczestnicy konferencji:</translation>
    </message>
    <message>
        <source>Ringing:</source>
        <translation>Wywoływani:</translation>
    </message>
    <message>
        <source>Connected:</source>
        <translation>Połączeni:</translation>
    </message>
    <message>
        <source>Event log:</source>
        <translation>Dziennik zdarzeń:</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Zapisz dziennik zdarzeń do pliku</translation>
    </message>
    <message>
        <source>Start conversation</source>
        <translation>Rozpocznij rozmowę</translation>
    </message>
    <message>
        <source>Pause conversation</source>
        <translation>Wstrzymaj rozmowę</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>The conference is modified. Save changes?</source>
        <translation>Konferencja została zmieniona. Zapisać zmiany?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Zapisz plik jako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Błąd zapisu</translation>
    </message>
    <message>
        <source>The event log could not be written to %1: %2</source>
        <translation>Nie można zapisać dziennika zdarzeń do %1: %2</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference goes on.</source>
        <translation>Nie potwierdzono w ciągu 5 sekund: konferencja trwa dalej.</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference was not called.</source>
        <translation>Nie potwierdzono w ciągu 5 sekund: konferencja nie została zwołana.</translation>
    </message>
    <message>
        <source>Connection to the PBX lost: the conference&apos;s state is not known</source>
        <translation>Utracono połączenie z centralą: stan konferencji jest nieznany</translation>
    </message>
    <message>
        <source>The PBX refused to start the conference</source>
        <translation>Centrala odmówiła rozpoczęcia konferencji</translation>
    </message>
    <message>
        <source>The PBX did not answer: the conference was not started</source>
        <translation>Centrala nie odpowiedziała: konferencja nie została rozpoczęta</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktoChooserDialog</name>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>The selected file contains multiple desktops. Select which one to import.</source>
        <translation>Wybrany plik zawiera kilka pulpitów. Proszę wybrać pulpit do zaimportowania.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopManager</name>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Przygotowywanie programu. Proszę czekać...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Can&apos;t export Desktop.</source>
        <translation>Nie można wyeksportować pulpitu.</translation>
    </message>
    <message>
        <source>Export error</source>
        <translation>Błąd eksportu</translation>
    </message>
    <message>
        <source>Desktop export is now impossible. Try again later.</source>
        <translation>Eksport pulpitu nie jest teraz możliwy. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Zapisz plik jako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <source>Desktop exported.</source>
        <translation>Wyeksportowano pulpit.</translation>
    </message>
    <message>
        <source>Can&apos;t import Desktop.</source>
        <translation>Nie można zaimportować pulpitu.</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Błąd importu</translation>
    </message>
    <message>
        <source>Desktop import is now impossible. Try again later.</source>
        <translation>Import pulpitu nie jest teraz możliwy. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Desktop data files (*.data)</source>
        <translation>Pliki danych pulpitu (*.data)</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Nie można otworzyć pliku.</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>Niepoprawny format pliku.</translation>
    </message>
    <message>
        <source>Missing protocol version.</source>
        <translation>Brak wersji protokołu.</translation>
    </message>
    <message>
        <source>Protocol version mismatch. Cannot import.</source>
        <translation>Niezgodna wersja protokołu. Nie można zaimportować.</translation>
    </message>
    <message>
        <source>All desktops imported.</source>
        <translation>Zaimportowano wszystkie pulpity.</translation>
    </message>
    <message>
        <source>Desktop imported.</source>
        <translation>Zaimportowano pulpit.</translation>
    </message>
    <message>
        <source>Importing. Please wait...</source>
        <translation>Importowanie. Proszę czekać...</translation>
    </message>
    <message numerus="yes">
        <source>Tiles hidden on this desktop: %n. They do not fit on this screen: move them up and to the left, or turn off &quot;Bigger size&quot;.</source>
        <translation>
            <numerusform>Kafelki ukryte na tym pulpicie: %n. Nie mieszczą się na tym ekranie: proszę przesunąć je w górę i w lewo albo wyłączyć opcję „Większy rozmiar”.</numerusform>
            <numerusform>Kafelki ukryte na tym pulpicie: %n. Nie mieszczą się na tym ekranie: proszę przesunąć je w górę i w lewo albo wyłączyć opcję „Większy rozmiar”.</numerusform>
            <numerusform>Kafelki ukryte na tym pulpicie: %n. Nie mieszczą się na tym ekranie: proszę przesunąć je w górę i w lewo albo wyłączyć opcję „Większy rozmiar”.</numerusform>
        </translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Pulpit %1</translation>
    </message>
    <message>
        <source>There is no folder %1. Choose another folder.</source>
        <translation>Folder %1 nie istnieje. Proszę wybrać inny folder.</translation>
    </message>
    <message>
        <source>%1 is a folder. Choose another name.</source>
        <translation>%1 jest folderem. Proszę wybrać inną nazwę.</translation>
    </message>
    <message>
        <source>Files cannot be saved in the folder %1. Choose another folder.</source>
        <translation>W folderze %1 nie można zapisywać plików. Proszę wybrać inny folder.</translation>
    </message>
    <message>
        <source>The file %1 cannot be replaced. Choose another name.</source>
        <translation>Nie można zastąpić pliku %1. Proszę wybrać inną nazwę.</translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1; the disk may be full. Choose another place.</source>
        <translation>Nie można zapisać pliku w folderze %1; dysk może być pełny. Proszę wybrać inne miejsce.</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopWidget</name>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation>Błąd kopiowania</translation>
    </message>
    <message>
        <source>Can&apos;t copy conference because desktop is full.</source>
        <translation>Nie można skopiować konferencji, ponieważ pulpit jest pełny.</translation>
    </message>
    <message>
        <source>Copy of:</source>
        <translation>Kopia:</translation>
    </message>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Przygotowywanie programu. Proszę czekać...</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemDelegate</name>
    <message>
        <source>Outgoing call</source>
        <translation>Połączenie wychodzące</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Połączenie przychodzące</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Połączenie nieodebrane</translation>
    </message>
    <message>
        <source>Call answered by someone else</source>
        <translation>Połączenie odebrane przez kogoś innego</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Poczta głosowa</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Start time: %1</source>
        <translation>Czas rozpoczęcia: %1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Czas trwania: %1</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Czas rozpoczęcia</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Czas trwania</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>the column of the call&apos;s recording (a noun)</extracomment>
        <translation>Nagranie</translation>
    </message>
    <message>
        <source>Additional information</source>
        <translation>Informacje dodatkowe</translation>
    </message>
    <message>
        <source>Last seven days</source>
        <translation>Ostatnie siedem dni</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Bieżący miesiąc</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>the call history&apos;s filters: calls of any date, and calls of every kind (&quot;Incoming&quot;, &quot;Outgoing&quot;, &quot;Missed&quot;)</extracomment>
        <translation>Wszystkie</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Przychodzące</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Wychodzące</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Nieodebrane</translation>
    </message>
    <message>
        <source>Received by someone</source>
        <translation>Odebrane przez kogoś innego</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Poczta głosowa</translation>
    </message>
    <message>
        <source>Conferences</source>
        <translation>Konferencje</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Nagrane</translation>
    </message>
    <message>
        <source>&amp;Call %1</source>
        <translation>&amp;Zadzwoń pod numer %1</translation>
    </message>
    <message>
        <source>&amp;Add the number to the book</source>
        <translation>&amp;Dodaj numer do książki telefonicznej</translation>
    </message>
    <message>
        <source>&amp;Play the recording</source>
        <translation>&amp;Odtwórz nagranie</translation>
    </message>
    <message>
        <source>Show the whole additional &amp;information</source>
        <translation>Pokaż pełne &amp;informacje dodatkowe</translation>
    </message>
</context>
<context>
    <name>HLMB_LDAPwidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Wczytaj ponownie</translation>
    </message>
    <message>
        <source>No LDAP server is set. Enter it in the LDAP settings.</source>
        <translation>Nie ustawiono serwera LDAP. Proszę go podać w ustawieniach LDAP.</translation>
    </message>
    <message>
        <source>The LDAP server &quot;%1&quot; is neither a host name nor an ldap:// or ldaps:// address. Correct it in the LDAP settings.</source>
        <translation>Serwer LDAP „%1” nie jest ani nazwą hosta, ani adresem ldap:// lub ldaps://. Proszę go poprawić w ustawieniach LDAP.</translation>
    </message>
    <message>
        <source>The server returned too many records. Type more characters.</source>
        <translation>Serwer zwrócił zbyt wiele rekordów. Proszę wpisać więcej znaków.</translation>
    </message>
    <message>
        <source>Type something to search on LDAP server...</source>
        <translation>Proszę wpisać szukany tekst, aby przeszukać serwer LDAP...</translation>
    </message>
    <message>
        <source>LDAP contacts loading...</source>
        <translation>Wczytywanie kontaktów LDAP...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Numery</translation>
    </message>
    <message>
        <source>Add to book</source>
        <translation>Dodaj do książki telefonicznej</translation>
    </message>
    <message>
        <source>LDAP finished with errors.</source>
        <translation>Wyszukiwanie LDAP zakończone z błędami.</translation>
    </message>
    <message>
        <source>Conection OK</source>
        <translation>Połączenie poprawne</translation>
    </message>
    <message>
        <source>Found contacts:</source>
        <translation>Znalezione kontakty:</translation>
    </message>
    <message>
        <source>LDAP finished.</source>
        <translation>Wyszukiwanie LDAP zakończone.</translation>
    </message>
    <message>
        <source>No contacts.</source>
        <translation>Brak kontaktów.</translation>
    </message>
    <message>
        <source>LDAP search stopped.</source>
        <translation>Wyszukiwanie LDAP zatrzymane.</translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation>Wyszukiwanie zostało zatrzymane.</translation>
    </message>
    <message numerus="yes">
        <source>The search base is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Baza wyszukiwania jest dłuższa niż %n znak. Proszę ją skrócić w ustawieniach LDAP.</numerusform>
            <numerusform>Baza wyszukiwania jest dłuższa niż %n znaki. Proszę ją skrócić w ustawieniach LDAP.</numerusform>
            <numerusform>Baza wyszukiwania jest dłuższa niż %n znaków. Proszę ją skrócić w ustawieniach LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The name filter is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Filtr nazwy jest dłuższy niż %n znak. Proszę go skrócić w ustawieniach LDAP.</numerusform>
            <numerusform>Filtr nazwy jest dłuższy niż %n znaki. Proszę go skrócić w ustawieniach LDAP.</numerusform>
            <numerusform>Filtr nazwy jest dłuższy niż %n znaków. Proszę go skrócić w ustawieniach LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A number attribute is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Atrybut numeru jest dłuższy niż %n znak. Proszę go skrócić w ustawieniach LDAP.</numerusform>
            <numerusform>Atrybut numeru jest dłuższy niż %n znaki. Proszę go skrócić w ustawieniach LDAP.</numerusform>
            <numerusform>Atrybut numeru jest dłuższy niż %n znaków. Proszę go skrócić w ustawieniach LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search is longer than %n characters. Type a shorter text or use fewer number attributes.</source>
        <translation>
            <numerusform>Zapytanie jest dłuższe niż %n znak. Proszę wpisać krótszy tekst lub użyć mniejszej liczby atrybutów numeru.</numerusform>
            <numerusform>Zapytanie jest dłuższe niż %n znaki. Proszę wpisać krótszy tekst lub użyć mniejszej liczby atrybutów numeru.</numerusform>
            <numerusform>Zapytanie jest dłuższe niż %n znaków. Proszę wpisać krótszy tekst lub użyć mniejszej liczby atrybutów numeru.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s answer was too large and the search was ended. Type more characters.</source>
        <translation>Odpowiedź serwera była zbyt duża i wyszukiwanie zostało zakończone. Proszę wpisać więcej znaków.</translation>
    </message>
    <message>
        <source>Stop the search (Esc)</source>
        <translation>Zatrzymaj wyszukiwanie (Esc)</translation>
    </message>
    <message numerus="yes">
        <source>LDAP contacts loaded.(count: %n)</source>
        <translation>
            <numerusform>Wczytano kontakty LDAP (%n kontakt).</numerusform>
            <numerusform>Wczytano kontakty LDAP (%n kontakty).</numerusform>
            <numerusform>Wczytano kontakty LDAP (%n kontaktów).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_LinesContainerWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Etykieta</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>Conference parts</source>
        <translation>Uczestnicy konferencji</translation>
    </message>
</context>
<context>
    <name>HLMB_MainTabsCornerWidget</name>
    <message>
        <source>Edit conference members:</source>
        <translation>Edycja uczestników konferencji:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Dodano:</translation>
    </message>
    <message>
        <source>Refuse to add:</source>
        <translation>Odmowa dodania:</translation>
    </message>
    <message>
        <source>Alredy on list:</source>
        <translation>Już na liście:</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Desktop locked.
Click to unlock.</source>
        <translation>Pulpit zablokowany.
Kliknij, aby odblokować.</translation>
    </message>
    <message>
        <source>Desktop unlocked.
Click to lock.</source>
        <translation>Pulpit odblokowany.
Kliknij, aby zablokować.</translation>
    </message>
    <message>
        <source>Desktop unlocked</source>
        <translation>Pulpit odblokowany</translation>
    </message>
    <message>
        <source>Book locked.
Click to unlock.</source>
        <translation>Książka telefoniczna zablokowana.
Kliknij, aby odblokować.</translation>
    </message>
    <message>
        <source>Book unlocked.
Click to lock.</source>
        <translation>Książka telefoniczna odblokowana.
Kliknij, aby zablokować.</translation>
    </message>
    <message>
        <source>Book unlocked</source>
        <translation>Książka telefoniczna odblokowana</translation>
    </message>
    <message>
        <source>Conference desktop locked.
Click to unlock.</source>
        <translation>Pulpit konferencji zablokowany.
Kliknij, aby odblokować.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked.
Click to lock.</source>
        <translation>Pulpit konferencji odblokowany.
Kliknij, aby zablokować.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked</source>
        <translation>Pulpit konferencji odblokowany</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferencePageWidget</name>
    <message>
        <source>Event log:</source>
        <translation>Dziennik zdarzeń:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Zapisz dziennik zdarzeń do pliku</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Permanent members list</source>
        <translation>Lista stałych uczestników</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Save and send to PBX</source>
        <translation>Zapisz i wyślij do centrali</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>In this table you can see all static members of this conference. If you want to: </source>
        <translation>Ta tabela zawiera wszystkich stałych uczestników tej konferencji. Aby: </translation>
    </message>
    <message>
        <source> - add more members go to any place in app (book, history, phone...) and click on number; </source>
        <translation> - dodać kolejnych uczestników, należy przejść do dowolnego miejsca w programie (książka telefoniczna, historia, telefon...) i kliknąć numer; </translation>
    </message>
    <message>
        <source> - add or delete member to/from conference desktop use checkbox in table.  </source>
        <translation> - dodać uczestnika do pulpitu konferencji lub go z niego usunąć, należy użyć pola wyboru w tabeli.  </translation>
    </message>
    <message>
        <source>Unknown commwnd for</source>
        <translation>Nieznane polecenie dla</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofon wyłączony: dla wszystkich</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofon włączony: dla wszystkich</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofon wyłączony</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofon włączony</translation>
    </message>
    <message>
        <source>Part connect</source>
        <translation>Uczestnik połączony</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Początek konferencji</translation>
    </message>
    <message>
        <source>Conference finished</source>
        <translation>Konferencja zakończona</translation>
    </message>
    <message>
        <source>Part dialing</source>
        <translation>Wybieranie numeru uczestnika</translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Uczestnik rozłączony</translation>
    </message>
    <message>
        <source>Part released while dialing</source>
        <translation>Uczestnik rozłączony podczas wybierania numeru</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>There are unsaved changes in conference. What do you want to do?</source>
        <translation>Konferencja zawiera niezapisane zmiany. Co zrobić?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Zapisz plik jako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>There in no more empty slots on conference desktop. </source>
        <translation>Na pulpicie konferencji nie ma już wolnych miejsc. </translation>
    </message>
    <message>
        <source>You can change number of slots in options.</source>
        <translation>Liczbę miejsc można zmienić w opcjach.</translation>
    </message>
    <message>
        <source>Try to remove unnecessary members.</source>
        <translation>Proszę usunąć zbędnych uczestników.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Pin to conference
desktop</source>
        <translation>Przypnij do pulpitu
konferencji</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferenceTabWidget</name>
    <message>
        <source>Dialing</source>
        <translation>Wybieranie numeru</translation>
    </message>
    <message>
        <source>Bridged</source>
        <translation>Zmostkowany</translation>
    </message>
    <message>
        <source>Join me</source>
        <translation>Dołącz mnie</translation>
    </message>
    <message>
        <source>Microphones on for all</source>
        <translation>Mikrofony włączone dla wszystkich</translation>
    </message>
    <message>
        <source>Microphones off for all</source>
        <translation>Mikrofony wyłączone dla wszystkich</translation>
    </message>
    <message>
        <source>Call all members</source>
        <translation>Zadzwoń do wszystkich uczestników</translation>
    </message>
    <message>
        <source>Disconnect all</source>
        <translation>Rozłącz wszystkich</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Brak połączenia z centralą</translation>
    </message>
    <message>
        <source>Choose a conference room for this place</source>
        <translation>Wybierz pokój konferencyjny dla tego miejsca</translation>
    </message>
    <message>
        <source>Do you really want to remove this confernence from tab? </source>
        <translation>Czy na pewno usunąć tę konferencję z kart? </translation>
    </message>
    <message>
        <source>Edit conference settings</source>
        <translation>Edytuj ustawienia konferencji</translation>
    </message>
    <message>
        <source>Edit conference members</source>
        <translation>Edytuj uczestników konferencji</translation>
    </message>
    <message>
        <source>Show conference logs</source>
        <translation>Pokaż dziennik konferencji</translation>
    </message>
    <message>
        <source>Romove form tabs</source>
        <translation>Usuń z kart</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Nie można edytować tej konferencji bez uprawnień jej administratora.</translation>
    </message>
    <message>
        <source>Another user is editing this conference.</source>
        <translation>Tę konferencję edytuje inny użytkownik.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferenceSettingsWidget</name>
    <message>
        <source>Conference settings</source>
        <translation>Ustawienia konferencji</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <source>Big conference (more than 150 users)</source>
        <translation>Duża konferencja (ponad 150 uczestników)</translation>
    </message>
    <message>
        <source>Only allow conference admins to talk</source>
        <translation>Mówić mogą tylko administratorzy konferencji</translation>
    </message>
    <message>
        <source>Hang up all members when last admin exit</source>
        <translation>Rozłącz wszystkich uczestników, gdy wyjdzie ostatni administrator</translation>
    </message>
    <message>
        <source>Users cannot talk until a conference admin is in the conference</source>
        <translation>Uczestnicy nie mogą mówić, dopóki w konferencji nie ma administratora</translation>
    </message>
    <message>
        <source>Melody when only one member</source>
        <translation>Melodia, gdy w konferencji jest tylko jeden uczestnik</translation>
    </message>
    <message>
        <source>Welcome annonucemnet</source>
        <translation>Zapowiedź powitalna</translation>
    </message>
    <message>
        <source>New member announcement</source>
        <translation>Zapowiedź nowego uczestnika</translation>
    </message>
    <message>
        <source>announcement</source>
        <translation>zapowiedź</translation>
    </message>
    <message>
        <source>announcement and name</source>
        <translation>zapowiedź i nazwa</translation>
    </message>
    <message>
        <source>Announcements language: </source>
        <translation>Język zapowiedzi: </translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>polski</translation>
    </message>
    <message>
        <source>English</source>
        <translation>angielski</translation>
    </message>
    <message>
        <source>Members settings</source>
        <translation>Ustawienia uczestników</translation>
    </message>
    <message>
        <source>Auto ringing</source>
        <translation>Automatyczne dzwonienie</translation>
    </message>
    <message>
        <source>Non-desktop members muted by default</source>
        <translation>Uczestnicy spoza pulpitu domyślnie wyciszeni</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Redukcja szumów</translation>
    </message>
    <message>
        <source>Detect talk</source>
        <translation>Wykrywanie mowy</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Wyciszaj tło, gdy nikt nie mówi</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Poziom głosu</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(domyślnie)</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Czas ciszy</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>a verb: puts the room&apos;s settings back as they were</extracomment>
        <translation>Resetuj</translation>
    </message>
    <message>
        <source>Upload new announcement file to PBX</source>
        <translation>Wyślij nowy plik zapowiedzi do centrali</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Download current announcement file from PBX</source>
        <translation>Pobierz bieżący plik zapowiedzi z centrali</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Pobierz</translation>
    </message>
    <message>
        <source>Text to synthesize (The text will be sent to the PBX, then an audio announcement will be generated from it. You can listen to the generated announcement by downloading it using the button above)</source>
        <translation>Tekst do syntezy (tekst zostanie wysłany do centrali, która wygeneruje z niego zapowiedź dźwiękową. Wygenerowanej zapowiedzi można odsłuchać po pobraniu jej przyciskiem powyżej)</translation>
    </message>
    <message>
        <source>The script above is synthesised into a sound file. Use proper punctuation. Square brackets enclose comments that are not spoken, e.g. [unintelligible sound]. A maximum of 3000 script characters per sound file allowed. A break tag with a time property inserts silence, e.g. &lt;break time=&quot;2s&quot;/&gt;. A sub tag with an alias property changes the pronunciation, e.g. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</source>
        <translation>Powyższy tekst jest zamieniany na plik dźwiękowy. Proszę stosować poprawną interpunkcję. W nawiasach kwadratowych umieszcza się komentarze, które nie są wypowiadane, np. [niezrozumiały dźwięk]. Jeden plik dźwiękowy może powstać z najwyżej 3000 znaków tekstu. Znacznik break z właściwością time wstawia ciszę, np. &lt;break time=&quot;2s&quot;/&gt;. Znacznik sub z właściwością alias zmienia wymowę, np. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Wyślij tekst</translation>
    </message>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Zapowiedzi wymagają szyfrowanego (https) modułu WWW centrali. Proszę poprosić administratora centrali o jego włączenie.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You can&apos;t change conference desktop size 
because there is at least one member placed
 in removed part of desktop. Plese move it up.</source>
        <translation>Nie można zmienić rozmiaru pulpitu konferencji, 
ponieważ co najmniej jeden uczestnik znajduje się
 w usuwanej części pulpitu. Proszę przesunąć go wyżej.</translation>
    </message>
    <message>
        <source>Automatically ring all fixed members 
when the first participant enters the conference room.</source>
        <translation>Automatycznie dzwoń do wszystkich stałych uczestników, 
gdy pierwszy uczestnik wejdzie do pokoju konferencyjnego.</translation>
    </message>
    <message>
        <source>conference_welcome</source>
        <translation>powitanie_konferencji</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Sound files (*.wav *.mp3)</source>
        <translation>Pliki dźwiękowe (*.wav *.mp3)</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Zapisz plik jako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Transfering. Please wait...</source>
        <translation>Przesyłanie. Proszę czekać...</translation>
    </message>
    <message>
        <source>Transfer completed successfully.</source>
        <translation>Przesyłanie zakończone powodzeniem.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferencesListAllWidget</name>
    <message>
        <source>Choose conference</source>
        <translation>Wybierz konferencję</translation>
    </message>
    <message>
        <source>List of conferences which you can administrate:</source>
        <translation>Lista konferencji, którymi można administrować:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
</context>
<context>
    <name>HLMB_WidgetForSingleCall</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>VIP:</source>
        <translation>VIP:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Od:</translation>
    </message>
</context>
<context>
    <name>HLMB_WidgetForSingleConfMember</name>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Remove from conference</source>
        <translation>Usuń z konferencji</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Disconnect?</source>
        <translation>Rozłączyć?</translation>
    </message>
</context>
<context>
    <name>HLMB_bookWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <translation>Zarządzaj grupami</translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation>Dodaj nową grupę</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Edytuj grupę</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Usuń grupę</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Manage contacts</source>
        <translation>Zarządzaj kontaktami</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Usuń kontakt</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Edytuj kontakt</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj nowy kontakt</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>lock</source>
        <translation>blokada</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Wewnętrzne</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Zastrzeżone</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Additional 
Information</source>
        <translation>Informacje 
dodatkowe</translation>
    </message>
    <message>
        <source>All numbers</source>
        <translation>Wszystkie numery</translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation>Wszystkie kontakty</translation>
    </message>
    <message>
        <source>Internal numbers</source>
        <translation>Numery wewnętrzne</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the groups of the phone book that everyone sees (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Publiczne</translation>
    </message>
    <message>
        <source>Private</source>
        <extracomment>the user&apos;s own groups of the phone book (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Prywatne</translation>
    </message>
    <message>
        <source>You are adding number: &lt;b&gt;%1&lt;/b&gt; to contacts book. &lt;br&gt;Create new contact or choose one from a list and edit it to add number from history.</source>
        <translation>Do książki telefonicznej dodawany jest numer: &lt;b&gt;%1&lt;/b&gt;. &lt;br&gt;Proszę utworzyć nowy kontakt albo wybrać kontakt z listy i edytować go, aby dodać numer z historii.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Książka telefoniczna</translation>
    </message>
</context>
<context>
    <name>HLMB_staticConferencesWidget</name>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Nie można edytować tej konferencji bez uprawnień jej administratora.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>The PBX did not grant permission to edit. Please try again later.</source>
        <translation>Centrala nie udzieliła zgody na edycję. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Unable to edit conference.</source>
        <translation>Nie można edytować konferencji.</translation>
    </message>
</context>
<context>
    <name>HLMBi_MoreInfoForm</name>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>HistoryItemDelegate</name>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>notifications silenced</source>
        <translation>powiadomienia wyciszone</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Komunikat</translation>
    </message>
    <message>
        <source>Click to open latest events window</source>
        <translation>Kliknij, aby otworzyć okno ostatnich zdarzeń</translation>
    </message>
    <message>
        <source>Doors opened</source>
        <translation>Drzwi otwarte</translation>
    </message>
    <message>
        <source>Doors closed</source>
        <translation>Drzwi zamknięte</translation>
    </message>
    <message>
        <source>Doors ALARM</source>
        <translation>ALARM drzwi</translation>
    </message>
    <message>
        <source>Doors unknown state</source>
        <translation>Nieznany stan drzwi</translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation>Połączenie wychodzące</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Połączenie przychodzące</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Połączenie nieodebrane</translation>
    </message>
    <message>
        <source>Received by someone call</source>
        <translation>Połączenie odebrane przez kogoś innego</translation>
    </message>
    <message>
        <source>Voice Mail</source>
        <translation>Poczta głosowa</translation>
    </message>
    <message>
        <source>Incoming message</source>
        <translation>Wiadomość przychodząca</translation>
    </message>
    <message>
        <source>Outgoing message</source>
        <translation>Wiadomość wychodząca</translation>
    </message>
    <message>
        <source>Incoming SMS</source>
        <translation>SMS przychodzący</translation>
    </message>
    <message>
        <source>Outgoing SMS</source>
        <translation>SMS wychodzący</translation>
    </message>
    <message>
        <source>Conference call</source>
        <translation>Połączenie konferencyjne</translation>
    </message>
    <message>
        <source>No data.</source>
        <translation>Brak danych.</translation>
    </message>
    <message>
        <source>(not read yet)</source>
        <translation>(jeszcze nieprzeczytane)</translation>
    </message>
    <message>
        <source> Outgoing call</source>
        <translation> Połączenie wychodzące</translation>
    </message>
    <message>
        <source> Incoming call</source>
        <translation> Połączenie przychodzące</translation>
    </message>
    <message>
        <source> Missed call</source>
        <translation> Połączenie nieodebrane</translation>
    </message>
    <message>
        <source> Other</source>
        <translation> Inne</translation>
    </message>
    <message>
        <source>You are not a participant of any conference</source>
        <translation>Nie uczestniczysz w żadnej konferencji</translation>
    </message>
    <message>
        <source>Desktop: available</source>
        <translation>Komputer: dostępny</translation>
    </message>
    <message>
        <source>Desktop: do not disturb</source>
        <translation>Komputer: „Nie przeszkadzać”</translation>
    </message>
    <message>
        <source>Desktop: be right back</source>
        <translation>Komputer: zaraz wracam</translation>
    </message>
    <message>
        <source>Desktop: unavailable</source>
        <translation>Komputer: niedostępny</translation>
    </message>
    <message>
        <source>Desktop: %1</source>
        <extracomment>a presence state the program does not know; %1 is the PBX&apos;s own word for it</extracomment>
        <translation>Komputer: %1</translation>
    </message>
    <message>
        <source>Mobile: available</source>
        <translation>Telefon komórkowy: dostępny</translation>
    </message>
    <message>
        <source>Number of unread events: %1</source>
        <translation>Nieprzeczytane zdarzenia: %1</translation>
    </message>
</context>
<context>
    <name>HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Otwórz okno ostatnich zdarzeń</translation>
    </message>
</context>
<context>
    <name>Hlmb_bookItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>ImageViewerWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Zapisz plik jako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>The picture could not be saved as &quot;%1&quot;: %2. Choose another folder or name.</source>
        <translation>Nie można zapisać obrazu jako „%1”: %2. Proszę wybrać inny folder lub nazwę.</translation>
    </message>
</context>
<context>
    <name>InstanceWrapForVLC</name>
    <message>
        <source>No active transmissions</source>
        <translation>Brak aktywnych transmisji</translation>
    </message>
    <message>
        <source>No active transmisions. Window will be closed.</source>
        <translation>Brak aktywnych transmisji. Okno zostanie zamknięte.</translation>
    </message>
    <message>
        <source>Camera stream is back</source>
        <translation>Obraz z kamery powrócił</translation>
    </message>
    <message>
        <source>Camera stream lost, trying again</source>
        <translation>Utracono obraz z kamery, ponawianie próby</translation>
    </message>
    <message>
        <source>The camera refused the user name or password</source>
        <translation>Kamera odrzuciła nazwę użytkownika lub hasło</translation>
    </message>
    <message>
        <source>Camera not reachable, trying again</source>
        <translation>Kamera jest nieosiągalna, ponawianie próby</translation>
    </message>
</context>
<context>
    <name>LMBWidget</name>
    <message>
        <source>Contact details</source>
        <translation>Szczegóły kontaktu</translation>
    </message>
    <message>
        <source>Chat with subscriber</source>
        <translation>Czat z abonentem</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Czat</translation>
    </message>
    <message>
        <source>Call extension number</source>
        <translation>Zadzwoń na numer wewnętrzny</translation>
    </message>
    <message>
        <source>number - description</source>
        <translation>numer – opis</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopiuj numer do schowka</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Otwórz drzwi</translation>
    </message>
    <message>
        <source>Open recent events window</source>
        <translation>Otwórz okno ostatnich zdarzeń</translation>
    </message>
    <message>
        <source>Open recent events</source>
        <translation>Otwórz ostatnie zdarzenia</translation>
    </message>
    <message>
        <source>Ask to share the user&apos;s location</source>
        <translation>Poproś o udostępnienie lokalizacji użytkownika</translation>
    </message>
    <message>
        <source>Watch location </source>
        <translation>Obserwuj lokalizację </translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Powiadom o dostępności</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Oddzwoń</translation>
    </message>
    <message>
        <source>Add to favorite</source>
        <translation>Dodaj do ulubionych</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Edytuj kontakt</translation>
    </message>
    <message>
        <source>Add to contacts</source>
        <translation>Dodaj do kontaktów</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Usuń kontakt</translation>
    </message>
    <message>
        <source>Call number</source>
        <translation>Zadzwoń na numer</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Usuń z ulubionych</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj do ulubionych</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Udzielono zgody na lokalizację. 
Kliknij, aby otworzyć lokalizację.</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Pokaż na mapie</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Brak zgody na lokalizację. 
Kliknij, aby o nią poprosić.</translation>
    </message>
    <message>
        <source>Ask for location</source>
        <translation>Poproś o lokalizację</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Okno dialogowe</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;No license file available&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;Brak pliku licencji&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licencje</translation>
    </message>
</context>
<context>
    <name>LineEdit_KeyListener</name>
    <message>
        <source>About adding shortcut</source>
        <translation>Dodawanie skrótu klawiszowego</translation>
    </message>
    <message>
        <source>You can use alphanumeric keys (A to Z and 0 to 9) and function keys (F1 to F12) alone or combined with Shift, Ctrl or Alt, to create a shortcut for the application&apos;s main window.</source>
        <translation>Do utworzenia skrótu do głównego okna programu można użyć klawiszy alfanumerycznych (od A do Z i od 0 do 9) oraz klawiszy funkcyjnych (od F1 do F12), samodzielnie lub w połączeniu z klawiszami Shift, Ctrl albo Alt.</translation>
    </message>
</context>
<context>
    <name>LinkDialer</name>
    <message>
        <source>%1 was not dialled: the program is not connected to the PBX. Use the link again once the program is connected.</source>
        <translation>Numer %1 nie został wybrany: program nie jest połączony z centralą. Użyj linku ponownie, gdy program się połączy.</translation>
    </message>
</context>
<context>
    <name>ListRowForm</name>
    <message>
        <source>Cannot be picked as a participant</source>
        <translation>Nie można wybrać jako uczestnika</translation>
    </message>
    <message>
        <source>Pick as a participant, or click again to leave out</source>
        <translation>Wybierz jako uczestnika lub kliknij ponownie, aby pominąć</translation>
    </message>
</context>
<context>
    <name>LoggerXML</name>
    <message>
        <source>To PBX &lt;------&lt;&lt;&lt; From NTKR 	 	</source>
        <translation>Do centrali &lt;------&lt;&lt;&lt; Od NTKR 	 	</translation>
    </message>
    <message>
        <source>From PBX &gt;&gt;&gt;------&gt; to NTKR  	 	</source>
        <translation>Od centrali &gt;&gt;&gt;------&gt; do NTKR  	 	</translation>
    </message>
</context>
<context>
    <name>MainSortFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Wszystkie kontakty</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Numery wewnętrzne</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Publiczne</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Prywatne</translation>
    </message>
    <message>
        <source>Add &amp;new group</source>
        <translation>Dodaj &amp;nową grupę</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>Dodaj do &amp;ulubionych</translation>
    </message>
    <message>
        <source>&amp;Edit group</source>
        <translation>&amp;Edytuj grupę</translation>
    </message>
    <message>
        <source>Delete g&amp;roup</source>
        <translation>Usuń g&amp;rupę</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Usuń z ulubionych</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj do ulubionych</translation>
    </message>
</context>
<context>
    <name>MainVidWindow</name>
    <message>
        <source>Nimbletalker Cameras</source>
        <translation>Kamery Nimbletalker</translation>
    </message>
    <message>
        <source>Zablokuj na 4</source>
        <translation>Zablokuj na 4</translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation>Maksymalizuj</translation>
    </message>
    <message>
        <source>End transmissions</source>
        <translation>Zakończ transmisje</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>the door-phone window&apos;s menu of the cameras to open</extracomment>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>Tryb widoku</translation>
    </message>
    <message>
        <source>Area No 1</source>
        <translation>Obszar nr 1</translation>
    </message>
    <message>
        <source>Add camera transmision to area 1</source>
        <translation>Dodaj transmisję z kamery do obszaru 1</translation>
    </message>
    <message>
        <source>Area No 2</source>
        <translation>Obszar nr 2</translation>
    </message>
    <message>
        <source>Add camera transmision to area 2</source>
        <translation>Dodaj transmisję z kamery do obszaru 2</translation>
    </message>
    <message>
        <source>Area No 3</source>
        <translation>Obszar nr 3</translation>
    </message>
    <message>
        <source>Add camera transmision to area 3</source>
        <translation>Dodaj transmisję z kamery do obszaru 3</translation>
    </message>
    <message>
        <source>Area No 4</source>
        <translation>Obszar nr 4</translation>
    </message>
    <message>
        <source>Add camera transmision to area 4</source>
        <translation>Dodaj transmisję z kamery do obszaru 4</translation>
    </message>
    <message>
        <source>One transmission visible</source>
        <translation>Jedna widoczna transmisja</translation>
    </message>
    <message>
        <source>Only one transmission will be visible</source>
        <translation>Widoczna będzie tylko jedna transmisja</translation>
    </message>
    <message>
        <source>Up to four visible</source>
        <translation>Do czterech widocznych</translation>
    </message>
    <message>
        <source>Up to four transmissions visible</source>
        <translation>Widoczne do czterech transmisji</translation>
    </message>
    <message>
        <source>Close transmission %1&amp;</source>
        <translation>Zamknij transmisję %1&amp;</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Zamknij</translation>
    </message>
    <message>
        <source>L&amp;ock on 4</source>
        <translation>Za&amp;blokuj na 4</translation>
    </message>
    <message>
        <source>M&amp;aximalize</source>
        <translation>M&amp;aksymalizuj</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation>Ctrl+M</translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation>Ctrl+4</translation>
    </message>
    <message>
        <source>M&amp;inimalize</source>
        <translation>M&amp;inimalizuj</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open last transmission from a camera</source>
        <translation>Otwórz ostatnią transmisję z kamery</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Przenieś okno do położenia domyślnego</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zamknij program Nimbletalker</translation>
    </message>
    <message>
        <source>Recents</source>
        <translation>Ostatnie</translation>
    </message>
    <message>
        <source>RECENTS</source>
        <translation>OSTATNIE</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakty</translation>
    </message>
    <message>
        <source>CONTACTS</source>
        <translation>KONTAKTY</translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation>Call Center</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wczytywanie...</translation>
    </message>
    <message>
        <source>Book:</source>
        <translation>Książka telefoniczna:</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>oczekujące</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Połączenia:</translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation>Wiadomości:</translation>
    </message>
    <message>
        <source>Above you can see a list of the conferences and notices you are participating in.</source>
        <translation>Powyżej widać listę konferencji i komunikatów, w których uczestniczysz.</translation>
    </message>
    <message>
        <source>All participants can read and write messages in the conference</source>
        <translation>Wszyscy uczestnicy mogą czytać i pisać wiadomości w konferencji</translation>
    </message>
    <message>
        <source>New conference</source>
        <translation>Nowa konferencja</translation>
    </message>
    <message>
        <source>Only the maker can write in the notice. &lt;br&gt;The other participants can only read the messages.</source>
        <translation>W komunikacie może pisać tylko jego twórca. &lt;br&gt;Pozostali uczestnicy mogą tylko czytać wiadomości.</translation>
    </message>
    <message>
        <source>New notice</source>
        <translation>Nowy komunikat</translation>
    </message>
    <message>
        <source>Above, select the participants.</source>
        <translation>Powyżej proszę wybrać uczestników.</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Temat:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Otwórz ustawienia</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj nowy kontakt</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Schowek</translation>
    </message>
    <message>
        <source>Conferences/Notices</source>
        <translation>Konferencje/komunikaty</translation>
    </message>
    <message>
        <source>Add a contact</source>
        <translation>Dodaj kontakt</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Invoke/Revoke account</source>
        <translation>Aktywuj/zwolnij konto</translation>
    </message>
    <message>
        <source>ACC</source>
        <translation>ACC</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nie przeszkadzać</translation>
    </message>
    <message>
        <source>DND</source>
        <translation>DND</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Otwórz ustawienia przekierowania (FWD)</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>RMBMenu</source>
        <translation>Menu kontekstowe</translation>
    </message>
    <message>
        <source>Mark missed calls as read</source>
        <translation>Oznacz nieodebrane połączenia jako przeczytane</translation>
    </message>
    <message>
        <source>Mark all as read</source>
        <translation>Oznacz wszystkie jako przeczytane</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>Dodaj do &amp;ulubionych</translation>
    </message>
    <message>
        <source>&amp;Edit contact</source>
        <translation>&amp;Edytuj kontakt</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Usuń kontakt</translation>
    </message>
    <message>
        <source>&amp;Mark all as read</source>
        <translation>&amp;Oznacz wszystkie jako przeczytane</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odpowiedź centrali</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Usługa niedostępna</translation>
    </message>
    <message>
        <source>Configure your account.</source>
        <translation>Proszę skonfigurować konto.</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Przygotowywanie</translation>
    </message>
    <message>
        <source>Camera &amp;view</source>
        <translation>&amp;Widok kamer</translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation>&amp;Kontakty</translation>
    </message>
    <message>
        <source>&amp;Recents</source>
        <translation>&amp;Ostatnie</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Ustawienia</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;About Nimbletalker</source>
        <translation>O &amp;programie Nimbletalker</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Uszkodzony</translation>
    </message>
    <message>
        <source>
You have new things to view.</source>
        <translation>
Są nowe zdarzenia do przejrzenia.</translation>
    </message>
    <message>
        <source>
You have new calls in CC.</source>
        <translation>
Są nowe połączenia w CC.</translation>
    </message>
    <message>
        <source>
No calls in CC.</source>
        <translation>
Brak połączeń w CC.</translation>
    </message>
    <message>
        <source>Above, add the participants.</source>
        <translation>Powyżej proszę dodać uczestników.</translation>
    </message>
    <message>
        <source>Above, select the new participants.</source>
        <translation>Powyżej proszę wybrać nowych uczestników.</translation>
    </message>
    <message>
        <source>Conference to big.</source>
        <translation>Konferencja jest zbyt duża.</translation>
    </message>
    <message>
        <source>The maximum number of conference participants has been reached.</source>
        <translation>Osiągnięto maksymalną liczbę uczestników konferencji.</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>You have to add at least one part to the conference.</source>
        <translation>Należy dodać do konferencji co najmniej jednego uczestnika.</translation>
    </message>
    <message>
        <source>Conf.</source>
        <translation>Konf.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Komunikat</translation>
    </message>
    <message>
        <source>Add to conference</source>
        <translation>Dodaj do konferencji</translation>
    </message>
    <message>
        <source>Invoke account</source>
        <translation>Aktywuj konto</translation>
    </message>
    <message>
        <source>Account invoked ok number:</source>
        <translation>Aktywowano konto o numerze:</translation>
    </message>
    <message>
        <source>Click to revoke.</source>
        <translation>Kliknij, aby zwolnić.</translation>
    </message>
    <message>
        <source>No account invoked</source>
        <translation>Brak aktywowanego konta</translation>
    </message>
    <message>
        <source>The phone book and the history cannot be kept: the program&apos;s data folder cannot be written. Presence and calls are shown as they happen.</source>
        <translation>Nie można przechowywać książki telefonicznej ani historii: w folderze danych programu nie można zapisywać. Dostępność i połączenia są pokazywane na bieżąco.</translation>
    </message>
    <message>
        <source>Conf. %1</source>
        <extracomment>a new conference&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Konf. %1</translation>
    </message>
    <message>
        <source>Notice %1</source>
        <extracomment>a new notice group&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Komunikat %1</translation>
    </message>
    <message>
        <source>Changes are not being saved: the disk is full or the program&apos;s data folder cannot be written. What is shown stays, and the program saves again by itself once it can.</source>
        <translation>Zmiany nie są zapisywane: dysk jest pełny lub nie można zapisywać w folderze danych programu. To, co widać, pozostaje, a program sam zacznie znowu zapisywać, gdy tylko będzie to możliwe.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Książka telefoniczna</translation>
    </message>
</context>
<context>
    <name>MainWindowAccMode</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Przenieś okno do położenia domyślnego</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zamknij program Nimbletalker</translation>
    </message>
    <message>
        <source>Work only with a logged in account.</source>
        <translation>Praca tylko na zalogowanym koncie.</translation>
    </message>
    <message>
        <source>Number </source>
        <translation>Numer </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>Kod PIN</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>Connected with PBX</source>
        <translation>Połączono z centralą</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Brak połączenia z centralą</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Wymagane są zarówno numer, jak i PIN.</translation>
    </message>
</context>
<context>
    <name>MainWindowHelmsboard</name>
    <message>
        <source>Building
Conferences...</source>
        <translation>Tworzenie
konferencji...</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: dials the typed number</extracomment>
        <translation>Zadzwoń</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Pulpit</translation>
    </message>
    <message>
        <source>Book</source>
        <extracomment>the tab of the phone book (a noun)</extracomment>
        <translation>Kontakty</translation>
    </message>
    <message>
        <source>LDAP</source>
        <translation>LDAP</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Static conferences</source>
        <translation>Konferencje stałe</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Conference
rooms</source>
        <translation>Pokoje
konferencyjne</translation>
    </message>
    <message>
        <source>No number given</source>
        <translation>Nie podano numeru</translation>
    </message>
    <message>
        <source>No phone number was given. Please supply a valid number in the field &quot;Search&quot;</source>
        <translation>Nie podano numeru telefonu. Proszę wpisać poprawny numer w polu „Szukaj”</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>First, you have to open any conferece.</source>
        <translation>Najpierw należy otworzyć dowolną konferencję.</translation>
    </message>
    <message>
        <source>First, you must complete the current conference edition.</source>
        <translation>Najpierw należy zakończyć edycję bieżącej konferencji.</translation>
    </message>
    <message>
        <source>Conference:</source>
        <translation>Konferencja:</translation>
    </message>
</context>
<context>
    <name>MapViewer</name>
    <message>
        <source>Users location</source>
        <translation>Lokalizacja użytkowników</translation>
    </message>
    <message>
        <source>Waiting for position...</source>
        <translation>Oczekiwanie na położenie...</translation>
    </message>
</context>
<context>
    <name>MessageBeingWrittenWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Scroll to bottom</source>
        <translation>Przewiń na dół</translation>
    </message>
    <message>
        <source>Scroll to new</source>
        <translation>Przewiń do nowych</translation>
    </message>
</context>
<context>
    <name>MessageBoxSMS</name>
    <message>
        <source>Transfered file.</source>
        <translation>Przesłano plik.</translation>
    </message>
    <message>
        <source>Transfer file failed.</source>
        <translation>Przesyłanie pliku nie powiodło się.</translation>
    </message>
    <message>
        <source>User added to the conference...</source>
        <translation>Dodano użytkownika do konferencji...</translation>
    </message>
    <message>
        <source>User has removed from conference...</source>
        <translation>Użytkownik został usunięty z konferencji...</translation>
    </message>
    <message>
        <source>User has left the conference.</source>
        <translation>Użytkownik opuścił konferencję.</translation>
    </message>
    <message>
        <source>Request to share location.</source>
        <translation>Prośba o udostępnienie lokalizacji.</translation>
    </message>
    <message>
        <source>Location shared.</source>
        <translation>Udostępniono lokalizację.</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Odmówiono zgody na śledzenie lokalizacji.</translation>
    </message>
    <message>
        <source>Location.</source>
        <translation>Lokalizacja.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Cofnięto zgodę na śledzenie lokalizacji.</translation>
    </message>
    <message>
        <source>Conference call - start</source>
        <translation>Połączenie konferencyjne – początek</translation>
    </message>
    <message>
        <source>Calls and messages.</source>
        <translation>Połączenia i wiadomości.</translation>
    </message>
    <message>
        <source>Few messages.</source>
        <translation>Kilka wiadomości.</translation>
    </message>
    <message>
        <source>Few calls.</source>
        <translation>Kilka połączeń.</translation>
    </message>
    <message>
        <source>The user has changed the name of the conference to: %1</source>
        <translation>Użytkownik zmienił nazwę konferencji na: %1</translation>
    </message>
    <message>
        <source>Nimbletalker Info</source>
        <translation>Nimbletalker – informacja</translation>
    </message>
</context>
<context>
    <name>MessagingMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Application state</source>
        <translation>Stan programu</translation>
    </message>
    <message>
        <source>Application state:</source>
        <translation>Stan programu:</translation>
    </message>
    <message>
        <source>Phone state</source>
        <translation>Stan telefonu</translation>
    </message>
    <message>
        <source>Phone state:</source>
        <translation>Stan telefonu:</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentarz</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Komentarz:</translation>
    </message>
    <message>
        <source>Show/hide more...</source>
        <translation>Pokaż/ukryj więcej...</translation>
    </message>
    <message>
        <source>Search in chat (Ctrl+F)</source>
        <translation>Szukaj w czacie (Ctrl+F)</translation>
    </message>
    <message>
        <source>Open the conversation files browser</source>
        <translation>Otwórz przeglądarkę plików konwersacji</translation>
    </message>
    <message>
        <source>Disable mute notifications</source>
        <translation>Wyłącz wyciszenie powiadomień</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Zadzwoń</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the running call of the conference</extracomment>
        <translation>Dołącz</translation>
    </message>
    <message>
        <source>Join to ongoing conference</source>
        <translation>Dołącz do trwającej konferencji</translation>
    </message>
    <message>
        <source>Call All</source>
        <translation>Zadzwoń do wszystkich</translation>
    </message>
    <message>
        <source>Make a new conference call</source>
        <translation>Nawiąż nowe połączenie konferencyjne</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Udzielono zgody na lokalizację. 
Kliknij, aby otworzyć lokalizację.</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Brak zgody na lokalizację. 
Kliknij, aby o nią poprosić.</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Niedostępny</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostępny</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Zajęty</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Dzwoni</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>Rozmawia</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Brak aktywności</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>Nieczynny</translation>
    </message>
    <message>
        <source>The door is open</source>
        <translation>Drzwi są otwarte</translation>
    </message>
    <message>
        <source>Door alarm</source>
        <translation>Alarm drzwi</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Otwórz drzwi</translation>
    </message>
    <message>
        <source>Mobile: Available</source>
        <extracomment>where the colleague is present: the mobile application</extracomment>
        <translation>Telefon komórkowy: dostępny</translation>
    </message>
    <message>
        <source>Desktop: Available</source>
        <translation>Komputer: dostępny</translation>
    </message>
    <message>
        <source>Desktop: Do not disturb</source>
        <translation>Komputer: „Nie przeszkadzać”</translation>
    </message>
    <message>
        <source>Desktop: Be right back</source>
        <translation>Komputer: zaraz wracam</translation>
    </message>
    <message>
        <source>Desktop: Unavailable</source>
        <translation>Komputer: niedostępny</translation>
    </message>
</context>
<context>
    <name>ModelsEditor</name>
    <message>
        <source>Suggested contacts:</source>
        <translation>Proponowane kontakty:</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>wczoraj</translation>
    </message>
    <message>
        <source>Favorites</source>
        <extracomment>names of the groups of contacts (plural adjectives for &quot;contacts&quot;: public and private contacts)</extracomment>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>Last Used</source>
        <translation>Ostatnio używane</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Wszystkie kontakty</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Numery wewnętrzne</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Publiczne</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Prywatne</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
</context>
<context>
    <name>MoreItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Pokaż więcej</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Pokaż wszystkie</translation>
    </message>
</context>
<context>
    <name>MyRMBMenu</name>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact (a menu of its numbers, or its one number)</extracomment>
        <translation>Zadzwoń</translation>
    </message>
</context>
<context>
    <name>MyTextEdit</name>
    <message>
        <source>Paste</source>
        <translation>Wklej</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be sent: it is damaged or too large.</source>
        <translation>Nie można wysłać obrazu ze schowka: jest uszkodzony lub za duży.</translation>
    </message>
</context>
<context>
    <name>MyTreeView</name>
    <message>
        <source>Syncronisation in progress</source>
        <translation>Trwa synchronizacja</translation>
    </message>
    <message>
        <source>The application was unable to comply.&lt;br&gt;Try again.</source>
        <translation>Program nie mógł wykonać polecenia.&lt;br&gt;Proszę spróbować ponownie.</translation>
    </message>
</context>
<context>
    <name>Nimbletalker</name>
    <message>
        <source>Error changing password</source>
        <translation>Błąd zmiany hasła</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to change password&lt;br&gt;Try again later.</source>
        <translation>Program Nimbletalker nie mógł zmienić hasła&lt;br&gt;Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Ask for permission</source>
        <translation>Prośba o zgodę</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Jednorazowo</translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>Na godzinę</translation>
    </message>
    <message>
        <source>One day</source>
        <translation>Na dzień</translation>
    </message>
    <message>
        <source>Until further notice</source>
        <translation>Do odwołania</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>The PBX did not accept the new contact.</source>
        <translation>Centrala nie przyjęła nowego kontaktu.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the contact.</source>
        <translation>Centrala nie przyjęła zmian kontaktu.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the contact.</source>
        <translation>Centrala nie przyjęła usunięcia kontaktu.</translation>
    </message>
    <message>
        <source>The PBX did not accept the new group.</source>
        <translation>Centrala nie przyjęła nowej grupy.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the group.</source>
        <translation>Centrala nie przyjęła zmian grupy.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the group.</source>
        <translation>Centrala nie przyjęła usunięcia grupy.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Książka telefoniczna</translation>
    </message>
    <message>
        <source>Local data</source>
        <translation>Dane lokalne</translation>
    </message>
    <message>
        <source>Your account was kept: the program connects to the PBX as before and loads the phone book and the history again; local history older than what the PBX keeps may be missing.</source>
        <translation>Konto zostało zachowane: program łączy się z centralą jak dotąd i ponownie wczytuje książkę telefoniczną oraz historię; może brakować lokalnej historii starszej niż ta, którą przechowuje centrala.</translation>
    </message>
    <message>
        <source>The account could not be kept either. Enter your subscriber number, password and PBX address on the connection page; the phone book and the history are then loaded again from the PBX.</source>
        <translation>Konta również nie udało się zachować. Proszę wpisać numer abonenta, hasło i adres centrali na stronie połączenia; książka telefoniczna i historia zostaną wtedy ponownie wczytane z centrali.</translation>
    </message>
    <message>
        <source>The program&apos;s local data could not be read and was started anew. %1

The damaged file was kept for support as:
%2</source>
        <translation>Nie można było odczytać danych lokalnych programu, dlatego utworzono je od nowa. %1

Uszkodzony plik zachowano dla pomocy technicznej jako:
%2</translation>
    </message>
    <message>
        <source>The local data folder cannot be written:
%1

Changes are not saved. The program goes on working with the PBX, but new messages, calls, phone-book changes and settings are not kept on this computer until your user can write to that folder and the files in it again.</source>
        <translation>Nie można zapisywać w folderze danych lokalnych:
%1

Zmiany nie są zapisywane. Program nadal współpracuje z centralą, ale nowe wiadomości, połączenia, zmiany w książce telefonicznej i ustawienia nie są przechowywane na tym komputerze, dopóki użytkownik systemu nie odzyska prawa zapisu w tym folderze i w jego plikach.</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to another account (%1 at %2), not to this installation&apos;s, and was started anew. %3

The other account&apos;s file was kept as:
%4</source>
        <translation>Lokalne dane programu należały do innego konta (%1 na %2), a nie do konta tej instalacji, i zostały utworzone od nowa. %3

Plik innego konta zachowano jako:
%4</translation>
    </message>
    <message>
        <source>The program&apos;s local data was made by a newer version of the program and cannot be used by this one; it was started anew. %1

The newer version&apos;s file was kept as:
%2</source>
        <translation>Lokalne dane programu zostały utworzone przez nowszą wersję programu i ta wersja nie może ich używać; utworzono je od nowa. %1

Plik nowszej wersji zachowano jako:
%2</translation>
    </message>
    <message>
        <source>Send to %1 (%2) a request to share location for a selected time.</source>
        <extracomment>%1 is the colleague&apos;s name, %2 the number</extracomment>
        <translation>Wysłać do %1 (%2) prośbę o udostępnienie lokalizacji na wybrany czas?</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Link telefoniczny</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to this account at another PBX (%1), not at this installation&apos;s (%2), and was started anew. %3

The other PBX&apos;s file was kept as:
%4</source>
        <translation>Lokalne dane programu należały do tego konta na innej centrali (%1), a nie na centrali tej instalacji (%2), i zostały utworzone od nowa. %3

Plik innej centrali zachowano jako:
%4</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new contact: it may or may not have been added.</source>
        <translation>Połączenie z centralą zostało utracone, zanim potwierdziła nowy kontakt: mógł zostać dodany albo nie.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the contact: they may or may not have been made.</source>
        <translation>Połączenie z centralą zostało utracone, zanim potwierdziła zmiany kontaktu: mogły zostać wprowadzone albo nie.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again; look in the phone book once connected before you save it again.</source>
        <translation>Wpisany tekst jest z powrotem w formularzu kontaktu; po ponownym połączeniu sprawdź książkę telefoniczną, zanim zapiszesz go ponownie.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again.</source>
        <translation>Wpisany tekst jest z powrotem w formularzu kontaktu.</translation>
    </message>
    <message>
        <source>There is no connection to the PBX: the change to the phone book was not sent.</source>
        <translation>Brak połączenia z centralą: zmiana w książce telefonicznej nie została wysłana.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the contact: look in the phone book once connected whether it is gone.</source>
        <translation>Połączenie z centralą zostało utracone, zanim potwierdziła usunięcie kontaktu: po ponownym połączeniu sprawdź w książce telefonicznej, czy został usunięty.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new group: it may or may not have been added.</source>
        <translation>Połączenie z centralą zostało utracone, zanim potwierdziła nową grupę: mogła zostać dodana albo nie.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the group: they may or may not have been made.</source>
        <translation>Połączenie z centralą zostało utracone, zanim potwierdziła zmiany grupy: mogły zostać wprowadzone albo nie.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the group: look in the phone book once connected whether it is gone.</source>
        <translation>Połączenie z centralą zostało utracone, zanim potwierdziła usunięcie grupy: po ponownym połączeniu sprawdź w książce telefonicznej, czy została usunięta.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again; look in the phone book once connected before you save it again.</source>
        <translation>Wpisany tekst jest z powrotem w edytorze grupy; po ponownym połączeniu sprawdź książkę telefoniczną, zanim zapiszesz go ponownie.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again.</source>
        <translation>Wpisany tekst jest z powrotem w edytorze grupy.</translation>
    </message>
</context>
<context>
    <name>Phones</name>
    <message>
        <source>Main</source>
        <translation>Główny</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Komórkowy</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Służbowy</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Domowy</translation>
    </message>
    <message>
        <source>Work Fax</source>
        <translation>Faks służbowy</translation>
    </message>
    <message>
        <source>Home Fax</source>
        <translation>Faks domowy</translation>
    </message>
    <message>
        <source>MobilePhone</source>
        <translation>Telefon komórkowy</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Inny</translation>
    </message>
</context>
<context>
    <name>PlayWidget</name>
    <message>
        <source>Record player</source>
        <translation>Odtwarzacz nagrań</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Play&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Odtwórz&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation>Czas rozpoczęcia:</translation>
    </message>
    <message>
        <source>Duration time:</source>
        <translation>Czas trwania:</translation>
    </message>
    <message>
        <source>Originator name</source>
        <translation>Nazwa dzwoniącego</translation>
    </message>
    <message>
        <source>Originator number:</source>
        <translation>Numer dzwoniącego:</translation>
    </message>
    <message>
        <source>Destination name:</source>
        <translation>Nazwa odbiorcy:</translation>
    </message>
    <message>
        <source>Destination number:</source>
        <translation>Numer odbiorcy:</translation>
    </message>
    <message>
        <source>The recording cannot be played due to problems with the playback device. You can save it to disk.</source>
        <translation>Nie można odtworzyć nagrania z powodu problemów z urządzeniem odtwarzającym. Nagranie można zapisać na dysku.</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Zapisz na dysku</translation>
    </message>
    <message>
        <source>Recording list for this call:</source>
        <translation>Lista nagrań tego połączenia:</translation>
    </message>
    <message>
        <source>Connected name</source>
        <translation>Nazwa połączonego</translation>
    </message>
    <message>
        <source>Connected number</source>
        <translation>Numer połączonego</translation>
    </message>
    <message>
        <source>call time</source>
        <translation>czas połączenia</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
    <message>
        <source>No recordings in PBX or you don&apos;t have a permission to read it.</source>
        <translation>Brak nagrań w centrali lub brak uprawnień do ich odczytu.</translation>
    </message>
    <message>
        <source>The recording is not kept by the PBX&apos;s web module and cannot be downloaded.</source>
        <translation>Nagranie nie jest przechowywane przez moduł WWW centrali i nie można go pobrać.</translation>
    </message>
    <message>
        <source>The recording could not be downloaded from the PBX. Try again later.</source>
        <translation>Nie można pobrać nagrania z centrali. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>Save record to file...</source>
        <translation>Zapisz nagranie do pliku...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Nie można zapisać pliku %1: %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>The PBX stopped sending the recording. Try again later.</source>
        <translation>Centrala przerwała wysyłanie nagrania. Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>The download of the recording was cancelled.</source>
        <translation>Pobieranie nagrania zostało anulowane.</translation>
    </message>
    <message>
        <source>The recording is larger than the player can hold (%1 MB).</source>
        <translation>Nagranie jest większe, niż odtwarzacz może pomieścić (%1 MB).</translation>
    </message>
    <message>
        <source>Saving the recording to %1...</source>
        <translation>Zapisywanie nagrania do %1...</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget</name>
    <message>
        <source>PreferencesWidget</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Subscribers number:</source>
        <translation>Numer abonenta:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Hasło:</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Zapamiętaj hasło</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Zmień hasło</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Serwer:</translation>
    </message>
    <message>
        <source>Encrypted connection</source>
        <translation>Połączenie szyfrowane</translation>
    </message>
    <message>
        <source>Self signed certificate</source>
        <translation>Certyfikat z podpisem własnym</translation>
    </message>
    <message>
        <source>Find server</source>
        <translation>Znajdź serwer</translation>
    </message>
    <message>
        <source>From file</source>
        <translation>Z pliku</translation>
    </message>
    <message>
        <source>Read configuration from *.korvel-config file. 
You can find this file in email from PBX admin. 
Ask the administrator if you haven&apos;t received the email</source>
        <translation>Wczytaj konfigurację z pliku *.korvel-config. 
Ten plik znajduje się w wiadomości e-mail od administratora centrali. 
W razie braku takiej wiadomości proszę zwrócić się do administratora</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>QR code for easy Nimbletalker.Mobile configuration</source>
        <translation>Kod QR do łatwej konfiguracji programu Nimbletalker.Mobile</translation>
    </message>
    <message>
        <source>Autostart on System startup</source>
        <translation>Uruchamiaj razem z systemem</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Uruchamiaj zminimalizowany</translation>
    </message>
    <message>
        <source>Work only with a logged in account </source>
        <translation>Praca tylko na zalogowanym koncie </translation>
    </message>
    <message>
        <source>Use this mode, if several agents use the same application.</source>
        <translation>Tryb przeznaczony dla kilku agentów korzystających z tego samego programu.</translation>
    </message>
    <message>
        <source>Ask for password when opening preferences</source>
        <translation>Pytaj o hasło przy otwieraniu ustawień</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Tryb ciemny</translation>
    </message>
    <message>
        <source>Set &apos;Be Right Back&apos; state after</source>
        <translation>Ustaw stan „Zaraz wracam” po</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutach</translation>
    </message>
    <message>
        <source>State icon:</source>
        <translation>Ikona stanu:</translation>
    </message>
    <message>
        <source>Show call window automatically on incoming call.</source>
        <translation>Pokazuj okno połączenia automatycznie przy połączeniu przychodzącym.</translation>
    </message>
    <message>
        <source>Automatically copy contact name (or number if unavailable) to clipboard on voice call.</source>
        <translation>Automatycznie kopiuj do schowka nazwę kontaktu (lub numer, gdy nazwa jest niedostępna) przy połączeniu głosowym.</translation>
    </message>
    <message>
        <source>Choose shortcut for application window</source>
        <translation>Wybierz skrót klawiszowy do okna programu</translation>
    </message>
    <message>
        <source>Enter a shortcut...</source>
        <translation>Wprowadź skrót klawiszowy...</translation>
    </message>
    <message>
        <source>Reset shortcut</source>
        <translation>Resetuj skrót klawiszowy</translation>
    </message>
    <message>
        <source>Choose shortcut for answer/finish call</source>
        <translation>Wybierz skrót klawiszowy do odbierania/kończenia połączenia</translation>
    </message>
    <message>
        <source>Use a different screen than the primary one</source>
        <translation>Używaj innego ekranu niż główny</translation>
    </message>
    <message>
        <source>The selected screen is unavailable. Default screen has been restored.</source>
        <translation>Wybrany ekran jest niedostępny. Przywrócono ekran domyślny.</translation>
    </message>
    <message>
        <source>color: red;</source>
        <translation>color: red;</translation>
    </message>
    <message>
        <source>Confirm screen change 15...</source>
        <translation>Potwierdź zmianę ekranu 15...</translation>
    </message>
    <message>
        <source>Choose double-click and Enter function</source>
        <translation>Wybierz działanie dwukrotnego kliknięcia i klawisza Enter</translation>
    </message>
    <message>
        <source>Show call window</source>
        <translation>Pokaż okno połączenia</translation>
    </message>
    <message>
        <source>Call primary number</source>
        <translation>Zadzwoń na numer główny</translation>
    </message>
    <message>
        <source>Show chat window</source>
        <translation>Pokaż okno czatu</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER on selected contact always open chat window.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER na wybranym kontakcie zawsze otwiera okno czatu.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Restore window positions</source>
        <translation>Przywróć położenie okien</translation>
    </message>
    <message>
        <source>Set this window positon as default</source>
        <translation>Ustaw położenie tego okna jako domyślne</translation>
    </message>
    <message>
        <source>Clear application data</source>
        <translation>Wyczyść dane programu</translation>
    </message>
    <message>
        <source>Return to defaults</source>
        <translation>Przywróć ustawienia domyślne</translation>
    </message>
    <message>
        <source>Use sound notifications</source>
        <translation>Używaj powiadomień dźwiękowych</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Dźwięki:</translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation>Dzwonek</translation>
    </message>
    <message>
        <source>Read file</source>
        <translation>Wczytaj plik</translation>
    </message>
    <message>
        <source>New message</source>
        <translation>Nowa wiadomość</translation>
    </message>
    <message>
        <source>Periodic reminder </source>
        <translation>Okresowe przypomnienie </translation>
    </message>
    <message>
        <source>Sound level:</source>
        <translation>Głośność:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testuj</translation>
    </message>
    <message>
        <source>First message</source>
        <translation>Pierwsza wiadomość</translation>
    </message>
    <message>
        <source>Notification settings:</source>
        <translation>Ustawienia powiadomień:</translation>
    </message>
    <message>
        <source>Audio in</source>
        <translation>Wejście audio</translation>
    </message>
    <message>
        <source>Audio out</source>
        <translation>Wyjście audio</translation>
    </message>
    <message>
        <source>Bubbles:</source>
        <translation>Dymki:</translation>
    </message>
    <message>
        <source>Show notification bubble</source>
        <translation>Pokazuj dymek powiadomienia</translation>
    </message>
    <message>
        <source>Enable VoIP</source>
        <translation>Włącz VoIP</translation>
    </message>
    <message>
        <source>Audio settings:</source>
        <translation>Ustawienia dźwięku:</translation>
    </message>
    <message>
        <source>Advanced VoIP settings:</source>
        <translation>Zaawansowane ustawienia VoIP:</translation>
    </message>
    <message>
        <source>SIP Server:</source>
        <translation>Serwer SIP:</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Number of desktops:</source>
        <translation>Liczba pulpitów:</translation>
    </message>
    <message>
        <source>Export all desktops</source>
        <translation>Eksportuj wszystkie pulpity</translation>
    </message>
    <message>
        <source>Import all desktops</source>
        <translation>Importuj wszystkie pulpity</translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Karta 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Karta 2</translation>
    </message>
    <message>
        <source>LDAP Enable</source>
        <translation>Włącz LDAP</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <source>389</source>
        <translation>389</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Baza</translation>
    </message>
    <message>
        <source>Name filter</source>
        <translation>Filtr nazwy</translation>
    </message>
    <message>
        <source>Number filter</source>
        <translation>Filtr numeru</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Nazwa wyświetlana</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Wersja protokołu</translation>
    </message>
    <message>
        <source>LDAP lookup for incoming calls</source>
        <translation>Wyszukiwanie w LDAP dla połączeń przychodzących</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Szukany tekst</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Testuj połączenie</translation>
    </message>
    <message>
        <source>Type some &quot;Text to find&quot; and click &quot;Test connection&quot; to try connection and search on LDAP server configured above.</source>
        <translation>Proszę wpisać „Szukany tekst” i kliknąć „Testuj połączenie”, aby sprawdzić połączenie i wyszukiwanie na skonfigurowanym powyżej serwerze LDAP.</translation>
    </message>
    <message>
        <source>Buttons number</source>
        <translation>Liczba przycisków</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>Button 1</source>
        <translation>Przycisk 1</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etykieta</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Działanie</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Kolejka</translation>
    </message>
    <message>
        <source>Pause reason</source>
        <translation>Powód przerwy</translation>
    </message>
    <message>
        <source>Button 2</source>
        <translation>Przycisk 2</translation>
    </message>
    <message>
        <source>Button 3</source>
        <translation>Przycisk 3</translation>
    </message>
    <message>
        <source>Button 4</source>
        <translation>Przycisk 4</translation>
    </message>
    <message>
        <source>Choose parking to use in application:</source>
        <translation>Wybierz parking używany w programie:</translation>
    </message>
    <message>
        <source>FWD all calls</source>
        <translation>Przekierowanie wszystkich połączeń</translation>
    </message>
    <message>
        <source>Enable forwarding all calls now</source>
        <translation>Włącz teraz przekierowanie wszystkich połączeń</translation>
    </message>
    <message>
        <source>FWD calls on busy</source>
        <translation>Przekierowanie połączeń przy zajętości</translation>
    </message>
    <message>
        <source>Enable forwarding calls on busy now</source>
        <translation>Włącz teraz przekierowanie połączeń przy zajętości</translation>
    </message>
    <message>
        <source>FWD calls on no answer</source>
        <translation>Przekierowanie połączeń przy braku odpowiedzi</translation>
    </message>
    <message>
        <source>Enable forwarding calls on no answer now</source>
        <translation>Włącz teraz przekierowanie połączeń przy braku odpowiedzi</translation>
    </message>
    <message>
        <source>Ring time (in seconds) before forwarding:</source>
        <translation>Czas dzwonienia (w sekundach) przed przekierowaniem:</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>Enable forwarding calls now</source>
        <translation>Włącz teraz przekierowanie połączeń</translation>
    </message>
    <message>
        <source>Forward:</source>
        <translation>Przekierowanie:</translation>
    </message>
    <message>
        <source>implicitly</source>
        <translation>bezwarunkowo</translation>
    </message>
    <message>
        <source>when unanswered</source>
        <translation>przy braku odpowiedzi po</translation>
    </message>
    <message>
        <source>rings</source>
        <translation>sygnałach</translation>
    </message>
    <message>
        <source>when the phone is busy</source>
        <translation>gdy telefon jest zajęty</translation>
    </message>
    <message>
        <source>when DND is activated</source>
        <translation>gdy włączone jest „Nie przeszkadzać”</translation>
    </message>
    <message>
        <source>Call type:</source>
        <translation>Rodzaj połączenia:</translation>
    </message>
    <message>
        <source>all calls</source>
        <translation>wszystkie połączenia</translation>
    </message>
    <message>
        <source>internal</source>
        <translation>wewnętrzne</translation>
    </message>
    <message>
        <source>incoming direct</source>
        <translation>przychodzące bezpośrednie</translation>
    </message>
    <message>
        <source>incoming anounced</source>
        <translation>przychodzące zapowiedziane</translation>
    </message>
    <message>
        <source>from group</source>
        <translation>z grupy</translation>
    </message>
    <message>
        <source>FWD button function</source>
        <translation>Działanie przycisku FWD</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nie przeszkadzać</translation>
    </message>
    <message>
        <source>Enable DND now</source>
        <translation>Włącz teraz „Nie przeszkadzać”</translation>
    </message>
    <message>
        <source>Turn on automatically after the time of inactivity (in min.):</source>
        <translation>Włączaj automatycznie po czasie bezczynności (w min):</translation>
    </message>
    <message>
        <source>Turn on automatically after exit the application</source>
        <translation>Włączaj automatycznie po zamknięciu programu</translation>
    </message>
    <message>
        <source>DND button function</source>
        <translation>Działanie przycisku DND</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Send Logs</source>
        <translation>Wyślij logi</translation>
    </message>
    <message>
        <source>Gatrix</source>
        <translation>Gatrix</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nigdy</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>3 min</source>
        <translation>3 min</translation>
    </message>
    <message>
        <source>5 min</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>60 min</source>
        <translation>60 min</translation>
    </message>
    <message>
        <source>Until close</source>
        <translation>Do zamknięcia</translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation>10 sekund</translation>
    </message>
    <message>
        <source>Invalid subscriber number</source>
        <translation>Niepoprawny numer abonenta</translation>
    </message>
    <message>
        <source>The subscriber number may contain only letters, digits, &quot;_&quot; and &quot;-&quot;.</source>
        <translation>Numer abonenta może zawierać tylko litery, cyfry oraz znaki „_” i „-”.</translation>
    </message>
    <message>
        <source>Changing account data!</source>
        <translation>Zmiana danych konta!</translation>
    </message>
    <message>
        <source>You are trying to change account data!
All current data (including chat/calls history, files in chat) could be deleted and reload from PBX - some data could be permanently lost!
Confirm change?</source>
        <translation>Dane konta zostaną zmienione!
Wszystkie bieżące dane (w tym historia czatów i połączeń oraz pliki w czacie) mogą zostać usunięte i ponownie wczytane z centrali - część danych może zostać bezpowrotnie utracona!
Potwierdzić zmianę?</translation>
    </message>
    <message>
        <source>No account is set up on this computer.</source>
        <translation>Na tym komputerze nie skonfigurowano żadnego konta.</translation>
    </message>
    <message>
        <source>You are about to delete all data associated with account %1 from this computer. The data at the PBX will remain intact. 
Continue?</source>
        <translation>Z tego komputera zostaną usunięte wszystkie dane związane z kontem %1. Dane w centrali pozostaną nienaruszone. 
Kontynuować?</translation>
    </message>
    <message>
        <source>Operation unsuccessful</source>
        <translation>Operacja nie powiodła się</translation>
    </message>
    <message>
        <source>Database can&apos;t by removed. Restart system and try again.</source>
        <translation>Nie można usunąć bazy danych. Proszę ponownie uruchomić system i spróbować jeszcze raz.</translation>
    </message>
    <message>
        <source>Error connecting to the database</source>
        <translation>Błąd połączenia z bazą danych</translation>
    </message>
    <message>
        <source>Unfortunately the application was unable to connect to the database.&lt;br&gt;Check if you have permissions to write&lt;br&gt;to files in that location.</source>
        <translation>Niestety program nie mógł połączyć się z bazą danych.&lt;br&gt;Proszę sprawdzić, czy istnieją uprawnienia do zapisu&lt;br&gt;plików w tej lokalizacji.</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Zmień hasło</translation>
    </message>
    <message>
        <source>Recover password</source>
        <translation>Odzyskaj hasło</translation>
    </message>
    <message>
        <source>Choose configuration file...</source>
        <translation>Wybierz plik konfiguracji...</translation>
    </message>
    <message>
        <source>Korvel config (*.korvel-config)</source>
        <translation>Konfiguracja Korvel (*.korvel-config)</translation>
    </message>
    <message>
        <source>The configuration file &quot;%1&quot; cannot be read. Check that it exists and that you may open it.</source>
        <translation>Nie można odczytać pliku konfiguracji „%1”. Proszę sprawdzić, czy plik istnieje i czy są uprawnienia do jego otwarcia.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be a configuration file. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Plik „%1” jest za duży, aby mógł być plikiem konfiguracji. Proszę wybrać plik *.korvel-config przesłany przez administratora centrali.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a configuration file: it holds no account data. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Plik „%1” nie jest plikiem konfiguracji: nie zawiera danych konta. Proszę wybrać plik *.korvel-config przesłany przez administratora centrali.</translation>
    </message>
    <message>
        <source>Configuration file</source>
        <translation>Plik konfiguracji</translation>
    </message>
    <message>
        <source>Change configuration</source>
        <translation>Zmiana konfiguracji</translation>
    </message>
    <message>
        <source>You currently have the app set up. If you load a new configuration, the previous one will be lost. Continue? </source>
        <translation>Program jest już skonfigurowany. Po wczytaniu nowej konfiguracji poprzednia zostanie utracona. Kontynuować? </translation>
    </message>
    <message>
        <source>Connection with PBX</source>
        <translation>Połączenie z centralą</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Powiadomienia</translation>
    </message>
    <message>
        <source>VoIP</source>
        <translation>VoIP</translation>
    </message>
    <message>
        <source>LDAP</source>
        <translation>LDAP</translation>
    </message>
    <message>
        <source>Desktops</source>
        <translation>Pulpity</translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation>Call Center</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>Forwarding (FWD)</source>
        <translation>Przekierowanie (FWD)</translation>
    </message>
    <message>
        <source>Do not disturb (DND)</source>
        <translation>Nie przeszkadzać (DND)</translation>
    </message>
    <message>
        <source>Show this window</source>
        <translation>Pokaż to okno</translation>
    </message>
    <message>
        <source>On/Off FWD all</source>
        <translation>Wł./wył. przekierowanie wszystkich</translation>
    </message>
    <message>
        <source>On/Off FWD on busy</source>
        <translation>Wł./wył. przekierowanie przy zajętości</translation>
    </message>
    <message>
        <source>On/Off FWD on no answer</source>
        <translation>Wł./wył. przekierowanie przy braku odpowiedzi</translation>
    </message>
    <message>
        <source>On/Off FWD</source>
        <translation>Wł./wył. przekierowanie</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on FWD button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;To okno można nadal otworzyć, klikając prawym przyciskiem myszy przycisk FWD.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on DND button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;To okno można nadal otworzyć, klikając prawym przyciskiem myszy przycisk DND.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Check FWD settings</source>
        <translation>Sprawdź ustawienia przekierowania</translation>
    </message>
    <message>
        <source>You must provide a forwarding phone number.</source>
        <translation>Należy podać numer telefonu przekierowania.</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Otwórz ustawienia przekierowania (FWD)</translation>
    </message>
    <message>
        <source>On/Off FWD all to number: </source>
        <translation>Wł./wył. przekierowanie wszystkich na numer: </translation>
    </message>
    <message>
        <source>On/Off FWD to number: </source>
        <translation>Wł./wył. przekierowanie na numer: </translation>
    </message>
    <message>
        <source>On/Off FWD on busy to number: </source>
        <translation>Wł./wył. przekierowanie przy zajętości na numer: </translation>
    </message>
    <message>
        <source>On/Off FWD if no answer to number: </source>
        <translation>Wł./wył. przekierowanie przy braku odpowiedzi na numer: </translation>
    </message>
    <message>
        <source>On/Off DND</source>
        <translation>Wł./wył. „Nie przeszkadzać”</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>The theme will change after you restart the app. Would you like to restart now?</source>
        <translation>Motyw zmieni się po ponownym uruchomieniu programu. Uruchomić program ponownie teraz?</translation>
    </message>
    <message>
        <source>Dark mode (Waiting for the application to restart)</source>
        <translation>Tryb ciemny (oczekiwanie na ponowne uruchomienie programu)</translation>
    </message>
    <message>
        <source>Phone status icon on the left and App status icon on the right</source>
        <translation>Ikona stanu telefonu po lewej, ikona stanu programu po prawej</translation>
    </message>
    <message>
        <source>App status icon on the left and phone status icon on the right</source>
        <translation>Ikona stanu programu po lewej, ikona stanu telefonu po prawej</translation>
    </message>
    <message>
        <source>Phone status icon only</source>
        <translation>Tylko ikona stanu telefonu</translation>
    </message>
    <message>
        <source>App status icon only</source>
        <translation>Tylko ikona stanu programu</translation>
    </message>
    <message>
        <source>Choose ringtone file...</source>
        <translation>Wybierz plik dzwonka...</translation>
    </message>
    <message>
        <source>Waves (*.wav)</source>
        <translation>Pliki WAVE (*.wav)</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Uwaga!</translation>
    </message>
    <message>
        <source>Unsupported file. Please find another wave file.</source>
        <translation>Nieobsługiwany plik. Proszę wybrać inny plik WAVE.</translation>
    </message>
    <message>
        <source>The ringtone file could not be copied (%1). The previous ringtone stays.</source>
        <translation>Nie można skopiować pliku dzwonka (%1). Pozostaje dotychczasowy dzwonek.</translation>
    </message>
    <message>
        <source>version 2</source>
        <translation>wersja 2</translation>
    </message>
    <message>
        <source>version 3</source>
        <translation>wersja 3</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store did not keep the LDAP password, so the directory search runs without it. Start a secret store (for example GNOME Keyring) and enter the password again.</source>
        <translation>Magazyn haseł środowiska graficznego nie zachował hasła LDAP, dlatego wyszukiwanie w katalogu odbywa się bez niego. Proszę uruchomić magazyn haseł (na przykład GNOME Keyring) i ponownie wpisać hasło.</translation>
    </message>
    <message>
        <source>Connection...</source>
        <translation>Łączenie...</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>a call-centre button acts on all queues</extracomment>
        <translation>Wszystkie</translation>
    </message>
    <message>
        <source>Working pause</source>
        <extracomment>the default kind of an agent&apos;s pause (a noun)</extracomment>
        <translation>Przerwa służbowa</translation>
    </message>
    <message>
        <source>Agent logging</source>
        <translation>Logowanie agenta</translation>
    </message>
    <message>
        <source>Agent pauses</source>
        <translation>Przerwy agenta</translation>
    </message>
    <message>
        <source>Login/Logout from queue: </source>
        <translation>Zaloguj/wyloguj z kolejki: </translation>
    </message>
    <message>
        <source>On/Off Pause</source>
        <translation>Wł./wył. przerwę</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Nie wybrano</translation>
    </message>
    <message>
        <source>Default Audio Device</source>
        <translation>Domyślne urządzenie audio</translation>
    </message>
    <message>
        <source>Enter the PBX address first: the page for a new password is on the PBX.</source>
        <translation>Proszę najpierw wpisać adres centrali: strona do ustawienia nowego hasła znajduje się w centrali.</translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation>Ekran:</translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation>AKTYWNY</translation>
    </message>
    <message>
        <source>Default screen</source>
        <translation>Ekran domyślny</translation>
    </message>
    <message>
        <source>The selected screen has a different resolution than the current one, which may cause incorrect display. Restart the application after confirming the new screen.</source>
        <translation>Wybrany ekran ma inną rozdzielczość niż bieżący, co może powodować nieprawidłowe wyświetlanie. Po potwierdzeniu nowego ekranu proszę ponownie uruchomić program.</translation>
    </message>
    <message>
        <source>Sending logs...</source>
        <translation>Wysyłanie logów...</translation>
    </message>
    <message>
        <source>The logs are being sent to technical support; you are told when they have gone.</source>
        <translation>Logi są wysyłane do pomocy technicznej; po ich wysłaniu pojawi się powiadomienie.</translation>
    </message>
    <message>
        <source>Invalid PBX address</source>
        <translation>Niepoprawny adres centrali</translation>
    </message>
    <message>
        <source>The port after &quot;:&quot; in the PBX address must be a number from 1 to 65535.&lt;br&gt;Correct the address, or leave out &quot;:&quot; and the port to use the usual one.</source>
        <translation>Port po „:” w adresie centrali musi być liczbą od 1 do 65535.&lt;br&gt;Proszę poprawić adres albo pominąć „:” i port, aby użyć portu standardowego.</translation>
    </message>
    <message>
        <source>No secret store answered on this desktop, so the password cannot be remembered: it is asked for at every start. Install a secret store (the package gnome-keyring, or KWallet under KDE) and log in to the desktop again to have it remembered.</source>
        <translation>W tym środowisku graficznym nie odpowiedział żaden magazyn haseł, więc hasła nie można zapamiętać: będzie ono wymagane przy każdym uruchomieniu. Aby hasło było zapamiętywane, proszę zainstalować magazyn haseł (pakiet gnome-keyring lub KWallet w KDE) i ponownie zalogować się do środowiska graficznego.</translation>
    </message>
    <message>
        <source>The QR code cannot be fetched from the PBX&apos;s web module. Open this page again later; if it stays missing, ask the PBX administrator.</source>
        <translation>Nie można pobrać kodu QR z modułu WWW centrali. Proszę otworzyć tę stronę ponownie później; jeśli kod nadal się nie pojawi, proszę zwrócić się do administratora centrali.</translation>
    </message>
    <message>
        <source>Use media Play/Pause button on Headphones to answer/finish call</source>
        <translation>Używaj przycisku Odtwórz/Wstrzymaj na słuchawkach do odbierania/kończenia połączenia</translation>
    </message>
    <message>
        <source>The encryption setting of the configuration file &quot;%1&quot; was not understood (&quot;encrypted=%2&quot;). Ask the PBX administrator for a file with &quot;encrypted=on&quot; for an encrypted connection or &quot;encrypted=off&quot; for a plain one. The account was not changed.</source>
        <translation>Nie rozpoznano ustawienia szyfrowania w pliku konfiguracji „%1” („encrypted=%2”). Proszę poprosić administratora centrali o plik z „encrypted=on” dla połączenia szyfrowanego lub z „encrypted=off” dla połączenia nieszyfrowanego. Konto nie zostało zmienione.</translation>
    </message>
    <message>
        <source>Synchronise phone book</source>
        <translation>Synchronizuj książkę telefoniczną</translation>
    </message>
    <message>
        <source>Ask the PBX for the changes of the phone book again</source>
        <translation>Ponownie pobierz z centrali zmiany w książce telefonicznej</translation>
    </message>
    <message>
        <source>Call history from marker:</source>
        <translation>Historia połączeń od znacznika:</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Pobierz</translation>
    </message>
    <message>
        <source>Ask the PBX for the call history after this marker</source>
        <translation>Pobierz z centrali historię połączeń po tym znaczniku</translation>
    </message>
    <message>
        <source>Desktops %1 - %2</source>
        <extracomment>a tab holding the desktops from %1 to %2</extracomment>
        <translation>Pulpity %1–%2</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Pulpit %1</translation>
    </message>
    <message>
        <source>Parking %1</source>
        <extracomment>%1 is the parking&apos;s number</extracomment>
        <translation>Parking %1</translation>
    </message>
    <message numerus="yes">
        <source>Confirm screen change  %n...</source>
        <extracomment>%n seconds are left to confirm the change</extracomment>
        <translation>
            <numerusform>Potwierdź zmianę ekranu %n...</numerusform>
            <numerusform>Potwierdź zmianę ekranu %n...</numerusform>
            <numerusform>Potwierdź zmianę ekranu %n...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;Set &apos;Be Right Back&apos; state after&quot;</extracomment>
        <translation>
            <numerusform>%n minucie</numerusform>
            <numerusform>%n minutach</numerusform>
            <numerusform>%n minutach</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rings</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;when unanswered&quot;</extracomment>
        <translation>
            <numerusform>%n sygnale</numerusform>
            <numerusform>%n sygnałach</numerusform>
            <numerusform>%n sygnałach</numerusform>
        </translation>
    </message>
    <message>
        <source>Digital</source>
        <extracomment>the name of a ring tone and of a new-message sound</extracomment>
        <translation>Cyfrowy</translation>
    </message>
    <message>
        <source>Analog</source>
        <extracomment>the name of a ring tone</extracomment>
        <translation>Analogowy</translation>
    </message>
    <message>
        <source>The SIP server port must be a number from 1 to 65535.&lt;br&gt;Correct it, or leave the box empty to use the usual one.</source>
        <translation>Port serwera SIP musi być liczbą od 1 do 65535.&lt;br&gt;Popraw go lub zostaw pole puste, aby użyć zwykłego portu.</translation>
    </message>
    <message>
        <source>The SIP server address may not contain spaces.</source>
        <translation>Adres serwera SIP nie może zawierać spacji.</translation>
    </message>
    <message>
        <source>The SIP server port is given twice: after &quot;:&quot; in the address and in the Port box.&lt;br&gt;Give it in one place only.</source>
        <translation>Port serwera SIP podano dwa razy: po „:” w adresie i w polu Port.&lt;br&gt;Podaj go tylko w jednym miejscu.</translation>
    </message>
    <message>
        <source>Invalid SIP server</source>
        <translation>Nieprawidłowy serwer SIP</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Nie zapisano ustawień</translation>
    </message>
    <message>
        <source>The settings file cannot be written:
%1

Your changes apply while the program runs and are saved as soon as the file can be written again; if the program ends before that, they are lost. Check that your user may write that file and its folder, and that the disk is not full.</source>
        <translation>Nie można zapisać pliku ustawień:
%1

Twoje zmiany działają, dopóki program jest uruchomiony, i zostaną zapisane, gdy tylko plik znów będzie można zapisać; jeśli program zakończy się wcześniej, zostaną utracone. Sprawdź, czy twój użytkownik może zapisywać ten plik i jego folder oraz czy dysk nie jest pełny.</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget_conncetionInfo</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Connecting to server</source>
        <translation>Łączenie z serwerem</translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation>Połączenie nawiązane</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Zalogowano</translation>
    </message>
    <message>
        <source>Connected to server</source>
        <translation>Połączono z serwerem</translation>
    </message>
    <message>
        <source>Disconnected from server.</source>
        <translation>Rozłączono z serwerem.</translation>
    </message>
    <message>
        <source>No connection to server. Check if provided IP address is correct and the computer is connected to the local network.</source>
        <translation>Brak połączenia z serwerem. Proszę sprawdzić, czy podany adres IP jest poprawny i czy komputer jest podłączony do sieci lokalnej.</translation>
    </message>
    <message>
        <source>No connection to server. No signal received from server.</source>
        <translation>Brak połączenia z serwerem. Nie odebrano sygnału z serwera.</translation>
    </message>
    <message>
        <source>Server not responding. Check if the correct IP address was provided.</source>
        <translation>Serwer nie odpowiada. Proszę sprawdzić, czy podano poprawny adres IP.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided.</source>
        <translation>Niepoprawny login lub hasło. Proszę sprawdzić, czy podano poprawny login i hasło.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided. The program tries again in a few seconds.</source>
        <translation>Niepoprawny login lub hasło. Proszę sprawdzić, czy podano poprawny login i hasło. Program spróbuje ponownie za kilka sekund.</translation>
    </message>
    <message>
        <source>Wrong login or password. The program has stopped trying, so that the PBX does not lock the account. Correct the login or password and press Connect.</source>
        <translation>Niepoprawny login lub hasło. Program przestał ponawiać próby, aby centrala nie zablokowała konta. Proszę poprawić login lub hasło i nacisnąć „Połącz”.</translation>
    </message>
    <message>
        <source>The server presented another certificate (%1) than the one accepted for it before. If the PBX administrator has replaced it, untick and tick &quot;Self signed certificate&quot; to accept the new one.</source>
        <translation>Serwer przedstawił inny certyfikat (%1) niż zaakceptowany wcześniej. Jeśli administrator centrali go wymienił, proszę odznaczyć i ponownie zaznaczyć „Certyfikat z podpisem własnym”, aby zaakceptować nowy.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) has expired or is not valid yet. Ask the PBX administrator to renew it.</source>
        <translation>Certyfikat serwera (%1) wygasł lub nie jest jeszcze ważny. Proszę poprosić administratora centrali o jego odnowienie.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) was issued for another name than the server address entered. Check the server address.</source>
        <translation>Certyfikat serwera (%1) został wystawiony dla innej nazwy niż wpisany adres serwera. Proszę sprawdzić adres serwera.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) is not trusted. If the PBX uses a certificate of its own, tick &quot;Self signed certificate&quot;.</source>
        <translation>Certyfikat serwera (%1) nie jest zaufany. Jeśli centrala używa własnego certyfikatu, proszę zaznaczyć „Certyfikat z podpisem własnym”.</translation>
    </message>
    <message>
        <source>Certificate refused, no connection was made.</source>
        <translation>Certyfikat odrzucony, nie nawiązano połączenia.</translation>
    </message>
    <message>
        <source>The password is too long for this PBX, so it was not sent. Check the password and press Connect.</source>
        <translation>Hasło jest za długie dla tej centrali, dlatego nie zostało wysłane. Proszę sprawdzić hasło i nacisnąć „Połącz”.</translation>
    </message>
    <message>
        <source>The login data cannot be encrypted: the PBX&apos;s public key is missing or unusable. Ask the PBX administrator for it.</source>
        <translation>Nie można zaszyfrować danych logowania: brak klucza publicznego centrali lub nie można go użyć. Proszę zwrócić się o niego do administratora centrali.</translation>
    </message>
    <message>
        <source>The PBX&apos;s answer could not be read. Check that the server address and port are those of the PBX. The program tries again by itself, less often each time.</source>
        <translation>Nie można odczytać odpowiedzi centrali. Proszę sprawdzić, czy adres serwera i port należą do centrali. Program sam ponawia próby, coraz rzadziej.</translation>
    </message>
</context>
<context>
    <name>Preferences_singleDesktopEditForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>Bigger size</source>
        <translation>Większy rozmiar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksportuj</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importuj</translation>
    </message>
    <message>
        <source>After resizing, at least one contact is hidden. 
Plese move it up.</source>
        <translation>Po zmianie rozmiaru co najmniej jeden kontakt jest ukryty. 
Proszę przesunąć go wyżej.</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Pulpit %1</translation>
    </message>
</context>
<context>
    <name>QMessageBoxMultiLang</name>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignoruj</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Przerwij</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>Zapisz i zakończ</translation>
    </message>
</context>
<context>
    <name>RedDotWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>SendLogWidget</name>
    <message>
        <source>Send logs to support</source>
        <translation>Wyślij logi do pomocy technicznej</translation>
    </message>
    <message>
        <source>Send logs to Korvel support</source>
        <translation>Wyślij logi do pomocy technicznej Korvel</translation>
    </message>
    <message>
        <source>Sending logs is not configured on this computer: the mail server or the mail addresses are missing from the installation settings. Ask your administrator to set them.</source>
        <translation>Wysyłanie logów nie jest skonfigurowane na tym komputerze: w ustawieniach instalacji brakuje serwera poczty lub adresów e-mail. Proszę poprosić administratora o ich ustawienie.</translation>
    </message>
    <message>
        <source>Message content...</source>
        <translation>Treść wiadomości...</translation>
    </message>
    <message>
        <source>0/500</source>
        <translation>0/500</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Wysyłanie...</translation>
    </message>
    <message>
        <source>Are you sure you want to send application logs to Korvel technical support?</source>
        <translation>Czy na pewno wysłać logi programu do pomocy technicznej Korvel?</translation>
    </message>
    <message>
        <source>Logs sent</source>
        <translation>Logi wysłane</translation>
    </message>
    <message>
        <source>The logs were sent to technical support.</source>
        <translation>Logi zostały wysłane do pomocy technicznej.</translation>
    </message>
    <message>
        <source>Sending logs failed</source>
        <translation>Wysyłanie logów nie powiodło się</translation>
    </message>
    <message>
        <source>The password of the mailbox %1 is not in the secret store, so the logs were not sent.&lt;br&gt;Ask your administrator to store it.</source>
        <translation>Hasła skrzynki pocztowej %1 nie ma w magazynie haseł, dlatego logi nie zostały wysłane.&lt;br&gt;Proszę poprosić administratora o jego zapisanie.</translation>
    </message>
    <message>
        <source>The logs were not sent: the program could not talk to the mail server %1.&lt;br&gt;%2&lt;br&gt;Check the network connection and try again; if it keeps failing, tell your administrator.</source>
        <translation>Logi nie zostały wysłane: program nie mógł porozumieć się z serwerem poczty %1.&lt;br&gt;%2&lt;br&gt;Proszę sprawdzić połączenie sieciowe i spróbować ponownie; jeśli błąd się powtarza, proszę powiadomić administratora.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not accept the login of the mailbox %2.&lt;br&gt;%3&lt;br&gt;Ask your administrator to check the mailbox and its password.</source>
        <translation>Logi nie zostały wysłane: serwer poczty %1 nie przyjął logowania do skrzynki %2.&lt;br&gt;%3&lt;br&gt;Proszę poprosić administratora o sprawdzenie skrzynki i jej hasła.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not take the mail.&lt;br&gt;%2&lt;br&gt;Try again later.</source>
        <translation>Logi nie zostały wysłane: serwer poczty %1 nie przyjął wiadomości.&lt;br&gt;%2&lt;br&gt;Proszę spróbować ponownie później.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 showed a certificate this computer does not trust, so no password and no log went to it.&lt;br&gt;%2&lt;br&gt;Ask your administrator to check the mail server&apos;s certificate or the certificate authorities in the installation settings.</source>
        <translation>Logi nie zostały wysłane: serwer poczty %1 przedstawił certyfikat, któremu ten komputer nie ufa, dlatego nie wysłano do niego hasła ani logów.&lt;br&gt;%2&lt;br&gt;Proszę poprosić administratora o sprawdzenie certyfikatu serwera poczty lub urzędów certyfikacji w ustawieniach instalacji.</translation>
    </message>
</context>
<context>
    <name>SingleAllTabListForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>SingleMessagingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Jump to previous day</source>
        <translation>Przejdź do poprzedniego dnia</translation>
    </message>
    <message>
        <source>Show calendar with conversations</source>
        <translation>Pokaż kalendarz z konwersacjami</translation>
    </message>
    <message>
        <source>Jump to next day</source>
        <translation>Przejdź do następnego dnia</translation>
    </message>
    <message>
        <source>More emoji...</source>
        <translation>Więcej emoji...</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Numer:</translation>
    </message>
    <message>
        <source>Chose a number to send SMS to</source>
        <translation>Wybierz numer, na który ma zostać wysłany SMS</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Wiadomość</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>Napisz wiadomość</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Write and send an SMS</source>
        <translation>Napisz i wyślij SMS</translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation>Dodaj załącznik</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Enable enter sends message</source>
        <translation>Włącz wysyłanie wiadomości klawiszem Enter</translation>
    </message>
    <message>
        <source>Disable enter sends message</source>
        <translation>Wyłącz wysyłanie wiadomości klawiszem Enter</translation>
    </message>
    <message>
        <source>Lock visible emoji set</source>
        <translation>Zablokuj widoczny zestaw emoji</translation>
    </message>
    <message>
        <source>Current set of emoji locked.
Click to unlock.</source>
        <translation>Bieżący zestaw emoji zablokowany.
Kliknij, aby odblokować.</translation>
    </message>
    <message>
        <source>Unlock visible emoji set</source>
        <translation>Odblokuj widoczny zestaw emoji</translation>
    </message>
    <message>
        <source>Current set of emoji unlocked.
Click to lock.</source>
        <translation>Bieżący zestaw emoji odblokowany.
Kliknij, aby zablokować.</translation>
    </message>
    <message>
        <source>Characters used:</source>
        <translation>Użyte znaki:</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>Pisze...</translation>
    </message>
    <message>
        <source>Enter sends message
Ctrl+Enter or Shift+Enter moves to a new line</source>
        <translation>Enter wysyła wiadomość
Ctrl+Enter lub Shift+Enter przechodzi do nowego wiersza</translation>
    </message>
    <message>
        <source>Enter moves to a new line
Ctrl+Enter or Shift+Enter sends message</source>
        <translation>Enter przechodzi do nowego wiersza
Ctrl+Enter lub Shift+Enter wysyła wiadomość</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Wyślij ponownie</translation>
    </message>
    <message>
        <source>Error sending message</source>
        <translation>Błąd wysyłania wiadomości</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to send the message, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Program Nimbletalker nie mógł wysłać wiadomości &lt;b&gt;z powodu braku połączenia&lt;/b&gt;.&lt;br&gt;Proszę spróbować ponownie po nawiązaniu połączenia z serwerem.</translation>
    </message>
    <message>
        <source>Error sending attachment</source>
        <translation>Błąd wysyłania załącznika</translation>
    </message>
    <message>
        <source>Nimbletalker can&apos;t send attachment, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Program Nimbletalker nie może wysłać załącznika &lt;b&gt;z powodu braku połączenia&lt;/b&gt;.&lt;br&gt;Proszę spróbować ponownie po nawiązaniu połączenia z serwerem.</translation>
    </message>
    <message>
        <source>Attach file...</source>
        <translation>Załącz plik...</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Documents (*.pdf);; All Files (*)</source>
        <translation>Obrazy (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Dokumenty (*.pdf);; Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Sending files</source>
        <translation>Wysyłanie plików</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Do You really want to send this file:

</source>
        <translation>Czy na pewno wysłać ten plik:

</translation>
    </message>
    <message>
        <source>Do You really want to send this files:

</source>
        <translation>Czy na pewno wysłać te pliki:

</translation>
    </message>
    <message>
        <source>Wrong file...</source>
        <translation>Nieprawidłowy plik...</translation>
    </message>
    <message>
        <source>Can&apos;t send a file with %1 in the name.</source>
        <translation>Nie można wysłać pliku, którego nazwa zawiera %1.</translation>
    </message>
    <message>
        <source>Can&apos;t open file.</source>
        <translation>Nie można otworzyć pliku.</translation>
    </message>
    <message>
        <source>Can&apos;t upload file...</source>
        <translation>Nie można wysłać pliku...</translation>
    </message>
    <message>
        <source>The current PBX setup does not allow file transfers.</source>
        <translation>Bieżąca konfiguracja centrali nie pozwala na przesyłanie plików.</translation>
    </message>
    <message>
        <source>Join to conference?</source>
        <translation>Dołączyć do konferencji?</translation>
    </message>
    <message>
        <source>Are you sure you want to join the conference?</source>
        <translation>Czy na pewno dołączyć do konferencji?</translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation>Wyświetlono</translation>
    </message>
    <message>
        <source>Not displayed</source>
        <translation>Nie wyświetlono</translation>
    </message>
    <message>
        <source>Message details:</source>
        <translation>Szczegóły wiadomości:</translation>
    </message>
    <message>
        <source>Sent:</source>
        <translation>Wysłano:</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Write to %1 ...</source>
        <extracomment>the empty message box of a conversation; %1 is the colleague&apos;s or the group&apos;s name</extracomment>
        <translation>Wiadomość do: %1...</translation>
    </message>
    <message>
        <source>File too large. Max file size is %1MB</source>
        <translation>Plik jest za duży. Maksymalny rozmiar pliku to %1 MB.</translation>
    </message>
    <message>
        <source>The name of this file holds line breaks or other control characters, which cannot be sent. It will be sent as:

%1</source>
        <translation>Nazwa tego pliku zawiera znaki końca wiersza lub inne znaki sterujące, których nie można wysłać. Plik zostanie wysłany jako:

%1</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;The text stays in the box. Send it again once the program can save again.</source>
        <translation>Program Nimbletalker nie wysłał wiadomości, &lt;b&gt;ponieważ nie można jej było zapisać&lt;/b&gt;: dysk może być pełny lub nie można zapisywać w folderze danych programu.&lt;br&gt;Tekst pozostaje w polu. Proszę wysłać go ponownie, gdy program znów będzie mógł zapisywać.</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message again, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;It stays marked as not sent. Send it again once the program can save again.</source>
        <translation>Program Nimbletalker nie wysłał ponownie wiadomości, &lt;b&gt;ponieważ nie można było tego zapisać&lt;/b&gt;: dysk może być pełny lub nie można zapisywać w folderze danych programu.&lt;br&gt;Wiadomość pozostaje oznaczona jako niewysłana. Proszę wysłać ją ponownie, gdy program znów będzie mógł zapisywać.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>%1 was not dialled: Nimbletalker runs only as the instance %2, which takes no links of the desktop.</source>
        <translation>Numer %1 nie został wybrany: Nimbletalker działa tylko jako instancja %2, która nie przyjmuje linków z pulpitu.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker does not run as the instance &quot;%2&quot;.</source>
        <translation>Numer %1 nie został wybrany: Nimbletalker nie działa jako instancja „%2”.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker is not running. Start it and use the link again.</source>
        <translation>Numer %1 nie został wybrany: Nimbletalker nie jest uruchomiony. Uruchom go i użyj linku ponownie.</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Link telefoniczny</translation>
    </message>
</context>
<context>
    <name>SubscriberForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Otwórz okno ostatnich zdarzeń</translation>
    </message>
</context>
<context>
    <name>SubscribersTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Niedostępny</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostępny</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Zajęty</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Dzwoni</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>Rozmawia</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Brak aktywności</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>Nieczynny</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Komunikat</translation>
    </message>
    <message>
        <source>Dph</source>
        <translation>Domofon</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Numer wewnętrzny</translation>
    </message>
    <message>
        <source>Status info:</source>
        <translation>Opis statusu:</translation>
    </message>
    <message>
        <source>Call info:</source>
        <translation>Informacje o połączeniu:</translation>
    </message>
    <message>
        <source>Public number</source>
        <translation>Numer publiczny</translation>
    </message>
</context>
<context>
    <name>TabBarForm</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Zamknij kartę</translation>
    </message>
</context>
<context>
    <name>TransparentButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Zapisz na dysku</translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation>Pokaż w pełnym rozmiarze</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Dopasuj do okna</translation>
    </message>
    <message>
        <source>Copy to system clipboard</source>
        <translation>Kopiuj do schowka systemowego</translation>
    </message>
    <message>
        <source>Add contact to desktop</source>
        <translation>Dodaj kontakt do pulpitu</translation>
    </message>
    <message>
        <source>Add new conference to desktop</source>
        <translation>Dodaj nową konferencję do pulpitu</translation>
    </message>
    <message>
        <source>Remove contact from desktop</source>
        <translation>Usuń kontakt z pulpitu</translation>
    </message>
    <message>
        <source>Edit contact on desktop</source>
        <translation>Edytuj kontakt na pulpicie</translation>
    </message>
    <message>
        <source>Copy confernece as new one</source>
        <translation>Kopiuj konferencję jako nową</translation>
    </message>
    <message>
        <source>Add to confernece</source>
        <translation>Dodaj do konferencji</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dzisiaj</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Wczoraj</translation>
    </message>
</context>
<context>
    <name>UploadBody</name>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Nie można otworzyć pliku %1: %2.</translation>
    </message>
    <message>
        <source>it changed or went while it was sent</source>
        <translation>plik zmienił się lub zniknął podczas wysyłania</translation>
    </message>
</context>
<context>
    <name>UserAccountDialog</name>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Number </source>
        <translation>Numer </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>Kod PIN</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Aktywuj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>You already have invoked account number: </source>
        <translation>Już aktywowano konto o numerze: </translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Zwolnij</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Wymagane są zarówno numer, jak i PIN.</translation>
    </message>
</context>
<context>
    <name>UserWidget</name>
    <message>
        <source>UserWidget</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Logout VN account</source>
        <translation>Wyloguj konto VN</translation>
    </message>
    <message>
        <source>Edit user comment.</source>
        <translation>Edytuj komentarz użytkownika.</translation>
    </message>
    <message>
        <source>Search for a contact by name or number .
You can also enter a number and make a call.</source>
        <translation>Szukaj kontaktu według nazwy lub numeru.
Można też wpisać numer i nawiązać połączenie.</translation>
    </message>
    <message>
        <source>Enter the contacts name or number</source>
        <translation>Wpisz nazwę lub numer kontaktu</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Powrót</translation>
    </message>
    <message>
        <source>Change your status</source>
        <translation>Zmień status</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Pokaż klawiaturę numeryczną</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Otwórz ustawienia</translation>
    </message>
    <message>
        <source>&amp;Available</source>
        <translation>&amp;Dostępny</translation>
    </message>
    <message>
        <source>&amp;Do not disturb</source>
        <translation>&amp;Nie przeszkadzać</translation>
    </message>
    <message>
        <source>&amp;Be right back</source>
        <translation>&amp;Zaraz wracam</translation>
    </message>
    <message>
        <source>&amp;Hidden</source>
        <translation>&amp;Ukryty</translation>
    </message>
    <message>
        <source>&amp;Logged off</source>
        <translation>&amp;Wylogowany</translation>
    </message>
    <message>
        <source>Make &amp;Call</source>
        <translation>Zadz&amp;woń</translation>
    </message>
    <message>
        <source>Calls the selected contact</source>
        <translation>Dzwoni do wybranego kontaktu</translation>
    </message>
    <message>
        <source>Send SMS</source>
        <translation>Wyślij SMS</translation>
    </message>
    <message>
        <source>Send SMS to selected contact</source>
        <translation>Wyślij SMS do wybranego kontaktu</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj nowy kontakt</translation>
    </message>
    <message>
        <source>No Connection with PBX</source>
        <translation>Brak połączenia z centralą</translation>
    </message>
    <message>
        <source>Write your status info...</source>
        <translation>Wpisz opis statusu...</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Brak połączenia z centralą</translation>
    </message>
    <message>
        <source>Damaged:</source>
        <translation>Uszkodzony:</translation>
    </message>
    <message>
        <source>Phone or line damaged.</source>
        <translation>Telefon lub linia uszkodzone.</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Numer zastrzeżony</translation>
    </message>
    <message>
        <source>Transfer:</source>
        <translation>Przekazanie:</translation>
    </message>
    <message>
        <source>Choose number to transfer</source>
        <translation>Wybierz numer, na który ma zostać przekazane połączenie</translation>
    </message>
    <message>
        <source>Handset raised:</source>
        <translation>Słuchawka podniesiona:</translation>
    </message>
    <message>
        <source>Choose number</source>
        <translation>Wybierz numer</translation>
    </message>
    <message>
        <source>Incoming call:</source>
        <translation>Połączenie przychodzące:</translation>
    </message>
    <message>
        <source>Activ call:</source>
        <translation>Aktywne połączenie:</translation>
    </message>
    <message>
        <source>Ringing to:</source>
        <translation>Dzwonienie do:</translation>
    </message>
    <message>
        <source>Typing number:</source>
        <translation>Wpisywanie numeru:</translation>
    </message>
    <message>
        <source>Put handset down</source>
        <translation>Odłóż słuchawkę</translation>
    </message>
    <message>
        <source>Call finishing</source>
        <translation>Kończenie połączenia</translation>
    </message>
    <message>
        <source>Finish current call?</source>
        <translation>Zakończyć bieżące połączenie?</translation>
    </message>
    <message>
        <source>Disconnect - %1</source>
        <translation>Rozłączono – %1</translation>
    </message>
</context>
<context>
    <name>VidInstance</name>
    <message>
        <source>All fields active</source>
        <translation>Wszystkie pola są zajęte</translation>
    </message>
    <message>
        <source>All fields with transmissions are active. Close one or more to add new.</source>
        <translation>Wszystkie pola są zajęte przez transmisje. Aby dodać nową, proszę zamknąć co najmniej jedną.</translation>
    </message>
</context>
<context>
    <name>XMLWindow</name>
    <message>
        <source>VEXIL history</source>
        <translation>Historia komunikatów VEXIL</translation>
    </message>
    <message>
        <source>In Call:</source>
        <translation>W rozmowie:</translation>
    </message>
    <message>
        <source>In Hold:</source>
        <translation>W zawieszeniu:</translation>
    </message>
    <message>
        <source>Current CR:</source>
        <translation>Bieżący CR:</translation>
    </message>
    <message>
        <source>Current State:</source>
        <translation>Bieżący stan:</translation>
    </message>
    <message>
        <source>Holded CR:</source>
        <translation>CR zawieszonego połączenia:</translation>
    </message>
    <message>
        <source>Holded State:</source>
        <translation>Stan zawieszonego połączenia:</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Znajdź poprzednie</translation>
    </message>
    <message>
        <source>Prev.</source>
        <translation>Poprz.</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Znajdź następne</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nast.</translation>
    </message>
    <message>
        <source>Go to beginning</source>
        <translation>Przejdź na początek</translation>
    </message>
    <message>
        <source>Begin.</source>
        <translation>Pocz.</translation>
    </message>
    <message>
        <source>Go to end</source>
        <translation>Przejdź na koniec</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Find all occurrences</source>
        <translation>Znajdź wszystkie wystąpienia</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Znajdź wszystkie</translation>
    </message>
    <message>
        <source>Halt/Resume logging information</source>
        <translation>Wstrzymaj/wznów rejestrowanie informacji</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>Clear logging window</source>
        <translation>Wyczyść okno dziennika</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Current CR: %1</source>
        <translation>Bieżący CR: %1</translation>
    </message>
    <message>
        <source>Current state: %1</source>
        <translation>Bieżący stan: %1</translation>
    </message>
    <message>
        <source>Holded CR: %1</source>
        <translation>CR zawieszonego połączenia: %1</translation>
    </message>
    <message>
        <source>Holded state: %1</source>
        <translation>Stan zawieszonego połączenia: %1</translation>
    </message>
    <message>
        <source>In Call: true</source>
        <translation>W rozmowie: tak</translation>
    </message>
    <message>
        <source>In Hold: true</source>
        <translation>W zawieszeniu: tak</translation>
    </message>
    <message>
        <source>Search field is empty</source>
        <translation>Pole wyszukiwania jest puste</translation>
    </message>
    <message>
        <source>Provide a phrase to perform the search with.</source>
        <translation>Wpisz szukaną frazę.</translation>
    </message>
    <message>
        <source>Could not find the phrase</source>
        <translation>Nie znaleziono frazy</translation>
    </message>
    <message>
        <source>The phrase you are looking for was not used in the XML.</source>
        <translation>Szukanej frazy nie ma w XML-u.</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Wznów</translation>
    </message>
    <message>
        <source>In Call: false</source>
        <translation>W rozmowie: nie</translation>
    </message>
    <message>
        <source>In Hold: false</source>
        <translation>W zawieszeniu: nie</translation>
    </message>
</context>
<context>
    <name>addContact_addNumberWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentarz</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Numer telefonu</translation>
    </message>
    <message>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Skrócony</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>ccDataFormForLMB</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Zadzwoń</translation>
    </message>
    <message>
        <source>Call attempts: 1</source>
        <translation>Próby połączenia: 1</translation>
    </message>
    <message>
        <source>First call attempt</source>
        <translation>Pierwsza próba połączenia</translation>
    </message>
    <message>
        <source>Last call attempt</source>
        <translation>Ostatnia próba połączenia</translation>
    </message>
    <message>
        <source>Call attempts:</source>
        <translation>Próby połączenia:</translation>
    </message>
</context>
<context>
    <name>ccmainwidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>background:white; color:#212121;</source>
        <translation>background:white; color:#212121;</translation>
    </message>
    <message>
        <source>Waiting in queue</source>
        <translation>Oczekujący w kolejce</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Agents available</source>
        <translation>Dostępni agenci</translation>
    </message>
    <message>
        <source>background:#4459c3;</source>
        <translation>background:#4459c3;</translation>
    </message>
    <message>
        <source>  Callback list</source>
        <translation>  Lista oddzwonień</translation>
    </message>
    <message>
        <source>color:white</source>
        <translation>color:white</translation>
    </message>
    <message>
        <source>background:#4459c3</source>
        <translation>background:#4459c3</translation>
    </message>
    <message>
        <source>Sort type</source>
        <translation>Sortowanie</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation>Program Nimbletalker jest już uruchomiony</translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation>Inna instancja programu Nimbletalker jest już uruchomiona.</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing</source>
        <translation>Program Nimbletalker jest jeszcze zamykany</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing. Wait a moment and start it again.</source>
        <translation>Program Nimbletalker jest jeszcze zamykany. Proszę chwilę poczekać i uruchomić go ponownie.</translation>
    </message>
    <message>
        <source>Nimbletalker: argument %1 holds a line break and was refused; nothing was started or handed to the running program.</source>
        <translation>Nimbletalker: argument %1 zawiera znak nowego wiersza i został odrzucony; niczego nie uruchomiono ani nie przekazano działającemu programowi.</translation>
    </message>
</context>
<context>
    <name>mapTransferManagerWidget</name>
    <message>
        <source>The map was drawn without all its tiles: the tile server could not be reached.</source>
        <translation>Mapa została narysowana bez wszystkich fragmentów: nie można połączyć się z serwerem fragmentów mapy.</translation>
    </message>
</context>
<context>
    <name>shortInfoForm</name>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>singleMapWidget</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Etykieta</translation>
    </message>
    <message>
        <source>Keep the map at this zoom after each refresh</source>
        <translation>Zachowuj to powiększenie mapy po każdym odświeżeniu</translation>
    </message>
    <message>
        <source>Open in google maps</source>
        <translation>Otwórz w Mapach Google</translation>
    </message>
    <message>
        <source>Center map</source>
        <translation>Wyśrodkuj mapę</translation>
    </message>
    <message>
        <source>Finish tracking</source>
        <translation>Zakończ śledzenie</translation>
    </message>
    <message>
        <source>Last uptade:</source>
        <translation>Ostatnia aktualizacja:</translation>
    </message>
</context>
<context>
    <name>tConferenceContainerHLMB</name>
    <message>
        <source>Conference</source>
        <translation>Konferencja</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Błąd zapisu</translation>
    </message>
    <message>
        <source>Can&apos;t save new conference because desktop is full.</source>
        <translation>Nie można zapisać nowej konferencji, ponieważ pulpit jest pełny.</translation>
    </message>
</context>
<context>
    <name>testWidget</name>
    <message>
        <source>Test window</source>
        <translation>Okno testowe</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Liczba</translation>
    </message>
    <message>
        <source>Time between (ms)</source>
        <translation>Odstęp (ms)</translation>
    </message>
    <message>
        <source>Use last send file</source>
        <translation>Użyj ostatnio wysłanego pliku</translation>
    </message>
    <message>
        <source>Use multiple numbers</source>
        <translation>Użyj wielu numerów</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Sending test chat message</source>
        <translation>Wysyłanie testowej wiadomości czatu</translation>
    </message>
    <message>
        <source>Sending test SMS message</source>
        <translation>Wysyłanie testowej wiadomości SMS</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
    <message>
        <source>First send file by hand to reuse it for test.</source>
        <translation>Najpierw należy wysłać plik ręcznie, aby można go było użyć w teście.</translation>
    </message>
    <message>
        <source>No connection with PBX.</source>
        <translation>Brak połączenia z centralą.</translation>
    </message>
    <message>
        <source>Do you really want to STOP testing?</source>
        <translation>Czy na pewno ZATRZYMAĆ testowanie?</translation>
    </message>
</context>
</TS>
