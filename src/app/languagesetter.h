#pragma once
// Chooses the interface language once per process: installs the translation file
// "nimbletalker_<code>" from the program's folder and Qt's own translation of the same language
// from the system's Qt translations, and sets the default locale.

#include <QObject>
#include <QString>

class QTranslator;

class LanguageSetter : public QObject
{
    Q_OBJECT

public:
    enum Langs { pl = 0, en = 1, hr = 2, sl = 3, sk = 4 };
    Q_ENUM(Langs)

    explicit LanguageSetter(QObject *parent = nullptr);
    ~LanguageSetter() override;

    void setLanguage(const QString &code);
    // where the translation files are looked for; the program's own folder unless set
    static QString translationsFolder();
    static void setTranslationsFolder(const QString &folder);

private:
    QTranslator *m_translator;
    QTranslator *m_qtTranslator;
};
