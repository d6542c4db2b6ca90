#pragma once

#include "FormWords.h"

#include <QList>
#include <QString>
#include <QVersionNumber>

// One run through the window by keyboard, as keys for xdotool, each step
// going on from the last; the focus starts in the list. What a screen reader
// is told after each step is the same through every bridge: %1 and %2 stand
// for the first and the last line of the list. Where the button of the rule
// with a choice is renamed, the message ends with its new caption unless the
// bridge tells of the new caption itself.
struct TAnnouncedStep
{
    const char *Name;
    QString Keys;
    QString Message;
    // The control that has the focus after the step.
    QString Focus;
    // The caption of the button of the rule with a choice after the step.
    QString Caption;
    bool Renamed;
    // The cell the list's first line shows.
    int FirstCell;
};

inline QList<TAnnouncedStep> AnnouncedSteps()
{
    using namespace Qt::StringLiterals;
    using namespace FormWords;
    // A fill's sentence, its first and last line left as %1 and %2.
    const auto fill = [](const char *button, int lines) {
        return Sentence(u"fill").arg(Caption(button)).arg(lines).arg(u"%1"_s, u"%2"_s);
    };
    const QString repeated = fill("BitBtn2", 101).arg(StartLetter, StartLetter);
    const QString opened = Sentence(u"boxOpened");
    const QString same = Sentence(u"sameFill").arg(BoxOpenCaption).arg(101);
    const QString asked = Caption("Button3");
    return {
        {"Zufallszeichen", u"Tab space"_s, fill("Button1", 101), Caption("Button1"), asked, false, 0},
        {"Alt+W", u"alt+w"_s, repeated, Caption("Button1"), asked, false, 0},
        {"Aufsteigend", u"Tab Tab Tab space"_s, fill("Button2", 100), Caption("Button2"), asked, false, 1},
        {"Gleiche Elemente opens the box", u"Tab space"_s, opened, BoxOpenCaption, BoxOpenCaption, true, 1},
        {"Absteigend", u"Tab space"_s, fill("Button4", 100), Caption("Button4"), BoxOpenCaption, false, 1},
        {"Füllen", u"shift+Tab space"_s, same.arg(StartLetter), FilledCaption, FilledCaption, true, 0},
        {"Wiederholen", u"shift+Tab shift+Tab space"_s, repeated, Caption("BitBtn2"), FilledCaption, false, 0},
        {"Gleiche Elemente opens the box again", u"Tab Tab space"_s, opened, BoxOpenCaption, BoxOpenCaption, true, 0},
        {"Füllen with an empty box", u"Tab Tab ctrl+a BackSpace shift+Tab shift+Tab space"_s, Sentence(u"nothingTyped"),
         AccessibleName(u"Edit1"), BoxOpenCaption, false, 0},
        // A space is heard by its name, not as a pause.
        {"Füllen with a space", u"space shift+Tab shift+Tab space"_s, same.arg(SpaceWord), FilledCaption,
         FilledCaption, true, 0},
    };
}

// Whether the bridge of a platform plugin, in the Qt these tests and the
// program run with, tells a screen reader of a focused button's new caption
// by itself: AT-SPI's does from Qt 6.8 on; UI Automation's, in Qt 6.8, does
// not.
inline bool CaptionToldByBridge(QStringView platformName)
{
    return platformName == u"xcb" && QVersionNumber::fromString(QLatin1StringView(qVersion())) >= QVersionNumber(6, 8);
}

// What a screen reader is told after the step through that bridge.
inline QString HeardMessage(const TAnnouncedStep &step, QStringView platformName)
{
    if (!step.Renamed || CaptionToldByBridge(platformName))
        return step.Message;
    return step.Message + u' ' + FormWords::Sentence(u"captionNews").arg(step.Caption);
}
