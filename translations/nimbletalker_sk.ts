<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk_SK">
<context>
    <name>AboutNimbletalker</name>
    <message>
        <source>About Nimbletalker</source>
        <translation>O programe Nimbletalker</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white; font-size:16pt; font-weight:700;&quot;&gt;Nimbletalker&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color:white; font-size:16pt; font-weight:700;&quot;&gt;Nimbletalker&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licencie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white;&quot;&gt;Free software under the GNU GPL, version 3 or later.&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color:white;&quot;&gt;Slobodný softvér pod licenciou GNU GPL, verzia 3 alebo novšia.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>Nie je k dispozícii žiadna aktualizácia</translation>
    </message>
    <message>
        <source>A new version was downloaded</source>
        <translation>Nová verzia bola stiahnutá</translation>
    </message>
    <message>
        <source>Updates are checked only over an encrypted link</source>
        <translation>Aktualizácie sa kontrolujú iba cez šifrované spojenie</translation>
    </message>
    <message>
        <source>The update check failed</source>
        <translation>Kontrola aktualizácií zlyhala</translation>
    </message>
    <message>
        <source>Built %1</source>
        <translation>Dátum zostavenia: %1</translation>
    </message>
</context>
<context>
    <name>AddContactForm</name>
    <message>
        <source>Add contact</source>
        <translation>Pridať kontakt</translation>
    </message>
    <message>
        <source>Contacts name:</source>
        <translation>Meno kontaktu:</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Všeobecné nastavenia</translation>
    </message>
    <message>
        <source>Extension number:</source>
        <translation>Číslo klapky:</translation>
    </message>
    <message>
        <source>Add number</source>
        <translation>Pridať číslo</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Prístup</translation>
    </message>
    <message>
        <source>Public contact</source>
        <translation>Verejný kontakt</translation>
    </message>
    <message>
        <source>&lt;i&gt;A public contact will be visible for every user connected to this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Verejný kontakt uvidí každý používateľ pripojený k tomuto serveru.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Skupiny</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Ďalšie informácie</translation>
    </message>
    <message>
        <source>Additional information about this contact:</source>
        <translation>Ďalšie informácie o tomto kontakte:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Upraviť kontakt</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Odstrániť kontakt</translation>
    </message>
    <message>
        <source>Extention number: &lt;b&gt;</source>
        <translation>Číslo klapky: &lt;b&gt;</translation>
    </message>
    <message>
        <source>You are using the maximum number of phone numbers for a contact. When you delete one of the numbers, a number from history will be placed in its place.</source>
        <translation>Používate maximálny počet telefónnych čísel kontaktu. Keď jedno z čísel odstránite, na jeho miesto sa doplní číslo z histórie.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozornenie!</translation>
    </message>
    <message>
        <source>Contact must contain a valid &lt;b&gt;Name&lt;/b&gt;. &lt;br&gt;Add a neme valid name...</source>
        <translation>Kontakt musí obsahovať platné &lt;b&gt;meno&lt;/b&gt;. &lt;br&gt;Zadajte platné meno...</translation>
    </message>
    <message>
        <source>This contact is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Tento kontakt už nie je v telefónnom zozname: bol odstránený v ústredni.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Nie je čo odstrániť.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the form; Cancel closes it.</source>
        <translation>Nič sa neodoslalo. To, čo ste napísali, je stále vo formulári; Zrušiť ho zatvorí.</translation>
    </message>
    <message>
        <source>This contact was changed on the PBX while you were editing it. The form now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Tento kontakt bol zmenený v ústredni, kým ste ho upravovali. Formulár teraz zobrazuje tieto zmeny tam, kde ste nič nezmenili, a ponecháva, čo ste napísali.&lt;br&gt;Zatiaľ sa nič neodoslalo: na uloženie znova stlačte Ok.</translation>
    </message>
</context>
<context>
    <name>AgentRequestNotice</name>
    <message>
        <source>The PBX refused the pause. Log in to the queue first, or choose another pause code in the preferences.</source>
        <translation>Ústredňa odmietla pauzu. Najprv sa prihláste do radu alebo v nastaveniach zvoľte iný kód pauzy.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout. Check that you are an agent of this queue, or ask your administrator.</source>
        <translation>Ústredňa odmietla prihlásenie alebo odhlásenie. Skontrolujte, či ste agentom tohto radu, alebo sa obráťte na správcu.</translation>
    </message>
    <message>
        <source>The PBX did not answer the pause request. Try again.</source>
        <translation>Ústredňa neodpovedala na žiadosť o pauzu. Skúste to znova.</translation>
    </message>
    <message>
        <source>The PBX did not answer the login or logout request. Try again.</source>
        <translation>Ústredňa neodpovedala na žiadosť o prihlásenie alebo odhlásenie. Skúste to znova.</translation>
    </message>
    <message>
        <source>Waiting for the PBX…</source>
        <translation>Čaká sa na ústredňu…</translation>
    </message>
    <message>
        <source>You have no rights to do this.</source>
        <translation>Na túto akciu nemáte oprávnenie.</translation>
    </message>
    <message>
        <source>You are not an agent of any queue.</source>
        <translation>Nie ste agentom žiadneho radu.</translation>
    </message>
    <message>
        <source>The PBX does not know this pause code, or you are not logged in to the queue.</source>
        <translation>Ústredňa nepozná tento kód pauzy alebo nie ste prihlásení do radu.</translation>
    </message>
    <message>
        <source>The PBX does not know this queue or request.</source>
        <translation>Ústredňa nepozná tento rad alebo požiadavku.</translation>
    </message>
    <message>
        <source>The PBX gave the reason: %1.</source>
        <translation>Ústredňa uviedla dôvod: %1.</translation>
    </message>
    <message>
        <source>The PBX refused the pause.</source>
        <translation>Ústredňa odmietla pauzu.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout.</source>
        <translation>Ústredňa odmietla prihlásenie alebo odhlásenie.</translation>
    </message>
</context>
<context>
    <name>AppInfoEditForm</name>
    <message>
        <source>Change status info</source>
        <translation>Zmeniť informáciu o stave</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Change user comment&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Zmeniť komentár používateľa&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Komentár:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Nastaviť</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozornenie!</translation>
    </message>
    <message>
        <source>Status information is too long. &lt;br&gt;Max length is &lt;b&gt;200&lt;/b&gt; signs.</source>
        <translation>Informácia o stave je príliš dlhá. &lt;br&gt;Maximálna dĺžka je &lt;b&gt;200&lt;/b&gt; znakov.</translation>
    </message>
</context>
<context>
    <name>BaseForVlcWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Otwórz powiązane drzwi/bramę</source>
        <translation>Otvoriť pripojené dvere/bránu</translation>
    </message>
    <message>
        <source>Open connected door/gate</source>
        <translation>Otvoriť pripojené dvere/bránu</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Späť</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Skúsiť znova</translation>
    </message>
</context>
<context>
    <name>CallItem</name>
    <message>
        <source>Busy</source>
        <extracomment>why a call ended: the called number was busy (a state, said of the line)</extracomment>
        <translation>Obsadené</translation>
    </message>
    <message>
        <source>Reject</source>
        <extracomment>why a call ended: the called party rejected it (a state, not a command)</extracomment>
        <translation>Odmietnuté</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Porucha</translation>
    </message>
</context>
<context>
    <name>CallWidget</name>
    <message>
        <source>Call window</source>
        <translation>Okno hovoru</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimalizovať</translation>
    </message>
    <message>
        <source>Holded:</source>
        <translation>Podržané:</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopírovať číslo do schránky</translation>
    </message>
    <message>
        <source>Return to holded</source>
        <translation>Vrátiť sa k podržanému</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the held call and the current call into one</extracomment>
        <translation>Spojiť</translation>
    </message>
    <message>
        <source>Transfer callers</source>
        <translation>Prepojiť volajúcich</translation>
    </message>
    <message>
        <source>is busy conversation with:</source>
        <translation>práve hovorí s:</translation>
    </message>
    <message>
        <source>Three state call:</source>
        <translation>Trojstranný hovor:</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Odpojiť</translation>
    </message>
    <message>
        <source>In call with:</source>
        <translation>V hovore s:</translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Upozorniť na dostupnosť</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Zavolať späť</translation>
    </message>
    <message>
        <source>Mute your microphone and play music for the recipient</source>
        <translation>Stlmiť mikrofón a prehrávať volanému hudbu</translation>
    </message>
    <message>
        <source>Mute your microphone</source>
        <translation>Stlmiť mikrofón</translation>
    </message>
    <message>
        <source>Show additional information</source>
        <translation>Zobraziť ďalšie informácie</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Zobraziť číselník</translation>
    </message>
    <message>
        <source>Open messeges window</source>
        <translation>Otvoriť okno správ</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Volať</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Otvoriť dvere</translation>
    </message>
    <message>
        <source>Transfer</source>
        <extracomment>the call window&apos;s button that transfers the call (a verb)</extracomment>
        <translation>Prepojiť</translation>
    </message>
    <message>
        <source>Add to conf</source>
        <translation>Pridať do konf.</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Park the call</source>
        <translation>Zaparkovať hovor</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Zavesiť</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Upraviť kontakt</translation>
    </message>
    <message>
        <source>Disconnected from PBX</source>
        <translation>Odpojené od ústredne</translation>
    </message>
    <message>
        <source>Find contact to call in contact list</source>
        <translation>Kontakt, ktorému chcete zavolať, nájdite v zozname kontaktov</translation>
    </message>
    <message>
        <source>Disconnected:</source>
        <translation>Odpojené:</translation>
    </message>
    <message>
        <source>No additional information.</source>
        <translation>Žiadne ďalšie informácie.</translation>
    </message>
    <message>
        <source>Error while transfer call</source>
        <translation>Chyba pri prepájaní hovoru</translation>
    </message>
    <message>
        <source>Unfortunately the PBX was unable to transfer call.</source>
        <translation>Ústredni sa, žiaľ, nepodarilo prepojiť hovor.</translation>
    </message>
    <message>
        <source>transfered to</source>
        <translation>prepojený na</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odpoveď ústredne</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Služba nie je dostupná</translation>
    </message>
    <message>
        <source>Choose number to transfer.</source>
        <translation>Zvoľte číslo na prepojenie.</translation>
    </message>
    <message>
        <source>Busy:</source>
        <translation>Obsadené:</translation>
    </message>
    <message>
        <source>Join to call</source>
        <translation>Pripojiť sa k hovoru</translation>
    </message>
    <message>
        <source>Unmute your microphone</source>
        <translation>Zapnúť mikrofón</translation>
    </message>
    <message>
        <source>Unmute your microphone and stop the  music for the recipient</source>
        <translation>Zapnúť mikrofón a zastaviť volanému hudbu</translation>
    </message>
    <message>
        <source>%1 transfered to %2</source>
        <extracomment>%1 is the held party, %2 the party it was transferred to</extracomment>
        <translation>%1 prepojený na %2</translation>
    </message>
    <message>
        <source>Transfer on ring</source>
        <extracomment>the incoming call window&apos;s button that transfers the ringing call</extracomment>
        <translation>Prepojiť počas zvonenia</translation>
    </message>
    <message>
        <source>Called: %1</source>
        <extracomment>the number the caller dialled, shown under the caller in the call window</extracomment>
        <translation>Volané číslo: %1</translation>
    </message>
    <message>
        <source>Suspended: %1</source>
        <extracomment>%1 is the name or the number of the held party</extracomment>
        <translation>Podržaný hovor: %1</translation>
    </message>
    <message>
        <source>Suspended: %1 (%2)</source>
        <extracomment>%1 is the name of the held party and %2 its number</extracomment>
        <translation>Podržaný hovor: %1 (%2)</translation>
    </message>
    <message>
        <source>Drag the title to move the window; Alt and the arrow keys move it too</source>
        <translation>Potiahnutím názvu presuniete okno; presúva ho aj Alt a klávesy so šípkami</translation>
    </message>
</context>
<context>
    <name>CcLostItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>ChangePassDialog</name>
    <message>
        <source>TextLabel</source>
        <translation>Textový popis</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nové heslo</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>Znova zadajte nové heslo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long.</source>
        <translation>Heslo musí mať 8 až 16 znakov.</translation>
    </message>
    <message>
        <source>The password not contains requirement characters.</source>
        <translation>Heslo neobsahuje požadované znaky.</translation>
    </message>
    <message>
        <source>The password contains forbidden character.</source>
        <translation>Heslo obsahuje nepovolený znak.</translation>
    </message>
    <message>
        <source>Retyped password not match.</source>
        <translation>Znova zadané heslo sa nezhoduje.</translation>
    </message>
    <message>
        <source>Change your password</source>
        <translation>Zmeňte si heslo</translation>
    </message>
    <message>
        <source>Password change required</source>
        <translation>Vyžaduje sa zmena hesla</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long and must contain lowercase letters, uppercase letters, numbers and at least one special character: ! @ # $ % ^ &amp; *</source>
        <translation>Heslo musí mať 8 až 16 znakov a musí obsahovať malé písmená, veľké písmená, číslice a aspoň jeden špeciálny znak: ! @ # $ % ^ &amp; *</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before the new password was sent: your password has not been changed. Try again once connected.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako bolo nové heslo odoslané: vaše heslo nebolo zmenené. Skúste to znova po pripojení.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new password: it may or may not have been changed. Try again once connected; if your old password no longer logs you in, use the new one.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako potvrdila nové heslo: možno bolo zmenené, možno nie. Skúste to znova po pripojení; ak sa starým heslom už neprihlásite, použite nové.</translation>
    </message>
</context>
<context>
    <name>ChatterlyHttpUpdate</name>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Incorrect URL: %1: %2</source>
        <translation>Nesprávna adresa URL: %1: %2</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Súbor %1 sa nepodarilo uložiť: %2.</translation>
    </message>
    <message>
        <source>Finished downloading update</source>
        <translation>Sťahovanie aktualizácie je dokončené</translation>
    </message>
    <message>
        <source>A new version of Nimbletalker is available.&lt;br&gt;Its installer was saved as&lt;br&gt;%1</source>
        <translation>Je k dispozícii nová verzia programu Nimbletalker.&lt;br&gt;Jej inštalátor bol uložený ako&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>ChatterlySql</name>
    <message>
        <source>Restricted number</source>
        <translation>Skryté číslo</translation>
    </message>
    <message>
        <source>The contact is now available</source>
        <translation>Kontakt je teraz dostupný</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Všetky</translation>
    </message>
    <message>
        <source>Working pause</source>
        <translation>Pracovná pauza</translation>
    </message>
</context>
<context>
    <name>ChatterlyTabBackground</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Obrázky</translation>
    </message>
    <message>
        <source>Show in conversation</source>
        <translation>Zobraziť v konverzácii</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Uložiť na disk</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Načítava sa...</translation>
    </message>
    <message>
        <source>Other files</source>
        <translation>Iné súbory</translation>
    </message>
    <message>
        <source>No files in conversation...</source>
        <translation>V konverzácii nie sú žiadne súbory...</translation>
    </message>
    <message>
        <source>No images in conversation...</source>
        <translation>V konverzácii nie sú žiadne obrázky...</translation>
    </message>
    <message>
        <source>File: </source>
        <translation>Súbor: </translation>
    </message>
    <message>
        <source>Sender: </source>
        <translation>Odosielateľ: </translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Dátum: </translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation>Zobraziť v plnej veľkosti</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Prispôsobiť oknu</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Uložiť súbor ako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <source>The file could not be saved as %1: %2. Choose another folder or name.</source>
        <translation>Súbor sa nepodarilo uložiť ako %1: %2. Zvoľte iný priečinok alebo názov.</translation>
    </message>
</context>
<context>
    <name>ChatterlyTextBrowser</name>
    <message>
        <source>Copy file</source>
        <translation>Kopírovať súbor</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Kopírovať odkaz</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Kopírovať text</translation>
    </message>
</context>
<context>
    <name>ChatterlyVID</name>
    <message>
        <source>No active transmissions</source>
        <translation>Žiadne aktívne prenosy</translation>
    </message>
    <message>
        <source>No active transmisions. Closing the window.</source>
        <translation>Žiadne aktívne prenosy. Okno sa zatvára.</translation>
    </message>
</context>
<context>
    <name>ChatterlyVoIP</name>
    <message>
        <source>Loging to VoIP failed</source>
        <translation>Prihlásenie do VoIP zlyhalo</translation>
    </message>
    <message>
        <source>Loging VoIP failed. &lt;br&gt;Check if there is another application that is logged &lt;br&gt;with your account number.</source>
        <translation>Prihlásenie do VoIP zlyhalo. &lt;br&gt;Skontrolujte, či nie je prihlásená iná aplikácia &lt;br&gt;s číslom vášho účtu.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>Internal number</source>
        <translation>Interné číslo</translation>
    </message>
    <message>
        <source>The maximum number of calls has been reached!</source>
        <translation>Bol dosiahnutý maximálny počet hovorov!</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of audio problems! &lt;br&gt;&lt;br&gt;Please do steps:&lt;br&gt; - check connection of a microphone &lt;br&gt; - check connection of  a speaker &lt;br&gt; - check application Preferences-&gt;VoIP to confirm your audio settings&lt;br&gt; - check microphone permission in Windows settings&lt;br&gt; - check for usage selected audio device by other application.</source>
        <translation>Hovor nie je možné uskutočniť pre problémy so zvukom! &lt;br&gt;&lt;br&gt;Postupujte takto:&lt;br&gt; - skontrolujte pripojenie mikrofónu &lt;br&gt; - skontrolujte pripojenie  reproduktora &lt;br&gt; - v aplikácii skontrolujte Nastavenia-&gt;VoIP a overte nastavenia zvuku&lt;br&gt; - skontrolujte povolenie mikrofónu v nastaveniach systému Windows&lt;br&gt; - skontrolujte, či zvolené zvukové zariadenie nepoužíva iná aplikácia.</translation>
    </message>
    <message>
        <source>Error while call</source>
        <translation>Chyba počas hovoru</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Skryté číslo</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>the call window&apos;s green button that dials (a verb)</extracomment>
        <translation>Volať</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ukončiť</translation>
    </message>
    <message>
        <source>Transfering:</source>
        <translation>Prepája sa:</translation>
    </message>
    <message>
        <source>Handset raised</source>
        <translation>Slúchadlo zdvihnuté</translation>
    </message>
    <message>
        <source>Answer</source>
        <extracomment>the call window&apos;s button that takes the ringing call (a verb)</extracomment>
        <translation>Prijať</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Odmietnuť</translation>
    </message>
    <message>
        <source>Calling:</source>
        <translation>Volá:</translation>
    </message>
    <message>
        <source>Call waiting</source>
        <translation>Čakajúci hovor</translation>
    </message>
    <message>
        <source>Conversation with:</source>
        <translation>Hovor s:</translation>
    </message>
    <message>
        <source>Calling to:</source>
        <translation>Volanie na:</translation>
    </message>
    <message>
        <source>Dialing</source>
        <translation>Vytáča sa</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Zavesiť</translation>
    </message>
    <message>
        <source>Proceeding call</source>
        <translation>Hovor sa spája</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Odpojené</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Unable to join the conference.</source>
        <translation>Ku konferencii sa nepodarilo pripojiť.</translation>
    </message>
    <message>
        <source>Busy - try again later</source>
        <translation>Obsadené – skúste to znova neskôr</translation>
    </message>
    <message>
        <source>No answer from the phone server - check the network</source>
        <translation>Telefónny server neodpovedá – skontrolujte sieť</translation>
    </message>
    <message>
        <source>The phone server cannot be reached - check the network</source>
        <translation>Telefónny server je nedostupný – skontrolujte sieť</translation>
    </message>
    <message>
        <source>The phone server refused the password - log in again</source>
        <translation>Telefónny server odmietol heslo – prihláste sa znova</translation>
    </message>
    <message>
        <source>The phone server does not know this number</source>
        <translation>Telefónny server nepozná toto číslo</translation>
    </message>
    <message>
        <source>The phone server refused the call</source>
        <translation>Telefónny server odmietol hovor</translation>
    </message>
    <message>
        <source>The phone server ended the call</source>
        <translation>Telefónny server ukončil hovor</translation>
    </message>
    <message>
        <source>The call ended before it was answered</source>
        <translation>Hovor sa skončil skôr, než bol prijatý</translation>
    </message>
    <message>
        <source>Connection to the phone server was lost</source>
        <translation>Spojenie s telefónnym serverom sa prerušilo</translation>
    </message>
    <message>
        <source>Headset not found, using the default device</source>
        <translation>Náhlavná súprava sa nenašla, používa sa predvolené zariadenie</translation>
    </message>
    <message>
        <source>The call that rings must be answered or rejected first: a ringing call cannot wait while another number is called.</source>
        <translation>Zvoniaci hovor treba najprv prijať alebo odmietnuť: zvoniaci hovor nemôže čakať, kým voláte na iné číslo.</translation>
    </message>
    <message>
        <source>The PBX allows no second call here: end the current call first.</source>
        <translation>Ústredňa tu nepovoľuje druhý hovor: najprv ukončite aktuálny hovor.</translation>
    </message>
    <message>
        <source>Headset disconnected, using the default device</source>
        <translation>Náhlavná súprava bola odpojená, používa sa predvolené zariadenie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Calling %1…</source>
        <translation>Volám %1…</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Bez odpovede</translation>
    </message>
    <message>
        <source>Headset disconnected: microphone %1, sound %2</source>
        <translation>Náhlavná súprava bola odpojená: mikrofón %1, zvuk %2</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of unknown error (%1).</source>
        <translation>Hovor nie je možné uskutočniť pre neznámu chybu (%1).</translation>
    </message>
    <message>
        <source>Disconnected - %1</source>
        <translation>Odpojené – %1</translation>
    </message>
