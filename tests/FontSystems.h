#pragma once

#include <QString>
#include <QtGlobal>

// The font systems the tests run on (tests/fonts/), each named by the entry
// in BUCHSTABENFELD_TEST_FONTS beside its FONTCONFIG_FILE, and what draws
// the form's families there.
struct TFontSystem
{
    // What draws "MS Sans Serif", the form's, and "Times New Roman", the
    // heading's.
    QString Sans;
    QString Serif;
};

inline TFontSystem FontSystem()
{
    using namespace Qt::StringLiterals;
    const QString name = qEnvironmentVariable("BUCHSTABENFELD_TEST_FONTS");
    // Only the stand-ins: the Liberation fonts of the same metrics.
    if (name == u"stand-ins")
        return {u"Liberation Sans"_s, u"Liberation Serif"_s};
    // Microsoft's core fonts beside them: the heading's own family, while
    // MS Sans Serif, which they lack, still has its stand-in.
    if (name == u"core-fonts")
        return {u"Liberation Sans"_s, u"Times New Roman"_s};
    qFatal("BUCHSTABENFELD_TEST_FONTS names no font system of the tests: \"%s\"", qPrintable(name));
}
