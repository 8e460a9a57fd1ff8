#include "languagesetter.h"

#include "appglobals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaEnum>
#include <QTranslator>

namespace {
QString s_translationsFolder;
}

LanguageSetter::LanguageSetter(QObject *parent)
    : QObject(parent), m_translator(new QTranslator), m_qtTranslator(new QTranslator)
{
}

LanguageSetter::~LanguageSetter()
{
    QCoreApplication::removeTranslator(m_translator);
    QCoreApplication::removeTranslator(m_qtTranslator);
    delete m_translator;
    delete m_qtTranslator;
}

QString LanguageSetter::translationsFolder()
{
    if (!s_translationsFolder.isEmpty())
        return s_translationsFolder;
    // a built program has its translations beside it; an installed one (<prefix>/bin) in its
    // data folder, <prefix>/share/nimbletalker/translations
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString pattern = QStringLiteral("nimbletalker_*.qm");
    if (!QDir(programFolder).entryList({pattern}, QDir::Files).isEmpty())
        return programFolder;
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/../share/nimbletalker/translations"));
    return QDir(installed).entryList({pattern}, QDir::Files).isEmpty() ? programFolder : installed;
}

void LanguageSetter::setTranslationsFolder(const QString &folder) { s_translationsFolder = folder; }

void LanguageSetter::setLanguage(const QString &given)
{
    // "-l=PL" and "-l=pl" are the same language
    const QString code = given.trimmed().toLower();
    const int value = QMetaEnum::fromType<Langs>().keyToValue(code.toUtf8().constData());
    QString localeName = QStringLiteral("en_US");
    if (value == pl) {
        localeName = QStringLiteral("pl_PL");
        AppGlobals::setPolishLanguage(true);
    } else if (value == hr) {
        localeName = QStringLiteral("hr_HR");
    } else if (value == sl) {
        localeName = QStringLiteral("sl_SI");
    } else if (value == sk) {
        localeName = QStringLiteral("sk_SK");
    }
    qDebug() << "LanguageSetter::setLanguage"
             << "Bede ladowal jezyk:" << code << value;
    QLocale::setDefault(QLocale(localeName));
    // looked up in the program's own folders, never in the working directory
    if (m_translator->load(QStringLiteral("nimbletalker_") + code, translationsFolder())) {
        const bool installed = QCoreApplication::installTranslator(m_translator);
        qDebug() << "LanguageSetter::setLanguage"
                 << "Ladowanie tlumaczen do jezyka:" << code << "z wynikiem:" << installed;
    }
    // Qt's own texts (a text field's menu, the file dialogs, the standard buttons) from the
    // system's Qt translations, in the same language; English needs none
    if (value != en && value >= 0
        && m_qtTranslator->load(QStringLiteral("qt_") + code, QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_qtTranslator);
    qDebug() << "LanguageSetter::setLanguage"
             << "Ustawiony jezyk:" << code << "Locale:" << QLocale().name();
}
