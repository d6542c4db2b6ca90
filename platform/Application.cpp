#include "Application.h"

#include <QAccessibleWidget>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QRawFont>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <QtEndian>

#include <memory>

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

#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
// Liberation Sans from version 2 on keeps the two dots of a crisp umlaut
// apart only under FreeType's classic TrueType interpreter; under the one
// FreeType takes by default, those of "Ö" run into one at 8 points. FreeType
// reads which to take when Qt opens its first font in a thread, so the font
// is looked at in a thread of its own, before the program draws any text.
// What the user has set in FREETYPE_PROPERTIES stands.
void KeepUmlautDotsApart()
{
    if (qEnvironmentVariableIsSet("FREETYPE_PROPERTIES"))
        return;
    bool needsClassicInterpreter = false;
    const std::unique_ptr<QThread> look(QThread::create([&needsClassicInterpreter] {
        const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        // The font's revision, a 16.16 fixed-point number.
        const QByteArray head = font.fontTable("head");
        constexpr qint32 Revision2 = 2 << 16;
        needsClassicInterpreter = font.familyName().compare(u"Liberation Sans", Qt::CaseInsensitive) == 0
                                  && head.size() >= 8 && qFromBigEndian<qint32>(head.constData() + 4) >= Revision2;
    }));
    look->start();
    look->wait();
    if (needsClassicInterpreter)
        qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
}
#endif

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setDesktopFileName(QLatin1StringView(DesktopId));
    // A substitute stands in only where the form's font family itself is
    // not found, so a system that has the real fonts keeps them.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    // Windows and macOS have Times New Roman. MS Sans Serif is a bitmap font,
    // which Qt 6 cannot draw where it reads fonts through DirectWrite or
    // Core Text; Microsoft Sans Serif, its outline successor of the same
    // design and metrics, comes with both systems.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"));
#else
    // The Liberation fonts have the metrics of the fonts the form was laid
    // out with, so texts keep their widths.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    KeepUmlautDotsApart();
#endif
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
