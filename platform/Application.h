#pragma once

#include <QApplication>

// The application object: the form's font families mapped onto fonts this
// system has, the classic Windows look, the toolkit's own texts in German,
// and windows and panels announced as such to screen readers.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    // The program's ID on the desktop: its desktop entry's name, and the
    // app_id of its window on Wayland.
    static constexpr const char *DesktopId = BUCHSTABENFELD_DESKTOP_ID;

    // Has FreeType draw the crisp umlauts of the form's stand-in font with
    // their dots apart. FreeType reads the environment whenever Qt makes it
    // ready, maybe from a thread of Qt's: call this before the application
    // object exists.
    static void KeepUmlautDotsApart();

    TApplication(int &argc, char **argv);

    // The font, with each of its families that this system lacks replaced by
    // its stand-in. Qt would find the stand-in too, but only after asking the
    // font configuration which installed fonts come closest to the missing
    // family, a question that grows with the fonts installed. A control given
    // one of the form's fonts takes it through UseInstalledFamilies, before
    // its text is laid out.
    static QFont InstalledFont(const QFont &font);
    static void UseInstalledFamilies(QWidget *control);
};
