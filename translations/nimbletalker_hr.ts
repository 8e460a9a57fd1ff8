<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hr_HR">
<context>
    <name>AboutNimbletalker</name>
    <message>
        <source>About Nimbletalker</source>
        <translation>O programu Nimbletalker</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white; font-size:16pt; font-weight:700;&quot;&gt;Nimbletalker&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color:white; font-size:16pt; font-weight:700;&quot;&gt;Nimbletalker&lt;/span&gt;</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white;&quot;&gt;Free software under the GNU GPL, version 3 or later.&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color:white;&quot;&gt;Slobodan softver pod licencom GNU GPL, verzija 3 ili novija.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>Nema dostupnog ažuriranja</translation>
    </message>
    <message>
        <source>A new version was downloaded</source>
        <translation>Preuzeta je nova verzija</translation>
    </message>
    <message>
        <source>Updates are checked only over an encrypted link</source>
        <translation>Ažuriranja se provjeravaju samo preko šifrirane veze</translation>
    </message>
    <message>
        <source>The update check failed</source>
        <translation>Provjera ažuriranja nije uspjela</translation>
    </message>
    <message>
        <source>Built %1</source>
        <translation>Datum izrade: %1</translation>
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
        <translation>Ime kontakta:</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Opće postavke</translation>
    </message>
    <message>
        <source>Extension number:</source>
        <translation>Interni broj:</translation>
    </message>
    <message>
        <source>Add number</source>
        <translation>Dodaj broj</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Pristup</translation>
    </message>
    <message>
        <source>Public contact</source>
        <translation>Javni kontakt</translation>
    </message>
    <message>
        <source>&lt;i&gt;A public contact will be visible for every user connected to this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Javni kontakt vidljiv je svim korisnicima spojenima na ovaj poslužitelj.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupe</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Dodatne informacije</translation>
    </message>
    <message>
        <source>Additional information about this contact:</source>
        <translation>Dodatne informacije o ovom kontaktu:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi kontakt</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši kontakt</translation>
    </message>
    <message>
        <source>Extention number: &lt;b&gt;</source>
        <translation>Interni broj: &lt;b&gt;</translation>
    </message>
    <message>
        <source>You are using the maximum number of phone numbers for a contact. When you delete one of the numbers, a number from history will be placed in its place.</source>
        <translation>Kontakt već ima najveći dopušteni broj telefonskih brojeva. Kada izbrišete jedan od brojeva, na njegovo će mjesto doći broj iz povijesti.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozorenje!</translation>
    </message>
    <message>
        <source>Contact must contain a valid &lt;b&gt;Name&lt;/b&gt;. &lt;br&gt;Add a neme valid name...</source>
        <translation>Kontakt mora imati valjano &lt;b&gt;ime&lt;/b&gt;. &lt;br&gt;Unesite valjano ime...</translation>
    </message>
    <message>
        <source>This contact is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Ovaj kontakt više nije u imeniku: uklonjen je na centrali.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Nema se što izbrisati.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the form; Cancel closes it.</source>
        <translation>Ništa nije poslano. Ono što ste upisali još je u obrascu; Odustani ga zatvara.</translation>
    </message>
    <message>
        <source>This contact was changed on the PBX while you were editing it. The form now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Ovaj kontakt promijenjen je na centrali dok ste ga uređivali. Obrazac sada prikazuje te promjene ondje gdje niste ništa mijenjali i zadržava ono što ste upisali.&lt;br&gt;Još ništa nije poslano: ponovno pritisnite Ok za spremanje.</translation>
    </message>
</context>
<context>
    <name>AgentRequestNotice</name>
    <message>
        <source>The PBX refused the pause. Log in to the queue first, or choose another pause code in the preferences.</source>
        <translation>Centrala je odbila pauzu. Najprije se prijavite u red čekanja ili u postavkama odaberite drugi kôd pauze.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout. Check that you are an agent of this queue, or ask your administrator.</source>
        <translation>Centrala je odbila prijavu ili odjavu. Provjerite jeste li agent ovog reda čekanja ili se obratite administratoru.</translation>
    </message>
    <message>
        <source>The PBX did not answer the pause request. Try again.</source>
        <translation>Centrala nije odgovorila na zahtjev za pauzu. Pokušajte ponovno.</translation>
    </message>
    <message>
        <source>The PBX did not answer the login or logout request. Try again.</source>
        <translation>Centrala nije odgovorila na zahtjev za prijavu ili odjavu. Pokušajte ponovno.</translation>
    </message>
    <message>
        <source>Waiting for the PBX…</source>
        <translation>Čeka se centrala…</translation>
    </message>
    <message>
        <source>You have no rights to do this.</source>
        <translation>Nemate prava za ovu radnju.</translation>
    </message>
    <message>
        <source>You are not an agent of any queue.</source>
        <translation>Niste agent nijednog reda čekanja.</translation>
    </message>
    <message>
        <source>The PBX does not know this pause code, or you are not logged in to the queue.</source>
        <translation>Centrala ne poznaje ovaj kôd pauze ili niste prijavljeni u red čekanja.</translation>
    </message>
    <message>
        <source>The PBX does not know this queue or request.</source>
        <translation>Centrala ne poznaje ovaj red čekanja ili zahtjev.</translation>
    </message>
    <message>
        <source>The PBX gave the reason: %1.</source>
        <translation>Centrala je navela razlog: %1.</translation>
    </message>
    <message>
        <source>The PBX refused the pause.</source>
        <translation>Centrala je odbila pauzu.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout.</source>
        <translation>Centrala je odbila prijavu ili odjavu.</translation>
    </message>
</context>
<context>
    <name>AppInfoEditForm</name>
    <message>
        <source>Change status info</source>
        <translation>Promjena informacije o statusu</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Change user comment&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Promjena komentara korisnika&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Komentar:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Postavi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozorenje!</translation>
    </message>
    <message>
        <source>Status information is too long. &lt;br&gt;Max length is &lt;b&gt;200&lt;/b&gt; signs.</source>
        <translation>Informacija o statusu je predugačka. &lt;br&gt;Najveća duljina je &lt;b&gt;200&lt;/b&gt; znakova.</translation>
    </message>
</context>
<context>
    <name>BaseForVlcWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Otwórz powiązane drzwi/bramę</source>
        <translation>Otvori povezana vrata/rampu</translation>
    </message>
    <message>
        <source>Open connected door/gate</source>
        <translation>Otvori povezana vrata/rampu</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Povratak</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Pokušaj ponovno</translation>
    </message>
</context>
<context>
    <name>CallItem</name>
    <message>
        <source>Busy</source>
        <extracomment>why a call ended: the called number was busy (a state, said of the line)</extracomment>
        <translation>Zauzeto</translation>
    </message>
    <message>
        <source>Reject</source>
        <extracomment>why a call ended: the called party rejected it (a state, not a command)</extracomment>
        <translation>Odbijeno</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Neispravno</translation>
    </message>
</context>
<context>
    <name>CallWidget</name>
    <message>
        <source>Call window</source>
        <translation>Prozor poziva</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimiziraj</translation>
    </message>
    <message>
        <source>Holded:</source>
        <translation>Na čekanju:</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopiraj broj u međuspremnik</translation>
    </message>
    <message>
        <source>Return to holded</source>
        <translation>Vrati se na poziv na čekanju</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the held call and the current call into one</extracomment>
        <translation>Spoji</translation>
    </message>
    <message>
        <source>Transfer callers</source>
        <translation>Prespoji pozivatelje</translation>
    </message>
    <message>
        <source>is busy conversation with:</source>
        <translation>razgovara s:</translation>
    </message>
    <message>
        <source>Three state call:</source>
        <translation>Razgovor u troje:</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Prekini vezu</translation>
    </message>
    <message>
        <source>In call with:</source>
        <translation>U razgovoru s:</translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Obavijesti o dostupnosti</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Uzvrati poziv</translation>
    </message>
    <message>
        <source>Mute your microphone and play music for the recipient</source>
        <translation>Isključi mikrofon i pusti glazbu sugovorniku</translation>
    </message>
    <message>
        <source>Mute your microphone</source>
        <translation>Isključi mikrofon</translation>
    </message>
    <message>
        <source>Show additional information</source>
        <translation>Prikaži dodatne informacije</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Prikaži tipkovnicu za biranje</translation>
    </message>
    <message>
        <source>Open messeges window</source>
        <translation>Otvori prozor poruka</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Nazovi</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Otvori vrata</translation>
    </message>
    <message>
        <source>Transfer</source>
        <extracomment>the call window&apos;s button that transfers the call (a verb)</extracomment>
        <translation>Prespoji</translation>
    </message>
    <message>
        <source>Add to conf</source>
        <translation>Dodaj u konf.</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Park the call</source>
        <translation>Parkiraj poziv</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Prekini poziv</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi kontakt</translation>
    </message>
    <message>
        <source>Disconnected from PBX</source>
        <translation>Prekinuta veza s centralom</translation>
    </message>
    <message>
        <source>Find contact to call in contact list</source>
        <translation>Pronađite kontakt za poziv u popisu kontakata</translation>
    </message>
    <message>
        <source>Disconnected:</source>
        <translation>Prekinuto:</translation>
    </message>
    <message>
        <source>No additional information.</source>
        <translation>Nema dodatnih informacija.</translation>
    </message>
    <message>
        <source>Error while transfer call</source>
        <translation>Pogreška pri prespajanju poziva</translation>
    </message>
    <message>
        <source>Unfortunately the PBX was unable to transfer call.</source>
        <translation>Nažalost, centrala nije uspjela prespojiti poziv.</translation>
    </message>
    <message>
        <source>transfered to</source>
        <translation>prespojen na</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odgovor centrale</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Usluga nije dostupna</translation>
    </message>
    <message>
        <source>Choose number to transfer.</source>
        <translation>Odaberite broj za prespajanje.</translation>
    </message>
    <message>
        <source>Busy:</source>
        <translation>Zauzeto:</translation>
    </message>
    <message>
        <source>Join to call</source>
        <translation>Pridruži se pozivu</translation>
    </message>
    <message>
        <source>Unmute your microphone</source>
        <translation>Uključi mikrofon</translation>
    </message>
    <message>
        <source>Unmute your microphone and stop the  music for the recipient</source>
        <translation>Uključi mikrofon i zaustavi glazbu sugovorniku</translation>
    </message>
    <message>
        <source>%1 transfered to %2</source>
        <extracomment>%1 is the held party, %2 the party it was transferred to</extracomment>
        <translation>%1 prespojen na %2</translation>
    </message>
    <message>
        <source>Transfer on ring</source>
        <extracomment>the incoming call window&apos;s button that transfers the ringing call</extracomment>
        <translation>Prespoji dok zvoni</translation>
    </message>
    <message>
        <source>Called: %1</source>
        <extracomment>the number the caller dialled, shown under the caller in the call window</extracomment>
        <translation>Birani broj: %1</translation>
    </message>
    <message>
        <source>Suspended: %1</source>
        <extracomment>%1 is the name or the number of the held party</extracomment>
        <translation>Na čekanju: %1</translation>
    </message>
    <message>
        <source>Suspended: %1 (%2)</source>
        <extracomment>%1 is the name of the held party and %2 its number</extracomment>
        <translation>Na čekanju: %1 (%2)</translation>
    </message>
    <message>
        <source>Drag the title to move the window; Alt and the arrow keys move it too</source>
        <translation>Povucite naslov da biste pomaknuli prozor; Alt i tipke sa strelicama također ga pomiču</translation>
    </message>
</context>
<context>
    <name>CcLostItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>ChangePassDialog</name>
    <message>
        <source>TextLabel</source>
        <translation>Tekstna oznaka</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Nova lozinka</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>Ponovite novu lozinku</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long.</source>
        <translation>Lozinka mora imati od 8 do 16 znakova.</translation>
    </message>
    <message>
        <source>The password not contains requirement characters.</source>
        <translation>Lozinka ne sadrži obavezne znakove.</translation>
    </message>
    <message>
        <source>The password contains forbidden character.</source>
        <translation>Lozinka sadrži nedopušteni znak.</translation>
    </message>
    <message>
        <source>Retyped password not match.</source>
        <translation>Ponovljena lozinka se ne podudara.</translation>
    </message>
    <message>
        <source>Change your password</source>
        <translation>Promijenite lozinku</translation>
    </message>
    <message>
        <source>Password change required</source>
        <translation>Potrebna je promjena lozinke</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long and must contain lowercase letters, uppercase letters, numbers and at least one special character: ! @ # $ % ^ &amp; *</source>
        <translation>Lozinka mora imati od 8 do 16 znakova te sadržavati mala slova, velika slova, brojke i barem jedan posebni znak: ! @ # $ % ^ &amp; *</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before the new password was sent: your password has not been changed. Try again once connected.</source>
        <translation>Veza s centralom prekinuta je prije nego što je nova lozinka poslana: vaša lozinka nije promijenjena. Pokušajte ponovno kad se veza uspostavi.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new password: it may or may not have been changed. Try again once connected; if your old password no longer logs you in, use the new one.</source>
        <translation>Veza s centralom prekinuta je prije nego što je potvrdila novu lozinku: možda je promijenjena, a možda i nije. Pokušajte ponovno kad se veza uspostavi; ako se starom lozinkom više ne možete prijaviti, upotrijebite novu.</translation>
    </message>
</context>
<context>
    <name>ChatterlyHttpUpdate</name>
    <message>
        <source>Error</source>
        <translation>Pogreška</translation>
    </message>
    <message>
        <source>Incorrect URL: %1: %2</source>
        <translation>Neispravan URL: %1: %2</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Nije moguće spremiti datoteku %1: %2.</translation>
    </message>
    <message>
        <source>Finished downloading update</source>
        <translation>Preuzimanje ažuriranja je dovršeno</translation>
    </message>
    <message>
        <source>A new version of Nimbletalker is available.&lt;br&gt;Its installer was saved as&lt;br&gt;%1</source>
        <translation>Dostupna je nova verzija programa Nimbletalker.&lt;br&gt;Njezin instalacijski program spremljen je kao&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>ChatterlySql</name>
    <message>
        <source>Restricted number</source>
        <translation>Skriveni broj</translation>
    </message>
    <message>
        <source>The contact is now available</source>
        <translation>Kontakt je sada dostupan</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Sve</translation>
    </message>
    <message>
        <source>Working pause</source>
        <translation>Radna pauza</translation>
    </message>
</context>
<context>
    <name>ChatterlyTabBackground</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Slike</translation>
    </message>
    <message>
        <source>Show in conversation</source>
        <translation>Prikaži u razgovoru</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Spremi na disk</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Učitavanje...</translation>
    </message>
    <message>
        <source>Other files</source>
        <translation>Ostale datoteke</translation>
    </message>
    <message>
        <source>No files in conversation...</source>
        <translation>Nema datoteka u razgovoru...</translation>
    </message>
    <message>
        <source>No images in conversation...</source>
        <translation>Nema slika u razgovoru...</translation>
    </message>
    <message>
        <source>File: </source>
        <translation>Datoteka: </translation>
    </message>
    <message>
        <source>Sender: </source>
        <translation>Pošiljatelj: </translation>
    </message>
    <message>
        <source>Date: </source>
        <translation>Datum: </translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation>Prikaži u punoj veličini</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Prilagodi prozoru</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Spremi datoteku kao...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>The file could not be saved as %1: %2. Choose another folder or name.</source>
        <translation>Datoteku nije moguće spremiti kao %1: %2. Odaberite drugu mapu ili drugi naziv.</translation>
    </message>
</context>
<context>
    <name>ChatterlyTextBrowser</name>
    <message>
        <source>Copy file</source>
        <translation>Kopiraj datoteku</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Kopiraj poveznicu</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Kopiraj tekst</translation>
    </message>
</context>
<context>
    <name>ChatterlyVID</name>
    <message>
        <source>No active transmissions</source>
        <translation>Nema aktivnih prijenosa</translation>
    </message>
    <message>
        <source>No active transmisions. Closing the window.</source>
        <translation>Nema aktivnih prijenosa. Prozor se zatvara.</translation>
    </message>
</context>
<context>
    <name>ChatterlyVoIP</name>
    <message>
        <source>Loging to VoIP failed</source>
        <translation>Prijava na VoIP nije uspjela</translation>
    </message>
    <message>
        <source>Loging VoIP failed. &lt;br&gt;Check if there is another application that is logged &lt;br&gt;with your account number.</source>
        <translation>Prijava na VoIP nije uspjela. &lt;br&gt;Provjerite je li neki drugi program prijavljen &lt;br&gt;s brojem Vašeg računa.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>Internal number</source>
        <translation>Interni broj</translation>
    </message>
    <message>
        <source>The maximum number of calls has been reached!</source>
        <translation>Dosegnut je najveći broj poziva!</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of audio problems! &lt;br&gt;&lt;br&gt;Please do steps:&lt;br&gt; - check connection of a microphone &lt;br&gt; - check connection of  a speaker &lt;br&gt; - check application Preferences-&gt;VoIP to confirm your audio settings&lt;br&gt; - check microphone permission in Windows settings&lt;br&gt; - check for usage selected audio device by other application.</source>
        <translation>Poziv nije moguć zbog problema sa zvukom! &lt;br&gt;&lt;br&gt;Učinite sljedeće:&lt;br&gt; - provjerite je li mikrofon priključen &lt;br&gt; - provjerite je li zvučnik priključen &lt;br&gt; - u programu provjerite Postavke-&gt;VoIP i potvrdite postavke zvuka&lt;br&gt; - provjerite dopuštenje za mikrofon u postavkama sustava Windows&lt;br&gt; - provjerite koristi li odabrani zvučni uređaj neki drugi program.</translation>
    </message>
    <message>
        <source>Error while call</source>
        <translation>Pogreška tijekom poziva</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Skriveni broj</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>the call window&apos;s green button that dials (a verb)</extracomment>
        <translation>Nazovi</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Završi</translation>
    </message>
    <message>
        <source>Transfering:</source>
        <translation>Prespajanje:</translation>
    </message>
    <message>
        <source>Handset raised</source>
        <translation>Slušalica podignuta</translation>
    </message>
    <message>
        <source>Answer</source>
        <extracomment>the call window&apos;s button that takes the ringing call (a verb)</extracomment>
        <translation>Javi se</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Odbij</translation>
    </message>
    <message>
        <source>Calling:</source>
        <translation>Zove:</translation>
    </message>
    <message>
        <source>Call waiting</source>
        <translation>Poziv na čekanju</translation>
    </message>
    <message>
        <source>Conversation with:</source>
        <translation>Razgovor s:</translation>
    </message>
    <message>
        <source>Calling to:</source>
        <translation>Poziva se:</translation>
    </message>
    <message>
        <source>Dialing</source>
        <translation>Biranje</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Prekini poziv</translation>
    </message>
    <message>
        <source>Proceeding call</source>
        <translation>Uspostavljanje poziva</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Prekinuto</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Unable to join the conference.</source>
        <translation>Nije moguće pridružiti se konferenciji.</translation>
    </message>
    <message>
        <source>Busy - try again later</source>
        <translation>Zauzeto – pokušajte ponovno kasnije</translation>
    </message>
    <message>
        <source>No answer from the phone server - check the network</source>
        <translation>Nema odgovora telefonskog poslužitelja – provjerite mrežu</translation>
    </message>
    <message>
        <source>The phone server cannot be reached - check the network</source>
        <translation>Telefonski poslužitelj nije dostupan – provjerite mrežu</translation>
    </message>
    <message>
        <source>The phone server refused the password - log in again</source>
        <translation>Telefonski poslužitelj odbio je lozinku – ponovno se prijavite</translation>
    </message>
    <message>
        <source>The phone server does not know this number</source>
        <translation>Telefonski poslužitelj ne poznaje ovaj broj</translation>
    </message>
    <message>
        <source>The phone server refused the call</source>
        <translation>Telefonski poslužitelj odbio je poziv</translation>
    </message>
    <message>
        <source>The phone server ended the call</source>
        <translation>Telefonski poslužitelj završio je poziv</translation>
    </message>
    <message>
        <source>The call ended before it was answered</source>
        <translation>Poziv je završio prije nego što je prihvaćen</translation>
    </message>
    <message>
        <source>Connection to the phone server was lost</source>
        <translation>Izgubljena je veza s telefonskim poslužiteljem</translation>
    </message>
    <message>
        <source>Headset not found, using the default device</source>
        <translation>Slušalice nisu pronađene, koristi se zadani uređaj</translation>
    </message>
    <message>
        <source>The call that rings must be answered or rejected first: a ringing call cannot wait while another number is called.</source>
        <translation>Na poziv koji zvoni najprije se treba javiti ili ga odbiti: poziv koji zvoni ne može čekati dok se zove drugi broj.</translation>
    </message>
    <message>
        <source>The PBX allows no second call here: end the current call first.</source>
        <translation>Centrala ovdje ne dopušta drugi poziv: najprije završite trenutačni poziv.</translation>
    </message>
    <message>
        <source>Headset disconnected, using the default device</source>
        <translation>Slušalice su odspojene, koristi se zadani uređaj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Calling %1…</source>
        <translation>Pozivam %1…</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Nema odgovora</translation>
    </message>
    <message>
        <source>Headset disconnected: microphone %1, sound %2</source>
        <translation>Slušalice su odspojene: mikrofon %1, zvuk %2</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of unknown error (%1).</source>
        <translation>Poziv nije moguće uspostaviti zbog nepoznate pogreške (%1).</translation>
    </message>
    <message>
        <source>Disconnected - %1</source>
        <translation>Prekinuto – %1</translation>
    </message>
