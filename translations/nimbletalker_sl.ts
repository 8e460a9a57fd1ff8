<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sl_SI">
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
        <translation>V redu</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white;&quot;&gt;Free software under the GNU GPL, version 3 or later.&lt;/span&gt;</source>
        <translation>&lt;span style=&quot;color:white;&quot;&gt;Prosto programje pod licenco GNU GPL, različica 3 ali novejša.&lt;/span&gt;</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>Ni razpoložljive posodobitve</translation>
    </message>
    <message>
        <source>A new version was downloaded</source>
        <translation>Prenesena je bila nova različica</translation>
    </message>
    <message>
        <source>Updates are checked only over an encrypted link</source>
        <translation>Posodobitve se preverjajo samo prek šifrirane povezave</translation>
    </message>
    <message>
        <source>The update check failed</source>
        <translation>Preverjanje posodobitev ni uspelo</translation>
    </message>
    <message>
        <source>Built %1</source>
        <translation>Datum izdelave: %1</translation>
    </message>
</context>
<context>
    <name>AddContactForm</name>
    <message>
        <source>Add contact</source>
        <translation>Dodaj stik</translation>
    </message>
    <message>
        <source>Contacts name:</source>
        <translation>Ime stika:</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Splošne nastavitve</translation>
    </message>
    <message>
        <source>Extension number:</source>
        <translation>Interna številka:</translation>
    </message>
    <message>
        <source>Add number</source>
        <translation>Dodaj številko</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Dostop</translation>
    </message>
    <message>
        <source>Public contact</source>
        <translation>Javni stik</translation>
    </message>
    <message>
        <source>&lt;i&gt;A public contact will be visible for every user connected to this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Javni stik bo viden vsem uporabnikom, povezanim s tem strežnikom.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Skupine</translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation>Dodatni podatki</translation>
    </message>
    <message>
        <source>Additional information about this contact:</source>
        <translation>Dodatni podatki o tem stiku:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi stik</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši stik</translation>
    </message>
    <message>
        <source>Extention number: &lt;b&gt;</source>
        <translation>Interna številka: &lt;b&gt;</translation>
    </message>
    <message>
        <source>You are using the maximum number of phone numbers for a contact. When you delete one of the numbers, a number from history will be placed in its place.</source>
        <translation>Stik že ima največje dovoljeno število telefonskih številk. Ko izbrišete eno od številk, bo na njeno mesto prišla številka iz zgodovine.</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Opozorilo!</translation>
    </message>
    <message>
        <source>Contact must contain a valid &lt;b&gt;Name&lt;/b&gt;. &lt;br&gt;Add a neme valid name...</source>
        <translation>Stik mora imeti veljavno &lt;b&gt;ime&lt;/b&gt;. &lt;br&gt;Vnesite veljavno ime ...</translation>
    </message>
    <message>
        <source>This contact is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Tega stika ni več v imeniku: odstranjen je bil na centrali.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Ničesar ni za izbrisati.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the form; Cancel closes it.</source>
        <translation>Nič ni bilo poslano. Kar ste vnesli, je še vedno v obrazcu; Prekliči ga zapre.</translation>
    </message>
    <message>
        <source>This contact was changed on the PBX while you were editing it. The form now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Ta stik je bil spremenjen na centrali, medtem ko ste ga urejali. Obrazec zdaj prikazuje te spremembe tam, kjer niste ničesar spremenili, in ohranja, kar ste vnesli.&lt;br&gt;Nič še ni bilo poslano: za shranjevanje znova pritisnite Ok.</translation>
    </message>
</context>
<context>
    <name>AgentRequestNotice</name>
    <message>
        <source>The PBX refused the pause. Log in to the queue first, or choose another pause code in the preferences.</source>
        <translation>Centrala je zavrnila premor. Najprej se prijavite v čakalno vrsto ali v nastavitvah izberite drugo kodo premora.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout. Check that you are an agent of this queue, or ask your administrator.</source>
        <translation>Centrala je zavrnila prijavo ali odjavo. Preverite, ali ste agent te čakalne vrste, ali se obrnite na skrbnika.</translation>
    </message>
    <message>
        <source>The PBX did not answer the pause request. Try again.</source>
        <translation>Centrala se ni odzvala na zahtevo za premor. Poskusite znova.</translation>
    </message>
    <message>
        <source>The PBX did not answer the login or logout request. Try again.</source>
        <translation>Centrala se ni odzvala na zahtevo za prijavo ali odjavo. Poskusite znova.</translation>
    </message>
    <message>
        <source>Waiting for the PBX…</source>
        <translation>Čakanje na centralo…</translation>
    </message>
    <message>
        <source>You have no rights to do this.</source>
        <translation>Za to dejanje nimate pravic.</translation>
    </message>
    <message>
        <source>You are not an agent of any queue.</source>
        <translation>Niste agent nobene čakalne vrste.</translation>
    </message>
    <message>
        <source>The PBX does not know this pause code, or you are not logged in to the queue.</source>
        <translation>Centrala ne pozna te kode premora ali niste prijavljeni v čakalno vrsto.</translation>
    </message>
    <message>
        <source>The PBX does not know this queue or request.</source>
        <translation>Centrala ne pozna te čakalne vrste ali zahteve.</translation>
    </message>
    <message>
        <source>The PBX gave the reason: %1.</source>
        <translation>Centrala je navedla razlog: %1.</translation>
    </message>
    <message>
        <source>The PBX refused the pause.</source>
        <translation>Centrala je zavrnila premor.</translation>
    </message>
    <message>
        <source>The PBX refused the login or logout.</source>
        <translation>Centrala je zavrnila prijavo ali odjavo.</translation>
    </message>
</context>
<context>
    <name>AppInfoEditForm</name>
    <message>
        <source>Change status info</source>
        <translation>Sprememba podatkov o stanju</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Change user comment&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Sprememba komentarja uporabnika&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Komentar:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Nastavi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Opozorilo!</translation>
    </message>
    <message>
        <source>Status information is too long. &lt;br&gt;Max length is &lt;b&gt;200&lt;/b&gt; signs.</source>
        <translation>Podatek o stanju je predolg. &lt;br&gt;Največja dolžina je &lt;b&gt;200&lt;/b&gt; znakov.</translation>
    </message>
</context>
<context>
    <name>BaseForVlcWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Otwórz powiązane drzwi/bramę</source>
        <translation>Odpri povezana vrata/zapornico</translation>
    </message>
    <message>
        <source>Open connected door/gate</source>
        <translation>Odpri povezana vrata/zapornico</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Nazaj</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Poskusi znova</translation>
    </message>
</context>
<context>
    <name>CallItem</name>
    <message>
        <source>Busy</source>
        <extracomment>why a call ended: the called number was busy (a state, said of the line)</extracomment>
        <translation>Zasedeno</translation>
    </message>
    <message>
        <source>Reject</source>
        <extracomment>why a call ended: the called party rejected it (a state, not a command)</extracomment>
        <translation>Zavrnjeno</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Okvara</translation>
    </message>
</context>
<context>
    <name>CallWidget</name>
    <message>
        <source>Call window</source>
        <translation>Okno klica</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Pomanjšaj</translation>
    </message>
    <message>
        <source>Holded:</source>
        <translation>Zadržani:</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopiraj številko v odložišče</translation>
    </message>
    <message>
        <source>Return to holded</source>
        <translation>Vrni se na zadržani klic</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the held call and the current call into one</extracomment>
        <translation>Poveži</translation>
    </message>
    <message>
        <source>Transfer callers</source>
        <translation>Preveži klicatelje</translation>
    </message>
    <message>
        <source>is busy conversation with:</source>
        <translation>je v pogovoru z:</translation>
    </message>
    <message>
        <source>Three state call:</source>
        <translation>Pogovor v treh:</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Prekini zvezo</translation>
    </message>
    <message>
        <source>In call with:</source>
        <translation>V pogovoru z:</translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Obvesti o razpoložljivosti</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Pokliči nazaj</translation>
    </message>
    <message>
        <source>Mute your microphone and play music for the recipient</source>
        <translation>Izklopi mikrofon in predvajaj glasbo sogovorniku</translation>
    </message>
    <message>
        <source>Mute your microphone</source>
        <translation>Izklopi mikrofon</translation>
    </message>
    <message>
        <source>Show additional information</source>
        <translation>Pokaži dodatne podatke</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Pokaži številčnico</translation>
    </message>
    <message>
        <source>Open messeges window</source>
        <translation>Odpri okno sporočil</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Pokliči</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Odpri vrata</translation>
    </message>
    <message>
        <source>Transfer</source>
        <extracomment>the call window&apos;s button that transfers the call (a verb)</extracomment>
        <translation>Preveži</translation>
    </message>
    <message>
        <source>Add to conf</source>
        <translation>Dodaj v konf.</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Park the call</source>
        <translation>Parkiraj klic</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Prekini klic</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi stik</translation>
    </message>
    <message>
        <source>Disconnected from PBX</source>
        <translation>Prekinjena povezava s centralo</translation>
    </message>
    <message>
        <source>Find contact to call in contact list</source>
        <translation>Poiščite stik za klic na seznamu stikov</translation>
    </message>
    <message>
        <source>Disconnected:</source>
        <translation>Prekinjeno:</translation>
    </message>
    <message>
        <source>No additional information.</source>
        <translation>Ni dodatnih podatkov.</translation>
    </message>
    <message>
        <source>Error while transfer call</source>
        <translation>Napaka pri prevezavi klica</translation>
    </message>
    <message>
        <source>Unfortunately the PBX was unable to transfer call.</source>
        <translation>Centrala žal ni mogla prevezati klica.</translation>
    </message>
    <message>
        <source>transfered to</source>
        <translation>prevezan na</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odgovor centrale</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Storitev ni na voljo</translation>
    </message>
    <message>
        <source>Choose number to transfer.</source>
        <translation>Izberite številko za prevezavo.</translation>
    </message>
    <message>
        <source>Busy:</source>
        <translation>Zasedeno:</translation>
    </message>
    <message>
        <source>Join to call</source>
        <translation>Pridruži se klicu</translation>
    </message>
    <message>
        <source>Unmute your microphone</source>
        <translation>Vklopi mikrofon</translation>
    </message>
    <message>
        <source>Unmute your microphone and stop the  music for the recipient</source>
        <translation>Vklopi mikrofon in ustavi glasbo sogovorniku</translation>
    </message>
    <message>
        <source>%1 transfered to %2</source>
        <extracomment>%1 is the held party, %2 the party it was transferred to</extracomment>
        <translation>%1 prevezan na %2</translation>
    </message>
    <message>
        <source>Transfer on ring</source>
        <extracomment>the incoming call window&apos;s button that transfers the ringing call</extracomment>
        <translation>Preveži med zvonjenjem</translation>
    </message>
    <message>
        <source>Called: %1</source>
        <extracomment>the number the caller dialled, shown under the caller in the call window</extracomment>
        <translation>Klicana številka: %1</translation>
    </message>
    <message>
        <source>Suspended: %1</source>
        <extracomment>%1 is the name or the number of the held party</extracomment>
        <translation>Zadržan klic: %1</translation>
    </message>
    <message>
        <source>Suspended: %1 (%2)</source>
        <extracomment>%1 is the name of the held party and %2 its number</extracomment>
        <translation>Zadržan klic: %1 (%2)</translation>
    </message>
    <message>
        <source>Drag the title to move the window; Alt and the arrow keys move it too</source>
        <translation>Povlecite naslov, da premaknete okno; premikajo ga tudi Alt in puščične tipke</translation>
    </message>
</context>
<context>
    <name>CcLostItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>ChangePassDialog</name>
    <message>
        <source>TextLabel</source>
        <translation>Besedilna oznaka</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Novo geslo</translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation>Ponovite novo geslo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long.</source>
        <translation>Geslo mora imeti od 8 do 16 znakov.</translation>
    </message>
    <message>
        <source>The password not contains requirement characters.</source>
        <translation>Geslo ne vsebuje zahtevanih znakov.</translation>
    </message>
    <message>
        <source>The password contains forbidden character.</source>
        <translation>Geslo vsebuje nedovoljen znak.</translation>
    </message>
    <message>
        <source>Retyped password not match.</source>
        <translation>Ponovljeno geslo se ne ujema.</translation>
    </message>
    <message>
        <source>Change your password</source>
        <translation>Spremenite geslo</translation>
    </message>
    <message>
        <source>Password change required</source>
        <translation>Zahtevana je sprememba gesla</translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long and must contain lowercase letters, uppercase letters, numbers and at least one special character: ! @ # $ % ^ &amp; *</source>
        <translation>Geslo mora imeti od 8 do 16 znakov ter vsebovati male črke, velike črke, števke in vsaj en poseben znak: ! @ # $ % ^ &amp; *</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before the new password was sent: your password has not been changed. Try again once connected.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je bilo novo geslo poslano: vaše geslo ni bilo spremenjeno. Poskusite znova, ko bo povezava vzpostavljena.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new password: it may or may not have been changed. Try again once connected; if your old password no longer logs you in, use the new one.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je potrdila novo geslo: morda je bilo spremenjeno, morda pa ne. Poskusite znova, ko bo povezava vzpostavljena; če se s starim geslom ne morete več prijaviti, uporabite novo.</translation>
    </message>
</context>
<context>
    <name>ChatterlyHttpUpdate</name>
    <message>
        <source>Error</source>
        <translation>Napaka</translation>
    </message>
    <message>
        <source>Incorrect URL: %1: %2</source>
        <translation>Neveljaven URL: %1: %2</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Datoteke %1 ni mogoče shraniti: %2.</translation>
    </message>
    <message>
        <source>Finished downloading update</source>
        <translation>Prenos posodobitve je končan</translation>
    </message>
    <message>
        <source>A new version of Nimbletalker is available.&lt;br&gt;Its installer was saved as&lt;br&gt;%1</source>
        <translation>Na voljo je nova različica programa Nimbletalker.&lt;br&gt;Njen namestitveni program je shranjen kot&lt;br&gt;%1</translation>
    </message>
</context>
<context>
    <name>ChatterlySql</name>
    <message>
        <source>Restricted number</source>
        <translation>Skrita številka</translation>
    </message>
    <message>
        <source>The contact is now available</source>
        <translation>Stik je zdaj na voljo</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Vse</translation>
    </message>
    <message>
        <source>Working pause</source>
        <translation>Delovni premor</translation>
    </message>
</context>
<context>
    <name>ChatterlyTabBackground</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Slike</translation>
    </message>
    <message>
        <source>Show in conversation</source>
        <translation>Pokaži v pogovoru</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Shrani na disk</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Nalaganje ...</translation>
    </message>
    <message>
        <source>Other files</source>
        <translation>Druge datoteke</translation>
    </message>
    <message>
        <source>No files in conversation...</source>
        <translation>V pogovoru ni datotek ...</translation>
    </message>
    <message>
        <source>No images in conversation...</source>
        <translation>V pogovoru ni slik ...</translation>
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
        <translation>Pokaži v polni velikosti</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Prilagodi oknu</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Shrani datoteko kot ...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Vse datoteke (*)</translation>
    </message>
    <message>
        <source>The file could not be saved as %1: %2. Choose another folder or name.</source>
        <translation>Datoteke ni bilo mogoče shraniti kot %1: %2. Izberite drugo mapo ali drugo ime.</translation>
    </message>
</context>
<context>
    <name>ChatterlyTextBrowser</name>
    <message>
        <source>Copy file</source>
        <translation>Kopiraj datoteko</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Kopiraj povezavo</translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation>Kopiraj besedilo</translation>
    </message>
</context>
<context>
    <name>ChatterlyVID</name>
    <message>
        <source>No active transmissions</source>
        <translation>Ni dejavnih prenosov</translation>
    </message>
    <message>
        <source>No active transmisions. Closing the window.</source>
        <translation>Ni dejavnih prenosov. Okno se zapira.</translation>
    </message>
</context>
<context>
    <name>ChatterlyVoIP</name>
    <message>
        <source>Loging to VoIP failed</source>
        <translation>Prijava v VoIP ni uspela</translation>
    </message>
    <message>
        <source>Loging VoIP failed. &lt;br&gt;Check if there is another application that is logged &lt;br&gt;with your account number.</source>
        <translation>Prijava v VoIP ni uspela. &lt;br&gt;Preverite, ali je z vašo številko računa prijavljen &lt;br&gt;kakšen drug program.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>Internal number</source>
        <translation>Interna številka</translation>
    </message>
    <message>
        <source>The maximum number of calls has been reached!</source>
        <translation>Doseženo je največje število klicev!</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of audio problems! &lt;br&gt;&lt;br&gt;Please do steps:&lt;br&gt; - check connection of a microphone &lt;br&gt; - check connection of  a speaker &lt;br&gt; - check application Preferences-&gt;VoIP to confirm your audio settings&lt;br&gt; - check microphone permission in Windows settings&lt;br&gt; - check for usage selected audio device by other application.</source>
        <translation>Klica ni mogoče vzpostaviti zaradi težav z zvokom! &lt;br&gt;&lt;br&gt;Naredite naslednje:&lt;br&gt; - preverite priključitev mikrofona &lt;br&gt; - preverite priključitev zvočnika &lt;br&gt; - v programu preverite Nastavitve-&gt;VoIP in potrdite nastavitve zvoka&lt;br&gt; - preverite dovoljenje za mikrofon v nastavitvah sistema Windows&lt;br&gt; - preverite, ali izbrano zvočno napravo uporablja drug program.</translation>
    </message>
    <message>
        <source>Error while call</source>
        <translation>Napaka med klicem</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Skrita številka</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>the call window&apos;s green button that dials (a verb)</extracomment>
        <translation>Pokliči</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Končaj</translation>
    </message>
    <message>
        <source>Transfering:</source>
        <translation>Prevezava:</translation>
    </message>
    <message>
        <source>Handset raised</source>
        <translation>Slušalka dvignjena</translation>
    </message>
    <message>
        <source>Answer</source>
        <extracomment>the call window&apos;s button that takes the ringing call (a verb)</extracomment>
        <translation>Sprejmi</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Zavrni</translation>
    </message>
    <message>
        <source>Calling:</source>
        <translation>Kliče:</translation>
    </message>
    <message>
        <source>Call waiting</source>
        <translation>Klic na čakanju</translation>
    </message>
    <message>
        <source>Conversation with:</source>
        <translation>Pogovor z:</translation>
    </message>
    <message>
        <source>Calling to:</source>
        <translation>Klicanje:</translation>
    </message>
    <message>
        <source>Dialing</source>
        <translation>Izbiranje</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Prekini klic</translation>
    </message>
    <message>
        <source>Proceeding call</source>
        <translation>Vzpostavljanje klica</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Prekinjeno</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Unable to join the conference.</source>
        <translation>Konferenci se ni mogoče pridružiti.</translation>
    </message>
    <message>
        <source>Busy - try again later</source>
        <translation>Zasedeno – poskusite znova pozneje</translation>
    </message>
    <message>
        <source>No answer from the phone server - check the network</source>
        <translation>Ni odziva telefonskega strežnika – preverite omrežje</translation>
    </message>
    <message>
        <source>The phone server cannot be reached - check the network</source>
        <translation>Telefonski strežnik ni dosegljiv – preverite omrežje</translation>
    </message>
    <message>
        <source>The phone server refused the password - log in again</source>
        <translation>Telefonski strežnik je zavrnil geslo – znova se prijavite</translation>
    </message>
    <message>
        <source>The phone server does not know this number</source>
        <translation>Telefonski strežnik ne pozna te številke</translation>
    </message>
    <message>
        <source>The phone server refused the call</source>
        <translation>Telefonski strežnik je zavrnil klic</translation>
    </message>
    <message>
        <source>The phone server ended the call</source>
        <translation>Telefonski strežnik je končal klic</translation>
    </message>
    <message>
        <source>The call ended before it was answered</source>
        <translation>Klic se je končal, preden je bil sprejet</translation>
    </message>
    <message>
        <source>Connection to the phone server was lost</source>
        <translation>Povezava s telefonskim strežnikom je bila prekinjena</translation>
    </message>
    <message>
        <source>Headset not found, using the default device</source>
        <translation>Slušalk ni mogoče najti, uporablja se privzeta naprava</translation>
    </message>
    <message>
        <source>The call that rings must be answered or rejected first: a ringing call cannot wait while another number is called.</source>
        <translation>Klic, ki zvoni, je treba najprej sprejeti ali zavrniti: klic, ki zvoni, ne more čakati, medtem ko se kliče druga številka.</translation>
    </message>
    <message>
        <source>The PBX allows no second call here: end the current call first.</source>
        <translation>Centrala tu ne dovoli drugega klica: najprej končajte trenutni klic.</translation>
    </message>
    <message>
        <source>Headset disconnected, using the default device</source>
        <translation>Slušalke so odklopljene, uporablja se privzeta naprava</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Calling %1…</source>
        <translation>Kličem %1…</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Ni odgovora</translation>
    </message>
    <message>
        <source>Headset disconnected: microphone %1, sound %2</source>
        <translation>Slušalke so odklopljene: mikrofon %1, zvok %2</translation>
    </message>
    <message>
        <source>Can&apos;t make call because of unknown error (%1).</source>
        <translation>Klica ni mogoče vzpostaviti zaradi neznane napake (%1).</translation>
    </message>
    <message>
        <source>Disconnected - %1</source>
        <translation>Prekinjeno – %1</translation>
    </message>
