// What the Windows build's Qt finds of the form's font families and their
// stand-ins on the system it runs on, and which family draws each of the
// form's fonts, with the program's choice and with Qt's alone (no stand-in
// named to it).
#include "platform/FormFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    for (const char *family : {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "Times New Roman",
                               "Liberation Serif"}) {
        const QString name = QString::fromLatin1(family);
        std::printf("family %s: %s\n", family,
                    !QFontDatabase::hasFamily(name)             ? "missing"
                    : QFontDatabase::isSmoothlyScalable(name) ? "outlines"
                                                              : "bitmap");
    }
    for (const QFont &font : {QFont(QStringLiteral("MS Sans Serif"), 8),
                              QFont(QStringLiteral("Times New Roman"), 14, QFont::Bold, true)}) {
        std::printf("font %s: drawn by %s, by Qt alone %s\n", qPrintable(font.family()),
                    qPrintable(QFontInfo(FormFonts::InstalledFont(font)).family()), qPrintable(QFontInfo(font).family()));
    }
    return 0;
}
