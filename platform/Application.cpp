#include "Application.h"

#include "FormFonts.h"
#include "WindowSystem.h"

#include <QAccessibleWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace {

// A form is a plain widget that is a window; a panel is a plain frame
// inside it. Qt would announce the one as a filler and the other as a
// window.
QAccessibleInterface *FormAccessible(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == u"QWidget" && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == u"QFrame" && !widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Pane);
    return nullptr;
}

} // namespace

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
    QAccessible::installFactory(FormAccessible);
}
