#pragma once

#include <array>
#include <string_view>

class TRandomSource;

// One row of 101 character cells, filled as a whole by one of five rules.
// A cell holds one Unicode code point, so that whatever the user types is
// kept exactly, letters and umlauts as well as characters beyond one byte.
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
    // that is to be listed (FirstShown).
    int FillConstant(char32_t ch);
    int FillRandom();
    int FillAscending();
    int FillDescending();
    // Takes the first character of text, which must not be empty.
    int FillSame(std::u32string_view text);

    char32_t Cell(int index) const { return Cells.at(static_cast<std::size_t>(index)); }
    int CurrentLetter() const { return Letter; }

private:
    char32_t RandomLetter();
    int Walk(int direction, char32_t endLetter);

    TRandomSource &Random;
    std::array<char32_t, FieldHigh + 1> Cells{};
    // The letter code that a walk carries from one cell to the next.
    int Letter = 0;
};
