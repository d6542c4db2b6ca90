#include "Form.h"

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The keyboard comes with the window, so that its access keys work at
    // once, even where no window manager hands the focus to a new window.
    activateWindow();
}