</context>
<context>
    <name>ChatterlyWindow</name>
    <message>
        <source>All tabs list</source>
        <translation>Popis svih kartica</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obavijest</translation>
    </message>
    <message>
        <source>The clipboard is shared between&lt;br&gt; your Nimbletalker applications.</source>
        <translation>Međuspremnik se dijeli između&lt;br&gt; Vaših programa Nimbletalker.</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Razgovori</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Međuspremnik</translation>
    </message>
    <message>
        <source>Canceling conference</source>
        <translation>Otkazivanje konferencije</translation>
    </message>
    <message>
        <source>You had created the conference &quot;%1&quot; but not send any message. You can discard the conference or apply to create it without message.</source>
        <translation>Stvorili ste konferenciju „%1”, ali niste poslali nijednu poruku. Konferenciju možete odbaciti ili je primijeniti i stvoriti bez poruke.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Pogreška</translation>
    </message>
    <message>
        <source>No PBX connection.</source>
        <translation>Nema veze s centralom.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave the conference?</source>
        <translation>Jeste li sigurni da želite napustiti konferenciju?</translation>
    </message>
    <message>
        <source>&lt;br&gt; If you choose Yes:&lt;br&gt;</source>
        <translation>&lt;br&gt; Ako odaberete Da:&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference will not be created&lt;br&gt;</source>
        <translation> - konferencija neće biti stvorena&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference participants will not be able to use it&lt;br&gt;</source>
        <translation> - sudionici konferencije neće je moći koristiti&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you will not receive new messages&lt;br&gt;</source>
        <translation> - nećete primati nove poruke&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you won&apos;t be able to send messages&lt;br&gt;</source>
        <translation> - nećete moći slati poruke&lt;br&gt;</translation>
    </message>
    <message>
        <source> - only conference owner can bring you back&lt;br&gt;</source>
        <translation> - samo Vas vlasnik konferencije može ponovno dodati&lt;br&gt;</translation>
    </message>
    <message>
        <source>Leaving the conference.</source>
        <translation>Napuštanje konferencije.</translation>
    </message>
</context>
<context>
    <name>CloseWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Close conversation file explorer (ESC)</source>
        <translation>Zatvori preglednik datoteka razgovora (Esc)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>The link &quot;%1&quot; was not dialled: only a SIP address whose user part is a phone number can be dialled.</source>
        <translation>Poveznica „%1” nije birana: birati se može samo SIP adresa čiji je korisnički dio telefonski broj.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: it holds no phone number.</source>
        <translation>Poveznica „%1” nije birana: ne sadrži telefonski broj.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: a phone number may hold only digits, *, # and a + at its start, %2 characters at most.</source>
        <translation>Poveznica „%1” nije birana: telefonski broj smije sadržavati samo znamenke, *, # i + na početku, a njegova duljina ne smije premašiti %2.</translation>
    </message>
</context>
<context>
    <name>ConferenceDataWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Mute chat notifications</source>
        <translation>Utišaj obavijesti o porukama</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nikad</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>today</source>
        <translation>danas</translation>
    </message>
    <message>
        <source>always</source>
        <translation>uvijek</translation>
    </message>
    <message>
        <source>Mute is on now, disable?</source>
        <translation>Utišavanje je uključeno. Isključiti?</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Primijeni</translation>
    </message>
    <message>
        <source>Add parts</source>
        <translation>Dodaj sudionike</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Change subject</source>
        <translation>Promijeni temu</translation>
    </message>
    <message>
        <source>Leaving the conference</source>
        <translation>Napuštanje konferencije</translation>
    </message>
    <message>
        <source>Leave conference</source>
        <translation>Napusti konferenciju</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Napusti</translation>
    </message>
    <message>
        <source>You are no longer a part of this conference.</source>
        <translation>Više niste sudionik ove konferencije.</translation>
    </message>
    <message>
        <source>Delete parts</source>
        <translation>Ukloni sudionike</translation>
    </message>
    <message>
        <source>Continue in main window</source>
        <translation>Nastavi u glavnom prozoru</translation>
    </message>
</context>
<context>
    <name>ConferenceItemDelegate</name>
    <message>
        <source>You</source>
        <translation>Vi</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>Piše...</translation>
    </message>
</context>
<context>
    <name>ConferenceItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Ukloni sudionika</translation>
    </message>
    <message>
        <source>Join to conference call</source>
        <translation>Pridruži se konferencijskom pozivu</translation>
    </message>
    <message>
        <source>(No actions...)</source>
        <translation>(Nema radnji...)</translation>
    </message>
    <message>
        <source>Removing participant.</source>
        <translation>Uklanjanje sudionika.</translation>
    </message>
    <message>
        <source>You can&apos;t remove participants while adding. Finish adding first.</source>
        <translation>Sudionike nije moguće uklanjati tijekom dodavanja. Najprije dovršite dodavanje.</translation>
    </message>
    <message>
        <source>Are you sure you want to remove &quot;%1&quot;?</source>
        <translation>Jeste li sigurni da želite ukloniti „%1”?</translation>
    </message>
</context>
<context>
    <name>ConversationItemDelegate</name>
    <message>
        <source>Today</source>
        <translation>Danas</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Jučer</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>said of a conversation with no messages yet (an adjective)</extracomment>
        <translation>Novo</translation>
    </message>
</context>
<context>
    <name>ConversationItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>ConversationManipulation</name>
    <message>
        <source>Outgoing call </source>
        <translation>Odlazni poziv </translation>
    </message>
    <message>
        <source>Received call </source>
        <translation>Primljeni poziv </translation>
    </message>
    <message>
        <source>Unanswered call </source>
        <translation>Neodgovoreni poziv </translation>
    </message>
    <message>
        <source>Conference call - start </source>
        <translation>Konferencijski poziv – početak </translation>
    </message>
    <message>
        <source>End of call </source>
        <translation>Kraj poziva </translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduciraj</translation>
    </message>
    <message>
        <source>Click to view</source>
        <translation>Kliknite za prikaz</translation>
    </message>
    <message>
        <source>Click to save</source>
        <translation>Kliknite za spremanje</translation>
    </message>
    <message>
        <source>Can&apos;t upload file: </source>
        <translation>Nije moguće poslati datoteku: </translation>
    </message>
    <message>
        <source>Can&apos;t download file: </source>
        <translation>Nije moguće preuzeti datoteku: </translation>
    </message>
    <message>
        <source>Download again.</source>
        <translation>Preuzmi ponovno.</translation>
    </message>
    <message>
        <source>Transfering file: </source>
        <translation>Prijenos datoteke: </translation>
    </message>
    <message>
        <source>Added to the conference: </source>
        <translation>Dodano u konferenciju: </translation>
    </message>
    <message>
        <source>Changed the name o this conference: </source>
        <translation>Novi naziv konferencije: </translation>
    </message>
    <message>
        <source>Removed from the conference: </source>
        <translation>Uklonjeno iz konferencije: </translation>
    </message>
    <message>
        <source>Left the conference.</source>
        <translation>Korisnik je napustio konferenciju.</translation>
    </message>
    <message>
        <source>once</source>
        <translation>jednom</translation>
    </message>
    <message>
        <source>one hour</source>
        <translation>na jedan sat</translation>
    </message>
    <message>
        <source>one day</source>
        <translation>na jedan dan</translation>
    </message>
    <message>
        <source>until further notice</source>
        <translation>do daljnjega</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>nepoznato vrijeme</translation>
    </message>
    <message>
        <source>(You can share your location only from Nimbletalker.mobile version.)</source>
        <translation>(Lokaciju možete dijeliti samo iz mobilne verzije Nimbletalker.mobile.)</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Zahtjev za dopuštenje praćenja lokacije je odbijen.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Dopuštenje za praćenje lokacije je opozvano.</translation>
    </message>
    <message>
        <source>The sender could not send the file: </source>
        <translation>Pošiljatelj nije mogao poslati datoteku: </translation>
    </message>
    <message>
        <source>Send again.</source>
        <translation>Pošalji ponovno.</translation>
    </message>
    <message>
        <source>Location from %1</source>
        <translation>Lokacija od %1</translation>
    </message>
    <message>
        <source>Request to share location for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Zahtjev za dijeljenje lokacije: %1</translation>
    </message>
    <message>
        <source>Location shared for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Lokacija podijeljena: %1</translation>
    </message>
</context>
<context>
    <name>DialString</name>
    <message>
        <source>No number given</source>
        <translation>Broj nije unesen</translation>
    </message>
    <message>
        <source>Not a phone number</source>
        <translation>Nije telefonski broj</translation>
    </message>
    <message>
        <source>No number given. Please type a number in the field &quot;Search&quot;.</source>
        <translation>Broj nije unesen. Upišite broj u polje „Traži”.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be dialled: a number may hold only digits, *, # and a + at its start; blanks, dashes, dots and brackets are left out.</source>
        <translation>„%1” nije moguće birati: broj smije sadržavati samo znamenke, *, # i + na početku; razmaci, crtice, točke i zagrade se izostavljaju.</translation>
    </message>
</context>
<context>
    <name>DialogForURL</name>
    <message>
        <source>Dialog</source>
        <translation>Dijalog</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozorenje!</translation>
    </message>
    <message>
        <source>Provide an URL or choose &apos;Cancel&apos;.</source>
        <translation>Unesite URL ili odaberite „Odustani”.</translation>
    </message>
</context>
<context>
    <name>DialogPasswordAsk</name>
    <message>
        <source>Dialog</source>
        <translation>Dijalog</translation>
    </message>
    <message>
        <source>The preferences window is locked. Enter the password or contact with administrator.</source>
        <translation>Prozor postavki je zaključan. Unesite lozinku ili se obratite administratoru.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>You must enter your current password to enable this option.</source>
        <translation>Za uključivanje ove mogućnosti morate unijeti trenutačnu lozinku.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Pogreška</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Neispravna lozinka.</translation>
    </message>
</context>
<context>
    <name>DialogSaveConference</name>
    <message>
        <source>Save conference</source>
        <translation>Spremi konferenciju</translation>
    </message>
    <message>
        <source>Save changes in conference:</source>
        <translation>Spremi promjene konferencije:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spremi</translation>
    </message>
    <message>
        <source>Save as new conference (needs free space on desktop)</source>
        <translation>Spremi kao novu konferenciju (potrebno je slobodno mjesto na radnoj površini)</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Novi naziv:</translation>
    </message>
    <message>
        <source>Save as new</source>
        <translation>Spremi kao novu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
</context>
<context>
    <name>DownloadWriter</name>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Nije moguće spremiti datoteku %1: %2.</translation>
    </message>
    <message>
        <source>The folder %1 does not allow the file to be written.</source>
        <translation>Mapa %1 ne dopušta zapisivanje datoteke.</translation>
    </message>
    <message>
        <source>The file cannot be written in the folder %1.</source>
        <translation>Datoteku nije moguće zapisati u mapu %1.</translation>
    </message>
    <message>
        <source>The disk is full: the folder %1 has no room for the file.</source>
        <translation>Disk je pun: u mapi %1 nema mjesta za datoteku.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Mapu %1 nije moguće stvoriti.</translation>
    </message>
</context>
<context>
    <name>DynamicWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Click to open call window</source>
        <translation>Kliknite za otvaranje prozora poziva</translation>
    </message>
    <message>
        <source>Rozmowa!!!!</source>
        <translation>Razgovor!!!!</translation>
    </message>
    <message>
        <source>Cancel transfer</source>
        <translation>Otkaži prespajanje</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nepoznato</translation>
    </message>
</context>
<context>
    <name>EditGroupWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Dodaj grupu</translation>
    </message>
    <message>
        <source>&lt;i&gt;This group is public - every &lt;br/&gt;change made to it will be visible &lt;br/&gt;for other users of this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Ova je grupa javna – svaka &lt;br/&gt;promjena u njoj bit će vidljiva &lt;br/&gt;ostalim korisnicima ovog poslužitelja.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naziv:</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the group is seen by everyone (an adjective for &quot;group&quot;)</extracomment>
        <translation>Javna</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Omiljena</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Uredi grupu</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Izbriši grupu</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozorenje!</translation>
    </message>
    <message>
        <source>A group must contain a valid &lt;b&gt;name&lt;/b&gt;. &lt;br&gt;Supply a valid name for the group...</source>
        <translation>Grupa mora imati valjan &lt;b&gt;naziv&lt;/b&gt;. &lt;br&gt;Unesite valjan naziv grupe...</translation>
    </message>
    <message>
        <source>Something went wrong. Group was not added/modified.</source>
        <translation>Nešto nije u redu. Grupa nije dodana/izmijenjena.</translation>
    </message>
    <message>
        <source>This group is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Ova grupa više nije u imeniku: uklonjena je na centrali.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Nema se što izbrisati.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the editor; Cancel closes it.</source>
        <translation>Ništa nije poslano. Ono što ste upisali još je u uređivaču; Odustani ga zatvara.</translation>
    </message>
    <message>
        <source>This group was changed on the PBX while you were editing it. The editor now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Ova grupa promijenjena je na centrali dok ste je uređivali. Uređivač sada prikazuje te promjene ondje gdje niste ništa mijenjali i zadržava ono što ste upisali.&lt;br&gt;Još ništa nije poslano: ponovno pritisnite Ok za spremanje.</translation>
    </message>
</context>
<context>
    <name>FileTransferManager</name>
    <message>
        <source>Error</source>
        <translation>Pogreška</translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Nije moguće otvoriti datoteku %1: %2.</translation>
    </message>
    <message>
        <source>File transfer manager</source>
        <translation>Upravitelj prijenosa datoteka</translation>
    </message>
    <message>
        <source>Can&apos;t upload file:</source>
        <translation>Nije moguće poslati datoteku:</translation>
    </message>
    <message>
        <source>The file is larger than the %1 MB that the PBX allows for files.</source>
        <translation>Datoteka je veća od %1 MB, koliko centrala dopušta za datoteke.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer did not say where it keeps the file.</source>
        <translation>Odgovor poslužitelja datoteka ne navodi gdje se datoteka čuva.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large: it takes files of up to %1 MB.</source>
        <translation>Poslužitelj datoteka odbio je datoteku kao preveliku: prima datoteke do %1 MB.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large.</source>
        <translation>Poslužitelj datoteka odbio je datoteku kao preveliku.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to send files.</source>
        <translation>Poslužitelj datoteka nije prihvatio dopuštenje za slanje datoteka.</translation>
    </message>
    <message>
        <source>The file server does not take files of this kind.</source>
        <translation>Poslužitelj datoteka ne prima datoteke ove vrste.</translation>
    </message>
    <message>
        <source>The file server refused the file.</source>
        <translation>Poslužitelj datoteka odbio je datoteku.</translation>
    </message>
    <message>
        <source>The file server refused the file (%1).</source>
        <translation>Poslužitelj datoteka odbio je datoteku (%1).</translation>
    </message>
    <message>
        <source>The file server was too busy to take the file.</source>
        <translation>Poslužitelj datoteka bio je prezauzet da bi primio datoteku.</translation>
    </message>
    <message>
        <source>The file server failed to store the file.</source>
        <translation>Poslužitelj datoteka nije uspio pohraniti datoteku.</translation>
    </message>
    <message>
        <source>The file server closed the connection before the file was stored.</source>
        <translation>Poslužitelj datoteka zatvorio je vezu prije nego što je datoteka pohranjena.</translation>
    </message>
    <message>
        <source>The file server did not answer in time.</source>
        <translation>Poslužitelj datoteka nije odgovorio na vrijeme.</translation>
    </message>
    <message>
        <source>The file server&apos;s certificate was not accepted.</source>
        <translation>Certifikat poslužitelja datoteka nije prihvaćen.</translation>
    </message>
    <message>
        <source>The file server could not be reached.</source>
        <translation>Poslužitelj datoteka nije dostupan.</translation>
    </message>
    <message>
        <source>The PBX did not take the file&apos;s announcement.</source>
        <translation>Centrala nije prihvatila najavu datoteke.</translation>
    </message>
    <message>
        <source>The program no longer knows which file to send.</source>
        <translation>Program više ne zna koju datoteku treba poslati.</translation>
    </message>
    <message>
        <source>The file is no longer at %1.</source>
        <translation>Datoteka više nije na mjestu %1.</translation>
    </message>
    <message numerus="yes">
        <source>Tried %n times.</source>
        <translation>
            <numerusform>Pokušano %n put.</numerusform>
            <numerusform>Pokušano %n puta.</numerusform>
            <numerusform>Pokušano %n puta.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file server never sent the whole file.</source>
        <translation>Poslužitelj datoteka nije poslao cijelu datoteku.</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation>Datoteku nije moguće spremiti.</translation>
    </message>
    <message>
        <source>The file server no longer has the file.</source>
        <translation>Poslužitelj datoteka više nema tu datoteku.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to fetch files.</source>
        <translation>Poslužitelj datoteka nije prihvatio dopuštenje za preuzimanje datoteka.</translation>
    </message>
    <message>
        <source>The file server failed to send the file (error %1).</source>
        <translation>Poslužitelj datoteka nije uspio poslati datoteku (pogreška %1).</translation>
    </message>
    <message>
        <source>The file server refused to send the file (error %1).</source>
        <translation>Poslužitelj datoteka odbio je poslati datoteku (pogreška %1).</translation>
    </message>
    <message>
        <source>The connection to the file server was lost before the whole file came.</source>
        <translation>Veza s poslužiteljem datoteka prekinuta je prije nego što je stigla cijela datoteka.</translation>
    </message>
    <message>
        <source>The server sent more than announced.</source>
        <translation>Poslužitelj je poslao više nego što je najavio.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer was not understood.</source>
        <translation>Odgovor poslužitelja datoteka nije razumljiv.</translation>
    </message>
</context>
<context>
    <name>FindInChatWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Traži...</translation>
    </message>
    <message>
        <source>Found messeges. Current/All</source>
        <translation>Pronađene poruke. Trenutačna/sve</translation>
    </message>
    <message>
        <source>Previous (Arrow Up)</source>
        <translation>Prethodno (strelica gore)</translation>
    </message>
    <message>
        <source>Next (Arrow Down)</source>
        <translation>Sljedeće (strelica dolje)</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Zatvori (Esc)</translation>
    </message>
