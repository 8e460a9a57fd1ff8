<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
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
        <translation>Błąd zmiany hasła</translation>
    </message>
    <message>
        <source>Nimbletalker was unable to change password&lt;br&gt;Try again later.</source>
        <translation>Nimbletalker nie mógł zmienić hasła&lt;br&gt;Spróbuj ponownie później.</translation>
    </message>
    <message>
        <source>Ask for permission</source>
        <translation>Prośba o zgodę</translation>
    </message>
    <message>
        <source>Send to </source>
        <translation>Wyślij do </translation>
    </message>
    <message>
        <source>a request to share location for a selected time.</source>
        <translation>prośbę o udostępnienie lokalizacji na wybrany czas.</translation>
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
        <translation>Ok</translation>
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
    <name>main</name>
    <message>
        <source>Nimbletalker already opened</source>
        <translation>Nimbletalker jest już uruchomiony</translation>
    </message>
    <message>
        <source>Another instance of Nimbletalker is already opened.</source>
        <translation>Inna instancja programu Nimbletalker jest już uruchomiona.</translation>
    </message>
</context>
</TS>
