#include "field/LetterField.h"

#include <cstdio>

// Prints how many cells the letter field has, for the page made at build
// time: the field's own constant, not a copy of it.
int main()
{
    std::printf("%d\n", TLetterField::FieldHigh + 1);
}
