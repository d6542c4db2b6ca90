#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <iterator>

// The form as described, at 96 dpi, for every test that looks at it: where
// it opens and its outer size, frame included, and each control, its
// stand-in class, parent, place and size inside its parent, and its caption.
// The heading is sized to its text: its size is the one it was laid out
// with, which the fonts of the same metrics give it within a few pixels.
// (wayland.sh reads the outer rectangle from here too.)

inline constexpr QRect FormOuter(192, 107, 611, 495);

struct TControlRow
{
    const char *Name;
    const char *ClassName;
    const char *Parent;
    QRect Geometry;
    const char *Text;
    bool SizedToText = false;
};

inline constexpr TControlRow FormRows[] = {
    {"Panel1", "QFrame", "Form1", {0, 0, 601, 457}, ""},
    {"Label1", "QLabel", "Panel1", {88, 32, 433, 22}, "Füllen eines Feldes der Mächtigkeit n mit Buchstaben", true},
    {"ListBox1", "TListBox", "Panel1", {16, 80, 121, 265}, ""},
    {"GroupBox1", "QGroupBox", "Panel1", {368, 80, 185, 249}, "Programmsteuerung"},
    {"Button1", "QPushButton", "GroupBox1", {24, 24, 137, 25}, "Zufallszeichen"},
    {"BitBtn1", "TBitBtn", "GroupBox1", {24, 216, 137, 25}, "S&chließen"},
    {"BitBtn2", "TBitBtn", "GroupBox1", {24, 184, 137, 25}, "&Wiederholen"},
    {"Button2", "QPushButton", "GroupBox1", {24, 56, 137, 25}, "Aufsteigend"},
    {"Button3", "QPushButton", "GroupBox1", {24, 144, 137, 25}, "Gleiche Elemente"},
    {"Button4", "QPushButton", "GroupBox1", {24, 88, 137, 25}, "Absteigend"},
    {"Edit1", "TEdit", "Panel1", {280, 224, 49, 21}, "A"},
};

// A control's place and size in the form's inside, which Panel1 fills.
inline QRect ControlRect(const char *name)
{
    const auto row = [](const char *wanted) {
        for (const TControlRow &control : FormRows)
            if (QLatin1StringView(control.Name) == QLatin1StringView(wanted))
                return control;
        qFatal("no control %s in the form", wanted);
    };
    const TControlRow control = row(name);
    const QLatin1StringView parent(control.Parent);
    if (parent == QLatin1StringView("Form1") || parent == QLatin1StringView("Panel1"))
        return control.Geometry;
    return control.Geometry.translated(ControlRect(control.Parent).topLeft());
}

// Where to click a control on the screen, for a form whose inside begins at
// formCorner.
inline QPoint ControlCentre(QPoint formCorner, const char *name)
{
    const QRect control = ControlRect(name);
    return formCorner + control.topLeft() + QPoint(control.width() / 2, control.height() / 2);
}
