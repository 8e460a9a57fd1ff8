#pragma once
// Acts on the modal boxes and prompts of a window as they open, one step each, in order. A box
// that no step expects is noted ("unexpected: <title>") and rejected, and so is one the next step
// keeps declining past the event limit ("declined: <title>"), so that a test fails instead of
// hanging in a nested event loop.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

class ModalScript : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;

    ModalScript()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::tick);
        m_timer.start();
    }

    ModalScript &then(Step step)
    {
        m_steps << step;
        return *this;
    }
    bool done() const { return m_steps.isEmpty(); }
    QStringList titles() const { return m_titles; }
    QStringList texts() const { return m_texts; }

    // a message box: its title and text are kept, the button pressed
    static Step press(QMessageBox::StandardButton button, ModalScript *script)
    {
        return [button, script](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box || !box->button(button))
                return false;
            script->m_titles << box->windowTitle();
            script->m_texts << box->text();
            // after this step returns: a box the click opens gets answered by the next one
            QTimer::singleShot(0, box->button(button), &QAbstractButton::click);
            return true;
        };
    }

    // a prompt: types the text into its line edit (the one named, or the first) and presses the
    // Ok (or Cancel) button of its button box
    static Step enter(const QString &text, bool ok = true, const QString &editName = QStringLiteral("lineEdit"))
    {
        return [text, ok, editName](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!dialog || qobject_cast<QMessageBox *>(modal))
                return false;
            auto *edit = dialog->findChild<QLineEdit *>(editName);
            if (!edit)
                edit = dialog->findChild<QLineEdit *>();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (!edit || !buttons)
                return false;
            edit->setText(text);
            QTimer::singleShot(0, buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                               &QAbstractButton::click);
            return true;
        };
    }

    // a file dialog: once it has read its folder, the name it proposes goes to *proposed, target
    // is typed as a person types it (the whole path in the name field) and the dialog accepted
    static Step saveAs(const QString &target, QString *proposed)
    {
        auto loaded = std::make_shared<bool>(false);
        auto waited = std::make_shared<QElapsedTimer>();
        return [target, proposed, loaded, waited](QWidget *modal) {
            auto *d = qobject_cast<QFileDialog *>(modal);
            if (!d)
                return false;
            // The dialog reads its folder in the background and then selects the proposed name
            // again: typing before that would be overwritten.
            if (!waited->isValid()) {
                waited->start();
                if (auto *files = d->findChild<QFileSystemModel *>())
                    QObject::connect(files, &QFileSystemModel::directoryLoaded, d, [loaded] { *loaded = true; });
            }
            if (!*loaded && waited->elapsed() < 3000)
                return false;
            QApplication::processEvents();
            if (proposed)
                *proposed = d->selectedFiles().value(0);
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return false;
            name->setText(target);
            QTimer::singleShot(0, d, &QDialog::accept);
            return true;
        };
    }

    // any modal widget of the given class: the function does what the step needs and says
    // whether it took the widget
    template <typename T>
    static Step on(std::function<bool(T *)> act)
    {
        return [act](QWidget *modal) {
            auto *w = qobject_cast<T *>(modal);
            return w && act(w);
        };
    }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            m_current = nullptr;
            m_declined = nullptr;
            return;
        }
        if (modal == m_current)
            return;
        // A prompt whose Ok opened a box is the active modal widget again for a moment after
        // that box closed, before it closes itself: one answered before and open since is acted
        // on only when a later tick (a later pass of the event loop) still finds it.
        if (m_answered.contains(modal) && m_seenAgain != modal) {
            m_seenAgain = modal;
            return;
        }
        m_seenAgain = nullptr;
        if (m_steps.isEmpty()) {
            m_titles << QStringLiteral("unexpected: ") + modal->windowTitle();
            answered(modal);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QTimer::singleShot(0, dialog, &QDialog::reject);
            return;
        }
        if (m_steps.first()(modal)) {
            answered(modal);
            m_steps.removeFirst();
            m_declined = nullptr;
            return;
        }
        // A step that keeps declining the widget (a box that is not the one it waits for, say)
        // would leave the test in the widget's own loop until the entry's time-out, saying
        // nothing: past the tests' event limit the widget is noted and closed instead.
        if (modal != m_declined) {
            m_declined = modal;
            m_declinedSince.start();
        } else if (m_declinedSince.elapsed() > kDeclinedLimitMs) {
            m_titles << QStringLiteral("declined: ") + modal->windowTitle();
            qWarning("ModalScript: no step took %s \"%s\"", modal->metaObject()->className(),
                     qPrintable(modal->windowTitle()));
            answered(modal);
            m_declined = nullptr;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QTimer::singleShot(0, dialog, &QDialog::reject);
        }
    }

    void answered(QWidget *modal)
    {
        m_current = modal;
        if (m_answered.contains(modal))
            return;
        m_answered << modal;
        modal->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, [this](QObject *gone) { m_answered.removeAll(gone); });
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_answered.removeAll(watched);
        return false;
    }

    // (the tests' event limit: a step waits for the widget's own work at most that long)
    static constexpr int kDeclinedLimitMs = 120000;

    QTimer m_timer;
    QList<Step> m_steps;
    // the widget acted on last, while it stays the active modal one
    QPointer<QWidget> m_current;
    // widgets acted on that were not hidden since
    QList<QObject *> m_answered;
    QPointer<QWidget> m_seenAgain;
    // the modal widget the first step has declined so far, and since when
    QPointer<QWidget> m_declined;
    QElapsedTimer m_declinedSince;
    QStringList m_titles;
    QStringList m_texts;
};
