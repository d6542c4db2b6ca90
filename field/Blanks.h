#pragma once

#include <string_view>

// Whether a character shows nothing a reader could see: each of its code
// points is white space or drawn as nothing, by the Unicode data this was
// built with. A cell of such a character is named in words.
bool ShowsNothing(std::u32string_view character);
