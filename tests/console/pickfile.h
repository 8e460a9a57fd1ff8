#pragma once
// The answer to the desktops' file dialogs: the given path typed into the dialog until it closes.

#include "modalscript.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

// proposed, when given: the file the dialog proposed before the path was typed
inline ModalScript::Step pickFile(const QString &file, QString *proposed = nullptr)
{
    return ModalScript::on<QFileDialog>([file, proposed](QFileDialog *d) {
        if (proposed)
            *proposed = d->selectedFiles().value(0);
        // Qt's own dialog leaves its name field alone in selectFile once the field has the
        // focus: the path is typed into the field, and typed again until the dialog closes
        auto *retry = new QTimer(d);
        QObject::connect(retry, &QTimer::timeout, d, [d, file] {
            if (!d->isVisible() || QApplication::activeModalWidget() != d)
                return;
            if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(file);
            else
                d->selectFile(file);
            QMetaObject::invokeMethod(d, "accept");
        });
        retry->start(20);
        return true;
    });
}
