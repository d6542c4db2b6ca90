#pragma once

#include <string>
#include <string_view>

// The first character of a text as the user typed it, in UTF-16 as both the
// window's box and the page's hold it: the code points of its first
// grapheme cluster, a lone surrogate read as U+FFFD. Only the first code
// points that a cell can hold, and one more to tell where a longer cluster
// would end, are looked at, so a pasted megabyte costs no more than a
// single letter. Composing it is left to the platform's own normalization.
std::u32string FirstCluster(std::u16string_view text);
