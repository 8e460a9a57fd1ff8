#pragma once
// The program's modal message box: its standard buttons show the program's own translated
// texts, so they follow the language chosen at start rather than the toolkit's.

#include <QMap>
#include <QMessageBox>

class QMessageBoxMultiLang : public QMessageBox
{
    Q_OBJECT

public:
    explicit QMessageBoxMultiLang(QWidget *parent = nullptr);
    ~QMessageBoxMultiLang() override;

    static StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons, StandardButton defaultButton);
    static StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                      StandardButtons buttons, StandardButton defaultButton);
    static StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons, StandardButton defaultButton);
    static StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                  StandardButtons buttons, StandardButton defaultButton);

    // button texts of the last box built, by StandardButton value
    static const QMap<int, QString> &buttonTexts();
    // builds the box as the static operations do, without running it
    void prepare(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
                 StandardButton defaultButton);

private:
    static StandardButton run(Icon icon, QWidget *parent, const QString &title, const QString &text,
                              StandardButtons buttons, StandardButton defaultButton);
};
