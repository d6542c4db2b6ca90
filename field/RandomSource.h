#pragma once

#include <cstdint>
#include <random>

// Where the fills draw their letters and steps from.
class TRandomSource
{
public:
    virtual ~TRandomSource() = default;

    virtual void SeedFromClock() = 0;
    // A uniformly distributed integer r with 0 <= r < n; n must be positive.
    virtual int NextBelow(int n) = 0;
};

class TStandardRandomSource final : public TRandomSource
{
public:
    void SeedFromClock() override;
    void Seed(std::uint64_t seed);
    int NextBelow(int n) override;

private:
    std::mt19937_64 Engine;
};
