// The page's way into the letter field: one field and its random source, as
// the window holds them, behind a few plain functions that JavaScript calls.
// Cells and the user's character pass through memory as UTF-32 code points.
#include "field/Blanks.h"
#include "field/FirstCharacter.h"
#include "field/LetterField.h"
#include "field/RandomSource.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

TStandardRandomSource Random;
TLetterField LetterField(Random);
// As many code points as a cell holds, and one more, to tell where a
// longer character would end.
char32_t Typed[TCharacter::MaxCodePoints + 1];
// The head of the text typed, in UTF-16: enough units for those code
// points, however many of them take two.
char16_t TypedUnits[2 * (TCharacter::MaxCodePoints + 1)];

bool IsTyped(int codePoints)
{
    return codePoints >= 0 && codePoints <= static_cast<int>(std::size(Typed));
}

} // namespace

// The page seeds from the browser's cryptographic source, 64 bits in two.
EXPORT(seed) void Seed(std::uint32_t high, std::uint32_t low)
{
    Random.Seed(std::uint64_t{high} << 32 | low);
}

// Each fill returns the first cell to be listed.
EXPORT(fill_constant) int FillConstant(char32_t ch)
{
    return LetterField.FillConstant(ch);
}

EXPORT(fill_random) int FillRandom()
{
    return LetterField.FillRandom();
}

EXPORT(fill_ascending) int FillAscending()
{
    return LetterField.FillAscending();
}

EXPORT(fill_descending) int FillDescending()
{
    return LetterField.FillDescending();
}

// Where the page writes the code points of a character, and the units of
// the text typed.
EXPORT(typed) char32_t *TypedCodePoints()
{
    return Typed;
}

EXPORT(typed_capacity) int TypedCapacity()
{
    return static_cast<int>(std::size(Typed));
}

EXPORT(typed_units) char16_t *TypedText()
{
    return TypedUnits;
}

EXPORT(typed_units_capacity) int TypedUnitsCapacity()
{
    return static_cast<int>(std::size(TypedUnits));
}

// The first character of the units written there, by the letter field's
// rule, written as code points where the page writes them; returns how
// many.
EXPORT(first_cluster) int FirstClusterOfTyped(int units)
{
    if (units < 0 || units > TypedUnitsCapacity())
        return 0;
    const std::u32string cluster = FirstCluster({TypedUnits, static_cast<std::size_t>(units)});
    std::copy(cluster.begin(), cluster.end(), Typed);
    return static_cast<int>(cluster.size());
}

// -1: nothing typed, nothing filled.
EXPORT(fill_same) int FillSame(int codePoints)
{
    if (!IsTyped(codePoints))
        return -1;
    return LetterField.FillSame(TCharacter({Typed, static_cast<std::size_t>(codePoints)})).value_or(-1);
}

// Whether the character of the code points written there shows nothing.
EXPORT(shows_nothing) int ShowsNothingTyped(int codePoints)
{
    return IsTyped(codePoints) && ShowsNothing({Typed, static_cast<std::size_t>(codePoints)});
}

EXPORT(cell) const char32_t *Cell(int index)
{
    return LetterField.Cell(index).CodePointsView().data();
}

EXPORT(cell_length) int CellLength(int index)
{
    return static_cast<int>(LetterField.Cell(index).CodePointsView().size());
}

EXPORT(field_high) int FieldHigh()
{
    return TLetterField::FieldHigh;
}
