#pragma once

#include "ControlWatch.h"

// A font family that a form or any of its controls is given and the system
// lacks is drawn by its stand-in (FormFonts), as soon as it is given, before
// the text is measured: otherwise it would be looked for among all
// installed fonts.
class TFontWatch : public TControlWatch
{
    Q_OBJECT

public:
    using TControlWatch::TControlWatch;

protected:
    bool ControlEvent(QWidget *control, QEvent *event) override;
};