</context>
<context>
    <name>FormEmojiPicker</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>GroupForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>HLMB_AddNewToDesktopWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>You are going to edit/add contact to desktop. You can type Name and number by hand or clik on any number in history or book.</source>
        <translation>Uređujete ili dodajete kontakt na radnu površinu. Ime i broj možete upisati ručno ili kliknuti bilo koji broj u povijesti ili imeniku.</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Broj:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Ime:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message numerus="yes">
        <source>Name (up to %n characters):</source>
        <translation>
            <numerusform>Naziv (najviše %n znak):</numerusform>
            <numerusform>Naziv (najviše %n znaka):</numerusform>
            <numerusform>Naziv (najviše %n znakova):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_AnnouncementFilesManager</name>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Najave zahtijevaju šifrirani (https) web-modul centrale. Zamolite administratora centrale da ga uključi.</translation>
    </message>
    <message>
        <source>Upload fail. The sound file cannot be read.</source>
        <translation>Slanje nije uspjelo. Zvučnu datoteku nije moguće pročitati.</translation>
    </message>
    <message>
        <source>Download success.</source>
        <translation>Preuzimanje je uspjelo.</translation>
    </message>
    <message>
        <source>Download fail. App error. Try Again later.</source>
        <translation>Preuzimanje nije uspjelo. Pogreška programa. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Download fail. Server error. Try Again later.</source>
        <translation>Preuzimanje nije uspjelo. Pogreška poslužitelja. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Download fail. There is no file for this announcement. Upload first.</source>
        <translation>Preuzimanje nije uspjelo. Za ovu najavu ne postoji datoteka. Najprije je pošaljite.</translation>
    </message>
    <message>
        <source>Download fail. Network error. Try Again later.</source>
        <translation>Preuzimanje nije uspjelo. Mrežna pogreška. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Download fail. Unknown error. Try Again later.</source>
        <translation>Preuzimanje nije uspjelo. Nepoznata pogreška. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Upload success.</source>
        <translation>Slanje je uspjelo.</translation>
    </message>
    <message>
        <source>Upload fail. Server error. Try Again later.</source>
        <translation>Slanje nije uspjelo. Pogreška poslužitelja. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Upload fail. Network error. Try Again later.</source>
        <translation>Slanje nije uspjelo. Mrežna pogreška. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Upload fail. Unknown error. Try Again later.</source>
        <translation>Slanje nije uspjelo. Nepoznata pogreška. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Download fail. The server sent more than announced.</source>
        <translation>Preuzimanje nije uspjelo. Poslužitelj je poslao više nego što je najavio.</translation>
    </message>
    <message>
        <source>Download fail. The disk is full: the folder %1 has no room for the file.</source>
        <translation>Preuzimanje nije uspjelo. Disk je pun: u mapi %1 nema mjesta za datoteku.</translation>
    </message>
    <message>
        <source>Download fail. The folder %1 does not allow the file to be written.</source>
        <translation>Preuzimanje nije uspjelo. Mapa %1 ne dopušta zapisivanje datoteke.</translation>
    </message>
    <message>
        <source>Download fail. The file cannot be written in the folder %1.</source>
        <translation>Preuzimanje nije uspjelo. Datoteku nije moguće zapisati u mapu %1.</translation>
    </message>
</context>
<context>
    <name>HLMB_CCButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Pozivi:</translation>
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
        <translation>Nepoznata naredba za</translation>
    </message>
    <message>
        <source>Add part</source>
        <translation>Dodaj sudionika</translation>
    </message>
    <message>
        <source>Add momentary part</source>
        <translation>Dodaj privremenog sudionika</translation>
    </message>
    <message>
        <source>Alredy in conference</source>
        <translation>Već je u konferenciji</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Ukloni sudionika</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofon isključen: za sve</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofon uključen: za sve</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofon isključen</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofon uključen</translation>
    </message>
    <message>
        <source>Only one speaks: ON</source>
        <translation>„Govori samo jedan”: uključeno</translation>
    </message>
    <message>
        <source>Only one speaks: OFF</source>
        <translation>„Govori samo jedan”: isključeno</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Spoji</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Spajanje</translation>
    </message>
    <message>
        <source>Disconnect by conference part or pbx</source>
        <translation>Vezu prekinuo sudionik konferencije ili centrala</translation>
    </message>
    <message>
        <source>Disconnect by console</source>
        <translation>Vezu prekinula konzola</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Početak konferencije</translation>
    </message>
    <message>
        <source>Conference finished by PBX</source>
        <translation>Konferenciju završila centrala</translation>
    </message>
    <message>
        <source>Conference finished by console</source>
        <translation>Konferenciju završila konzola</translation>
    </message>
    <message>
        <source>Pause on</source>
        <translation>Pauza uključena</translation>
    </message>
    <message>
        <source>Pause off</source>
        <translation>Pauza isključena</translation>
    </message>
    <message>
        <source>Conference desktop full. Can&apos;t add</source>
        <translation>Konferencijska radna površina je puna. Dodavanje nije moguće</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t add</source>
        <translation>Dosegnuta je najveća veličina konferencije (%1). Dodavanje nije moguće</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t call to all parts.</source>
        <translation>Dosegnuta je najveća veličina konferencije (%1). Nije moguće nazvati sve sudionike.</translation>
    </message>
    <message>
        <source>Prepared for call </source>
        <translation>Pripremljeno za poziv </translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Sudionik je prekinuo vezu</translation>
    </message>
    <message>
        <source>Click to change name</source>
        <translation>Kliknite za promjenu naziva</translation>
    </message>
    <message>
        <source>Change name</source>
        <translation>Promijeni naziv</translation>
    </message>
    <message>
        <source>Save conference</source>
        <translation>Spremi konferenciju</translation>
    </message>
    <message>
        <source>Close conference</source>
        <translation>Zatvori konferenciju</translation>
    </message>
    <message>
        <source>Conference name</source>
        <translation>Naziv konferencije</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Prekini poziv</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the room&apos;s members</extracomment>
        <translation>Nazovi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potvrdi</translation>
    </message>
    <message>
        <source>Confirm call?</source>
        <translation>Potvrditi poziv?</translation>
    </message>
    <message>
        <source>Confirm disconnect?</source>
        <translation>Potvrditi prekid veze?</translation>
    </message>
    <message>
        <source>All off</source>
        <extracomment>the tool tip of the button that turns every participant&apos;s microphone off (&quot;All on&quot;: on)</extracomment>
        <translation>Svi mikrofoni isključeni</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Svi mikrofoni uključeni</translation>
    </message>
    <message>
        <source>Only one speaks</source>
        <translation>Govori samo jedan</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Akustično uklanjanje šuma</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Utišaj pozadinu kad nema glasa</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Razine</translation>
    </message>
    <message>
        <source>Show or hide the voice level and silence time</source>
        <translation>Prikaži ili sakrij razinu glasa i vrijeme tišine</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(zadano)</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Razina glasa</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Vrijeme tišine</translation>
    </message>
    <message>
        <source>All conference parts:</source>
        <translation>Svi sudionici konferencije:</translation>
    </message>
    <message>
        <source>Ringing:</source>
        <translation>Zvoni:</translation>
    </message>
    <message>
        <source>Connected:</source>
        <translation>Spojeni:</translation>
    </message>
    <message>
        <source>Event log:</source>
        <translation>Zapisnik događaja:</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Spremi zapisnik događaja u datoteku</translation>
    </message>
    <message>
        <source>Start conversation</source>
        <translation>Započni razgovor</translation>
    </message>
    <message>
        <source>Pause conversation</source>
        <translation>Pauziraj razgovor</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>The conference is modified. Save changes?</source>
        <translation>Konferencija je izmijenjena. Spremiti promjene?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Spremi datoteku kao...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Pogreška pri spremanju</translation>
    </message>
    <message>
        <source>The event log could not be written to %1: %2</source>
        <translation>Zapisnik događaja nije moguće zapisati u %1: %2</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference goes on.</source>
        <translation>Nije potvrđeno unutar 5 sekundi: konferencija se nastavlja.</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference was not called.</source>
        <translation>Nije potvrđeno unutar 5 sekundi: konferencija nije sazvana.</translation>
    </message>
    <message>
        <source>Connection to the PBX lost: the conference&apos;s state is not known</source>
        <translation>Veza s centralom izgubljena: stanje konferencije nije poznato</translation>
    </message>
    <message>
        <source>The PBX refused to start the conference</source>
        <translation>Centrala je odbila pokrenuti konferenciju</translation>
    </message>
    <message>
        <source>The PBX did not answer: the conference was not started</source>
        <translation>Centrala nije odgovorila: konferencija nije pokrenuta</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktoChooserDialog</name>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>The selected file contains multiple desktops. Select which one to import.</source>
        <translation>Odabrana datoteka sadrži više radnih površina. Odaberite koju želite uvesti.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopManager</name>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Priprema programa. Pričekajte...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Pogreška</translation>
    </message>
    <message>
        <source>Can&apos;t export Desktop.</source>
        <translation>Radnu površinu nije moguće izvesti.</translation>
    </message>
    <message>
        <source>Export error</source>
        <translation>Pogreška izvoza</translation>
    </message>
    <message>
        <source>Desktop export is now impossible. Try again later.</source>
        <translation>Izvoz radne površine trenutačno nije moguć. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Spremi datoteku kao...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Gotovo</translation>
    </message>
    <message>
        <source>Desktop exported.</source>
        <translation>Radna površina je izvezena.</translation>
    </message>
    <message>
        <source>Can&apos;t import Desktop.</source>
        <translation>Radnu površinu nije moguće uvesti.</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Pogreška uvoza</translation>
    </message>
    <message>
        <source>Desktop import is now impossible. Try again later.</source>
        <translation>Uvoz radne površine trenutačno nije moguć. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otvori datoteku</translation>
    </message>
    <message>
        <source>Desktop data files (*.data)</source>
        <translation>Podatkovne datoteke radne površine (*.data)</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Datoteku nije moguće otvoriti.</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>Neispravan format datoteke.</translation>
    </message>
    <message>
        <source>Missing protocol version.</source>
        <translation>Nedostaje verzija protokola.</translation>
    </message>
    <message>
        <source>Protocol version mismatch. Cannot import.</source>
        <translation>Verzija protokola se ne podudara. Uvoz nije moguć.</translation>
    </message>
    <message>
        <source>All desktops imported.</source>
        <translation>Sve su radne površine uvezene.</translation>
    </message>
    <message>
        <source>Desktop imported.</source>
        <translation>Radna površina je uvezena.</translation>
    </message>
    <message>
        <source>Importing. Please wait...</source>
        <translation>Uvoz u tijeku. Pričekajte...</translation>
    </message>
    <message numerus="yes">
        <source>Tiles hidden on this desktop: %n. They do not fit on this screen: move them up and to the left, or turn off &quot;Bigger size&quot;.</source>
        <translation>
            <numerusform>Na ovoj radnoj površini skrivena je %n pločica. Ne stane na ovaj zaslon: pomaknite je gore i ulijevo ili isključite „Veća veličina”.</numerusform>
            <numerusform>Na ovoj radnoj površini skrivene su %n pločice. Ne stanu na ovaj zaslon: pomaknite ih gore i ulijevo ili isključite „Veća veličina”.</numerusform>
            <numerusform>Na ovoj radnoj površini skriveno je %n pločica. Ne stanu na ovaj zaslon: pomaknite ih gore i ulijevo ili isključite „Veća veličina”.</numerusform>
        </translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Radna površina %1</translation>
    </message>
    <message>
        <source>There is no folder %1. Choose another folder.</source>
        <translation>Mapa %1 ne postoji. Odaberite drugu mapu.</translation>
    </message>
    <message>
        <source>%1 is a folder. Choose another name.</source>
        <translation>%1 je mapa. Odaberite drugi naziv.</translation>
    </message>
    <message>
        <source>Files cannot be saved in the folder %1. Choose another folder.</source>
        <translation>U mapu %1 nije moguće spremati datoteke. Odaberite drugu mapu.</translation>
    </message>
    <message>
        <source>The file %1 cannot be replaced. Choose another name.</source>
        <translation>Datoteku %1 nije moguće zamijeniti. Odaberite drugi naziv.</translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1; the disk may be full. Choose another place.</source>
        <translation>Datoteku nije moguće zapisati u mapu %1; disk je možda pun. Odaberite drugo mjesto.</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopWidget</name>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation>Pogreška pri kopiranju</translation>
    </message>
    <message>
        <source>Can&apos;t copy conference because desktop is full.</source>
        <translation>Konferenciju nije moguće kopirati jer je radna površina puna.</translation>
    </message>
    <message>
        <source>Copy of:</source>
        <translation>Kopija:</translation>
    </message>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Priprema programa. Pričekajte...</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemDelegate</name>
    <message>
        <source>Outgoing call</source>
        <translation>Odlazni poziv</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Dolazni poziv</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Propušteni poziv</translation>
    </message>
    <message>
        <source>Call answered by someone else</source>
        <translation>Poziv koji je primio netko drugi</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Govorna pošta</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Start time: %1</source>
        <translation>Vrijeme početka: %1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Trajanje: %1</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Traži...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Broj</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Vrijeme početka</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Trajanje</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>the column of the call&apos;s recording (a noun)</extracomment>
        <translation>Snimka</translation>
    </message>
    <message>
        <source>Additional information</source>
        <translation>Dodatne informacije</translation>
    </message>
    <message>
        <source>Last seven days</source>
        <translation>Zadnjih sedam dana</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Ovaj mjesec</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>the call history&apos;s filters: calls of any date, and calls of every kind (&quot;Incoming&quot;, &quot;Outgoing&quot;, &quot;Missed&quot;)</extracomment>
        <translation>Sve</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Dolazni</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Odlazni</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Propušteni</translation>
    </message>
    <message>
        <source>Received by someone</source>
        <translation>Primio netko drugi</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Govorna pošta</translation>
    </message>
    <message>
        <source>Conferences</source>
        <translation>Konferencije</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Snimljeni</translation>
    </message>
    <message>
        <source>&amp;Call %1</source>
        <translation>&amp;Nazovi %1</translation>
    </message>
    <message>
        <source>&amp;Add the number to the book</source>
        <translation>&amp;Dodaj broj u imenik</translation>
    </message>
    <message>
        <source>&amp;Play the recording</source>
        <translation>&amp;Reproduciraj snimku</translation>
    </message>
    <message>
        <source>Show the whole additional &amp;information</source>
        <translation>Prikaži sve dodatne &amp;informacije</translation>
    </message>
</context>
<context>
    <name>HLMB_LDAPwidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Traži...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Traži</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ZAUSTAVI</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Ponovno učitaj</translation>
    </message>
    <message>
        <source>No LDAP server is set. Enter it in the LDAP settings.</source>
        <translation>LDAP poslužitelj nije postavljen. Unesite ga u postavkama LDAP-a.</translation>
    </message>
    <message>
        <source>The LDAP server &quot;%1&quot; is neither a host name nor an ldap:// or ldaps:// address. Correct it in the LDAP settings.</source>
        <translation>LDAP poslužitelj „%1” nije ni naziv računala ni adresa ldap:// ili ldaps://. Ispravite ga u postavkama LDAP-a.</translation>
    </message>
    <message>
        <source>The server returned too many records. Type more characters.</source>
        <translation>Poslužitelj je vratio previše zapisa. Upišite više znakova.</translation>
    </message>
    <message>
        <source>Type something to search on LDAP server...</source>
        <translation>Upišite nešto za pretraživanje LDAP poslužitelja...</translation>
    </message>
    <message>
        <source>LDAP contacts loading...</source>
        <translation>Učitavanje LDAP kontakata...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Brojevi</translation>
    </message>
    <message>
        <source>Add to book</source>
        <translation>Dodaj u imenik</translation>
    </message>
    <message>
        <source>LDAP finished with errors.</source>
        <translation>Pretraživanje LDAP-a završeno je s pogreškama.</translation>
    </message>
    <message>
        <source>Conection OK</source>
        <translation>Veza je u redu</translation>
    </message>
    <message>
        <source>Found contacts:</source>
        <translation>Pronađeni kontakti:</translation>
    </message>
    <message>
        <source>LDAP finished.</source>
        <translation>Pretraživanje LDAP-a je završeno.</translation>
    </message>
    <message>
        <source>No contacts.</source>
        <translation>Nema kontakata.</translation>
    </message>
    <message>
        <source>LDAP search stopped.</source>
        <translation>LDAP pretraživanje je zaustavljeno.</translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation>Pretraživanje je zaustavljeno.</translation>
    </message>
    <message numerus="yes">
        <source>The search base is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Baza pretraživanja dulja je od %n znaka. Skratite je u postavkama LDAP-a.</numerusform>
            <numerusform>Baza pretraživanja dulja je od %n znaka. Skratite je u postavkama LDAP-a.</numerusform>
            <numerusform>Baza pretraživanja dulja je od %n znakova. Skratite je u postavkama LDAP-a.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The name filter is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Filtar imena dulji je od %n znaka. Skratite ga u postavkama LDAP-a.</numerusform>
            <numerusform>Filtar imena dulji je od %n znaka. Skratite ga u postavkama LDAP-a.</numerusform>
            <numerusform>Filtar imena dulji je od %n znakova. Skratite ga u postavkama LDAP-a.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A number attribute is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Atribut broja dulji je od %n znaka. Skratite ga u postavkama LDAP-a.</numerusform>
            <numerusform>Atribut broja dulji je od %n znaka. Skratite ga u postavkama LDAP-a.</numerusform>
            <numerusform>Atribut broja dulji je od %n znakova. Skratite ga u postavkama LDAP-a.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search is longer than %n characters. Type a shorter text or use fewer number attributes.</source>
        <translation>
            <numerusform>Pretraživanje je dulje od %n znaka. Upišite kraći tekst ili koristite manje atributa broja.</numerusform>
            <numerusform>Pretraživanje je dulje od %n znaka. Upišite kraći tekst ili koristite manje atributa broja.</numerusform>
            <numerusform>Pretraživanje je dulje od %n znakova. Upišite kraći tekst ili koristite manje atributa broja.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s answer was too large and the search was ended. Type more characters.</source>
        <translation>Odgovor poslužitelja bio je prevelik i pretraživanje je prekinuto. Upišite više znakova.</translation>
    </message>
    <message>
        <source>Stop the search (Esc)</source>
        <translation>Zaustavite pretraživanje (Esc)</translation>
    </message>
    <message numerus="yes">
        <source>LDAP contacts loaded.(count: %n)</source>
        <translation>
            <numerusform>LDAP kontakti su učitani (%n kontakt).</numerusform>
            <numerusform>LDAP kontakti su učitani (%n kontakta).</numerusform>
            <numerusform>LDAP kontakti su učitani (%n kontakata).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_LinesContainerWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Tekstna oznaka</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parkiranje</translation>
    </message>
    <message>
        <source>Conference parts</source>
        <translation>Sudionici konferencije</translation>
    </message>
</context>
<context>
    <name>HLMB_MainTabsCornerWidget</name>
    <message>
        <source>Edit conference members:</source>
        <translation>Uredi članove konferencije:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Dodano:</translation>
    </message>
    <message>
        <source>Refuse to add:</source>
        <translation>Odbijeno dodavanje:</translation>
    </message>
    <message>
        <source>Alredy on list:</source>
        <translation>Već na popisu:</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimiziraj</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izlaz</translation>
    </message>
    <message>
        <source>Desktop locked.
Click to unlock.</source>
        <translation>Radna površina je zaključana.
Kliknite za otključavanje.</translation>
    </message>
    <message>
        <source>Desktop unlocked.
Click to lock.</source>
        <translation>Radna površina je otključana.
Kliknite za zaključavanje.</translation>
    </message>
    <message>
        <source>Desktop unlocked</source>
        <translation>Radna površina je otključana</translation>
    </message>
    <message>
        <source>Book locked.
Click to unlock.</source>
        <translation>Imenik je zaključan.
Kliknite za otključavanje.</translation>
    </message>
    <message>
        <source>Book unlocked.
Click to lock.</source>
        <translation>Imenik je otključan.
Kliknite za zaključavanje.</translation>
    </message>
    <message>
        <source>Book unlocked</source>
        <translation>Imenik je otključan</translation>
    </message>
    <message>
        <source>Conference desktop locked.
Click to unlock.</source>
        <translation>Konferencijska radna površina je zaključana.
Kliknite za otključavanje.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked.
Click to lock.</source>
        <translation>Konferencijska radna površina je otključana.
Kliknite za zaključavanje.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked</source>
        <translation>Konferencijska radna površina je otključana</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferencePageWidget</name>
    <message>
        <source>Event log:</source>
        <translation>Zapisnik događaja:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Očisti</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spremi</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Spremi zapisnik događaja u datoteku</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zatvori</translation>
    </message>
    <message>
        <source>Permanent members list</source>
        <translation>Popis stalnih članova</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Broj</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ukloni</translation>
    </message>
    <message>
        <source>Save and send to PBX</source>
        <translation>Spremi i pošalji centrali</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>In this table you can see all static members of this conference. If you want to: </source>
        <translation>U ovoj su tablici svi stalni članovi ove konferencije. Ako želite: </translation>
    </message>
    <message>
        <source> - add more members go to any place in app (book, history, phone...) and click on number; </source>
        <translation> - dodati još članova, idite na bilo koje mjesto u programu (imenik, povijest, telefon...) i kliknite broj; </translation>
    </message>
    <message>
        <source> - add or delete member to/from conference desktop use checkbox in table.  </source>
        <translation> - dodati člana na konferencijsku radnu površinu ili ga s nje ukloniti, koristite potvrdni okvir u tablici.  </translation>
    </message>
    <message>
        <source>Unknown commwnd for</source>
        <translation>Nepoznata naredba za</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofon isključen: za sve</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofon uključen: za sve</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofon isključen</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofon uključen</translation>
    </message>
    <message>
        <source>Part connect</source>
        <translation>Sudionik spojen</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Početak konferencije</translation>
    </message>
    <message>
        <source>Conference finished</source>
        <translation>Konferencija završena</translation>
    </message>
    <message>
        <source>Part dialing</source>
        <translation>Sudionik bira</translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Sudionik je prekinuo vezu</translation>
    </message>
    <message>
        <source>Part released while dialing</source>
        <translation>Sudionik je prekinuo vezu tijekom biranja</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Nespremljene promjene</translation>
    </message>
    <message>
        <source>There are unsaved changes in conference. What do you want to do?</source>
        <translation>Konferencija ima nespremljene promjene. Što želite učiniti?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Spremi datoteku kao...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>There in no more empty slots on conference desktop. </source>
        <translation>Na konferencijskoj radnoj površini više nema slobodnih mjesta. </translation>
    </message>
    <message>
        <source>You can change number of slots in options.</source>
        <translation>Broj mjesta možete promijeniti u mogućnostima.</translation>
    </message>
    <message>
        <source>Try to remove unnecessary members.</source>
        <translation>Pokušajte ukloniti nepotrebne članove.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>Pin to conference
