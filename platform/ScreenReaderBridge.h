#pragma once

#include <QStringView>

class QVersionNumber;
class QWidget;

// What Qt's bridge to the screen readers tells them by itself, so that the
// program need not tell it a second time. It depends on the Qt the program
// runs with, not the one it was built with, and on the window system.
struct TScreenReaderBridge
{
    // A focused control's new caption: AT-SPI's bridge tells it from Qt 6.8
    // on; Windows' UI Automation bridge of Qt 6.8 tells it of a combo box's
    // only.
    bool TellsFocusedCaptionChange = false;
    // When a list takes the focus, AT-SPI's bridge tells of the line under
    // the cursor first and of the list after it, so a screen reader names the
    // list and leaves the line unsaid. UI Automation's tells of the line alone.
    bool TellsLineBeforeList = false;

    // Whether a screen reader hears by itself that the control's caption
    // changed: this bridge tells of a focused control's.
    bool TellsCaptionChangeOf(const QWidget &control) const;

    // The bridge of a platform plugin ("xcb", "wayland", "windows", …) in
    // the given version of Qt.
    static TScreenReaderBridge Of(QStringView platformName, const QVersionNumber &qtVersion);
    // The bridge of this run.
    static TScreenReaderBridge Current();
};
