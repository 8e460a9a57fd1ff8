<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sl_SI">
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
        <source>Send to </source>
        <translation>Pošlji </translation>
    </message>
    <message>
        <source>a request to share location for a selected time.</source>
        <translation>prošnjo za deljenje lokacije za izbrani čas.</translation>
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
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
