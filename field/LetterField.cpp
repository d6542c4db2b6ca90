#include "LetterField.h"

#include "RandomSource.h"

#include <stdexcept>

TLetterField::TLetterField(TRandomSource &random) : Random(random) {}

int TLetterField::FillConstant(const TCharacter &ch)
{
    Cells.fill(ch);
    return 0;
}

int TLetterField::FillRandom()
{
    for (TCharacter &cell : Cells)
        cell = RandomLetter();
    return 0;
}

int TLetterField::FillAscending()
{
    return Walk(+1, LastLetter);
}

int TLetterField::FillDescending()
{
    return Walk(-1, FirstLetter);
}

// A step that would carry the letter past the end letter is drawn again,
// which makes the accepted step uniform over the steps still possible.
// Standing at the end letter, the walk draws no more.
int TLetterField::Walk(int direction, char32_t endLetter)
{
    const int end = static_cast<int>(endLetter);
    const auto passesEnd = [&](int letter) { return (letter - end) * direction > 0; };

    Letter = static_cast<int>(RandomLetter());
    Cells[0] = static_cast<char32_t>(Letter);
    for (std::size_t i = 1; i < Cells.size(); ++i) {
        if (Letter != end) {
            int next = Letter + direction * Random.NextBelow(StepRange);
            while (passesEnd(next))
                next = Letter + direction * Random.NextBelow(StepRange);
            Letter = next;
        }
        Cells[i] = static_cast<char32_t>(Letter);
    }
    return 1;
}

int TLetterField::FillSame(const TCharacter &firstCharacter)
{
    if (firstCharacter.IsEmpty())
        throw std::invalid_argument("FillSame needs a text of at least one character");
    return FillConstant(firstCharacter);
}

char32_t TLetterField::RandomLetter()
{
    return FirstLetter + static_cast<char32_t>(Random.NextBelow(LetterCount));
}