</context>
<context>
    <name>ChatterlyWindow</name>
    <message>
        <source>All tabs list</source>
        <translation>Seznam vseh zavihkov</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Jaz</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obvestilo</translation>
    </message>
    <message>
        <source>The clipboard is shared between&lt;br&gt; your Nimbletalker applications.</source>
        <translation>Odložišče je skupno vsem&lt;br&gt; vašim programom Nimbletalker.</translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation>Pogovori</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Odložišče</translation>
    </message>
    <message>
        <source>Canceling conference</source>
        <translation>Preklic konference</translation>
    </message>
    <message>
        <source>You had created the conference &quot;%1&quot; but not send any message. You can discard the conference or apply to create it without message.</source>
        <translation>Ustvarili ste konferenco »%1«, vendar niste poslali nobenega sporočila. Konferenco lahko zavržete ali jo uveljavite in ustvarite brez sporočila.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Napaka</translation>
    </message>
    <message>
        <source>No PBX connection.</source>
        <translation>Ni povezave s centralo.</translation>
    </message>
    <message>
        <source>Are you sure you want to leave the conference?</source>
        <translation>Ali ste prepričani, da želite zapustiti konferenco?</translation>
    </message>
    <message>
        <source>&lt;br&gt; If you choose Yes:&lt;br&gt;</source>
        <translation>&lt;br&gt; Če izberete Da:&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference will not be created&lt;br&gt;</source>
        <translation> - konferenca ne bo ustvarjena&lt;br&gt;</translation>
    </message>
    <message>
        <source> - conference participants will not be able to use it&lt;br&gt;</source>
        <translation> - udeleženci konference je ne bodo mogli uporabljati&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you will not receive new messages&lt;br&gt;</source>
        <translation> - ne boste prejemali novih sporočil&lt;br&gt;</translation>
    </message>
    <message>
        <source> - you won&apos;t be able to send messages&lt;br&gt;</source>
        <translation> - ne boste mogli pošiljati sporočil&lt;br&gt;</translation>
    </message>
    <message>
        <source> - only conference owner can bring you back&lt;br&gt;</source>
        <translation> - nazaj vas lahko doda samo lastnik konference&lt;br&gt;</translation>
    </message>
    <message>
        <source>Leaving the conference.</source>
        <translation>Zapuščanje konference.</translation>
    </message>
</context>
<context>
    <name>CloseWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Close conversation file explorer (ESC)</source>
        <translation>Zapri brskalnik datotek pogovora (Esc)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>The link &quot;%1&quot; was not dialled: only a SIP address whose user part is a phone number can be dialled.</source>
        <translation>Povezava »%1« ni bila klicana: klicati je mogoče le naslov SIP, katerega uporabniški del je telefonska številka.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: it holds no phone number.</source>
        <translation>Povezava »%1« ni bila klicana: ne vsebuje telefonske številke.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: a phone number may hold only digits, *, # and a + at its start, %2 characters at most.</source>
        <translation>Povezava »%1« ni bila klicana: telefonska številka sme vsebovati le števke, *, # in + na začetku, njena dolžina pa ne sme preseči %2.</translation>
    </message>
</context>
<context>
    <name>ConferenceDataWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Mute chat notifications</source>
        <translation>Utišaj obvestila o sporočilih</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nikoli</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>today</source>
        <translation>danes</translation>
    </message>
    <message>
        <source>always</source>
        <translation>vedno</translation>
    </message>
    <message>
        <source>Mute is on now, disable?</source>
        <translation>Utišanje je vklopljeno. Ali ga želite izklopiti?</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uveljavi</translation>
    </message>
    <message>
        <source>Add parts</source>
        <translation>Dodaj udeležence</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Change subject</source>
        <translation>Spremeni zadevo</translation>
    </message>
    <message>
        <source>Leaving the conference</source>
        <translation>Zapuščanje konference</translation>
    </message>
    <message>
        <source>Leave conference</source>
        <translation>Zapusti konferenco</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Zapusti</translation>
    </message>
    <message>
        <source>You are no longer a part of this conference.</source>
        <translation>Niste več udeleženec te konference.</translation>
    </message>
    <message>
        <source>Delete parts</source>
        <translation>Odstrani udeležence</translation>
    </message>
    <message>
        <source>Continue in main window</source>
        <translation>Nadaljuj v glavnem oknu</translation>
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
        <translation>Piše ...</translation>
    </message>
</context>
<context>
    <name>ConferenceItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Odstrani udeleženca</translation>
    </message>
    <message>
        <source>Join to conference call</source>
        <translation>Pridruži se konferenčnemu klicu</translation>
    </message>
    <message>
        <source>(No actions...)</source>
        <translation>(Ni dejanj ...)</translation>
    </message>
    <message>
        <source>Removing participant.</source>
        <translation>Odstranjevanje udeleženca.</translation>
    </message>
    <message>
        <source>You can&apos;t remove participants while adding. Finish adding first.</source>
        <translation>Med dodajanjem udeležencev ni mogoče odstranjevati. Najprej končajte dodajanje.</translation>
    </message>
    <message>
        <source>Are you sure you want to remove &quot;%1&quot;?</source>
        <translation>Ali res želite odstraniti »%1«?</translation>
    </message>
</context>
<context>
    <name>ConversationItemDelegate</name>
    <message>
        <source>Today</source>
        <translation>Danes</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Včeraj</translation>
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
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>ConversationManipulation</name>
    <message>
        <source>Outgoing call </source>
        <translation>Odhodni klic </translation>
    </message>
    <message>
        <source>Received call </source>
        <translation>Prejeti klic </translation>
    </message>
    <message>
        <source>Unanswered call </source>
        <translation>Neodgovorjeni klic </translation>
    </message>
    <message>
        <source>Conference call - start </source>
        <translation>Konferenčni klic – začetek </translation>
    </message>
    <message>
        <source>End of call </source>
        <translation>Konec klica </translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Predvajaj</translation>
    </message>
    <message>
        <source>Click to view</source>
        <translation>Kliknite za ogled</translation>
    </message>
    <message>
        <source>Click to save</source>
        <translation>Kliknite za shranjevanje</translation>
    </message>
    <message>
        <source>Can&apos;t upload file: </source>
        <translation>Datoteke ni mogoče naložiti: </translation>
    </message>
    <message>
        <source>Can&apos;t download file: </source>
        <translation>Datoteke ni mogoče prenesti: </translation>
    </message>
    <message>
        <source>Download again.</source>
        <translation>Prenesi znova.</translation>
    </message>
    <message>
        <source>Transfering file: </source>
        <translation>Prenos datoteke: </translation>
    </message>
    <message>
        <source>Added to the conference: </source>
        <translation>Dodano v konferenco: </translation>
    </message>
    <message>
        <source>Changed the name o this conference: </source>
        <translation>Novo ime konference: </translation>
    </message>
    <message>
        <source>Removed from the conference: </source>
        <translation>Odstranjeno iz konference: </translation>
    </message>
    <message>
        <source>Left the conference.</source>
        <translation>Uporabnik je zapustil konferenco.</translation>
    </message>
    <message>
        <source>once</source>
        <translation>enkrat</translation>
    </message>
    <message>
        <source>one hour</source>
        <translation>za eno uro</translation>
    </message>
    <message>
        <source>one day</source>
        <translation>za en dan</translation>
    </message>
    <message>
        <source>until further notice</source>
        <translation>do preklica</translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation>neznan čas</translation>
    </message>
    <message>
        <source>(You can share your location only from Nimbletalker.mobile version.)</source>
        <translation>(Lokacijo lahko delite samo iz mobilne različice Nimbletalker.mobile.)</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Prošnja za dovoljenje za sledenje lokaciji je bila zavrnjena.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Dovoljenje za sledenje lokaciji je bilo preklicano.</translation>
    </message>
    <message>
        <source>The sender could not send the file: </source>
        <translation>Pošiljatelj ni mogel poslati datoteke: </translation>
    </message>
    <message>
        <source>Send again.</source>
        <translation>Pošlji znova.</translation>
    </message>
    <message>
        <source>Location from %1</source>
        <translation>Lokacija od %1</translation>
    </message>
    <message>
        <source>Request to share location for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Prošnja za deljenje lokacije: %1</translation>
    </message>
    <message>
        <source>Location shared for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation>Lokacija deljena: %1</translation>
    </message>
</context>
<context>
    <name>DialString</name>
    <message>
        <source>No number given</source>
        <translation>Številka ni vnesena</translation>
    </message>
    <message>
        <source>Not a phone number</source>
        <translation>Ni telefonska številka</translation>
    </message>
    <message>
        <source>No number given. Please type a number in the field &quot;Search&quot;.</source>
        <translation>Številka ni vnesena. Vnesite številko v polje »Iskanje«.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be dialled: a number may hold only digits, *, # and a + at its start; blanks, dashes, dots and brackets are left out.</source>
        <translation>»%1« ni mogoče poklicati: številka sme vsebovati samo števke, *, # in + na začetku; presledki, pomišljaji, pike in oklepaji se izpustijo.</translation>
    </message>
</context>
<context>
    <name>DialogForURL</name>
    <message>
        <source>Dialog</source>
        <translation>Pogovorno okno</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Opozorilo!</translation>
    </message>
    <message>
        <source>Provide an URL or choose &apos;Cancel&apos;.</source>
        <translation>Vnesite URL ali izberite »Prekliči«.</translation>
    </message>
</context>
<context>
    <name>DialogPasswordAsk</name>
    <message>
        <source>Dialog</source>
        <translation>Pogovorno okno</translation>
    </message>
    <message>
        <source>The preferences window is locked. Enter the password or contact with administrator.</source>
        <translation>Okno z nastavitvami je zaklenjeno. Vnesite geslo ali se obrnite na skrbnika.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>You must enter your current password to enable this option.</source>
        <translation>Za vklop te možnosti morate vnesti trenutno geslo.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Napaka</translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation>Napačno geslo.</translation>
    </message>
</context>
<context>
    <name>DialogSaveConference</name>
    <message>
        <source>Save conference</source>
        <translation>Shrani konferenco</translation>
    </message>
    <message>
        <source>Save changes in conference:</source>
        <translation>Shrani spremembe konference:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Shrani</translation>
    </message>
    <message>
        <source>Save as new conference (needs free space on desktop)</source>
        <translation>Shrani kot novo konferenco (potrebno je prosto mesto na namizju)</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Novo ime:</translation>
    </message>
    <message>
        <source>Save as new</source>
        <translation>Shrani kot novo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
</context>
<context>
    <name>DownloadWriter</name>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Datoteke %1 ni mogoče shraniti: %2.</translation>
    </message>
    <message>
        <source>The folder %1 does not allow the file to be written.</source>
        <translation>Mapa %1 ne dovoli zapisa datoteke.</translation>
    </message>
    <message>
        <source>The file cannot be written in the folder %1.</source>
        <translation>Datoteke ni mogoče zapisati v mapo %1.</translation>
    </message>
    <message>
        <source>The disk is full: the folder %1 has no room for the file.</source>
        <translation>Disk je poln: v mapi %1 ni prostora za datoteko.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Mape %1 ni mogoče ustvariti.</translation>
    </message>
</context>
<context>
    <name>DynamicWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Click to open call window</source>
        <translation>Kliknite, da odprete okno klica</translation>
    </message>
    <message>
        <source>Rozmowa!!!!</source>
        <translation>Pogovor!!!!</translation>
    </message>
    <message>
        <source>Cancel transfer</source>
        <translation>Prekliči prevezavo</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Neznano</translation>
    </message>
</context>
<context>
    <name>EditGroupWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Dodaj skupino</translation>
    </message>
    <message>
        <source>&lt;i&gt;This group is public - every &lt;br/&gt;change made to it will be visible &lt;br/&gt;for other users of this server.&lt;/i&gt;</source>
        <translation>&lt;i&gt;Ta skupina je javna – vsaka &lt;br/&gt;sprememba v njej bo vidna &lt;br/&gt;drugim uporabnikom tega strežnika.&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Ime:</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the group is seen by everyone (an adjective for &quot;group&quot;)</extracomment>
        <translation>Javna</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Priljubljena</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Uredi skupino</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Izbriši skupino</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Opozorilo!</translation>
    </message>
    <message>
        <source>A group must contain a valid &lt;b&gt;name&lt;/b&gt;. &lt;br&gt;Supply a valid name for the group...</source>
        <translation>Skupina mora imeti veljavno &lt;b&gt;ime&lt;/b&gt;. &lt;br&gt;Vnesite veljavno ime skupine ...</translation>
    </message>
    <message>
        <source>Something went wrong. Group was not added/modified.</source>
        <translation>Prišlo je do napake. Skupina ni bila dodana/spremenjena.</translation>
    </message>
    <message>
        <source>This group is no longer in the phone book: it was removed on the PBX.</source>
        <translation>Te skupine ni več v imeniku: odstranjena je bila na centrali.</translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation>Ničesar ni za izbrisati.</translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the editor; Cancel closes it.</source>
        <translation>Nič ni bilo poslano. Kar ste vnesli, je še vedno v urejevalniku; Prekliči ga zapre.</translation>
    </message>
    <message>
        <source>This group was changed on the PBX while you were editing it. The editor now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation>Ta skupina je bila spremenjena na centrali, medtem ko ste jo urejali. Urejevalnik zdaj prikazuje te spremembe tam, kjer niste ničesar spremenili, in ohranja, kar ste vnesli.&lt;br&gt;Nič še ni bilo poslano: za shranjevanje znova pritisnite Ok.</translation>
    </message>
</context>
<context>
    <name>FileTransferManager</name>
    <message>
        <source>Error</source>
        <translation>Napaka</translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Datoteke %1 ni mogoče odpreti: %2.</translation>
    </message>
    <message>
        <source>File transfer manager</source>
        <translation>Upravitelj prenosa datotek</translation>
    </message>
    <message>
        <source>Can&apos;t upload file:</source>
        <translation>Datoteke ni mogoče naložiti:</translation>
    </message>
    <message>
        <source>The file is larger than the %1 MB that the PBX allows for files.</source>
        <translation>Datoteka je večja od %1 MB, kolikor centrala dovoli za datoteke.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer did not say where it keeps the file.</source>
        <translation>Odgovor datotečnega strežnika ne pove, kje hrani datoteko.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large: it takes files of up to %1 MB.</source>
        <translation>Datotečni strežnik je zavrnil datoteko kot preveliko: sprejema datoteke do %1 MB.</translation>
    </message>
    <message>
        <source>The file server refused the file as too large.</source>
        <translation>Datotečni strežnik je zavrnil datoteko kot preveliko.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to send files.</source>
        <translation>Datotečni strežnik ni sprejel dovoljenja za pošiljanje datotek.</translation>
    </message>
    <message>
        <source>The file server does not take files of this kind.</source>
        <translation>Datotečni strežnik ne sprejema datotek te vrste.</translation>
    </message>
    <message>
        <source>The file server refused the file.</source>
        <translation>Datotečni strežnik je zavrnil datoteko.</translation>
    </message>
    <message>
        <source>The file server refused the file (%1).</source>
        <translation>Datotečni strežnik je zavrnil datoteko (%1).</translation>
    </message>
    <message>
        <source>The file server was too busy to take the file.</source>
        <translation>Datotečni strežnik je bil preveč zaseden, da bi sprejel datoteko.</translation>
    </message>
    <message>
        <source>The file server failed to store the file.</source>
        <translation>Datotečni strežnik datoteke ni mogel shraniti.</translation>
    </message>
    <message>
        <source>The file server closed the connection before the file was stored.</source>
        <translation>Datotečni strežnik je zaprl povezavo, preden je bila datoteka shranjena.</translation>
    </message>
    <message>
        <source>The file server did not answer in time.</source>
        <translation>Datotečni strežnik se ni odzval pravočasno.</translation>
    </message>
    <message>
        <source>The file server&apos;s certificate was not accepted.</source>
        <translation>Potrdilo datotečnega strežnika ni bilo sprejeto.</translation>
    </message>
    <message>
        <source>The file server could not be reached.</source>
        <translation>Datotečni strežnik ni dosegljiv.</translation>
    </message>
    <message>
        <source>The PBX did not take the file&apos;s announcement.</source>
        <translation>Centrala ni sprejela najave datoteke.</translation>
    </message>
    <message>
        <source>The program no longer knows which file to send.</source>
        <translation>Program ne ve več, katero datoteko naj pošlje.</translation>
    </message>
    <message>
        <source>The file is no longer at %1.</source>
        <translation>Datoteke ni več na mestu %1.</translation>
    </message>
    <message numerus="yes">
        <source>Tried %n times.</source>
        <translation>
            <numerusform>Opravljen je bil %n poskus.</numerusform>
            <numerusform>Opravljena sta bila %n poskusa.</numerusform>
            <numerusform>Opravljeni so bili %n poskusi.</numerusform>
            <numerusform>Opravljenih je bilo %n poskusov.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file server never sent the whole file.</source>
        <translation>Datotečni strežnik ni poslal celotne datoteke.</translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation>Datoteke ni bilo mogoče shraniti.</translation>
    </message>
    <message>
        <source>The file server no longer has the file.</source>
        <translation>Datotečni strežnik te datoteke nima več.</translation>
    </message>
    <message>
        <source>The file server did not accept the permission to fetch files.</source>
        <translation>Datotečni strežnik ni sprejel dovoljenja za prenos datotek.</translation>
    </message>
    <message>
        <source>The file server failed to send the file (error %1).</source>
        <translation>Datotečnemu strežniku ni uspelo poslati datoteke (napaka %1).</translation>
    </message>
    <message>
        <source>The file server refused to send the file (error %1).</source>
        <translation>Datotečni strežnik je zavrnil pošiljanje datoteke (napaka %1).</translation>
    </message>
    <message>
        <source>The connection to the file server was lost before the whole file came.</source>
        <translation>Povezava z datotečnim strežnikom se je prekinila, preden je prispela celotna datoteka.</translation>
    </message>
    <message>
        <source>The server sent more than announced.</source>
        <translation>Strežnik je poslal več, kot je napovedal.</translation>
    </message>
    <message>
        <source>The file server&apos;s answer was not understood.</source>
        <translation>Odgovora datotečnega strežnika ni bilo mogoče razumeti.</translation>
    </message>
</context>
<context>
    <name>FindInChatWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Iskanje ...</translation>
    </message>
    <message>
        <source>Found messeges. Current/All</source>
        <translation>Najdena sporočila. Trenutno/vsa</translation>
    </message>
    <message>
        <source>Previous (Arrow Up)</source>
        <translation>Prejšnje (puščica gor)</translation>
    </message>
    <message>
        <source>Next (Arrow Down)</source>
        <translation>Naslednje (puščica dol)</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Zapri (Esc)</translation>
    </message>