desktop</source>
        <translation>Prikvači na konferencijsku
radnu površinu</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferenceTabWidget</name>
    <message>
        <source>Dialing</source>
        <translation>Biranje</translation>
    </message>
    <message>
        <source>Bridged</source>
        <translation>Spojeno</translation>
    </message>
    <message>
        <source>Join me</source>
        <translation>Pridruži me</translation>
    </message>
    <message>
        <source>Microphones on for all</source>
        <translation>Mikrofoni uključeni za sve</translation>
    </message>
    <message>
        <source>Microphones off for all</source>
        <translation>Mikrofoni isključeni za sve</translation>
    </message>
    <message>
        <source>Call all members</source>
        <translation>Nazovi sve članove</translation>
    </message>
    <message>
        <source>Disconnect all</source>
        <translation>Prekini vezu sa svima</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Prekinuta veza s centralom</translation>
    </message>
    <message>
        <source>Choose a conference room for this place</source>
        <translation>Odaberite konferencijsku sobu za ovo mjesto</translation>
    </message>
    <message>
        <source>Do you really want to remove this confernence from tab? </source>
        <translation>Želite li doista ukloniti ovu konferenciju s kartice? </translation>
    </message>
    <message>
        <source>Edit conference settings</source>
        <translation>Uredi postavke konferencije</translation>
    </message>
    <message>
        <source>Edit conference members</source>
        <translation>Uredi članove konferencije</translation>
    </message>
    <message>
        <source>Show conference logs</source>
        <translation>Prikaži zapisnike konferencije</translation>
    </message>
    <message>
        <source>Romove form tabs</source>
        <translation>Ukloni s kartica</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozorenje!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Ovu konferenciju ne možete uređivati jer niste administrator.</translation>
    </message>
    <message>
        <source>Another user is editing this conference.</source>
        <translation>Ovu konferenciju uređuje drugi korisnik.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferenceSettingsWidget</name>
    <message>
        <source>Conference settings</source>
        <translation>Postavke konferencije</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naziv:</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <source>Big conference (more than 150 users)</source>
        <translation>Velika konferencija (više od 150 korisnika)</translation>
    </message>
    <message>
        <source>Only allow conference admins to talk</source>
        <translation>Dopusti govor samo administratorima konferencije</translation>
    </message>
    <message>
        <source>Hang up all members when last admin exit</source>
        <translation>Prekini vezu svim članovima kad izađe posljednji administrator</translation>
    </message>
    <message>
        <source>Users cannot talk until a conference admin is in the conference</source>
        <translation>Korisnici ne mogu govoriti dok administrator konferencije nije u konferenciji</translation>
    </message>
    <message>
        <source>Melody when only one member</source>
        <translation>Melodija kad je prisutan samo jedan član</translation>
    </message>
    <message>
        <source>Welcome annonucemnet</source>
        <translation>Pozdravna najava</translation>
    </message>
    <message>
        <source>New member announcement</source>
        <translation>Najava novog člana</translation>
    </message>
    <message>
        <source>announcement</source>
        <translation>najava</translation>
    </message>
    <message>
        <source>announcement and name</source>
        <translation>najava i ime</translation>
    </message>
    <message>
        <source>Announcements language: </source>
        <translation>Jezik najava: </translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>poljski</translation>
    </message>
    <message>
        <source>English</source>
        <translation>engleski</translation>
    </message>
    <message>
        <source>Members settings</source>
        <translation>Postavke članova</translation>
    </message>
    <message>
        <source>Auto ringing</source>
        <translation>Automatsko zvonjenje</translation>
    </message>
    <message>
        <source>Non-desktop members muted by default</source>
        <translation>Članovi izvan radne površine prema zadanim postavkama imaju isključen mikrofon</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Akustično uklanjanje šuma</translation>
    </message>
    <message>
        <source>Detect talk</source>
        <translation>Otkrivanje govora</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Utišaj pozadinu kad nema glasa</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Razina glasa</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(zadano)</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Vrijeme tišine</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>a verb: puts the room&apos;s settings back as they were</extracomment>
        <translation>Vrati na zadano</translation>
    </message>
    <message>
        <source>Upload new announcement file to PBX</source>
        <translation>Pošalji novu datoteku najave centrali</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Pošalji</translation>
    </message>
    <message>
        <source>Download current announcement file from PBX</source>
        <translation>Preuzmi trenutačnu datoteku najave s centrale</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Preuzmi</translation>
    </message>
    <message>
        <source>Text to synthesize (The text will be sent to the PBX, then an audio announcement will be generated from it. You can listen to the generated announcement by downloading it using the button above)</source>
        <translation>Tekst za sintezu (tekst će biti poslan centrali, koja će iz njega stvoriti zvučnu najavu. Stvorenu najavu možete poslušati tako da je preuzmete gumbom iznad)</translation>
    </message>
    <message>
        <source>The script above is synthesised into a sound file. Use proper punctuation. Square brackets enclose comments that are not spoken, e.g. [unintelligible sound]. A maximum of 3000 script characters per sound file allowed. A break tag with a time property inserts silence, e.g. &lt;break time=&quot;2s&quot;/&gt;. A sub tag with an alias property changes the pronunciation, e.g. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</source>
        <translation>Gornji se tekst sintetizira u zvučnu datoteku. Koristite ispravnu interpunkciju. Uglate zagrade okružuju komentare koji se ne izgovaraju, npr. [nerazumljiv zvuk]. Dopušteno je najviše 3000 znakova teksta po zvučnoj datoteci. Oznaka break sa svojstvom time umeće tišinu, npr. &lt;break time=&quot;2s&quot;/&gt;. Oznaka sub sa svojstvom alias mijenja izgovor, npr. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Pošalji tekst</translation>
    </message>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Najave zahtijevaju šifrirani (https) web-modul centrale. Zamolite administratora centrale da ga uključi.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>You can&apos;t change conference desktop size 
because there is at least one member placed
 in removed part of desktop. Plese move it up.</source>
        <translation>Veličinu konferencijske radne površine nije moguće promijeniti 
jer se barem jedan član nalazi
 u uklonjenom dijelu radne površine. Pomaknite ga prema gore.</translation>
    </message>
    <message>
        <source>Automatically ring all fixed members 
when the first participant enters the conference room.</source>
        <translation>Automatski nazovi sve stalne članove 
kad prvi sudionik uđe u konferencijsku sobu.</translation>
    </message>
    <message>
        <source>conference_welcome</source>
        <translation>pozdrav_konferencije</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otvori datoteku</translation>
    </message>
    <message>
        <source>Sound files (*.wav *.mp3)</source>
        <translation>Zvučne datoteke (*.wav *.mp3)</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Spremi datoteku kao...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>Transfering. Please wait...</source>
        <translation>Prijenos u tijeku. Pričekajte...</translation>
    </message>
    <message>
        <source>Transfer completed successfully.</source>
        <translation>Prijenos je uspješno dovršen.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferencesListAllWidget</name>
    <message>
        <source>Choose conference</source>
        <translation>Odaberite konferenciju</translation>
    </message>
    <message>
        <source>List of conferences which you can administrate:</source>
        <translation>Popis konferencija kojima možete upravljati:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nijedna</translation>
    </message>
</context>
<context>
    <name>HLMB_WidgetForSingleCall</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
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
        <translation>Ukloni iz konferencije</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Spoji</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Prekini vezu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Disconnect?</source>
        <translation>Prekinuti vezu?</translation>
    </message>
</context>
<context>
    <name>HLMB_bookWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <translation>Upravljanje grupama</translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation>Dodaj novu grupu</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Uredi grupu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Uredi</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Izbriši grupu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Izbriši</translation>
    </message>
    <message>
        <source>Manage contacts</source>
        <translation>Upravljanje kontaktima</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši kontakt</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi kontakt</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj novi kontakt</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Traži...</translation>
    </message>
    <message>
        <source>lock</source>
        <translation>zaključaj</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interni</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Skriveni</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Additional 
Information</source>
        <translation>Dodatne 
