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
