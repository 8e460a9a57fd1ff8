#pragma once
// The strip under the main window's row of tab buttons: a bar marks the button of the page the
// stack shows, and dots draw attention to unseen news on the first and third button.

#include <QRect>
#include <QWidget>

class QStackedWidget;

class WidgetBehindButtons : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The flags belong to the window that calls this and must outlive the strip.
    void init(QStackedWidget* stack, bool* firstFlag, bool* secondFlag);
    // Three buttons while the call-centre tab is shown, two otherwise.
    void setCcTabVisible(bool visible);

    // Bar of the current page for a strip w x h with the given number of buttons (2 or 3),
    // from its first to its last pixel; an empty rectangle when no button is marked.
    static QRect barRect(int page, int width, int height, bool threeButtons);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStackedWidget* m_stack = nullptr;
    bool* m_firstFlag = nullptr;
    bool* m_secondFlag = nullptr;
    int m_buttons = 2;
    bool m_threeButtons = false;
};