</context>
<context>
    <name>ChatterlyWindow</name>
    <message>
        <source>All tabs list</source>
        <translation>Zoznam všetkých kariet</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Oznámenie</translation>
    </message>
    <message>
        <source>The clipboard is shared between&lt;br&gt; your Nimbletalker applications.</source>
        <translation>Schránka je zdieľaná medzi&lt;br&gt; vašimi aplikáciami Nimbletalker.</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Konverzácie</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Schránka</translation>
    </message>
    <message>
        <source>Canceling conference</source>
        <translation>Zrušenie konferencie</translation>
    </message>
    <message>
        <source>You had created the conference &quot;%1&quot; but not send any message. You can discard the conference or apply to create it without message.</source>
        <translation>Vytvorili ste konferenciu „%1“, ale neposlali ste žiadnu správu. Konferenciu môžete zahodiť alebo ju vytvoriť bez správy.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>No PBX connection.</source>
        <translation>Žiadne spojenie s ústredňou.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave the conference?</source>
        <translation>Naozaj chcete opustiť konferenciu?</translation>
    </message>
    <message>
        <source>&lt;br&gt; If you choose Yes:&lt;br&gt;</source>
        <translation>&lt;br&gt; Ak zvolíte Áno:&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference will not be created&lt;br&gt;</source>
        <translation> - konferencia sa nevytvorí&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference participants will not be able to use it&lt;br&gt;</source>
        <translation> - účastníci konferencie ju nebudú môcť používať&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you will not receive new messages&lt;br&gt;</source>
        <translation> - nebudete dostávať nové správy&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you won&apos;t be able to send messages&lt;br&gt;</source>
        <translation> - nebudete môcť posielať správy&lt;br&gt;</translation>
    </message>
    <message>
        <source> - only conference owner can bring you back&lt;br&gt;</source>
        <translation> - späť vás môže pridať iba vlastník konferencie&lt;br&gt;</translation>
    </message>
    <message>
        <source>Leaving the conference.</source>
        <translation>Opustenie konferencie.</translation>
    </message>
</context>
<context>
    <name>CloseWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Close conversation file explorer (ESC)</source>
        <translation>Zavrieť prehliadač súborov konverzácie (ESC)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>The link &quot;%1&quot; was not dialled: only a SIP address whose user part is a phone number can be dialled.</source>
        <translation>Odkaz „%1“ nebol vytočený: vytočiť sa dá iba adresa SIP, ktorej používateľská časť je telefónne číslo.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: it holds no phone number.</source>
        <translation>Odkaz „%1“ nebol vytočený: neobsahuje telefónne číslo.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: a phone number may hold only digits, *, # and a + at its start, %2 characters at most.</source>
        <translation>Odkaz „%1“ nebol vytočený: telefónne číslo môže obsahovať iba číslice, *, # a + na začiatku a jeho dĺžka nesmie presiahnuť %2.</translation>
    </message>
</context>
<context>
    <name>ConferenceDataWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Mute chat notifications</source>
        <translation>Stlmiť upozornenia na správy</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nikdy</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>today</source>
        <translation>dnes</translation>
    </message>
    <message>
        <source>always</source>
        <translation>vždy</translation>
    </message>
    <message>
        <source>Mute is on now, disable?</source>
        <translation>Stlmenie je zapnuté. Vypnúť ho?</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Použiť</translation>
    </message>
    <message>
        <source>Add parts</source>
        <translation>Pridať účastníkov</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Change subject</source>
        <translation>Zmeniť predmet</translation>
    </message>
    <message>
        <source>Leaving the conference</source>
        <translation>Opustenie konferencie</translation>
    </message>
    <message>
        <source>Leave conference</source>
        <translation>Opustiť konferenciu</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Opustiť</translation>
    </message>
    <message>
        <source>You are no longer a part of this conference.</source>
        <translation>Už nie ste účastníkom tejto konferencie.</translation>
    </message>
    <message>
        <source>Delete parts</source>
        <translation>Odstrániť účastníkov</translation>
    </message>
    <message>
        <source>Continue in main window</source>
        <translation>Pokračovať v hlavnom okne</translation>
    </message>
</context>
<context>
    <name>ConferenceItemDelegate</name>
    <message>
        <source>You</source>
        <translation>Vy</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>Píše...</translation>
    </message>
</context>
<context>
    <name>ConferenceItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Odstrániť účastníka</translation>
    </message>
    <message>
        <source>Join to conference call</source>
        <translation>Pripojiť sa ku konferenčnému hovoru</translation>
    </message>
    <message>
        <source>(No actions...)</source>
        <translation>(Žiadne akcie...)</translation>
    </message>
    <message>
        <source>Removing participant.</source>
        <translation>Odstránenie účastníka.</translation>
    </message>
    <message>
        <source>You can&apos;t remove participants while adding. Finish adding first.</source>
        <translation>Počas pridávania nemôžete odstraňovať účastníkov. Najprv dokončite pridávanie.</translation>
    </message>
    <message>
        <source>Are you sure you want to remove &quot;%1&quot;?</source>
        <translation>Naozaj chcete odstrániť „%1“?</translation>
    </message>
</context>
<context>
    <name>ConversationItemDelegate</name>
    <message>
        <source>Today</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Včera</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>said of a conversation with no messages yet (an adjective)</extracomment>
        <translation>Nové</translation>
    </message>
</context>
<context>
    <name>ConversationItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>ConversationManipulation</name>
    <message>
        <source>Outgoing call </source>
        <translation>Odchádzajúci hovor </translation>
    </message>
    <message>
        <source>Received call </source>
        <translation>Prijatý hovor </translation>
    </message>
    <message>
        <source>Unanswered call </source>
        <translation>Neprijatý hovor </translation>
    </message>
    <message>
        <source>Conference call - start </source>
        <translation>Konferenčný hovor – začiatok </translation>
    </message>
    <message>
        <source>End of call </source>
        <translation>Koniec hovoru </translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Prehrať</translation>
    </message>
    <message>
        <source>Click to view</source>
        <translation>Kliknutím zobrazíte</translation>
    </message>
    <message>
        <source>Click to save</source>
        <translation>Kliknutím uložíte</translation>
    </message>
    <message>
        <source>Can&apos;t upload file: </source>
        <translation>Súbor sa nepodarilo odoslať: </translation>
    </message>
    <message>
        <source>Can&apos;t download file: </source>
        <translation>Súbor sa nepodarilo stiahnuť: </translation>
    </message>
    <message>
        <source>Download again.</source>
        <translation>Stiahnuť znova.</translation>
    </message>
    <message>
        <source>Transfering file: </source>
        <translation>Prenáša sa súbor: </translation>
    </message>
    <message>
        <source>Added to the conference: </source>
        <translation>Pridanie do konferencie: </translation>
    </message>
    <message>
        <source>Changed the name o this conference: </source>
        <translation>Zmena názvu tejto konferencie: </translation>
    </message>
    <message>
        <source>Removed from the conference: </source>
        <translation>Odstránenie z konferencie: </translation>
    </message>
    <message>
        <source>Left the conference.</source>
        <translation>Používateľ opustil konferenciu.</translation>
    </message>
    <message>
        <source>once</source>
        <translation>raz</translation>
    </message>
    <message>
        <source>one hour</source>
        <translation>na hodinu</translation>
    </message>
    <message>
        <source>one day</source>
        <translation>na deň</translation>
    </message>
    <message>
        <source>until further notice</source>
        <translation>až do odvolania</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>neznámy čas</translation>
    </message>
    <message>
        <source>(You can share your location only from Nimbletalker.mobile version.)</source>
        <translation>(Polohu môžete zdieľať iba z mobilnej verzie Nimbletalker.mobile.)</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Žiadosť o povolenie sledovania polohy bola zamietnutá.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Povolenie sledovania polohy bolo zrušené.</translation>
    </message>
    <message>
        <source>The sender could not send the file: </source>
        <translation>Odosielateľ nemohol odoslať súbor: </translation>
    </message>
    <message>
        <source>Send again.</source>
        <translation>Odoslať znova.</translation>
    </message>
    <message>
        <source>Location from %1</source>
        <translation>Poloha z %1</translation>
    </message>
    <message>
        <source>Request to share location for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Žiadosť o zdieľanie polohy: %1</translation>
    </message>
    <message>
        <source>Location shared for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Poloha zdieľaná: %1</translation>
    </message>
</context>
<context>
    <name>DialString</name>
    <message>
        <source>No number given</source>
        <translation>Nebolo zadané žiadne číslo</translation>
    </message>
    <message>
        <source>Not a phone number</source>
        <translation>Nie je to telefónne číslo</translation>
    </message>
    <message>
        <source>No number given. Please type a number in the field &quot;Search&quot;.</source>
        <translation>Nebolo zadané žiadne číslo. Zadajte číslo do poľa „Hľadať“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be dialled: a number may hold only digits, *, # and a + at its start; blanks, dashes, dots and brackets are left out.</source>
        <translation>„%1“ nie je možné vytočiť: číslo môže obsahovať iba číslice, *, # a na začiatku +; medzery, pomlčky, bodky a zátvorky sa vynechajú.</translation>
    </message>
</context>
<context>
    <name>DialogForURL</name>
    <message>
        <source>Dialog</source>
        <translation>Dialóg</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozornenie!</translation>
    </message>
    <message>
        <source>Provide an URL or choose &apos;Cancel&apos;.</source>
        <translation>Zadajte adresu URL alebo zvoľte „Zrušiť“.</translation>
    </message>
</context>
<context>
    <name>DialogPasswordAsk</name>
    <message>
        <source>Dialog</source>
        <translation>Dialóg</translation>
    </message>
    <message>
        <source>The preferences window is locked. Enter the password or contact with administrator.</source>
        <translation>Okno nastavení je zamknuté. Zadajte heslo alebo sa obráťte na správcu.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>You must enter your current password to enable this option.</source>
        <translation>Na zapnutie tejto možnosti musíte zadať svoje aktuálne heslo.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Nesprávne heslo.</translation>
    </message>
</context>
<context>
    <name>DialogSaveConference</name>
    <message>
        <source>Save conference</source>
        <translation>Uložiť konferenciu</translation>
    </message>
    <message>
        <source>Save changes in conference:</source>
        <translation>Uložiť zmeny v konferencii:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Save as new conference (needs free space on desktop)</source>
        <translation>Uložiť ako novú konferenciu (vyžaduje voľné miesto na ploche)</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Nový názov:</translation>
    </message>
    <message>
        <source>Save as new</source>
        <translation>Uložiť ako novú</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>DownloadWriter</name>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Súbor %1 sa nepodarilo uložiť: %2.</translation>
    </message>
    <message>
        <source>The folder %1 does not allow the file to be written.</source>
        <translation>Priečinok %1 nedovoľuje zapísať súbor.</translation>
    </message>
    <message>
        <source>The file cannot be written in the folder %1.</source>
        <translation>Súbor nemožno zapísať do priečinka %1.</translation>
    </message>
    <message>
        <source>The disk is full: the folder %1 has no room for the file.</source>
        <translation>Disk je plný: v priečinku %1 nie je miesto pre súbor.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Priečinok %1 nemožno vytvoriť.</translation>
    </message>
</context>
<context>
    <name>DynamicWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Click to open call window</source>
        <translation>Kliknutím otvoríte okno hovoru</translation>
    </message>
    <message>
        <source>Rozmowa!!!!</source>
        <translation>Hovor!!!!</translation>
    </message>
    <message>
        <source>Cancel transfer</source>
        <translation>Zrušiť prepojenie</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Neznámy</translation>
    </message>
</context>
<context>
    <name>EditGroupWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Pridať skupinu</translation>
    </message>
    <message>
        <source>&lt;i&gt;This group is public - every &lt;br/&gt;change made to it will be visible &lt;br/&gt;for other users of this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Táto skupina je verejná – každá &lt;br/&gt;jej zmena bude viditeľná &lt;br/&gt;pre ostatných používateľov tohto servera.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Názov:</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the group is seen by everyone (an adjective for &quot;group&quot;)</extracomment>
        <translation>Verejná</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Obľúbená</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Upraviť skupinu</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Odstrániť skupinu</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozornenie!</translation>
    </message>
    <message>
        <source>A group must contain a valid &lt;b&gt;name&lt;/b&gt;. &lt;br&gt;Supply a valid name for the group...</source>
        <translation>Skupina musí mať platný &lt;b&gt;názov&lt;/b&gt;. &lt;br&gt;Zadajte platný názov skupiny...</translation>
    </message>
    <message>
        <source>Something went wrong. Group was not added/modified.</source>
        <translation>Niečo sa pokazilo. Skupina nebola pridaná ani upravená.</translation>
    </message>
    <message>
        <source>This group is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Táto skupina už nie je v telefónnom zozname: bola odstránená v ústredni.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Nie je čo odstrániť.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the editor; Cancel closes it.</source>
        <translation>Nič sa neodoslalo. To, čo ste napísali, je stále v editore; Zrušiť ho zatvorí.</translation>
    </message>
    <message>
        <source>This group was changed on the PBX while you were editing it. The editor now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Táto skupina bola zmenená v ústredni, kým ste ju upravovali. Editor teraz zobrazuje tieto zmeny tam, kde ste nič nezmenili, a ponecháva, čo ste napísali.&lt;br&gt;Zatiaľ sa nič neodoslalo: na uloženie znova stlačte Ok.</translation>
    </message>
</context>
<context>
    <name>FileTransferManager</name>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Súbor %1 sa nepodarilo otvoriť: %2.</translation>
    </message>
    <message>
        <source>File transfer manager</source>
        <translation>Správca prenosu súborov</translation>
    </message>
    <message>
        <source>Can&apos;t upload file:</source>
        <translation>Súbor sa nepodarilo odoslať:</translation>
    </message>
    <message>
        <source>The file is larger than the %1 MB that the PBX allows for files.</source>
        <translation>Súbor je väčší ako %1 MB, ktoré ústredňa povoľuje pre súbory.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer did not say where it keeps the file.</source>
        <translation>Odpoveď súborového servera neuvádzala, kde súbor uchováva.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large: it takes files of up to %1 MB.</source>
        <translation>Súborový server odmietol súbor ako príliš veľký: prijíma súbory do %1 MB.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large.</source>
        <translation>Súborový server odmietol súbor ako príliš veľký.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to send files.</source>
        <translation>Súborový server neprijal povolenie na odosielanie súborov.</translation>
    </message>
    <message>
        <source>The file server does not take files of this kind.</source>
        <translation>Súborový server neprijíma súbory tohto druhu.</translation>
    </message>
    <message>
        <source>The file server refused the file.</source>
        <translation>Súborový server odmietol súbor.</translation>
    </message>
    <message>
        <source>The file server refused the file (%1).</source>
        <translation>Súborový server odmietol súbor (%1).</translation>
    </message>
    <message>
        <source>The file server was too busy to take the file.</source>
        <translation>Súborový server bol príliš zaneprázdnený na prijatie súboru.</translation>
    </message>
    <message>
        <source>The file server failed to store the file.</source>
        <translation>Súborovému serveru sa nepodarilo súbor uložiť.</translation>
    </message>
    <message>
        <source>The file server closed the connection before the file was stored.</source>
        <translation>Súborový server ukončil spojenie skôr, než bol súbor uložený.</translation>
    </message>
    <message>
        <source>The file server did not answer in time.</source>
        <translation>Súborový server neodpovedal včas.</translation>
    </message>
    <message>
        <source>The file server&apos;s certificate was not accepted.</source>
        <translation>Certifikát súborového servera nebol prijatý.</translation>
    </message>
    <message>
        <source>The file server could not be reached.</source>
        <translation>Súborový server je nedostupný.</translation>
    </message>
    <message>
        <source>The PBX did not take the file&apos;s announcement.</source>
        <translation>Ústredňa neprijala oznámenie o súbore.</translation>
    </message>
    <message>
        <source>The program no longer knows which file to send.</source>
        <translation>Program už nevie, ktorý súbor má odoslať.</translation>
    </message>
    <message>
        <source>The file is no longer at %1.</source>
        <translation>Súbor sa už nenachádza v %1.</translation>
    </message>
    <message numerus="yes">
        <source>Tried %n times.</source>
        <translation>
            <numerusform>Uskutočnil sa %n pokus.</numerusform>
            <numerusform>Uskutočnili sa %n pokusy.</numerusform>
            <numerusform>Uskutočnilo sa %n pokusov.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file server never sent the whole file.</source>
        <translation>Súborový server neposlal celý súbor.</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation>Súbor sa nepodarilo uložiť.</translation>
    </message>
    <message>
        <source>The file server no longer has the file.</source>
        <translation>Súborový server už tento súbor nemá.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to fetch files.</source>
        <translation>Súborový server neprijal povolenie na sťahovanie súborov.</translation>
    </message>
    <message>
        <source>The file server failed to send the file (error %1).</source>
        <translation>Súborovému serveru sa nepodarilo poslať súbor (chyba %1).</translation>
    </message>
    <message>
        <source>The file server refused to send the file (error %1).</source>
        <translation>Súborový server odmietol poslať súbor (chyba %1).</translation>
    </message>
    <message>
        <source>The connection to the file server was lost before the whole file came.</source>
        <translation>Spojenie so súborovým serverom sa prerušilo skôr, ako prišiel celý súbor.</translation>
    </message>
    <message>
        <source>The server sent more than announced.</source>
        <translation>Server poslal viac, než ohlásil.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer was not understood.</source>
        <translation>Odpovedi súborového servera nebolo možné porozumieť.</translation>
    </message>
</context>
<context>
    <name>FindInChatWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Hľadať...</translation>
    </message>
    <message>
        <source>Found messeges. Current/All</source>
        <translation>Nájdené správy. Aktuálna/všetky</translation>
    </message>
    <message>
        <source>Previous (Arrow Up)</source>
        <translation>Predchádzajúca (šípka nahor)</translation>
    </message>
    <message>
        <source>Next (Arrow Down)</source>
        <translation>Nasledujúca (šípka nadol)</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Zavrieť (Esc)</translation>
    </message>
</context>
<context>
    <name>FormEmojiPicker</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>GroupForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>HLMB_AddNewToDesktopWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>You are going to edit/add contact to desktop. You can type Name and number by hand or clik on any number in history or book.</source>
        <translation>Chystáte sa upraviť alebo pridať kontakt na plochu. Meno a číslo môžete zadať ručne alebo kliknúť na ľubovoľné číslo v histórii či v telefónnom zozname.</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Číslo:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Meno:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>Name (up to %n characters):</source>
        <translation>
            <numerusform>Názov (najviac %n znak):</numerusform>
            <numerusform>Názov (najviac %n znaky):</numerusform>
            <numerusform>Názov (najviac %n znakov):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_AnnouncementFilesManager</name>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Hlásenia vyžadujú šifrovaný webový modul (https) ústredne. Požiadajte správcu ústredne, aby ho zapol.</translation>
    </message>
    <message>
        <source>Upload fail. The sound file cannot be read.</source>
        <translation>Odoslanie zlyhalo. Zvukový súbor nie je možné prečítať.</translation>
    </message>
    <message>
        <source>Download success.</source>
        <translation>Stiahnutie bolo úspešné.</translation>
    </message>
    <message>
        <source>Download fail. App error. Try Again later.</source>
        <translation>Stiahnutie zlyhalo. Chyba aplikácie. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Download fail. Server error. Try Again later.</source>
        <translation>Stiahnutie zlyhalo. Chyba servera. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Download fail. There is no file for this announcement. Upload first.</source>
        <translation>Stiahnutie zlyhalo. Pre toto hlásenie neexistuje súbor. Najprv ho odošlite.</translation>
    </message>
    <message>
        <source>Download fail. Network error. Try Again later.</source>
        <translation>Stiahnutie zlyhalo. Chyba siete. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Download fail. Unknown error. Try Again later.</source>
        <translation>Stiahnutie zlyhalo. Neznáma chyba. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Upload success.</source>
        <translation>Odoslanie bolo úspešné.</translation>
    </message>
    <message>
        <source>Upload fail. Server error. Try Again later.</source>
        <translation>Odoslanie zlyhalo. Chyba servera. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Upload fail. Network error. Try Again later.</source>
        <translation>Odoslanie zlyhalo. Chyba siete. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Upload fail. Unknown error. Try Again later.</source>
        <translation>Odoslanie zlyhalo. Neznáma chyba. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Download fail. The server sent more than announced.</source>
        <translation>Stiahnutie zlyhalo. Server poslal viac, než ohlásil.</translation>
    </message>
    <message>
        <source>Download fail. The disk is full: the folder %1 has no room for the file.</source>
        <translation>Stiahnutie zlyhalo. Disk je plný: v priečinku %1 nie je miesto pre súbor.</translation>
    </message>
    <message>
        <source>Download fail. The folder %1 does not allow the file to be written.</source>
        <translation>Stiahnutie zlyhalo. Priečinok %1 nedovoľuje zapísať súbor.</translation>
    </message>
    <message>
        <source>Download fail. The file cannot be written in the folder %1.</source>
        <translation>Stiahnutie zlyhalo. Súbor nemožno zapísať do priečinka %1.</translation>
    </message>