informacije</translation>
    </message>
    <message>
        <source>All numbers</source>
        <translation>Svi brojevi</translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation>Svi kontakti</translation>
    </message>
    <message>
        <source>Internal numbers</source>
        <translation>Interni brojevi</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the groups of the phone book that everyone sees (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Javni</translation>
    </message>
    <message>
        <source>Private</source>
        <extracomment>the user&apos;s own groups of the phone book (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Privatni</translation>
    </message>
    <message>
        <source>You are adding number: &lt;b&gt;%1&lt;/b&gt; to contacts book. &lt;br&gt;Create new contact or choose one from a list and edit it to add number from history.</source>
        <translation>Dodajete broj &lt;b&gt;%1&lt;/b&gt; u imenik kontakata. &lt;br&gt;Stvorite novi kontakt ili odaberite postojeći s popisa i uredite ga kako biste dodali broj iz povijesti.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Imenik</translation>
    </message>
</context>
<context>
    <name>HLMB_staticConferencesWidget</name>
    <message>
        <source>Warning!</source>
        <translation>Upozorenje!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Ovu konferenciju ne možete uređivati jer niste administrator.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>The PBX did not grant permission to edit. Please try again later.</source>
        <translation>Centrala nije dala dopuštenje za uređivanje. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Unable to edit conference.</source>
        <translation>Konferenciju nije moguće urediti.</translation>
    </message>
</context>
<context>
    <name>HLMBi_MoreInfoForm</name>
    <message>
        <source>Close</source>
        <translation>Zatvori</translation>
    </message>
</context>
<context>
    <name>HistoryItemDelegate</name>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>notifications silenced</source>
        <translation>obavijesti utišane</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obavijest</translation>
    </message>
    <message>
        <source>Click to open latest events window</source>
        <translation>Kliknite za otvaranje prozora nedavnih događaja</translation>
    </message>
    <message>
        <source>Doors opened</source>
        <translation>Vrata otvorena</translation>
    </message>
    <message>
        <source>Doors closed</source>
        <translation>Vrata zatvorena</translation>
    </message>
    <message>
        <source>Doors ALARM</source>
        <translation>ALARM vrata</translation>
    </message>
    <message>
        <source>Doors unknown state</source>
        <translation>Nepoznato stanje vrata</translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation>Odlazni poziv</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Dolazni poziv</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Propušteni poziv</translation>
    </message>
    <message>
        <source>Received by someone call</source>
        <translation>Poziv koji je primio netko drugi</translation>
    </message>
    <message>
        <source>Voice Mail</source>
        <translation>Govorna pošta</translation>
    </message>
    <message>
        <source>Incoming message</source>
        <translation>Dolazna poruka</translation>
    </message>
    <message>
        <source>Outgoing message</source>
        <translation>Odlazna poruka</translation>
    </message>
    <message>
        <source>Incoming SMS</source>
        <translation>Dolazni SMS</translation>
    </message>
    <message>
        <source>Outgoing SMS</source>
        <translation>Odlazni SMS</translation>
    </message>
    <message>
        <source>Conference call</source>
        <translation>Konferencijski poziv</translation>
    </message>
    <message>
        <source>No data.</source>
        <translation>Nema podataka.</translation>
    </message>
    <message>
        <source>(not read yet)</source>
        <translation>(još nije pročitano)</translation>
    </message>
    <message>
        <source> Outgoing call</source>
        <translation> Odlazni poziv</translation>
    </message>
    <message>
        <source> Incoming call</source>
        <translation> Dolazni poziv</translation>
    </message>
    <message>
        <source> Missed call</source>
        <translation> Propušteni poziv</translation>
    </message>
    <message>
        <source> Other</source>
        <translation> Ostalo</translation>
    </message>
    <message>
        <source>You are not a participant of any conference</source>
        <translation>Niste sudionik nijedne konferencije</translation>
    </message>
    <message>
        <source>Desktop: available</source>
        <translation>Računalo: dostupan</translation>
    </message>
    <message>
        <source>Desktop: do not disturb</source>
        <translation>Računalo: „Ne uznemiravaj”</translation>
    </message>
    <message>
        <source>Desktop: be right back</source>
        <translation>Računalo: odmah se vraćam</translation>
    </message>
    <message>
        <source>Desktop: unavailable</source>
        <translation>Računalo: nedostupan</translation>
    </message>
    <message>
        <source>Desktop: %1</source>
        <extracomment>a presence state the program does not know; %1 is the PBX&apos;s own word for it</extracomment>
        <translation>Računalo: %1</translation>
    </message>
    <message>
        <source>Mobile: available</source>
        <translation>Mobitel: dostupan</translation>
    </message>
    <message>
        <source>Number of unread events: %1</source>
        <translation>Nepročitani događaji: %1</translation>
    </message>
</context>
<context>
    <name>HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Otvori prozor nedavnih događaja</translation>
    </message>
</context>
<context>
    <name>Hlmb_bookItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>ImageViewerWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Spremi datoteku kao...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>The picture could not be saved as &quot;%1&quot;: %2. Choose another folder or name.</source>
        <translation>Sliku nije moguće spremiti kao „%1”: %2. Odaberite drugu mapu ili drugi naziv.</translation>
    </message>
</context>
<context>
    <name>InstanceWrapForVLC</name>
    <message>
        <source>No active transmissions</source>
        <translation>Nema aktivnih prijenosa</translation>
    </message>
    <message>
        <source>No active transmisions. Window will be closed.</source>
        <translation>Nema aktivnih prijenosa. Prozor će se zatvoriti.</translation>
    </message>
    <message>
        <source>Camera stream is back</source>
        <translation>Prijenos s kamere je ponovno uspostavljen</translation>
    </message>
    <message>
        <source>Camera stream lost, trying again</source>
        <translation>Prijenos s kamere je izgubljen, ponovni pokušaj</translation>
    </message>
    <message>
        <source>The camera refused the user name or password</source>
        <translation>Kamera je odbila korisničko ime ili lozinku</translation>
    </message>
    <message>
        <source>Camera not reachable, trying again</source>
        <translation>Kamera nije dostupna, ponovni pokušaj</translation>
    </message>
</context>
<context>
    <name>LMBWidget</name>
    <message>
        <source>Contact details</source>
        <translation>Pojedinosti o kontaktu</translation>
    </message>
    <message>
        <source>Chat with subscriber</source>
        <translation>Razgovor porukama s pretplatnikom</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Poruke</translation>
    </message>
    <message>
        <source>Call extension number</source>
        <translation>Nazovi interni broj</translation>
    </message>
    <message>
        <source>number - description</source>
        <translation>broj – opis</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopiraj broj u međuspremnik</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Otvaranje vrata</translation>
    </message>
    <message>
        <source>Open recent events window</source>
        <translation>Otvori prozor nedavnih događaja</translation>
    </message>
    <message>
        <source>Open recent events</source>
        <translation>Otvori nedavne događaje</translation>
    </message>
    <message>
        <source>Ask to share the user&apos;s location</source>
        <translation>Zatraži dijeljenje lokacije korisnika</translation>
    </message>
    <message>
        <source>Watch location </source>
        <translation>Prati lokaciju </translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Obavijesti o dostupnosti</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Uzvrati poziv</translation>
    </message>
    <message>
        <source>Add to favorite</source>
        <translation>Dodaj u omiljene</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi kontakt</translation>
    </message>
    <message>
        <source>Add to contacts</source>
        <translation>Dodaj u kontakte</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši kontakt</translation>
    </message>
    <message>
        <source>Call number</source>
        <translation>Nazovi broj</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Ukloni iz omiljenih</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj u omiljene</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Dopuštenje za lokaciju je dano. 
Kliknite za otvaranje lokacije.</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Prikaži na karti</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Nema dopuštenja za lokaciju. 
Kliknite kako biste ga zatražili.</translation>
    </message>
    <message>
        <source>Ask for location</source>
        <translation>Zatraži lokaciju</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dijalog</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;No license file available&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;Datoteka licence nije dostupna&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licence</translation>
    </message>
</context>
<context>
    <name>LineEdit_KeyListener</name>
    <message>
        <source>About adding shortcut</source>
        <translation>O dodavanju prečaca</translation>
    </message>
    <message>
        <source>You can use alphanumeric keys (A to Z and 0 to 9) and function keys (F1 to F12) alone or combined with Shift, Ctrl or Alt, to create a shortcut for the application&apos;s main window.</source>
        <translation>Za prečac glavnog prozora programa možete koristiti alfanumeričke tipke (od A do Z i od 0 do 9) i funkcijske tipke (od F1 do F12), samostalno ili u kombinaciji sa Shift, Ctrl ili Alt.</translation>
    </message>
</context>
<context>
    <name>LinkDialer</name>
    <message>
        <source>%1 was not dialled: the program is not connected to the PBX. Use the link again once the program is connected.</source>
        <translation>Broj %1 nije biran: program nije povezan s centralom. Ponovno upotrijebite poveznicu kad se program poveže.</translation>
    </message>
</context>
<context>
    <name>ListRowForm</name>
    <message>
        <source>Cannot be picked as a participant</source>
        <translation>Ne može se odabrati kao sudionik</translation>
    </message>
    <message>
        <source>Pick as a participant, or click again to leave out</source>
        <translation>Odaberite kao sudionika ili ponovno kliknite za izostavljanje</translation>
    </message>
</context>
<context>
    <name>LoggerXML</name>
    <message>
        <source>To PBX &lt;------&lt;&lt;&lt; From NTKR 	 	</source>
        <translation>Prema centrali &lt;------&lt;&lt;&lt; Od NTKR 	 	</translation>
    </message>
    <message>
        <source>From PBX &gt;&gt;&gt;------&gt; to NTKR  	 	</source>
        <translation>Od centrale &gt;&gt;&gt;------&gt; prema NTKR  	 	</translation>
    </message>
</context>
<context>
    <name>MainSortFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Omiljeni</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Svi kontakti</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Interni brojevi</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Javni</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privatni</translation>
    </message>
    <message>
        <source>Add &amp;new group</source>
        <translation>Dodaj &amp;novu grupu</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>Dodaj u &amp;omiljene</translation>
    </message>
    <message>
        <source>&amp;Edit group</source>
        <translation>&amp;Uredi grupu</translation>
    </message>
    <message>
        <source>Delete g&amp;roup</source>
        <translation>Izbriši g&amp;rupu</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Ukloni iz omiljenih</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj u omiljene</translation>
    </message>
</context>
<context>
    <name>MainVidWindow</name>
    <message>
        <source>Nimbletalker Cameras</source>
        <translation>Nimbletalker – kamere</translation>
    </message>
    <message>
        <source>Zablokuj na 4</source>
        <translation>Zaključaj na 4</translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation>Maksimiziraj</translation>
    </message>
    <message>
        <source>End transmissions</source>
        <translation>Završi prijenose</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>the door-phone window&apos;s menu of the cameras to open</extracomment>
        <translation>Otvori</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Mogućnosti</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>Način prikaza</translation>
    </message>
    <message>
        <source>Area No 1</source>
        <translation>Područje br. 1</translation>
    </message>
    <message>
        <source>Add camera transmision to area 1</source>
        <translation>Dodaj prijenos s kamere u područje 1</translation>
    </message>
    <message>
        <source>Area No 2</source>
        <translation>Područje br. 2</translation>
    </message>
    <message>
        <source>Add camera transmision to area 2</source>
        <translation>Dodaj prijenos s kamere u područje 2</translation>
    </message>
    <message>
        <source>Area No 3</source>
        <translation>Područje br. 3</translation>
    </message>
    <message>
        <source>Add camera transmision to area 3</source>
        <translation>Dodaj prijenos s kamere u područje 3</translation>
    </message>
    <message>
        <source>Area No 4</source>
        <translation>Područje br. 4</translation>
    </message>
    <message>
        <source>Add camera transmision to area 4</source>
        <translation>Dodaj prijenos s kamere u područje 4</translation>
    </message>
    <message>
        <source>One transmission visible</source>
        <translation>Vidljiv jedan prijenos</translation>
    </message>
    <message>
        <source>Only one transmission will be visible</source>
        <translation>Bit će vidljiv samo jedan prijenos</translation>
    </message>
    <message>
        <source>Up to four visible</source>
        <translation>Vidljiva do četiri</translation>
    </message>
    <message>
        <source>Up to four transmissions visible</source>
        <translation>Vidljiva do četiri prijenosa</translation>
    </message>
    <message>
        <source>Close transmission %1&amp;</source>
        <translation>Zatvori prijenos %1&amp;</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Zatvori</translation>
    </message>
    <message>
        <source>L&amp;ock on 4</source>
        <translation>Z&amp;aključaj na 4</translation>
    </message>
    <message>
        <source>M&amp;aximalize</source>
        <translation>&amp;Maksimiziraj</translation>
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
        <translation>M&amp;inimiziraj</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open last transmission from a camera</source>
        <translation>Otvori zadnji prijenos s kamere</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Premjesti prozor na zadani položaj</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zatvori prozor</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zatvori Nimbletalker</translation>
    </message>
    <message>
        <source>Recents</source>
        <translation>Nedavno</translation>
    </message>
    <message>
        <source>RECENTS</source>
        <translation>NEDAVNO</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakti</translation>
    </message>
    <message>
        <source>CONTACTS</source>
        <translation>KONTAKTI</translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation>Pozivni centar</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Učitavanje...</translation>
    </message>
    <message>
        <source>Book:</source>
        <translation>Imenik:</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>čeka</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Pozivi:</translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation>Poruke:</translation>
    </message>
    <message>
        <source>Above you can see a list of the conferences and notices you are participating in.</source>
        <translation>Iznad je popis konferencija i obavijesti u kojima sudjelujete.</translation>
    </message>
    <message>
        <source>All participants can read and write messages in the conference</source>
        <translation>Svi sudionici mogu čitati i pisati poruke u konferenciji</translation>
    </message>
    <message>
        <source>New conference</source>
        <translation>Nova konferencija</translation>
    </message>
    <message>
        <source>Only the maker can write in the notice. &lt;br&gt;The other participants can only read the messages.</source>
        <translation>Samo autor može pisati u obavijesti. &lt;br&gt;Ostali sudionici mogu samo čitati poruke.</translation>
    </message>
    <message>
        <source>New notice</source>
        <translation>Nova obavijest</translation>
    </message>
    <message>
        <source>Above, select the participants.</source>
        <translation>Iznad odaberite sudionike.</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Tema:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Otvori postavke</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj novi kontakt</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Međuspremnik</translation>
    </message>
    <message>
        <source>Conferences/Notices</source>
        <translation>Konferencije/obavijesti</translation>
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
        <translation>Prijava/odjava računa</translation>
    </message>
    <message>
        <source>ACC</source>
        <translation>ACC</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Ne uznemiravaj</translation>
    </message>
    <message>
        <source>DND</source>
        <translation>DND</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Otvori postavke preusmjeravanja</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>RMBMenu</source>
        <translation>Kontekstni izbornik</translation>
    </message>
    <message>
        <source>Mark missed calls as read</source>
        <translation>Označi propuštene pozive kao pročitane</translation>
    </message>
    <message>
        <source>Mark all as read</source>
        <translation>Označi sve kao pročitano</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>&amp;Dodaj u omiljene</translation>
    </message>
    <message>
        <source>&amp;Edit contact</source>
        <translation>&amp;Uredi kontakt</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši kontakt</translation>
    </message>
    <message>
        <source>&amp;Mark all as read</source>
        <translation>Označi &amp;sve kao pročitano</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odgovor centrale</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Usluga nije dostupna</translation>
    </message>
    <message>
        <source>Configure your account.</source>
        <translation>Konfigurirajte svoj račun.</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Priprema</translation>
    </message>
    <message>
        <source>Camera &amp;view</source>
        <translation>Prika&amp;z kamera</translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation>&amp;Kontakti</translation>
    </message>
    <message>
        <source>&amp;Recents</source>
        <translation>&amp;Nedavno</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Postavke</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Po&amp;moć</translation>
    </message>
    <message>
        <source>&amp;About Nimbletalker</source>
        <translation>&amp;O programu Nimbletalker</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Izlaz</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Neispravno</translation>
    </message>
    <message>
        <source>
You have new things to view.</source>
        <translation>
Imate novih stavki za pregled.</translation>
    </message>
    <message>
        <source>
You have new calls in CC.</source>
        <translation>
Imate nove pozive u CC-u.</translation>
    </message>
    <message>
        <source>
No calls in CC.</source>
        <translation>
Nema poziva u CC-u.</translation>
    </message>
    <message>
        <source>Above, add the participants.</source>
        <translation>Iznad dodajte sudionike.</translation>
    </message>
    <message>
        <source>Above, select the new participants.</source>
        <translation>Iznad odaberite nove sudionike.</translation>
    </message>
    <message>
        <source>Conference to big.</source>
        <translation>Konferencija je prevelika.</translation>
    </message>
    <message>
        <source>The maximum number of conference participants has been reached.</source>
        <translation>Dosegnut je najveći broj sudionika konferencije.</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>You have to add at least one part to the conference.</source>
        <translation>U konferenciju morate dodati barem jednog sudionika.</translation>
    </message>
    <message>
        <source>Conf.</source>
        <translation>Konf.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obavijest</translation>
    </message>
    <message>
        <source>Add to conference</source>
        <translation>Dodaj u konferenciju</translation>
    </message>
    <message>
        <source>Invoke account</source>
        <translation>Prijavi račun</translation>
    </message>
    <message>
        <source>Account invoked ok number:</source>
        <translation>Račun je uspješno prijavljen, broj:</translation>
    </message>
    <message>
        <source>Click to revoke.</source>
        <translation>Kliknite za odjavu.</translation>
    </message>
    <message>
        <source>No account invoked</source>
        <translation>Nijedan račun nije prijavljen</translation>
    </message>
    <message>
        <source>The phone book and the history cannot be kept: the program&apos;s data folder cannot be written. Presence and calls are shown as they happen.</source>
        <translation>Imenik i povijest nije moguće čuvati: u mapu podataka programa ne može se pisati. Prisutnost i pozivi prikazuju se kako se događaju.</translation>
    </message>
    <message>
        <source>Conf. %1</source>
        <extracomment>a new conference&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Konf. %1</translation>
    </message>
    <message>
        <source>Notice %1</source>
        <extracomment>a new notice group&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Obavijest %1</translation>
    </message>
    <message>
        <source>Changes are not being saved: the disk is full or the program&apos;s data folder cannot be written. What is shown stays, and the program saves again by itself once it can.</source>
        <translation>Promjene se ne spremaju: disk je pun ili se u mapu s podacima programa ne može pisati. Ono što je prikazano ostaje, a program će sam ponovno početi spremati čim to bude moguće.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Imenik</translation>
    </message>
</context>
<context>
    <name>MainWindowAccMode</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Premjesti prozor na zadani položaj</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zatvori prozor</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zatvori Nimbletalker</translation>
    </message>
    <message>
        <source>Work only with a logged in account.</source>
        <translation>Rad samo s prijavljenim računom.</translation>
    </message>
    <message>
        <source>Number </source>
        <translation>Broj </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>PIN kôd</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Prijavi</translation>
    </message>
    <message>
        <source>Connected with PBX</source>
        <translation>Spojeno s centralom</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Prekinuta veza s centralom</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Potrebni su i broj i PIN.</translation>
    </message>
</context>
<context>
    <name>MainWindowHelmsboard</name>
    <message>
        <source>Building
Conferences...</source>
        <translation>Izrada
konferencija...</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: dials the typed number</extracomment>
        <translation>Nazovi</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Radna površina</translation>
    </message>
    <message>
        <source>Book</source>
        <extracomment>the tab of the phone book (a noun)</extracomment>
        <translation>Imenik</translation>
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
        <translation>Povijest</translation>
    </message>
    <message>
        <source>Static conferences</source>
        <translation>Stalne konferencije</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Izbriši</translation>
    </message>
    <message>
        <source>Conference
rooms</source>
        <translation>Konferencijske
sobe</translation>
    </message>
    <message>
        <source>No number given</source>
        <translation>Broj nije unesen</translation>
    </message>
    <message>
        <source>No phone number was given. Please supply a valid number in the field &quot;Search&quot;</source>
        <translation>Telefonski broj nije unesen. Upišite valjan broj u polje „Traži”</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>First, you have to open any conferece.</source>
        <translation>Najprije morate otvoriti neku konferenciju.</translation>
    </message>
    <message>
        <source>First, you must complete the current conference edition.</source>
        <translation>Najprije morate dovršiti trenutačno uređivanje konferencije.</translation>
    </message>
    <message>
        <source>Conference:</source>
        <translation>Konferencija:</translation>
    </message>
</context>
<context>
    <name>MapViewer</name>
    <message>
        <source>Users location</source>
        <translation>Lokacija korisnika</translation>
    </message>
    <message>
        <source>Waiting for position...</source>
        <translation>Čekanje na položaj...</translation>
    </message>
</context>
<context>
    <name>MessageBeingWrittenWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Scroll to bottom</source>
        <translation>Pomakni se na dno</translation>
    </message>
    <message>
        <source>Scroll to new</source>
        <translation>Pomakni se na nove</translation>
    </message>
</context>
<context>
    <name>MessageBoxSMS</name>
    <message>
        <source>Transfered file.</source>
        <translation>Datoteka je prenesena.</translation>
    </message>
    <message>
        <source>Transfer file failed.</source>
        <translation>Prijenos datoteke nije uspio.</translation>
    </message>
    <message>
        <source>User added to the conference...</source>
        <translation>Korisnik je dodan u konferenciju...</translation>
    </message>
    <message>
        <source>User has removed from conference...</source>
        <translation>Korisnik je uklonjen iz konferencije...</translation>
    </message>
    <message>
        <source>User has left the conference.</source>
        <translation>Korisnik je napustio konferenciju.</translation>
    </message>
    <message>
        <source>Request to share location.</source>
        <translation>Zahtjev za dijeljenje lokacije.</translation>
    </message>
    <message>
        <source>Location shared.</source>
        <translation>Lokacija je podijeljena.</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Zahtjev za dopuštenje praćenja lokacije je odbijen.</translation>
    </message>
    <message>
        <source>Location.</source>
        <translation>Lokacija.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Dopuštenje za praćenje lokacije je opozvano.</translation>
    </message>
    <message>
        <source>Conference call - start</source>
        <translation>Konferencijski poziv – početak</translation>
    </message>
    <message>
        <source>Calls and messages.</source>
        <translation>Pozivi i poruke.</translation>
    </message>
    <message>
        <source>Few messages.</source>
        <translation>Nekoliko poruka.</translation>
    </message>
    <message>
        <source>Few calls.</source>
        <translation>Nekoliko poziva.</translation>
    </message>
    <message>
        <source>The user has changed the name of the conference to: %1</source>
        <translation>Korisnik je promijenio naziv konferencije u: %1</translation>
    </message>
    <message>
        <source>Nimbletalker Info</source>
        <translation>Nimbletalker – obavijest</translation>
    </message>
</context>
<context>
    <name>MessagingMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Application state</source>
        <translation>Stanje programa</translation>
    </message>
    <message>
        <source>Application state:</source>
        <translation>Stanje programa:</translation>
    </message>
    <message>
        <source>Phone state</source>
        <translation>Stanje telefona</translation>
    </message>
    <message>
        <source>Phone state:</source>
        <translation>Stanje telefona:</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentar</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Komentar:</translation>
    </message>
    <message>
        <source>Show/hide more...</source>
        <translation>Prikaži/sakrij više...</translation>
    </message>
    <message>
        <source>Search in chat (Ctrl+F)</source>
        <translation>Traži u razgovoru (Ctrl+F)</translation>
    </message>
    <message>
        <source>Open the conversation files browser</source>
        <translation>Otvori preglednik datoteka razgovora</translation>
    </message>
    <message>
        <source>Disable mute notifications</source>
        <translation>Isključi utišavanje obavijesti</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Nazovi</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the running call of the conference</extracomment>
        <translation>Pridruži se</translation>
    </message>
    <message>
        <source>Join to ongoing conference</source>
        <translation>Pridruži se konferenciji u tijeku</translation>
    </message>
    <message>
        <source>Call All</source>
        <translation>Nazovi sve</translation>
    </message>
    <message>
        <source>Make a new conference call</source>
        <translation>Uspostavi novi konferencijski poziv</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Dopuštenje za lokaciju je dano. 
Kliknite za otvaranje lokacije.</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Nema dopuštenja za lokaciju. 
Kliknite kako biste ga zatražili.</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nedostupan</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostupan</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Zauzet</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Zvoni</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>U razgovoru</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Nema aktivnosti</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>Neispravan</translation>
    </message>
    <message>
        <source>The door is open</source>
        <translation>Vrata su otvorena</translation>
    </message>
    <message>
        <source>Door alarm</source>
        <translation>Alarm vrata</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Otvori vrata</translation>
    </message>
    <message>
        <source>Mobile: Available</source>
        <extracomment>where the colleague is present: the mobile application</extracomment>
        <translation>Mobitel: dostupan</translation>
    </message>
    <message>
        <source>Desktop: Available</source>
        <translation>Računalo: dostupan</translation>
    </message>
    <message>
        <source>Desktop: Do not disturb</source>
        <translation>Računalo: „Ne uznemiravaj”</translation>
    </message>
    <message>
        <source>Desktop: Be right back</source>
        <translation>Računalo: odmah se vraćam</translation>
    </message>
    <message>
        <source>Desktop: Unavailable</source>
        <translation>Računalo: nedostupan</translation>
    </message>
</context>
<context>
    <name>ModelsEditor</name>
    <message>
        <source>Suggested contacts:</source>
        <translation>Predloženi kontakti:</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>jučer</translation>
    </message>
    <message>
        <source>Favorites</source>
        <extracomment>names of the groups of contacts (plural adjectives for &quot;contacts&quot;: public and private contacts)</extracomment>
        <translation>Omiljeni</translation>
    </message>
    <message>
        <source>Last Used</source>
        <translation>Zadnje korišteni</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Svi kontakti</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Interni brojevi</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Javni</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privatni</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
</context>
<context>
    <name>MoreItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Prikaži više</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Prikaži sve</translation>
    </message>
</context>
<context>
    <name>MyRMBMenu</name>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact (a menu of its numbers, or its one number)</extracomment>
        <translation>Nazovi</translation>
    </message>
</context>
<context>
    <name>MyTextEdit</name>
    <message>
        <source>Paste</source>
        <translation>Zalijepi</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiraj</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be sent: it is damaged or too large.</source>
        <translation>Slika iz međuspremnika ne može se poslati: oštećena je ili prevelika.</translation>
    </message>
</context>
<context>
    <name>MyTreeView</name>
    <message>
        <source>Syncronisation in progress</source>
        <translation>Sinkronizacija u tijeku</translation>
    </message>
    <message>
        <source>The application was unable to comply.&lt;br&gt;Try again.</source>
        <translation>Program nije mogao izvršiti zahtjev.&lt;br&gt;Pokušajte ponovno.</translation>
    </message>
</context>
<context>
    <name>Nimbletalker</name>
    <message>
        <source>Error changing password</source>
        <translation>Pogreška pri promjeni lozinke</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to change password&lt;br&gt;Try again later.</source>
        <translation>Nimbletalker nije uspio promijeniti lozinku&lt;br&gt;Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Ask for permission</source>
        <translation>Zatraži dopuštenje</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Jednom</translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>Jedan sat</translation>
    </message>
    <message>
        <source>One day</source>
        <translation>Jedan dan</translation>
    </message>
    <message>
        <source>Until further notice</source>
        <translation>Do daljnjega</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>The PBX did not accept the new contact.</source>
        <translation>Centrala nije prihvatila novi kontakt.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the contact.</source>
        <translation>Centrala nije prihvatila promjene kontakta.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the contact.</source>
        <translation>Centrala nije prihvatila brisanje kontakta.</translation>
    </message>
    <message>
        <source>The PBX did not accept the new group.</source>
        <translation>Centrala nije prihvatila novu grupu.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the group.</source>
        <translation>Centrala nije prihvatila promjene grupe.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the group.</source>
        <translation>Centrala nije prihvatila brisanje grupe.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Imenik</translation>
    </message>
    <message>
        <source>Local data</source>
        <translation>Lokalni podaci</translation>
    </message>
    <message>
        <source>Your account was kept: the program connects to the PBX as before and loads the phone book and the history again; local history older than what the PBX keeps may be missing.</source>
        <translation>Vaš je račun zadržan: program se spaja s centralom kao i prije te ponovno učitava imenik i povijest; lokalna povijest starija od one koju centrala čuva možda će nedostajati.</translation>
    </message>
    <message>
        <source>The account could not be kept either. Enter your subscriber number, password and PBX address on the connection page; the phone book and the history are then loaded again from the PBX.</source>
        <translation>Ni račun nije bilo moguće zadržati. Na stranici veze unesite svoj pretplatnički broj, lozinku i adresu centrale; imenik i povijest tada se ponovno učitavaju s centrale.</translation>
    </message>
    <message>
        <source>The program&apos;s local data could not be read and was started anew. %1

The damaged file was kept for support as:
%2</source>
        <translation>Lokalne podatke programa nije bilo moguće pročitati pa su pokrenuti iznova. %1

Oštećena datoteka sačuvana je za podršku kao:
%2</translation>
    </message>
    <message>
        <source>The local data folder cannot be written:
%1

Changes are not saved. The program goes on working with the PBX, but new messages, calls, phone-book changes and settings are not kept on this computer until your user can write to that folder and the files in it again.</source>
        <translation>U lokalnu mapu podataka nije moguće pisati:
%1

Promjene se ne spremaju. Program nastavlja raditi s centralom, ali nove poruke, pozivi, promjene imenika i postavke ne čuvaju se na ovom računalu dok Vaš korisnik ponovno ne bude mogao pisati u tu mapu i datoteke u njoj.</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to another account (%1 at %2), not to this installation&apos;s, and was started anew. %3

The other account&apos;s file was kept as:
%4</source>
        <translation>Lokalni podaci programa pripadali su drugom računu (%1 na %2), a ne računu ove instalacije, pa su stvoreni iznova. %3

Datoteka drugog računa sačuvana je kao:
%4</translation>
    </message>
    <message>
        <source>The program&apos;s local data was made by a newer version of the program and cannot be used by this one; it was started anew. %1

The newer version&apos;s file was kept as:
%2</source>
        <translation>Lokalne podatke programa stvorila je novija verzija programa i ova ih ne može koristiti; stvoreni su iznova. %1

Datoteka novije verzije sačuvana je kao:
%2</translation>
    </message>
    <message>
        <source>Send to %1 (%2) a request to share location for a selected time.</source>
        <extracomment>%1 is the colleague&apos;s name, %2 the number</extracomment>
        <translation>Poslati korisniku %1 (%2) zahtjev za dijeljenje lokacije na odabrano vrijeme?</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Telefonska poveznica</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to this account at another PBX (%1), not at this installation&apos;s (%2), and was started anew. %3

The other PBX&apos;s file was kept as:
%4</source>
        <translation>Lokalni podaci programa pripadali su ovom računu na drugoj centrali (%1), a ne na centrali ove instalacije (%2), pa su stvoreni iznova. %3

Datoteka druge centrale sačuvana je kao:
%4</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new contact: it may or may not have been added.</source>
        <translation>Veza s centralom prekinuta je prije nego što je potvrdila novi kontakt: možda je dodan, a možda i nije.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the contact: they may or may not have been made.</source>
        <translation>Veza s centralom prekinuta je prije nego što je potvrdila promjene kontakta: možda su provedene, a možda i nisu.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again; look in the phone book once connected before you save it again.</source>
        <translation>Ono što ste upisali ponovno je u obrascu kontakta; kad se veza uspostavi, provjerite imenik prije ponovnog spremanja.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again.</source>
        <translation>Ono što ste upisali ponovno je u obrascu kontakta.</translation>
    </message>
    <message>
        <source>There is no connection to the PBX: the change to the phone book was not sent.</source>
        <translation>Nema veze s centralom: promjena u imeniku nije poslana.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the contact: look in the phone book once connected whether it is gone.</source>
        <translation>Veza s centralom prekinuta je prije nego što je potvrdila brisanje kontakta: kad se veza uspostavi, provjerite u imeniku je li kontakt uklonjen.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new group: it may or may not have been added.</source>
        <translation>Veza s centralom prekinuta je prije nego što je potvrdila novu grupu: možda je dodana, a možda i nije.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the group: they may or may not have been made.</source>
        <translation>Veza s centralom prekinuta je prije nego što je potvrdila promjene grupe: možda su provedene, a možda i nisu.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the group: look in the phone book once connected whether it is gone.</source>
        <translation>Veza s centralom prekinuta je prije nego što je potvrdila brisanje grupe: kad se veza uspostavi, provjerite u imeniku je li grupa uklonjena.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again; look in the phone book once connected before you save it again.</source>
        <translation>Ono što ste upisali ponovno je u uređivaču grupe; kad se veza uspostavi, provjerite imenik prije ponovnog spremanja.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again.</source>
        <translation>Ono što ste upisali ponovno je u uređivaču grupe.</translation>
    </message>
</context>
<context>
    <name>Phones</name>
    <message>
        <source>Main</source>
        <translation>Glavni</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobilni</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Poslovni</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Kućni</translation>
    </message>
    <message>
        <source>Work Fax</source>
        <translation>Poslovni faks</translation>
    </message>
    <message>
        <source>Home Fax</source>
        <translation>Kućni faks</translation>
    </message>
    <message>
        <source>MobilePhone</source>
        <translation>Mobilni telefon</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Drugi</translation>
    </message>
</context>
<context>
    <name>PlayWidget</name>
    <message>
        <source>Record player</source>
        <translation>Reproduktor snimaka</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Play&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Reproduciraj&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation>Vrijeme početka:</translation>
    </message>
    <message>
        <source>Duration time:</source>
        <translation>Trajanje:</translation>
    </message>
    <message>
        <source>Originator name</source>
        <translation>Ime pozivatelja</translation>
    </message>
    <message>
        <source>Originator number:</source>
        <translation>Broj pozivatelja:</translation>
    </message>
    <message>
        <source>Destination name:</source>
        <translation>Ime odredišta:</translation>
    </message>
    <message>
        <source>Destination number:</source>
        <translation>Broj odredišta:</translation>
    </message>
    <message>
        <source>The recording cannot be played due to problems with the playback device. You can save it to disk.</source>
        <translation>Snimku nije moguće reproducirati zbog problema s uređajem za reprodukciju. Možete je spremiti na disk.</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Spremi na disk</translation>
    </message>
    <message>
        <source>Recording list for this call:</source>
        <translation>Popis snimaka za ovaj poziv:</translation>
    </message>
    <message>
        <source>Connected name</source>
        <translation>Ime spojenog sugovornika</translation>
    </message>
    <message>
        <source>Connected number</source>
        <translation>Broj spojenog sugovornika</translation>
    </message>
    <message>
        <source>call time</source>
        <translation>vrijeme poziva</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacija</translation>
    </message>
    <message>
        <source>No recordings in PBX or you don&apos;t have a permission to read it.</source>
        <translation>Na centrali nema snimaka ili nemate dopuštenje za njihovo čitanje.</translation>
    </message>
    <message>
        <source>The recording is not kept by the PBX&apos;s web module and cannot be downloaded.</source>
        <translation>Snimku ne čuva web-modul centrale i nije je moguće preuzeti.</translation>
    </message>
    <message>
        <source>The recording could not be downloaded from the PBX. Try again later.</source>
        <translation>Snimku nije bilo moguće preuzeti s centrale. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>Save record to file...</source>
        <translation>Spremi snimku u datoteku...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Pogreška</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Nije moguće spremiti datoteku %1: %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>The PBX stopped sending the recording. Try again later.</source>
        <translation>Centrala je prestala slati snimku. Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>The download of the recording was cancelled.</source>
        <translation>Preuzimanje snimke je otkazano.</translation>
    </message>
    <message>
        <source>The recording is larger than the player can hold (%1 MB).</source>
        <translation>Snimka je veća nego što je reproduktor može primiti (%1 MB).</translation>
    </message>
    <message>
        <source>Saving the recording to %1...</source>
        <translation>Spremanje snimke u %1...</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget</name>
    <message>
        <source>PreferencesWidget</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Subscribers number:</source>
        <translation>Pretplatnički broj:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Lozinka:</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Zapamti lozinku</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Promijeni lozinku</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Poslužitelj:</translation>
    </message>
    <message>
        <source>Encrypted connection</source>
        <translation>Šifrirana veza</translation>
    </message>
    <message>
        <source>Self signed certificate</source>
        <translation>Samopotpisani certifikat</translation>
    </message>
    <message>
        <source>Find server</source>
        <translation>Pronađi poslužitelj</translation>
    </message>
    <message>
        <source>From file</source>
        <translation>Iz datoteke</translation>
    </message>
    <message>
        <source>Read configuration from *.korvel-config file. 
You can find this file in email from PBX admin. 
Ask the administrator if you haven&apos;t received the email</source>
        <translation>Učitajte konfiguraciju iz datoteke *.korvel-config. 
Tu ćete datoteku pronaći u e-poruci administratora centrale. 
Ako niste primili e-poruku, obratite se administratoru</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Spoji</translation>
    </message>
    <message>
        <source>QR code for easy Nimbletalker.Mobile configuration</source>
        <translation>QR kôd za jednostavnu konfiguraciju programa Nimbletalker.Mobile</translation>
    </message>
    <message>
        <source>Autostart on System startup</source>
        <translation>Pokreni pri pokretanju sustava</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Pokreni minimizirano</translation>
    </message>
    <message>
        <source>Work only with a logged in account </source>
        <translation>Rad samo s prijavljenim računom </translation>
    </message>
    <message>
        <source>Use this mode, if several agents use the same application.</source>
        <translation>Koristite ovaj način rada ako više agenata koristi isti program.</translation>
    </message>
    <message>
        <source>Ask for password when opening preferences</source>
        <translation>Traži lozinku pri otvaranju postavki</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Tamni način</translation>
    </message>
    <message>
        <source>Set &apos;Be Right Back&apos; state after</source>
        <translation>Postavi stanje „Odmah se vraćam” nakon</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuta</translation>
    </message>
    <message>
        <source>State icon:</source>
        <translation>Ikona stanja:</translation>
    </message>
    <message>
        <source>Show call window automatically on incoming call.</source>
        <translation>Automatski prikaži prozor poziva pri dolaznom pozivu.</translation>
    </message>
    <message>
        <source>Automatically copy contact name (or number if unavailable) to clipboard on voice call.</source>
        <translation>Automatski kopiraj ime kontakta (ili broj ako ime nije dostupno) u međuspremnik pri glasovnom pozivu.</translation>
    </message>
    <message>
        <source>Choose shortcut for application window</source>
        <translation>Odaberite prečac za prozor programa</translation>
    </message>
    <message>
        <source>Enter a shortcut...</source>
        <translation>Unesite prečac...</translation>
    </message>
    <message>
        <source>Reset shortcut</source>
        <translation>Poništi prečac</translation>
    </message>
    <message>
        <source>Choose shortcut for answer/finish call</source>
        <translation>Odaberite prečac za javljanje na poziv / završetak poziva</translation>
    </message>
    <message>
        <source>Use a different screen than the primary one</source>
        <translation>Koristi zaslon koji nije primarni</translation>
    </message>
    <message>
        <source>The selected screen is unavailable. Default screen has been restored.</source>
        <translation>Odabrani zaslon nije dostupan. Vraćen je zadani zaslon.</translation>
    </message>
    <message>
        <source>color: red;</source>
        <translation>color: red;</translation>
    </message>
    <message>
        <source>Confirm screen change 15...</source>
        <translation>Potvrdite promjenu zaslona 15...</translation>
    </message>
    <message>
        <source>Choose double-click and Enter function</source>
        <translation>Odaberite funkciju dvostrukog klika i tipke Enter</translation>
    </message>
    <message>
        <source>Show call window</source>
        <translation>Prikaži prozor poziva</translation>
    </message>
    <message>
        <source>Call primary number</source>
        <translation>Nazovi primarni broj</translation>
    </message>
    <message>
        <source>Show chat window</source>
        <translation>Prikaži prozor poruka</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER on selected contact always open chat window.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER na odabranom kontaktu uvijek otvara prozor poruka.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Restore window positions</source>
        <translation>Vrati položaje prozora</translation>
    </message>
    <message>
        <source>Set this window positon as default</source>
        <translation>Postavi položaj ovog prozora kao zadani</translation>
    </message>
    <message>
        <source>Clear application data</source>
        <translation>Očisti podatke programa</translation>
    </message>
    <message>
        <source>Return to defaults</source>
        <translation>Vrati na zadano</translation>
    </message>
    <message>
        <source>Use sound notifications</source>
        <translation>Koristi zvučne obavijesti</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Zvukovi:</translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation>Melodija zvona</translation>
    </message>
    <message>
        <source>Read file</source>
        <translation>Učitaj datoteku</translation>
    </message>
    <message>
        <source>New message</source>
        <translation>Nova poruka</translation>
    </message>
    <message>
        <source>Periodic reminder </source>
        <translation>Periodični podsjetnik </translation>
    </message>
    <message>
        <source>Sound level:</source>
        <translation>Glasnoća:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testiraj</translation>
    </message>
    <message>
        <source>First message</source>
        <translation>Prva poruka</translation>
    </message>
    <message>
        <source>Notification settings:</source>
        <translation>Postavke obavijesti:</translation>
    </message>
    <message>
        <source>Audio in</source>
        <translation>Ulaz zvuka</translation>
    </message>
    <message>
        <source>Audio out</source>
        <translation>Izlaz zvuka</translation>
    </message>
    <message>
        <source>Bubbles:</source>
        <translation>Oblačići:</translation>
    </message>
    <message>
        <source>Show notification bubble</source>
        <translation>Prikaži oblačić obavijesti</translation>
    </message>
    <message>
        <source>Enable VoIP</source>
        <translation>Omogući VoIP</translation>
    </message>
    <message>
        <source>Audio settings:</source>
        <translation>Postavke zvuka:</translation>
    </message>
    <message>
        <source>Advanced VoIP settings:</source>
        <translation>Napredne postavke VoIP-a:</translation>
    </message>
    <message>
        <source>SIP Server:</source>
        <translation>SIP poslužitelj:</translation>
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
        <translation>Broj radnih površina:</translation>
    </message>
    <message>
        <source>Export all desktops</source>
        <translation>Izvezi sve radne površine</translation>
    </message>
    <message>
        <source>Import all desktops</source>
        <translation>Uvezi sve radne površine</translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Kartica 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Kartica 2</translation>
    </message>
    <message>
        <source>LDAP Enable</source>
        <translation>Omogući LDAP</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Korisničko ime</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lozinka</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Poslužitelj</translation>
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
        <translation>Filtar imena</translation>
    </message>
    <message>
        <source>Number filter</source>
        <translation>Filtar broja</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Prikazno ime</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Verzija protokola</translation>
    </message>
    <message>
        <source>LDAP lookup for incoming calls</source>
        <translation>LDAP pretraživanje za dolazne pozive</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Tekst za traženje</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Testiraj vezu</translation>
    </message>
    <message>
        <source>Type some &quot;Text to find&quot; and click &quot;Test connection&quot; to try connection and search on LDAP server configured above.</source>
        <translation>Upišite „Tekst za traženje” i kliknite „Testiraj vezu” kako biste isprobali vezu i pretraživanje na gore konfiguriranom LDAP poslužitelju.</translation>
    </message>
    <message>
        <source>Buttons number</source>
        <translation>Broj gumba</translation>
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
        <translation>Gumb 1</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Oznaka</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Radnja</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Red čekanja</translation>
    </message>
    <message>
        <source>Pause reason</source>
        <translation>Razlog pauze</translation>
    </message>
    <message>
        <source>Button 2</source>
        <translation>Gumb 2</translation>
    </message>
    <message>
        <source>Button 3</source>
        <translation>Gumb 3</translation>
    </message>
    <message>
        <source>Button 4</source>
        <translation>Gumb 4</translation>
    </message>
    <message>
        <source>Choose parking to use in application:</source>
        <translation>Odaberite parkiralište koje će program koristiti:</translation>
    </message>
    <message>
        <source>FWD all calls</source>
        <translation>Preusmjeravanje svih poziva</translation>
    </message>
    <message>
        <source>Enable forwarding all calls now</source>
        <translation>Odmah uključi preusmjeravanje svih poziva</translation>
    </message>
    <message>
        <source>FWD calls on busy</source>
        <translation>Preusmjeravanje kad je zauzeto</translation>
    </message>
    <message>
        <source>Enable forwarding calls on busy now</source>
        <translation>Odmah uključi preusmjeravanje poziva kad je zauzeto</translation>
    </message>
    <message>
        <source>FWD calls on no answer</source>
        <translation>Preusmjeravanje kad nema odgovora</translation>
    </message>
    <message>
        <source>Enable forwarding calls on no answer now</source>
        <translation>Odmah uključi preusmjeravanje poziva kad nema odgovora</translation>
    </message>
    <message>
        <source>Ring time (in seconds) before forwarding:</source>
        <translation>Vrijeme zvonjenja (u sekundama) prije preusmjeravanja:</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>Enable forwarding calls now</source>
        <translation>Odmah uključi preusmjeravanje poziva</translation>
    </message>
    <message>
        <source>Forward:</source>
        <translation>Preusmjeri:</translation>
    </message>
    <message>
        <source>implicitly</source>
        <translation>bezuvjetno</translation>
    </message>
    <message>
        <source>when unanswered</source>
        <translation>kad nema odgovora, nakon</translation>
    </message>
    <message>
        <source>rings</source>
        <translation>zvonjenja</translation>
    </message>
    <message>
        <source>when the phone is busy</source>
        <translation>kad je telefon zauzet</translation>
    </message>
    <message>
        <source>when DND is activated</source>
        <translation>kad je uključeno „Ne uznemiravaj”</translation>
    </message>
    <message>
        <source>Call type:</source>
        <translation>Vrsta poziva:</translation>
    </message>
    <message>
        <source>all calls</source>
        <translation>svi pozivi</translation>
    </message>
    <message>
        <source>internal</source>
        <translation>interni</translation>
    </message>
    <message>
        <source>incoming direct</source>
        <translation>dolazni izravni</translation>
    </message>
    <message>
        <source>incoming anounced</source>
        <translation>dolazni najavljeni</translation>
    </message>
    <message>
        <source>from group</source>
        <translation>iz grupe</translation>
    </message>
    <message>
        <source>FWD button function</source>
        <translation>Funkcija gumba FWD</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Ne uznemiravaj</translation>
    </message>
    <message>
        <source>Enable DND now</source>
        <translation>Odmah uključi „Ne uznemiravaj”</translation>
    </message>
    <message>
        <source>Turn on automatically after the time of inactivity (in min.):</source>
        <translation>Uključi automatski nakon razdoblja neaktivnosti (u min.):</translation>
    </message>
    <message>
        <source>Turn on automatically after exit the application</source>
        <translation>Uključi automatski nakon izlaska iz programa</translation>
    </message>
    <message>
        <source>DND button function</source>
        <translation>Funkcija gumba DND</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>Send Logs</source>
        <translation>Pošalji zapisnike</translation>
    </message>
    <message>
        <source>Gatrix</source>
        <translation>Gatrix</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nikad</translation>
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
        <translation>Do zatvaranja</translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation>10 sekundi</translation>
    </message>
    <message>
        <source>Invalid subscriber number</source>
        <translation>Neispravan pretplatnički broj</translation>
    </message>
    <message>
        <source>The subscriber number may contain only letters, digits, &quot;_&quot; and &quot;-&quot;.</source>
        <translation>Pretplatnički broj smije sadržavati samo slova, znamenke, „_” i „-”.</translation>
    </message>
    <message>
        <source>Changing account data!</source>
        <translation>Mijenjanje podataka računa!</translation>
    </message>
    <message>
        <source>You are trying to change account data!
All current data (including chat/calls history, files in chat) could be deleted and reload from PBX - some data could be permanently lost!
Confirm change?</source>
        <translation>Pokušavate promijeniti podatke računa!
Svi trenutačni podaci (uključujući povijest poruka/poziva i datoteke u porukama) mogli bi biti izbrisani i ponovno učitani s centrale – neki bi podaci mogli biti trajno izgubljeni!
Potvrditi promjenu?</translation>
    </message>
    <message>
        <source>No account is set up on this computer.</source>
        <translation>Na ovom računalu nije postavljen nijedan račun.</translation>
    </message>
    <message>
        <source>You are about to delete all data associated with account %1 from this computer. The data at the PBX will remain intact. 
Continue?</source>
        <translation>Izbrisat ćete s ovog računala sve podatke povezane s računom %1. Podaci na centrali ostat će netaknuti. 
Nastaviti?</translation>
    </message>
    <message>
        <source>Operation unsuccessful</source>
        <translation>Radnja nije uspjela</translation>
    </message>
    <message>
        <source>Database can&apos;t by removed. Restart system and try again.</source>
        <translation>Bazu podataka nije moguće ukloniti. Ponovno pokrenite sustav i pokušajte ponovno.</translation>
    </message>
    <message>
        <source>Error connecting to the database</source>
        <translation>Pogreška pri spajanju na bazu podataka</translation>
    </message>
    <message>
        <source>Unfortunately the application was unable to connect to the database.&lt;br&gt;Check if you have permissions to write&lt;br&gt;to files in that location.</source>
        <translation>Nažalost, program se nije uspio spojiti na bazu podataka.&lt;br&gt;Provjerite imate li dopuštenje za pisanje&lt;br&gt;u datoteke na tom mjestu.</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Promijeni lozinku</translation>
    </message>
    <message>
        <source>Recover password</source>
        <translation>Oporavi lozinku</translation>
    </message>
    <message>
        <source>Choose configuration file...</source>
        <translation>Odaberite konfiguracijsku datoteku...</translation>
    </message>
    <message>
        <source>Korvel config (*.korvel-config)</source>
        <translation>Korvel konfiguracija (*.korvel-config)</translation>
    </message>
    <message>
        <source>The configuration file &quot;%1&quot; cannot be read. Check that it exists and that you may open it.</source>
        <translation>Konfiguracijsku datoteku „%1” nije moguće pročitati. Provjerite postoji li i smijete li je otvoriti.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be a configuration file. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Datoteka „%1” prevelika je da bi bila konfiguracijska datoteka. Odaberite datoteku *.korvel-config koju Vam je poslao administrator centrale.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a configuration file: it holds no account data. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Datoteka „%1” nije konfiguracijska datoteka: ne sadrži podatke računa. Odaberite datoteku *.korvel-config koju Vam je poslao administrator centrale.</translation>
    </message>
    <message>
        <source>Configuration file</source>
        <translation>Konfiguracijska datoteka</translation>
    </message>
    <message>
        <source>Change configuration</source>
        <translation>Promijeni konfiguraciju</translation>
    </message>
    <message>
        <source>You currently have the app set up. If you load a new configuration, the previous one will be lost. Continue? </source>
        <translation>Program je već postavljen. Ako učitate novu konfiguraciju, prethodna će biti izgubljena. Nastaviti? </translation>
    </message>
    <message>
        <source>Connection with PBX</source>
        <translation>Veza s centralom</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Općenito</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Obavijesti</translation>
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
        <translation>Radne površine</translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation>Pozivni centar</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parkiranje</translation>
    </message>
    <message>
        <source>Forwarding (FWD)</source>
        <translation>Preusmjeravanje (FWD)</translation>
    </message>
    <message>
        <source>Do not disturb (DND)</source>
        <translation>Ne uznemiravaj (DND)</translation>
    </message>
    <message>
        <source>Show this window</source>
        <translation>Prikaži ovaj prozor</translation>
    </message>
    <message>
        <source>On/Off FWD all</source>
        <translation>Uklj./isklj. preusmjeravanje svih poziva</translation>
    </message>
    <message>
        <source>On/Off FWD on busy</source>
        <translation>Uklj./isklj. preusmjeravanje kad je zauzeto</translation>
    </message>
    <message>
        <source>On/Off FWD on no answer</source>
        <translation>Uklj./isklj. preusmjeravanje kad nema odgovora</translation>
    </message>
    <message>
        <source>On/Off FWD</source>
        <translation>Uklj./isklj. preusmjeravanje</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on FWD button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Ovaj prozor i dalje možete otvoriti desnim klikom miša na gumb FWD.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on DND button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Ovaj prozor i dalje možete otvoriti desnim klikom miša na gumb DND.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Check FWD settings</source>
        <translation>Provjerite postavke preusmjeravanja</translation>
    </message>
    <message>
        <source>You must provide a forwarding phone number.</source>
        <translation>Morate unijeti telefonski broj za preusmjeravanje.</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Otvori postavke preusmjeravanja</translation>
    </message>
    <message>
        <source>On/Off FWD all to number: </source>
        <translation>Uklj./isklj. preusmjeravanje svih poziva na broj: </translation>
    </message>
    <message>
        <source>On/Off FWD to number: </source>
        <translation>Uklj./isklj. preusmjeravanje na broj: </translation>
    </message>
    <message>
        <source>On/Off FWD on busy to number: </source>
        <translation>Uklj./isklj. preusmjeravanje kad je zauzeto na broj: </translation>
    </message>
    <message>
        <source>On/Off FWD if no answer to number: </source>
        <translation>Uklj./isklj. preusmjeravanje kad nema odgovora na broj: </translation>
    </message>
    <message>
        <source>On/Off DND</source>
        <translation>Uklj./isklj. „Ne uznemiravaj”</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>The theme will change after you restart the app. Would you like to restart now?</source>
        <translation>Tema će se promijeniti nakon ponovnog pokretanja programa. Želite li ga ponovno pokrenuti sada?</translation>
    </message>
    <message>
        <source>Dark mode (Waiting for the application to restart)</source>
        <translation>Tamni način (čeka se ponovno pokretanje programa)</translation>
    </message>
    <message>
        <source>Phone status icon on the left and App status icon on the right</source>
        <translation>Ikona stanja telefona lijevo, a ikona stanja programa desno</translation>
    </message>
    <message>
        <source>App status icon on the left and phone status icon on the right</source>
        <translation>Ikona stanja programa lijevo, a ikona stanja telefona desno</translation>
    </message>
    <message>
        <source>Phone status icon only</source>
        <translation>Samo ikona stanja telefona</translation>
    </message>
    <message>
        <source>App status icon only</source>
        <translation>Samo ikona stanja programa</translation>
    </message>
    <message>
        <source>Choose ringtone file...</source>
        <translation>Odaberite datoteku melodije zvona...</translation>
    </message>
    <message>
        <source>Waves (*.wav)</source>
        <translation>Zvučni zapisi (*.wav)</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Upozorenje!</translation>
    </message>
    <message>
        <source>Unsupported file. Please find another wave file.</source>
        <translation>Nepodržana datoteka. Pronađite drugu datoteku WAV.</translation>
    </message>
    <message>
        <source>The ringtone file could not be copied (%1). The previous ringtone stays.</source>
        <translation>Datoteku melodije zvona nije bilo moguće kopirati (%1). Ostaje prethodna melodija zvona.</translation>
    </message>
    <message>
        <source>version 2</source>
        <translation>verzija 2</translation>
    </message>
    <message>
        <source>version 3</source>
        <translation>verzija 3</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store did not keep the LDAP password, so the directory search runs without it. Start a secret store (for example GNOME Keyring) and enter the password again.</source>
        <translation>Spremište lozinki radnog okruženja nije sačuvalo LDAP lozinku pa se pretraživanje imenika izvodi bez nje. Pokrenite spremište lozinki (na primjer GNOME Keyring) i ponovno unesite lozinku.</translation>
    </message>
    <message>
        <source>Connection...</source>
        <translation>Spajanje...</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>a call-centre button acts on all queues</extracomment>
        <translation>Svi</translation>
    </message>
    <message>
        <source>Working pause</source>
        <extracomment>the default kind of an agent&apos;s pause (a noun)</extracomment>
        <translation>Radna pauza</translation>
    </message>
    <message>
        <source>Agent logging</source>
        <translation>Prijava agenta</translation>
    </message>
    <message>
        <source>Agent pauses</source>
        <translation>Pauze agenta</translation>
    </message>
    <message>
        <source>Login/Logout from queue: </source>
        <translation>Prijava/odjava iz reda čekanja: </translation>
    </message>
    <message>
        <source>On/Off Pause</source>
        <translation>Uklj./isklj. pauzu</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Nije odabrano</translation>
    </message>
    <message>
        <source>Default Audio Device</source>
        <translation>Zadani zvučni uređaj</translation>
    </message>
    <message>
        <source>Enter the PBX address first: the page for a new password is on the PBX.</source>
        <translation>Najprije unesite adresu centrale: stranica za novu lozinku nalazi se na centrali.</translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation>Zaslon:</translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation>AKTIVAN</translation>
    </message>
    <message>
        <source>Default screen</source>
        <translation>Zadani zaslon</translation>
    </message>
    <message>
        <source>The selected screen has a different resolution than the current one, which may cause incorrect display. Restart the application after confirming the new screen.</source>
        <translation>Odabrani zaslon ima drugačiju razlučivost od trenutačnog, što može uzrokovati neispravan prikaz. Nakon potvrde novog zaslona ponovno pokrenite program.</translation>
    </message>
    <message>
        <source>Sending logs...</source>
        <translation>Slanje zapisnika...</translation>
    </message>
    <message>
        <source>The logs are being sent to technical support; you are told when they have gone.</source>
        <translation>Zapisnici se šalju tehničkoj podršci; bit ćete obaviješteni kad budu poslani.</translation>
    </message>
    <message>
        <source>Invalid PBX address</source>
        <translation>Neispravna adresa centrale</translation>
    </message>
    <message>
        <source>The port after &quot;:&quot; in the PBX address must be a number from 1 to 65535.&lt;br&gt;Correct the address, or leave out &quot;:&quot; and the port to use the usual one.</source>
        <translation>Port nakon „:” u adresi centrale mora biti broj od 1 do 65535.&lt;br&gt;Ispravite adresu ili izostavite „:” i port kako bi se koristio uobičajeni.</translation>
    </message>
    <message>
        <source>No secret store answered on this desktop, so the password cannot be remembered: it is asked for at every start. Install a secret store (the package gnome-keyring, or KWallet under KDE) and log in to the desktop again to have it remembered.</source>
        <translation>Na ovom radnom okruženju nije odgovorilo nijedno spremište lozinki pa lozinku nije moguće zapamtiti: tražit će se pri svakom pokretanju. Instalirajte spremište lozinki (paket gnome-keyring ili KWallet u KDE-u) i ponovno se prijavite u radno okruženje kako bi se lozinka pamtila.</translation>
    </message>
    <message>
        <source>The QR code cannot be fetched from the PBX&apos;s web module. Open this page again later; if it stays missing, ask the PBX administrator.</source>
        <translation>QR kôd nije moguće dohvatiti s web-modula centrale. Ponovno otvorite ovu stranicu kasnije; ako i dalje nedostaje, obratite se administratoru centrale.</translation>
    </message>
    <message>
        <source>Use media Play/Pause button on Headphones to answer/finish call</source>
        <translation>Koristi medijski gumb Reproduciraj/Pauziraj na slušalicama za javljanje na poziv / završetak poziva</translation>
    </message>
    <message>
        <source>The encryption setting of the configuration file &quot;%1&quot; was not understood (&quot;encrypted=%2&quot;). Ask the PBX administrator for a file with &quot;encrypted=on&quot; for an encrypted connection or &quot;encrypted=off&quot; for a plain one. The account was not changed.</source>
        <translation>Postavka šifriranja konfiguracijske datoteke „%1” nije razumljiva („encrypted=%2”). Zatražite od administratora centrale datoteku s „encrypted=on” za šifriranu vezu ili „encrypted=off” za nešifriranu. Račun nije promijenjen.</translation>
    </message>
    <message>
        <source>Synchronise phone book</source>
        <translation>Sinkroniziraj imenik</translation>
    </message>
    <message>
        <source>Ask the PBX for the changes of the phone book again</source>
        <translation>Ponovno zatraži od centrale promjene imenika</translation>
    </message>
    <message>
        <source>Call history from marker:</source>
        <translation>Povijest poziva od oznake:</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Zatraži</translation>
    </message>
    <message>
        <source>Ask the PBX for the call history after this marker</source>
        <translation>Zatraži od centrale povijest poziva nakon ove oznake</translation>
    </message>
    <message>
        <source>Desktops %1 - %2</source>
        <extracomment>a tab holding the desktops from %1 to %2</extracomment>
        <translation>Radne površine %1–%2</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Radna površina %1</translation>
    </message>
    <message>
        <source>Parking %1</source>
        <extracomment>%1 is the parking&apos;s number</extracomment>
        <translation>Parkiralište %1</translation>
    </message>
    <message numerus="yes">
        <source>Confirm screen change  %n...</source>
        <extracomment>%n seconds are left to confirm the change</extracomment>
        <translation>
            <numerusform>Potvrdite promjenu zaslona %n...</numerusform>
            <numerusform>Potvrdite promjenu zaslona %n...</numerusform>
            <numerusform>Potvrdite promjenu zaslona %n...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;Set &apos;Be Right Back&apos; state after&quot;</extracomment>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minuta</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rings</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;when unanswered&quot;</extracomment>
        <translation>
            <numerusform>%n zvonjenja</numerusform>
            <numerusform>%n zvonjenja</numerusform>
            <numerusform>%n zvonjenja</numerusform>
        </translation>
    </message>
    <message>
        <source>Digital</source>
        <extracomment>the name of a ring tone and of a new-message sound</extracomment>
        <translation>Digitalni</translation>
    </message>
    <message>
        <source>Analog</source>
        <extracomment>the name of a ring tone</extracomment>
        <translation>Analogni</translation>
    </message>
    <message>
        <source>The SIP server port must be a number from 1 to 65535.&lt;br&gt;Correct it, or leave the box empty to use the usual one.</source>
        <translation>Port SIP poslužitelja mora biti broj od 1 do 65535.&lt;br&gt;Ispravite ga ili ostavite polje prazno za uobičajeni port.</translation>
    </message>
    <message>
        <source>The SIP server address may not contain spaces.</source>
        <translation>Adresa SIP poslužitelja ne smije sadržavati razmake.</translation>
    </message>
    <message>
        <source>The SIP server port is given twice: after &quot;:&quot; in the address and in the Port box.&lt;br&gt;Give it in one place only.</source>
        <translation>Port SIP poslužitelja naveden je dvaput: nakon „:” u adresi i u polju Port.&lt;br&gt;Navedite ga samo na jednom mjestu.</translation>
    </message>
    <message>
        <source>Invalid SIP server</source>
        <translation>Neispravan SIP poslužitelj</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Postavke nisu spremljene</translation>
    </message>
    <message>
        <source>The settings file cannot be written:
%1

Your changes apply while the program runs and are saved as soon as the file can be written again; if the program ends before that, they are lost. Check that your user may write that file and its folder, and that the disk is not full.</source>
        <translation>Datoteka postavki ne može se zapisati:
%1

Vaše promjene vrijede dok program radi i spremit će se čim se datoteka ponovno bude mogla zapisati; ako program završi prije toga, izgubit će se. Provjerite smije li vaš korisnik pisati u tu datoteku i njezinu mapu te da disk nije pun.</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget_conncetionInfo</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Connecting to server</source>
        <translation>Spajanje na poslužitelj</translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation>Veza uspješno uspostavljena</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Prijava uspješna</translation>
    </message>
    <message>
        <source>Connected to server</source>
        <translation>Spojeno na poslužitelj</translation>
    </message>
    <message>
        <source>Disconnected from server.</source>
        <translation>Prekinuta veza s poslužiteljem.</translation>
    </message>
    <message>
        <source>No connection to server. Check if provided IP address is correct and the computer is connected to the local network.</source>
        <translation>Nema veze s poslužiteljem. Provjerite je li unesena IP adresa ispravna i je li računalo spojeno na lokalnu mrežu.</translation>
    </message>
    <message>
        <source>No connection to server. No signal received from server.</source>
        <translation>Nema veze s poslužiteljem. S poslužitelja nije primljen signal.</translation>
    </message>
    <message>
        <source>Server not responding. Check if the correct IP address was provided.</source>
        <translation>Poslužitelj ne odgovara. Provjerite je li unesena ispravna IP adresa.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided.</source>
        <translation>Pogrešno korisničko ime ili lozinka. Provjerite jesu li uneseni ispravno korisničko ime i lozinka.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided. The program tries again in a few seconds.</source>
        <translation>Pogrešno korisničko ime ili lozinka. Provjerite jesu li uneseni ispravno korisničko ime i lozinka. Program će pokušati ponovno za nekoliko sekundi.</translation>
    </message>
    <message>
        <source>Wrong login or password. The program has stopped trying, so that the PBX does not lock the account. Correct the login or password and press Connect.</source>
        <translation>Pogrešno korisničko ime ili lozinka. Program je prestao pokušavati kako centrala ne bi zaključala račun. Ispravite korisničko ime ili lozinku i pritisnite „Spoji”.</translation>
    </message>
    <message>
        <source>The server presented another certificate (%1) than the one accepted for it before. If the PBX administrator has replaced it, untick and tick &quot;Self signed certificate&quot; to accept the new one.</source>
        <translation>Poslužitelj je predočio drugi certifikat (%1) od onoga koji je za njega ranije prihvaćen. Ako ga je administrator centrale zamijenio, poništite i ponovno označite „Samopotpisani certifikat” kako biste prihvatili novi.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) has expired or is not valid yet. Ask the PBX administrator to renew it.</source>
        <translation>Certifikat poslužitelja (%1) je istekao ili još nije valjan. Zamolite administratora centrale da ga obnovi.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) was issued for another name than the server address entered. Check the server address.</source>
        <translation>Certifikat poslužitelja (%1) izdan je za drugi naziv od unesene adrese poslužitelja. Provjerite adresu poslužitelja.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) is not trusted. If the PBX uses a certificate of its own, tick &quot;Self signed certificate&quot;.</source>
        <translation>Certifikat poslužitelja (%1) nije pouzdan. Ako centrala koristi vlastiti certifikat, označite „Samopotpisani certifikat”.</translation>
    </message>
    <message>
        <source>Certificate refused, no connection was made.</source>
        <translation>Certifikat odbijen, veza nije uspostavljena.</translation>
    </message>
    <message>
        <source>The password is too long for this PBX, so it was not sent. Check the password and press Connect.</source>
        <translation>Lozinka je predugačka za ovu centralu pa nije poslana. Provjerite lozinku i pritisnite „Spoji”.</translation>
    </message>
    <message>
        <source>The login data cannot be encrypted: the PBX&apos;s public key is missing or unusable. Ask the PBX administrator for it.</source>
        <translation>Podatke za prijavu nije moguće šifrirati: javni ključ centrale nedostaje ili je neupotrebljiv. Zatražite ga od administratora centrale.</translation>
    </message>
    <message>
        <source>The PBX&apos;s answer could not be read. Check that the server address and port are those of the PBX. The program tries again by itself, less often each time.</source>
        <translation>Odgovor centrale nije moguće pročitati. Provjerite pripadaju li adresa poslužitelja i port centrali. Program sam pokušava ponovno, svaki put rjeđe.</translation>
    </message>
