#include "RandomSource.h"

#include <chrono>

void TStandardRandomSource::SeedFromClock()
{
    Seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void TStandardRandomSource::Seed(std::uint64_t seed)
{
    Engine.seed(seed);
}

int TStandardRandomSource::NextBelow(int n)
{
    // uniform_int_distribution rejects the engine's surplus values, so every
    // result is equally likely, unlike engine() % n.
    return std::uniform_int_distribution<int>(0, n - 1)(Engine);
}
