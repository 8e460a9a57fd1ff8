<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hr_HR">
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
        <source>Send to </source>
        <translation>Pošalji </translation>
    </message>
    <message>
        <source>a request to share location for a selected time.</source>
        <translation>zahtjev za dijeljenje lokacije na odabrano vrijeme.</translation>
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
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation>Nimbletalker je već otvoren</translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation>Druga instanca programa Nimbletalker je već otvorena.</translation>
    </message>
</context>
</TS>
