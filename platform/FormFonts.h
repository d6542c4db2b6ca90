#pragma once

#include <QFont>

class QWidget;

// The form's fonts on whatever system it runs: the families it was laid out
// with, each drawn by the first of its stand-ins that the system has where
// it lacks the family or has it only as a bitmap, and the crisp rendering of
// its small text. One table serves Linux and Windows alike; what draws each
// family is chosen once, from the one font configuration Qt draws from.
namespace FormFonts {

// Has FreeType draw the crisp umlauts of the form's sans-serif stand-in with
// their dots apart. FreeType reads the environment whenever Qt makes it
// ready, maybe from a thread of Qt's: the application object calls this
// before Qt starts.
void KeepUmlautDotsApart();

// Tells Qt what draws each of the form's families, for the fonts it looks
// up itself; called once by the application object.
void InsertStandIns();

// The font, with each of the form's families that this system cannot draw
// replaced by its first stand-in that it can. Qt would find a stand-in too,
// but only after asking the font configuration which installed fonts come
// closest to the missing family, a question that grows with the fonts
// installed; and it keeps a bitmap font, which does not scale with the
// screen. A control given one of the form's fonts takes it through
// UseInstalledFamilies, before its text is laid out.
QFont InstalledFont(const QFont &font);
void UseInstalledFamilies(QWidget *control);

// At 8 points a smoothed umlaut's dots blur into each other and into the
// letter. Drawn crisp on the pixel grid by the font's own hinting, they stand
// clear, as on the desktop the form was made for. Only the rendering is set:
// family and size still come from the parent.
QFont CrispFont();

} // namespace FormFonts