</context>
<context>
    <name>FormEmojiPicker</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>GroupForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>HLMB_AddNewToDesktopWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>You are going to edit/add contact to desktop. You can type Name and number by hand or clik on any number in history or book.</source>
        <translation>Urejate ali dodajate stik na namizje. Ime in številko lahko vnesete ročno ali kliknete katero koli številko v zgodovini ali imeniku.</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Številka:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Ime:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
    <message numerus="yes">
        <source>Name (up to %n characters):</source>
        <translation>
            <numerusform>Ime (največ %n znak):</numerusform>
            <numerusform>Ime (največ %n znaka):</numerusform>
            <numerusform>Ime (največ %n znaki):</numerusform>
            <numerusform>Ime (največ %n znakov):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_AnnouncementFilesManager</name>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Napovedi potrebujejo šifrirani (https) spletni modul centrale. Prosite skrbnika centrale, naj ga vklopi.</translation>
    </message>
    <message>
        <source>Upload fail. The sound file cannot be read.</source>
        <translation>Nalaganje ni uspelo. Zvočne datoteke ni mogoče prebrati.</translation>
    </message>
    <message>
        <source>Download success.</source>
        <translation>Prenos je uspel.</translation>
    </message>
    <message>
        <source>Download fail. App error. Try Again later.</source>
        <translation>Prenos ni uspel. Napaka programa. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Download fail. Server error. Try Again later.</source>
        <translation>Prenos ni uspel. Napaka strežnika. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Download fail. There is no file for this announcement. Upload first.</source>
        <translation>Prenos ni uspel. Za to napoved ni datoteke. Najprej jo naložite.</translation>
    </message>
    <message>
        <source>Download fail. Network error. Try Again later.</source>
        <translation>Prenos ni uspel. Omrežna napaka. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Download fail. Unknown error. Try Again later.</source>
        <translation>Prenos ni uspel. Neznana napaka. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Upload success.</source>
        <translation>Nalaganje je uspelo.</translation>
    </message>
    <message>
        <source>Upload fail. Server error. Try Again later.</source>
        <translation>Nalaganje ni uspelo. Napaka strežnika. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Upload fail. Network error. Try Again later.</source>
        <translation>Nalaganje ni uspelo. Omrežna napaka. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Upload fail. Unknown error. Try Again later.</source>
        <translation>Nalaganje ni uspelo. Neznana napaka. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Download fail. The server sent more than announced.</source>
        <translation>Prenos ni uspel. Strežnik je poslal več, kot je napovedal.</translation>
    </message>
    <message>
        <source>Download fail. The disk is full: the folder %1 has no room for the file.</source>
        <translation>Prenos ni uspel. Disk je poln: v mapi %1 ni prostora za datoteko.</translation>
    </message>
    <message>
        <source>Download fail. The folder %1 does not allow the file to be written.</source>
        <translation>Prenos ni uspel. Mapa %1 ne dovoli zapisa datoteke.</translation>
    </message>
    <message>
        <source>Download fail. The file cannot be written in the folder %1.</source>
        <translation>Prenos ni uspel. Datoteke ni mogoče zapisati v mapo %1.</translation>
    </message>
</context>
<context>
    <name>HLMB_CCButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Klici:</translation>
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
        <translation>Neznan ukaz za</translation>
    </message>
    <message>
        <source>Add part</source>
        <translation>Dodaj udeleženca</translation>
    </message>
    <message>
        <source>Add momentary part</source>
        <translation>Dodaj začasnega udeleženca</translation>
    </message>
    <message>
        <source>Alredy in conference</source>
        <translation>Je že v konferenci</translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation>Odstrani udeleženca</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofon izklopljen: za vse</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofon vklopljen: za vse</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofon izklopljen</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofon vklopljen</translation>
    </message>
    <message>
        <source>Only one speaks: ON</source>
        <translation>»Govori samo eden«: vklopljeno</translation>
    </message>
    <message>
        <source>Only one speaks: OFF</source>
        <translation>»Govori samo eden«: izklopljeno</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Poveži</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Povezovanje</translation>
    </message>
    <message>
        <source>Disconnect by conference part or pbx</source>
        <translation>Zvezo je prekinil udeleženec konference ali centrala</translation>
    </message>
    <message>
        <source>Disconnect by console</source>
        <translation>Zvezo je prekinila konzola</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Začetek konference</translation>
    </message>
    <message>
        <source>Conference finished by PBX</source>
        <translation>Konferenco je končala centrala</translation>
    </message>
    <message>
        <source>Conference finished by console</source>
        <translation>Konferenco je končala konzola</translation>
    </message>
    <message>
        <source>Pause on</source>
        <translation>Premor vklopljen</translation>
    </message>
    <message>
        <source>Pause off</source>
        <translation>Premor izklopljen</translation>
    </message>
    <message>
        <source>Conference desktop full. Can&apos;t add</source>
        <translation>Konferenčno namizje je polno. Dodajanje ni mogoče</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t add</source>
        <translation>Dosežena je največja velikost konference (%1). Dodajanje ni mogoče</translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t call to all parts.</source>
        <translation>Dosežena je največja velikost konference (%1). Vseh udeležencev ni mogoče poklicati.</translation>
    </message>
    <message>
        <source>Prepared for call </source>
        <translation>Pripravljeno za klic </translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Udeleženec je prekinil zvezo</translation>
    </message>
    <message>
        <source>Click to change name</source>
        <translation>Kliknite za spremembo imena</translation>
    </message>
    <message>
        <source>Change name</source>
        <translation>Spremeni ime</translation>
    </message>
    <message>
        <source>Save conference</source>
        <translation>Shrani konferenco</translation>
    </message>
    <message>
        <source>Close conference</source>
        <translation>Zapri konferenco</translation>
    </message>
    <message>
        <source>Conference name</source>
        <translation>Ime konference</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation>Prekini klic</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the room&apos;s members</extracomment>
        <translation>Pokliči</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potrdi</translation>
    </message>
    <message>
        <source>Confirm call?</source>
        <translation>Želite potrditi klic?</translation>
    </message>
    <message>
        <source>Confirm disconnect?</source>
        <translation>Želite prekiniti zvezo?</translation>
    </message>
    <message>
        <source>All off</source>
        <extracomment>the tool tip of the button that turns every participant&apos;s microphone off (&quot;All on&quot;: on)</extracomment>
        <translation>Vsi mikrofoni izklopljeni</translation>
    </message>
    <message>
        <source>All on</source>
        <translation>Vsi mikrofoni vklopljeni</translation>
    </message>
    <message>
        <source>Only one speaks</source>
        <translation>Govori samo eden</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Akustično odstranjevanje šuma</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Utišaj ozadje, ko ni glasu</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Ravni</translation>
    </message>
    <message>
        <source>Show or hide the voice level and silence time</source>
        <translation>Pokaži ali skrij raven glasu in čas tišine</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(privzeto)</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Raven glasu</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Čas tišine</translation>
    </message>
    <message>
        <source>All conference parts:</source>
        <translation>Vsi udeleženci konference:</translation>
    </message>
    <message>
        <source>Ringing:</source>
        <translation>Zvoni:</translation>
    </message>
    <message>
        <source>Connected:</source>
        <translation>Povezani:</translation>
    </message>
    <message>
        <source>Event log:</source>
        <translation>Dnevnik dogodkov:</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Shrani dnevnik dogodkov v datoteko</translation>
    </message>
    <message>
        <source>Start conversation</source>
        <translation>Začni pogovor</translation>
    </message>
    <message>
        <source>Pause conversation</source>
        <translation>Začasno ustavi pogovor</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>The conference is modified. Save changes?</source>
        <translation>Konferenca je spremenjena. Želite shraniti spremembe?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Shrani datoteko kot ...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Vse datoteke (*)</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Napaka pri shranjevanju</translation>
    </message>
    <message>
        <source>The event log could not be written to %1: %2</source>
        <translation>Dnevnika dogodkov ni bilo mogoče zapisati v %1: %2</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference goes on.</source>
        <translation>Ni potrjeno v 5 sekundah: konferenca se nadaljuje.</translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference was not called.</source>
        <translation>Ni potrjeno v 5 sekundah: konferenca ni bila sklicana.</translation>
    </message>
    <message>
        <source>Connection to the PBX lost: the conference&apos;s state is not known</source>
        <translation>Povezava s centralo je izgubljena: stanje konference ni znano</translation>
    </message>
    <message>
        <source>The PBX refused to start the conference</source>
        <translation>Centrala je zavrnila začetek konference</translation>
    </message>
    <message>
        <source>The PBX did not answer: the conference was not started</source>
        <translation>Centrala se ni odzvala: konferenca se ni začela</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktoChooserDialog</name>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>The selected file contains multiple desktops. Select which one to import.</source>
        <translation>Izbrana datoteka vsebuje več namizij. Izberite, katero želite uvoziti.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopManager</name>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Pripravljanje programa. Počakajte ...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Napaka</translation>
    </message>
    <message>
        <source>Can&apos;t export Desktop.</source>
        <translation>Namizja ni mogoče izvoziti.</translation>
    </message>
    <message>
        <source>Export error</source>
        <translation>Napaka pri izvozu</translation>
    </message>
    <message>
        <source>Desktop export is now impossible. Try again later.</source>
        <translation>Izvoz namizja trenutno ni mogoč. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Shrani datoteko kot ...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Vse datoteke (*)</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Končano</translation>
    </message>
    <message>
        <source>Desktop exported.</source>
        <translation>Namizje je izvoženo.</translation>
    </message>
    <message>
        <source>Can&apos;t import Desktop.</source>
        <translation>Namizja ni mogoče uvoziti.</translation>
    </message>
    <message>
        <source>Import error</source>
        <translation>Napaka pri uvozu</translation>
    </message>
    <message>
        <source>Desktop import is now impossible. Try again later.</source>
        <translation>Uvoz namizja trenutno ni mogoč. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Odpri datoteko</translation>
    </message>
    <message>
        <source>Desktop data files (*.data)</source>
        <translation>Podatkovne datoteke namizja (*.data)</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Datoteke ni mogoče odpreti.</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>Neveljavna oblika datoteke.</translation>
    </message>
    <message>
        <source>Missing protocol version.</source>
        <translation>Manjka različica protokola.</translation>
    </message>
    <message>
        <source>Protocol version mismatch. Cannot import.</source>
        <translation>Različica protokola se ne ujema. Uvoz ni mogoč.</translation>
    </message>
    <message>
        <source>All desktops imported.</source>
        <translation>Vsa namizja so uvožena.</translation>
    </message>
    <message>
        <source>Desktop imported.</source>
        <translation>Namizje je uvoženo.</translation>
    </message>
    <message>
        <source>Importing. Please wait...</source>
        <translation>Uvažanje. Počakajte ...</translation>
    </message>
    <message numerus="yes">
        <source>Tiles hidden on this desktop: %n. They do not fit on this screen: move them up and to the left, or turn off &quot;Bigger size&quot;.</source>
        <translation>
            <numerusform>Na tem namizju je skrita %n ploščica. Ne prilega se temu zaslonu: premaknite jo navzgor in v levo ali izklopite »Večja velikost«.</numerusform>
            <numerusform>Na tem namizju sta skriti %n ploščici. Ne prilegata se temu zaslonu: premaknite ju navzgor in v levo ali izklopite »Večja velikost«.</numerusform>
            <numerusform>Na tem namizju so skrite %n ploščice. Ne prilegajo se temu zaslonu: premaknite jih navzgor in v levo ali izklopite »Večja velikost«.</numerusform>
            <numerusform>Na tem namizju je skritih %n ploščic. Ne prilegajo se temu zaslonu: premaknite jih navzgor in v levo ali izklopite »Večja velikost«.</numerusform>
        </translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Namizje %1</translation>
    </message>
    <message>
        <source>There is no folder %1. Choose another folder.</source>
        <translation>Mapa %1 ne obstaja. Izberite drugo mapo.</translation>
    </message>
    <message>
        <source>%1 is a folder. Choose another name.</source>
        <translation>%1 je mapa. Izberite drugo ime.</translation>
    </message>
    <message>
        <source>Files cannot be saved in the folder %1. Choose another folder.</source>
        <translation>V mapo %1 ni mogoče shranjevati datotek. Izberite drugo mapo.</translation>
    </message>
    <message>
        <source>The file %1 cannot be replaced. Choose another name.</source>
        <translation>Datoteke %1 ni mogoče zamenjati. Izberite drugo ime.</translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1; the disk may be full. Choose another place.</source>
        <translation>Datoteke ni bilo mogoče zapisati v mapo %1; disk je morda poln. Izberite drugo mesto.</translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopWidget</name>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation>Napaka pri kopiranju</translation>
    </message>
    <message>
        <source>Can&apos;t copy conference because desktop is full.</source>
        <translation>Konference ni mogoče kopirati, ker je namizje polno.</translation>
    </message>
    <message>
        <source>Copy of:</source>
        <translation>Kopija:</translation>
    </message>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation>Pripravljanje programa. Počakajte ...</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemDelegate</name>
    <message>
        <source>Outgoing call</source>
        <translation>Odhodni klic</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Dohodni klic</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Zgrešeni klic</translation>
    </message>
    <message>
        <source>Call answered by someone else</source>
        <translation>Klic, ki ga je sprejel nekdo drug</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Glasovna pošta</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Start time: %1</source>
        <translation>Čas začetka: %1</translation>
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
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Iskanje ...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Številka</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Čas začetka</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Trajanje</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>the column of the call&apos;s recording (a noun)</extracomment>
        <translation>Posnetek</translation>
    </message>
    <message>
        <source>Additional information</source>
        <translation>Dodatni podatki</translation>
    </message>
    <message>
        <source>Last seven days</source>
        <translation>Zadnjih sedem dni</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Ta mesec</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>the call history&apos;s filters: calls of any date, and calls of every kind (&quot;Incoming&quot;, &quot;Outgoing&quot;, &quot;Missed&quot;)</extracomment>
        <translation>Vse</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Dohodni</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Odhodni</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Zgrešeni</translation>
    </message>
    <message>
        <source>Received by someone</source>
        <translation>Sprejel nekdo drug</translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation>Glasovna pošta</translation>
    </message>
    <message>
        <source>Conferences</source>
        <translation>Konference</translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation>Posneti</translation>
    </message>
    <message>
        <source>&amp;Call %1</source>
        <translation>&amp;Pokliči %1</translation>
    </message>
    <message>
        <source>&amp;Add the number to the book</source>
        <translation>&amp;Dodaj številko v imenik</translation>
    </message>
    <message>
        <source>&amp;Play the recording</source>
        <translation>P&amp;redvajaj posnetek</translation>
    </message>
    <message>
        <source>Show the whole additional &amp;information</source>
        <translation>Prikaži &amp;vse dodatne podatke</translation>
    </message>
</context>
<context>
    <name>HLMB_LDAPwidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Iskanje ...</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Išči</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>USTAVI</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Znova naloži</translation>
    </message>
    <message>
        <source>No LDAP server is set. Enter it in the LDAP settings.</source>
        <translation>Strežnik LDAP ni nastavljen. Vnesite ga v nastavitvah LDAP.</translation>
    </message>
    <message>
        <source>The LDAP server &quot;%1&quot; is neither a host name nor an ldap:// or ldaps:// address. Correct it in the LDAP settings.</source>
        <translation>Strežnik LDAP »%1« ni niti ime gostitelja niti naslov ldap:// ali ldaps://. Popravite ga v nastavitvah LDAP.</translation>
    </message>
    <message>
        <source>The server returned too many records. Type more characters.</source>
        <translation>Strežnik je vrnil preveč zapisov. Vnesite več znakov.</translation>
    </message>
    <message>
        <source>Type something to search on LDAP server...</source>
        <translation>Vnesite nekaj za iskanje v strežniku LDAP ...</translation>
    </message>
    <message>
        <source>LDAP contacts loading...</source>
        <translation>Nalaganje stikov LDAP ...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Številke</translation>
    </message>
    <message>
        <source>Add to book</source>
        <translation>Dodaj v imenik</translation>
    </message>
    <message>
        <source>LDAP finished with errors.</source>
        <translation>Iskanje LDAP se je končalo z napakami.</translation>
    </message>
    <message>
        <source>Conection OK</source>
        <translation>Povezava je v redu</translation>
    </message>
    <message>
        <source>Found contacts:</source>
        <translation>Najdeni stiki:</translation>
    </message>
    <message>
        <source>LDAP finished.</source>
        <translation>Iskanje LDAP je končano.</translation>
    </message>
    <message>
        <source>No contacts.</source>
        <translation>Ni stikov.</translation>
    </message>
    <message>
        <source>LDAP search stopped.</source>
        <translation>Iskanje LDAP je ustavljeno.</translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation>Iskanje je bilo ustavljeno.</translation>
    </message>
    <message numerus="yes">
        <source>The search base is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Osnova iskanja je daljša od %n znaka. Skrajšajte jo v nastavitvah LDAP.</numerusform>
            <numerusform>Osnova iskanja je daljša od %n znakov. Skrajšajte jo v nastavitvah LDAP.</numerusform>
            <numerusform>Osnova iskanja je daljša od %n znakov. Skrajšajte jo v nastavitvah LDAP.</numerusform>
            <numerusform>Osnova iskanja je daljša od %n znakov. Skrajšajte jo v nastavitvah LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The name filter is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Filter imena je daljši od %n znaka. Skrajšajte ga v nastavitvah LDAP.</numerusform>
            <numerusform>Filter imena je daljši od %n znakov. Skrajšajte ga v nastavitvah LDAP.</numerusform>
            <numerusform>Filter imena je daljši od %n znakov. Skrajšajte ga v nastavitvah LDAP.</numerusform>
            <numerusform>Filter imena je daljši od %n znakov. Skrajšajte ga v nastavitvah LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A number attribute is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>Atribut številke je daljši od %n znaka. Skrajšajte ga v nastavitvah LDAP.</numerusform>
            <numerusform>Atribut številke je daljši od %n znakov. Skrajšajte ga v nastavitvah LDAP.</numerusform>
            <numerusform>Atribut številke je daljši od %n znakov. Skrajšajte ga v nastavitvah LDAP.</numerusform>
            <numerusform>Atribut številke je daljši od %n znakov. Skrajšajte ga v nastavitvah LDAP.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search is longer than %n characters. Type a shorter text or use fewer number attributes.</source>
        <translation>
            <numerusform>Iskanje je daljše od %n znaka. Vnesite krajše besedilo ali uporabite manj atributov številke.</numerusform>
            <numerusform>Iskanje je daljše od %n znakov. Vnesite krajše besedilo ali uporabite manj atributov številke.</numerusform>
            <numerusform>Iskanje je daljše od %n znakov. Vnesite krajše besedilo ali uporabite manj atributov številke.</numerusform>
            <numerusform>Iskanje je daljše od %n znakov. Vnesite krajše besedilo ali uporabite manj atributov številke.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s answer was too large and the search was ended. Type more characters.</source>
        <translation>Odgovor strežnika je bil prevelik, zato je bilo iskanje končano. Vnesite več znakov.</translation>
    </message>
    <message>
        <source>Stop the search (Esc)</source>
        <translation>Ustavite iskanje (Esc)</translation>
    </message>
    <message numerus="yes">
        <source>LDAP contacts loaded.(count: %n)</source>
        <translation>
            <numerusform>Stiki LDAP so naloženi (%n stik).</numerusform>
            <numerusform>Stiki LDAP so naloženi (%n stika).</numerusform>
            <numerusform>Stiki LDAP so naloženi (%n stiki).</numerusform>
            <numerusform>Stiki LDAP so naloženi (%n stikov).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_LinesContainerWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Besedilna oznaka</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parkiranje</translation>
    </message>
    <message>
        <source>Conference parts</source>
        <translation>Udeleženci konference</translation>
    </message>
</context>
<context>
    <name>HLMB_MainTabsCornerWidget</name>
    <message>
        <source>Edit conference members:</source>
        <translation>Uredi člane konference:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Dodani:</translation>
    </message>
    <message>
        <source>Refuse to add:</source>
        <translation>Dodajanje zavrnjeno:</translation>
    </message>
    <message>
        <source>Alredy on list:</source>
        <translation>Že na seznamu:</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Nastavitve</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Pomanjšaj</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Izhod</translation>
    </message>
    <message>
        <source>Desktop locked.
Click to unlock.</source>
        <translation>Namizje je zaklenjeno.
Kliknite za odklepanje.</translation>
    </message>
    <message>
        <source>Desktop unlocked.
Click to lock.</source>
        <translation>Namizje je odklenjeno.
Kliknite za zaklepanje.</translation>
    </message>
    <message>
        <source>Desktop unlocked</source>
        <translation>Namizje je odklenjeno</translation>
    </message>
    <message>
        <source>Book locked.
Click to unlock.</source>
        <translation>Imenik je zaklenjen.
Kliknite za odklepanje.</translation>
    </message>
    <message>
        <source>Book unlocked.
Click to lock.</source>
        <translation>Imenik je odklenjen.
Kliknite za zaklepanje.</translation>
    </message>
    <message>
        <source>Book unlocked</source>
        <translation>Imenik je odklenjen</translation>
    </message>
    <message>
        <source>Conference desktop locked.
Click to unlock.</source>
        <translation>Konferenčno namizje je zaklenjeno.
Kliknite za odklepanje.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked.
Click to lock.</source>
        <translation>Konferenčno namizje je odklenjeno.
