#pragma once

#include <QFont>

// At 8 points a smoothed umlaut's dots blur into each other and into the
// letter. Drawn crisp on the pixel grid by the font's own hinting, they stand
// clear, as on the desktop the form was made for. Only the rendering is set:
// family and size still come from the parent.
inline QFont CrispFont()
{
    QFont crisp;
    crisp.setStyleStrategy(QFont::NoAntialias);
    crisp.setHintingPreference(QFont::PreferFullHinting);
    return crisp;
}