</context>
<context>
    <name>HLMB_CCButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Hovory:</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenti</translation>
    </message>
</context>
<context>
    <name>HLMB_ConfButtonWidget</name>
    <message>
        <source>Unknown commwnd for</source>
        <translation>Neznámy príkaz pre</translation>
    </message>
    <message>
        <source>Add part</source>
        <translation>Pridať účastníka</translation>
    </message>
    <message>
        <source>Add momentary part</source>
        <translation>Pridať dočasného účastníka</translation>
    </message>
    <message>
        <source>Alredy in conference</source>
        <translation>Už je v konferencii</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Odstrániť účastníka</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofón vypnutý: pre všetkých</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofón zapnutý: pre všetkých</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofón vypnutý</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofón zapnutý</translation>
    </message>
    <message>
        <source>Only one speaks: ON</source>
        <translation>„Hovorí iba jeden“: zapnuté</translation>
    </message>
    <message>
        <source>Only one speaks: OFF</source>
        <translation>„Hovorí iba jeden“: vypnuté</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Pripojiť</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Pripája sa</translation>
    </message>
    <message>
        <source>Disconnect by conference part or pbx</source>
        <translation>Odpojené účastníkom konferencie alebo ústredňou</translation>
    </message>
    <message>
        <source>Disconnect by console</source>
        <translation>Odpojené konzolou</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Začiatok konferencie</translation>
    </message>
    <message>
        <source>Conference finished by PBX</source>
        <translation>Konferencia ukončená ústredňou</translation>
    </message>
    <message>
        <source>Conference finished by console</source>
        <translation>Konferencia ukončená konzolou</translation>
    </message>
    <message>
        <source>Pause on</source>
        <translation>Pauza zapnutá</translation>
    </message>
    <message>
        <source>Pause off</source>
        <translation>Pauza vypnutá</translation>
    </message>
    <message>
        <source>Conference desktop full. Can&apos;t add</source>
        <translation>Plocha konferencie je plná. Nie je možné pridať</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t add</source>
        <translation>Bol dosiahnutý maximálny počet účastníkov konferencie (%1). Nie je možné pridať</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t call to all parts.</source>
        <translation>Bol dosiahnutý maximálny počet účastníkov konferencie (%1). Nie je možné zavolať všetkým účastníkom.</translation>
    </message>
    <message>
        <source>Prepared for call </source>
        <translation>Pripravené na hovor </translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Účastník sa odpojil</translation>
    </message>
    <message>
        <source>Click to change name</source>
        <translation>Kliknutím zmeníte názov</translation>
    </message>
    <message>
        <source>Change name</source>
        <translation>Zmeniť názov</translation>
    </message>
    <message>
        <source>Save conference</source>
        <translation>Uložiť konferenciu</translation>
    </message>
    <message>
        <source>Close conference</source>
        <translation>Zavrieť konferenciu</translation>
    </message>
    <message>
        <source>Conference name</source>
        <translation>Názov konferencie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Zavesiť</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the room&apos;s members</extracomment>
        <translation>Volať</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potvrdiť</translation>
    </message>
    <message>
        <source>Confirm call?</source>
        <translation>Potvrdiť hovor?</translation>
    </message>
    <message>
        <source>Confirm disconnect?</source>
        <translation>Potvrdiť odpojenie?</translation>
    </message>
    <message>
        <source>All off</source>
        <extracomment>the tool tip of the button that turns every participant&apos;s microphone off (&quot;All on&quot;: on)</extracomment>
        <translation>Všetky mikrofóny vypnuté</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Všetky mikrofóny zapnuté</translation>
    </message>
    <message>
        <source>Only one speaks</source>
        <translation>Hovorí iba jeden</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Akustické potlačenie šumu</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Stlmiť pozadie, keď nikto nehovorí</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Úrovne</translation>
    </message>
    <message>
        <source>Show or hide the voice level and silence time</source>
        <translation>Zobraziť alebo skryť úroveň hlasu a čas ticha</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(predvolené)</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Úroveň hlasu</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Čas ticha</translation>
    </message>
    <message>
        <source>All conference parts:</source>
        <translation>Všetci účastníci konferencie:</translation>
    </message>
    <message>
        <source>Ringing:</source>
        <translation>Zvoní:</translation>
    </message>
    <message>
        <source>Connected:</source>
        <translation>Pripojení:</translation>
    </message>
    <message>
        <source>Event log:</source>
        <translation>Denník udalostí:</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Uložiť denník udalostí do súboru</translation>
    </message>
    <message>
        <source>Start conversation</source>
        <translation>Začať rozhovor</translation>
    </message>
    <message>
        <source>Pause conversation</source>
        <translation>Pozastaviť rozhovor</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>The conference is modified. Save changes?</source>
        <translation>Konferencia bola zmenená. Uložiť zmeny?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Uložiť súbor ako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Chyba ukladania</translation>
    </message>
    <message>
        <source>The event log could not be written to %1: %2</source>
        <translation>Denník udalostí sa nepodarilo zapísať do %1: %2</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference goes on.</source>
        <translation>Nepotvrdené do 5 sekúnd: konferencia pokračuje.</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference was not called.</source>
        <translation>Nepotvrdené do 5 sekúnd: konferencia nebola zvolaná.</translation>
    </message>
    <message>
        <source>Connection to the PBX lost: the conference&apos;s state is not known</source>
        <translation>Spojenie s ústredňou sa stratilo: stav konferencie nie je známy</translation>
    </message>
    <message>
        <source>The PBX refused to start the conference</source>
        <translation>Ústredňa odmietla začať konferenciu</translation>
    </message>
    <message>
        <source>The PBX did not answer: the conference was not started</source>
        <translation>Ústredňa neodpovedala: konferencia sa nezačala</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktoChooserDialog</name>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>The selected file contains multiple desktops. Select which one to import.</source>
        <translation>Zvolený súbor obsahuje viacero plôch. Zvoľte, ktorú chcete importovať.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopManager</name>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Aplikácia sa pripravuje. Čakajte, prosím...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Can&apos;t export Desktop.</source>
        <translation>Plochu nie je možné exportovať.</translation>
    </message>
    <message>
        <source>Export error</source>
        <translation>Chyba exportu</translation>
    </message>
    <message>
        <source>Desktop export is now impossible. Try again later.</source>
        <translation>Export plochy teraz nie je možný. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Uložiť súbor ako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Hotovo</translation>
    </message>
    <message>
        <source>Desktop exported.</source>
        <translation>Plocha bola exportovaná.</translation>
    </message>
    <message>
        <source>Can&apos;t import Desktop.</source>
        <translation>Plochu nie je možné importovať.</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Chyba importu</translation>
    </message>
    <message>
        <source>Desktop import is now impossible. Try again later.</source>
        <translation>Import plochy teraz nie je možný. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otvoriť súbor</translation>
    </message>
    <message>
        <source>Desktop data files (*.data)</source>
        <translation>Dátové súbory plochy (*.data)</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Súbor nie je možné otvoriť.</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>Neplatný formát súboru.</translation>
    </message>
    <message>
        <source>Missing protocol version.</source>
        <translation>Chýba verzia protokolu.</translation>
    </message>
    <message>
        <source>Protocol version mismatch. Cannot import.</source>
        <translation>Verzia protokolu sa nezhoduje. Import nie je možný.</translation>
    </message>
    <message>
        <source>All desktops imported.</source>
        <translation>Všetky plochy boli importované.</translation>
    </message>
    <message>
        <source>Desktop imported.</source>
        <translation>Plocha bola importovaná.</translation>
    </message>
    <message>
        <source>Importing. Please wait...</source>
        <translation>Importuje sa. Čakajte, prosím...</translation>
    </message>
    <message numerus="yes">
        <source>Tiles hidden on this desktop: %n. They do not fit on this screen: move them up and to the left, or turn off &quot;Bigger size&quot;.</source>
        <translation>
            <numerusform>Na tejto ploche je skrytá %n dlaždica. Nezmestí sa na túto obrazovku: presuňte ju vyššie a doľava alebo vypnite „Väčšia veľkosť“.</numerusform>
            <numerusform>Na tejto ploche sú skryté %n dlaždice. Nezmestia sa na túto obrazovku: presuňte ich vyššie a doľava alebo vypnite „Väčšia veľkosť“.</numerusform>
            <numerusform>Na tejto ploche je skrytých %n dlaždíc. Nezmestia sa na túto obrazovku: presuňte ich vyššie a doľava alebo vypnite „Väčšia veľkosť“.</numerusform>
        </translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Plocha %1</translation>
    </message>
    <message>
        <source>There is no folder %1. Choose another folder.</source>
        <translation>Priečinok %1 neexistuje. Zvoľte iný priečinok.</translation>
    </message>
    <message>
        <source>%1 is a folder. Choose another name.</source>
        <translation>%1 je priečinok. Zvoľte iný názov.</translation>
    </message>
    <message>
        <source>Files cannot be saved in the folder %1. Choose another folder.</source>
        <translation>Do priečinka %1 nemožno ukladať súbory. Zvoľte iný priečinok.</translation>
    </message>
    <message>
        <source>The file %1 cannot be replaced. Choose another name.</source>
        <translation>Súbor %1 nemožno nahradiť. Zvoľte iný názov.</translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1; the disk may be full. Choose another place.</source>
        <translation>Súbor sa nepodarilo zapísať do priečinka %1; disk môže byť plný. Zvoľte iné miesto.</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopWidget</name>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation>Chyba kopírovania</translation>
    </message>
    <message>
        <source>Can&apos;t copy conference because desktop is full.</source>
        <translation>Konferenciu nie je možné skopírovať, pretože plocha je plná.</translation>
    </message>
    <message>
        <source>Copy of:</source>
        <translation>Kópia:</translation>
    </message>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Aplikácia sa pripravuje. Čakajte, prosím...</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemDelegate</name>
    <message>
        <source>Outgoing call</source>
        <translation>Odchádzajúci hovor</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Prichádzajúci hovor</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Zmeškaný hovor</translation>
    </message>
    <message>
        <source>Call answered by someone else</source>
        <translation>Hovor prijatý niekým iným</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Hlasová schránka</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Start time: %1</source>
        <translation>Čas začiatku: %1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Trvanie: %1</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Hľadať...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Číslo</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Čas začiatku</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Trvanie</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>the column of the call&apos;s recording (a noun)</extracomment>
        <translation>Záznam</translation>
    </message>
    <message>
        <source>Additional information</source>
        <translation>Ďalšie informácie</translation>
    </message>
    <message>
        <source>Last seven days</source>
        <translation>Posledných sedem dní</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Tento mesiac</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>the call history&apos;s filters: calls of any date, and calls of every kind (&quot;Incoming&quot;, &quot;Outgoing&quot;, &quot;Missed&quot;)</extracomment>
        <translation>Všetky</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Prichádzajúce</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Odchádzajúce</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Zmeškané</translation>
    </message>
    <message>
        <source>Received by someone</source>
        <translation>Prijaté niekým iným</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Hlasová schránka</translation>
    </message>
    <message>
        <source>Conferences</source>
        <translation>Konferencie</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Nahraté</translation>
    </message>
    <message>
        <source>&amp;Call %1</source>
        <translation>&amp;Volať na číslo %1</translation>
    </message>
    <message>
        <source>&amp;Add the number to the book</source>
        <translation>&amp;Pridať číslo do telefónneho zoznamu</translation>
    </message>
    <message>
        <source>&amp;Play the recording</source>
        <translation>Prehrať &amp;záznam</translation>
    </message>
    <message>
        <source>Show the whole additional &amp;information</source>
        <translation>Zobraziť všetky ďalšie &amp;informácie</translation>
    </message>
</context>
<context>
    <name>HLMB_LDAPwidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Hľadať...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Hľadať</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Znova načítať</translation>
    </message>
    <message>
        <source>No LDAP server is set. Enter it in the LDAP settings.</source>
        <translation>Nie je nastavený žiadny server LDAP. Zadajte ho v nastaveniach LDAP.</translation>
    </message>
    <message>
        <source>The LDAP server &quot;%1&quot; is neither a host name nor an ldap:// or ldaps:// address. Correct it in the LDAP settings.</source>
        <translation>Server LDAP „%1“ nie je názov hostiteľa ani adresa ldap:// alebo ldaps://. Opravte ho v nastaveniach LDAP.</translation>
    </message>
    <message>
        <source>The server returned too many records. Type more characters.</source>
        <translation>Server vrátil príliš veľa záznamov. Zadajte viac znakov.</translation>
    </message>
    <message>
        <source>Type something to search on LDAP server...</source>
        <translation>Zadajte text na vyhľadávanie na serveri LDAP...</translation>
    </message>
    <message>
        <source>LDAP contacts loading...</source>
        <translation>Načítavajú sa kontakty LDAP...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Čísla</translation>
    </message>
    <message>
        <source>Add to book</source>
        <translation>Pridať do telefónneho zoznamu</translation>
    </message>
    <message>
        <source>LDAP finished with errors.</source>
        <translation>Vyhľadávanie LDAP sa skončilo s chybami.</translation>
    </message>
    <message>
        <source>Conection OK</source>
        <translation>Spojenie je v poriadku</translation>
    </message>
    <message>
        <source>Found contacts:</source>
        <translation>Nájdené kontakty:</translation>
    </message>
    <message>
        <source>LDAP finished.</source>
        <translation>Vyhľadávanie LDAP sa skončilo.</translation>
    </message>
    <message>
        <source>No contacts.</source>
        <translation>Žiadne kontakty.</translation>
    </message>
    <message>
        <source>LDAP search stopped.</source>
        <translation>Vyhľadávanie LDAP bolo zastavené.</translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation>Vyhľadávanie bolo zastavené.</translation>
    </message>
    <message numerus="yes">
        <source>The search base is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Báza vyhľadávania je dlhšia ako %n znak. Skráťte ju v nastaveniach LDAP.</numerusform>
            <numerusform>Báza vyhľadávania je dlhšia ako %n znaky. Skráťte ju v nastaveniach LDAP.</numerusform>
            <numerusform>Báza vyhľadávania je dlhšia ako %n znakov. Skráťte ju v nastaveniach LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The name filter is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Filter mien je dlhší ako %n znak. Skráťte ho v nastaveniach LDAP.</numerusform>
            <numerusform>Filter mien je dlhší ako %n znaky. Skráťte ho v nastaveniach LDAP.</numerusform>
            <numerusform>Filter mien je dlhší ako %n znakov. Skráťte ho v nastaveniach LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A number attribute is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Atribút čísla je dlhší ako %n znak. Skráťte ho v nastaveniach LDAP.</numerusform>
            <numerusform>Atribút čísla je dlhší ako %n znaky. Skráťte ho v nastaveniach LDAP.</numerusform>
            <numerusform>Atribút čísla je dlhší ako %n znakov. Skráťte ho v nastaveniach LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search is longer than %n characters. Type a shorter text or use fewer number attributes.</source>
        <translation>
            <numerusform>Vyhľadávanie je dlhšie ako %n znak. Zadajte kratší text alebo použite menej atribútov čísla.</numerusform>
            <numerusform>Vyhľadávanie je dlhšie ako %n znaky. Zadajte kratší text alebo použite menej atribútov čísla.</numerusform>
            <numerusform>Vyhľadávanie je dlhšie ako %n znakov. Zadajte kratší text alebo použite menej atribútov čísla.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s answer was too large and the search was ended. Type more characters.</source>
        <translation>Odpoveď servera bola príliš veľká a vyhľadávanie sa ukončilo. Zadajte viac znakov.</translation>
    </message>
    <message>
        <source>Stop the search (Esc)</source>
        <translation>Zastaviť vyhľadávanie (Esc)</translation>
    </message>
    <message numerus="yes">
        <source>LDAP contacts loaded.(count: %n)</source>
        <translation>
            <numerusform>Kontakty LDAP boli načítané (%n kontakt).</numerusform>
            <numerusform>Kontakty LDAP boli načítané (%n kontakty).</numerusform>
            <numerusform>Kontakty LDAP boli načítané (%n kontaktov).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_LinesContainerWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Textový popis</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parkovanie</translation>
    </message>
    <message>
        <source>Conference parts</source>
        <translation>Účastníci konferencie</translation>
    </message>
</context>
<context>
    <name>HLMB_MainTabsCornerWidget</name>
    <message>
        <source>Edit conference members:</source>
        <translation>Upraviť členov konferencie:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Pridaní:</translation>
    </message>
    <message>
        <source>Refuse to add:</source>
        <translation>Odmietnutí:</translation>
    </message>
    <message>
        <source>Alredy on list:</source>
        <translation>Už v zozname:</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimalizovať</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ukončiť</translation>
    </message>
    <message>
        <source>Desktop locked.
Click to unlock.</source>
        <translation>Plocha je zamknutá.
Kliknutím ju odomknete.</translation>
    </message>
    <message>
        <source>Desktop unlocked.
Click to lock.</source>
        <translation>Plocha je odomknutá.
Kliknutím ju zamknete.</translation>
    </message>
    <message>
        <source>Desktop unlocked</source>
        <translation>Plocha je odomknutá</translation>
    </message>
    <message>
        <source>Book locked.
Click to unlock.</source>
        <translation>Telefónny zoznam je zamknutý.
Kliknutím ho odomknete.</translation>
    </message>
    <message>
        <source>Book unlocked.
Click to lock.</source>
        <translation>Telefónny zoznam je odomknutý.
Kliknutím ho zamknete.</translation>
    </message>
    <message>
        <source>Book unlocked</source>
        <translation>Telefónny zoznam je odomknutý</translation>
    </message>
    <message>
        <source>Conference desktop locked.
Click to unlock.</source>
        <translation>Plocha konferencie je zamknutá.
Kliknutím ju odomknete.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked.
Click to lock.</source>
        <translation>Plocha konferencie je odomknutá.
Kliknutím ju zamknete.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked</source>
        <translation>Plocha konferencie je odomknutá</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferencePageWidget</name>
    <message>
        <source>Event log:</source>
        <translation>Denník udalostí:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vymazať</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložiť</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Uložiť denník udalostí do súboru</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Permanent members list</source>
        <translation>Zoznam stálych členov</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Číslo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstrániť</translation>
    </message>
    <message>
        <source>Save and send to PBX</source>
        <translation>Uložiť a odoslať do ústredne</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>In this table you can see all static members of this conference. If you want to: </source>
        <translation>V tejto tabuľke vidíte všetkých stálych členov tejto konferencie. Ak chcete: </translation>
    </message>
    <message>
        <source> - add more members go to any place in app (book, history, phone...) and click on number; </source>
        <translation> - pridať ďalších členov, prejdite na ľubovoľné miesto v aplikácii (telefónny zoznam, história, telefón...) a kliknite na číslo; </translation>
    </message>
    <message>
        <source> - add or delete member to/from conference desktop use checkbox in table.  </source>
        <translation> - pridať člena na plochu konferencie alebo ho z nej odstrániť, použite začiarkavacie políčko v tabuľke.  </translation>
    </message>
    <message>
        <source>Unknown commwnd for</source>
        <translation>Neznámy príkaz pre</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofón vypnutý: pre všetkých</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofón zapnutý: pre všetkých</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofón vypnutý</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofón zapnutý</translation>
    </message>
    <message>
        <source>Part connect</source>
        <translation>Účastník pripojený</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Začiatok konferencie</translation>
    </message>
    <message>
        <source>Conference finished</source>
        <translation>Konferencia skončila</translation>
    </message>
    <message>
        <source>Part dialing</source>
        <translation>Účastník vytáča</translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Účastník sa odpojil</translation>
    </message>
    <message>
        <source>Part released while dialing</source>
        <translation>Účastník sa odpojil počas vytáčania</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Neuložené zmeny</translation>
    </message>
    <message>
        <source>There are unsaved changes in conference. What do you want to do?</source>
        <translation>V konferencii sú neuložené zmeny. Čo chcete urobiť?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Uložiť súbor ako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <source>There in no more empty slots on conference desktop. </source>
        <translation>Na ploche konferencie už nie sú žiadne voľné miesta. </translation>
    </message>
    <message>
        <source>You can change number of slots in options.</source>
        <translation>Počet miest môžete zmeniť v nastaveniach.</translation>
    </message>
    <message>
        <source>Try to remove unnecessary members.</source>
        <translation>Skúste odstrániť nepotrebných členov.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>Pin to conference
