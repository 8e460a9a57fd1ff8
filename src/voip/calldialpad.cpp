/*
 * Drives the dialer frame of the call window and its line of digits. The pad's height is kept
 * here, and the window is told to apply it after each change made by setHidden().
 */
#include "calldialpad.h"
#include "ui_callwidget.h"

#include "callwidget.h"

namespace {

constexpr int kDialPadHeight = 214;
// With 33 characters in the line, one more digit pushes out the oldest.
constexpr int kDigitsKept = 33;

} // namespace

CallDialPad::CallDialPad(CallWidget &window, Ui::CallWidget *ui) : m_window(window), ui(ui) {}

void CallDialPad::toggle()
{
    setHidden(!ui->frame_dialer->isHidden());
}

void CallDialPad::setHidden(bool hide)
{
    if (!hide) {
        ui->frame_dialer->show();
        ui->textEdit_digits->clear();
        // Set before applyHeight(), so that the window finds the new value in height().
        m_height = kDialPadHeight;
        m_window.applyHeight();
    } else if (!ui->frame_dialer->isHidden()) {
        ui->frame_dialer->hide();
        m_height = 0;
        m_window.applyHeight();
    }
}

void CallDialPad::addDigit(const QString &digit)
{
    QString digits = ui->textEdit_digits->toPlainText() + digit;
    digits.remove(QLatin1Char('\n'));
    ui->textEdit_digits->setPlainText(digits.right(kDigitsKept));
    ui->textEdit_digits->moveCursor(QTextCursor::End);
}

void CallDialPad::reset()
{
    m_height = 0;
    ui->frame_dialer->hide();
    ui->textEdit_digits->clear();
}
