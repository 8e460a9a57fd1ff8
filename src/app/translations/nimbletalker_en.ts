<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <source>Send to </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a request to share location for a selected time.</source>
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
