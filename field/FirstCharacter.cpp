#include "FirstCharacter.h"

#include "Character.h"
#include "Graphemes.h"

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

} // namespace

std::u32string FirstCluster(std::u16string_view text)
{
    std::u32string head;
    for (std::size_t unit = 0; unit < text.size() && head.size() <= TCharacter::MaxCodePoints; ++unit) {
        const char16_t first = text[unit];
        if (IsHighSurrogate(first) && unit + 1 < text.size() && IsLowSurrogate(text[unit + 1])) {
            head += char32_t(0x10000 + ((first - 0xd800) << 10) + (text[unit + 1] - 0xdc00));
            ++unit;
        } else {
            head += IsHighSurrogate(first) || IsLowSurrogate(first) ? U'\uFFFD' : char32_t(first);
        }
    }
    head.resize(FirstClusterLength(head));
    return head;
}