desktop</source>
        <translation>Pripnúť na plochu
konferencie</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferenceTabWidget</name>
    <message>
        <source>Dialing</source>
        <translation>Vytáča sa</translation>
    </message>
    <message>
        <source>Bridged</source>
        <translation>Spojené</translation>
    </message>
    <message>
        <source>Join me</source>
        <translation>Pripojiť ma</translation>
    </message>
    <message>
        <source>Microphones on for all</source>
        <translation>Mikrofóny zapnuté pre všetkých</translation>
    </message>
    <message>
        <source>Microphones off for all</source>
        <translation>Mikrofóny vypnuté pre všetkých</translation>
    </message>
    <message>
        <source>Call all members</source>
        <translation>Zavolať všetkým členom</translation>
    </message>
    <message>
        <source>Disconnect all</source>
        <translation>Odpojiť všetkých</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Odpojené od ústredne</translation>
    </message>
    <message>
        <source>Choose a conference room for this place</source>
        <translation>Zvoľte konferenčnú miestnosť pre toto miesto</translation>
    </message>
    <message>
        <source>Do you really want to remove this confernence from tab? </source>
        <translation>Naozaj chcete odstrániť túto konferenciu z karty? </translation>
    </message>
    <message>
        <source>Edit conference settings</source>
        <translation>Upraviť nastavenia konferencie</translation>
    </message>
    <message>
        <source>Edit conference members</source>
        <translation>Upraviť členov konferencie</translation>
    </message>
    <message>
        <source>Show conference logs</source>
        <translation>Zobraziť denníky konferencie</translation>
    </message>
    <message>
        <source>Romove form tabs</source>
        <translation>Odstrániť z kariet</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozornenie!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Túto konferenciu nemôžete upravovať, pretože nie ste správca.</translation>
    </message>
    <message>
        <source>Another user is editing this conference.</source>
        <translation>Túto konferenciu upravuje iný používateľ.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferenceSettingsWidget</name>
    <message>
        <source>Conference settings</source>
        <translation>Nastavenia konferencie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Názov:</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <source>Big conference (more than 150 users)</source>
        <translation>Veľká konferencia (viac ako 150 používateľov)</translation>
    </message>
    <message>
        <source>Only allow conference admins to talk</source>
        <translation>Hovoriť môžu iba správcovia konferencie</translation>
    </message>
    <message>
        <source>Hang up all members when last admin exit</source>
        <translation>Zavesiť všetkým členom, keď odíde posledný správca</translation>
    </message>
    <message>
        <source>Users cannot talk until a conference admin is in the conference</source>
        <translation>Používatelia nemôžu hovoriť, kým v konferencii nie je správca konferencie</translation>
    </message>
    <message>
        <source>Melody when only one member</source>
        <translation>Melódia, keď je prítomný iba jeden člen</translation>
    </message>
    <message>
        <source>Welcome annonucemnet</source>
        <translation>Uvítacie hlásenie</translation>
    </message>
    <message>
        <source>New member announcement</source>
        <translation>Hlásenie nového člena</translation>
    </message>
    <message>
        <source>announcement</source>
        <translation>hlásenie</translation>
    </message>
    <message>
        <source>announcement and name</source>
        <translation>hlásenie a meno</translation>
    </message>
    <message>
        <source>Announcements language: </source>
        <translation>Jazyk hlásení: </translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>poľština</translation>
    </message>
    <message>
        <source>English</source>
        <translation>angličtina</translation>
    </message>
    <message>
        <source>Members settings</source>
        <translation>Nastavenia členov</translation>
    </message>
    <message>
        <source>Auto ringing</source>
        <translation>Automatické zvonenie</translation>
    </message>
    <message>
        <source>Non-desktop members muted by default</source>
        <translation>Členovia mimo plochy sú predvolene stlmení</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Akustické potlačenie šumu</translation>
    </message>
    <message>
        <source>Detect talk</source>
        <translation>Rozpoznávanie reči</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Stlmiť pozadie, keď nikto nehovorí</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Úroveň hlasu</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(predvolené)</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Čas ticha</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>a verb: puts the room&apos;s settings back as they were</extracomment>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>Upload new announcement file to PBX</source>
        <translation>Odoslať nový súbor hlásenia do ústredne</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Odoslať</translation>
    </message>
    <message>
        <source>Download current announcement file from PBX</source>
        <translation>Stiahnuť aktuálny súbor hlásenia z ústredne</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Stiahnuť</translation>
    </message>
    <message>
        <source>Text to synthesize (The text will be sent to the PBX, then an audio announcement will be generated from it. You can listen to the generated announcement by downloading it using the button above)</source>
        <translation>Text na syntézu (text sa odošle do ústredne, ktorá z neho vytvorí zvukové hlásenie. Vytvorené hlásenie si môžete vypočuť, keď ho stiahnete tlačidlom vyššie)</translation>
    </message>
    <message>
        <source>The script above is synthesised into a sound file. Use proper punctuation. Square brackets enclose comments that are not spoken, e.g. [unintelligible sound]. A maximum of 3000 script characters per sound file allowed. A break tag with a time property inserts silence, e.g. &lt;break time=&quot;2s&quot;/&gt;. A sub tag with an alias property changes the pronunciation, e.g. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</source>
        <translation>Uvedený skript sa syntetizuje do zvukového súboru. Používajte správnu interpunkciu. Hranaté zátvorky ohraničujú komentáre, ktoré sa nevyslovia, napr. [nezrozumiteľný zvuk]. Na jeden zvukový súbor je povolených najviac 3000 znakov skriptu. Značka break s vlastnosťou time vloží ticho, napr. &lt;break time=&quot;2s&quot;/&gt;. Značka sub s vlastnosťou alias zmení výslovnosť, napr. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Odoslať text</translation>
    </message>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Hlásenia vyžadujú šifrovaný webový modul (https) ústredne. Požiadajte správcu ústredne, aby ho zapol.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You can&apos;t change conference desktop size 
because there is at least one member placed
 in removed part of desktop. Plese move it up.</source>
        <translation>Veľkosť plochy konferencie nemôžete zmeniť, 
pretože aspoň jeden člen je umiestnený
 v odstránenej časti plochy. Presuňte ho vyššie.</translation>
    </message>
    <message>
        <source>Automatically ring all fixed members 
when the first participant enters the conference room.</source>
        <translation>Automaticky zvoniť všetkým stálym členom, 
keď do konferenčnej miestnosti vstúpi prvý účastník.</translation>
    </message>
    <message>
        <source>conference_welcome</source>
        <translation>uvitanie_konferencie</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otvoriť súbor</translation>
    </message>
    <message>
        <source>Sound files (*.wav *.mp3)</source>
        <translation>Zvukové súbory (*.wav *.mp3)</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Uložiť súbor ako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <source>Transfering. Please wait...</source>
        <translation>Prenáša sa. Čakajte, prosím...</translation>
    </message>
    <message>
        <source>Transfer completed successfully.</source>
        <translation>Prenos sa úspešne dokončil.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferencesListAllWidget</name>
    <message>
        <source>Choose conference</source>
        <translation>Zvoľte konferenciu</translation>
    </message>
    <message>
        <source>List of conferences which you can administrate:</source>
        <translation>Zoznam konferencií, ktoré môžete spravovať:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Žiadna</translation>
    </message>
</context>
<context>
    <name>HLMB_WidgetForSingleCall</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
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
        <translation>Mikrofón</translation>
    </message>
    <message>
        <source>Remove from conference</source>
        <translation>Odstrániť z konferencie</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Pripojiť</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Odpojiť</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Disconnect?</source>
        <translation>Odpojiť?</translation>
    </message>
</context>
<context>
    <name>HLMB_bookWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <translation>Spravovať skupiny</translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation>Pridať novú skupinu</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Upraviť skupinu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upraviť</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Odstrániť skupinu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Odstrániť</translation>
    </message>
    <message>
        <source>Manage contacts</source>
        <translation>Spravovať kontakty</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Odstrániť kontakt</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Upraviť kontakt</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Pridať nový kontakt</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Hľadať...</translation>
    </message>
    <message>
        <source>lock</source>
        <translation>zámok</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interné</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Skryté</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Additional 
Information</source>
        <translation>Ďalšie 
