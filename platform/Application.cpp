#include "Application.h"

#include "FormFonts.h"
#include "FormRoles.h"
#include "WindowSystem.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt and FreeType read the environment as the application object starts,
// and may do so from threads of their own: what the form's fonts need of
// it is settled before, by whatever makes the application object.
int &SettledBeforeQtStarts(int &argc)
{
    FormFonts::KeepUmlautDotsApart();
    return argc;
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(SettledBeforeQtStarts(argc), argv)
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
