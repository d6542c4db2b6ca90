#include "Blanks.h"

#include "UnicodeRuns.h"

#include <algorithm>
#include <array>

namespace {

enum class TVisibility : std::uint8_t { Shown, Blank };

#include "field/BlankProperties.inc"

} // namespace

bool ShowsNothing(std::u32string_view character)
{
    return !character.empty() && std::ranges::all_of(character, [](char32_t codePoint) {
        return Lookup<TVisibility>(BlankRuns, codePoint) == TVisibility::Blank;
    });
}