informácie</translation>
    </message>
    <message>
        <source>All numbers</source>
        <translation>Všetky čísla</translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation>Všetky kontakty</translation>
    </message>
    <message>
        <source>Internal numbers</source>
        <translation>Interné čísla</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the groups of the phone book that everyone sees (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Verejné</translation>
    </message>
    <message>
        <source>Private</source>
        <extracomment>the user&apos;s own groups of the phone book (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Súkromné</translation>
    </message>
    <message>
        <source>You are adding number: &lt;b&gt;%1&lt;/b&gt; to contacts book. &lt;br&gt;Create new contact or choose one from a list and edit it to add number from history.</source>
        <translation>Pridávate číslo &lt;b&gt;%1&lt;/b&gt; do telefónneho zoznamu. &lt;br&gt;Vytvorte nový kontakt alebo zvoľte kontakt zo zoznamu a upravte ho, aby ste pridali číslo z histórie.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Telefónny zoznam</translation>
    </message>
</context>
<context>
    <name>HLMB_staticConferencesWidget</name>
    <message>
        <source>Warning!</source>
        <translation>Upozornenie!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Túto konferenciu nemôžete upravovať, pretože nie ste správca.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>The PBX did not grant permission to edit. Please try again later.</source>
        <translation>Ústredňa neudelila povolenie na úpravy. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Unable to edit conference.</source>
        <translation>Konferenciu nie je možné upraviť.</translation>
    </message>
</context>
<context>
    <name>HLMBi_MoreInfoForm</name>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
</context>
<context>
    <name>HistoryItemDelegate</name>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>notifications silenced</source>
        <translation>upozornenia stlmené</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Oznámenie</translation>
    </message>
    <message>
        <source>Click to open latest events window</source>
        <translation>Kliknutím otvoríte okno posledných udalostí</translation>
    </message>
    <message>
        <source>Doors opened</source>
        <translation>Dvere otvorené</translation>
    </message>
    <message>
        <source>Doors closed</source>
        <translation>Dvere zatvorené</translation>
    </message>
    <message>
        <source>Doors ALARM</source>
        <translation>ALARM dverí</translation>
    </message>
    <message>
        <source>Doors unknown state</source>
        <translation>Dvere – neznámy stav</translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation>Odchádzajúci hovor</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Prichádzajúci hovor</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Zmeškaný hovor</translation>
    </message>
    <message>
        <source>Received by someone call</source>
        <translation>Hovor prijatý niekým iným</translation>
    </message>
    <message>
        <source>Voice Mail</source>
        <translation>Hlasová schránka</translation>
    </message>
    <message>
        <source>Incoming message</source>
        <translation>Prichádzajúca správa</translation>
    </message>
    <message>
        <source>Outgoing message</source>
        <translation>Odchádzajúca správa</translation>
    </message>
    <message>
        <source>Incoming SMS</source>
        <translation>Prichádzajúca SMS</translation>
    </message>
    <message>
        <source>Outgoing SMS</source>
        <translation>Odchádzajúca SMS</translation>
    </message>
    <message>
        <source>Conference call</source>
        <translation>Konferenčný hovor</translation>
    </message>
    <message>
        <source>No data.</source>
        <translation>Žiadne údaje.</translation>
    </message>
    <message>
        <source>(not read yet)</source>
        <translation>(zatiaľ neprečítané)</translation>
    </message>
    <message>
        <source> Outgoing call</source>
        <translation> Odchádzajúci hovor</translation>
    </message>
    <message>
        <source> Incoming call</source>
        <translation> Prichádzajúci hovor</translation>
    </message>
    <message>
        <source> Missed call</source>
        <translation> Zmeškaný hovor</translation>
    </message>
    <message>
        <source> Other</source>
        <translation> Iné</translation>
    </message>
    <message>
        <source>You are not a participant of any conference</source>
        <translation>Nie ste účastníkom žiadnej konferencie</translation>
    </message>
    <message>
        <source>Desktop: available</source>
        <translation>Počítač: dostupný</translation>
    </message>
    <message>
        <source>Desktop: do not disturb</source>
        <translation>Počítač: „Nerušiť“</translation>
    </message>
    <message>
        <source>Desktop: be right back</source>
        <translation>Počítač: hneď som späť</translation>
    </message>
    <message>
        <source>Desktop: unavailable</source>
        <translation>Počítač: nedostupný</translation>
    </message>
    <message>
        <source>Desktop: %1</source>
        <extracomment>a presence state the program does not know; %1 is the PBX&apos;s own word for it</extracomment>
        <translation>Počítač: %1</translation>
    </message>
    <message>
        <source>Mobile: available</source>
        <translation>Mobil: dostupný</translation>
    </message>
    <message>
        <source>Number of unread events: %1</source>
        <translation>Neprečítané udalosti: %1</translation>
    </message>
</context>
<context>
    <name>HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Otvoriť okno posledných udalostí</translation>
    </message>
</context>
<context>
    <name>Hlmb_bookItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>ImageViewerWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Uložiť súbor ako...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <source>The picture could not be saved as &quot;%1&quot;: %2. Choose another folder or name.</source>
        <translation>Obrázok sa nepodarilo uložiť ako „%1“: %2. Zvoľte iný priečinok alebo názov.</translation>
    </message>
</context>
<context>
    <name>InstanceWrapForVLC</name>
    <message>
        <source>No active transmissions</source>
        <translation>Žiadne aktívne prenosy</translation>
    </message>
    <message>
        <source>No active transmisions. Window will be closed.</source>
        <translation>Žiadne aktívne prenosy. Okno sa zatvorí.</translation>
    </message>
    <message>
        <source>Camera stream is back</source>
        <translation>Prenos z kamery je obnovený</translation>
    </message>
    <message>
        <source>Camera stream lost, trying again</source>
        <translation>Prenos z kamery sa prerušil, skúša sa znova</translation>
    </message>
    <message>
        <source>The camera refused the user name or password</source>
        <translation>Kamera odmietla meno používateľa alebo heslo</translation>
    </message>
    <message>
        <source>Camera not reachable, trying again</source>
        <translation>Kamera je nedostupná, skúša sa znova</translation>
    </message>
</context>
<context>
    <name>LMBWidget</name>
    <message>
        <source>Contact details</source>
        <translation>Podrobnosti kontaktu</translation>
    </message>
    <message>
        <source>Chat with subscriber</source>
        <translation>Písať s účastníkom</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Správy</translation>
    </message>
    <message>
        <source>Call extension number</source>
        <translation>Volať na klapku</translation>
    </message>
    <message>
        <source>number - description</source>
        <translation>číslo – popis</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopírovať číslo do schránky</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Otvoriť dvere</translation>
    </message>
    <message>
        <source>Open recent events window</source>
        <translation>Otvoriť okno posledných udalostí</translation>
    </message>
    <message>
        <source>Open recent events</source>
        <translation>Otvoriť posledné udalosti</translation>
    </message>
    <message>
        <source>Ask to share the user&apos;s location</source>
        <translation>Požiadať používateľa o zdieľanie polohy</translation>
    </message>
    <message>
        <source>Watch location </source>
        <translation>Sledovať polohu </translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Upozorniť na dostupnosť</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Zavolať späť</translation>
    </message>
    <message>
        <source>Add to favorite</source>
        <translation>Pridať medzi obľúbené</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Upraviť kontakt</translation>
    </message>
    <message>
        <source>Add to contacts</source>
        <translation>Pridať do kontaktov</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Odstrániť kontakt</translation>
    </message>
    <message>
        <source>Call number</source>
        <translation>Volať na číslo</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Odstrániť z obľúbených</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Pridať medzi obľúbené</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Povolenie na polohu bolo udelené. 
Kliknutím zobrazíte polohu.</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Zobraziť na mape</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Bez povolenia na polohu. 
Kliknutím oň požiadate.</translation>
    </message>
    <message>
        <source>Ask for location</source>
        <translation>Požiadať o polohu</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialóg</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;No license file available&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;Nie je k dispozícii žiadny súbor licencie&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licencie</translation>
    </message>
</context>
<context>
    <name>LineEdit_KeyListener</name>
    <message>
        <source>About adding shortcut</source>
        <translation>O pridaní klávesovej skratky</translation>
    </message>
    <message>
        <source>You can use alphanumeric keys (A to Z and 0 to 9) and function keys (F1 to F12) alone or combined with Shift, Ctrl or Alt, to create a shortcut for the application&apos;s main window.</source>
        <translation>Na vytvorenie klávesovej skratky pre hlavné okno aplikácie môžete použiť alfanumerické klávesy (A až Z a 0 až 9) a funkčné klávesy (F1 až F12) samostatne alebo v kombinácii so Shift, Ctrl alebo Alt.</translation>
    </message>
</context>
<context>
    <name>LinkDialer</name>
    <message>
        <source>%1 was not dialled: the program is not connected to the PBX. Use the link again once the program is connected.</source>
        <translation>Číslo %1 nebolo vytočené: program nie je pripojený k ústredni. Použite odkaz znova, keď sa program pripojí.</translation>
    </message>
</context>
<context>
    <name>ListRowForm</name>
    <message>
        <source>Cannot be picked as a participant</source>
        <translation>Nedá sa vybrať ako účastník</translation>
    </message>
    <message>
        <source>Pick as a participant, or click again to leave out</source>
        <translation>Vyberte ako účastníka alebo opätovným kliknutím vynechajte</translation>
    </message>
</context>
<context>
    <name>LoggerXML</name>
    <message>
        <source>To PBX &lt;------&lt;&lt;&lt; From NTKR 	 	</source>
        <translation>Do ústredne &lt;------&lt;&lt;&lt; Z NTKR 	 	</translation>
    </message>
    <message>
        <source>From PBX &gt;&gt;&gt;------&gt; to NTKR  	 	</source>
        <translation>Z ústredne &gt;&gt;&gt;------&gt; do NTKR  	 	</translation>
    </message>
</context>
<context>
    <name>MainSortFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Obľúbené</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Všetky kontakty</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Interné čísla</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Verejné</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Súkromné</translation>
    </message>
    <message>
        <source>Add &amp;new group</source>
        <translation>Pridať &amp;novú skupinu</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>Pridať medzi &amp;obľúbené</translation>
    </message>
    <message>
        <source>&amp;Edit group</source>
        <translation>&amp;Upraviť skupinu</translation>
    </message>
    <message>
        <source>Delete g&amp;roup</source>
        <translation>Odstrániť &amp;skupinu</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Odstrániť z obľúbených</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Pridať medzi obľúbené</translation>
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
        <translation>Zamknúť na 4</translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation>Maximalizovať</translation>
    </message>
    <message>
        <source>End transmissions</source>
        <translation>Ukončiť prenosy</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>the door-phone window&apos;s menu of the cameras to open</extracomment>
        <translation>Otvoriť</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>Režim zobrazenia</translation>
    </message>
    <message>
        <source>Area No 1</source>
        <translation>Oblasť č. 1</translation>
    </message>
    <message>
        <source>Add camera transmision to area 1</source>
        <translation>Pridať prenos z kamery do oblasti 1</translation>
    </message>
    <message>
        <source>Area No 2</source>
        <translation>Oblasť č. 2</translation>
    </message>
    <message>
        <source>Add camera transmision to area 2</source>
        <translation>Pridať prenos z kamery do oblasti 2</translation>
    </message>
    <message>
        <source>Area No 3</source>
        <translation>Oblasť č. 3</translation>
    </message>
    <message>
        <source>Add camera transmision to area 3</source>
        <translation>Pridať prenos z kamery do oblasti 3</translation>
    </message>
    <message>
        <source>Area No 4</source>
        <translation>Oblasť č. 4</translation>
    </message>
    <message>
        <source>Add camera transmision to area 4</source>
        <translation>Pridať prenos z kamery do oblasti 4</translation>
    </message>
    <message>
        <source>One transmission visible</source>
        <translation>Viditeľný jeden prenos</translation>
    </message>
    <message>
        <source>Only one transmission will be visible</source>
        <translation>Viditeľný bude iba jeden prenos</translation>
    </message>
    <message>
        <source>Up to four visible</source>
        <translation>Viditeľné až štyri</translation>
    </message>
    <message>
        <source>Up to four transmissions visible</source>
        <translation>Viditeľné až štyri prenosy</translation>
    </message>
    <message>
        <source>Close transmission %1&amp;</source>
        <translation>Zavrieť prenos %1&amp;</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Zavrieť</translation>
    </message>
    <message>
        <source>L&amp;ock on 4</source>
        <translation>Zam&amp;knúť na 4</translation>
    </message>
    <message>
        <source>M&amp;aximalize</source>
        <translation>M&amp;aximalizovať</translation>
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
        <translation>M&amp;inimalizovať</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open last transmission from a camera</source>
        <translation>Otvoriť posledný prenos z kamery</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Presunúť okno na predvolené miesto</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zavrieť okno</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zavrieť Nimbletalker</translation>
    </message>
    <message>
        <source>Recents</source>
        <translation>Nedávne</translation>
    </message>
    <message>
        <source>RECENTS</source>
        <translation>NEDÁVNE</translation>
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
        <translation>Call centrum</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Načítava sa...</translation>
    </message>
    <message>
        <source>Book:</source>
        <translation>Telefónny zoznam:</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>čaká</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Hovory:</translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation>Správy:</translation>
    </message>
    <message>
        <source>Above you can see a list of the conferences and notices you are participating in.</source>
        <translation>Vyššie vidíte zoznam konferencií a oznámení, ktorých sa zúčastňujete.</translation>
    </message>
    <message>
        <source>All participants can read and write messages in the conference</source>
        <translation>Všetci účastníci môžu v konferencii čítať aj písať správy</translation>
    </message>
    <message>
        <source>New conference</source>
        <translation>Nová konferencia</translation>
    </message>
    <message>
        <source>Only the maker can write in the notice. &lt;br&gt;The other participants can only read the messages.</source>
        <translation>Do oznámenia môže písať iba jeho autor. &lt;br&gt;Ostatní účastníci môžu správy iba čítať.</translation>
    </message>
    <message>
        <source>New notice</source>
        <translation>Nové oznámenie</translation>
    </message>
    <message>
        <source>Above, select the participants.</source>
        <translation>Vyššie zvoľte účastníkov.</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Predmet:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Otvoriť nastavenia</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Pridať nový kontakt</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Schránka</translation>
    </message>
    <message>
        <source>Conferences/Notices</source>
        <translation>Konferencie/oznámenia</translation>
    </message>
    <message>
        <source>Add a contact</source>
        <translation>Pridať kontakt</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Pridať</translation>
    </message>
    <message>
        <source>Invoke/Revoke account</source>
        <translation>Prevziať/uvoľniť účet</translation>
    </message>
    <message>
        <source>ACC</source>
        <translation>ACC</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nerušiť</translation>
    </message>
    <message>
        <source>DND</source>
        <translation>DND</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Otvoriť nastavenia presmerovania</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>RMBMenu</source>
        <translation>Kontextová ponuka</translation>
    </message>
    <message>
        <source>Mark missed calls as read</source>
        <translation>Označiť zmeškané hovory ako prečítané</translation>
    </message>
    <message>
        <source>Mark all as read</source>
        <translation>Označiť všetko ako prečítané</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>Pridať medzi &amp;obľúbené</translation>
    </message>
    <message>
        <source>&amp;Edit contact</source>
        <translation>&amp;Upraviť kontakt</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Odstrániť kontakt</translation>
    </message>
    <message>
        <source>&amp;Mark all as read</source>
        <translation>Označiť &amp;všetko ako prečítané</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odpoveď ústredne</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Služba nie je dostupná</translation>
    </message>
    <message>
        <source>Configure your account.</source>
        <translation>Nakonfigurujte svoj účet.</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Pripravuje sa</translation>
    </message>
    <message>
        <source>Camera &amp;view</source>
        <translation>&amp;Zobrazenie kamery</translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation>&amp;Kontakty</translation>
    </message>
    <message>
        <source>&amp;Recents</source>
        <translation>&amp;Nedávne</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>Nas&amp;tavenia</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Pomocník</translation>
    </message>
    <message>
        <source>&amp;About Nimbletalker</source>
        <translation>&amp;O programe Nimbletalker</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Ukončiť</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Porucha</translation>
    </message>
    <message>
        <source>
You have new things to view.</source>
        <translation>
Máte nové položky na zobrazenie.</translation>
    </message>
    <message>
        <source>
You have new calls in CC.</source>
        <translation>
V CC máte nové hovory.</translation>
    </message>
    <message>
        <source>
No calls in CC.</source>
        <translation>
V CC nie sú žiadne hovory.</translation>
    </message>
    <message>
        <source>Above, add the participants.</source>
        <translation>Vyššie pridajte účastníkov.</translation>
    </message>
    <message>
        <source>Above, select the new participants.</source>
        <translation>Vyššie zvoľte nových účastníkov.</translation>
    </message>
    <message>
        <source>Conference to big.</source>
        <translation>Konferencia je príliš veľká.</translation>
    </message>
    <message>
        <source>The maximum number of conference participants has been reached.</source>
        <translation>Bol dosiahnutý maximálny počet účastníkov konferencie.</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>You have to add at least one part to the conference.</source>
        <translation>Do konferencie musíte pridať aspoň jedného účastníka.</translation>
    </message>
    <message>
        <source>Conf.</source>
        <translation>Konf.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Oznámenie</translation>
    </message>
    <message>
        <source>Add to conference</source>
        <translation>Pridať do konferencie</translation>
    </message>
    <message>
        <source>Invoke account</source>
        <translation>Prevziať účet</translation>
    </message>
    <message>
        <source>Account invoked ok number:</source>
        <translation>Účet bol prevzatý, číslo:</translation>
    </message>
    <message>
        <source>Click to revoke.</source>
        <translation>Kliknutím ho uvoľníte.</translation>
    </message>
    <message>
        <source>No account invoked</source>
        <translation>Nie je prevzatý žiadny účet</translation>
    </message>
    <message>
        <source>The phone book and the history cannot be kept: the program&apos;s data folder cannot be written. Presence and calls are shown as they happen.</source>
        <translation>Telefónny zoznam a históriu nie je možné uchovať: do priečinka údajov programu nie je možné zapisovať. Prítomnosť a hovory sa zobrazujú priebežne.</translation>
    </message>
    <message>
        <source>Conf. %1</source>
        <extracomment>a new conference&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Konf. %1</translation>
    </message>
    <message>
        <source>Notice %1</source>
        <extracomment>a new notice group&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Oznámenie %1</translation>
    </message>
    <message>
        <source>Changes are not being saved: the disk is full or the program&apos;s data folder cannot be written. What is shown stays, and the program saves again by itself once it can.</source>
        <translation>Zmeny sa neukladajú: disk je plný alebo do priečinka s údajmi programu nie je možné zapisovať. Zobrazené údaje zostávajú a program začne sám znova ukladať, hneď ako to bude možné.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Telefónny zoznam</translation>
    </message>
</context>
<context>
    <name>MainWindowAccMode</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Presunúť okno na predvolené miesto</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zavrieť okno</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zavrieť Nimbletalker</translation>
    </message>
    <message>
        <source>Work only with a logged in account.</source>
        <translation>Pracovať iba s prihláseným účtom.</translation>
    </message>
    <message>
        <source>Number </source>
        <translation>Číslo </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>PIN kód</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Prevziať</translation>
    </message>
    <message>
        <source>Connected with PBX</source>
        <translation>Pripojené k ústredni</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Odpojené od ústredne</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Vyžaduje sa číslo aj PIN.</translation>
    </message>
</context>
<context>
    <name>MainWindowHelmsboard</name>
    <message>
        <source>Building
Conferences...</source>
        <translation>Vytvárajú sa
konferencie...</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: dials the typed number</extracomment>
        <translation>Volať</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Plocha</translation>
    </message>
    <message>
        <source>Book</source>
        <extracomment>the tab of the phone book (a noun)</extracomment>
        <translation>Telefónny zoznam</translation>
    </message>
    <message>
        <source>LDAP</source>
        <translation>LDAP</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefón</translation>
    </message>
    <message>
        <source>History</source>
        <translation>História</translation>
    </message>
    <message>
        <source>Static conferences</source>
        <translation>Stále konferencie</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Odstrániť</translation>
    </message>
    <message>
        <source>Conference
rooms</source>
        <translation>Konferenčné
miestnosti</translation>
    </message>
    <message>
        <source>No number given</source>
        <translation>Nebolo zadané žiadne číslo</translation>
    </message>
    <message>
        <source>No phone number was given. Please supply a valid number in the field &quot;Search&quot;</source>
        <translation>Nebolo zadané žiadne telefónne číslo. Zadajte platné číslo do poľa „Hľadať“</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>First, you have to open any conferece.</source>
        <translation>Najprv musíte otvoriť nejakú konferenciu.</translation>
    </message>
    <message>
        <source>First, you must complete the current conference edition.</source>
        <translation>Najprv musíte dokončiť úpravu aktuálnej konferencie.</translation>
    </message>
    <message>
        <source>Conference:</source>
        <translation>Konferencia:</translation>
    </message>
</context>
<context>
    <name>MapViewer</name>
    <message>
        <source>Users location</source>
        <translation>Poloha používateľov</translation>
    </message>
    <message>
        <source>Waiting for position...</source>
        <translation>Čaká sa na polohu...</translation>
    </message>
</context>
<context>
    <name>MessageBeingWrittenWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Scroll to bottom</source>
        <translation>Posunúť na koniec</translation>
    </message>
    <message>
        <source>Scroll to new</source>
        <translation>Prejsť na nové správy</translation>
    </message>
</context>
<context>
    <name>MessageBoxSMS</name>
    <message>
        <source>Transfered file.</source>
        <translation>Súbor bol prenesený.</translation>
    </message>
    <message>
        <source>Transfer file failed.</source>
        <translation>Prenos súboru zlyhal.</translation>
    </message>
    <message>
        <source>User added to the conference...</source>
        <translation>Používateľ bol pridaný do konferencie...</translation>
    </message>
    <message>
        <source>User has removed from conference...</source>
        <translation>Používateľ bol odstránený z konferencie...</translation>
    </message>
    <message>
        <source>User has left the conference.</source>
        <translation>Používateľ opustil konferenciu.</translation>
    </message>
    <message>
        <source>Request to share location.</source>
        <translation>Žiadosť o zdieľanie polohy.</translation>
    </message>
    <message>
        <source>Location shared.</source>
        <translation>Poloha bola zdieľaná.</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Žiadosť o povolenie sledovania polohy bola zamietnutá.</translation>
    </message>
    <message>
        <source>Location.</source>
        <translation>Poloha.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Povolenie sledovania polohy bolo zrušené.</translation>
    </message>
    <message>
        <source>Conference call - start</source>
        <translation>Konferenčný hovor – začiatok</translation>
    </message>
    <message>
        <source>Calls and messages.</source>
        <translation>Hovory a správy.</translation>
    </message>
    <message>
        <source>Few messages.</source>
        <translation>Niekoľko správ.</translation>
    </message>
    <message>
        <source>Few calls.</source>
        <translation>Niekoľko hovorov.</translation>
    </message>
    <message>
        <source>The user has changed the name of the conference to: %1</source>
        <translation>Používateľ zmenil názov konferencie na: %1</translation>
    </message>
    <message>
        <source>Nimbletalker Info</source>
        <translation>Nimbletalker – informácia</translation>
    </message>
</context>
<context>
    <name>MessagingMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Application state</source>
        <translation>Stav aplikácie</translation>
    </message>
    <message>
        <source>Application state:</source>
        <translation>Stav aplikácie:</translation>
    </message>
    <message>
        <source>Phone state</source>
        <translation>Stav telefónu</translation>
    </message>
    <message>
        <source>Phone state:</source>
        <translation>Stav telefónu:</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentár</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Komentár:</translation>
    </message>
    <message>
        <source>Show/hide more...</source>
        <translation>Zobraziť/skryť viac...</translation>
    </message>
    <message>
        <source>Search in chat (Ctrl+F)</source>
        <translation>Hľadať v konverzácii (Ctrl+F)</translation>
    </message>
    <message>
        <source>Open the conversation files browser</source>
        <translation>Otvoriť prehliadač súborov konverzácie</translation>
    </message>
    <message>
        <source>Disable mute notifications</source>
        <translation>Zrušiť stlmenie upozornení</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Volať</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the running call of the conference</extracomment>
        <translation>Pripojiť sa</translation>
    </message>
    <message>
        <source>Join to ongoing conference</source>
        <translation>Pripojiť sa k prebiehajúcej konferencii</translation>
    </message>
    <message>
        <source>Call All</source>
        <translation>Volať všetkým</translation>
    </message>
    <message>
        <source>Make a new conference call</source>
        <translation>Začať nový konferenčný hovor</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Povolenie na polohu bolo udelené. 
Kliknutím zobrazíte polohu.</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Bez povolenia na polohu. 
Kliknutím oň požiadate.</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nedostupný</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostupný</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Obsadený</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Zvoní</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>V hovore</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Bez aktivity</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>Mimo prevádzky</translation>
    </message>
    <message>
        <source>The door is open</source>
        <translation>Dvere sú otvorené</translation>
    </message>
    <message>
        <source>Door alarm</source>
        <translation>Alarm dverí</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Otvoriť dvere</translation>
    </message>
    <message>
        <source>Mobile: Available</source>
        <extracomment>where the colleague is present: the mobile application</extracomment>
        <translation>Mobil: dostupný</translation>
    </message>
    <message>
        <source>Desktop: Available</source>
        <translation>Počítač: dostupný</translation>
    </message>
    <message>
        <source>Desktop: Do not disturb</source>
        <translation>Počítač: „Nerušiť“</translation>
    </message>
    <message>
        <source>Desktop: Be right back</source>
        <translation>Počítač: hneď som späť</translation>
    </message>
    <message>
        <source>Desktop: Unavailable</source>
        <translation>Počítač: nedostupný</translation>
    </message>
</context>
<context>
    <name>ModelsEditor</name>
    <message>
        <source>Suggested contacts:</source>
        <translation>Navrhované kontakty:</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>včera</translation>
    </message>
    <message>
        <source>Favorites</source>
        <extracomment>names of the groups of contacts (plural adjectives for &quot;contacts&quot;: public and private contacts)</extracomment>
        <translation>Obľúbené</translation>
    </message>
    <message>
        <source>Last Used</source>
        <translation>Naposledy použité</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Všetky kontakty</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Interné čísla</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Verejné</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Súkromné</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
</context>
<context>
    <name>MoreItemForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Zobraziť viac</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Zobraziť všetko</translation>
    </message>
</context>
<context>
    <name>MyRMBMenu</name>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact (a menu of its numbers, or its one number)</extracomment>
        <translation>Volať</translation>
    </message>
</context>
<context>
    <name>MyTextEdit</name>
    <message>
        <source>Paste</source>
        <translation>Prilepiť</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopírovať</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be sent: it is damaged or too large.</source>
        <translation>Obrázok zo schránky nemožno odoslať: je poškodený alebo príliš veľký.</translation>
    </message>
</context>
<context>
    <name>MyTreeView</name>
    <message>
        <source>Syncronisation in progress</source>
        <translation>Prebieha synchronizácia</translation>
    </message>
    <message>
        <source>The application was unable to comply.&lt;br&gt;Try again.</source>
        <translation>Aplikácia nemohla požiadavku vykonať.&lt;br&gt;Skúste to znova.</translation>
    </message>
</context>
<context>
    <name>Nimbletalker</name>
    <message>
        <source>Error changing password</source>
        <translation>Chyba pri zmene hesla</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to change password&lt;br&gt;Try again later.</source>
        <translation>Nimbletalker nedokázal zmeniť heslo&lt;br&gt;Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Ask for permission</source>
        <translation>Požiadať o povolenie</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Raz</translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>Jedna hodina</translation>
    </message>
    <message>
        <source>One day</source>
        <translation>Jeden deň</translation>
    </message>
    <message>
        <source>Until further notice</source>
        <translation>Až do odvolania</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>The PBX did not accept the new contact.</source>
        <translation>Ústredňa neprijala nový kontakt.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the contact.</source>
        <translation>Ústredňa neprijala zmeny kontaktu.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the contact.</source>
        <translation>Ústredňa neprijala odstránenie kontaktu.</translation>
    </message>
    <message>
        <source>The PBX did not accept the new group.</source>
        <translation>Ústredňa neprijala novú skupinu.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the group.</source>
        <translation>Ústredňa neprijala zmeny skupiny.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the group.</source>
        <translation>Ústredňa neprijala odstránenie skupiny.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Telefónny zoznam</translation>
    </message>
    <message>
        <source>Local data</source>
        <translation>Lokálne údaje</translation>
    </message>
    <message>
        <source>Your account was kept: the program connects to the PBX as before and loads the phone book and the history again; local history older than what the PBX keeps may be missing.</source>
        <translation>Váš účet bol zachovaný: program sa pripojí k ústredni ako predtým a znova načíta telefónny zoznam a históriu; lokálna história staršia, než akú uchováva ústredňa, môže chýbať.</translation>
    </message>
    <message>
        <source>The account could not be kept either. Enter your subscriber number, password and PBX address on the connection page; the phone book and the history are then loaded again from the PBX.</source>
        <translation>Ani účet sa nepodarilo zachovať. Na stránke pripojenia zadajte číslo účastníka, heslo a adresu ústredne; telefónny zoznam a história sa potom znova načítajú z ústredne.</translation>
    </message>
    <message>
        <source>The program&apos;s local data could not be read and was started anew. %1

The damaged file was kept for support as:
%2</source>
        <translation>Lokálne údaje programu nebolo možné prečítať, a preto boli vytvorené nanovo. %1

Poškodený súbor bol pre podporu uchovaný ako:
%2</translation>
    </message>
    <message>
        <source>The local data folder cannot be written:
%1

Changes are not saved. The program goes on working with the PBX, but new messages, calls, phone-book changes and settings are not kept on this computer until your user can write to that folder and the files in it again.</source>
        <translation>Do priečinka lokálnych údajov nie je možné zapisovať:
%1

Zmeny sa neukladajú. Program ďalej pracuje s ústredňou, ale nové správy, hovory, zmeny telefónneho zoznamu a nastavenia sa v tomto počítači neuchovajú, kým váš používateľ nebude môcť znova zapisovať do tohto priečinka a do súborov v ňom.</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to another account (%1 at %2), not to this installation&apos;s, and was started anew. %3

The other account&apos;s file was kept as:
%4</source>
        <translation>Lokálne údaje programu patrili inému účtu (%1 na %2), nie účtu tejto inštalácie, a boli vytvorené nanovo. %3

Súbor iného účtu bol uchovaný ako:
%4</translation>
    </message>
    <message>
        <source>The program&apos;s local data was made by a newer version of the program and cannot be used by this one; it was started anew. %1

The newer version&apos;s file was kept as:
%2</source>
        <translation>Lokálne údaje programu vytvorila novšia verzia programu a táto verzia ich nemôže používať; boli vytvorené nanovo. %1

Súbor novšej verzie bol uchovaný ako:
%2</translation>
    </message>
    <message>
        <source>Send to %1 (%2) a request to share location for a selected time.</source>
        <extracomment>%1 is the colleague&apos;s name, %2 the number</extracomment>
        <translation>Poslať používateľovi %1 (%2) žiadosť o zdieľanie polohy na zvolený čas?</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Telefónny odkaz</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to this account at another PBX (%1), not at this installation&apos;s (%2), and was started anew. %3

The other PBX&apos;s file was kept as:
%4</source>
        <translation>Lokálne údaje programu patrili tomuto účtu na inej ústredni (%1), nie na ústredni tejto inštalácie (%2), a boli vytvorené nanovo. %3

Súbor inej ústredne bol uchovaný ako:
%4</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new contact: it may or may not have been added.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako potvrdila nový kontakt: možno bol pridaný, možno nie.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the contact: they may or may not have been made.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako potvrdila zmeny kontaktu: možno boli vykonané, možno nie.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again; look in the phone book once connected before you save it again.</source>
        <translation>To, čo ste napísali, je znova vo formulári kontaktu; po pripojení si pred opätovným uložením pozrite telefónny zoznam.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again.</source>
        <translation>To, čo ste napísali, je znova vo formulári kontaktu.</translation>
    </message>
    <message>
        <source>There is no connection to the PBX: the change to the phone book was not sent.</source>
        <translation>Nie je spojenie s ústredňou: zmena v telefónnom zozname sa neodoslala.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the contact: look in the phone book once connected whether it is gone.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako potvrdila odstránenie kontaktu: po pripojení si v telefónnom zozname overte, či bol odstránený.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new group: it may or may not have been added.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako potvrdila novú skupinu: možno bola pridaná, možno nie.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the group: they may or may not have been made.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako potvrdila zmeny skupiny: možno boli vykonané, možno nie.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the group: look in the phone book once connected whether it is gone.</source>
        <translation>Spojenie s ústredňou sa prerušilo skôr, ako potvrdila odstránenie skupiny: po pripojení si v telefónnom zozname overte, či bola odstránená.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again; look in the phone book once connected before you save it again.</source>
        <translation>To, čo ste napísali, je znova v editore skupiny; po pripojení si pred opätovným uložením pozrite telefónny zoznam.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again.</source>
        <translation>To, čo ste napísali, je znova v editore skupiny.</translation>
    </message>
</context>
<context>
    <name>Phones</name>
    <message>
        <source>Main</source>
        <translation>Hlavné</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobil</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Pracovné</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Domáce</translation>
    </message>
    <message>
        <source>Work Fax</source>
        <translation>Pracovný fax</translation>
    </message>
    <message>
        <source>Home Fax</source>
        <translation>Domáci fax</translation>
    </message>
    <message>
        <source>MobilePhone</source>
        <translation>Mobilný telefón</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Vlastné</translation>
    </message>
</context>
<context>
    <name>PlayWidget</name>
    <message>
        <source>Record player</source>
        <translation>Prehrávač záznamov</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Play&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Prehrať&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Dátum:</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation>Čas začiatku:</translation>
    </message>
    <message>
        <source>Duration time:</source>
        <translation>Trvanie:</translation>
    </message>
    <message>
        <source>Originator name</source>
        <translation>Meno volajúceho</translation>
    </message>
    <message>
        <source>Originator number:</source>
        <translation>Číslo volajúceho:</translation>
    </message>
    <message>
        <source>Destination name:</source>
        <translation>Meno volaného:</translation>
    </message>
    <message>
        <source>Destination number:</source>
        <translation>Číslo volaného:</translation>
    </message>
    <message>
        <source>The recording cannot be played due to problems with the playback device. You can save it to disk.</source>
        <translation>Záznam nie je možné prehrať pre problémy s prehrávacím zariadením. Môžete ho uložiť na disk.</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Uložiť na disk</translation>
    </message>
    <message>
        <source>Recording list for this call:</source>
        <translation>Zoznam záznamov tohto hovoru:</translation>
    </message>
    <message>
        <source>Connected name</source>
        <translation>Meno spojeného</translation>
    </message>
    <message>
        <source>Connected number</source>
        <translation>Číslo spojeného</translation>
    </message>
    <message>
        <source>call time</source>
        <translation>čas hovoru</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informácia</translation>
    </message>
    <message>
        <source>No recordings in PBX or you don&apos;t have a permission to read it.</source>
        <translation>V ústredni nie sú žiadne záznamy alebo nemáte povolenie na ich čítanie.</translation>
    </message>
    <message>
        <source>The recording is not kept by the PBX&apos;s web module and cannot be downloaded.</source>
        <translation>Webový modul ústredne tento záznam neuchováva a nie je možné ho stiahnuť.</translation>
    </message>
    <message>
        <source>The recording could not be downloaded from the PBX. Try again later.</source>
        <translation>Záznam sa nepodarilo stiahnuť z ústredne. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>Save record to file...</source>
        <translation>Uložiť záznam do súboru...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Súbor %1 sa nepodarilo uložiť: %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>The PBX stopped sending the recording. Try again later.</source>
        <translation>Ústredňa prestala posielať záznam. Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>The download of the recording was cancelled.</source>
        <translation>Sťahovanie záznamu bolo zrušené.</translation>
    </message>
    <message>
        <source>The recording is larger than the player can hold (%1 MB).</source>
        <translation>Záznam je väčší, než prehrávač dokáže pojať (%1 MB).</translation>
    </message>
    <message>
        <source>Saving the recording to %1...</source>
        <translation>Ukladanie nahrávky do %1...</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget</name>
    <message>
        <source>PreferencesWidget</source>
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Subscribers number:</source>
        <translation>Číslo účastníka:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Heslo:</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Zapamätať heslo</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Zmeniť heslo</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Encrypted connection</source>
        <translation>Šifrované spojenie</translation>
    </message>
    <message>
        <source>Self signed certificate</source>
        <translation>Certifikát s vlastným podpisom</translation>
    </message>
    <message>
        <source>Find server</source>
        <translation>Nájsť server</translation>
    </message>
    <message>
        <source>From file</source>
        <translation>Zo súboru</translation>
    </message>
    <message>
        <source>Read configuration from *.korvel-config file. 
You can find this file in email from PBX admin. 
Ask the administrator if you haven&apos;t received the email</source>
        <translation>Načítať konfiguráciu zo súboru *.korvel-config. 
Tento súbor nájdete v e-maile od správcu ústredne. 
Ak ste e-mail nedostali, obráťte sa na správcu</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Pripojiť</translation>
    </message>
    <message>
        <source>QR code for easy Nimbletalker.Mobile configuration</source>
        <translation>QR kód na jednoduchú konfiguráciu Nimbletalker.Mobile</translation>
    </message>
    <message>
        <source>Autostart on System startup</source>
        <translation>Spustiť automaticky pri štarte systému</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Spustiť minimalizovane</translation>
    </message>
    <message>
        <source>Work only with a logged in account </source>
        <translation>Pracovať iba s prihláseným účtom </translation>
    </message>
    <message>
        <source>Use this mode, if several agents use the same application.</source>
        <translation>Tento režim použite, ak rovnakú aplikáciu používa viacero agentov.</translation>
    </message>
    <message>
        <source>Ask for password when opening preferences</source>
        <translation>Pri otváraní nastavení vyžadovať heslo</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Tmavý režim</translation>
    </message>
    <message>
        <source>Set &apos;Be Right Back&apos; state after</source>
        <translation>Nastaviť stav „Hneď som späť“ po</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minútach</translation>
    </message>
    <message>
        <source>State icon:</source>
        <translation>Ikona stavu:</translation>
    </message>
    <message>
        <source>Show call window automatically on incoming call.</source>
        <translation>Pri prichádzajúcom hovore automaticky zobraziť okno hovoru.</translation>
    </message>
    <message>
        <source>Automatically copy contact name (or number if unavailable) to clipboard on voice call.</source>
        <translation>Pri hlasovom hovore automaticky skopírovať meno kontaktu (alebo číslo, ak meno nie je známe) do schránky.</translation>
    </message>
    <message>
        <source>Choose shortcut for application window</source>
        <translation>Zvoľte klávesovú skratku pre okno aplikácie</translation>
    </message>
    <message>
        <source>Enter a shortcut...</source>
        <translation>Zadajte klávesovú skratku...</translation>
    </message>
    <message>
        <source>Reset shortcut</source>
        <translation>Obnoviť klávesovú skratku</translation>
    </message>
    <message>
        <source>Choose shortcut for answer/finish call</source>
        <translation>Zvoľte klávesovú skratku na prijatie/ukončenie hovoru</translation>
    </message>
    <message>
        <source>Use a different screen than the primary one</source>
        <translation>Použiť inú obrazovku ako primárnu</translation>
    </message>
    <message>
        <source>The selected screen is unavailable. Default screen has been restored.</source>
        <translation>Zvolená obrazovka nie je dostupná. Bola obnovená predvolená obrazovka.</translation>
    </message>
    <message>
        <source>color: red;</source>
        <translation>color: red;</translation>
    </message>
    <message>
        <source>Confirm screen change 15...</source>
        <translation>Potvrďte zmenu obrazovky 15...</translation>
    </message>
    <message>
        <source>Choose double-click and Enter function</source>
        <translation>Zvoľte funkciu dvojitého kliknutia a klávesu Enter</translation>
    </message>
    <message>
        <source>Show call window</source>
        <translation>Zobraziť okno hovoru</translation>
    </message>
    <message>
        <source>Call primary number</source>
        <translation>Volať na hlavné číslo</translation>
    </message>
    <message>
        <source>Show chat window</source>
        <translation>Zobraziť okno správ</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER on selected contact always open chat window.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER na zvolenom kontakte vždy otvorí okno správ.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Restore window positions</source>
        <translation>Obnoviť polohy okien</translation>
    </message>
    <message>
        <source>Set this window positon as default</source>
        <translation>Nastaviť polohu tohto okna ako predvolenú</translation>
    </message>
    <message>
        <source>Clear application data</source>
        <translation>Vymazať údaje aplikácie</translation>
    </message>
    <message>
        <source>Return to defaults</source>
        <translation>Obnoviť predvolené</translation>
    </message>
    <message>
        <source>Use sound notifications</source>
        <translation>Používať zvukové upozornenia</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Zvuky:</translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation>Zvonenie</translation>
    </message>
    <message>
        <source>Read file</source>
        <translation>Načítať súbor</translation>
    </message>
    <message>
        <source>New message</source>
        <translation>Nová správa</translation>
    </message>
    <message>
        <source>Periodic reminder </source>
        <translation>Pravidelná pripomienka </translation>
    </message>
    <message>
        <source>Sound level:</source>
        <translation>Hlasitosť:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Vyskúšať</translation>
    </message>
    <message>
        <source>First message</source>
        <translation>Prvá správa</translation>
    </message>
    <message>
        <source>Notification settings:</source>
        <translation>Nastavenia upozornení:</translation>
    </message>
    <message>
        <source>Audio in</source>
        <translation>Zvukový vstup</translation>
    </message>
    <message>
        <source>Audio out</source>
        <translation>Zvukový výstup</translation>
    </message>
    <message>
        <source>Bubbles:</source>
        <translation>Bubliny:</translation>
    </message>
    <message>
        <source>Show notification bubble</source>
        <translation>Zobraziť bublinu upozornenia</translation>
    </message>
    <message>
        <source>Enable VoIP</source>
        <translation>Zapnúť VoIP</translation>
    </message>
    <message>
        <source>Audio settings:</source>
        <translation>Nastavenia zvuku:</translation>
    </message>
    <message>
        <source>Advanced VoIP settings:</source>
        <translation>Rozšírené nastavenia VoIP:</translation>
    </message>
    <message>
        <source>SIP Server:</source>
        <translation>Server SIP:</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresa</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Number of desktops:</source>
        <translation>Počet plôch:</translation>
    </message>
    <message>
        <source>Export all desktops</source>
        <translation>Exportovať všetky plochy</translation>
    </message>
    <message>
        <source>Import all desktops</source>
        <translation>Importovať všetky plochy</translation>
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
        <translation>Zapnúť LDAP</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Meno používateľa</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Heslo</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>389</source>
        <translation>389</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Báza</translation>
    </message>
    <message>
        <source>Name filter</source>
        <translation>Filter mien</translation>
    </message>
    <message>
        <source>Number filter</source>
        <translation>Filter čísel</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Zobrazované meno</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Verzia protokolu</translation>
    </message>
    <message>
        <source>LDAP lookup for incoming calls</source>
        <translation>Vyhľadávať prichádzajúce hovory v LDAP</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Hľadaný text</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Otestovať spojenie</translation>
    </message>
    <message>
        <source>Type some &quot;Text to find&quot; and click &quot;Test connection&quot; to try connection and search on LDAP server configured above.</source>
        <translation>Zadajte „Hľadaný text“ a kliknite na „Otestovať spojenie“, čím vyskúšate spojenie a vyhľadávanie na serveri LDAP nastavenom vyššie.</translation>
    </message>
    <message>
        <source>Buttons number</source>
        <translation>Počet tlačidiel</translation>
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
        <translation>Tlačidlo 1</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Akcia</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Rad</translation>
    </message>
    <message>
        <source>Pause reason</source>
        <translation>Dôvod pauzy</translation>
    </message>
    <message>
        <source>Button 2</source>
        <translation>Tlačidlo 2</translation>
    </message>
    <message>
        <source>Button 3</source>
        <translation>Tlačidlo 3</translation>
    </message>
    <message>
        <source>Button 4</source>
        <translation>Tlačidlo 4</translation>
    </message>
    <message>
        <source>Choose parking to use in application:</source>
        <translation>Zvoľte parkovisko hovorov, ktoré bude aplikácia používať:</translation>
    </message>
    <message>
        <source>FWD all calls</source>
        <translation>Presmerovať všetky hovory</translation>
    </message>
    <message>
        <source>Enable forwarding all calls now</source>
        <translation>Zapnúť presmerovanie všetkých hovorov teraz</translation>
    </message>
    <message>
        <source>FWD calls on busy</source>
        <translation>Presmerovať hovory pri obsadení</translation>
    </message>
    <message>
        <source>Enable forwarding calls on busy now</source>
        <translation>Zapnúť presmerovanie hovorov pri obsadení teraz</translation>
    </message>
    <message>
        <source>FWD calls on no answer</source>
        <translation>Presmerovať neprijaté hovory</translation>
    </message>
    <message>
        <source>Enable forwarding calls on no answer now</source>
        <translation>Zapnúť presmerovanie neprijatých hovorov teraz</translation>
    </message>
    <message>
        <source>Ring time (in seconds) before forwarding:</source>
        <translation>Čas zvonenia (v sekundách) pred presmerovaním:</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>Enable forwarding calls now</source>
        <translation>Zapnúť presmerovanie hovorov teraz</translation>
    </message>
    <message>
        <source>Forward:</source>
        <translation>Presmerovať:</translation>
    </message>
    <message>
        <source>implicitly</source>
        <translation>vždy</translation>
    </message>
    <message>
        <source>when unanswered</source>
        <translation>pri neprijatí po</translation>
    </message>
    <message>
        <source>rings</source>
        <translation>zvoneniach</translation>
    </message>
    <message>
        <source>when the phone is busy</source>
        <translation>keď je telefón obsadený</translation>
    </message>
    <message>
        <source>when DND is activated</source>
        <translation>keď je zapnuté „Nerušiť“</translation>
    </message>
    <message>
        <source>Call type:</source>
        <translation>Typ hovoru:</translation>
    </message>
    <message>
        <source>all calls</source>
        <translation>všetky hovory</translation>
    </message>
    <message>
        <source>internal</source>
        <translation>interné</translation>
    </message>
    <message>
        <source>incoming direct</source>
        <translation>prichádzajúce priame</translation>
    </message>
    <message>
        <source>incoming anounced</source>
        <translation>prichádzajúce ohlásené</translation>
    </message>
    <message>
        <source>from group</source>
        <translation>zo skupiny</translation>
    </message>
    <message>
        <source>FWD button function</source>
        <translation>Funkcia tlačidla FWD</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Nerušiť</translation>
    </message>
    <message>
        <source>Enable DND now</source>
        <translation>Zapnúť „Nerušiť“ teraz</translation>
    </message>
    <message>
        <source>Turn on automatically after the time of inactivity (in min.):</source>
        <translation>Zapnúť automaticky po čase nečinnosti (v min.):</translation>
    </message>
    <message>
        <source>Turn on automatically after exit the application</source>
        <translation>Zapnúť automaticky po ukončení aplikácie</translation>
    </message>
    <message>
        <source>DND button function</source>
        <translation>Funkcia tlačidla DND</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programe</translation>
    </message>
    <message>
        <source>Send Logs</source>
        <translation>Odoslať denníky</translation>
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
        <translation>Nastavenia</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nikdy</translation>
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
        <translation>Do zatvorenia</translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation>10 sekúnd</translation>
    </message>
    <message>
        <source>Invalid subscriber number</source>
        <translation>Neplatné číslo účastníka</translation>
    </message>
    <message>
        <source>The subscriber number may contain only letters, digits, &quot;_&quot; and &quot;-&quot;.</source>
        <translation>Číslo účastníka môže obsahovať iba písmená, číslice, „_“ a „-“.</translation>
    </message>
    <message>
        <source>Changing account data!</source>
        <translation>Zmena údajov účtu!</translation>
    </message>
    <message>
        <source>You are trying to change account data!
All current data (including chat/calls history, files in chat) could be deleted and reload from PBX - some data could be permanently lost!
Confirm change?</source>
        <translation>Pokúšate sa zmeniť údaje účtu!
Všetky aktuálne údaje (vrátane histórie správ a hovorov a súborov v konverzáciách) sa môžu odstrániť a znova načítať z ústredne – niektoré údaje sa môžu natrvalo stratiť!
Potvrdiť zmenu?</translation>
    </message>
    <message>
        <source>No account is set up on this computer.</source>
        <translation>V tomto počítači nie je nastavený žiadny účet.</translation>
    </message>
    <message>
        <source>You are about to delete all data associated with account %1 from this computer. The data at the PBX will remain intact. 
Continue?</source>
        <translation>Chystáte sa z tohto počítača odstrániť všetky údaje súvisiace s účtom %1. Údaje v ústredni zostanú nedotknuté. 
Pokračovať?</translation>
    </message>
    <message>
        <source>Operation unsuccessful</source>
        <translation>Operácia bola neúspešná</translation>
    </message>
    <message>
        <source>Database can&apos;t by removed. Restart system and try again.</source>
        <translation>Databázu nie je možné odstrániť. Reštartujte systém a skúste to znova.</translation>
    </message>
    <message>
        <source>Error connecting to the database</source>
        <translation>Chyba pri pripájaní k databáze</translation>
    </message>
    <message>
        <source>Unfortunately the application was unable to connect to the database.&lt;br&gt;Check if you have permissions to write&lt;br&gt;to files in that location.</source>
        <translation>Aplikácia sa, žiaľ, nemohla pripojiť k databáze.&lt;br&gt;Skontrolujte, či máte povolenie zapisovať&lt;br&gt;do súborov v tomto umiestnení.</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Zmeniť heslo</translation>
    </message>
    <message>
        <source>Recover password</source>
        <translation>Obnoviť heslo</translation>
    </message>
    <message>
        <source>Choose configuration file...</source>
        <translation>Zvoľte konfiguračný súbor...</translation>
    </message>
    <message>
        <source>Korvel config (*.korvel-config)</source>
        <translation>Konfigurácia Korvel (*.korvel-config)</translation>
    </message>
    <message>
        <source>The configuration file &quot;%1&quot; cannot be read. Check that it exists and that you may open it.</source>
        <translation>Konfiguračný súbor „%1“ nie je možné prečítať. Skontrolujte, či existuje a či ho môžete otvoriť.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be a configuration file. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Súbor „%1“ je príliš veľký na to, aby bol konfiguračným súborom. Zvoľte súbor *.korvel-config, ktorý vám poslal správca ústredne.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a configuration file: it holds no account data. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Súbor „%1“ nie je konfiguračný súbor: neobsahuje žiadne údaje účtu. Zvoľte súbor *.korvel-config, ktorý vám poslal správca ústredne.</translation>
    </message>
    <message>
        <source>Configuration file</source>
        <translation>Konfiguračný súbor</translation>
    </message>
    <message>
        <source>Change configuration</source>
        <translation>Zmeniť konfiguráciu</translation>
    </message>
    <message>
        <source>You currently have the app set up. If you load a new configuration, the previous one will be lost. Continue? </source>
        <translation>Aplikácia je už nastavená. Ak načítate novú konfiguráciu, predchádzajúca sa stratí. Pokračovať? </translation>
    </message>
    <message>
        <source>Connection with PBX</source>
        <translation>Pripojenie k ústredni</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Všeobecné</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Upozornenia</translation>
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
        <translation>Plochy</translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation>Call centrum</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parkovanie</translation>
    </message>
    <message>
        <source>Forwarding (FWD)</source>
        <translation>Presmerovanie (FWD)</translation>
    </message>
    <message>
        <source>Do not disturb (DND)</source>
        <translation>Nerušiť (DND)</translation>
    </message>
    <message>
        <source>Show this window</source>
        <translation>Zobraziť toto okno</translation>
    </message>
    <message>
        <source>On/Off FWD all</source>
        <translation>Zap./vyp. presmerovanie všetkých</translation>
    </message>
    <message>
        <source>On/Off FWD on busy</source>
        <translation>Zap./vyp. presmerovanie pri obsadení</translation>
    </message>
    <message>
        <source>On/Off FWD on no answer</source>
        <translation>Zap./vyp. presmerovanie pri neprijatí</translation>
    </message>
    <message>
        <source>On/Off FWD</source>
        <translation>Zap./vyp. presmerovanie</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on FWD button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Toto okno môžete stále otvoriť kliknutím pravým tlačidlom myši na tlačidlo FWD.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on DND button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Toto okno môžete stále otvoriť kliknutím pravým tlačidlom myši na tlačidlo DND.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Check FWD settings</source>
        <translation>Skontrolujte nastavenia presmerovania</translation>
    </message>
    <message>
        <source>You must provide a forwarding phone number.</source>
        <translation>Musíte zadať telefónne číslo na presmerovanie.</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Otvoriť nastavenia presmerovania</translation>
    </message>
    <message>
        <source>On/Off FWD all to number: </source>
        <translation>Zap./vyp. presmerovanie všetkých na číslo: </translation>
    </message>
    <message>
        <source>On/Off FWD to number: </source>
        <translation>Zap./vyp. presmerovanie na číslo: </translation>
    </message>
    <message>
        <source>On/Off FWD on busy to number: </source>
        <translation>Zap./vyp. presmerovanie pri obsadení na číslo: </translation>
    </message>
    <message>
        <source>On/Off FWD if no answer to number: </source>
        <translation>Zap./vyp. presmerovanie pri neprijatí na číslo: </translation>
    </message>
    <message>
        <source>On/Off DND</source>
        <translation>Zap./vyp. „Nerušiť“</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
    </message>
    <message>
        <source>The theme will change after you restart the app. Would you like to restart now?</source>
        <translation>Vzhľad sa zmení po reštartovaní aplikácie. Chcete ju reštartovať teraz?</translation>
    </message>
    <message>
        <source>Dark mode (Waiting for the application to restart)</source>
        <translation>Tmavý režim (čaká sa na reštartovanie aplikácie)</translation>
    </message>
    <message>
        <source>Phone status icon on the left and App status icon on the right</source>
        <translation>Ikona stavu telefónu vľavo a ikona stavu aplikácie vpravo</translation>
    </message>
    <message>
        <source>App status icon on the left and phone status icon on the right</source>
        <translation>Ikona stavu aplikácie vľavo a ikona stavu telefónu vpravo</translation>
    </message>
    <message>
        <source>Phone status icon only</source>
        <translation>Iba ikona stavu telefónu</translation>
    </message>
    <message>
        <source>App status icon only</source>
        <translation>Iba ikona stavu aplikácie</translation>
    </message>
    <message>
        <source>Choose ringtone file...</source>
        <translation>Zvoľte súbor zvonenia...</translation>
    </message>
    <message>
        <source>Waves (*.wav)</source>
        <translation>Súbory WAV (*.wav)</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozornenie!</translation>
    </message>
    <message>
        <source>Unsupported file. Please find another wave file.</source>
        <translation>Nepodporovaný súbor. Nájdite iný súbor WAV.</translation>
    </message>
    <message>
        <source>The ringtone file could not be copied (%1). The previous ringtone stays.</source>
        <translation>Súbor zvonenia sa nepodarilo skopírovať (%1). Zostáva predchádzajúce zvonenie.</translation>
    </message>
    <message>
        <source>version 2</source>
        <translation>verzia 2</translation>
    </message>
    <message>
        <source>version 3</source>
        <translation>verzia 3</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store did not keep the LDAP password, so the directory search runs without it. Start a secret store (for example GNOME Keyring) and enter the password again.</source>
        <translation>Úložisko hesiel pracovného prostredia neuchovalo heslo LDAP, takže vyhľadávanie v adresárovej službe prebieha bez neho. Spustite úložisko hesiel (napríklad GNOME Keyring) a zadajte heslo znova.</translation>
    </message>
    <message>
        <source>Connection...</source>
        <translation>Pripája sa...</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>a call-centre button acts on all queues</extracomment>
        <translation>Všetky</translation>
    </message>
    <message>
        <source>Working pause</source>
        <extracomment>the default kind of an agent&apos;s pause (a noun)</extracomment>
        <translation>Pracovná pauza</translation>
    </message>
    <message>
        <source>Agent logging</source>
        <translation>Prihlasovanie agenta</translation>
    </message>
    <message>
        <source>Agent pauses</source>
        <translation>Pauzy agenta</translation>
    </message>
    <message>
        <source>Login/Logout from queue: </source>
        <translation>Prihlásiť sa do radu/odhlásiť sa z radu: </translation>
    </message>
    <message>
        <source>On/Off Pause</source>
        <translation>Zap./vyp. pauzu</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Nezvolené</translation>
    </message>
    <message>
        <source>Default Audio Device</source>
        <translation>Predvolené zvukové zariadenie</translation>
    </message>
    <message>
        <source>Enter the PBX address first: the page for a new password is on the PBX.</source>
        <translation>Najprv zadajte adresu ústredne: stránka na nové heslo sa nachádza v ústredni.</translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation>Obrazovka:</translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation>AKTÍVNA</translation>
    </message>
    <message>
        <source>Default screen</source>
        <translation>Predvolená obrazovka</translation>
    </message>
    <message>
        <source>The selected screen has a different resolution than the current one, which may cause incorrect display. Restart the application after confirming the new screen.</source>
        <translation>Zvolená obrazovka má iné rozlíšenie ako aktuálna, čo môže spôsobiť nesprávne zobrazenie. Po potvrdení novej obrazovky reštartujte aplikáciu.</translation>
    </message>
    <message>
        <source>Sending logs...</source>
        <translation>Odosielajú sa denníky...</translation>
    </message>
    <message>
        <source>The logs are being sent to technical support; you are told when they have gone.</source>
        <translation>Denníky sa odosielajú technickej podpore; keď budú odoslané, dostanete oznámenie.</translation>
    </message>
    <message>
        <source>Invalid PBX address</source>
        <translation>Neplatná adresa ústredne</translation>
    </message>
    <message>
        <source>The port after &quot;:&quot; in the PBX address must be a number from 1 to 65535.&lt;br&gt;Correct the address, or leave out &quot;:&quot; and the port to use the usual one.</source>
        <translation>Port za „:“ v adrese ústredne musí byť číslo od 1 do 65535.&lt;br&gt;Opravte adresu alebo vynechajte „:“ aj port, aby sa použil obvyklý.</translation>
    </message>
    <message>
        <source>No secret store answered on this desktop, so the password cannot be remembered: it is asked for at every start. Install a secret store (the package gnome-keyring, or KWallet under KDE) and log in to the desktop again to have it remembered.</source>
        <translation>V tomto pracovnom prostredí neodpovedalo žiadne úložisko hesiel, takže heslo nie je možné zapamätať: bude sa vyžadovať pri každom spustení. Nainštalujte úložisko hesiel (balík gnome-keyring alebo KWallet v KDE) a znova sa prihláste do pracovného prostredia, aby sa heslo zapamätalo.</translation>
    </message>
    <message>
        <source>The QR code cannot be fetched from the PBX&apos;s web module. Open this page again later; if it stays missing, ask the PBX administrator.</source>
        <translation>QR kód nie je možné získať z webového modulu ústredne. Otvorte túto stránku znova neskôr; ak bude stále chýbať, obráťte sa na správcu ústredne.</translation>
    </message>
    <message>
        <source>Use media Play/Pause button on Headphones to answer/finish call</source>
        <translation>Na prijatie/ukončenie hovoru použiť tlačidlo Prehrať/Pozastaviť na slúchadlách</translation>
    </message>
    <message>
        <source>The encryption setting of the configuration file &quot;%1&quot; was not understood (&quot;encrypted=%2&quot;). Ask the PBX administrator for a file with &quot;encrypted=on&quot; for an encrypted connection or &quot;encrypted=off&quot; for a plain one. The account was not changed.</source>
        <translation>Nastaveniu šifrovania v konfiguračnom súbore „%1“ nebolo možné porozumieť („encrypted=%2“). Požiadajte správcu ústredne o súbor s „encrypted=on“ pre šifrované spojenie alebo „encrypted=off“ pre nešifrované. Účet sa nezmenil.</translation>
    </message>
    <message>
        <source>Synchronise phone book</source>
        <translation>Synchronizovať telefónny zoznam</translation>
    </message>
    <message>
        <source>Ask the PBX for the changes of the phone book again</source>
        <translation>Znova si vyžiadať od ústredne zmeny telefónneho zoznamu</translation>
    </message>
    <message>
        <source>Call history from marker:</source>
        <translation>História hovorov od značky:</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Vyžiadať</translation>
    </message>
    <message>
        <source>Ask the PBX for the call history after this marker</source>
        <translation>Vyžiadať od ústredne históriu hovorov po tejto značke</translation>
    </message>
    <message>
        <source>Desktops %1 - %2</source>
        <extracomment>a tab holding the desktops from %1 to %2</extracomment>
        <translation>Plochy %1–%2</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Plocha %1</translation>
    </message>
    <message>
        <source>Parking %1</source>
        <extracomment>%1 is the parking&apos;s number</extracomment>
        <translation>Parkovisko %1</translation>
    </message>
    <message numerus="yes">
        <source>Confirm screen change  %n...</source>
        <extracomment>%n seconds are left to confirm the change</extracomment>
        <translation>
            <numerusform>Potvrďte zmenu obrazovky %n...</numerusform>
            <numerusform>Potvrďte zmenu obrazovky %n...</numerusform>
            <numerusform>Potvrďte zmenu obrazovky %n...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;Set &apos;Be Right Back&apos; state after&quot;</extracomment>
        <translation>
            <numerusform>%n minúte</numerusform>
            <numerusform>%n minútach</numerusform>
            <numerusform>%n minútach</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rings</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;when unanswered&quot;</extracomment>
        <translation>
            <numerusform>%n zazvonení</numerusform>
            <numerusform>%n zazvoneniach</numerusform>
            <numerusform>%n zazvoneniach</numerusform>
        </translation>
    </message>
    <message>
        <source>Digital</source>
        <extracomment>the name of a ring tone and of a new-message sound</extracomment>
        <translation>Digitálny</translation>
    </message>
    <message>
        <source>Analog</source>
        <extracomment>the name of a ring tone</extracomment>
        <translation>Analógový</translation>
    </message>
    <message>
        <source>The SIP server port must be a number from 1 to 65535.&lt;br&gt;Correct it, or leave the box empty to use the usual one.</source>
        <translation>Port servera SIP musí byť číslo od 1 do 65535.&lt;br&gt;Opravte ho alebo nechajte pole prázdne, aby sa použil obvyklý port.</translation>
    </message>
    <message>
        <source>The SIP server address may not contain spaces.</source>
        <translation>Adresa servera SIP nesmie obsahovať medzery.</translation>
    </message>
    <message>
        <source>The SIP server port is given twice: after &quot;:&quot; in the address and in the Port box.&lt;br&gt;Give it in one place only.</source>
        <translation>Port servera SIP je zadaný dvakrát: za „:“ v adrese a v poli Port.&lt;br&gt;Zadajte ho iba na jednom mieste.</translation>
    </message>
    <message>
        <source>Invalid SIP server</source>
        <translation>Neplatný server SIP</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Nastavenia neboli uložené</translation>
    </message>
    <message>
        <source>The settings file cannot be written:
%1

Your changes apply while the program runs and are saved as soon as the file can be written again; if the program ends before that, they are lost. Check that your user may write that file and its folder, and that the disk is not full.</source>
        <translation>Súbor nastavení sa nedá zapísať:
%1

Vaše zmeny platia, kým program beží, a uložia sa, hneď ako sa súbor bude dať znova zapísať; ak sa program skončí skôr, stratia sa. Skontrolujte, či váš používateľ môže zapisovať do tohto súboru a jeho priečinka a či disk nie je plný.</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget_conncetionInfo</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Connecting to server</source>
        <translation>Pripája sa k serveru</translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation>Pripojenie bolo úspešné</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Prihlásenie bolo úspešné</translation>
    </message>
    <message>
        <source>Connected to server</source>
        <translation>Pripojené k serveru</translation>
    </message>
    <message>
        <source>Disconnected from server.</source>
        <translation>Odpojené od servera.</translation>
    </message>
    <message>
        <source>No connection to server. Check if provided IP address is correct and the computer is connected to the local network.</source>
        <translation>Žiadne spojenie so serverom. Skontrolujte, či je zadaná adresa IP správna a či je počítač pripojený k lokálnej sieti.</translation>
    </message>
    <message>
        <source>No connection to server. No signal received from server.</source>
        <translation>Žiadne spojenie so serverom. Zo servera neprišiel žiadny signál.</translation>
    </message>
    <message>
        <source>Server not responding. Check if the correct IP address was provided.</source>
        <translation>Server neodpovedá. Skontrolujte, či bola zadaná správna adresa IP.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided.</source>
        <translation>Nesprávne prihlasovacie meno alebo heslo. Skontrolujte, či boli zadané správne prihlasovacie meno a heslo.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided. The program tries again in a few seconds.</source>
        <translation>Nesprávne prihlasovacie meno alebo heslo. Skontrolujte, či boli zadané správne prihlasovacie meno a heslo. Program to o niekoľko sekúnd skúsi znova.</translation>
    </message>
    <message>
        <source>Wrong login or password. The program has stopped trying, so that the PBX does not lock the account. Correct the login or password and press Connect.</source>
        <translation>Nesprávne prihlasovacie meno alebo heslo. Program prestal skúšať, aby ústredňa nezablokovala účet. Opravte prihlasovacie meno alebo heslo a stlačte „Pripojiť“.</translation>
    </message>
    <message>
        <source>The server presented another certificate (%1) than the one accepted for it before. If the PBX administrator has replaced it, untick and tick &quot;Self signed certificate&quot; to accept the new one.</source>
        <translation>Server predložil iný certifikát (%1) ako ten, ktorý bol preň prijatý predtým. Ak ho správca ústredne vymenil, zrušte a znova začiarknite „Certifikát s vlastným podpisom“, čím nový certifikát prijmete.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) has expired or is not valid yet. Ask the PBX administrator to renew it.</source>
        <translation>Platnosť certifikátu servera (%1) vypršala alebo ešte nezačala. Požiadajte správcu ústredne o jeho obnovenie.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) was issued for another name than the server address entered. Check the server address.</source>
        <translation>Certifikát servera (%1) bol vydaný pre iný názov, než je zadaná adresa servera. Skontrolujte adresu servera.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) is not trusted. If the PBX uses a certificate of its own, tick &quot;Self signed certificate&quot;.</source>
        <translation>Certifikát servera (%1) nie je dôveryhodný. Ak ústredňa používa vlastný certifikát, začiarknite „Certifikát s vlastným podpisom“.</translation>
    </message>
    <message>
        <source>Certificate refused, no connection was made.</source>
        <translation>Certifikát bol odmietnutý, spojenie sa nenadviazalo.</translation>
    </message>
    <message>
        <source>The password is too long for this PBX, so it was not sent. Check the password and press Connect.</source>
        <translation>Heslo je pre túto ústredňu príliš dlhé, preto nebolo odoslané. Skontrolujte heslo a stlačte „Pripojiť“.</translation>
    </message>
    <message>
        <source>The login data cannot be encrypted: the PBX&apos;s public key is missing or unusable. Ask the PBX administrator for it.</source>
        <translation>Prihlasovacie údaje nie je možné zašifrovať: verejný kľúč ústredne chýba alebo je nepoužiteľný. Požiadajte oň správcu ústredne.</translation>
    </message>
    <message>
        <source>The PBX&apos;s answer could not be read. Check that the server address and port are those of the PBX. The program tries again by itself, less often each time.</source>
        <translation>Odpoveď ústredne nie je možné prečítať. Skontrolujte, či adresa servera a port patria ústredni. Program to skúša znova sám, zakaždým menej často.</translation>
    </message>
