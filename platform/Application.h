#pragma once

#include <QApplication>

// The application object: the form's font families mapped onto fonts this
// system has (FormFonts), the classic Windows look, the toolkit's own texts
// in German, and windows and panels announced as such to screen readers.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    // The program's ID on the desktop: its desktop entry's name, and the
    // app_id of its window on Wayland.
    static constexpr const char *DesktopId = BUCHSTABENFELD_DESKTOP_ID;

    TApplication(int &argc, char **argv);
};