Kliknite za zaklepanje.</translation>
    </message>
    <message>
        <source>Conference desktop unlocked</source>
        <translation>Konferenčno namizje je odklenjeno</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferencePageWidget</name>
    <message>
        <source>Event log:</source>
        <translation>Dnevnik dogodkov:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Počisti</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Shrani</translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation>Shrani dnevnik dogodkov v datoteko</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zapri</translation>
    </message>
    <message>
        <source>Permanent members list</source>
        <translation>Seznam stalnih članov</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Številka</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstrani</translation>
    </message>
    <message>
        <source>Save and send to PBX</source>
        <translation>Shrani in pošlji centrali</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>In this table you can see all static members of this conference. If you want to: </source>
        <translation>V tej tabeli so vsi stalni člani te konference. Če želite: </translation>
    </message>
    <message>
        <source> - add more members go to any place in app (book, history, phone...) and click on number; </source>
        <translation> - dodati več članov, pojdite na katero koli mesto v programu (imenik, zgodovina, telefon ...) in kliknite številko; </translation>
    </message>
    <message>
        <source> - add or delete member to/from conference desktop use checkbox in table.  </source>
        <translation> - dodati člana na konferenčno namizje ali ga odstraniti z njega, uporabite potrditveno polje v tabeli.  </translation>
    </message>
    <message>
        <source>Unknown commwnd for</source>
        <translation>Neznan ukaz za</translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation>Mikrofon izklopljen: za vse</translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation>Mikrofon vklopljen: za vse</translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation>Mikrofon izklopljen</translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation>Mikrofon vklopljen</translation>
    </message>
    <message>
        <source>Part connect</source>
        <translation>Udeleženec povezan</translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation>Začetek konference</translation>
    </message>
    <message>
        <source>Conference finished</source>
        <translation>Konferenca končana</translation>
    </message>
    <message>
        <source>Part dialing</source>
        <translation>Udeleženec izbira</translation>
    </message>
    <message>
        <source>Part released</source>
        <translation>Udeleženec je prekinil zvezo</translation>
    </message>
    <message>
        <source>Part released while dialing</source>
        <translation>Udeleženec je prekinil zvezo med izbiranjem</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Neshranjene spremembe</translation>
    </message>
    <message>
        <source>There are unsaved changes in conference. What do you want to do?</source>
        <translation>Konferenca ima neshranjene spremembe. Kaj želite storiti?</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Shrani datoteko kot ...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Vse datoteke (*)</translation>
    </message>
    <message>
        <source>There in no more empty slots on conference desktop. </source>
        <translation>Na konferenčnem namizju ni več prostih mest. </translation>
    </message>
    <message>
        <source>You can change number of slots in options.</source>
        <translation>Število mest lahko spremenite v možnostih.</translation>
    </message>
    <message>
        <source>Try to remove unnecessary members.</source>
        <translation>Poskusite odstraniti nepotrebne člane.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>Pin to conference
desktop</source>
        <translation>Pripni na konferenčno
namizje</translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferenceTabWidget</name>
    <message>
        <source>Dialing</source>
        <translation>Izbiranje</translation>
    </message>
    <message>
        <source>Bridged</source>
        <translation>Povezano</translation>
    </message>
    <message>
        <source>Join me</source>
        <translation>Pridruži me</translation>
    </message>
    <message>
        <source>Microphones on for all</source>
        <translation>Mikrofoni vklopljeni za vse</translation>
    </message>
    <message>
        <source>Microphones off for all</source>
        <translation>Mikrofoni izklopljeni za vse</translation>
    </message>
    <message>
        <source>Call all members</source>
        <translation>Pokliči vse člane</translation>
    </message>
    <message>
        <source>Disconnect all</source>
        <translation>Prekini zvezo z vsemi</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Prekinjena povezava s centralo</translation>
    </message>
    <message>
        <source>Choose a conference room for this place</source>
        <translation>Izberite konferenčno sobo za to mesto</translation>
    </message>
    <message>
        <source>Do you really want to remove this confernence from tab? </source>
        <translation>Ali res želite odstraniti to konferenco z zavihka? </translation>
    </message>
    <message>
        <source>Edit conference settings</source>
        <translation>Uredi nastavitve konference</translation>
    </message>
    <message>
        <source>Edit conference members</source>
        <translation>Uredi člane konference</translation>
    </message>
    <message>
        <source>Show conference logs</source>
        <translation>Pokaži dnevnike konference</translation>
    </message>
    <message>
        <source>Romove form tabs</source>
        <translation>Odstrani z zavihkov</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Opozorilo!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Te konference ne morete urejati, ker niste skrbnik.</translation>
    </message>
    <message>
        <source>Another user is editing this conference.</source>
        <translation>To konferenco ureja drug uporabnik.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferenceSettingsWidget</name>
    <message>
        <source>Conference settings</source>
        <translation>Nastavitve konference</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Ime:</translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation>PIN:</translation>
    </message>
    <message>
        <source>Big conference (more than 150 users)</source>
        <translation>Velika konferenca (več kot 150 uporabnikov)</translation>
    </message>
    <message>
        <source>Only allow conference admins to talk</source>
        <translation>Govorijo lahko samo skrbniki konference</translation>
    </message>
    <message>
        <source>Hang up all members when last admin exit</source>
        <translation>Prekini zvezo z vsemi člani, ko odide zadnji skrbnik</translation>
    </message>
    <message>
        <source>Users cannot talk until a conference admin is in the conference</source>
        <translation>Uporabniki ne morejo govoriti, dokler v konferenci ni skrbnika konference</translation>
    </message>
    <message>
        <source>Melody when only one member</source>
        <translation>Melodija, ko je prisoten samo en član</translation>
    </message>
    <message>
        <source>Welcome annonucemnet</source>
        <translation>Pozdravna napoved</translation>
    </message>
    <message>
        <source>New member announcement</source>
        <translation>Napoved novega člana</translation>
    </message>
    <message>
        <source>announcement</source>
        <translation>napoved</translation>
    </message>
    <message>
        <source>announcement and name</source>
        <translation>napoved in ime</translation>
    </message>
    <message>
        <source>Announcements language: </source>
        <translation>Jezik napovedi: </translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>poljščina</translation>
    </message>
    <message>
        <source>English</source>
        <translation>angleščina</translation>
    </message>
    <message>
        <source>Members settings</source>
        <translation>Nastavitve članov</translation>
    </message>
    <message>
        <source>Auto ringing</source>
        <translation>Samodejno zvonjenje</translation>
    </message>
    <message>
        <source>Non-desktop members muted by default</source>
        <translation>Člani zunaj namizja imajo privzeto izklopljen mikrofon</translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation>Akustično odstranjevanje šuma</translation>
    </message>
    <message>
        <source>Detect talk</source>
        <translation>Zaznavanje govora</translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation>Utišaj ozadje, ko ni glasu</translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation>Raven glasu</translation>
    </message>
    <message>
        <source>(default)</source>
        <translation>(privzeto)</translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation>Čas tišine</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>a verb: puts the room&apos;s settings back as they were</extracomment>
        <translation>Ponastavi</translation>
    </message>
    <message>
        <source>Upload new announcement file to PBX</source>
        <translation>Naloži novo datoteko napovedi na centralo</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Naloži</translation>
    </message>
    <message>
        <source>Download current announcement file from PBX</source>
        <translation>Prenesi trenutno datoteko napovedi s centrale</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Prenesi</translation>
    </message>
    <message>
        <source>Text to synthesize (The text will be sent to the PBX, then an audio announcement will be generated from it. You can listen to the generated announcement by downloading it using the button above)</source>
        <translation>Besedilo za sintezo (besedilo bo poslano centrali, ki bo iz njega ustvarila zvočno napoved. Ustvarjeno napoved lahko poslušate, če jo prenesete z gumbom zgoraj)</translation>
    </message>
    <message>
        <source>The script above is synthesised into a sound file. Use proper punctuation. Square brackets enclose comments that are not spoken, e.g. [unintelligible sound]. A maximum of 3000 script characters per sound file allowed. A break tag with a time property inserts silence, e.g. &lt;break time=&quot;2s&quot;/&gt;. A sub tag with an alias property changes the pronunciation, e.g. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</source>
        <translation>Zgornje besedilo se sintetizira v zvočno datoteko. Uporabljajte pravilna ločila. Oglati oklepaji obdajajo komentarje, ki se ne izgovorijo, npr. [nerazločen zvok]. Dovoljenih je največ 3000 znakov besedila na zvočno datoteko. Oznaka break z lastnostjo time vstavi tišino, npr. &lt;break time=&quot;2s&quot;/&gt;. Oznaka sub z lastnostjo alias spremeni izgovorjavo, npr. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Pošlji besedilo</translation>
    </message>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation>Napovedi potrebujejo šifrirani (https) spletni modul centrale. Prosite skrbnika centrale, naj ga vklopi.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>You can&apos;t change conference desktop size 
because there is at least one member placed
 in removed part of desktop. Plese move it up.</source>
        <translation>Velikosti konferenčnega namizja ni mogoče spremeniti, 
ker je vsaj en član postavljen
 v odstranjeni del namizja. Premaknite ga navzgor.</translation>
    </message>
    <message>
        <source>Automatically ring all fixed members 
when the first participant enters the conference room.</source>
        <translation>Samodejno pokliči vse stalne člane, 
ko prvi udeleženec vstopi v konferenčno sobo.</translation>
    </message>
    <message>
        <source>conference_welcome</source>
        <translation>pozdrav_konference</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Odpri datoteko</translation>
    </message>
    <message>
        <source>Sound files (*.wav *.mp3)</source>
        <translation>Zvočne datoteke (*.wav *.mp3)</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Shrani datoteko kot ...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Vse datoteke (*)</translation>
    </message>
    <message>
        <source>Transfering. Please wait...</source>
        <translation>Prenos poteka. Počakajte ...</translation>
    </message>
    <message>
        <source>Transfer completed successfully.</source>
        <translation>Prenos je uspešno končan.</translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferencesListAllWidget</name>
    <message>
        <source>Choose conference</source>
        <translation>Izberite konferenco</translation>
    </message>
    <message>
        <source>List of conferences which you can administrate:</source>
        <translation>Seznam konferenc, ki jih lahko upravljate:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nobena</translation>
    </message>
</context>
<context>
    <name>HLMB_WidgetForSingleCall</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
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
        <translation>Odstrani iz konference</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Poveži</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Prekini zvezo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Disconnect?</source>
        <translation>Želite prekiniti zvezo?</translation>
    </message>
</context>
<context>
    <name>HLMB_bookWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <translation>Upravljanje skupin</translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation>Dodaj novo skupino</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Uredi skupino</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Uredi</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Izbriši skupino</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Izbriši</translation>
    </message>
    <message>
        <source>Manage contacts</source>
        <translation>Upravljanje stikov</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši stik</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi stik</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj nov stik</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Iskanje ...</translation>
    </message>
    <message>
        <source>lock</source>
        <translation>zakleni</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Interni</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>Skriti</translation>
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
        <translation>Dodatni 
