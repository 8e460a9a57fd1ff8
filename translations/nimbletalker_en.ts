<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutNimbletalker</name>
    <message>
        <source>About Nimbletalker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white; font-size:16pt; font-weight:700;&quot;&gt;Nimbletalker&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:white;&quot;&gt;Free software under the GNU GPL, version 3 or later.&lt;/span&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No update available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version was downloaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates are checked only over an encrypted link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update check failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddContactForm</name>
    <message>
        <source>Add contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;A public contact will be visible for every user connected to this server.&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional information about this contact:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extention number: &lt;b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using the maximum number of phone numbers for a contact. When you delete one of the numbers, a number from history will be placed in its place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact must contain a valid &lt;b&gt;Name&lt;/b&gt;. &lt;br&gt;Add a neme valid name...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This contact is no longer in the phone book: it was removed on the PBX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the form; Cancel closes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This contact was changed on the PBX while you were editing it. The form now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AgentRequestNotice</name>
    <message>
        <source>The PBX refused the pause. Log in to the queue first, or choose another pause code in the preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX refused the login or logout. Check that you are an agent of this queue, or ask your administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not answer the pause request. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not answer the login or logout request. Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the PBX…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no rights to do this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not an agent of any queue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX does not know this pause code, or you are not logged in to the queue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX does not know this queue or request.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX gave the reason: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX refused the pause.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX refused the login or logout.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppInfoEditForm</name>
    <message>
        <source>Change status info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:9pt; font-weight:600; color:#ffffff;&quot;&gt;Change user comment&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status information is too long. &lt;br&gt;Max length is &lt;b&gt;200&lt;/b&gt; signs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseForVlcWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otwórz powiązane drzwi/bramę</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open connected door/gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallItem</name>
    <message>
        <source>Busy</source>
        <extracomment>why a call ended: the called number was busy (a state, said of the line)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reject</source>
        <extracomment>why a call ended: the called party rejected it (a state, not a command)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CallWidget</name>
    <message>
        <source>Call window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holded:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to holded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the held call and the current call into one</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer callers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is busy conversation with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three state call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In call with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute your microphone and play music for the recipient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute your microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show additional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open messeges window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer</source>
        <extracomment>the call window&apos;s button that transfers the call (a verb)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to conf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Park the call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected from PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find contact to call in contact list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No additional information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while transfer call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unfortunately the PBX was unable to transfer call.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>transfered to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose number to transfer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join to call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute your microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmute your microphone and stop the  music for the recipient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 transfered to %2</source>
        <extracomment>%1 is the held party, %2 the party it was transferred to</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer on ring</source>
        <extracomment>the incoming call window&apos;s button that transfers the ringing call</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Called: %1</source>
        <extracomment>the number the caller dialled, shown under the caller in the call window</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspended: %1</source>
        <extracomment>%1 is the name or the number of the held party</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspended: %1 (%2)</source>
        <extracomment>%1 is the name of the held party and %2 its number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the title to move the window; Alt and the arrow keys move it too</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CcLostItemForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChangePassDialog</name>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retype new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password not contains requirement characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains forbidden character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retyped password not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password change required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password must be 8-16 characters long and must contain lowercase letters, uppercase letters, numbers and at least one special character: ! @ # $ % ^ &amp; *</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before the new password was sent: your password has not been changed. Try again once connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new password: it may or may not have been changed. Try again once connected; if your old password no longer logs you in, use the new one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatterlyHttpUpdate</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect URL: %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished downloading update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of Nimbletalker is available.&lt;br&gt;Its installer was saved as&lt;br&gt;%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatterlySql</name>
    <message>
        <source>Restricted number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The contact is now available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working pause</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatterlyTabBackground</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files in conversation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No images in conversation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be saved as %1: %2. Choose another folder or name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatterlyTextBrowser</name>
    <message>
        <source>Copy file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatterlyVID</name>
    <message>
        <source>No active transmissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No active transmisions. Closing the window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatterlyVoIP</name>
    <message>
        <source>Loging to VoIP failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loging VoIP failed. &lt;br&gt;Check if there is another application that is logged &lt;br&gt;with your account number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum number of calls has been reached!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t make call because of audio problems! &lt;br&gt;&lt;br&gt;Please do steps:&lt;br&gt; - check connection of a microphone &lt;br&gt; - check connection of  a speaker &lt;br&gt; - check application Preferences-&gt;VoIP to confirm your audio settings&lt;br&gt; - check microphone permission in Windows settings&lt;br&gt; - check for usage selected audio device by other application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>the call window&apos;s green button that dials (a verb)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfering:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handset raised</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer</source>
        <extracomment>the call window&apos;s button that takes the ringing call (a verb)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calling:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversation with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calling to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proceeding call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to join the conference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy - try again later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from the phone server - check the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone server cannot be reached - check the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone server refused the password - log in again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone server does not know this number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone server refused the call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone server ended the call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call ended before it was answered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to the phone server was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headset not found, using the default device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The call that rings must be answered or rejected first: a ringing call cannot wait while another number is called.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX allows no second call here: end the current call first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headset disconnected, using the default device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calling %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Headset disconnected: microphone %1, sound %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t make call because of unknown error (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected - %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatterlyWindow</name>
    <message>
        <source>All tabs list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard is shared between&lt;br&gt; your Nimbletalker applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceling conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You had created the conference &quot;%1&quot; but not send any message. You can discard the conference or apply to create it without message.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No PBX connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to leave the conference?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt; If you choose Yes:&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - conference will not be created&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - conference participants will not be able to use it&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - you will not receive new messages&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - you won&apos;t be able to send messages&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - only conference owner can bring you back&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leaving the conference.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloseWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close conversation file explorer (ESC)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>The link &quot;%1&quot; was not dialled: only a SIP address whose user part is a phone number can be dialled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: it holds no phone number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was not dialled: a phone number may hold only digits, *, # and a + at its start, %2 characters at most.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConferenceDataWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute chat notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>always</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute is on now, disable?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leaving the conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are no longer a part of this conference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue in main window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConferenceItemDelegate</name>
    <message>
        <source>You</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConferenceItemForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join to conference call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No actions...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing participant.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t remove participants while adding. Finish adding first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove &quot;%1&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConversationItemDelegate</name>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>said of a conversation with no messages yet (an adjective)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConversationItemForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConversationManipulation</name>
    <message>
        <source>Outgoing call </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received call </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unanswered call </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference call - start </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End of call </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t upload file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t download file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfering file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added to the conference: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changed the name o this conference: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed from the conference: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left the conference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>until further notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(You can share your location only from Nimbletalker.mobile version.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sender could not send the file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request to share location for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location shared for: %1</source>
        <extracomment>%1 is how long: once, one hour, one day, until further notice</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialString</name>
    <message>
        <source>No number given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No number given. Please type a number in the field &quot;Search&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be dialled: a number may hold only digits, *, # and a + at its start; blanks, dashes, dots and brackets are left out.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogForURL</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provide an URL or choose &apos;Cancel&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPasswordAsk</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preferences window is locked. Enter the password or contact with administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must enter your current password to enable this option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSaveConference</name>
    <message>
        <source>Save conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes in conference:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as new conference (needs free space on desktop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadWriter</name>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 does not allow the file to be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be written in the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full: the folder %1 has no room for the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DynamicWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to open call window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rozmowa!!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditGroupWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;i&gt;This group is public - every &lt;br/&gt;change made to it will be visible &lt;br/&gt;for other users of this server.&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the group is seen by everyone (an adjective for &quot;group&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A group must contain a valid &lt;b&gt;name&lt;/b&gt;. &lt;br&gt;Supply a valid name for the group...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something went wrong. Group was not added/modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This group is no longer in the phone book: it was removed on the PBX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is nothing to delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent. What you typed is still in the editor; Cancel closes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This group was changed on the PBX while you were editing it. The editor now shows those changes where you had changed nothing, and keeps what you typed.&lt;br&gt;Nothing was sent yet: press Ok again to save.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileTransferManager</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File transfer manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t upload file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than the %1 MB that the PBX allows for files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server&apos;s answer did not say where it keeps the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server refused the file as too large: it takes files of up to %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server refused the file as too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server did not accept the permission to send files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server does not take files of this kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server refused the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server refused the file (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server was too busy to take the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server failed to store the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server closed the connection before the file was stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server&apos;s certificate was not accepted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server could not be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not take the file&apos;s announcement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program no longer knows which file to send.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is no longer at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Tried %n times.</source>
        <translation>
            <numerusform>Tried %n time.</numerusform>
            <numerusform>Tried %n times.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file server never sent the whole file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server no longer has the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server did not accept the permission to fetch files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server failed to send the file (error %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server refused to send the file (error %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the file server was lost before the whole file came.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent more than announced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file server&apos;s answer was not understood.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindInChatWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found messeges. Current/All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous (Arrow Up)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next (Arrow Down)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormEmojiPicker</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_AddNewToDesktopWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are going to edit/add contact to desktop. You can type Name and number by hand or clik on any number in history or book.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Name (up to %n characters):</source>
        <translation>
            <numerusform>Name (up to %n character):</numerusform>
            <numerusform>Name (up to %n characters):</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_AnnouncementFilesManager</name>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload fail. The sound file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. App error. Try Again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. Server error. Try Again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. There is no file for this announcement. Upload first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. Network error. Try Again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. Unknown error. Try Again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload fail. Server error. Try Again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload fail. Network error. Try Again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload fail. Unknown error. Try Again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. The server sent more than announced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. The disk is full: the folder %1 has no room for the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. The folder %1 does not allow the file to be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download fail. The file cannot be written in the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_CCButtonWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agents</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_ConfButtonWidget</name>
    <message>
        <source>Unknown commwnd for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add momentary part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alredy in conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one speaks: ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one speaks: OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect by conference part or pbx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect by console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference finished by PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference finished by console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference desktop full. Can&apos;t add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max size of conference achieved (%1). Can&apos;t call to all parts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepared for call </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part released</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to change name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hang up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the room&apos;s members</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm call?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm disconnect?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All off</source>
        <extracomment>the tool tip of the button that turns every participant&apos;s microphone off (&quot;All on&quot;: on)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one speaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the voice level and silence time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All conference parts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event log:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The conference is modified. Save changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The event log could not be written to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference goes on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not confirmed within 5 seconds: the conference was not called.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to the PBX lost: the conference&apos;s state is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX refused to start the conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not answer: the conference was not started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_DesktoChooserDialog</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected file contains multiple desktops. Select which one to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopManager</name>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t export Desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop export is now impossible. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t import Desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop import is now impossible. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop data files (*.data)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing protocol version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol version mismatch. Cannot import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All desktops imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Tiles hidden on this desktop: %n. They do not fit on this screen: move them up and to the left, or turn off &quot;Bigger size&quot;.</source>
        <translation>
            <numerusform>Tiles hidden on this desktop: %n. They do not fit on this screen: move them up and to the left, or turn off &quot;Bigger size&quot;.</numerusform>
            <numerusform>Tiles hidden on this desktop: %n. They do not fit on this screen: move them up and to the left, or turn off &quot;Bigger size&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no folder %1. Choose another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder. Choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files cannot be saved in the folder %1. Choose another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be replaced. Choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1; the disk may be full. Choose another place.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_DesktopWidget</name>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t copy conference because desktop is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy of:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing application. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemDelegate</name>
    <message>
        <source>Outgoing call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call answered by someone else</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_HistoryWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>the column of the call&apos;s recording (a noun)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last seven days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>the call history&apos;s filters: calls of any date, and calls of every kind (&quot;Incoming&quot;, &quot;Outgoing&quot;, &quot;Missed&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received by someone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Call %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add the number to the book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play the recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the whole additional &amp;information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_LDAPwidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No LDAP server is set. Enter it in the LDAP settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The LDAP server &quot;%1&quot; is neither a host name nor an ldap:// or ldaps:// address. Correct it in the LDAP settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server returned too many records. Type more characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type something to search on LDAP server...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP contacts loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP finished with errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conection OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found contacts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No contacts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP search stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The search base is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>The search base is longer than %n character. Shorten it in the LDAP settings.</numerusform>
            <numerusform>The search base is longer than %n characters. Shorten it in the LDAP settings.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The name filter is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>The name filter is longer than %n character. Shorten it in the LDAP settings.</numerusform>
            <numerusform>The name filter is longer than %n characters. Shorten it in the LDAP settings.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A number attribute is longer than %n characters. Shorten it in the LDAP settings.</source>
        <translation>
            <numerusform>A number attribute is longer than %n character. Shorten it in the LDAP settings.</numerusform>
            <numerusform>A number attribute is longer than %n characters. Shorten it in the LDAP settings.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The search is longer than %n characters. Type a shorter text or use fewer number attributes.</source>
        <translation>
            <numerusform>The search is longer than %n character. Type a shorter text or use fewer number attributes.</numerusform>
            <numerusform>The search is longer than %n characters. Type a shorter text or use fewer number attributes.</numerusform>
        </translation>
    </message>
    <message>
        <source>The server&apos;s answer was too large and the search was ended. Type more characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the search (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>LDAP contacts loaded.(count: %n)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HLMB_LinesContainerWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference parts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_MainTabsCornerWidget</name>
    <message>
        <source>Edit conference members:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refuse to add:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alredy on list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop locked.
Click to unlock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop unlocked.
Click to lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop unlocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book locked.
Click to unlock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book unlocked.
Click to lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book unlocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference desktop locked.
Click to unlock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference desktop unlocked.
Click to lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference desktop unlocked</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferencePageWidget</name>
    <message>
        <source>Event log:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save event log to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent members list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and send to PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In this table you can see all static members of this conference. If you want to: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - add more members go to any place in app (book, history, phone...) and click on number; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - add or delete member to/from conference desktop use checkbox in table.  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown commwnd for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic off: for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic on: for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mic on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference begin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part dialing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part released</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part released while dialing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes in conference. What do you want to do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There in no more empty slots on conference desktop. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can change number of slots in options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try to remove unnecessary members.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin to conference
desktop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_SingleStaticConferenceTabWidget</name>
    <message>
        <source>Dialing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bridged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphones on for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphones off for all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call all members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a conference room for this place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to remove this confernence from tab? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit conference settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit conference members</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show conference logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Romove form tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another user is editing this conference.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferenceSettingsWidget</name>
    <message>
        <source>Conference settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big conference (more than 150 users)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only allow conference admins to talk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hang up all members when last admin exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users cannot talk until a conference admin is in the conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Melody when only one member</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome annonucemnet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New member announcement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>announcement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>announcement and name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Announcements language: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Members settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto ringing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non-desktop members muted by default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acoustic denoising</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect talk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute the background when no voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silence time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>a verb: puts the room&apos;s settings back as they were</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload new announcement file to PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download current announcement file from PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to synthesize (The text will be sent to the PBX, then an audio announcement will be generated from it. You can listen to the generated announcement by downloading it using the button above)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The script above is synthesised into a sound file. Use proper punctuation. Square brackets enclose comments that are not spoken, e.g. [unintelligible sound]. A maximum of 3000 script characters per sound file allowed. A break tag with a time property inserts silence, e.g. &lt;break time=&quot;2s&quot;/&gt;. A sub tag with an alias property changes the pronunciation, e.g. &lt;sub alias=&quot;korwel&quot;&gt;Korvel&lt;/sub&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Announcements need the encrypted (https) web module of the PBX. Ask the PBX administrator to switch it on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t change conference desktop size 
because there is at least one member placed
 in removed part of desktop. Plese move it up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically ring all fixed members 
when the first participant enters the conference room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>conference_welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound files (*.wav *.mp3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfering. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer completed successfully.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_StaticConferencesListAllWidget</name>
    <message>
        <source>Choose conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of conferences which you can administrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_WidgetForSingleCall</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_WidgetForSingleConfMember</name>
    <message>
        <source>Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_bookWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional 
Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public</source>
        <extracomment>the groups of the phone book that everyone sees (an adjective for &quot;groups&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <extracomment>the user&apos;s own groups of the phone book (an adjective for &quot;groups&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are adding number: &lt;b&gt;%1&lt;/b&gt; to contacts book. &lt;br&gt;Create new contact or choose one from a list and edit it to add number from history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMB_staticConferencesWidget</name>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can&apos;t edit this conference because you are not an admin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not grant permission to edit. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to edit conference.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HLMBi_MoreInfoForm</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryItemDelegate</name>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notifications silenced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to open latest events window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doors opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doors closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doors ALARM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Doors unknown state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received by someone call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outgoing SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not read yet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Outgoing call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Incoming call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Missed call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are not a participant of any conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: do not disturb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: be right back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: %1</source>
        <extracomment>a presence state the program does not know; %1 is the PBX&apos;s own word for it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile: available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of unread events: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryItemForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Hlmb_bookItemForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageViewerWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture could not be saved as &quot;%1&quot;: %2. Choose another folder or name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstanceWrapForVLC</name>
    <message>
        <source>No active transmissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No active transmisions. Window will be closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera stream is back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera stream lost, trying again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera refused the user name or password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera not reachable, trying again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LMBWidget</name>
    <message>
        <source>Contact details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat with subscriber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call extension number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number - description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy number to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open recent events window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open recent events</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask to share the user&apos;s location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch location </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inform about availability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-family:Roboto; font-size:8pt;&quot;&gt;No license file available&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LineEdit_KeyListener</name>
    <message>
        <source>About adding shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can use alphanumeric keys (A to Z and 0 to 9) and function keys (F1 to F12) alone or combined with Shift, Ctrl or Alt, to create a shortcut for the application&apos;s main window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkDialer</name>
    <message>
        <source>%1 was not dialled: the program is not connected to the PBX. Use the link again once the program is connected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListRowForm</name>
    <message>
        <source>Cannot be picked as a participant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick as a participant, or click again to leave out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoggerXML</name>
    <message>
        <source>To PBX &lt;------&lt;&lt;&lt; From NTKR 	 	</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From PBX &gt;&gt;&gt;------&gt; to NTKR  	 	</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainSortFilterWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add &amp;new group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete g&amp;roup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainVidWindow</name>
    <message>
        <source>Nimbletalker Cameras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zablokuj na 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End transmissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>the door-phone window&apos;s menu of the cameras to open</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area No 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add camera transmision to area 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area No 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add camera transmision to area 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area No 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add camera transmision to area 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area No 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add camera transmision to area 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One transmission visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one transmission will be visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to four visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to four transmissions visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close transmission %1&amp;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&amp;ock on 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;aximalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;inimalize</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open last transmission from a camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RECENTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTACTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above you can see a list of the conferences and notices you are participating in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All participants can read and write messages in the conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the maker can write in the notice. &lt;br&gt;The other participants can only read the messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above, select the participants.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conferences/Notices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoke/Revoke account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RMBMenu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark missed calls as read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark all as read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to &amp;favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mark all as read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PBX ansver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure your account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera &amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Nimbletalker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
You have new things to view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
You have new calls in CC.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
No calls in CC.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above, add the participants.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Above, select the new participants.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference to big.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The maximum number of conference participants has been reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to add at least one part to the conference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoke account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account invoked ok number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to revoke.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No account invoked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phone book and the history cannot be kept: the program&apos;s data folder cannot be written. Presence and calls are shown as they happen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conf. %1</source>
        <extracomment>a new conference&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice %1</source>
        <extracomment>a new notice group&apos;s default name; %1 is the user&apos;s first name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes are not being saved: the disk is full or the program&apos;s data folder cannot be written. What is shown stays, and the program saves again by itself once it can.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowAccMode</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move window to default position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Nimbletalker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work only with a logged in account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected with PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowHelmsboard</name>
    <message>
        <source>Building
Conferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: dials the typed number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Book</source>
        <extracomment>the tab of the phone book (a noun)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static conferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference
rooms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No number given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No phone number was given. Please supply a valid number in the field &quot;Search&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First, you have to open any conferece.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First, you must complete the current conference edition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapViewer</name>
    <message>
        <source>Users location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for position...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBeingWrittenWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll to bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll to new</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBoxSMS</name>
    <message>
        <source>Transfered file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer file failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User added to the conference...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User has removed from conference...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User has left the conference.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request to share location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location shared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location tracking permission request denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location tracking permission cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference call - start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls and messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Few messages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Few calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user has changed the name of the conference to: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessagingMenuWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application state:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone state:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/hide more...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search in chat (Ctrl+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the conversation files browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable mute notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join</source>
        <extracomment>a verb: joins the running call of the conference</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join to ongoing conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a new conference call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location permission granted. 
Click to open location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No location permission. 
Click to ask for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The door is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the door</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile: Available</source>
        <extracomment>where the colleague is present: the mobile application</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: Do not disturb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: Be right back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop: Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelsEditor</name>
    <message>
        <source>Suggested contacts:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <extracomment>names of the groups of contacts (plural adjectives for &quot;contacts&quot;: public and private contacts)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Contacts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoreItemForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyRMBMenu</name>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact (a menu of its numbers, or its one number)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyTextEdit</name>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be sent: it is damaged or too large.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MyTreeView</name>
    <message>
        <source>Syncronisation in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application was unable to comply.&lt;br&gt;Try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Nimbletalker</name>
    <message>
        <source>Error changing password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker was unable to change password&lt;br&gt;Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until further notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not accept the new contact.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the contact.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the contact.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not accept the new group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not accept the changes to the group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX did not accept the deletion of the group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your account was kept: the program connects to the PBX as before and loads the phone book and the history again; local history older than what the PBX keeps may be missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The account could not be kept either. Enter your subscriber number, password and PBX address on the connection page; the phone book and the history are then loaded again from the PBX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s local data could not be read and was started anew. %1

The damaged file was kept for support as:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The local data folder cannot be written:
%1

Changes are not saved. The program goes on working with the PBX, but new messages, calls, phone-book changes and settings are not kept on this computer until your user can write to that folder and the files in it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to another account (%1 at %2), not to this installation&apos;s, and was started anew. %3

The other account&apos;s file was kept as:
%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s local data was made by a newer version of the program and cannot be used by this one; it was started anew. %1

The newer version&apos;s file was kept as:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to %1 (%2) a request to share location for a selected time.</source>
        <extracomment>%1 is the colleague&apos;s name, %2 the number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s local data belonged to this account at another PBX (%1), not at this installation&apos;s (%2), and was started anew. %3

The other PBX&apos;s file was kept as:
%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new contact: it may or may not have been added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the contact: they may or may not have been made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What you typed is in the contact form again; look in the phone book once connected before you save it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What you typed is in the contact form again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no connection to the PBX: the change to the phone book was not sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the contact: look in the phone book once connected whether it is gone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the new group: it may or may not have been added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the changes to the group: they may or may not have been made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the PBX was lost before it confirmed the deletion of the group: look in the phone book once connected whether it is gone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What you typed is in the group editor again; look in the phone book once connected before you save it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What you typed is in the group editor again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Phones</name>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work Fax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Fax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MobilePhone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayWidget</name>
    <message>
        <source>Record player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Play&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Originator name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Originator number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording cannot be played due to problems with the playback device. You can save it to disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording list for this call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>call time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recordings in PBX or you don&apos;t have a permission to read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording is not kept by the PBX&apos;s web module and cannot be downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording could not be downloaded from the PBX. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save record to file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX stopped sending the recording. Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download of the recording was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording is larger than the player can hold (%1 MB).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving the recording to %1...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesWidget</name>
    <message>
        <source>PreferencesWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subscribers number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self signed certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read configuration from *.korvel-config file. 
You can find this file in email from PBX admin. 
Ask the administrator if you haven&apos;t received the email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QR code for easy Nimbletalker.Mobile configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autostart on System startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work only with a logged in account </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this mode, if several agents use the same application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for password when opening preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &apos;Be Right Back&apos; state after</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State icon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show call window automatically on incoming call.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically copy contact name (or number if unavailable) to clipboard on voice call.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose shortcut for application window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a shortcut...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose shortcut for answer/finish call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a different screen than the primary one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected screen is unavailable. Default screen has been restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: red;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm screen change 15...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose double-click and Enter function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show call window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call primary number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show chat window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Ctrl + ENTER on selected contact always open chat window.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore window positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set this window positon as default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear application data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use sound notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Periodic reminder </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notification settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bubbles:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show notification bubble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable VoIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced VoIP settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIP Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of desktops:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export all desktops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import all desktops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>389</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP lookup for incoming calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type some &quot;Text to find&quot; and click &quot;Test connection&quot; to try connection and search on LDAP server configured above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buttons number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose parking to use in application:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWD all calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable forwarding all calls now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWD calls on busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable forwarding calls on busy now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWD calls on no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable forwarding calls on no answer now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ring time (in seconds) before forwarding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable forwarding calls now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>implicitly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>when unanswered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>when the phone is busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>when DND is activated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all calls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>incoming direct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>incoming anounced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWD button function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not disturb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable DND now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on automatically after the time of inactivity (in min.):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on automatically after exit the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DND button function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gatrix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Until close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid subscriber number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subscriber number may contain only letters, digits, &quot;_&quot; and &quot;-&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing account data!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are trying to change account data!
All current data (including chat/calls history, files in chat) could be deleted and reload from PBX - some data could be permanently lost!
Confirm change?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No account is set up on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to delete all data associated with account %1 from this computer. The data at the PBX will remain intact. 
Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation unsuccessful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database can&apos;t by removed. Restart system and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error connecting to the database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unfortunately the application was unable to connect to the database.&lt;br&gt;Check if you have permissions to write&lt;br&gt;to files in that location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose configuration file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korvel config (*.korvel-config)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration file &quot;%1&quot; cannot be read. Check that it exists and that you may open it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is too large to be a configuration file. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a configuration file: it holds no account data. Choose the *.korvel-config file that the PBX administrator sent you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You currently have the app set up. If you load a new configuration, the previous one will be lost. Continue? </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection with PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VoIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LDAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forwarding (FWD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not disturb (DND)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD on busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD on no answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on FWD button.&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;You can still open this window by pressing right mouse button on DND button.&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check FWD settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must provide a forwarding phone number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open FWD settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD all to number: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD to number: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD on busy to number: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off FWD if no answer to number: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off DND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The theme will change after you restart the app. Would you like to restart now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark mode (Waiting for the application to restart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone status icon on the left and App status icon on the right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App status icon on the left and phone status icon on the right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone status icon only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App status icon only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose ringtone file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waves (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported file. Please find another wave file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ringtone file could not be copied (%1). The previous ringtone stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store did not keep the LDAP password, so the directory search runs without it. Start a secret store (for example GNOME Keyring) and enter the password again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>a call-centre button acts on all queues</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working pause</source>
        <extracomment>the default kind of an agent&apos;s pause (a noun)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent pauses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login/Logout from queue: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On/Off Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Audio Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the PBX address first: the page for a new password is on the PBX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ACTIVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected screen has a different resolution than the current one, which may cause incorrect display. Restart the application after confirming the new screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending logs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs are being sent to technical support; you are told when they have gone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid PBX address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port after &quot;:&quot; in the PBX address must be a number from 1 to 65535.&lt;br&gt;Correct the address, or leave out &quot;:&quot; and the port to use the usual one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No secret store answered on this desktop, so the password cannot be remembered: it is asked for at every start. Install a secret store (the package gnome-keyring, or KWallet under KDE) and log in to the desktop again to have it remembered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The QR code cannot be fetched from the PBX&apos;s web module. Open this page again later; if it stays missing, ask the PBX administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use media Play/Pause button on Headphones to answer/finish call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encryption setting of the configuration file &quot;%1&quot; was not understood (&quot;encrypted=%2&quot;). Ask the PBX administrator for a file with &quot;encrypted=on&quot; for an encrypted connection or &quot;encrypted=off&quot; for a plain one. The account was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronise phone book</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask the PBX for the changes of the phone book again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call history from marker:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask the PBX for the call history after this marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktops %1 - %2</source>
        <extracomment>a tab holding the desktops from %1 to %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parking %1</source>
        <extracomment>%1 is the parking&apos;s number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Confirm screen change  %n...</source>
        <extracomment>%n seconds are left to confirm the change</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;Set &apos;Be Right Back&apos; state after&quot;</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rings</source>
        <comment>after a count</comment>
        <extracomment>the spin box after &quot;when unanswered&quot;</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Digital</source>
        <extracomment>the name of a ring tone and of a new-message sound</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analog</source>
        <extracomment>the name of a ring tone</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SIP server port must be a number from 1 to 65535.&lt;br&gt;Correct it, or leave the box empty to use the usual one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SIP server address may not contain spaces.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SIP server port is given twice: after &quot;:&quot; in the address and in the Port box.&lt;br&gt;Give it in one place only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid SIP server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file cannot be written:
%1

Your changes apply while the program runs and are saved as soon as the file can be written again; if the program ends before that, they are lost. Check that your user may write that file and its folder, and that the disk is not full.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesWidget_conncetionInfo</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected from server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection to server. Check if provided IP address is correct and the computer is connected to the local network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection to server. No signal received from server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server not responding. Check if the correct IP address was provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong login or password. Check if the correct login and password were provided. The program tries again in a few seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong login or password. The program has stopped trying, so that the PBX does not lock the account. Correct the login or password and press Connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server presented another certificate (%1) than the one accepted for it before. If the PBX administrator has replaced it, untick and tick &quot;Self signed certificate&quot; to accept the new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) has expired or is not valid yet. Ask the PBX administrator to renew it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) was issued for another name than the server address entered. Check the server address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s certificate (%1) is not trusted. If the PBX uses a certificate of its own, tick &quot;Self signed certificate&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate refused, no connection was made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is too long for this PBX, so it was not sent. Check the password and press Connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login data cannot be encrypted: the PBX&apos;s public key is missing or unusable. Ask the PBX administrator for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PBX&apos;s answer could not be read. Check that the server address and port are those of the PBX. The program tries again by itself, less often each time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Preferences_singleDesktopEditForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bigger size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After resizing, at least one contact is hidden. 
Plese move it up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMessageBoxMultiLang</name>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RedDotWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendLogWidget</name>
    <message>
        <source>Send logs to support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send logs to Korvel support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending logs is not configured on this computer: the mail server or the mail addresses are missing from the installation settings. Ask your administrator to set them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message content...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0/500</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to send application logs to Korvel technical support?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs were sent to technical support.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending logs failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password of the mailbox %1 is not in the secret store, so the logs were not sent.&lt;br&gt;Ask your administrator to store it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs were not sent: the program could not talk to the mail server %1.&lt;br&gt;%2&lt;br&gt;Check the network connection and try again; if it keeps failing, tell your administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not accept the login of the mailbox %2.&lt;br&gt;%3&lt;br&gt;Ask your administrator to check the mailbox and its password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 did not take the mail.&lt;br&gt;%2&lt;br&gt;Try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logs were not sent: the mail server %1 showed a certificate this computer does not trust, so no password and no log went to it.&lt;br&gt;%2&lt;br&gt;Ask your administrator to check the mail server&apos;s certificate or the certificate authorities in the installation settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleAllTabListForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleMessagingWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump to previous day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show calendar with conversations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jump to next day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More emoji...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose a number to send SMS to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write and send an SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable enter sends message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable enter sends message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock visible emoji set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current set of emoji locked.
Click to unlock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock visible emoji set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current set of emoji unlocked.
Click to lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characters used:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter sends message
Ctrl+Enter or Shift+Enter moves to a new line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter moves to a new line
Ctrl+Enter or Shift+Enter sends message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error sending message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker was unable to send the message, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error sending attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker can&apos;t send attachment, &lt;b&gt;due to being offline&lt;/b&gt;.&lt;br&gt;Try again when you establish a connection to the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp *.tif *.tiff);; Documents (*.pdf);; All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You really want to send this file:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You really want to send this files:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t send a file with %1 in the name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t upload file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current PBX setup does not allow file transfers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join to conference?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to join the conference?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message details:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to %1 ...</source>
        <extracomment>the empty message box of a conversation; %1 is the colleague&apos;s or the group&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File too large. Max file size is %1MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of this file holds line breaks or other control characters, which cannot be sent. It will be sent as:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;The text stays in the box. Send it again once the program can save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker did not send the message again, &lt;b&gt;because it could not be saved&lt;/b&gt;: the disk may be full, or the program&apos;s data folder cannot be written.&lt;br&gt;It stays marked as not sent. Send it again once the program can save again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>%1 was not dialled: Nimbletalker runs only as the instance %2, which takes no links of the desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker does not run as the instance &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not dialled: Nimbletalker is not running. Start it and use the link again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telephone link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubscriberForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open latest events window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubscribersTextWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status info:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call info:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabBarForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close tab</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransparentButtonWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to system clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add contact to desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new conference to desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove contact from desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit contact on desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy confernece as new one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to confernece</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadBody</name>
    <message>
        <source>Unable to open file %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it changed or went while it was sent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserAccountDialog</name>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invoke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You already have invoked account number: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both, number and pin are required.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserWidget</name>
    <message>
        <source>UserWidget</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logout VN account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit user comment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for a contact by name or number .
You can also enter a number and make a call.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the contacts name or number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change your status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show dialpad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Do not disturb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Be right back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Logged off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make &amp;Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calls the selected contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send SMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send SMS to selected contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Connection with PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write your status info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected with PBX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone or line damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restricted number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transfer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose number to transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handset raised:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activ call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringing to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typing number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put handset down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call finishing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish current call?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect - %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VidInstance</name>
    <message>
        <source>All fields active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All fields with transmissions are active. Close one or more to add new.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XMLWindow</name>
    <message>
        <source>VEXIL history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Hold:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current CR:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current State:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holded CR:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holded State:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to beginning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Begin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all occurrences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halt/Resume logging information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear logging window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current CR: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current state: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holded CR: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holded state: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Call: true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Hold: true</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search field is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provide a phrase to perform the search with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find the phrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phrase you are looking for was not used in the XML.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Call: false</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In Hold: false</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>addContact_addNumberWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ccDataFormForLMB</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call</source>
        <extracomment>a verb: calls the contact</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call attempts: 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First call attempt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last call attempt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call attempts:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ccmainwidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background:white; color:#212121;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting in queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agents available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background:#4459c3;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Callback list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:white</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background:#4459c3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker is still closing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker is still closing. Wait a moment and start it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nimbletalker: argument %1 holds a line break and was refused; nothing was started or handed to the running program.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mapTransferManagerWidget</name>
    <message>
        <source>The map was drawn without all its tiles: the tile server could not be reached.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>shortInfoForm</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>singleMapWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the map at this zoom after each refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in google maps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish tracking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last uptade:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tConferenceContainerHLMB</name>
    <message>
        <source>Conference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t save new conference because desktop is full.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>testWidget</name>
    <message>
        <source>Test window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time between (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use last send file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use multiple numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending test chat message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending test SMS message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First send file by hand to reuse it for test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection with PBX.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to STOP testing?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
