#include "Application.h"

#include "Announcer.h"
#include "FormFonts.h"
#include "WindowSystem.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    EndWindowSystemQuestion();
    setDesktopFileName(QLatin1StringView(DesktopId));
    FormFonts::InsertStandIns();
    // Qt's Windows style draws group boxes, buttons and scroll bars the way
    // the desktop this program comes from does.
    setStyle(QStringLiteral("Windows"));
    // The program speaks German in every locale, and so do the texts that Qt
    // draws itself: context menus, message box buttons, shortcut names.
    auto *qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    InstallFormRoles();
}