</context>
<context>
    <name>Preferences_singleDesktopEditForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>Grupa</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Naziv:</translation>
    </message>
    <message>
        <source>Bigger size</source>
        <translation>Veća veličina</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Očisti</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Izvezi</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Uvezi</translation>
    </message>
    <message>
        <source>After resizing, at least one contact is hidden. 
Plese move it up.</source>
        <translation>Nakon promjene veličine barem je jedan kontakt skriven. 
Pomaknite ga prema gore.</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Radna površina %1</translation>
    </message>
</context>
<context>
    <name>QMessageBoxMultiLang</name>
    <message>
        <source>Yes</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>U redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zatvori</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Zanemari</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Odbaci</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Prekini</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Primijeni</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>Spremi i izađi</translation>
    </message>
</context>
<context>
    <name>RedDotWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>SendLogWidget</name>
    <message>
        <source>Send logs to support</source>
        <translation>Slanje zapisnika podršci</translation>
    </message>
    <message>
        <source>Send logs to Korvel support</source>
        <translation>Slanje zapisnika podršci tvrtke Korvel</translation>
    </message>
    <message>
        <source>Sending logs is not configured on this computer: the mail server or the mail addresses are missing from the installation settings. Ask your administrator to set them.</source>
        <translation>Slanje zapisnika nije konfigurirano na ovom računalu: u postavkama instalacije nedostaju poslužitelj e-pošte ili adrese e-pošte. Zamolite administratora da ih postavi.</translation>
    </message>
    <message>
        <source>Message content...</source>
        <translation>Sadržaj poruke...</translation>
    </message>
    <message>
        <source>0/500</source>
        <translation>0/500</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Pošalji</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Slanje...</translation>
    </message>
    <message>
        <source>Are you sure you want to send application logs to Korvel technical support?</source>
        <translation>Jeste li sigurni da želite poslati zapisnike programa tehničkoj podršci tvrtke Korvel?</translation>
    </message>
    <message>
        <source>Logs sent</source>
        <translation>Zapisnici su poslani</translation>
    </message>
    <message>
        <source>The logs were sent to technical support.</source>
        <translation>Zapisnici su poslani tehničkoj podršci.</translation>
    </message>
    <message>
        <source>Sending logs failed</source>
        <translation>Slanje zapisnika nije uspjelo</translation>
    </message>
    <message>
        <source>The password of the mailbox %1 is not in the secret store, so the logs were not sent.&lt;br&gt;Ask your administrator to store it.</source>
        <translation>Lozinka poštanskog sandučića %1 nije u spremištu lozinki pa zapisnici nisu poslani.&lt;br&gt;Zamolite administratora da je pohrani.</translation>
    </message>
    <message>
        <source>The logs were not sent: the program could not talk to the mail server %1.&lt;br&gt;%2&lt;br&gt;Check the network connection and try again; if it keeps failing, tell your administrator.</source>
        <translation>Zapisnici nisu poslani: program nije mogao komunicirati s poslužiteljem e-pošte %1.&lt;br&gt;%2&lt;br&gt;Provjerite mrežnu vezu i pokušajte ponovno; ako i dalje ne uspijeva, obavijestite administratora.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not accept the login of the mailbox %2.&lt;br&gt;%3&lt;br&gt;Ask your administrator to check the mailbox and its password.</source>
        <translation>Zapisnici nisu poslani: poslužitelj e-pošte %1 nije prihvatio prijavu poštanskog sandučića %2.&lt;br&gt;%3&lt;br&gt;Zamolite administratora da provjeri poštanski sandučić i njegovu lozinku.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not take the mail.&lt;br&gt;%2&lt;br&gt;Try again later.</source>
        <translation>Zapisnici nisu poslani: poslužitelj e-pošte %1 nije preuzeo poruku.&lt;br&gt;%2&lt;br&gt;Pokušajte ponovno kasnije.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 showed a certificate this computer does not trust, so no password and no log went to it.&lt;br&gt;%2&lt;br&gt;Ask your administrator to check the mail server&apos;s certificate or the certificate authorities in the installation settings.</source>
        <translation>Zapisnici nisu poslani: poslužitelj e-pošte %1 predočio je certifikat kojem ovo računalo ne vjeruje pa mu nisu poslani ni lozinka ni zapisnik.&lt;br&gt;%2&lt;br&gt;Zamolite administratora da provjeri certifikat poslužitelja e-pošte ili izdavatelje certifikata u postavkama instalacije.</translation>
    </message>