podatki</translation>
    </message>
    <message>
        <source>All numbers</source>
        <translation>Vse številke</translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation>Vsi stiki</translation>
    </message>
    <message>
        <source>Internal numbers</source>
        <translation>Interne številke</translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the groups of the phone book that everyone sees (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Javni</translation>
    </message>
    <message>
        <source>Private</source>
        <extracomment>the user&apos;s own groups of the phone book (an adjective for &quot;groups&quot;)</extracomment>
        <translation>Zasebni</translation>
    </message>
    <message>
        <source>You are adding number: &lt;b&gt;%1&lt;/b&gt; to contacts book. &lt;br&gt;Create new contact or choose one from a list and edit it to add number from history.</source>
        <translation>V imenik stikov dodajate številko &lt;b&gt;%1&lt;/b&gt;. &lt;br&gt;Ustvarite nov stik ali izberite obstoječega s seznama in ga uredite, da dodate številko iz zgodovine.</translation>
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
        <translation>Opozorilo!</translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation>Te konference ne morete urejati, ker niste skrbnik.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>The PBX did not grant permission to edit. Please try again later.</source>
        <translation>Centrala ni dala dovoljenja za urejanje. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Unable to edit conference.</source>
        <translation>Konference ni mogoče urediti.</translation>
    </message>
</context>
<context>
    <name>HLMBi_MoreInfoForm</name>
    <message>
        <source>Close</source>
        <translation>Zapri</translation>
    </message>
</context>
<context>
    <name>HistoryItemDelegate</name>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>notifications silenced</source>
        <translation>obvestila utišana</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obvestilo</translation>
    </message>
    <message>
        <source>Click to open latest events window</source>
        <translation>Kliknite, da odprete okno nedavnih dogodkov</translation>
    </message>
    <message>
        <source>Doors opened</source>
        <translation>Vrata odprta</translation>
    </message>
    <message>
        <source>Doors closed</source>
        <translation>Vrata zaprta</translation>
    </message>
    <message>
        <source>Doors ALARM</source>
        <translation>ALARM vrat</translation>
    </message>
    <message>
        <source>Doors unknown state</source>
        <translation>Neznano stanje vrat</translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation>Odhodni klic</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Dohodni klic</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Zgrešeni klic</translation>
    </message>
    <message>
        <source>Received by someone call</source>
        <translation>Klic, ki ga je sprejel nekdo drug</translation>
    </message>
    <message>
        <source>Voice Mail</source>
        <translation>Glasovna pošta</translation>
    </message>
    <message>
        <source>Incoming message</source>
        <translation>Dohodno sporočilo</translation>
    </message>
    <message>
        <source>Outgoing message</source>
        <translation>Odhodno sporočilo</translation>
    </message>
    <message>
        <source>Incoming SMS</source>
        <translation>Dohodni SMS</translation>
    </message>
    <message>
        <source>Outgoing SMS</source>
        <translation>Odhodni SMS</translation>
    </message>
    <message>
        <source>Conference call</source>
        <translation>Konferenčni klic</translation>
    </message>
    <message>
        <source>No data.</source>
        <translation>Ni podatkov.</translation>
    </message>
    <message>
        <source>(not read yet)</source>
        <translation>(še ni prebrano)</translation>
    </message>
    <message>
        <source> Outgoing call</source>
        <translation> Odhodni klic</translation>
    </message>
    <message>
        <source> Incoming call</source>
        <translation> Dohodni klic</translation>
    </message>
    <message>
        <source> Missed call</source>
        <translation> Zgrešeni klic</translation>
    </message>
    <message>
        <source> Other</source>
        <translation> Drugo</translation>
    </message>
    <message>
        <source>You are not a participant of any conference</source>
        <translation>Niste udeleženec nobene konference</translation>
    </message>
    <message>
        <source>Desktop: available</source>
        <translation>Računalnik: na voljo</translation>
    </message>
    <message>
        <source>Desktop: do not disturb</source>
        <translation>Računalnik: »Ne moti«</translation>
    </message>
    <message>
        <source>Desktop: be right back</source>
        <translation>Računalnik: takoj nazaj</translation>
    </message>
    <message>
        <source>Desktop: unavailable</source>
        <translation>Računalnik: ni na voljo</translation>
    </message>
    <message>
        <source>Desktop: %1</source>
        <extracomment>a presence state the program does not know; %1 is the PBX&apos;s own word for it</extracomment>
        <translation>Računalnik: %1</translation>
    </message>
    <message>
        <source>Mobile: available</source>
        <translation>Mobilni telefon: na voljo</translation>
    </message>
    <message>
        <source>Number of unread events: %1</source>
        <translation>Neprebrani dogodki: %1</translation>
    </message>
</context>
<context>
    <name>HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Odpri okno nedavnih dogodkov</translation>
    </message>
</context>
<context>
    <name>Hlmb_bookItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>ImageViewerWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation>Shrani datoteko kot ...</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Vse datoteke (*)</translation>
    </message>
    <message>
        <source>The picture could not be saved as &quot;%1&quot;: %2. Choose another folder or name.</source>
        <translation>Slike ni bilo mogoče shraniti kot »%1«: %2. Izberite drugo mapo ali drugo ime.</translation>
    </message>
</context>
<context>
    <name>InstanceWrapForVLC</name>
    <message>
        <source>No active transmissions</source>
        <translation>Ni dejavnih prenosov</translation>
    </message>
    <message>
        <source>No active transmisions. Window will be closed.</source>
        <translation>Ni dejavnih prenosov. Okno se bo zaprlo.</translation>
    </message>
    <message>
        <source>Camera stream is back</source>
        <translation>Prenos s kamere je znova vzpostavljen</translation>
    </message>
    <message>
        <source>Camera stream lost, trying again</source>
        <translation>Prenos s kamere je prekinjen, vnovičen poskus</translation>
    </message>
    <message>
        <source>The camera refused the user name or password</source>
        <translation>Kamera je zavrnila uporabniško ime ali geslo</translation>
    </message>
    <message>
        <source>Camera not reachable, trying again</source>
        <translation>Kamera ni dosegljiva, vnovičen poskus</translation>
    </message>
</context>
<context>
    <name>LMBWidget</name>
    <message>
        <source>Contact details</source>
        <translation>Podrobnosti stika</translation>
    </message>
    <message>
        <source>Chat with subscriber</source>
        <translation>Klepet z naročnikom</translation>
    </message>
    <message>
        <source>Chat</source>
        <translation>Klepet</translation>
    </message>
    <message>
        <source>Call extension number</source>
        <translation>Pokliči interno številko</translation>
    </message>
    <message>
        <source>number - description</source>
        <translation>številka – opis</translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation>Kopiraj številko v odložišče</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Odpiranje vrat</translation>
    </message>
    <message>
        <source>Open recent events window</source>
        <translation>Odpri okno nedavnih dogodkov</translation>
    </message>
    <message>
        <source>Open recent events</source>
        <translation>Odpri nedavne dogodke</translation>
    </message>
    <message>
        <source>Ask to share the user&apos;s location</source>
        <translation>Prosi uporabnika za deljenje lokacije</translation>
    </message>
    <message>
        <source>Watch location </source>
        <translation>Spremljaj lokacijo </translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation>Obvesti o razpoložljivosti</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Pokliči nazaj</translation>
    </message>
    <message>
        <source>Add to favorite</source>
        <translation>Dodaj med priljubljene</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Uredi stik</translation>
    </message>
    <message>
        <source>Add to contacts</source>
        <translation>Dodaj med stike</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši stik</translation>
    </message>
    <message>
        <source>Call number</source>
        <translation>Pokliči številko</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Odstrani iz priljubljenih</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj med priljubljene</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Dovoljenje za lokacijo je odobreno. 
Kliknite, da odprete lokacijo.</translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation>Pokaži na zemljevidu</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Ni dovoljenja za lokacijo. 
Kliknite, da zaprosite zanj.</translation>
    </message>
    <message>
        <source>Ask for location</source>
        <translation>Prosi za lokacijo</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Pogovorno okno</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;No license file available&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;Datoteka z licenco ni na voljo&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>V redu</translation>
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
        <translation>O dodajanju bližnjice</translation>
    </message>
    <message>
        <source>You can use alphanumeric keys (A to Z and 0 to 9) and function keys (F1 to F12) alone or combined with Shift, Ctrl or Alt, to create a shortcut for the application&apos;s main window.</source>
        <translation>Za bližnjico glavnega okna programa lahko uporabite alfanumerične tipke (od A do Z in od 0 do 9) in funkcijske tipke (od F1 do F12), same ali v kombinaciji s Shift, Ctrl ali Alt.</translation>
    </message>
</context>
<context>
    <name>LinkDialer</name>
    <message>
        <source>%1 was not dialled: the program is not connected to the PBX. Use the link again once the program is connected.</source>
        <translation>Številka %1 ni bila klicana: program ni povezan s centralo. Povezavo uporabite znova, ko se program poveže.</translation>
    </message>
</context>
<context>
    <name>ListRowForm</name>
    <message>
        <source>Cannot be picked as a participant</source>
        <translation>Ni mogoče izbrati kot udeleženca</translation>
    </message>
    <message>
        <source>Pick as a participant, or click again to leave out</source>
        <translation>Izberite kot udeleženca ali znova kliknite, da ga izpustite</translation>
    </message>
</context>
<context>
    <name>LoggerXML</name>
    <message>
        <source>To PBX &lt;------&lt;&lt;&lt; From NTKR 	 	</source>
        <translation>Proti centrali &lt;------&lt;&lt;&lt; Od NTKR 	 	</translation>
    </message>
    <message>
        <source>From PBX &gt;&gt;&gt;------&gt; to NTKR  	 	</source>
        <translation>Od centrale &gt;&gt;&gt;------&gt; proti NTKR  	 	</translation>
    </message>
</context>
<context>
    <name>MainSortFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Priljubljeni</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Vsi stiki</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Interne številke</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Javni</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Zasebni</translation>
    </message>
    <message>
        <source>Add &amp;new group</source>
        <translation>Dodaj &amp;novo skupino</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>Dodaj med &amp;priljubljene</translation>
    </message>
    <message>
        <source>&amp;Edit group</source>
        <translation>&amp;Uredi skupino</translation>
    </message>
    <message>
        <source>Delete g&amp;roup</source>
        <translation>Izbriši s&amp;kupino</translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation>Odstrani iz priljubljenih</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj med priljubljene</translation>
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
        <translation>Zakleni na 4</translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation>Povečaj</translation>
    </message>
    <message>
        <source>End transmissions</source>
        <translation>Končaj prenose</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>the door-phone window&apos;s menu of the cameras to open</extracomment>
        <translation>Odpri</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message>
        <source>View mode</source>
        <translation>Način prikaza</translation>
    </message>
    <message>
        <source>Area No 1</source>
        <translation>Območje št. 1</translation>
    </message>
    <message>
        <source>Add camera transmision to area 1</source>
        <translation>Dodaj prenos s kamere v območje 1</translation>
    </message>
    <message>
        <source>Area No 2</source>
        <translation>Območje št. 2</translation>
    </message>
    <message>
        <source>Add camera transmision to area 2</source>
        <translation>Dodaj prenos s kamere v območje 2</translation>
    </message>
    <message>
        <source>Area No 3</source>
        <translation>Območje št. 3</translation>
    </message>
    <message>
        <source>Add camera transmision to area 3</source>
        <translation>Dodaj prenos s kamere v območje 3</translation>
    </message>
    <message>
        <source>Area No 4</source>
        <translation>Območje št. 4</translation>
    </message>
    <message>
        <source>Add camera transmision to area 4</source>
        <translation>Dodaj prenos s kamere v območje 4</translation>
    </message>
    <message>
        <source>One transmission visible</source>
        <translation>Viden en prenos</translation>
    </message>
    <message>
        <source>Only one transmission will be visible</source>
        <translation>Viden bo samo en prenos</translation>
    </message>
    <message>
        <source>Up to four visible</source>
        <translation>Vidni do štirje</translation>
    </message>
    <message>
        <source>Up to four transmissions visible</source>
        <translation>Vidni do štirje prenosi</translation>
    </message>
    <message>
        <source>Close transmission %1&amp;</source>
        <translation>Zapri prenos %1&amp;</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Zapri</translation>
    </message>
    <message>
        <source>L&amp;ock on 4</source>
        <translation>Za&amp;kleni na 4</translation>
    </message>
    <message>
        <source>M&amp;aximalize</source>
        <translation>&amp;Povečaj</translation>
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
        <translation>Po&amp;manjšaj</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open last transmission from a camera</source>
        <translation>Odpri zadnji prenos s kamere</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Premakni okno na privzeti položaj</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Nastavitve</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zapri okno</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zapri Nimbletalker</translation>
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
        <translation>Stiki</translation>
    </message>
    <message>
        <source>CONTACTS</source>
        <translation>STIKI</translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation>Klicni center</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Nalaganje ...</translation>
    </message>
    <message>
        <source>Book:</source>
        <translation>Imenik:</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>čaka</translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation>Klici:</translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation>Sporočila:</translation>
    </message>
    <message>
        <source>Above you can see a list of the conferences and notices you are participating in.</source>
        <translation>Zgoraj je seznam konferenc in obvestil, v katerih sodelujete.</translation>
    </message>
    <message>
        <source>All participants can read and write messages in the conference</source>
        <translation>Vsi udeleženci lahko v konferenci berejo in pišejo sporočila</translation>
    </message>
    <message>
        <source>New conference</source>
        <translation>Nova konferenca</translation>
    </message>
    <message>
        <source>Only the maker can write in the notice. &lt;br&gt;The other participants can only read the messages.</source>
        <translation>V obvestilo lahko piše samo avtor. &lt;br&gt;Drugi udeleženci lahko sporočila samo berejo.</translation>
    </message>
    <message>
        <source>New notice</source>
        <translation>Novo obvestilo</translation>
    </message>
    <message>
        <source>Above, select the participants.</source>
        <translation>Zgoraj izberite udeležence.</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Zadeva:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Odpri nastavitve</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj nov stik</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Odložišče</translation>
    </message>
    <message>
        <source>Conferences/Notices</source>
        <translation>Konference/obvestila</translation>
    </message>
    <message>
        <source>Add a contact</source>
        <translation>Dodaj stik</translation>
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
        <translation>Ne moti</translation>
    </message>
    <message>
        <source>DND</source>
        <translation>DND</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Odpri nastavitve preusmeritve</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>RMBMenu</source>
        <translation>Priročni meni</translation>
    </message>
    <message>
        <source>Mark missed calls as read</source>
        <translation>Označi zgrešene klice kot prebrane</translation>
    </message>
    <message>
        <source>Mark all as read</source>
        <translation>Označi vse kot prebrano</translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation>&amp;Dodaj med priljubljene</translation>
    </message>
    <message>
        <source>&amp;Edit contact</source>
        <translation>&amp;Uredi stik</translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation>Izbriši stik</translation>
    </message>
    <message>
        <source>&amp;Mark all as read</source>
        <translation>Označi &amp;vse kot prebrano</translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation>Odgovor centrale</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Storitev ni na voljo</translation>
    </message>
    <message>
        <source>Configure your account.</source>
        <translation>Nastavite svoj račun.</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Pripravljanje</translation>
    </message>
    <message>
        <source>Camera &amp;view</source>
        <translation>Pogled &amp;kamer</translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation>S&amp;tiki</translation>
    </message>
    <message>
        <source>&amp;Recents</source>
        <translation>&amp;Nedavno</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>Na&amp;stavitve</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Pomoč</translation>
    </message>
    <message>
        <source>&amp;About Nimbletalker</source>
        <translation>&amp;O programu Nimbletalker</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Izhod</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Okvara</translation>
    </message>
    <message>
        <source>
You have new things to view.</source>
        <translation>
Imate novosti za ogled.</translation>
    </message>
    <message>
        <source>
You have new calls in CC.</source>
        <translation>
V CC imate nove klice.</translation>
    </message>
    <message>
        <source>
No calls in CC.</source>
        <translation>
V CC ni klicev.</translation>
    </message>
    <message>
        <source>Above, add the participants.</source>
        <translation>Zgoraj dodajte udeležence.</translation>
    </message>
    <message>
        <source>Above, select the new participants.</source>
        <translation>Zgoraj izberite nove udeležence.</translation>
    </message>
    <message>
        <source>Conference to big.</source>
        <translation>Konferenca je prevelika.</translation>
    </message>
    <message>
        <source>The maximum number of conference participants has been reached.</source>
        <translation>Doseženo je največje število udeležencev konference.</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>You have to add at least one part to the conference.</source>
        <translation>V konferenco morate dodati vsaj enega udeleženca.</translation>
    </message>
    <message>
        <source>Conf.</source>
        <translation>Konf.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obvestilo</translation>
    </message>
    <message>
        <source>Add to conference</source>
        <translation>Dodaj v konferenco</translation>
    </message>
    <message>
        <source>Invoke account</source>
        <translation>Prijavi račun</translation>
    </message>
    <message>
        <source>Account invoked ok number:</source>
        <translation>Račun je uspešno prijavljen, številka:</translation>
    </message>
    <message>
        <source>Click to revoke.</source>
        <translation>Kliknite za odjavo.</translation>
    </message>
    <message>
        <source>No account invoked</source>
        <translation>Noben račun ni prijavljen</translation>
    </message>
    <message>
        <source>The phone book and the history cannot be kept: the program&apos;s data folder cannot be written. Presence and calls are shown as they happen.</source>
        <translation>Imenika in zgodovine ni mogoče hraniti: v mapo s podatki programa ni mogoče pisati. Prisotnost in klici so prikazani sproti.</translation>
    </message>
    <message>
        <source>Conf. %1</source>
        <extracomment>a new conference&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Konf. %1</translation>
    </message>
    <message>
        <source>Notice %1</source>
        <extracomment>a new notice group&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation>Obvestilo %1</translation>
    </message>
    <message>
        <source>Changes are not being saved: the disk is full or the program&apos;s data folder cannot be written. What is shown stays, and the program saves again by itself once it can.</source>
        <translation>Spremembe se ne shranjujejo: disk je poln ali v podatkovno mapo programa ni mogoče pisati. Prikazano ostane, program pa bo sam znova začel shranjevati, takoj ko bo to mogoče.</translation>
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
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation>Premakni okno na privzeti položaj</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Nastavitve</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zapri okno</translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation>Zapri Nimbletalker</translation>
    </message>
    <message>
        <source>Work only with a logged in account.</source>
        <translation>Delo samo s prijavljenim računom.</translation>
    </message>
    <message>
        <source>Number </source>
        <translation>Številka </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>Koda PIN</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Prijavi</translation>
    </message>
    <message>
        <source>Connected with PBX</source>
        <translation>Povezano s centralo</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Prekinjena povezava s centralo</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Obvezna sta številka in PIN.</translation>
    </message>
</context>
<context>
    <name>MainWindowHelmsboard</name>
    <message>
        <source>Building
Conferences...</source>
        <translation>Gradnja
konferenc ...</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: dials the typed number</extracomment>
        <translation>Pokliči</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Namizje</translation>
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
        <translation>Zgodovina</translation>
    </message>
    <message>
        <source>Static conferences</source>
        <translation>Stalne konference</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Izbriši</translation>
    </message>
    <message>
        <source>Conference
rooms</source>
        <translation>Konferenčne
sobe</translation>
    </message>
    <message>
        <source>No number given</source>
        <translation>Številka ni vnesena</translation>
    </message>
    <message>
        <source>No phone number was given. Please supply a valid number in the field &quot;Search&quot;</source>
        <translation>Telefonska številka ni vnesena. Vnesite veljavno številko v polje »Iskanje«</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>First, you have to open any conferece.</source>
        <translation>Najprej morate odpreti katero koli konferenco.</translation>
    </message>
    <message>
        <source>First, you must complete the current conference edition.</source>
        <translation>Najprej morate dokončati trenutno urejanje konference.</translation>
    </message>
    <message>
        <source>Conference:</source>
        <translation>Konferenca:</translation>
    </message>
</context>
<context>
    <name>MapViewer</name>
    <message>
        <source>Users location</source>
        <translation>Lokacija uporabnikov</translation>
    </message>
    <message>
        <source>Waiting for position...</source>
        <translation>Čakanje na položaj ...</translation>
    </message>
</context>
<context>
    <name>MessageBeingWrittenWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Scroll to bottom</source>
        <translation>Pomakni se na dno</translation>
    </message>
    <message>
        <source>Scroll to new</source>
        <translation>Pomakni se na nova</translation>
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
        <translation>Prenos datoteke ni uspel.</translation>
    </message>
    <message>
        <source>User added to the conference...</source>
        <translation>Uporabnik je dodan v konferenco ...</translation>
    </message>
    <message>
        <source>User has removed from conference...</source>
        <translation>Uporabnik je odstranjen iz konference ...</translation>
    </message>
    <message>
        <source>User has left the conference.</source>
        <translation>Uporabnik je zapustil konferenco.</translation>
    </message>
    <message>
        <source>Request to share location.</source>
        <translation>Prošnja za deljenje lokacije.</translation>
    </message>
    <message>
        <source>Location shared.</source>
        <translation>Lokacija je deljena.</translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation>Prošnja za dovoljenje za sledenje lokaciji je bila zavrnjena.</translation>
    </message>
    <message>
        <source>Location.</source>
        <translation>Lokacija.</translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation>Dovoljenje za sledenje lokaciji je bilo preklicano.</translation>
    </message>
    <message>
        <source>Conference call - start</source>
        <translation>Konferenčni klic – začetek</translation>
    </message>
    <message>
        <source>Calls and messages.</source>
        <translation>Klici in sporočila.</translation>
    </message>
    <message>
        <source>Few messages.</source>
        <translation>Nekaj sporočil.</translation>
    </message>
    <message>
        <source>Few calls.</source>
        <translation>Nekaj klicev.</translation>
    </message>
    <message>
        <source>The user has changed the name of the conference to: %1</source>
        <translation>Uporabnik je spremenil ime konference v: %1</translation>
    </message>
    <message>
        <source>Nimbletalker Info</source>
        <translation>Nimbletalker – obvestilo</translation>
    </message>
</context>
<context>
    <name>MessagingMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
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
        <translation>Pokaži/skrij več ...</translation>
    </message>
    <message>
        <source>Search in chat (Ctrl+F)</source>
        <translation>Išči v pogovoru (Ctrl+F)</translation>
    </message>
    <message>
        <source>Open the conversation files browser</source>
        <translation>Odpri brskalnik datotek pogovora</translation>
    </message>
    <message>
        <source>Disable mute notifications</source>
        <translation>Izklopi utišanje obvestil</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Pokliči</translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the running call of the conference</extracomment>
        <translation>Pridruži se</translation>
    </message>
    <message>
        <source>Join to ongoing conference</source>
        <translation>Pridruži se potekajoči konferenci</translation>
    </message>
    <message>
        <source>Call All</source>
        <translation>Pokliči vse</translation>
    </message>
    <message>
        <source>Make a new conference call</source>
        <translation>Vzpostavi nov konferenčni klic</translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation>Dovoljenje za lokacijo je odobreno. 
Kliknite, da odprete lokacijo.</translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation>Ni dovoljenja za lokacijo. 
Kliknite, da ga zaprosite.</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Ni na voljo</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Na voljo</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Zaseden</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Zvoni</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>V pogovoru</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Ni dejavnosti</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>V okvari</translation>
    </message>
    <message>
        <source>The door is open</source>
        <translation>Vrata so odprta</translation>
    </message>
    <message>
        <source>Door alarm</source>
        <translation>Alarm vrat</translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation>Odpri vrata</translation>
    </message>
    <message>
        <source>Mobile: Available</source>
        <extracomment>where the colleague is present: the mobile application</extracomment>
        <translation>Mobilni telefon: na voljo</translation>
    </message>
    <message>
        <source>Desktop: Available</source>
        <translation>Računalnik: na voljo</translation>
    </message>
    <message>
        <source>Desktop: Do not disturb</source>
        <translation>Računalnik: »Ne moti«</translation>
    </message>
    <message>
        <source>Desktop: Be right back</source>
        <translation>Računalnik: takoj nazaj</translation>
    </message>
    <message>
        <source>Desktop: Unavailable</source>
        <translation>Računalnik: ni na voljo</translation>
    </message>
</context>
<context>
    <name>ModelsEditor</name>
    <message>
        <source>Suggested contacts:</source>
        <translation>Predlagani stiki:</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>včeraj</translation>
    </message>
    <message>
        <source>Favorites</source>
        <extracomment>names of the groups of contacts (plural adjectives for &quot;contacts&quot;: public and private contacts)</extracomment>
        <translation>Priljubljeni</translation>
    </message>
    <message>
        <source>Last Used</source>
        <translation>Nazadnje uporabljeni</translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation>Vsi stiki</translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation>Interne številke</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Javni</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Zasebni</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
</context>
<context>
    <name>MoreItemForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Pokaži več</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Pokaži vse</translation>
    </message>
</context>
<context>
    <name>MyRMBMenu</name>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact (a menu of its numbers, or its one number)</extracomment>
        <translation>Pokliči</translation>
    </message>
</context>
<context>
    <name>MyTextEdit</name>
    <message>
        <source>Paste</source>
        <translation>Prilepi</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiraj</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be sent: it is damaged or too large.</source>
        <translation>Slike iz odložišča ni mogoče poslati: je poškodovana ali prevelika.</translation>
    </message>
</context>
<context>
    <name>MyTreeView</name>
    <message>
        <source>Syncronisation in progress</source>
        <translation>Sinhronizacija poteka</translation>
    </message>
    <message>
        <source>The application was unable to comply.&lt;br&gt;Try again.</source>
        <translation>Program zahteve ni mogel izvesti.&lt;br&gt;Poskusite znova.</translation>
    </message>
</context>
<context>
    <name>Nimbletalker</name>
    <message>
        <source>Error changing password</source>
        <translation>Napaka pri spremembi gesla</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to change password&lt;br&gt;Try again later.</source>
        <translation>Nimbletalker ni mogel spremeniti gesla&lt;br&gt;Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Ask for permission</source>
        <translation>Prosi za dovoljenje</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Enkrat</translation>
    </message>
    <message>
        <source>One hour</source>
        <translation>Eno uro</translation>
    </message>
    <message>
        <source>One day</source>
        <translation>En dan</translation>
    </message>
    <message>
        <source>Until further notice</source>
        <translation>Do preklica</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>The PBX did not accept the new contact.</source>
        <translation>Centrala ni sprejela novega stika.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the contact.</source>
        <translation>Centrala ni sprejela sprememb stika.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the contact.</source>
        <translation>Centrala ni sprejela izbrisa stika.</translation>
    </message>
    <message>
        <source>The PBX did not accept the new group.</source>
        <translation>Centrala ni sprejela nove skupine.</translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the group.</source>
        <translation>Centrala ni sprejela sprememb skupine.</translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the group.</source>
        <translation>Centrala ni sprejela izbrisa skupine.</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>Imenik</translation>
    </message>
    <message>
        <source>Local data</source>
        <translation>Lokalni podatki</translation>
    </message>
    <message>
        <source>Your account was kept: the program connects to the PBX as before and loads the phone book and the history again; local history older than what the PBX keeps may be missing.</source>
        <translation>Vaš račun je ohranjen: program se s centralo poveže kot prej ter znova naloži imenik in zgodovino; lokalna zgodovina, starejša od tiste, ki jo hrani centrala, morda manjka.</translation>
    </message>
    <message>
        <source>The account could not be kept either. Enter your subscriber number, password and PBX address on the connection page; the phone book and the history are then loaded again from the PBX.</source>
        <translation>Tudi računa ni bilo mogoče ohraniti. Na strani za povezavo vnesite svojo naročniško številko, geslo in naslov centrale; imenik in zgodovina se nato znova naložita s centrale.</translation>
    </message>
    <message>
        <source>The program&apos;s local data could not be read and was started anew. %1

The damaged file was kept for support as:
%2</source>
        <translation>Lokalnih podatkov programa ni bilo mogoče prebrati, zato so bili ustvarjeni na novo. %1

Poškodovana datoteka je za podporo shranjena kot:
%2</translation>
    </message>
    <message>
        <source>The local data folder cannot be written:
%1

Changes are not saved. The program goes on working with the PBX, but new messages, calls, phone-book changes and settings are not kept on this computer until your user can write to that folder and the files in it again.</source>
        <translation>V lokalno mapo s podatki ni mogoče pisati:
%1

Spremembe se ne shranjujejo. Program še naprej deluje s centralo, vendar se nova sporočila, klici, spremembe imenika in nastavitve ne hranijo v tem računalniku, dokler vaš uporabnik znova ne bo mogel pisati v to mapo in datoteke v njej.</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to another account (%1 at %2), not to this installation&apos;s, and was started anew. %3

The other account&apos;s file was kept as:
%4</source>
        <translation>Lokalni podatki programa so pripadali drugemu računu (%1 na %2), ne računu te namestitve, zato so bili ustvarjeni na novo. %3

Datoteka drugega računa je shranjena kot:
%4</translation>
    </message>
    <message>
        <source>The program&apos;s local data was made by a newer version of the program and cannot be used by this one; it was started anew. %1

The newer version&apos;s file was kept as:
%2</source>
        <translation>Lokalne podatke programa je ustvarila novejša različica programa in ta jih ne more uporabljati; ustvarjeni so bili na novo. %1

Datoteka novejše različice je shranjena kot:
%2</translation>
    </message>
    <message>
        <source>Send to %1 (%2) a request to share location for a selected time.</source>
        <extracomment>%1 is the colleague&apos;s name, %2 the number</extracomment>
        <translation>Ali želite uporabniku %1 (%2) poslati prošnjo za deljenje lokacije za izbrani čas?</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Telefonska povezava</translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to this account at another PBX (%1), not at this installation&apos;s (%2), and was started anew. %3

The other PBX&apos;s file was kept as:
%4</source>
        <translation>Lokalni podatki programa so pripadali temu računu na drugi centrali (%1), ne na centrali te namestitve (%2), zato so bili ustvarjeni na novo. %3

Datoteka druge centrale je shranjena kot:
%4</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new contact: it may or may not have been added.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je potrdila nov stik: morda je bil dodan, morda pa ne.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the contact: they may or may not have been made.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je potrdila spremembe stika: morda so bile narejene, morda pa ne.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again; look in the phone book once connected before you save it again.</source>
        <translation>Kar ste vnesli, je znova v obrazcu stika; ko bo povezava vzpostavljena, pred ponovnim shranjevanjem preverite imenik.</translation>
    </message>
    <message>
        <source>What you typed is in the contact form again.</source>
        <translation>Kar ste vnesli, je znova v obrazcu stika.</translation>
    </message>
    <message>
        <source>There is no connection to the PBX: the change to the phone book was not sent.</source>
        <translation>Povezave s centralo ni: sprememba v imeniku ni bila poslana.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the contact: look in the phone book once connected whether it is gone.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je potrdila izbris stika: ko bo povezava vzpostavljena, v imeniku preverite, ali je bil odstranjen.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new group: it may or may not have been added.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je potrdila novo skupino: morda je bila dodana, morda pa ne.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the group: they may or may not have been made.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je potrdila spremembe skupine: morda so bile narejene, morda pa ne.</translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the group: look in the phone book once connected whether it is gone.</source>
        <translation>Povezava s centralo je bila prekinjena, preden je potrdila izbris skupine: ko bo povezava vzpostavljena, v imeniku preverite, ali je bila odstranjena.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again; look in the phone book once connected before you save it again.</source>
        <translation>Kar ste vnesli, je znova v urejevalniku skupine; ko bo povezava vzpostavljena, pred ponovnim shranjevanjem preverite imenik.</translation>
    </message>
    <message>
        <source>What you typed is in the group editor again.</source>
        <translation>Kar ste vnesli, je znova v urejevalniku skupine.</translation>
    </message>
</context>
<context>
    <name>Phones</name>
    <message>
        <source>Main</source>
        <translation>Glavna</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobilna</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Službena</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Domača</translation>
    </message>
    <message>
        <source>Work Fax</source>
        <translation>Službeni faks</translation>
    </message>
    <message>
        <source>Home Fax</source>
        <translation>Domači faks</translation>
    </message>
    <message>
        <source>MobilePhone</source>
        <translation>Mobilni telefon</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Po meri</translation>
    </message>
</context>
<context>
    <name>PlayWidget</name>
    <message>
        <source>Record player</source>
        <translation>Predvajalnik posnetkov</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Play&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Predvajaj&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation>Čas začetka:</translation>
    </message>
    <message>
        <source>Duration time:</source>
        <translation>Trajanje:</translation>
    </message>
    <message>
        <source>Originator name</source>
        <translation>Ime klicatelja</translation>
    </message>
    <message>
        <source>Originator number:</source>
        <translation>Številka klicatelja:</translation>
    </message>
    <message>
        <source>Destination name:</source>
        <translation>Ime cilja:</translation>
    </message>
    <message>
        <source>Destination number:</source>
        <translation>Številka cilja:</translation>
    </message>
    <message>
        <source>The recording cannot be played due to problems with the playback device. You can save it to disk.</source>
        <translation>Posnetka ni mogoče predvajati zaradi težav z napravo za predvajanje. Lahko ga shranite na disk.</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Shrani na disk</translation>
    </message>
    <message>
        <source>Recording list for this call:</source>
        <translation>Seznam posnetkov tega klica:</translation>
    </message>
    <message>
        <source>Connected name</source>
        <translation>Ime povezanega sogovornika</translation>
    </message>
    <message>
        <source>Connected number</source>
        <translation>Številka povezanega sogovornika</translation>
    </message>
    <message>
        <source>call time</source>
        <translation>čas klica</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacija</translation>
    </message>
    <message>
        <source>No recordings in PBX or you don&apos;t have a permission to read it.</source>
        <translation>V centrali ni posnetkov ali nimate dovoljenja za njihovo branje.</translation>
    </message>
    <message>
        <source>The recording is not kept by the PBX&apos;s web module and cannot be downloaded.</source>
        <translation>Posnetka ne hrani spletni modul centrale, zato ga ni mogoče prenesti.</translation>
    </message>
    <message>
        <source>The recording could not be downloaded from the PBX. Try again later.</source>
        <translation>Posnetka ni bilo mogoče prenesti s centrale. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>Save record to file...</source>
        <translation>Shrani posnetek v datoteko ...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Napaka</translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation>Datoteke %1 ni mogoče shraniti: %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>The PBX stopped sending the recording. Try again later.</source>
        <translation>Centrala je prenehala pošiljati posnetek. Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>The download of the recording was cancelled.</source>
        <translation>Prenos posnetka je bil preklican.</translation>
    </message>
    <message>
        <source>The recording is larger than the player can hold (%1 MB).</source>
        <translation>Posnetek je večji, kot ga predvajalnik lahko sprejme (%1 MB).</translation>
    </message>
    <message>
        <source>Saving the recording to %1...</source>
        <translation>Shranjevanje posnetka v %1...</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget</name>
    <message>
        <source>PreferencesWidget</source>
        <translation>Nastavitve</translation>
    </message>
    <message>
        <source>Subscribers number:</source>
        <translation>Naročniška številka:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Geslo:</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Zapomni si geslo</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Spremeni geslo</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Strežnik:</translation>
    </message>
    <message>
        <source>Encrypted connection</source>
        <translation>Šifrirana povezava</translation>
    </message>
    <message>
        <source>Self signed certificate</source>
        <translation>Samopodpisano potrdilo</translation>
    </message>
    <message>
        <source>Find server</source>
        <translation>Poišči strežnik</translation>
    </message>
    <message>
        <source>From file</source>
        <translation>Iz datoteke</translation>
    </message>
    <message>
        <source>Read configuration from *.korvel-config file. 
You can find this file in email from PBX admin. 
Ask the administrator if you haven&apos;t received the email</source>
        <translation>Preberite konfiguracijo iz datoteke *.korvel-config. 
To datoteko najdete v e-poštnem sporočilu skrbnika centrale. 
Če e-poštnega sporočila niste prejeli, se obrnite na skrbnika</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Poveži</translation>
    </message>
    <message>
        <source>QR code for easy Nimbletalker.Mobile configuration</source>
        <translation>Koda QR za preprosto nastavitev programa Nimbletalker.Mobile</translation>
    </message>
    <message>
        <source>Autostart on System startup</source>
        <translation>Samodejno zaženi ob zagonu sistema</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Zaženi pomanjšano</translation>
    </message>
    <message>
        <source>Work only with a logged in account </source>
        <translation>Delo samo s prijavljenim računom </translation>
    </message>
    <message>
        <source>Use this mode, if several agents use the same application.</source>
        <translation>Ta način uporabite, če isti program uporablja več agentov.</translation>
    </message>
    <message>
        <source>Ask for password when opening preferences</source>
        <translation>Zahtevaj geslo ob odpiranju nastavitev</translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation>Temni način</translation>
    </message>
    <message>
        <source>Set &apos;Be Right Back&apos; state after</source>
        <translation>Nastavi stanje »Takoj nazaj« po</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutah</translation>
    </message>
    <message>
        <source>State icon:</source>
        <translation>Ikona stanja:</translation>
    </message>
    <message>
        <source>Show call window automatically on incoming call.</source>
        <translation>Ob dohodnem klicu samodejno pokaži okno klica.</translation>
    </message>
    <message>
        <source>Automatically copy contact name (or number if unavailable) to clipboard on voice call.</source>
        <translation>Ob glasovnem klicu samodejno kopiraj ime stika (ali številko, če ime ni na voljo) v odložišče.</translation>
    </message>
    <message>
        <source>Choose shortcut for application window</source>
        <translation>Izberite bližnjico za okno programa</translation>
    </message>
    <message>
        <source>Enter a shortcut...</source>
        <translation>Vnesite bližnjico ...</translation>
    </message>
    <message>
        <source>Reset shortcut</source>
        <translation>Ponastavi bližnjico</translation>
    </message>
    <message>
        <source>Choose shortcut for answer/finish call</source>
        <translation>Izberite bližnjico za sprejem/končanje klica</translation>
    </message>
    <message>
        <source>Use a different screen than the primary one</source>
        <translation>Uporabi zaslon, ki ni glavni</translation>
    </message>
    <message>
        <source>The selected screen is unavailable. Default screen has been restored.</source>
        <translation>Izbrani zaslon ni na voljo. Obnovljen je privzeti zaslon.</translation>
    </message>
    <message>
        <source>color: red;</source>
        <translation>color: red;</translation>
    </message>
    <message>
        <source>Confirm screen change 15...</source>
        <translation>Potrdite zamenjavo zaslona 15 ...</translation>
    </message>
    <message>
        <source>Choose double-click and Enter function</source>
        <translation>Izberite funkcijo dvoklika in tipke Enter</translation>
    </message>
    <message>
        <source>Show call window</source>
        <translation>Pokaži okno klica</translation>
    </message>
    <message>
        <source>Call primary number</source>
        <translation>Pokliči glavno številko</translation>
    </message>
    <message>
        <source>Show chat window</source>
        <translation>Pokaži okno klepeta</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER on selected contact always open chat window.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER na izbranem stiku vedno odpre okno klepeta.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Restore window positions</source>
        <translation>Obnovi položaje oken</translation>
    </message>
    <message>
        <source>Set this window positon as default</source>
        <translation>Nastavi položaj tega okna kot privzetega</translation>
    </message>
    <message>
        <source>Clear application data</source>
        <translation>Počisti podatke programa</translation>
    </message>
    <message>
        <source>Return to defaults</source>
        <translation>Povrni privzeto</translation>
    </message>
    <message>
        <source>Use sound notifications</source>
        <translation>Uporabi zvočna obvestila</translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation>Zvoki:</translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation>Zvonjenje</translation>
    </message>
    <message>
        <source>Read file</source>
        <translation>Preberi datoteko</translation>
    </message>
    <message>
        <source>New message</source>
        <translation>Novo sporočilo</translation>
    </message>
    <message>
        <source>Periodic reminder </source>
        <translation>Občasni opomnik </translation>
    </message>
    <message>
        <source>Sound level:</source>
        <translation>Glasnost:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Preizkusi</translation>
    </message>
    <message>
        <source>First message</source>
        <translation>Prvo sporočilo</translation>
    </message>
    <message>
        <source>Notification settings:</source>
        <translation>Nastavitve obvestil:</translation>
    </message>
    <message>
        <source>Audio in</source>
        <translation>Zvočni vhod</translation>
    </message>
    <message>
        <source>Audio out</source>
        <translation>Zvočni izhod</translation>
    </message>
    <message>
        <source>Bubbles:</source>
        <translation>Oblački:</translation>
    </message>
    <message>
        <source>Show notification bubble</source>
        <translation>Pokaži oblaček z obvestilom</translation>
    </message>
    <message>
        <source>Enable VoIP</source>
        <translation>Omogoči VoIP</translation>
    </message>
    <message>
        <source>Audio settings:</source>
        <translation>Nastavitve zvoka:</translation>
    </message>
    <message>
        <source>Advanced VoIP settings:</source>
        <translation>Napredne nastavitve VoIP:</translation>
    </message>
    <message>
        <source>SIP Server:</source>
        <translation>Strežnik SIP:</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Naslov</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Vrata</translation>
    </message>
    <message>
        <source>Number of desktops:</source>
        <translation>Število namizij:</translation>
    </message>
    <message>
        <source>Export all desktops</source>
        <translation>Izvozi vsa namizja</translation>
    </message>
    <message>
        <source>Import all desktops</source>
        <translation>Uvozi vsa namizja</translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Zavihek 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Zavihek 2</translation>
    </message>
    <message>
        <source>LDAP Enable</source>
        <translation>Omogoči LDAP</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Uporabniško ime</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Geslo</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Strežnik</translation>
    </message>
    <message>
        <source>389</source>
        <translation>389</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Osnova</translation>
    </message>
    <message>
        <source>Name filter</source>
        <translation>Filter imena</translation>
    </message>
    <message>
        <source>Number filter</source>
        <translation>Filter številke</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Prikazno ime</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Različica protokola</translation>
    </message>
    <message>
        <source>LDAP lookup for incoming calls</source>
        <translation>Iskanje LDAP za dohodne klice</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Besedilo za iskanje</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Preizkusi povezavo</translation>
    </message>
    <message>
        <source>Type some &quot;Text to find&quot; and click &quot;Test connection&quot; to try connection and search on LDAP server configured above.</source>
        <translation>Vnesite nekaj v »Besedilo za iskanje« in kliknite »Preizkusi povezavo«, da preizkusite povezavo in iskanje v zgoraj nastavljenem strežniku LDAP.</translation>
    </message>
    <message>
        <source>Buttons number</source>
        <translation>Število gumbov</translation>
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
        <translation>Dejanje</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>Čakalna vrsta</translation>
    </message>
    <message>
        <source>Pause reason</source>
        <translation>Razlog premora</translation>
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
        <translation>Izberite parkirišče, ki ga bo uporabljal program:</translation>
    </message>
    <message>
        <source>FWD all calls</source>
        <translation>Preusmeritev vseh klicev</translation>
    </message>
    <message>
        <source>Enable forwarding all calls now</source>
        <translation>Takoj vklopi preusmeritev vseh klicev</translation>
    </message>
    <message>
        <source>FWD calls on busy</source>
        <translation>Preusmeritev ob zasedenosti</translation>
    </message>
    <message>
        <source>Enable forwarding calls on busy now</source>
        <translation>Takoj vklopi preusmeritev klicev ob zasedenosti</translation>
    </message>
    <message>
        <source>FWD calls on no answer</source>
        <translation>Preusmeritev ob neodgovorjenem klicu</translation>
    </message>
    <message>
        <source>Enable forwarding calls on no answer now</source>
        <translation>Takoj vklopi preusmeritev klicev ob neodgovorjenem klicu</translation>
    </message>
    <message>
        <source>Ring time (in seconds) before forwarding:</source>
        <translation>Čas zvonjenja (v sekundah) pred preusmeritvijo:</translation>
    </message>
    <message>
        <source>FWD</source>
        <translation>FWD</translation>
    </message>
    <message>
        <source>Enable forwarding calls now</source>
        <translation>Takoj vklopi preusmeritev klicev</translation>
    </message>
    <message>
        <source>Forward:</source>
        <translation>Preusmeri:</translation>
    </message>
    <message>
        <source>implicitly</source>
        <translation>brezpogojno</translation>
    </message>
    <message>
        <source>when unanswered</source>
        <translation>ob neodgovorjenem klicu po</translation>
    </message>
    <message>
        <source>rings</source>
        <translation>zvonjenj</translation>
    </message>
    <message>
        <source>when the phone is busy</source>
        <translation>ko je telefon zaseden</translation>
    </message>
    <message>
        <source>when DND is activated</source>
        <translation>ko je vklopljeno »Ne moti«</translation>
    </message>
    <message>
        <source>Call type:</source>
        <translation>Vrsta klica:</translation>
    </message>
    <message>
        <source>all calls</source>
        <translation>vsi klici</translation>
    </message>
    <message>
        <source>internal</source>
        <translation>interni</translation>
    </message>
    <message>
        <source>incoming direct</source>
        <translation>dohodni neposredni</translation>
    </message>
    <message>
        <source>incoming anounced</source>
        <translation>dohodni najavljeni</translation>
    </message>
    <message>
        <source>from group</source>
        <translation>iz skupine</translation>
    </message>
    <message>
        <source>FWD button function</source>
        <translation>Funkcija gumba FWD</translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation>Ne moti</translation>
    </message>
    <message>
        <source>Enable DND now</source>
        <translation>Takoj vklopi »Ne moti«</translation>
    </message>
    <message>
        <source>Turn on automatically after the time of inactivity (in min.):</source>
        <translation>Samodejno vklopi po času nedejavnosti (v min):</translation>
    </message>
    <message>
        <source>Turn on automatically after exit the application</source>
        <translation>Samodejno vklopi po izhodu iz programa</translation>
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
        <translation>Pošlji dnevnike</translation>
    </message>
    <message>
        <source>Gatrix</source>
        <translation>Gatrix</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>V redu</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavitve</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nikoli</translation>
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
        <translation>Do zaprtja</translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation>10 sekund</translation>
    </message>
    <message>
        <source>Invalid subscriber number</source>
        <translation>Neveljavna naročniška številka</translation>
    </message>
    <message>
        <source>The subscriber number may contain only letters, digits, &quot;_&quot; and &quot;-&quot;.</source>
        <translation>Naročniška številka sme vsebovati samo črke, števke, »_« in »-«.</translation>
    </message>
    <message>
        <source>Changing account data!</source>
        <translation>Spreminjanje podatkov računa!</translation>
    </message>
    <message>
        <source>You are trying to change account data!
All current data (including chat/calls history, files in chat) could be deleted and reload from PBX - some data could be permanently lost!
Confirm change?</source>
        <translation>Poskušate spremeniti podatke računa!
Vsi trenutni podatki (vključno z zgodovino klepeta/klicev in datotekami v klepetu) bodo morda izbrisani in znova naloženi s centrale – nekateri podatki se lahko trajno izgubijo!
Želite potrditi spremembo?</translation>
    </message>
    <message>
        <source>No account is set up on this computer.</source>
        <translation>V tem računalniku ni nastavljen noben račun.</translation>
    </message>
    <message>
        <source>You are about to delete all data associated with account %1 from this computer. The data at the PBX will remain intact. 
Continue?</source>
        <translation>Iz tega računalnika boste izbrisali vse podatke, povezane z računom %1. Podatki v centrali ostanejo nedotaknjeni. 
Želite nadaljevati?</translation>
    </message>
    <message>
        <source>Operation unsuccessful</source>
        <translation>Dejanje ni uspelo</translation>
    </message>
    <message>
        <source>Database can&apos;t by removed. Restart system and try again.</source>
        <translation>Zbirke podatkov ni mogoče odstraniti. Znova zaženite sistem in poskusite znova.</translation>
    </message>
    <message>
        <source>Error connecting to the database</source>
        <translation>Napaka pri povezovanju z zbirko podatkov</translation>
    </message>
    <message>
        <source>Unfortunately the application was unable to connect to the database.&lt;br&gt;Check if you have permissions to write&lt;br&gt;to files in that location.</source>
        <translation>Program se žal ni mogel povezati z zbirko podatkov.&lt;br&gt;Preverite, ali imate dovoljenje za pisanje&lt;br&gt;v datoteke na tem mestu.</translation>
    </message>
    <message>
        <source>Change password</source>
        <translation>Spremeni geslo</translation>
    </message>
    <message>
        <source>Recover password</source>
        <translation>Obnovi geslo</translation>
    </message>
    <message>
        <source>Choose configuration file...</source>
        <translation>Izberite konfiguracijsko datoteko ...</translation>
    </message>
    <message>
        <source>Korvel config (*.korvel-config)</source>
        <translation>Konfiguracija Korvel (*.korvel-config)</translation>
    </message>
    <message>
        <source>The configuration file &quot;%1&quot; cannot be read. Check that it exists and that you may open it.</source>
        <translation>Konfiguracijske datoteke »%1« ni mogoče prebrati. Preverite, ali obstaja in ali jo smete odpreti.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be a configuration file. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Datoteka »%1« je prevelika za konfiguracijsko datoteko. Izberite datoteko *.korvel-config, ki vam jo je poslal skrbnik centrale.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a configuration file: it holds no account data. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation>Datoteka »%1« ni konfiguracijska datoteka: ne vsebuje podatkov računa. Izberite datoteko *.korvel-config, ki vam jo je poslal skrbnik centrale.</translation>
    </message>
    <message>
        <source>Configuration file</source>
        <translation>Konfiguracijska datoteka</translation>
    </message>
    <message>
        <source>Change configuration</source>
        <translation>Spremeni konfiguracijo</translation>
    </message>
    <message>
        <source>You currently have the app set up. If you load a new configuration, the previous one will be lost. Continue? </source>
        <translation>Program je že nastavljen. Če naložite novo konfiguracijo, bo prejšnja izgubljena. Želite nadaljevati? </translation>
    </message>
    <message>
        <source>Connection with PBX</source>
        <translation>Povezava s centralo</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Splošno</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Obvestila</translation>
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
        <translation>Namizja</translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation>Klicni center</translation>
    </message>
    <message>
        <source>Parking</source>
        <translation>Parkiranje</translation>
    </message>
    <message>
        <source>Forwarding (FWD)</source>
        <translation>Preusmeritev (FWD)</translation>
    </message>
    <message>
        <source>Do not disturb (DND)</source>
        <translation>Ne moti (DND)</translation>
    </message>
    <message>
        <source>Show this window</source>
        <translation>Pokaži to okno</translation>
    </message>
    <message>
        <source>On/Off FWD all</source>
        <translation>Vklop/izklop preusmeritve vseh klicev</translation>
    </message>
    <message>
        <source>On/Off FWD on busy</source>
        <translation>Vklop/izklop preusmeritve ob zasedenosti</translation>
    </message>
    <message>
        <source>On/Off FWD on no answer</source>
        <translation>Vklop/izklop preusmeritve ob neodgovorjenem klicu</translation>
    </message>
    <message>
        <source>On/Off FWD</source>
        <translation>Vklop/izklop preusmeritve</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on FWD button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;To okno lahko še vedno odprete z desnim klikom miške na gumb FWD.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on DND button.&lt;/b&gt;</source>
        <translation>&lt;b&gt;To okno lahko še vedno odprete z desnim klikom miške na gumb DND.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Check FWD settings</source>
        <translation>Preverite nastavitve preusmeritve</translation>
    </message>
    <message>
        <source>You must provide a forwarding phone number.</source>
        <translation>Vnesti morate telefonsko številko za preusmeritev.</translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation>Odpri nastavitve preusmeritve</translation>
    </message>
    <message>
        <source>On/Off FWD all to number: </source>
        <translation>Vklop/izklop preusmeritve vseh klicev na številko: </translation>
    </message>
    <message>
        <source>On/Off FWD to number: </source>
        <translation>Vklop/izklop preusmeritve na številko: </translation>
    </message>
    <message>
        <source>On/Off FWD on busy to number: </source>
        <translation>Vklop/izklop preusmeritve ob zasedenosti na številko: </translation>
    </message>
    <message>
        <source>On/Off FWD if no answer to number: </source>
        <translation>Vklop/izklop preusmeritve ob neodgovorjenem klicu na številko: </translation>
    </message>
    <message>
        <source>On/Off DND</source>
        <translation>Vklop/izklop »Ne moti«</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>The theme will change after you restart the app. Would you like to restart now?</source>
        <translation>Tema se bo spremenila po vnovičnem zagonu programa. Ali ga želite znova zagnati zdaj?</translation>
    </message>
    <message>
        <source>Dark mode (Waiting for the application to restart)</source>
        <translation>Temni način (čaka na vnovični zagon programa)</translation>
    </message>
    <message>
        <source>Phone status icon on the left and App status icon on the right</source>
        <translation>Ikona stanja telefona levo in ikona stanja programa desno</translation>
    </message>
    <message>
        <source>App status icon on the left and phone status icon on the right</source>
        <translation>Ikona stanja programa levo in ikona stanja telefona desno</translation>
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
        <translation>Izberite datoteko zvonjenja ...</translation>
    </message>
    <message>
        <source>Waves (*.wav)</source>
        <translation>Zvočni posnetki (*.wav)</translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation>Opozorilo!</translation>
    </message>
    <message>
        <source>Unsupported file. Please find another wave file.</source>
        <translation>Nepodprta datoteka. Poiščite drugo datoteko WAV.</translation>
    </message>
    <message>
        <source>The ringtone file could not be copied (%1). The previous ringtone stays.</source>
        <translation>Datoteke zvonjenja ni bilo mogoče kopirati (%1). Ostane prejšnje zvonjenje.</translation>
    </message>
    <message>
        <source>version 2</source>
        <translation>različica 2</translation>
    </message>
    <message>
        <source>version 3</source>
        <translation>različica 3</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store did not keep the LDAP password, so the directory search runs without it. Start a secret store (for example GNOME Keyring) and enter the password again.</source>
        <translation>Shramba gesel namiznega okolja ni shranila gesla LDAP, zato iskanje v imeniku poteka brez njega. Zaženite shrambo gesel (na primer GNOME Keyring) in znova vnesite geslo.</translation>
    </message>
    <message>
        <source>Connection...</source>
        <translation>Povezovanje ...</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>a call-centre button acts on all queues</extracomment>
        <translation>Vse</translation>
    </message>
    <message>
        <source>Working pause</source>
        <extracomment>the default kind of an agent&apos;s pause (a noun)</extracomment>
        <translation>Delovni premor</translation>
    </message>
    <message>
        <source>Agent logging</source>
        <translation>Prijava agenta</translation>
    </message>
    <message>
        <source>Agent pauses</source>
        <translation>Premori agenta</translation>
    </message>
    <message>
        <source>Login/Logout from queue: </source>
        <translation>Prijava/odjava iz čakalne vrste: </translation>
    </message>
    <message>
        <source>On/Off Pause</source>
        <translation>Vklop/izklop premora</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>Ni izbrano</translation>
    </message>
    <message>
        <source>Default Audio Device</source>
        <translation>Privzeta zvočna naprava</translation>
    </message>
    <message>
        <source>Enter the PBX address first: the page for a new password is on the PBX.</source>
        <translation>Najprej vnesite naslov centrale: stran za novo geslo je v centrali.</translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation>Zaslon:</translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation>DEJAVEN</translation>
    </message>
    <message>
        <source>Default screen</source>
        <translation>Privzeti zaslon</translation>
    </message>
    <message>
        <source>The selected screen has a different resolution than the current one, which may cause incorrect display. Restart the application after confirming the new screen.</source>
        <translation>Izbrani zaslon ima drugačno ločljivost od trenutnega, kar lahko povzroči nepravilen prikaz. Po potrditvi novega zaslona znova zaženite program.</translation>
    </message>
    <message>
        <source>Sending logs...</source>
        <translation>Pošiljanje dnevnikov ...</translation>
    </message>
    <message>
        <source>The logs are being sent to technical support; you are told when they have gone.</source>
        <translation>Dnevniki se pošiljajo tehnični podpori; obveščeni boste, ko bodo poslani.</translation>
    </message>
    <message>
        <source>Invalid PBX address</source>
        <translation>Neveljaven naslov centrale</translation>
    </message>
    <message>
        <source>The port after &quot;:&quot; in the PBX address must be a number from 1 to 65535.&lt;br&gt;Correct the address, or leave out &quot;:&quot; and the port to use the usual one.</source>
        <translation>Vrata za »:« v naslovu centrale morajo biti število od 1 do 65535.&lt;br&gt;Popravite naslov ali izpustite »:« in vrata, da se uporabijo običajna.</translation>
    </message>
    <message>
        <source>No secret store answered on this desktop, so the password cannot be remembered: it is asked for at every start. Install a secret store (the package gnome-keyring, or KWallet under KDE) and log in to the desktop again to have it remembered.</source>
        <translation>V tem namiznem okolju se ni odzvala nobena shramba gesel, zato gesla ni mogoče zapomniti: zahtevano bo ob vsakem zagonu. Namestite shrambo gesel (paket gnome-keyring ali KWallet v okolju KDE) in se znova prijavite v namizno okolje, da bo geslo shranjeno.</translation>
    </message>
    <message>
        <source>The QR code cannot be fetched from the PBX&apos;s web module. Open this page again later; if it stays missing, ask the PBX administrator.</source>
        <translation>Kode QR ni mogoče pridobiti iz spletnega modula centrale. To stran odprite znova pozneje; če še vedno manjka, se obrnite na skrbnika centrale.</translation>
    </message>
    <message>
        <source>Use media Play/Pause button on Headphones to answer/finish call</source>
        <translation>Za sprejem/končanje klica uporabi predstavnostni gumb Predvajaj/Premor na slušalkah</translation>
    </message>
    <message>
        <source>The encryption setting of the configuration file &quot;%1&quot; was not understood (&quot;encrypted=%2&quot;). Ask the PBX administrator for a file with &quot;encrypted=on&quot; for an encrypted connection or &quot;encrypted=off&quot; for a plain one. The account was not changed.</source>
        <translation>Nastavitev šifriranja v konfiguracijski datoteki »%1« ni razumljiva (»encrypted=%2«). Prosite skrbnika centrale za datoteko z »encrypted=on« za šifrirano povezavo ali »encrypted=off« za nešifrirano. Račun ni bil spremenjen.</translation>
    </message>
    <message>
        <source>Synchronise phone book</source>
        <translation>Sinhroniziraj imenik</translation>
    </message>
    <message>
        <source>Ask the PBX for the changes of the phone book again</source>
        <translation>Znova zahtevaj od centrale spremembe imenika</translation>
    </message>
    <message>
        <source>Call history from marker:</source>
        <translation>Zgodovina klicev od oznake:</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Zahtevaj</translation>
    </message>
    <message>
        <source>Ask the PBX for the call history after this marker</source>
        <translation>Zahtevaj od centrale zgodovino klicev po tej oznaki</translation>
    </message>
    <message>
        <source>Desktops %1 - %2</source>
        <extracomment>a tab holding the desktops from %1 to %2</extracomment>
        <translation>Namizja %1–%2</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Namizje %1</translation>
    </message>
    <message>
        <source>Parking %1</source>
        <extracomment>%1 is the parking&apos;s number</extracomment>
        <translation>Parkirišče %1</translation>
    </message>
    <message numerus="yes">
        <source>Confirm screen change  %n...</source>
        <extracomment>%n seconds are left to confirm the change</extracomment>
        <translation>
            <numerusform>Potrdite zamenjavo zaslona %n ...</numerusform>
            <numerusform>Potrdite zamenjavo zaslona %n ...</numerusform>
            <numerusform>Potrdite zamenjavo zaslona %n ...</numerusform>
            <numerusform>Potrdite zamenjavo zaslona %n ...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;Set &apos;Be Right Back&apos; state after&quot;</extracomment>
        <translation>
            <numerusform>%n minuti</numerusform>
            <numerusform>%n minutah</numerusform>
            <numerusform>%n minutah</numerusform>
            <numerusform>%n minutah</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rings</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;when unanswered&quot;</extracomment>
        <translation>
            <numerusform>%n zvonjenju</numerusform>
            <numerusform>%n zvonjenjih</numerusform>
            <numerusform>%n zvonjenjih</numerusform>
            <numerusform>%n zvonjenjih</numerusform>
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
        <translation>Vrata strežnika SIP morajo biti število od 1 do 65535.&lt;br&gt;Popravite jih ali pustite polje prazno za običajna vrata.</translation>
    </message>
    <message>
        <source>The SIP server address may not contain spaces.</source>
        <translation>Naslov strežnika SIP ne sme vsebovati presledkov.</translation>
    </message>
    <message>
        <source>The SIP server port is given twice: after &quot;:&quot; in the address and in the Port box.&lt;br&gt;Give it in one place only.</source>
        <translation>Vrata strežnika SIP so podana dvakrat: za »:« v naslovu in v polju Vrata.&lt;br&gt;Podajte jih le na enem mestu.</translation>
    </message>
    <message>
        <source>Invalid SIP server</source>
        <translation>Neveljaven strežnik SIP</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Nastavitve niso shranjene</translation>
    </message>
    <message>
        <source>The settings file cannot be written:
%1

Your changes apply while the program runs and are saved as soon as the file can be written again; if the program ends before that, they are lost. Check that your user may write that file and its folder, and that the disk is not full.</source>
        <translation>Datoteke z nastavitvami ni mogoče zapisati:
%1

Vaše spremembe veljajo, dokler program teče, in bodo shranjene, takoj ko bo datoteko spet mogoče zapisati; če se program prej konča, bodo izgubljene. Preverite, ali vaš uporabnik sme pisati v to datoteko in njeno mapo ter ali disk ni poln.</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget_conncetionInfo</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Connecting to server</source>
        <translation>Povezovanje s strežnikom</translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation>Povezava je uspela</translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation>Prijava je uspela</translation>
    </message>
    <message>
        <source>Connected to server</source>
        <translation>Povezano s strežnikom</translation>
    </message>
    <message>
        <source>Disconnected from server.</source>
        <translation>Povezava s strežnikom je prekinjena.</translation>
    </message>
    <message>
        <source>No connection to server. Check if provided IP address is correct and the computer is connected to the local network.</source>
        <translation>Ni povezave s strežnikom. Preverite, ali je vneseni naslov IP pravilen in ali je računalnik povezan v krajevno omrežje.</translation>
    </message>
    <message>
        <source>No connection to server. No signal received from server.</source>
        <translation>Ni povezave s strežnikom. Od strežnika ni bil prejet noben signal.</translation>
    </message>
    <message>
        <source>Server not responding. Check if the correct IP address was provided.</source>
        <translation>Strežnik se ne odziva. Preverite, ali je bil vnesen pravilen naslov IP.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided.</source>
        <translation>Napačno uporabniško ime ali geslo. Preverite, ali sta bila vnesena pravilno uporabniško ime in geslo.</translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided. The program tries again in a few seconds.</source>
        <translation>Napačno uporabniško ime ali geslo. Preverite, ali sta bila vnesena pravilno uporabniško ime in geslo. Program bo čez nekaj sekund poskusil znova.</translation>
    </message>
    <message>
        <source>Wrong login or password. The program has stopped trying, so that the PBX does not lock the account. Correct the login or password and press Connect.</source>
        <translation>Napačno uporabniško ime ali geslo. Program je prenehal poskušati, da centrala ne bi zaklenila računa. Popravite uporabniško ime ali geslo in pritisnite »Poveži«.</translation>
    </message>
    <message>
        <source>The server presented another certificate (%1) than the one accepted for it before. If the PBX administrator has replaced it, untick and tick &quot;Self signed certificate&quot; to accept the new one.</source>
        <translation>Strežnik je predložil drugo potrdilo (%1), kot je bilo zanj sprejeto prej. Če ga je skrbnik centrale zamenjal, počistite in znova potrdite »Samopodpisano potrdilo«, da sprejmete novo.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) has expired or is not valid yet. Ask the PBX administrator to renew it.</source>
        <translation>Potrdilo strežnika (%1) je poteklo ali še ni veljavno. Prosite skrbnika centrale, naj ga obnovi.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) was issued for another name than the server address entered. Check the server address.</source>
        <translation>Potrdilo strežnika (%1) je bilo izdano za drugo ime, kot je vneseni naslov strežnika. Preverite naslov strežnika.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) is not trusted. If the PBX uses a certificate of its own, tick &quot;Self signed certificate&quot;.</source>
        <translation>Potrdilo strežnika (%1) ni zaupanja vredno. Če centrala uporablja lastno potrdilo, potrdite »Samopodpisano potrdilo«.</translation>
    </message>
    <message>
        <source>Certificate refused, no connection was made.</source>
        <translation>Potrdilo zavrnjeno, povezava ni bila vzpostavljena.</translation>
    </message>
    <message>
        <source>The password is too long for this PBX, so it was not sent. Check the password and press Connect.</source>
        <translation>Geslo je predolgo za to centralo, zato ni bilo poslano. Preverite geslo in pritisnite »Poveži«.</translation>
    </message>
    <message>
        <source>The login data cannot be encrypted: the PBX&apos;s public key is missing or unusable. Ask the PBX administrator for it.</source>
        <translation>Podatkov za prijavo ni mogoče šifrirati: javni ključ centrale manjka ali ni uporaben. Prosite zanj skrbnika centrale.</translation>
    </message>
    <message>
        <source>The PBX&apos;s answer could not be read. Check that the server address and port are those of the PBX. The program tries again by itself, less often each time.</source>
        <translation>Odgovora centrale ni mogoče prebrati. Preverite, ali naslov strežnika in vrata pripadajo centrali. Program sam poskuša znova, vsakič redkeje.</translation>
    </message>
