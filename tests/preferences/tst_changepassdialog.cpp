// The password change dialog: the PBX's password rules while typing, the hints and their order,
// the two modes and what Cancel, Escape and a window manager's close do, the hand-over of an
// accepted password, the news of a change the lost link left unconfirmed in every language;
// screenshots of both modes and of that news in both looks.
#include "../common/windowshots.h"
#include "buildpaths.h"
#include "changepassdialog.h"
#include "languagesetter.h"
#include "startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTranslator>

class TestChangePassDialog : public QObject
{
    Q_OBJECT

    static QLineEdit *field(ChangePassDialog &d, const char *name) { return d.findChild<QLineEdit *>(name); }
    static void type(ChangePassDialog &d, const QString &first, const QString &second)
    {
        field(d, "lineEdit_newPass1")->setText(first);
        field(d, "lineEdit_newPass2")->setText(second);
    }
    static void ok(ChangePassDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>("pushButton_changePass"), Qt::LeftButton); }
    static void cancel(ChangePassDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>("pushButton_cancel"), Qt::LeftButton); }
    // the hint line as a person reads it
    static QString hint(const ChangePassDialog &d)
    {
        QTextDocument doc;
        doc.setHtml(d.hintText());
        return doc.toPlainText().trimmed();
    }
    static QString rulesText()
    {
        return QStringLiteral("The password must be 8-16 characters long and must contain lowercase letters, "
                              "uppercase letters, numbers and at least one special character: ! @ # $ % ^ & *");
    }

