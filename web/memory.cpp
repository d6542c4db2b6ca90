// The C library's memory routines, in WebAssembly's first version: Debian
// 13's C library for wasm32 makes them of bulk-memory instructions, which
// the oldest engines in schools lack. Linked before the library, they take
// its place; built without builtins, so that the compiler does not turn
// their loops back into calls of themselves.
#include <cstddef>
#include <cstdint>

namespace {

// A word may alias any object, as the bytes it is copied from.
using TWord = std::uint32_t __attribute__((__may_alias__));

bool Aligned(const void *a, const void *b)
{
    return ((reinterpret_cast<std::uintptr_t>(a) | reinterpret_cast<std::uintptr_t>(b)) & (sizeof(TWord) - 1)) == 0;
}

} // namespace

extern "C" void *memcpy(void *__restrict destination, const void *__restrict source, std::size_t size)
{
    auto *to = static_cast<unsigned char *>(destination);
    const auto *from = static_cast<const unsigned char *>(source);
    if (Aligned(to, from)) {
        for (; size >= sizeof(TWord); size -= sizeof(TWord), to += sizeof(TWord), from += sizeof(TWord))
            *reinterpret_cast<TWord *>(to) = *reinterpret_cast<const TWord *>(from);
    }
    while (size-- > 0)
        *to++ = *from++;
    return destination;
}

extern "C" void *memmove(void *destination, const void *source, std::size_t size)
{
    auto *to = static_cast<unsigned char *>(destination);
    const auto *from = static_cast<const unsigned char *>(source);
    if (to <= from || to >= from + size)
        return memcpy(destination, source, size);
    // Overlapping, the destination above: from the end down.
    while (size-- > 0)
        to[size] = from[size];
    return destination;
}

extern "C" void *memset(void *destination, int value, std::size_t size)
{
    auto *to = static_cast<unsigned char *>(destination);
    while (size-- > 0)
        *to++ = static_cast<unsigned char>(value);
    return destination;
}
