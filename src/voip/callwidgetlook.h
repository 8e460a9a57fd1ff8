#pragma once
// The call window's look: its action buttons in one colour per role, the light look with its
// coloured frame and the dark look of the console, and the console's larger buttons.

class QWidget;

namespace Ui {
class CallWidget;
}

class CallWidgetLook
{
public:
    // The dark look only where the program shows it: the stored choice is applied to the whole
    // application in console mode alone, and the standard mode's windows stay light.
    static bool isDark();
    // window: the call window the form was set up on
    static void apply(QWidget *window, Ui::CallWidget *ui);
    static void setLargeButtonSizes(Ui::CallWidget *ui);
};
