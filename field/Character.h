#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// One character as a reader sees it: a base with the marks on it, or a flag,
// an emoji sequence, a syllable of a script that joins its signs, held as its
// code points. It keeps at most MaxCodePoints of them, the most that text in
// Unicode's stream-safe form puts into one character, so that a cell costs
// the same whatever is typed or pasted.
class TCharacter
{
public:
    static constexpr std::size_t MaxCodePoints = 31;

    constexpr TCharacter() = default;
    constexpr TCharacter(char32_t codePoint) : CodePoints{codePoint}, Size(1) {}
    constexpr explicit TCharacter(std::u32string_view codePoints)
        : Size(static_cast<std::uint8_t>(std::min(codePoints.size(), MaxCodePoints)))
    {
        std::copy_n(codePoints.begin(), Size, CodePoints.begin());
    }

    constexpr std::u32string_view CodePointsView() const { return {CodePoints.data(), Size}; }
    constexpr bool IsEmpty() const { return Size == 0; }

    friend constexpr bool operator==(const TCharacter &a, const TCharacter &b)
    {
        return a.CodePointsView() == b.CodePointsView();
    }

private:
    std::array<char32_t, MaxCodePoints> CodePoints{};
    std::uint8_t Size = 0;
};