</context>
<context>
    <name>SingleAllTabListForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
</context>
<context>
    <name>SingleMessagingWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Jump to previous day</source>
        <translation>Skoči na prethodni dan</translation>
    </message>
    <message>
        <source>Show calendar with conversations</source>
        <translation>Prikaži kalendar s razgovorima</translation>
    </message>
    <message>
        <source>Jump to next day</source>
        <translation>Skoči na sljedeći dan</translation>
    </message>
    <message>
        <source>More emoji...</source>
        <translation>Više emojija...</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Broj:</translation>
    </message>
    <message>
        <source>Chose a number to send SMS to</source>
        <translation>Odaberite broj na koji želite poslati SMS</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Poruka</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>Napišite poruku</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Write and send an SMS</source>
        <translation>Napišite i pošaljite SMS</translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation>Dodaj privitak</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Pošalji</translation>
    </message>
    <message>
        <source>Enable enter sends message</source>
        <translation>Uključi slanje poruke tipkom Enter</translation>
    </message>
    <message>
        <source>Disable enter sends message</source>
        <translation>Isključi slanje poruke tipkom Enter</translation>
    </message>
    <message>
        <source>Lock visible emoji set</source>
        <translation>Zaključaj vidljivi skup emojija</translation>
    </message>
    <message>
        <source>Current set of emoji locked.