</context>
<context>
    <name>Preferences_singleDesktopEditForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>Skupina</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Názov:</translation>
    </message>
    <message>
        <source>Bigger size</source>
        <translation>Väčšia veľkosť</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vymazať</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportovať</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importovať</translation>
    </message>
    <message>
        <source>After resizing, at least one contact is hidden. 
Plese move it up.</source>
        <translation>Po zmene veľkosti je aspoň jeden kontakt skrytý. 
Presuňte ho vyššie.</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Plocha %1</translation>
    </message>
</context>
<context>
    <name>QMessageBoxMultiLang</name>
    <message>
        <source>Yes</source>
        <translation>Áno</translation>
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
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorovať</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zahodiť</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Prerušiť</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Použiť</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>Uložiť a ukončiť</translation>
    </message>
</context>
<context>
    <name>RedDotWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>SendLogWidget</name>
    <message>
        <source>Send logs to support</source>
        <translation>Odoslať denníky podpore</translation>
    </message>
    <message>
        <source>Send logs to Korvel support</source>
        <translation>Odoslať denníky podpore Korvel</translation>
    </message>
    <message>
        <source>Sending logs is not configured on this computer: the mail server or the mail addresses are missing from the installation settings. Ask your administrator to set them.</source>
        <translation>Odosielanie denníkov nie je v tomto počítači nakonfigurované: v nastaveniach inštalácie chýba poštový server alebo e-mailové adresy. Požiadajte správcu, aby ich nastavil.</translation>
    </message>
    <message>
        <source>Message content...</source>
        <translation>Obsah správy...</translation>
    </message>
    <message>
        <source>0/500</source>
        <translation>0/500</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Odoslať</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Odosiela sa...</translation>
    </message>
    <message>
        <source>Are you sure you want to send application logs to Korvel technical support?</source>
        <translation>Naozaj chcete odoslať denníky aplikácie technickej podpore Korvel?</translation>
    </message>
    <message>
        <source>Logs sent</source>
        <translation>Denníky boli odoslané</translation>
    </message>
    <message>
        <source>The logs were sent to technical support.</source>
        <translation>Denníky boli odoslané technickej podpore.</translation>
    </message>
    <message>
        <source>Sending logs failed</source>
        <translation>Odoslanie denníkov zlyhalo</translation>
    </message>
    <message>
        <source>The password of the mailbox %1 is not in the secret store, so the logs were not sent.&lt;br&gt;Ask your administrator to store it.</source>
        <translation>Heslo poštovej schránky %1 sa nenachádza v úložisku hesiel, preto denníky neboli odoslané.&lt;br&gt;Požiadajte správcu, aby ho tam uložil.</translation>
    </message>
    <message>
        <source>The logs were not sent: the program could not talk to the mail server %1.&lt;br&gt;%2&lt;br&gt;Check the network connection and try again; if it keeps failing, tell your administrator.</source>
        <translation>Denníky neboli odoslané: program sa nemohol spojiť s poštovým serverom %1.&lt;br&gt;%2&lt;br&gt;Skontrolujte sieťové pripojenie a skúste to znova; ak to bude stále zlyhávať, informujte správcu.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not accept the login of the mailbox %2.&lt;br&gt;%3&lt;br&gt;Ask your administrator to check the mailbox and its password.</source>
        <translation>Denníky neboli odoslané: poštový server %1 neprijal prihlásenie poštovej schránky %2.&lt;br&gt;%3&lt;br&gt;Požiadajte správcu, aby skontroloval poštovú schránku a jej heslo.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not take the mail.&lt;br&gt;%2&lt;br&gt;Try again later.</source>
        <translation>Denníky neboli odoslané: poštový server %1 neprevzal poštu.&lt;br&gt;%2&lt;br&gt;Skúste to znova neskôr.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 showed a certificate this computer does not trust, so no password and no log went to it.&lt;br&gt;%2&lt;br&gt;Ask your administrator to check the mail server&apos;s certificate or the certificate authorities in the installation settings.</source>
        <translation>Denníky neboli odoslané: poštový server %1 predložil certifikát, ktorému tento počítač nedôveruje, preto mu nebolo odoslané žiadne heslo ani denník.&lt;br&gt;%2&lt;br&gt;Požiadajte správcu, aby skontroloval certifikát poštového servera alebo certifikačné autority v nastaveniach inštalácie.</translation>
    </message>
