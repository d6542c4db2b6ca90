#pragma once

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
    return {
        {"Zufallszeichen", u"Tab space"_s, u"Zufallszeichen: 101 Zeilen, von %1 bis %2"_s, u"Zufallszeichen"_s,
         u"Gleiche Elemente"_s, false, 0},
        {"Alt+W", u"alt+w"_s, u"Wiederholen: 101 Zeilen, von A bis A"_s, u"Zufallszeichen"_s, u"Gleiche Elemente"_s,
         false, 0},
        {"Aufsteigend", u"Tab Tab Tab space"_s, u"Aufsteigend: 100 Zeilen, von %1 bis %2"_s, u"Aufsteigend"_s,
         u"Gleiche Elemente"_s, false, 1},
        {"Gleiche Elemente opens the box", u"Tab space"_s, u"Eingabefeld für das Zeichen geöffnet."_s, u"Füllen"_s,
         u"Füllen"_s, true, 1},
        {"Absteigend", u"Tab space"_s, u"Absteigend: 100 Zeilen, von %1 bis %2"_s, u"Absteigend"_s, u"Füllen"_s,
         false, 1},
        {"Füllen", u"shift+Tab space"_s, u"Füllen: 101 Zeilen mit A."_s, u"Gleiche Zeichen"_s, u"Gleiche Zeichen"_s,
         true, 0},
        {"Wiederholen", u"shift+Tab shift+Tab space"_s, u"Wiederholen: 101 Zeilen, von A bis A"_s, u"Wiederholen"_s,
         u"Gleiche Zeichen"_s, false, 0},
        {"Gleiche Elemente opens the box again", u"Tab Tab space"_s, u"Eingabefeld für das Zeichen geöffnet."_s,
         u"Füllen"_s, u"Füllen"_s, true, 0},
        {"Füllen with an empty box", u"Tab Tab ctrl+a BackSpace shift+Tab shift+Tab space"_s,
         u"Bitte zuerst ein Zeichen eingeben. Der Fokus steht im Eingabefeld."_s, u"Zeichen für gleiche Elemente"_s,
         u"Füllen"_s, false, 0},
        // A space is heard by its name, not as a pause.
        {"Füllen with a space", u"space shift+Tab shift+Tab space"_s, u"Füllen: 101 Zeilen mit Leerzeichen."_s,
         u"Gleiche Zeichen"_s, u"Gleiche Zeichen"_s, true, 0},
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
    return step.Message + QStringLiteral(" Die Schaltfläche heißt jetzt %1.").arg(step.Caption);
}