</context>
<context>
    <name>Preferences_singleDesktopEditForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>Skupina</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Ime:</translation>
    </message>
    <message>
        <source>Bigger size</source>
        <translation>Večja velikost</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Počisti</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Izvozi</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Uvozi</translation>
    </message>
    <message>
        <source>After resizing, at least one contact is hidden. 
Plese move it up.</source>
        <translation>Po spremembi velikosti je vsaj en stik skrit. 
Premaknite ga navzgor.</translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation>Namizje %1</translation>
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
        <translation>V redu</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zapri</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Prezri</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Zavrzi</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Prekini</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Uveljavi</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>Shrani in zapri</translation>
    </message>
</context>
<context>
    <name>RedDotWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>SendLogWidget</name>
    <message>
        <source>Send logs to support</source>
        <translation>Pošiljanje dnevnikov podpori</translation>
    </message>
    <message>
        <source>Send logs to Korvel support</source>
        <translation>Pošiljanje dnevnikov podpori družbe Korvel</translation>
    </message>
    <message>
        <source>Sending logs is not configured on this computer: the mail server or the mail addresses are missing from the installation settings. Ask your administrator to set them.</source>
        <translation>Pošiljanje dnevnikov v tem računalniku ni nastavljeno: v nastavitvah namestitve manjkata poštni strežnik ali e-poštni naslovi. Prosite skrbnika, naj jih nastavi.</translation>
    </message>
    <message>
        <source>Message content...</source>
        <translation>Vsebina sporočila ...</translation>
    </message>
    <message>
        <source>0/500</source>
        <translation>0/500</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Pošlji</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Pošiljanje ...</translation>
    </message>
    <message>
        <source>Are you sure you want to send application logs to Korvel technical support?</source>
        <translation>Ali ste prepričani, da želite poslati dnevnike programa tehnični podpori družbe Korvel?</translation>
    </message>
    <message>
        <source>Logs sent</source>
        <translation>Dnevniki so poslani</translation>
    </message>
    <message>
        <source>The logs were sent to technical support.</source>
        <translation>Dnevniki so bili poslani tehnični podpori.</translation>
    </message>
    <message>
        <source>Sending logs failed</source>
        <translation>Pošiljanje dnevnikov ni uspelo</translation>
    </message>
    <message>
        <source>The password of the mailbox %1 is not in the secret store, so the logs were not sent.&lt;br&gt;Ask your administrator to store it.</source>
        <translation>Gesla poštnega predala %1 ni v shrambi gesel, zato dnevniki niso bili poslani.&lt;br&gt;Prosite skrbnika, naj ga shrani.</translation>
    </message>
    <message>
        <source>The logs were not sent: the program could not talk to the mail server %1.&lt;br&gt;%2&lt;br&gt;Check the network connection and try again; if it keeps failing, tell your administrator.</source>
        <translation>Dnevniki niso bili poslani: program se ni mogel sporazumeti s poštnim strežnikom %1.&lt;br&gt;%2&lt;br&gt;Preverite omrežno povezavo in poskusite znova; če še vedno ne uspe, obvestite skrbnika.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not accept the login of the mailbox %2.&lt;br&gt;%3&lt;br&gt;Ask your administrator to check the mailbox and its password.</source>
        <translation>Dnevniki niso bili poslani: poštni strežnik %1 ni sprejel prijave poštnega predala %2.&lt;br&gt;%3&lt;br&gt;Prosite skrbnika, naj preveri poštni predal in njegovo geslo.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not take the mail.&lt;br&gt;%2&lt;br&gt;Try again later.</source>
        <translation>Dnevniki niso bili poslani: poštni strežnik %1 ni sprejel sporočila.&lt;br&gt;%2&lt;br&gt;Poskusite znova pozneje.</translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 showed a certificate this computer does not trust, so no password and no log went to it.&lt;br&gt;%2&lt;br&gt;Ask your administrator to check the mail server&apos;s certificate or the certificate authorities in the installation settings.</source>
        <translation>Dnevniki niso bili poslani: poštni strežnik %1 je predložil potrdilo, ki mu ta računalnik ne zaupa, zato mu nista bila poslana ne geslo ne dnevnik.&lt;br&gt;%2&lt;br&gt;Prosite skrbnika, naj preveri potrdilo poštnega strežnika ali overitelje potrdil v nastavitvah namestitve.</translation>
    </message>
