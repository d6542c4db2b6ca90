#include "FormFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <span>

#ifdef BUCHSTABENFELD_FREEDESKTOP
#include <fontconfig/fontconfig.h>
#endif

namespace {

// A family of the form's, and what draws it where the system cannot.
struct TFormFamily
{
    const char *Family;
    // Best first: for the sans serif, Microsoft Sans Serif, the outline font
    // of MS Sans Serif's own design and metrics, which Windows has; Liberation
    // Sans, which has Arial's metrics, the nearest that Linux has and Wine
    // takes from it; and Arial, which every Windows and macOS has. For the
    // serif, Liberation Serif, of Times New Roman's metrics.
    std::span<const char *const> StandIns;
    // What Qt falls back on where not even a stand-in is there: never a
    // serif for the sans serif.
    QFont::StyleHint Kind;
};

// The stand-in whose crisp umlauts need FreeType's classic interpreter.
constexpr const char *LiberationSans = "Liberation Sans";
constexpr const char *SansSerifStandIns[] = {"Microsoft Sans Serif", LiberationSans, "Arial"};
constexpr const char *SerifStandIns[] = {"Liberation Serif"};
// MS Sans Serif is a bitmap font on Windows, drawn at its few sizes only,
// which do not scale with the screen; Times New Roman is missing on Linux
// and under Wine.
constexpr TFormFamily FormFamilies[] = {
    {"MS Sans Serif", SansSerifStandIns, QFont::SansSerif},
    {"Times New Roman", SerifStandIns, QFont::Serif},
};
constexpr const TFormFamily &SansSerif = FormFamilies[0];

const TFormFamily *FormFamily(const QString &family)
{
    const auto found = std::find_if(std::cbegin(FormFamilies), std::cend(FormFamilies), [&family](const TFormFamily &form) {
        return family.compare(QLatin1StringView(form.Family), Qt::CaseInsensitive) == 0;
    });
    return found == std::cend(FormFamilies) ? nullptr : found;
}

// Installed, and drawn at any size from its outlines. Asked of the font
// database's own list: hasFamily would first have the font configuration
// resolve the name as an alias, which costs as much as the rest of this.
bool Drawable(const QString &family)
{
    return QFontDatabase::isSmoothlyScalable(family);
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

// The files of the outline fonts of a family, by its own name: those Qt
// finds it by.
QStringList OutlineFontFiles(const char *family)
{
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_SCALABLE, FcTypeBool, FcTrue,
                                        static_cast<char *>(nullptr));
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
// fonts are listed by family rather than matched: matching weighs every
// installed font, which on a desktop with thousands costs as much as all
// the rest. What the user has set in FREETYPE_PROPERTIES stands.
void FormFonts::KeepUmlautDotsApart()
{
#ifdef BUCHSTABENFELD_FREEDESKTOP
    if (qEnvironmentVariableIsSet("FREETYPE_PROPERTIES") || !FcInit() || !OutlineFontFiles(SansSerif.Family).isEmpty())
        return;
    for (const char *standIn : SansSerif.StandIns) {
        const QStringList files = OutlineFontFiles(standIn);
        if (files.isEmpty())
            continue;
        constexpr qint32 Revision2 = 2 << 16;
        if (QLatin1StringView(standIn) == QLatin1StringView(LiberationSans)
            && std::any_of(files.cbegin(), files.cend(), [](const QString &file) { return FontRevision(file) >= Revision2; }))
            qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
        return;
    }
#endif
}

// A substitute stands in only where the family itself is not found, so a
// system that has the real fonts keeps them.
void FormFonts::InsertStandIns()
{
    for (const TFormFamily &form : FormFamilies) {
        QStringList standIns;
        for (const char *standIn : form.StandIns)
            standIns.append(QString::fromLatin1(standIn));
        QFont::insertSubstitutions(QString::fromLatin1(form.Family), standIns);
    }
}

QFont FormFonts::InstalledFont(const QFont &font)
{
    QStringList families;
    bool replaced = false;
    std::optional<QFont::StyleHint> fallback;
    for (const QString &family : font.families()) {
        const TFormFamily *form = FormFamily(family);
        if (!form || Drawable(family)) {
            families += family;
            continue;
        }
        replaced = true;
        const auto standIn = std::find_if(form->StandIns.begin(), form->StandIns.end(),
                                          [](const char *name) { return Drawable(QString::fromLatin1(name)); });
        if (standIn != form->StandIns.end()) {
            families += QString::fromLatin1(*standIn);
        } else {
            families += family;
            fallback = form->Kind;
        }
    }
    if (!replaced)
        return font;
    QFont drawn(font);
    drawn.setFamilies(families);
    if (fallback)
        drawn.setStyleHint(*fallback, font.styleStrategy());
    return drawn;
}

void FormFonts::UseInstalledFamilies(QWidget *control)
{
    // Only a family of the form's is ever swapped; a control that inherits
    // its font mostly has none, and need not have its families looked up.
    const QStringList families = control->font().families();
    if (std::none_of(families.cbegin(), families.cend(), [](const QString &family) { return FormFamily(family); }))
        return;
    const QFont drawn = InstalledFont(control->font());
    if (drawn != control->font())
        control->setFont(drawn);
}

QFont FormFonts::CrispFont()
{
    QFont crisp;
    crisp.setStyleStrategy(QFont::NoAntialias);
    crisp.setHintingPreference(QFont::PreferFullHinting);
    return crisp;
}