</context>
<context>
    <name>SingleAllTabListForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
</context>
<context>
    <name>SingleMessagingWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Jump to previous day</source>
        <translation>Prejsť na predchádzajúci deň</translation>
    </message>
    <message>
        <source>Show calendar with conversations</source>
        <translation>Zobraziť kalendár s konverzáciami</translation>
    </message>
    <message>
        <source>Jump to next day</source>
        <translation>Prejsť na nasledujúci deň</translation>
    </message>
    <message>
        <source>More emoji...</source>
        <translation>Ďalšie emoji...</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Číslo:</translation>
    </message>
    <message>
        <source>Chose a number to send SMS to</source>
        <translation>Zvoľte číslo, na ktoré sa odošle SMS</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Správa</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>Napíšte správu</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Write and send an SMS</source>
        <translation>Napísať a odoslať SMS</translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation>Pridať prílohu</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Odoslať</translation>
    </message>
    <message>
        <source>Enable enter sends message</source>
        <translation>Zapnúť odosielanie správy klávesom Enter</translation>
    </message>
    <message>
        <source>Disable enter sends message</source>
        <translation>Vypnúť odosielanie správy klávesom Enter</translation>
    </message>
    <message>
        <source>Lock visible emoji set</source>
        <translation>Zamknúť viditeľnú sadu emoji</translation>
    </message>
    <message>
        <source>Current set of emoji locked.