</context>
<context>
    <name>SingleAllTabListForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
</context>
<context>
    <name>SingleMessagingWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Jump to previous day</source>
        <translation>Skoči na prejšnji dan</translation>
    </message>
    <message>
        <source>Show calendar with conversations</source>
        <translation>Pokaži koledar s pogovori</translation>
    </message>
    <message>
        <source>Jump to next day</source>
        <translation>Skoči na naslednji dan</translation>
    </message>
    <message>
        <source>More emoji...</source>
        <translation>Več čustvenčkov ...</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Številka:</translation>
    </message>
    <message>
        <source>Chose a number to send SMS to</source>
        <translation>Izberite številko, na katero želite poslati SMS</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Sporočilo</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>Napišite sporočilo</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Write and send an SMS</source>
        <translation>Napišite in pošljite SMS</translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation>Dodaj prilogo</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Pošlji</translation>
    </message>
    <message>
        <source>Enable enter sends message</source>
        <translation>Vklopi pošiljanje sporočila s tipko Enter</translation>
    </message>
    <message>
        <source>Disable enter sends message</source>
        <translation>Izklopi pošiljanje sporočila s tipko Enter</translation>
    </message>
    <message>
        <source>Lock visible emoji set</source>
        <translation>Zakleni vidni nabor čustvenčkov</translation>
    </message>
    <message>
        <source>Current set of emoji locked.
