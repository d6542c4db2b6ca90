#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

// The value of the run of a table written at build time that the code point
// is in: each entry holds a run's first code point above four bits of its
// value.
template<typename TValue>
TValue Lookup(std::span<const std::uint32_t> runs, char32_t codePoint)
{
    const auto after = std::upper_bound(runs.begin(), runs.end(), std::uint32_t{codePoint} << 4 | 0xf);
    return after == runs.begin() ? TValue{} : static_cast<TValue>(*std::prev(after) & 0xf);
}
