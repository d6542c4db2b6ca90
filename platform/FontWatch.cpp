#include "FontWatch.h"

#include "FormFonts.h"

#include <QEvent>

bool TFontWatch::ControlEvent(QWidget *control, QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        FormFonts::UseInstalledFamilies(control);
    return false;
}
