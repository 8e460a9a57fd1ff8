#pragma once
// The search-and-dial line: Return, Up and Down go to its owner instead of the editor,
// Shift+Return counts as a plain Return, and Escape clears the line and leaves it.

#include <QLineEdit>

class LineEdit_EnterSensitive : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // While set (the default) a plain Return goes to the owner and Ctrl+Return to the editor;
    // cleared, the other way round.
    void setReturnFlag(bool on) { m_returnFlag = on; }
    bool returnFlag() const { return m_returnFlag; }

signals:
    void extraKeyPressed(QKeyEvent* event);
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_returnFlag = true;
};