Click to unlock.</source>
        <translation>Trenutačni skup emojija je zaključan.
Kliknite za otključavanje.</translation>
    </message>
    <message>
        <source>Unlock visible emoji set</source>
        <translation>Otključaj vidljivi skup emojija</translation>
    </message>
    <message>
        <source>Current set of emoji unlocked.
Click to lock.</source>
        <translation>Trenutačni skup emojija je otključan.
Kliknite za zaključavanje.</translation>
    </message>
    <message>
        <source>Characters used:</source>
        <translation>Iskorišteno znakova:</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>Piše...</translation>
    </message>
    <message>
        <source>Enter sends message
Ctrl+Enter or Shift+Enter moves to a new line</source>
        <translation>Enter šalje poruku
Ctrl+Enter ili Shift+Enter prelazi u novi redak</translation>
    </message>
    <message>
        <source>Enter moves to a new line
Ctrl+Enter or Shift+Enter sends message</source>
        <translation>Enter prelazi u novi redak
Ctrl+Enter ili Shift+Enter šalje poruku</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Pošalji ponovno</translation>
    </message>
    <message>
        <source>Error sending message</source>
        <translation>Pogreška pri slanju poruke</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to send the message, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Nimbletalker nije mogao poslati poruku &lt;b&gt;jer nije spojen&lt;/b&gt;.&lt;br&gt;Pokušajte ponovno kad uspostavite vezu s poslužiteljem.</translation>
    </message>
    <message>
        <source>Error sending attachment</source>
        <translation>Pogreška pri slanju privitka</translation>
    </message>
    <message>
        <source>Nimbletalker can&apos;t send attachment, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Nimbletalker ne može poslati privitak &lt;b&gt;jer nije spojen&lt;/b&gt;.&lt;br&gt;Pokušajte ponovno kad uspostavite vezu s poslužiteljem.</translation>
    </message>
    <message>
        <source>Attach file...</source>
        <translation>Priloži datoteku...</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Documents (*.pdf);; All Files (*)</source>
        <translation>Slike (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Dokumenti (*.pdf);; Sve datoteke (*)</translation>
    </message>
    <message>
        <source>Sending files</source>
        <translation>Slanje datoteka</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Do You really want to send this file:

</source>
        <translation>Želite li doista poslati ovu datoteku:

</translation>
    </message>
    <message>
        <source>Do You really want to send this files:

</source>
        <translation>Želite li doista poslati ove datoteke:

</translation>
    </message>
    <message>
        <source>Wrong file...</source>
        <translation>Pogrešna datoteka...</translation>
    </message>
    <message>
        <source>Can&apos;t send a file with %1 in the name.</source>
        <translation>Nije moguće poslati datoteku koja u nazivu sadrži %1.</translation>
    </message>
    <message>
        <source>Can&apos;t open file.</source>
        <translation>Datoteku nije moguće otvoriti.</translation>
    </message>
    <message>
        <source>Can&apos;t upload file...</source>
        <translation>Datoteku nije moguće poslati...</translation>
    </message>
    <message>
        <source>The current PBX setup does not allow file transfers.</source>
        <translation>Trenutačne postavke centrale ne dopuštaju prijenos datoteka.</translation>
    </message>
    <message>
        <source>Join to conference?</source>
        <translation>Pridružiti se konferenciji?</translation>
    </message>
    <message>
        <source>Are you sure you want to join the conference?</source>
        <translation>Jeste li sigurni da se želite pridružiti konferenciji?</translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation>Prikazano</translation>
    </message>
    <message>
        <source>Not displayed</source>
        <translation>Nije prikazano</translation>
    </message>
    <message>
        <source>Message details:</source>
        <translation>Pojedinosti poruke:</translation>
    </message>
    <message>
        <source>Sent:</source>
        <translation>Poslano:</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>Write to %1 ...</source>
        <extracomment>the empty message box of a conversation; %1 is the colleague&apos;s or the group&apos;s name</extracomment>
        <translation>Poruka za: %1...</translation>
    </message>
    <message>
        <source>File too large. Max file size is %1MB</source>
        <translation>Datoteka je prevelika. Najveća veličina datoteke je %1 MB.</translation>
    </message>
    <message>
        <source>The name of this file holds line breaks or other control characters, which cannot be sent. It will be sent as:

%1</source>
        <translation>Naziv ove datoteke sadrži prijelome retka ili druge kontrolne znakove koji se ne mogu poslati. Bit će poslana kao:

%1</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;The text stays in the box. Send it again once the program can save again.</source>
        <translation>Nimbletalker nije poslao poruku &lt;b&gt;jer je nije bilo moguće spremiti&lt;/b&gt;: disk je možda pun ili se u mapu s podacima programa ne može pisati.&lt;br&gt;Tekst ostaje u polju. Pošaljite ga ponovno kad program ponovno bude mogao spremati.</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message again, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;It stays marked as not sent. Send it again once the program can save again.</source>
        <translation>Nimbletalker nije ponovno poslao poruku &lt;b&gt;jer to nije bilo moguće spremiti&lt;/b&gt;: disk je možda pun ili se u mapu s podacima programa ne može pisati.&lt;br&gt;Poruka ostaje označena kao neposlana. Pošaljite je ponovno kad program ponovno bude mogao spremati.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>%1 was not dialled: Nimbletalker runs only as the instance %2, which takes no links of the desktop.</source>
        <translation>Broj %1 nije biran: Nimbletalker radi samo kao instanca %2, koja ne prima poveznice s radne površine.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker does not run as the instance &quot;%2&quot;.</source>
        <translation>Broj %1 nije biran: Nimbletalker ne radi kao instanca „%2”.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker is not running. Start it and use the link again.</source>
        <translation>Broj %1 nije biran: Nimbletalker nije pokrenut. Pokrenite ga i ponovno upotrijebite poveznicu.</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Telefonska poveznica</translation>
    </message>
</context>
<context>
    <name>SubscriberForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Otvori prozor nedavnih događaja</translation>
    </message>
</context>
<context>
    <name>SubscribersTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nedostupan</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Dostupan</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Zauzet</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Zvoni</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>U razgovoru</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Nema aktivnosti</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>Neispravan</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obavijest</translation>
    </message>
    <message>
        <source>Dph</source>
        <translation>Interfon</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Interni broj</translation>
    </message>
    <message>
        <source>Status info:</source>
        <translation>Informacija o statusu:</translation>
    </message>
    <message>
        <source>Call info:</source>
        <translation>Informacije o pozivu:</translation>
    </message>
    <message>
        <source>Public number</source>
        <translation>Javni broj</translation>
    </message>
</context>
<context>
    <name>TabBarForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Zatvori karticu</translation>
    </message>
</context>
<context>
    <name>TransparentButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Spremi na disk</translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation>Prikaži u punoj veličini</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Prilagodi prozoru</translation>
    </message>
    <message>
        <source>Copy to system clipboard</source>
        <translation>Kopiraj u međuspremnik sustava</translation>
    </message>
    <message>
        <source>Add contact to desktop</source>
        <translation>Dodaj kontakt na radnu površinu</translation>
    </message>
    <message>
        <source>Add new conference to desktop</source>
        <translation>Dodaj novu konferenciju na radnu površinu</translation>
    </message>
    <message>
        <source>Remove contact from desktop</source>
        <translation>Ukloni kontakt s radne površine</translation>
    </message>
    <message>
        <source>Edit contact on desktop</source>
        <translation>Uredi kontakt na radnoj površini</translation>
    </message>
    <message>
        <source>Copy confernece as new one</source>
        <translation>Kopiraj konferenciju kao novu</translation>
    </message>
    <message>
        <source>Add to confernece</source>
        <translation>Dodaj u konferenciju</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Danas</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Jučer</translation>
    </message>
</context>
<context>
    <name>UploadBody</name>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Nije moguće otvoriti datoteku %1: %2.</translation>
    </message>
    <message>
        <source>it changed or went while it was sent</source>
        <translation>promijenila se ili je nestala tijekom slanja</translation>
    </message>
</context>
<context>
    <name>UserAccountDialog</name>
    <message>
        <source>Account</source>
        <translation>Račun</translation>
    </message>
    <message>
        <source>Number </source>
        <translation>Broj </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>PIN kôd</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Prijavi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
    <message>
        <source>You already have invoked account number: </source>
        <translation>Već ste prijavili račun s brojem: </translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Odjavi</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Potrebni su i broj i PIN.</translation>
    </message>
</context>
<context>
    <name>UserWidget</name>
    <message>
        <source>UserWidget</source>
        <translation>Korisnik</translation>
    </message>
    <message>
        <source>Logout VN account</source>
        <translation>Odjavi VN račun</translation>
    </message>
    <message>
        <source>Edit user comment.</source>
        <translation>Uredi komentar korisnika.</translation>
    </message>
    <message>
        <source>Search for a contact by name or number .
You can also enter a number and make a call.</source>
        <translation>Potražite kontakt po imenu ili broju.
Možete i unijeti broj i uputiti poziv.</translation>
    </message>
    <message>
        <source>Enter the contacts name or number</source>
        <translation>Unesite ime ili broj kontakta</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Traži...</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Povratak</translation>
    </message>
    <message>
        <source>Change your status</source>
        <translation>Promijenite svoje stanje</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Prikaži tipkovnicu za biranje</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Otvori postavke</translation>
    </message>
    <message>
        <source>&amp;Available</source>
        <translation>&amp;Dostupan</translation>
    </message>
    <message>
        <source>&amp;Do not disturb</source>
        <translation>Ne &amp;uznemiravaj</translation>
    </message>
    <message>
        <source>&amp;Be right back</source>
        <translation>&amp;Odmah se vraćam</translation>
    </message>
    <message>
        <source>&amp;Hidden</source>
        <translation>&amp;Skriven</translation>
    </message>
    <message>
        <source>&amp;Logged off</source>
        <translation>Odjav&amp;ljen</translation>
    </message>
    <message>
        <source>Make &amp;Call</source>
        <translation>&amp;Nazovi</translation>
    </message>
    <message>
        <source>Calls the selected contact</source>
        <translation>Poziva odabrani kontakt</translation>
    </message>
    <message>
        <source>Send SMS</source>
        <translation>Pošalji SMS</translation>
    </message>
    <message>
        <source>Send SMS to selected contact</source>
        <translation>Pošalji SMS odabranom kontaktu</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj novi kontakt</translation>
    </message>
    <message>
        <source>No Connection with PBX</source>
        <translation>Nema veze s centralom</translation>
    </message>
    <message>
        <source>Write your status info...</source>
        <translation>Napišite informaciju o statusu...</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Prekinuta veza s centralom</translation>
    </message>
    <message>
        <source>Damaged:</source>
        <translation>Neispravno:</translation>
    </message>
    <message>
        <source>Phone or line damaged.</source>
        <translation>Telefon ili linija su neispravni.</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Skriveni broj</translation>
    </message>
    <message>
        <source>Transfer:</source>
        <translation>Prespajanje:</translation>
    </message>
    <message>
        <source>Choose number to transfer</source>
        <translation>Odaberite broj za prespajanje</translation>
    </message>
    <message>
        <source>Handset raised:</source>
        <translation>Slušalica podignuta:</translation>
    </message>
    <message>
        <source>Choose number</source>
        <translation>Odaberite broj</translation>
    </message>
    <message>
        <source>Incoming call:</source>
        <translation>Dolazni poziv:</translation>
    </message>
    <message>
        <source>Activ call:</source>
        <translation>Aktivni poziv:</translation>
    </message>
    <message>
        <source>Ringing to:</source>
        <translation>Zvoni kod:</translation>
    </message>
    <message>
        <source>Typing number:</source>
        <translation>Upisivanje broja:</translation>
    </message>
    <message>
        <source>Put handset down</source>
        <translation>Spusti slušalicu</translation>
    </message>
    <message>
        <source>Call finishing</source>
        <translation>Završavanje poziva</translation>
    </message>
    <message>
        <source>Finish current call?</source>
        <translation>Završiti trenutačni poziv?</translation>
    </message>
    <message>
        <source>Disconnect - %1</source>
        <translation>Prekinuto – %1</translation>
    </message>
</context>
<context>
    <name>VidInstance</name>
    <message>
        <source>All fields active</source>
        <translation>Sva su polja aktivna</translation>
    </message>
    <message>
        <source>All fields with transmissions are active. Close one or more to add new.</source>
        <translation>Sva su polja s prijenosima aktivna. Zatvorite jedan ili više prijenosa da biste dodali novi.</translation>
    </message>
</context>
<context>
    <name>XMLWindow</name>
    <message>
        <source>VEXIL history</source>
        <translation>Povijest poruka VEXIL</translation>
    </message>
    <message>
        <source>In Call:</source>
        <translation>U razgovoru:</translation>
    </message>
    <message>
        <source>In Hold:</source>
        <translation>Na čekanju:</translation>
    </message>
    <message>
        <source>Current CR:</source>
        <translation>Trenutačni CR:</translation>
    </message>
    <message>
        <source>Current State:</source>
        <translation>Trenutačno stanje:</translation>
    </message>
    <message>
        <source>Holded CR:</source>
        <translation>CR poziva na čekanju:</translation>
    </message>
    <message>
        <source>Holded State:</source>
        <translation>Stanje poziva na čekanju:</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Pronađi prethodno</translation>
    </message>
    <message>
        <source>Prev.</source>
        <translation>Preth.</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Pronađi sljedeće</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Sljed.</translation>
    </message>
    <message>
        <source>Go to beginning</source>
        <translation>Idi na početak</translation>
    </message>
    <message>
        <source>Begin.</source>
        <translation>Poč.</translation>
    </message>
    <message>
        <source>Go to end</source>
        <translation>Idi na kraj</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Kraj</translation>
    </message>
    <message>
        <source>Find all occurrences</source>
        <translation>Pronađi sva pojavljivanja</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Pronađi sve</translation>
    </message>
    <message>
        <source>Halt/Resume logging information</source>
        <translation>Zaustavi/nastavi bilježenje informacija</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Zaustavi</translation>
    </message>
    <message>
        <source>Clear logging window</source>
        <translation>Očisti prozor zapisnika</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Očisti</translation>
    </message>
    <message>
        <source>Current CR: %1</source>
        <translation>Trenutačni CR: %1</translation>
    </message>
    <message>
        <source>Current state: %1</source>
        <translation>Trenutačno stanje: %1</translation>
    </message>
    <message>
        <source>Holded CR: %1</source>
        <translation>CR poziva na čekanju: %1</translation>
    </message>
    <message>
        <source>Holded state: %1</source>
        <translation>Stanje poziva na čekanju: %1</translation>
    </message>
    <message>
        <source>In Call: true</source>
        <translation>U razgovoru: da</translation>
    </message>
    <message>
        <source>In Hold: true</source>
        <translation>Na čekanju: da</translation>
    </message>
    <message>
        <source>Search field is empty</source>
        <translation>Polje za traženje je prazno</translation>
    </message>
    <message>
        <source>Provide a phrase to perform the search with.</source>
        <translation>Unesite izraz za pretraživanje.</translation>
    </message>
    <message>
        <source>Could not find the phrase</source>
        <translation>Izraz nije pronađen</translation>
    </message>
    <message>
        <source>The phrase you are looking for was not used in the XML.</source>
        <translation>Traženi izraz ne pojavljuje se u XML-u.</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Nastavi</translation>
    </message>
    <message>
        <source>In Call: false</source>
        <translation>U razgovoru: ne</translation>
    </message>
    <message>
        <source>In Hold: false</source>
        <translation>Na čekanju: ne</translation>
    </message>
</context>
<context>
    <name>addContact_addNumberWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentar</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Telefonski broj</translation>
    </message>
    <message>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kratki broj</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ukloni</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
</context>
<context>
    <name>ccDataFormForLMB</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Nazovi</translation>
    </message>
    <message>
        <source>Call attempts: 1</source>
        <translation>Pokušaji poziva: 1</translation>
    </message>
    <message>
        <source>First call attempt</source>
        <translation>Prvi pokušaj poziva</translation>
    </message>
    <message>
        <source>Last call attempt</source>
        <translation>Zadnji pokušaj poziva</translation>
    </message>
    <message>
        <source>Call attempts:</source>
        <translation>Pokušaji poziva:</translation>
    </message>
</context>
<context>
    <name>ccmainwidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>background:white; color:#212121;</source>
        <translation>background:white; color:#212121;</translation>
    </message>
    <message>
        <source>Waiting in queue</source>
        <translation>Čekaju u redu čekanja</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Agents available</source>
        <translation>Dostupni agenti</translation>
    </message>
    <message>
        <source>background:#4459c3;</source>
        <translation>background:#4459c3;</translation>
    </message>
    <message>
        <source>  Callback list</source>
        <translation>  Popis povratnih poziva</translation>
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
        <translation>Vrsta sortiranja</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation>Nimbletalker je već otvoren</translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation>Druga instanca programa Nimbletalker je već otvorena.</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing</source>
        <translation>Nimbletalker se još zatvara</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing. Wait a moment and start it again.</source>
        <translation>Nimbletalker se još zatvara. Pričekajte trenutak i ponovno ga pokrenite.</translation>
    </message>
    <message>
        <source>Nimbletalker: argument %1 holds a line break and was refused; nothing was started or handed to the running program.</source>
        <translation>Nimbletalker: argument %1 sadrži prijelom retka i odbijen je; ništa nije pokrenuto niti predano programu koji radi.</translation>
    </message>
</context>
<context>
    <name>mapTransferManagerWidget</name>
    <message>
        <source>The map was drawn without all its tiles: the tile server could not be reached.</source>
        <translation>Karta je iscrtana bez svih pločica: poslužitelj pločica nije dostupan.</translation>
    </message>
</context>
<context>
    <name>shortInfoForm</name>
    <message>
        <source>Warning</source>
        <translation>Upozorenje</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>U redu</translation>
    </message>
</context>
<context>
    <name>singleMapWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazac</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Tekstna oznaka</translation>
    </message>
    <message>
        <source>Keep the map at this zoom after each refresh</source>
        <translation>Zadrži ovo povećanje karte nakon svakog osvježavanja</translation>
    </message>
    <message>
        <source>Open in google maps</source>
        <translation>Otvori u Google kartama</translation>
    </message>
    <message>
        <source>Center map</source>
        <translation>Centriraj kartu</translation>
    </message>
    <message>
        <source>Finish tracking</source>
        <translation>Završi praćenje</translation>
    </message>
    <message>
        <source>Last uptade:</source>
        <translation>Zadnje ažuriranje:</translation>
    </message>
</context>
<context>
    <name>tConferenceContainerHLMB</name>
    <message>
        <source>Conference</source>
        <translation>Konferencija</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Pogreška pri spremanju</translation>
    </message>
    <message>
        <source>Can&apos;t save new conference because desktop is full.</source>
        <translation>Novu konferenciju nije moguće spremiti jer je radna površina puna.</translation>
    </message>
</context>
<context>
    <name>testWidget</name>
    <message>
        <source>Test window</source>
        <translation>Testni prozor</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Broj</translation>
    </message>
    <message>
        <source>Time between (ms)</source>
        <translation>Razmak (ms)</translation>
    </message>
    <message>
        <source>Use last send file</source>
        <translation>Koristi zadnju poslanu datoteku</translation>
    </message>
    <message>
        <source>Use multiple numbers</source>
        <translation>Koristi više brojeva</translation>
    </message>
    <message>
        <source>START</source>
        <translation>POKRENI</translation>
    </message>
    <message>
        <source>Sending test chat message</source>
        <translation>Slanje testne poruke</translation>
    </message>
    <message>
        <source>Sending test SMS message</source>
        <translation>Slanje testne SMS poruke</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ZAUSTAVI</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacija</translation>
    </message>
    <message>
        <source>First send file by hand to reuse it for test.</source>
        <translation>Najprije ručno pošaljite datoteku kako biste je ponovno koristili za test.</translation>
    </message>
    <message>
        <source>No connection with PBX.</source>
        <translation>Nema veze s centralom.</translation>
    </message>
    <message>
        <source>Do you really want to STOP testing?</source>
        <translation>Želite li doista ZAUSTAVITI testiranje?</translation>
    </message>
</context>
</TS>
