#include "Graphemes.h"

#include "UnicodeRuns.h"

#include <array>
#include <cstdint>

namespace {

// Each property as the data files name its values.
enum class TGraphemeBreak : std::uint8_t {
    Other, CR, LF, Control, Extend, ZWJ, Regional_Indicator, Prepend, SpacingMark, L, V, T, LV, LVT
};
enum class TPictographic : std::uint8_t { No, Extended_Pictographic };
enum class TConjunct : std::uint8_t { None, Consonant, Extend, Linker };

#include "field/GraphemeProperties.inc"

struct TProperties
{
    explicit TProperties(char32_t codePoint)
        : Break(Lookup<TGraphemeBreak>(GraphemeBreakRuns, codePoint)),
          Pictographic(Lookup<TPictographic>(PictographicRuns, codePoint) == TPictographic::Extended_Pictographic),
          Conjunct(Lookup<TConjunct>(ConjunctRuns, codePoint))
    {
    }

    TGraphemeBreak Break;
    bool Pictographic;
    TConjunct Conjunct;
};

// What the rules need to know of the cluster so far, beyond its last code
// point.
class TClusterSoFar
{
public:
    explicit TClusterSoFar(const TProperties &first) : Last(first) { Take(first); }

    // Whether the cluster goes on with next (rules GB3 to GB999).
    bool GoesOnWith(const TProperties &next) const
    {
        using enum TGraphemeBreak;
        const TGraphemeBreak a = Last.Break;
        const TGraphemeBreak b = next.Break;
        if (a == CR && b == LF)
            return true;
        if (a == CR || a == LF || a == Control || b == CR || b == LF || b == Control)
            return false;
        if (a == L && (b == L || b == V || b == LV || b == LVT))
            return true;
        if ((a == LV || a == V) && (b == V || b == T))
            return true;
        if ((a == LVT || a == T) && b == T)
            return true;
        if (b == Extend || b == ZWJ || b == SpacingMark || a == Prepend)
            return true;
        if (LinkedConsonant && next.Conjunct == TConjunct::Consonant)
            return true;
        if (PictographicJoiner && next.Pictographic)
            return true;
        return a == Regional_Indicator && b == Regional_Indicator && RegionalIndicators % 2 == 1;
    }

    void Take(const TProperties &next)
    {
        using enum TGraphemeBreak;
        // A pictograph, its extending marks, then a zero-width joiner (GB11).
        PictographicJoiner = Pictographic && next.Break == ZWJ;
        Pictographic = next.Pictographic || (Pictographic && next.Break == Extend);
        // A consonant, marks and a linker between it and the next (GB9c).
        const bool linker = next.Conjunct == TConjunct::Linker;
        const bool goesOn = linker || next.Conjunct == TConjunct::Extend;
        LinkedConsonant = Consonant && goesOn && (LinkedConsonant || linker);
        Consonant = next.Conjunct == TConjunct::Consonant || (Consonant && goesOn);
        RegionalIndicators = next.Break == Regional_Indicator ? RegionalIndicators + 1 : 0;
        Last = next;
    }

private:
    TProperties Last;
    bool Pictographic = false;
    bool PictographicJoiner = false;
    bool Consonant = false;
    bool LinkedConsonant = false;
    int RegionalIndicators = 0;
};

} // namespace

std::size_t FirstClusterLength(std::u32string_view text)
{
    if (text.empty())
        return 0;
    TClusterSoFar cluster{TProperties(text.front())};
    for (std::size_t length = 1; length < text.size(); ++length) {
        const TProperties next(text[length]);
        if (!cluster.GoesOnWith(next))
            return length;
        cluster.Take(next);
    }
    return text.size();
}