Click to unlock.</source>
        <translation>Trenutni nabor čustvenčkov je zaklenjen.
Kliknite za odklepanje.</translation>
    </message>
    <message>
        <source>Unlock visible emoji set</source>
        <translation>Odkleni vidni nabor čustvenčkov</translation>
    </message>
    <message>
        <source>Current set of emoji unlocked.
Click to lock.</source>
        <translation>Trenutni nabor čustvenčkov je odklenjen.
Kliknite za zaklepanje.</translation>
    </message>
    <message>
        <source>Characters used:</source>
        <translation>Porabljenih znakov:</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>Piše ...</translation>
    </message>
    <message>
        <source>Enter sends message
Ctrl+Enter or Shift+Enter moves to a new line</source>
        <translation>Enter pošlje sporočilo
Ctrl+Enter ali Shift+Enter preide v novo vrstico</translation>
    </message>
    <message>
        <source>Enter moves to a new line
Ctrl+Enter or Shift+Enter sends message</source>
        <translation>Enter preide v novo vrstico
Ctrl+Enter ali Shift+Enter pošlje sporočilo</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>Jaz</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Pošlji znova</translation>
    </message>
    <message>
        <source>Error sending message</source>
        <translation>Napaka pri pošiljanju sporočila</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to send the message, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Nimbletalker sporočila ni mogel poslati, &lt;b&gt;ker ni povezan&lt;/b&gt;.&lt;br&gt;Poskusite znova, ko vzpostavite povezavo s strežnikom.</translation>
    </message>
    <message>
        <source>Error sending attachment</source>
        <translation>Napaka pri pošiljanju priloge</translation>
    </message>
    <message>
        <source>Nimbletalker can&apos;t send attachment, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation>Nimbletalker ne more poslati priloge, &lt;b&gt;ker ni povezan&lt;/b&gt;.&lt;br&gt;Poskusite znova, ko vzpostavite povezavo s strežnikom.</translation>
    </message>
    <message>
        <source>Attach file...</source>
        <translation>Priloži datoteko ...</translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Documents (*.pdf);; All Files (*)</source>
        <translation>Slike (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Dokumenti (*.pdf);; Vse datoteke (*)</translation>
    </message>
    <message>
        <source>Sending files</source>
        <translation>Pošiljanje datotek</translation>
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
        <translation>Ali res želite poslati to datoteko:

</translation>
    </message>
    <message>
        <source>Do You really want to send this files:

</source>
        <translation>Ali res želite poslati te datoteke:

</translation>
    </message>
    <message>
        <source>Wrong file...</source>
        <translation>Napačna datoteka ...</translation>
    </message>
    <message>
        <source>Can&apos;t send a file with %1 in the name.</source>
        <translation>Datoteke, ki ima v imenu %1, ni mogoče poslati.</translation>
    </message>
    <message>
        <source>Can&apos;t open file.</source>
        <translation>Datoteke ni mogoče odpreti.</translation>
    </message>
    <message>
        <source>Can&apos;t upload file...</source>
        <translation>Datoteke ni mogoče naložiti ...</translation>
    </message>
    <message>
        <source>The current PBX setup does not allow file transfers.</source>
        <translation>Trenutna nastavitev centrale ne dovoli prenosa datotek.</translation>
    </message>
    <message>
        <source>Join to conference?</source>
        <translation>Se želite pridružiti konferenci?</translation>
    </message>
    <message>
        <source>Are you sure you want to join the conference?</source>
        <translation>Ali ste prepričani, da se želite pridružiti konferenci?</translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation>Prikazano</translation>
    </message>
    <message>
        <source>Not displayed</source>
        <translation>Ni prikazano</translation>
    </message>
    <message>
        <source>Message details:</source>
        <translation>Podrobnosti sporočila:</translation>
    </message>
    <message>
        <source>Sent:</source>
        <translation>Poslano:</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Vse datoteke (*)</translation>
    </message>
    <message>
        <source>Write to %1 ...</source>
        <extracomment>the empty message box of a conversation; %1 is the colleague&apos;s or the group&apos;s name</extracomment>
        <translation>Sporočilo za: %1...</translation>
    </message>
    <message>
        <source>File too large. Max file size is %1MB</source>
        <translation>Datoteka je prevelika. Največja velikost datoteke je %1 MB.</translation>
    </message>
    <message>
        <source>The name of this file holds line breaks or other control characters, which cannot be sent. It will be sent as:

%1</source>
        <translation>Ime te datoteke vsebuje prelome vrstic ali druge krmilne znake, ki jih ni mogoče poslati. Poslana bo kot:

%1</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;The text stays in the box. Send it again once the program can save again.</source>
        <translation>Nimbletalker sporočila ni poslal, &lt;b&gt;ker ga ni bilo mogoče shraniti&lt;/b&gt;: disk je morda poln ali v podatkovno mapo programa ni mogoče pisati.&lt;br&gt;Besedilo ostane v polju. Pošljite ga znova, ko bo program spet lahko shranjeval.</translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message again, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;It stays marked as not sent. Send it again once the program can save again.</source>
        <translation>Nimbletalker sporočila ni znova poslal, &lt;b&gt;ker tega ni bilo mogoče shraniti&lt;/b&gt;: disk je morda poln ali v podatkovno mapo programa ni mogoče pisati.&lt;br&gt;Sporočilo ostane označeno kot neposlano. Pošljite ga znova, ko bo program spet lahko shranjeval.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>%1 was not dialled: Nimbletalker runs only as the instance %2, which takes no links of the desktop.</source>
        <translation>Številka %1 ni bila klicana: Nimbletalker teče le kot primerek %2, ki ne sprejema povezav z namizja.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker does not run as the instance &quot;%2&quot;.</source>
        <translation>Številka %1 ni bila klicana: Nimbletalker ne teče kot primerek »%2«.</translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker is not running. Start it and use the link again.</source>
        <translation>Številka %1 ni bila klicana: Nimbletalker ni zagnan. Zaženite ga in znova uporabite povezavo.</translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation>Telefonska povezava</translation>
    </message>
</context>
<context>
    <name>SubscriberForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation>Odpri okno nedavnih dogodkov</translation>
    </message>
</context>
<context>
    <name>SubscribersTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Ni na voljo</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>Na voljo</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>Zaseden</translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation>Zvoni</translation>
    </message>
    <message>
        <source>In call</source>
        <translation>V pogovoru</translation>
    </message>
    <message>
        <source>No activity</source>
        <translation>Ni dejavnosti</translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation>V okvari</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Obvestilo</translation>
    </message>
    <message>
        <source>Dph</source>
        <translation>Domofon</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Interna številka</translation>
    </message>
    <message>
        <source>Status info:</source>
        <translation>Podatek o stanju:</translation>
    </message>
    <message>
        <source>Call info:</source>
        <translation>Podatki o klicu:</translation>
    </message>
    <message>
        <source>Public number</source>
        <translation>Javna številka</translation>
    </message>
</context>
<context>
    <name>TabBarForm</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation>Zapri zavihek</translation>
    </message>
</context>
<context>
    <name>TransparentButtonWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation>Shrani na disk</translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation>Pokaži v polni velikosti</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>Prilagodi oknu</translation>
    </message>
    <message>
        <source>Copy to system clipboard</source>
        <translation>Kopiraj v sistemsko odložišče</translation>
    </message>
    <message>
        <source>Add contact to desktop</source>
        <translation>Dodaj stik na namizje</translation>
    </message>
    <message>
        <source>Add new conference to desktop</source>
        <translation>Dodaj novo konferenco na namizje</translation>
    </message>
    <message>
        <source>Remove contact from desktop</source>
        <translation>Odstrani stik z namizja</translation>
    </message>
    <message>
        <source>Edit contact on desktop</source>
        <translation>Uredi stik na namizju</translation>
    </message>
    <message>
        <source>Copy confernece as new one</source>
        <translation>Kopiraj konferenco kot novo</translation>
    </message>
    <message>
        <source>Add to confernece</source>
        <translation>Dodaj v konferenco</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Danes</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Včeraj</translation>
    </message>
</context>
<context>
    <name>UploadBody</name>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation>Datoteke %1 ni mogoče odpreti: %2.</translation>
    </message>
    <message>
        <source>it changed or went while it was sent</source>
        <translation>med pošiljanjem se je spremenila ali izginila</translation>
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
        <translation>Številka </translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation>Koda PIN</translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation>Prijavi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>You already have invoked account number: </source>
        <translation>Že ste prijavili račun s številko: </translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Odjavi</translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation>Obvezna sta številka in PIN.</translation>
    </message>
</context>
<context>
    <name>UserWidget</name>
    <message>
        <source>UserWidget</source>
        <translation>Uporabnik</translation>
    </message>
    <message>
        <source>Logout VN account</source>
        <translation>Odjavi račun VN</translation>
    </message>
    <message>
        <source>Edit user comment.</source>
        <translation>Uredi komentar uporabnika.</translation>
    </message>
    <message>
        <source>Search for a contact by name or number .
You can also enter a number and make a call.</source>
        <translation>Poiščite stik po imenu ali številki.
Vnesete lahko tudi številko in vzpostavite klic.</translation>
    </message>
    <message>
        <source>Enter the contacts name or number</source>
        <translation>Vnesite ime ali številko stika</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Iskanje ...</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Nazaj</translation>
    </message>
    <message>
        <source>Change your status</source>
        <translation>Spremenite svoje stanje</translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation>Pokaži številčnico</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Odpri nastavitve</translation>
    </message>
    <message>
        <source>&amp;Available</source>
        <translation>&amp;Na voljo</translation>
    </message>
    <message>
        <source>&amp;Do not disturb</source>
        <translation>Ne &amp;moti</translation>
    </message>
    <message>
        <source>&amp;Be right back</source>
        <translation>&amp;Takoj nazaj</translation>
    </message>
    <message>
        <source>&amp;Hidden</source>
        <translation>&amp;Skrit</translation>
    </message>
    <message>
        <source>&amp;Logged off</source>
        <translation>&amp;Odjavljen</translation>
    </message>
    <message>
        <source>Make &amp;Call</source>
        <translation>&amp;Pokliči</translation>
    </message>
    <message>
        <source>Calls the selected contact</source>
        <translation>Pokliče izbrani stik</translation>
    </message>
    <message>
        <source>Send SMS</source>
        <translation>Pošlji SMS</translation>
    </message>
    <message>
        <source>Send SMS to selected contact</source>
        <translation>Pošlji SMS izbranemu stiku</translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation>Dodaj nov stik</translation>
    </message>
    <message>
        <source>No Connection with PBX</source>
        <translation>Ni povezave s centralo</translation>
    </message>
    <message>
        <source>Write your status info...</source>
        <translation>Napišite podatek o stanju ...</translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation>Prekinjena povezava s centralo</translation>
    </message>
    <message>
        <source>Damaged:</source>
        <translation>Okvara:</translation>
    </message>
    <message>
        <source>Phone or line damaged.</source>
        <translation>Telefon ali linija je v okvari.</translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation>Skrita številka</translation>
    </message>
    <message>
        <source>Transfer:</source>
        <translation>Prevezava:</translation>
    </message>
    <message>
        <source>Choose number to transfer</source>
        <translation>Izberite številko za prevezavo</translation>
    </message>
    <message>
        <source>Handset raised:</source>
        <translation>Slušalka dvignjena:</translation>
    </message>
    <message>
        <source>Choose number</source>
        <translation>Izberite številko</translation>
    </message>
    <message>
        <source>Incoming call:</source>
        <translation>Dohodni klic:</translation>
    </message>
    <message>
        <source>Activ call:</source>
        <translation>Dejavni klic:</translation>
    </message>
    <message>
        <source>Ringing to:</source>
        <translation>Zvoni pri:</translation>
    </message>
    <message>
        <source>Typing number:</source>
        <translation>Vnašanje številke:</translation>
    </message>
    <message>
        <source>Put handset down</source>
        <translation>Odloži slušalko</translation>
    </message>
    <message>
        <source>Call finishing</source>
        <translation>Končevanje klica</translation>
    </message>
    <message>
        <source>Finish current call?</source>
        <translation>Želite končati trenutni klic?</translation>
    </message>
    <message>
        <source>Disconnect - %1</source>
        <translation>Prekinjeno – %1</translation>
    </message>
</context>
<context>
    <name>VidInstance</name>
    <message>
        <source>All fields active</source>
        <translation>Vsa polja so dejavna</translation>
    </message>
    <message>
        <source>All fields with transmissions are active. Close one or more to add new.</source>
        <translation>Vsa polja s prenosi so dejavna. Zaprite enega ali več prenosov, da dodate novega.</translation>
    </message>
</context>
<context>
    <name>XMLWindow</name>
    <message>
        <source>VEXIL history</source>
        <translation>Zgodovina sporočil VEXIL</translation>
    </message>
    <message>
        <source>In Call:</source>
        <translation>V pogovoru:</translation>
    </message>
    <message>
        <source>In Hold:</source>
        <translation>Zadržan klic:</translation>
    </message>
    <message>
        <source>Current CR:</source>
        <translation>Trenutni CR:</translation>
    </message>
    <message>
        <source>Current State:</source>
        <translation>Trenutno stanje:</translation>
    </message>
    <message>
        <source>Holded CR:</source>
        <translation>CR zadržanega klica:</translation>
    </message>
    <message>
        <source>Holded State:</source>
        <translation>Stanje zadržanega klica:</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Najdi prejšnje</translation>
    </message>
    <message>
        <source>Prev.</source>
        <translation>Prejš.</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Najdi naslednje</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nasl.</translation>
    </message>
    <message>
        <source>Go to beginning</source>
        <translation>Pojdi na začetek</translation>
    </message>
    <message>
        <source>Begin.</source>
        <translation>Zač.</translation>
    </message>
    <message>
        <source>Go to end</source>
        <translation>Pojdi na konec</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Find all occurrences</source>
        <translation>Najdi vse pojavitve</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>Najdi vse</translation>
    </message>
    <message>
        <source>Halt/Resume logging information</source>
        <translation>Zaustavi/nadaljuj beleženje podatkov</translation>
    </message>
    <message>
        <source>Halt</source>
        <translation>Zaustavi</translation>
    </message>
    <message>
        <source>Clear logging window</source>
        <translation>Počisti okno dnevnika</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Počisti</translation>
    </message>
    <message>
        <source>Current CR: %1</source>
        <translation>Trenutni CR: %1</translation>
    </message>
    <message>
        <source>Current state: %1</source>
        <translation>Trenutno stanje: %1</translation>
    </message>
    <message>
        <source>Holded CR: %1</source>
        <translation>CR zadržanega klica: %1</translation>
    </message>
    <message>
        <source>Holded state: %1</source>
        <translation>Stanje zadržanega klica: %1</translation>
    </message>
    <message>
        <source>In Call: true</source>
        <translation>V pogovoru: da</translation>
    </message>
    <message>
        <source>In Hold: true</source>
        <translation>Zadržan klic: da</translation>
    </message>
    <message>
        <source>Search field is empty</source>
        <translation>Iskalno polje je prazno</translation>
    </message>
    <message>
        <source>Provide a phrase to perform the search with.</source>
        <translation>Vnesite izraz za iskanje.</translation>
    </message>
    <message>
        <source>Could not find the phrase</source>
        <translation>Izraza ni mogoče najti</translation>
    </message>
    <message>
        <source>The phrase you are looking for was not used in the XML.</source>
        <translation>Iskanega izraza v XML-ju ni.</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Nadaljuj</translation>
    </message>
    <message>
        <source>In Call: false</source>
        <translation>V pogovoru: ne</translation>
    </message>
    <message>
        <source>In Hold: false</source>
        <translation>Zadržan klic: ne</translation>
    </message>
</context>
<context>
    <name>addContact_addNumberWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Komentar</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Telefonska številka</translation>
    </message>
    <message>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kratka številka</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odstrani</translation>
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
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation>Pokliči</translation>
    </message>
    <message>
        <source>Call attempts: 1</source>
        <translation>Poskusi klica: 1</translation>
    </message>
    <message>
        <source>First call attempt</source>
        <translation>Prvi poskus klica</translation>
    </message>
    <message>
        <source>Last call attempt</source>
        <translation>Zadnji poskus klica</translation>
    </message>
    <message>
        <source>Call attempts:</source>
        <translation>Poskusi klica:</translation>
    </message>
</context>
<context>
    <name>ccmainwidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>background:white; color:#212121;</source>
        <translation>background:white; color:#212121;</translation>
    </message>
    <message>
        <source>Waiting in queue</source>
        <translation>Čakajo v čakalni vrsti</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Agents available</source>
        <translation>Razpoložljivi agenti</translation>
    </message>
    <message>
        <source>background:#4459c3;</source>
        <translation>background:#4459c3;</translation>
    </message>
    <message>
        <source>  Callback list</source>
        <translation>  Seznam povratnih klicev</translation>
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
        <translation>Način razvrščanja</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation>Nimbletalker je že odprt</translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation>Odprt je že drug primerek programa Nimbletalker.</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing</source>
        <translation>Nimbletalker se še zapira</translation>
    </message>
    <message>
        <source>Nimbletalker is still closing. Wait a moment and start it again.</source>
        <translation>Nimbletalker se še zapira. Počakajte trenutek in ga znova zaženite.</translation>
    </message>
    <message>
        <source>Nimbletalker: argument %1 holds a line break and was refused; nothing was started or handed to the running program.</source>
        <translation>Nimbletalker: argument %1 vsebuje prelom vrstice in je bil zavrnjen; nič ni bilo zagnano ali predano programu, ki teče.</translation>
    </message>
</context>
<context>
    <name>mapTransferManagerWidget</name>
    <message>
        <source>The map was drawn without all its tiles: the tile server could not be reached.</source>
        <translation>Zemljevid je bil izrisan brez vseh ploščic: strežnik ploščic ni dosegljiv.</translation>
    </message>
</context>
<context>
    <name>shortInfoForm</name>
    <message>
        <source>Warning</source>
        <translation>Opozorilo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>V redu</translation>
    </message>
</context>
<context>
    <name>singleMapWidget</name>
    <message>
        <source>Form</source>
        <translation>Obrazec</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Besedilna oznaka</translation>
    </message>
    <message>
        <source>Keep the map at this zoom after each refresh</source>
        <translation>Po vsaki osvežitvi ohrani to povečavo zemljevida</translation>
    </message>
    <message>
        <source>Open in google maps</source>
        <translation>Odpri v Google Zemljevidih</translation>
    </message>
    <message>
        <source>Center map</source>
        <translation>Postavi zemljevid na sredino</translation>
    </message>
    <message>
        <source>Finish tracking</source>
        <translation>Končaj sledenje</translation>
    </message>
    <message>
        <source>Last uptade:</source>
        <translation>Zadnja posodobitev:</translation>
    </message>
</context>
<context>
    <name>tConferenceContainerHLMB</name>
    <message>
        <source>Conference</source>
        <translation>Konferenca</translation>
    </message>
    <message>
        <source>Save error</source>
        <translation>Napaka pri shranjevanju</translation>
    </message>
    <message>
        <source>Can&apos;t save new conference because desktop is full.</source>
        <translation>Nove konference ni mogoče shraniti, ker je namizje polno.</translation>
    </message>
</context>
<context>
    <name>testWidget</name>
    <message>
        <source>Test window</source>
        <translation>Preizkusno okno</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Število</translation>
    </message>
    <message>
        <source>Time between (ms)</source>
        <translation>Razmik (ms)</translation>
    </message>
    <message>
        <source>Use last send file</source>
        <translation>Uporabi nazadnje poslano datoteko</translation>
    </message>
    <message>
        <source>Use multiple numbers</source>
        <translation>Uporabi več številk</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ZAŽENI</translation>
    </message>
    <message>
        <source>Sending test chat message</source>
        <translation>Pošiljanje preizkusnega sporočila klepeta</translation>
    </message>
    <message>
        <source>Sending test SMS message</source>
        <translation>Pošiljanje preizkusnega sporočila SMS</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>USTAVI</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacija</translation>
    </message>
    <message>
        <source>First send file by hand to reuse it for test.</source>
        <translation>Najprej ročno pošljite datoteko, da jo boste lahko znova uporabili za preizkus.</translation>
    </message>
    <message>
        <source>No connection with PBX.</source>
        <translation>Ni povezave s centralo.</translation>
    </message>
    <message>
        <source>Do you really want to STOP testing?</source>
        <translation>Ali res želite USTAVITI preizkušanje?</translation>
    </message>
</context>
</TS>
