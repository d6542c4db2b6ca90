#pragma once

#include "ControlWatch.h"

// A form's access keys as the desktop it comes from has them: an access key
// presses its button at once, not after the pressed look that Qt gives a
// mnemonic; and while a button has the focus, a button's access letter
// alone presses it too.
class TAccessKeys : public TControlWatch
{
    Q_OBJECT

public:
    using TControlWatch::TControlWatch;

protected:
    bool ControlEvent(QWidget *control, QEvent *event) override;
};
