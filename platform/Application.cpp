#include "Application.h"

#include "WindowSystem.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <QtEndian>

#include <algorithm>

#ifdef BUCHSTABENFELD_FREEDESKTOP
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The form's font families, and what stands in for each where the system
// lacks it.
struct TStandIn
{
    const char *Family;
    const char *StandIn;
};

#ifdef BUCHSTABENFELD_FREEDESKTOP
// The Liberation fonts have the metrics of the fonts the form was laid out
// with, so texts keep their widths.
constexpr TStandIn FormFontStandIns[] = {{"MS Sans Serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}};
#else
// Windows and macOS have Times New Roman. MS Sans Serif is a bitmap font,
// which Qt 6 cannot draw where it reads fonts through DirectWrite or Core
// Text; Microsoft Sans Serif, its outline successor of the same design and
// metrics, comes with both systems.
constexpr TStandIn FormFontStandIns[] = {{"MS Sans Serif", "Microsoft Sans Serif"}};
#endif
constexpr const TStandIn &SansSerif = FormFontStandIns[0];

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

#ifdef BUCHSTABENFELD_FREEDESKTOP
// A font file's revision, from its "head" table: a 16.16 fixed-point
// number, 0 where the file does not say.
qint32 FontRevision(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(12);
    if (header.size() < 12)
        return 0;
    const QByteArray tables = file.read(16 * qFromBigEndian<quint16>(header.constData() + 4));
    for (qsizetype table = 0; table + 16 <= tables.size(); table += 16) {
        if (tables.mid(table, 4) != "head")
            continue;
        const QByteArray revision =
            file.seek(qFromBigEndian<quint32>(tables.constData() + table + 8) + 4) ? file.read(4) : QByteArray();
        return revision.size() == 4 ? qFromBigEndian<qint32>(revision.constData()) : 0;
    }
    return 0;
}

// The files of the fonts of a family, by its own name: those Qt finds it by.
QStringList FontFiles(const char *family)
{
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, static_cast<char *>(nullptr));
    FcObjectSet *files = FcObjectSetBuild(FC_FILE, static_cast<char *>(nullptr));
    FcFontSet *fonts = FcFontList(nullptr, pattern, files);
    QStringList paths;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            paths.append(QFile::decodeName(reinterpret_cast<const char *>(file)));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(files);
    FcPatternDestroy(pattern);
    return paths;
}
#endif

} // namespace

// Liberation Sans from version 2 on keeps the two dots of a crisp umlaut
// apart only under FreeType's classic TrueType interpreter; under the one
// FreeType takes by default, those of "Ö" run into one at 8 points. The
// choice is made by the font that stands in where the form's sans serif is
// missing. The fonts are listed by family rather than matched: matching
// weighs every installed font, which on a desktop with thousands costs as
// much as all the rest. What the user has set in FREETYPE_PROPERTIES stands.
void TApplication::KeepUmlautDotsApart()
{
#ifdef BUCHSTABENFELD_FREEDESKTOP
    if (qEnvironmentVariableIsSet("FREETYPE_PROPERTIES") || !FcInit() || !FontFiles(SansSerif.Family).isEmpty())
        return;
    constexpr qint32 Revision2 = 2 << 16;
    const QStringList standIn = FontFiles(SansSerif.StandIn);
    if (std::any_of(standIn.cbegin(), standIn.cend(), [](const QString &file) { return FontRevision(file) >= Revision2; }))
        qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
#endif
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    EndWindowSystemQuestion();
    setDesktopFileName(QLatin1StringView(DesktopId));
    // A substitute stands in only where the form's font family itself is
    // not found, so a system that has the real fonts keeps them.
    for (const TStandIn &font : FormFontStandIns)
        QFont::insertSubstitution(QString::fromLatin1(font.Family), QString::fromLatin1(font.StandIn));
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

QFont TApplication::InstalledFont(const QFont &font)
{
    const QStringList installed = QFontDatabase::families();
    // Qt keeps the stand-ins' names in lower case.
    const auto spelledAsInstalled = [&installed](const QString &family) {
        const auto found = std::find_if(installed.cbegin(), installed.cend(), [&family](const QString &name) {
            return name.compare(family, Qt::CaseInsensitive) == 0;
        });
        return found == installed.cend() ? QString() : *found;
    };
    QStringList families;
    for (const QString &family : font.families()) {
        const QStringList standIns = spelledAsInstalled(family).isEmpty() ? QFont::substitutes(family) : QStringList();
        if (standIns.isEmpty())
            families += family;
        for (const QString &standIn : standIns) {
            const QString spelled = spelledAsInstalled(standIn);
            families += spelled.isEmpty() ? standIn : spelled;
        }
    }
    if (families == font.families())
        return font;
    QFont drawn(font);
    drawn.setFamilies(families);
    return drawn;
}

void TApplication::UseInstalledFamilies(QWidget *control)
{
    // Only a family with a stand-in is ever swapped; a control that inherits
    // its font mostly has none, and need not have its families looked up.
    const QStringList families = control->font().families();
    if (std::none_of(families.cbegin(), families.cend(),
                     [](const QString &family) { return !QFont::substitutes(family).isEmpty(); }))
        return;
    const QFont drawn = InstalledFont(control->font());
    if (drawn.families() != control->font().families())
        control->setFont(drawn);
}
