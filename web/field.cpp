// The page's way into the letter field: one field and its random source, as
// the window holds them, behind a few plain functions that JavaScript calls.
// Cells and the user's character pass through memory as UTF-32 code points.
#include "field/Graphemes.h"
#include "field/LetterField.h"
#include "field/RandomSource.h"

#include <cstdint>

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

TStandardRandomSource Random;
TLetterField LetterField(Random);
// As many code points as a cell holds, and one more, to tell where a
// longer character would end.
char32_t Typed[TCharacter::MaxCodePoints + 1];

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

// Where the page writes the code points of the user's first character.
EXPORT(typed) char32_t *TypedCodePoints()
{
    return Typed;
}

EXPORT(typed_capacity) int TypedCapacity()
{
    return TCharacter::MaxCodePoints + 1;
}

// The length of the first character of the code points written there.
EXPORT(first_cluster) int FirstCluster(int codePoints)
{
    if (codePoints < 0 || codePoints > TypedCapacity())
        return 0;
    return static_cast<int>(FirstClusterLength({Typed, static_cast<std::size_t>(codePoints)}));
}

// -1: nothing typed, nothing filled.
EXPORT(fill_same) int FillSame(int codePoints)
{
    if (codePoints < 0 || codePoints > TypedCapacity())
        return -1;
    return LetterField.FillSame(TCharacter({Typed, static_cast<std::size_t>(codePoints)})).value_or(-1);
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
