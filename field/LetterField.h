#pragma once

#include "Character.h"

#include <array>
#include <optional>

class TRandomSource;

// One row of 101 character cells, filled as a whole by one of five rules.
// A cell holds one whole character as a reader sees it, so that whatever the
// user types is kept exactly: letters and umlauts, characters beyond one byte,
// and characters made of several code points.
class TLetterField
{
public:
    static constexpr int FieldHigh = 100;
    static constexpr int LetterCount = 26;
    static constexpr int StepRange = 25;
    static constexpr char32_t FirstLetter = U'A';
    static constexpr char32_t LastLetter = U'Z';

    explicit TLetterField(TRandomSource &random);

    // Every fill writes all cells and returns the index of the first cell
    // that is to be listed (FirstShown). A fill that fails changes nothing.
    int FillConstant(const TCharacter &ch);
    int FillRandom();
    int FillAscending();
    int FillDescending();
    // Fills with the first character of the user's text. An empty one, from
    // an empty text, is refused: nothing is filled, and nothing is returned.
    std::optional<int> FillSame(const TCharacter &firstCharacter);

    const TCharacter &Cell(int index) const { return Cells.at(static_cast<std::size_t>(index)); }
    int CurrentLetter() const { return Letter; }

private:
    char32_t RandomLetter();
    int Walk(int direction, char32_t endLetter);

    using TCells = std::array<TCharacter, FieldHigh + 1>;

    TRandomSource &Random;
    TCells Cells{};
    // The letter code that a walk carries from one cell to the next.
    int Letter = 0;
};