Click to unlock.</source>
        <translation>Aktuálna sada emoji je zamknutá.
Kliknutím ju odomknete.</translation>
    </message>
    <message>
        <source>Unlock visible emoji set</source>
        <translation>Odomknúť viditeľnú sadu emoji</translation>
    </message>
    <message>
        <source>Current set of emoji unlocked.
Click to lock.</source>
        <translation>Aktuálna sada emoji je odomknutá.
Kliknutím ju zamknete.</translation>
    </message>
    <message>
        <source>Characters used:</source>
        <translation>Použité znaky:</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>Píše...</translation>
    </message>
    <message>
        <source>Enter sends message
Ctrl+Enter or Shift+Enter moves to a new line</source>
        <translation>Enter odošle správu
Ctrl+Enter alebo Shift+Enter prejde na nový riadok</translation>
    </message>
    <message>
        <source>Enter moves to a new line
Ctrl+Enter or Shift+Enter sends message</source>
        <translation>Enter prejde na nový riadok
Ctrl+Enter alebo Shift+Enter odošle správu</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Odoslať znova</translation>
    </message>
    <message>
        <source>Error sending message</source>
        <translation>Chyba pri odosielaní správy</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to send the message, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Nimbletalker nemohol odoslať správu, &lt;b&gt;pretože nie je pripojený&lt;/b&gt;.&lt;br&gt;Skúste to znova, keď sa pripojíte k serveru.</translation>
    </message>
    <message>
        <source>Error sending attachment</source>
        <translation>Chyba pri odosielaní prílohy</translation>
    </message>
    <message>
        <source>Nimbletalker can&apos;t send attachment, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Nimbletalker nemôže odoslať prílohu, &lt;b&gt;pretože nie je pripojený&lt;/b&gt;.&lt;br&gt;Skúste to znova, keď sa pripojíte k serveru.</translation>
    </message>
    <message>
        <source>Attach file...</source>
        <translation>Priložiť súbor...</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Documents (*.pdf);; All Files (*)</source>
        <translation>Obrázky (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Dokumenty (*.pdf);; Všetky súbory (*)</translation>
    </message>
    <message>
        <source>Sending files</source>
        <translation>Odosielanie súborov</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Áno</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Do You really want to send this file:

</source>
        <translation>Naozaj chcete odoslať tento súbor:

</translation>
    </message>
    <message>
        <source>Do You really want to send this files:

</source>
        <translation>Naozaj chcete odoslať tieto súbory:

</translation>
    </message>
    <message>
        <source>Wrong file...</source>
        <translation>Nesprávny súbor...</translation>
    </message>
    <message>
        <source>Can&apos;t send a file with %1 in the name.</source>
        <translation>Súbor, ktorého názov obsahuje %1, nie je možné odoslať.</translation>
    </message>
    <message>
        <source>Can&apos;t open file.</source>
        <translation>Súbor nie je možné otvoriť.</translation>
    </message>
    <message>
        <source>Can&apos;t upload file...</source>
        <translation>Súbor nie je možné odoslať...</translation>
    </message>
    <message>
        <source>The current PBX setup does not allow file transfers.</source>
        <translation>Aktuálne nastavenie ústredne nepovoľuje prenos súborov.</translation>
    </message>
    <message>
        <source>Join to conference?</source>
        <translation>Pripojiť sa ku konferencii?</translation>
    </message>
    <message>
        <source>Are you sure you want to join the conference?</source>
        <translation>Naozaj sa chcete pripojiť ku konferencii?</translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation>Zobrazená</translation>
    </message>
    <message>
        <source>Not displayed</source>
        <translation>Nezobrazená</translation>
    </message>
    <message>
        <source>Message details:</source>
        <translation>Podrobnosti správy:</translation>
    </message>
    <message>
        <source>Sent:</source>
        <translation>Odoslaná:</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Všetky súbory (*)</translation>
    </message>
    <message>
        <source>Write to %1 ...</source>
        <extracomment>the empty message box of a conversation; %1 is the colleague&apos;s or the group&apos;s name</extracomment>
        <translation>Správa pre: %1...</translation>
    </message>
    <message>
        <source>File too large. Max file size is %1MB</source>
        <translation>Súbor je príliš veľký. Maximálna veľkosť súboru je %1 MB.</translation>
    </message>
    <message>
        <source>The name of this file holds line breaks or other control characters, which cannot be sent. It will be sent as:

%1</source>
        <translation>Názov tohto súboru obsahuje zalomenia riadkov alebo iné riadiace znaky, ktoré nemožno odoslať. Odošle sa ako:

%1</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;The text stays in the box. Send it again once the program can save again.</source>
        <translation>Nimbletalker neodoslal správu, &lt;b&gt;pretože ju nebolo možné uložiť&lt;/b&gt;: disk môže byť plný alebo do priečinka s údajmi programu nie je možné zapisovať.&lt;br&gt;Text zostáva v poli. Odošlite ho znova, keď program bude môcť znova ukladať.</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message again, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;It stays marked as not sent. Send it again once the program can save again.</source>
        <translation>Nimbletalker správu znova neodoslal, &lt;b&gt;pretože to nebolo možné uložiť&lt;/b&gt;: disk môže byť plný alebo do priečinka s údajmi programu nie je možné zapisovať.&lt;br&gt;Správa zostáva označená ako neodoslaná. Odošlite ju znova, keď program bude môcť znova ukladať.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>%1 was not dialled: Nimbletalker runs only as the instance %2, which takes no links of the desktop.</source>
        <translation>Číslo %1 nebolo vytočené: Nimbletalker beží iba ako inštancia %2, ktorá neprijíma odkazy z pracovnej plochy.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker does not run as the instance &quot;%2&quot;.</source>
        <translation>Číslo %1 nebolo vytočené: Nimbletalker nebeží ako inštancia „%2“.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker is not running. Start it and use the link again.</source>
        <translation>Číslo %1 nebolo vytočené: Nimbletalker nie je spustený. Spustite ho a použite odkaz znova.</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Telefónny odkaz</translation>
    </message>
</context>
<context>
    <name>SubscriberForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Otvoriť okno posledných udalostí</translation>
    </message>
</context>
<context>
    <name>SubscribersTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nedostupný</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostupný</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Obsadený</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Zvoní</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>V hovore</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Bez aktivity</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>Mimo prevádzky</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Oznámenie</translation>
    </message>
    <message>
        <source>Dph</source>
        <translation>Dverový telefón</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Klapka</translation>
    </message>
    <message>
        <source>Status info:</source>
        <translation>Informácia o stave:</translation>
    </message>
    <message>
        <source>Call info:</source>
        <translation>Informácia o hovore:</translation>
    </message>
    <message>
        <source>Public number</source>
        <translation>Verejné číslo</translation>
    </message>
</context>
<context>
    <name>TabBarForm</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Zavrieť kartu</translation>
    </message>
</context>
<context>
    <name>TransparentButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Uložiť na disk</translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation>Zobraziť v plnej veľkosti</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Prispôsobiť oknu</translation>
    </message>
    <message>
        <source>Copy to system clipboard</source>
        <translation>Kopírovať do systémovej schránky</translation>
    </message>
    <message>
        <source>Add contact to desktop</source>
        <translation>Pridať kontakt na plochu</translation>
    </message>
    <message>
        <source>Add new conference to desktop</source>
        <translation>Pridať novú konferenciu na plochu</translation>
    </message>
    <message>
        <source>Remove contact from desktop</source>
        <translation>Odstrániť kontakt z plochy</translation>
    </message>
    <message>
        <source>Edit contact on desktop</source>
        <translation>Upraviť kontakt na ploche</translation>
    </message>
    <message>
        <source>Copy confernece as new one</source>
        <translation>Kopírovať konferenciu ako novú</translation>
    </message>
    <message>
        <source>Add to confernece</source>
        <translation>Pridať do konferencie</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Dnes</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Včera</translation>
    </message>
</context>
<context>
    <name>UploadBody</name>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Súbor %1 sa nepodarilo otvoriť: %2.</translation>
    </message>
    <message>
        <source>it changed or went while it was sent</source>
        <translation>počas odosielania sa zmenil alebo zmizol</translation>
    </message>
</context>
<context>
    <name>UserAccountDialog</name>
    <message>
        <source>Account</source>
        <translation>Účet</translation>
    </message>
    <message>
        <source>Number </source>
        <translation>Číslo </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>PIN kód</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Prevziať</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušiť</translation>
    </message>
    <message>
        <source>You already have invoked account number: </source>
        <translation>Už máte prevzatý účet s číslom: </translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Uvoľniť</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Vyžaduje sa číslo aj PIN.</translation>
    </message>
</context>
<context>
    <name>UserWidget</name>
    <message>
        <source>UserWidget</source>
        <translation>Používateľ</translation>
    </message>
    <message>
        <source>Logout VN account</source>
        <translation>Odhlásiť účet VN</translation>
    </message>
    <message>
        <source>Edit user comment.</source>
        <translation>Upraviť komentár používateľa.</translation>
    </message>
    <message>
        <source>Search for a contact by name or number .
You can also enter a number and make a call.</source>
        <translation>Vyhľadajte kontakt podľa mena alebo čísla.
Môžete tiež zadať číslo a zavolať naň.</translation>
    </message>
    <message>
        <source>Enter the contacts name or number</source>
        <translation>Zadajte meno alebo číslo kontaktu</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Hľadať...</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Späť</translation>
    </message>
    <message>
        <source>Change your status</source>
        <translation>Zmeniť stav</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Zobraziť číselník</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Otvoriť nastavenia</translation>
    </message>
    <message>
        <source>&amp;Available</source>
        <translation>&amp;Dostupný</translation>
    </message>
    <message>
        <source>&amp;Do not disturb</source>
        <translation>&amp;Nerušiť</translation>
    </message>
    <message>
        <source>&amp;Be right back</source>
        <translation>&amp;Hneď som späť</translation>
    </message>
    <message>
        <source>&amp;Hidden</source>
        <translation>&amp;Skrytý</translation>
    </message>
    <message>
        <source>&amp;Logged off</source>
        <translation>&amp;Odhlásený</translation>
    </message>
    <message>
        <source>Make &amp;Call</source>
        <translation>&amp;Volať</translation>
    </message>
    <message>
        <source>Calls the selected contact</source>
        <translation>Zavolá zvolenému kontaktu</translation>
    </message>
    <message>
        <source>Send SMS</source>
        <translation>Odoslať SMS</translation>
    </message>
    <message>
        <source>Send SMS to selected contact</source>
        <translation>Odoslať SMS zvolenému kontaktu</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Pridať nový kontakt</translation>
    </message>
    <message>
        <source>No Connection with PBX</source>
        <translation>Žiadne spojenie s ústredňou</translation>
    </message>
    <message>
        <source>Write your status info...</source>
        <translation>Napíšte informáciu o stave...</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Odpojené od ústredne</translation>
    </message>
    <message>
        <source>Damaged:</source>
        <translation>Porucha:</translation>
    </message>
    <message>
        <source>Phone or line damaged.</source>
        <translation>Porucha telefónu alebo linky.</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Skryté číslo</translation>
    </message>
    <message>
        <source>Transfer:</source>
        <translation>Prepojenie:</translation>
    </message>
    <message>
        <source>Choose number to transfer</source>
        <translation>Zvoľte číslo na prepojenie</translation>
    </message>
    <message>
        <source>Handset raised:</source>
        <translation>Slúchadlo zdvihnuté:</translation>
    </message>
    <message>
        <source>Choose number</source>
        <translation>Zvoľte číslo</translation>
    </message>
    <message>
        <source>Incoming call:</source>
        <translation>Prichádzajúci hovor:</translation>
    </message>
    <message>
        <source>Activ call:</source>
        <translation>Aktívny hovor:</translation>
    </message>
    <message>
        <source>Ringing to:</source>
        <translation>Zvonenie na:</translation>
    </message>
    <message>
        <source>Typing number:</source>
        <translation>Zadáva sa číslo:</translation>
    </message>
    <message>
        <source>Put handset down</source>
        <translation>Položte slúchadlo</translation>
    </message>
    <message>
        <source>Call finishing</source>
        <translation>Ukončenie hovoru</translation>
    </message>
    <message>
        <source>Finish current call?</source>
        <translation>Ukončiť aktuálny hovor?</translation>
    </message>
    <message>
        <source>Disconnect - %1</source>
        <translation>Odpojené – %1</translation>
    </message>
</context>
<context>
    <name>VidInstance</name>
    <message>
        <source>All fields active</source>
        <translation>Všetky polia sú aktívne</translation>
    </message>
    <message>
        <source>All fields with transmissions are active. Close one or more to add new.</source>
        <translation>Všetky polia s prenosmi sú aktívne. Ak chcete pridať nový, zatvorte jeden alebo viac prenosov.</translation>
    </message>
</context>
<context>
    <name>XMLWindow</name>
    <message>
        <source>VEXIL history</source>
        <translation>História správ VEXIL</translation>
    </message>
    <message>
        <source>In Call:</source>
        <translation>V hovore:</translation>
    </message>
    <message>
        <source>In Hold:</source>
        <translation>Podržaný hovor:</translation>
    </message>
    <message>
        <source>Current CR:</source>
        <translation>Aktuálne CR:</translation>
    </message>
    <message>
        <source>Current State:</source>
        <translation>Aktuálny stav:</translation>
    </message>
    <message>
        <source>Holded CR:</source>
        <translation>CR podržaného hovoru:</translation>
    </message>
    <message>
        <source>Holded State:</source>
        <translation>Stav podržaného hovoru:</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Nájsť predchádzajúci výskyt</translation>
    </message>
    <message>
        <source>Prev.</source>
        <translation>Predch.</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Nájsť nasledujúci výskyt</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Ďalší</translation>
    </message>
    <message>
        <source>Go to beginning</source>
        <translation>Prejsť na začiatok</translation>
    </message>
    <message>
        <source>Begin.</source>
        <translation>Zač.</translation>
    </message>
    <message>
        <source>Go to end</source>
        <translation>Prejsť na koniec</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>Find all occurrences</source>
        <translation>Nájsť všetky výskyty</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Nájsť všetky</translation>
    </message>
    <message>
        <source>Halt/Resume logging information</source>
        <translation>Zastaviť/obnoviť zaznamenávanie informácií</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Zastaviť</translation>
    </message>
    <message>
        <source>Clear logging window</source>
        <translation>Vymazať okno záznamov</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vymazať</translation>
    </message>
    <message>
        <source>Current CR: %1</source>
        <translation>Aktuálne CR: %1</translation>
    </message>
    <message>
        <source>Current state: %1</source>
        <translation>Aktuálny stav: %1</translation>
    </message>
    <message>
        <source>Holded CR: %1</source>
        <translation>CR podržaného hovoru: %1</translation>
    </message>
    <message>
        <source>Holded state: %1</source>
        <translation>Stav podržaného hovoru: %1</translation>
    </message>
    <message>
        <source>In Call: true</source>
        <translation>V hovore: áno</translation>
    </message>
    <message>
        <source>In Hold: true</source>
        <translation>Podržaný hovor: áno</translation>
    </message>
    <message>
        <source>Search field is empty</source>
        <translation>Pole hľadania je prázdne</translation>
    </message>
    <message>
        <source>Provide a phrase to perform the search with.</source>
        <translation>Zadajte výraz, ktorý sa má vyhľadať.</translation>
    </message>
    <message>
        <source>Could not find the phrase</source>
        <translation>Výraz sa nepodarilo nájsť</translation>
    </message>
    <message>
        <source>The phrase you are looking for was not used in the XML.</source>
        <translation>Hľadaný výraz sa v XML nevyskytuje.</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Obnoviť</translation>
    </message>
    <message>
        <source>In Call: false</source>
        <translation>V hovore: nie</translation>
    </message>
    <message>
        <source>In Hold: false</source>
        <translation>Podržaný hovor: nie</translation>
    </message>
</context>
<context>
    <name>addContact_addNumberWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentár</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Telefónne číslo</translation>
    </message>
    <message>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Skrátená voľba</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstrániť</translation>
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
        <translation>Formulár</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Volať</translation>
    </message>
    <message>
        <source>Call attempts: 1</source>
        <translation>Pokusy o hovor: 1</translation>
    </message>
    <message>
        <source>First call attempt</source>
        <translation>Prvý pokus o hovor</translation>
    </message>
    <message>
        <source>Last call attempt</source>
        <translation>Posledný pokus o hovor</translation>
    </message>
    <message>
        <source>Call attempts:</source>
        <translation>Pokusy o hovor:</translation>
    </message>
</context>
<context>
    <name>ccmainwidget</name>
    <message>
        <source>Form</source>
        <translation>Formulár</translation>
    </message>
    <message>
        <source>background:white; color:#212121;</source>
        <translation>background:white; color:#212121;</translation>
    </message>
    <message>
        <source>Waiting in queue</source>
        <translation>Čakajúci v rade</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Agents available</source>
        <translation>Dostupní agenti</translation>
    </message>
    <message>
        <source>background:#4459c3;</source>
        <translation>background:#4459c3;</translation>
    </message>
    <message>
        <source>  Callback list</source>
        <translation>  Zoznam spätných volaní</translation>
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
        <translation>Typ triedenia</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation>Nimbletalker je už otvorený</translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation>Iná inštancia programu Nimbletalker je už otvorená.</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing</source>
        <translation>Nimbletalker sa ešte zatvára</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing. Wait a moment and start it again.</source>
        <translation>Nimbletalker sa ešte zatvára. Chvíľu počkajte a spustite ho znova.</translation>
    </message>
    <message>
        <source>Nimbletalker: argument %1 holds a line break and was refused; nothing was started or handed to the running program.</source>
        <translation>Nimbletalker: argument %1 obsahuje zalomenie riadka a bol odmietnutý; nič sa nespustilo ani neodovzdalo bežiacemu programu.</translation>
    </message>
</context>
<context>
    <name>mapTransferManagerWidget</name>
    <message>
        <source>The map was drawn without all its tiles: the tile server could not be reached.</source>
        <translation>Mapa bola vykreslená bez všetkých dlaždíc: server dlaždíc nebol dostupný.</translation>
    </message>
</context>
<context>
    <name>shortInfoForm</name>
    <message>
        <source>Warning</source>
        <translation>Upozornenie</translation>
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
        <translation>Formulár</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Textový popis</translation>
    </message>
    <message>
        <source>Keep the map at this zoom after each refresh</source>
        <translation>Zachovať priblíženie mapy po každom obnovení</translation>
    </message>
    <message>
        <source>Open in google maps</source>
        <translation>Otvoriť v Mapách Google</translation>
    </message>
    <message>
        <source>Center map</source>
        <translation>Vycentrovať mapu</translation>
    </message>
    <message>
        <source>Finish tracking</source>
        <translation>Ukončiť sledovanie</translation>
    </message>
    <message>
        <source>Last uptade:</source>
        <translation>Posledná aktualizácia:</translation>
    </message>
</context>
<context>
    <name>tConferenceContainerHLMB</name>
    <message>
        <source>Conference</source>
        <translation>Konferencia</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Chyba ukladania</translation>
    </message>
    <message>
        <source>Can&apos;t save new conference because desktop is full.</source>
        <translation>Novú konferenciu nie je možné uložiť, pretože plocha je plná.</translation>
    </message>
</context>
<context>
    <name>testWidget</name>
    <message>
        <source>Test window</source>
        <translation>Testovacie okno</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Počet</translation>
    </message>
    <message>
        <source>Time between (ms)</source>
        <translation>Interval (ms)</translation>
    </message>
    <message>
        <source>Use last send file</source>
        <translation>Použiť naposledy odoslaný súbor</translation>
    </message>
    <message>
        <source>Use multiple numbers</source>
        <translation>Použiť viacero čísel</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ŠTART</translation>
    </message>
    <message>
        <source>Sending test chat message</source>
        <translation>Odosiela sa testovacia správa</translation>
    </message>
    <message>
        <source>Sending test SMS message</source>
        <translation>Odosiela sa testovacia SMS</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informácia</translation>
    </message>
    <message>
        <source>First send file by hand to reuse it for test.</source>
        <translation>Najprv odošlite súbor ručne, aby sa dal opätovne použiť na test.</translation>
    </message>
    <message>
        <source>No connection with PBX.</source>
        <translation>Nie je spojenie s ústredňou.</translation>
    </message>
    <message>
        <source>Do you really want to STOP testing?</source>
        <translation>Naozaj chcete ZASTAVIŤ testovanie?</translation>
    </message>
</context>
</TS>
