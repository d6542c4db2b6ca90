#include "FailureDisplay.h"

#include <QMessageBox>

void TFailureDisplay::Show(const QString &message)
{
    if (Showing)
        return;
    Showing = true;
    QMessageBox::critical(Window, Window->windowTitle(), message);
    Showing = false;
}
