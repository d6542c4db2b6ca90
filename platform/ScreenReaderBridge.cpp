#include "ScreenReaderBridge.h"

#include <QGuiApplication>
#include <QVersionNumber>
#include <QWidget>

TScreenReaderBridge TScreenReaderBridge::Of(QStringView platformName, const QVersionNumber &qtVersion)
{
    // X11 and Wayland speak AT-SPI; others, UI Automation on Windows and
    // Cocoa's on macOS among them, are not taken to tell any of it.
    const bool atSpi = platformName == u"xcb" || platformName.startsWith(u"wayland");
    return {atSpi && qtVersion >= QVersionNumber(6, 8), atSpi};
}

bool TScreenReaderBridge::TellsCaptionChangeOf(const QWidget &control) const
{
    return TellsFocusedCaptionChange && control.hasFocus();
}

TScreenReaderBridge TScreenReaderBridge::Current()
{
    static const TScreenReaderBridge current =
        Of(QGuiApplication::platformName(), QVersionNumber::fromString(QLatin1StringView(qVersion())));
    return current;
}
