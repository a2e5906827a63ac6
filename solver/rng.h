// rng.h: the seeded random generators, with our own range and shuffle mapping, identical on every platform.
// Engine-free and header only: the puzzle generator and the engine's uniform source (host/random.h) both
// draw from Rng.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace puzzle {

// splitmix64 step; used to spread one seed over the generator's state and to derive per-item seeds.
constexpr std::uint64_t SplitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Seed for item `index` of a run started from `seed`, independent of the order items are made in.
constexpr std::uint64_t DeriveSeed(std::uint64_t seed, std::uint64_t index)
{
    std::uint64_t s = seed ^ (index * 0xD1342543DE82EF95ull + 0x2545F4914F6CDD1Dull);
    SplitMix64(s);
    return SplitMix64(s);
}

// xoshiro256**: fast, good statistical quality, fully specified so results never depend on the library.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
    {
        for (auto& word : s_) word = SplitMix64(seed);
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = std::rotl(s_[3], 45);
        return result;
    }

    // Uniform integer in [0, bound), bound > 0; rejection removes the bias of a plain modulo.
    std::uint32_t Below(std::uint32_t bound)
    {
        const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
        std::uint64_t r;
        do {
            r = Next();
        } while (r >= limit);
        return static_cast<std::uint32_t>(r % bound);
    }

    // Uniform in [0, 1): every multiple of 2^-24 below 1, never 1 itself (the engine's random values).
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

    // Fisher-Yates over any random-access range.
    template <typename It>
    void Shuffle(It first, It last)
    {
        const std::ptrdiff_t n = last - first;
        for (std::ptrdiff_t i = n - 1; i > 0; --i) {
            const auto j = static_cast<std::ptrdiff_t>(Below(static_cast<std::uint32_t>(i + 1)));
            std::swap(first[i], first[j]);
        }
    }

private:
    std::uint64_t s_[4];
};

}  // namespace puzzle
