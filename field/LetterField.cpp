#include "LetterField.h"

#include "RandomSource.h"

TLetterField::TLetterField(TRandomSource &random) : Random(random) {}

int TLetterField::FillConstant(const TCharacter &ch)
{
    Cells.fill(ch);
    return 0;
}

// A fill that fails part way, as when the random source does, leaves the
// field as it was: each fill draws into cells of its own first.
int TLetterField::FillRandom()
{
    TCells cells;
    for (TCharacter &cell : cells)
        cell = RandomLetter();
    Cells = cells;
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

    TCells cells;
    int letter = static_cast<int>(RandomLetter());
    cells[0] = static_cast<char32_t>(letter);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        if (letter != end) {
            int next = letter + direction * Random.NextBelow(StepRange);
            while (passesEnd(next))
                next = letter + direction * Random.NextBelow(StepRange);
            letter = next;
        }
        cells[i] = static_cast<char32_t>(letter);
    }
    Cells = cells;
    Letter = letter;
    return 1;
}

std::optional<int> TLetterField::FillSame(const TCharacter &firstCharacter)
{
    if (firstCharacter.IsEmpty())
        return std::nullopt;
    return FillConstant(firstCharacter);
}

char32_t TLetterField::RandomLetter()
{
    return FirstLetter + static_cast<char32_t>(Random.NextBelow(LetterCount));
}
