#pragma once

#include <cstddef>
#include <string_view>

// Where the first character as a reader sees it ends: the length, in code
// points, of the first extended grapheme cluster of the text, by the rules
// of Unicode's text segmentation (UAX #29) and the data this was built with.
// 0 for an empty text.
std::size_t FirstClusterLength(std::u32string_view text);
