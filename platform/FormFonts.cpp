#include "FormFonts.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#ifdef BUCHSTABENFELD_FREEDESKTOP
#include <fontconfig/fontconfig.h>
#else
#include <QFontDatabase>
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

// The outlines of a family installed by that name, which draw it at any
// size: their revision (a 16.16 fixed-point number, 0 where the fonts do not
// say), or none where the system has no such outlines.
std::optional<qint32> Outlines(const char *family)
{
#ifdef BUCHSTABENFELD_FREEDESKTOP
    // Listed by family rather than matched: matching weighs every installed
    // font, which on a desktop with thousands costs as much as all the rest.
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_SCALABLE, FcTypeBool, FcTrue,
                                        static_cast<char *>(nullptr));
    FcObjectSet *versions = FcObjectSetBuild(FC_FONTVERSION, static_cast<char *>(nullptr));
    FcFontSet *fonts = FcFontList(nullptr, pattern, versions);
    std::optional<qint32> revision;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        int version = 0;
        FcPatternGetInteger(fonts->fonts[i], FC_FONTVERSION, 0, &version);
        revision = std::max(revision.value_or(0), qint32(version));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(versions);
    FcPatternDestroy(pattern);
    return revision;
#else
    // Asked of the font database's own list: hasFamily would first have the
    // system resolve the name as an alias, which costs as much as the rest.
    return QFontDatabase::isSmoothlyScalable(QString::fromLatin1(family)) ? std::optional<qint32>(0) : std::nullopt;
#endif
}

// What draws one of the form's families on this system: the family itself
// where the system has its outlines, else the first of its stand-ins that
// it has; no family where it has none of them.
struct TDrawnBy
{
    QString Family;
    qint32 Revision = 0;
};

// Chosen once, the first time it is asked, from the one font configuration
// that Qt draws from: on Linux fontconfig's, which the program asks before
// Qt starts; elsewhere Qt's own database, once the application object exists.
const std::array<TDrawnBy, std::size(FormFamilies)> &DrawnBy()
{
    static const std::array<TDrawnBy, std::size(FormFamilies)> chosen = [] {
        std::array<TDrawnBy, std::size(FormFamilies)> drawn;
#ifdef BUCHSTABENFELD_FREEDESKTOP
        if (!FcInit())
            return drawn;
#endif
        for (std::size_t form = 0; form < std::size(FormFamilies); ++form) {
            std::vector<const char *> candidates{FormFamilies[form].Family};
            candidates.insert(candidates.end(), FormFamilies[form].StandIns.begin(), FormFamilies[form].StandIns.end());
            for (const char *candidate : candidates) {
                if (const std::optional<qint32> revision = Outlines(candidate)) {
                    drawn[form] = {QString::fromLatin1(candidate), *revision};
                    break;
                }
            }
        }
        return drawn;
    }();
    return chosen;
}

const TDrawnBy &DrawnBy(const TFormFamily &form)
{
    return DrawnBy()[std::size_t(&form - std::cbegin(FormFamilies))];
}

} // namespace

// Liberation Sans from version 2 on keeps the two dots of a crisp umlaut
// apart only under FreeType's classic TrueType interpreter; under the one
// FreeType takes by default, those of "Ö" run into one at 8 points. FreeType
// sets its interpreter for a whole process, and Qt owns its FreeType: the
// setting names the TrueType driver alone, which no other font of the form
// is drawn by. What the user has set in FREETYPE_PROPERTIES stands.
void FormFonts::KeepUmlautDotsApart()
{
#ifdef BUCHSTABENFELD_FREEDESKTOP
    constexpr qint32 Revision2 = 2 << 16;
    const TDrawnBy &sansSerif = DrawnBy(SansSerif);
    if (!qEnvironmentVariableIsSet("FREETYPE_PROPERTIES") && sansSerif.Family == QLatin1StringView(LiberationSans)
        && sansSerif.Revision >= Revision2)
        qputenv("FREETYPE_PROPERTIES", "truetype:interpreter-version=35");
#endif
}

// Qt's own lookups of a family of the form's find what the form draws it
// with; a system that has the real fonts keeps them.
void FormFonts::InsertStandIns()
{
    for (const TFormFamily &form : FormFamilies) {
        const QString &drawnBy = DrawnBy(form).Family;
        if (!drawnBy.isEmpty() && drawnBy != QLatin1StringView(form.Family))
            QFont::insertSubstitution(QString::fromLatin1(form.Family), drawnBy);
    }
}

QFont FormFonts::InstalledFont(const QFont &font)
{
    QStringList families;
    std::optional<QFont::StyleHint> fallback;
    for (const QString &family : font.families()) {
        const TFormFamily *form = FormFamily(family);
        const QString drawnBy = form ? DrawnBy(*form).Family : family;
        if (form && drawnBy.isEmpty()) {
            // Neither the family nor a stand-in is there: Qt is to find a
            // face of the same kind.
            fallback = form->Kind;
            families += family;
        } else {
            families += drawnBy;
        }
    }
    if (families == font.families() && !fallback)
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
