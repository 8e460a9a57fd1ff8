/*
 * Feeds argument lists to the command-line parser and compares what comes out: switches, call
 * requests, refusal messages, and the list passed on to a running instance. Each table row is one
 * rule of the parser, and describe() flattens a parsed CommandLine into a line of text so that a
 * row can state its whole outcome. The later tests hand the parsed result on to StartUp, as a
 * program start would, with running programs and folders given as plain values. The class keeps no
 * data between tests. Dial strings and version numbers, which those steps rest on, have tables of
 * their own.
 */
#include "commandline.h"
#include "dialstring.h"
#include "startup.h"
#include "versionnumber.h"

#include <QTest>

Q_DECLARE_METATYPE(CommandLine)

class TestCommandLine : public QObject
{
    Q_OBJECT

    // the outcome in one comparable line
    static QString describe(const CommandLine &cl)
    {
        // The parts come in the order of the checks below, not of the arguments: "-tel -kill"
        // reads "kill TEL:-". A new field of CommandLine needs a check here, or no row of parse()
        // will notice it.
        QStringList parts;
        if (cl.hasInstanceName)
            parts << QStringLiteral("instance=") + cl.instanceName;
        if (cl.kill)
            parts << QStringLiteral("kill");
        if (cl.noUpdate)
            parts << QStringLiteral("noUpdate");
        if (cl.debugOn)
            parts << QStringLiteral("debugOn");
        if (cl.callCentreView)
            parts << QStringLiteral("cc");
        if (cl.transfer)
            parts << QStringLiteral("transfer");
        if (cl.cameraOverride)
            parts << QStringLiteral("camera");
        if (cl.noWatchdog)
            parts << QStringLiteral("noWD");
        // The flag is kept apart from the value, so "-aec=" with nothing behind it shows as "aec="
        // and a missing switch shows as nothing.
        if (cl.hasAec)
            parts << QStringLiteral("aec=") + cl.aec;
        if (cl.hasVlcArgs)
            parts << QStringLiteral("vlc=") + cl.vlcArgs;
        if (cl.hasLanguage)
            parts << QStringLiteral("l=") + cl.language;
        if (cl.cleanRegistry)
            parts << QStringLiteral("cleanReg");
        if (cl.hasConfigFile)
            parts << QStringLiteral("acf=") + cl.configFile;
        // A request without a number shows as a hyphen, so a refused link still leaves a trace in
        // the line instead of looking like no link at all.
        for (const CommandLine::CallRequest &c : cl.calls)
            parts << c.protocol + QLatin1Char(':') + (c.number.isEmpty() ? QStringLiteral("-") : c.number);
        return parts.join(QLatin1Char(' '));
    }

private slots:
    // Every number to be dialled or written to passes one cleaner: separators go, anything else
    // refuses the whole number instead of being dropped from it.
    void dialString_data()
    {
        QTest::addColumn<QString>("text");
        // The enum travels as an int, so it needs no meta-type declaration to be a column.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("number");
        QTest::newRow("separators") << "+48 (12) 345-67" << int(DialString::Dialable) << "+481234567";
        // Tab, dot, blank and line feed all count as separators, also at the ends.
        QTest::newRow("dots and tabs") << "\t12.34 56\n" << int(DialString::Dialable) << "123456";
        QTest::newRow("service code") << "*21#" << int(DialString::Dialable) << "*21#";
        QTest::newRow("plus after a blank") << " +201" << int(DialString::Dialable) << "+201";
        // A refused text comes with an empty number, so a caller that overlooks the outcome has no
        // part of it to dial.
        QTest::newRow("plus inside") << "12+34" << int(DialString::Invalid) << "";
        QTest::newRow("second plus") << "++48" << int(DialString::Invalid) << "";
        QTest::newRow("letter") << "20a1" << int(DialString::Invalid) << "";
        QTest::newRow("a name") << "anna" << int(DialString::Invalid) << "";
        // The digits 201 in Arabic-Indic script, which are not 0 to 9.
        QTest::newRow("other digits") << QString::fromUtf8("٢٠١") << int(DialString::Invalid) << "";
        QTest::newRow("blanks only") << "   " << int(DialString::Empty) << "";
        QTest::newRow("separators only") << "(-)" << int(DialString::Empty) << "";
        // A plus is kept when digits follow. Alone it counts as nothing given, not as a wrong
        // character.
        QTest::newRow("plus only") << "+" << int(DialString::Empty) << "";
        QTest::newRow("nothing") << "" << int(DialString::Empty) << "";
    }
    void dialString()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QFETCH(QString, number);
        const DialString::Result r = DialString::clean(text);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.number, number);
        // Both kinds of refusal, Empty and Invalid, need a title, and an accepted number must have
        // none.
        QCOMPARE(DialString::errorTitle(r).isEmpty(), r.ok());
    }

    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("outcome");
        // Each list starts with the program's path, as argv does.
        const QString prog = QStringLiteral("/opt/nt/nimbletalker");
        QTest::newRow("program path alone") << QStringList{prog} << "";
        QTest::newRow("flags") << QStringList{prog, "-noUpdate", "-debugOn", "-cc", "-transfer",
                                              "-overrideCameraDisable", "-noWD"}
                               << "noUpdate debugOn cc transfer camera noWD";
        QTest::newRow("values") << QStringList{prog, "-aec=webrtc", "-vlcArgs=--no-audio", "-l=pl"}
                                << "aec=webrtc vlc=--no-audio l=pl";
        // An empty value is still a value: the switch counts as given.
        QTest::newRow("-aec= alone") << QStringList{prog, "-aec="} << "aec=";
        // With no element after it the switch is passed over, so the parser must check the list's
        // end before it takes a name.
        QTest::newRow("-instance last sets nothing") << QStringList{prog, "-instance"} << "";
        QTest::newRow("two -instance: last wins") << QStringList{prog, "-instance", "a", "-instance", "b"}
                                                  << "instance=b";
        // Whatever follows -instance is the name, even with a hyphen in front, so -kill has no
        // effect here.
        QTest::newRow("instance value is not a switch") << QStringList{prog, "-instance", "-kill"}
                                                        << "instance=-kill";
        QTest::newRow("-acf next element") << QStringList{prog, "-acf", "/home/u/a.korvel-config"}
                                           << "acf=/home/u/a.korvel-config";
        QTest::newRow("-acf= path") << QStringList{prog, "-acf=/a b"} << "acf=/a b";
        // A path given after the equals sign is complete. The b after it is an element of its own
        // and means nothing.
        QTest::newRow("-acf= path, next not glued") << QStringList{prog, "-acf=/a", "b"} << "acf=/a";
        // Unlike -instance, -acf leaves an element that looks like a switch alone: no file is set
        // and -kill still acts.
        QTest::newRow("-acf then -kill") << QStringList{prog, "-acf", "-kill"} << "kill";
        QTest::newRow("-acf last") << QStringList{prog, "-acf"} << "";
        QTest::newRow("-acf path starting with tel") << QStringList{prog, "-acf=tel.cfg"} << "acf=tel.cfg";
        // The element taken as the path is used up. Read a second time, it would begin with tel
        // and add a refused call.
        QTest::newRow("-acf next element tel") << QStringList{prog, "-acf", "tel.cfg"} << "acf=tel.cfg";
        QTest::newRow("tel:201") << QStringList{prog, "tel:201"} << "TEL:201";
        QTest::newRow("-tel:201") << QStringList{prog, "-tel:201"} << "TEL:201";
        QTest::newRow("tel 201") << QStringList{prog, "tel", "201"} << "TEL:201";
        QTest::newRow("-tel last") << QStringList{prog, "-tel"} << "TEL:-";
        // The word alone already makes a request. The switch behind it is not taken as its number
        // and keeps its own effect.
        QTest::newRow("-tel -kill") << QStringList{prog, "-tel", "-kill"} << "kill TEL:-";
        QTest::newRow("callto:+48#12*3") << QStringList{prog, "callto:+48#12*3"} << "CALLTO:+48#12*3";
        QTest::newRow("-callto 201") << QStringList{prog, "-callto", "201"} << "CALLTO:201";
        QTest::newRow("sip:201") << QStringList{prog, "sip:201"} << "SIP:201";
        // The 201 in front is not rescued: one wrong character refuses the whole text.
        QTest::newRow("not a dial string") << QStringList{prog, "tel:201;rm -rf"} << "TEL:-";
        // Only a sip address has a host. The number is the part before the @, and host, port and
        // parameters are dropped.
        QTest::newRow("sip uri with host") << QStringList{prog, "sip:201@pbx"} << "SIP:201";
        QTest::newRow("sip uri with port and parameters")
            << QStringList{prog, "sip:+48221234567@pbx.example.com:5060;user=phone"} << "SIP:+48221234567";
        QTest::newRow("-sip address") << QStringList{prog, "-sip", "205@pbx"} << "SIP:205";
        QTest::newRow("sip user not a number") << QStringList{prog, "sip:bob@example.com"} << "SIP:-";
        QTest::newRow("sip empty user") << QStringList{prog, "sip:@example.com"} << "SIP:-";
        // The %40 must not end the user part. Decoding before the cut at the @ would leave 205 as
        // a good number.
        QTest::newRow("sip encoded @ in the user") << QStringList{prog, "sip:205%40evil@example.com"} << "SIP:-";
        QTest::newRow("sip user with password") << QStringList{prog, "sip:205:secret@example.com"} << "SIP:-";
        // The same shape as the sip rows, but a tel link has no host to cut off, so the @ is a
        // wrong character.
        QTest::newRow("tel with @ is no address") << QStringList{prog, "tel:205@example.com"} << "TEL:-";
        QTest::newRow("tel link with separators") << QStringList{prog, "tel:+48-12-(345) 67.89"}
                                                  << "TEL:+48123456789";
        QTest::newRow("callto://") << QStringList{prog, "callto://201"} << "CALLTO:201";
        // Decoding comes before cleaning: %2B48%20201 becomes "+48 201", and then the blank goes
        // as a separator.
        QTest::newRow("percent-encoded") << QStringList{prog, "tel:%2B48%20201"} << "TEL:+48201";
        QTest::newRow("tel parameters") << QStringList{prog, "tel:201;phone-context=x"} << "TEL:-";
        QTest::newRow("only separators") << QStringList{prog, "tel:--"} << "TEL:-";
        // The beginning is enough to make it a link, so it ends as a refused request and is not
        // silently passed over.
        QTest::newRow("tel without colon") << QStringList{prog, "tel201"} << "TEL:-";
        QTest::newRow("tel: empty") << QStringList{prog, "tel:"} << "TEL:-";
        QTest::newRow("tel letters") << QStringList{prog, "tel:callme"} << "TEL:-";
        // The longest number allowed; the next row is one digit over.
        QTest::newRow("tel 64 digits") << QStringList{prog, "tel:" + QString(64, '1')} << "TEL:" + QString(64, '1');
        QTest::newRow("tel 65 digits") << QStringList{prog, "tel:" + QString(65, '1')} << "TEL:-";
        QTest::newRow("tel 300 digits") << QStringList{prog, "tel:+" + QString(299, '4')} << "TEL:-";
        // 40 and 30 digits make 70 once the %20 is gone, so splitting a number by an encoded blank
        // does not help it under the limit of 64.
        QTest::newRow("percent-encoded long") << QStringList{prog, "tel:" + QString(40, '1') + "%20" + QString(30, '2')}
                                              << "TEL:-";
        // Order matters with this switch: -debugOn in front of it counts, -kill behind it is no
        // longer read.
        QTest::newRow("-cleanReg stops reading") << QStringList{prog, "-debugOn", "-cleanReg", "-kill"}
                                                 << "debugOn cleanReg";
        // Neither element is recognised in this case, and unknown elements are passed over without
        // an error.
        QTest::newRow("case-sensitive") << QStringList{prog, "-KILL", "TEL:201"} << "";
        // Switches are matched by their beginning. A new switch that starts with the name of an
        // existing one would therefore set that one off too, unless the parser looks for the
        // longer name first.
        QTest::newRow("begins-with") << QStringList{prog, "-killAll"} << "kill";
    }
    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, outcome);
        QCOMPARE(describe(CommandLine::parse(args)), outcome);
    }

    // A link that is not dialled says why, in words that quote the link as given: whole when short,
    // cut when long, with no control character that would break the message's line.
    void refusedLinksSayWhy_data()
    {
        QTest::addColumn<QString>("link");
        // A piece of the message that tells the reasons apart; the next column is the exact text
        // between the quotation marks.
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("empty") << "tel:" << "holds no phone number" << "tel:";
        // Decoded, this is blank, hyphen, blank: separators only, hence no number. The quote keeps
        // the encoded form.
        QTest::newRow("only separators") << "callto://%20-%20" << "holds no phone number" << "callto://%20-%20";
        QTest::newRow("letters") << "tel:callme" << "may hold only digits" << "tel:callme";
        QTest::newRow("semicolons") << "tel:;;;" << "may hold only digits" << "tel:;;;";
        QTest::newRow("script") << "tel:<script>alert(1)</script>" << "may hold only digits"
                                << "tel:<script>alert(1)</script>";
        // The decoded zero byte has to count as a wrong character, not as the end of the text,
        // which would make the link look empty.
        QTest::newRow("zero byte encoded") << "tel:%00" << "may hold only digits" << "tel:%00";
        // The carriage return shows as U+FFFD in the quote, and the -kill behind it stays part of
        // the link instead of becoming a switch.
        QTest::newRow("line feed") << "sip:201\r-kill" << "may hold only digits" << QStringLiteral("sip:201\uFFFD-kill");
        // The quote stops after 60 characters, the 4 of "tel:" and 56 digits, and an ellipsis
        // marks the cut.
        QTest::newRow("10,000 digits") << "tel:" + QString(10000, '1') << "64 characters at most"
                                       << "tel:" + QString(56, '1') + QChar(0x2026);
        QTest::newRow("sip name") << "sip:bob@example.com" << "user part is a phone number" << "sip:bob@example.com";
        QTest::newRow("-sip and an address") << "-sip alice@example.com" << "user part is a phone number"
                                              << "-sip alice@example.com";
    }
    void refusedLinksSayWhy()
    {
        QFETCH(QString, link);
        QFETCH(QString, why);
        QFETCH(QString, quoted);
        const CommandLine cl = CommandLine::parse(QStringList{QStringLiteral("p")} + link.split(QLatin1Char(' ')));
        // Checked before first() is used, which needs a list that is not empty; a failed QCOMPARE
        // leaves the function.
        QCOMPARE(cl.calls.size(), 1);
        QCOMPARE(cl.calls.first().number, QString());
        const QString error = cl.calls.first().error;
        QVERIFY2(error.contains(why), qPrintable(error));
        // With the quotation marks included, a quote that is cut too early or too late does not
        // match.
        QVERIFY2(error.contains(QLatin1Char('"') + quoted + QLatin1Char('"')), qPrintable(error));
    }

    // A start with links that found no program of its name to take them: what the user is told
    void linksWithoutTheirProgram_data()
    {
        QTest::addColumn<QStringList>("args");
        // Names of running programs. The part behind "Nimbletalker_" is the instance, and the bare
        // name is the program without one.
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("told");
        const QString prog = QStringLiteral("/usr/bin/nimbletalker");
        QTest::newRow("nothing runs") << QStringList{prog, "tel:201"} << QStringList()
                                      << "201 was not dialled: Nimbletalker is not running. Start it and use the link "
                                         "again.";
        QTest::newRow("another instance runs")
            << QStringList{prog, "sip:205@example.com"} << QStringList{"Nimbletalker_demo"}
            << "205 was not dialled: Nimbletalker runs only as the instance \"demo\", which takes no links of the "
               "desktop.";
        // "Other" does not carry the program's name, so the message leaves it out.
        QTest::newRow("two other instances")
            << QStringList{prog, "tel:201"} << QStringList{"Nimbletalker_a", "Nimbletalker_b", "Other"}
            << "201 was not dialled: Nimbletalker runs only as the instance \"a\", \"b\", which takes no links of "
               "the desktop.";
        // The program runs, but not under the name the link was meant for, and the message says
        // which one was missing.
        QTest::newRow("not this instance")
            << QStringList{prog, "-instance", "x", "tel:201"} << QStringList{"Nimbletalker"}
            << "201 was not dialled: Nimbletalker does not run as the instance \"x\".";
        // Nothing runs here either, yet the reason told is the link itself: starting the program
        // would not make it diallable.
        QTest::newRow("no number in it") << QStringList{prog, "tel:abc"} << QStringList()
                                         << "The link \"tel:abc\" was not dialled: a phone number may hold only "
                                            "digits, *, # and a + at its start, 64 characters at most.";
    }
    void linksWithoutTheirProgram()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, running);
        QFETCH(QString, told);
        const CommandLine cl = CommandLine::parse(args);
        // The running names are passed in, so the test needs no second process.
        QCOMPARE(StartUp::linksNotTakenText(cl, StartUp::applicationName(cl), running), told);
    }

    // the folder the user started the program in makes a relative configuration file absolute,
    // also for the running instance that gets the arguments
    void configFileFromTheStartFolder_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("file");
        // The argument list that goes to the running instance, whose own working folder may be a
        // different one.
        QTest::addColumn<QStringList>("handedOver");
        const QString prog = QStringLiteral("/opt/nt/nimbletalker");
        // The given arguments stay as they are and a second -acf with the absolute path is added
        // at the end. This works because the last -acf wins when the list is parsed again.
        QTest::newRow("relative, next element")
            << QStringList{prog, "-acf", "peer.korvel-config"} << "/home/u/work/peer.korvel-config"
            << QStringList{prog, "-acf", "peer.korvel-config", "-acf", "/home/u/work/peer.korvel-config"};
        // The path is cleaned as well as joined: /home/u/work and ../cfg give /home/u/cfg.
        QTest::newRow("relative, glued, up a folder")
            << QStringList{prog, "-acf=../cfg/a.korvel-config"} << "/home/u/cfg/a.korvel-config"
            << QStringList{prog, "-acf=../cfg/a.korvel-config", "-acf", "/home/u/cfg/a.korvel-config"};
        // With an absolute path, as with no file at all, the list goes on unchanged.
        QTest::newRow("absolute stays") << QStringList{prog, "-acf", "/etc/a.cfg"} << "/etc/a.cfg"
                                        << QStringList{prog, "-acf", "/etc/a.cfg"};
        QTest::newRow("no file") << QStringList{prog, "-kill"} << "" << QStringList{prog, "-kill"};
    }
    void configFileFromTheStartFolder()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, file);
        QFETCH(QStringList, handedOver);
        // Not const, because withAbsoluteConfigFile() also writes the absolute path into it.
        CommandLine cl = CommandLine::parse(args);
        const QStringList list = StartUp::withAbsoluteConfigFile(cl, args, QStringLiteral("/home/u/work"));
        QCOMPARE(cl.configFile, file);
        QCOMPARE(list, handedOver);
        // the running instance reads the absolute path from the list
        QCOMPARE(CommandLine::parse(list).configFile, file);
    }

    // Versions are compared number by number and not as text, where "3.10" would come before
    // "3.9".
    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("3.10 > 3.9") << "3.10" << "3.9" << 1;
        QTest::newRow("2 > 1.14") << "2" << "1.14" << 1;
        // A third number does not count, so 1.14.3 is no update for 1.14.
        QTest::newRow("1.14 = 1.14.3") << "1.14" << "1.14.3" << 0;
        // Leading zeros mean nothing: 02 equals 2, and the 0007 is a third number.
        QTest::newRow("3.02.0007 = 3.2") << "3.02.0007" << "3.2" << 0;
        QTest::newRow("3.1 < 3.02") << "3.1" << "3.02" << -1;
        QTest::newRow("empty < 0.1") << "" << "0.1" << -1;
        // Text that is no number counts as 0, so a damaged version string never looks newer than a
        // real one.
        QTest::newRow("garbage = 0") << "abc" << "0.0" << 0;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(VersionNumber::compare(a, b), order);
        // Swapping the arguments has to flip the sign, and the result is exactly -1, 0 or 1, not
        // just any negative or positive number.
        QCOMPARE(VersionNumber::compare(b, a), -order);
        // Equal versions are not newer, so the same version is not offered again.
        QCOMPARE(VersionNumber::isNewer(a, b), order > 0);
    }
};

// No window system is needed: this builds a QCoreApplication and runs the slots above.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