private slots:
    void initTestCase() { StartUp::applyFont(*qApp); }

    void rules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const QString length = QStringLiteral("The password must be 8-16 characters long.");
        const QString classes = QStringLiteral("The password not contains requirement characters.");
        const QString forbidden = QStringLiteral("The password contains forbidden character.");
        QTest::newRow("8, four classes") << "Abcdef1!" << QString();
        QTest::newRow("16, four classes") << "Abcdefgh12345%^&" << QString();
        QTest::newRow("every special character") << "Aa1!@#$%^&*" << QString();
        QTest::newRow("special replaced by a letter") << "Abcdef1x" << classes;
        QTest::newRow("no digit") << "Abcdefg!" << classes;
        QTest::newRow("17, four classes") << "Abcdefgh12345%^&*" << length;
        QTest::newRow("7, four classes") << "Abcde1!" << length;
        QTest::newRow("short and one class: length first") << "abc" << length;
        QTest::newRow("space") << "Abc def1!" << forbidden;
        QTest::newRow("underscore, short, classes missing") << "a_1" << forbidden;
        QTest::newRow("letter with a diacritic") << QStringLiteral("Zażółć1!x") << forbidden;
        QTest::newRow("other punctuation") << "Abcdef1!?" << forbidden;
    }

    // the field's frame while typing, and OK's message for a text that breaks a rule
    void rules()
    {
        QFETCH(QString, password);
        QFETCH(QString, refusal);
        ChangePassDialog d;
        d.onShowChangePassDialogRequested(true);
        QSignalSpy accepted(&d, &ChangePassDialog::newPasswordSignal);
        type(d, password, password);
        QCOMPARE(d.isPasswordOk(), refusal.isEmpty());
        QCOMPARE(field(d, "lineEdit_newPass1")->styleSheet(),
                 refusal.isEmpty() ? QString("border: 2px solid green") : QString("border: 2px solid red"));
        ok(d);
        if (refusal.isEmpty()) {
            QCOMPARE(accepted.count(), 1);
            QCOMPARE(accepted.first().first().toString(), password);
        } else {
            QCOMPARE(accepted.count(), 0);
            QCOMPARE(hint(d), refusal);
            QVERIFY(d.isVisible());
            QCOMPARE(field(d, "lineEdit_newPass1")->text(), password);
        }
        // emptied again, the field gets its own look back
        field(d, "lineEdit_newPass1")->clear();
        QCOMPARE(field(d, "lineEdit_newPass1")->styleSheet(), QString());
    }

    // OK without typing: nothing checked yet at the first opening; after an opening emptied a
    // field that held text, the empty text is too short
    void okWithoutTyping()
    {
        ChangePassDialog d;
        QSignalSpy accepted(&d, &ChangePassDialog::newPasswordSignal);
        d.onShowChangePassDialogRequested(false);
        QCOMPARE(hint(d), rulesText());
        ok(d);
        QCOMPARE(hint(d), QString("The password not contains requirement characters."));
        type(d, "abc", QString());
        d.onShowChangePassDialogRequested(false);
        QCOMPARE(field(d, "lineEdit_newPass1")->text(), QString());
        ok(d);
        QCOMPARE(hint(d), QString("The password must be 8-16 characters long."));
        QCOMPARE(accepted.count(), 0);
    }

    // a different retyped copy is never handed on; typing during a red hint brings the rules back
    void mismatchAndHintReset()
    {
        ChangePassDialog d;
        QSignalSpy accepted(&d, &ChangePassDialog::newPasswordSignal);
        d.onShowChangePassDialogRequested(true);
        type(d, "Abcdef1!", "Abcdef1@");
        ok(d);
        QCOMPARE(hint(d), QString("Retyped password not match."));
        QVERIFY(d.isHintShowing());
        QCOMPARE(accepted.count(), 0);
        QVERIFY(d.isVisible());
        QTest::keyClick(field(d, "lineEdit_newPass1"), Qt::Key_X);
        QCOMPARE(hint(d), rulesText());
        QVERIFY(!d.isHintShowing());
        // the retyped field is compared exactly, not while typing
        type(d, "Abcdef1!", "abcdef1!");
        ok(d);
        QCOMPARE(hint(d), QString("Retyped password not match."));
        QCOMPARE(accepted.count(), 0);
    }

    // the dialog is closed when the password goes out, and keeps no copy of it afterwards
    void acceptedPasswordHandedOn()
    {
        ChangePassDialog d;
        d.onShowChangePassDialogRequested(false);
        QVERIFY(d.isVisible());
        bool visibleAtEmit = true;
        QString handed;
        connect(&d, &ChangePassDialog::newPasswordSignal, this, [&](const QString &p) {
            visibleAtEmit = d.isVisible();
            handed = p;
        });
        QSignalSpy delayed(&d, &ChangePassDialog::newPasswordDelayed);
        type(d, "N3w#Secret", "N3w#Secret");
        ok(d);
        QCOMPARE(handed, QString("N3w#Secret"));
        QVERIFY(!visibleAtEmit);
        QVERIFY(!d.isVisible());
        QCOMPARE(delayed.count(), 0);
        QCOMPARE(field(d, "lineEdit_newPass1")->text(), QString());
        QCOMPARE(field(d, "lineEdit_newPass2")->text(), QString());
    }

    void modes_data()
    {
        QTest::addColumn<bool>("voluntary");
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("postponed");
        QTest::newRow("required") << false << "Password change required" << 1;
        QTest::newRow("voluntary") << true << "Change your password" << 0;
    }

    // Escape and a window manager's close leave the dialog open; Cancel closes it, and postpones
    // only a required change
    void modes()
    {
        QFETCH(bool, voluntary);
        QFETCH(QString, head);
        QFETCH(int, postponed);
        ChangePassDialog d;
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QSignalSpy delayed(&d, &ChangePassDialog::newPasswordDelayed);
        d.onShowChangePassDialogRequested(voluntary);
        QCOMPARE(d.headText(), head);
        QCOMPARE(d.isVoluntary(), voluntary);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QVERIFY(!d.close());
        QVERIFY(d.isVisible());
        QCOMPARE(delayed.count(), 0);
        cancel(d);
        QVERIFY(!d.isVisible());
        QCOMPARE(delayed.count(), postponed);
    }

    void lostConnectionNews_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("voluntary");
        QTest::addColumn<bool>("sent");
        for (const char *language : {"en", "pl", "hr", "sk", "sl"}) {
            QTest::addRow("%s, asked, not sent", language) << QString::fromLatin1(language) << true << false;
            QTest::addRow("%s, asked, unconfirmed", language) << QString::fromLatin1(language) << true << true;
            QTest::addRow("%s, required, unconfirmed", language) << QString::fromLatin1(language) << false << true;
        }
    }

    // The link went before the PBX confirmed the password given: the dialog opens again in the mode
    // it had, empty, and says so in the user's language, whole, until the user types; opened
    // afterwards it shows the rules again. Screenshots of the news in English and Polish.
    void lostConnectionNews()
    {
        QFETCH(QString, language);
        QFETCH(bool, voluntary);
        QFETCH(bool, sent);
        LanguageSetter::setTranslationsFolder(BuildPaths::binaryDir());
        QTranslator translator;
        if (language != QLatin1String("en")) {
            QVERIFY(translator.load(QStringLiteral("nimbletalker_") + language, LanguageSetter::translationsFolder()));
            QCoreApplication::installTranslator(&translator);
        }
        const auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        const QString english = sent ? QStringLiteral("The connection to the PBX was lost before it confirmed the new "
                                                      "password: it may or may not have been changed.")
                                     : QStringLiteral("The connection to the PBX was lost before the new password was "
                                                      "sent: your password has not been changed.");
        ChangePassDialog d;
        d.onShowChangePassDialogRequested(voluntary);
        type(d, "Abcdef1!", "Abcdef1!");
        ok(d);
        QVERIFY(!d.isVisible());

        d.onChangeUnconfirmed(sent);
        QVERIFY(d.isVisible());
        QCOMPARE(d.isVoluntary(), voluntary);
        QCOMPARE(field(d, "lineEdit_newPass1")->text(), QString());
        QCOMPARE(field(d, "lineEdit_newPass2")->text(), QString());
        const QString news = hint(d);
        QCOMPARE(news.startsWith(english.left(40)), language == QLatin1String("en"));
        if (language == QLatin1String("en"))
            QVERIFY2(news.startsWith(english), qPrintable(news));
        // it does not go by itself
        QVERIFY(!d.isHintShowing());
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            QApplication::processEvents();
            const QStringList clipped = WindowShots::clippedTexts(&d);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
            if ((language == QLatin1String("en") || language == QLatin1String("pl")) && voluntary)
                WindowShots::save(&d, QStringLiteral("changepassdialog-%1-%2").arg(sent ? "unconfirmed" : "notsent", language), dark);
        }
        WindowShots::applyLook(false);
        QCOMPARE(hint(d), news);

        // typing brings the rules back
        QTest::keyClicks(field(d, "lineEdit_newPass1"), QStringLiteral("A"));
        QVERIFY(hint(d) != news);
        cancel(d);
        // ... and so does the next opening
        d.onChangeUnconfirmed(sent);
        QCOMPARE(hint(d), news);
        cancel(d);
        d.onShowChangePassDialogRequested(voluntary);
        QVERIFY(hint(d) != news);
        cancel(d);
    }

    void screenshots()
    {
        ChangePassDialog d;
        for (bool voluntary : {false, true}) {
            for (bool dark : {false, true}) {
                WindowShots::applyLook(dark);
                d.onShowChangePassDialogRequested(voluntary);
                QApplication::processEvents();
                const QString name = voluntary ? QStringLiteral("changepassdialog-voluntary")
                                               : QStringLiteral("changepassdialog-required");
                QStringList clipped = WindowShots::clippedTexts(&d);
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
                WindowShots::save(&d, name, dark);
                // a red hint in place of the rules
                type(d, "Abc def1!", QString());
                ok(d);
                clipped = WindowShots::clippedTexts(&d);
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
                WindowShots::save(&d, name + QStringLiteral("-hint"), dark);
                cancel(d);
            }
        }
        WindowShots::applyLook(false);
    }
};

QTEST_MAIN(TestChangePassDialog)
#include "tst_changepassdialog.moc"
