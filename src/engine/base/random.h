#pragma once
// Randomness: the one global generator, private generators and 128-bit identifiers.
#include <compare>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

/// The game-wide generator. Unseeded, it starts from an unpredictable seed; tests and the simulator may seed
/// it (which also makes private generators and identifiers reproducible). The game itself never seeds.
class Random {
 public:
  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Fills `out` with what as many calls of Range(minInclusive, maxExclusive) in a row return. Generation draws
  /// long runs: drawn together, the generator's state stays in registers instead of going through memory.
  static void Ranges(int minInclusive, int maxExclusive, std::span<int> out);
  /// Uniform float in [minInclusive, maxInclusive], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1], both ends included.
  static float value();
  /// Makes every later draw reproducible: the global stream, private generators and identifiers.
  static void Seed(std::uint64_t seed);
  /// Back to unpredictable seeding (as at start-up).
  static void Unseed();
  static bool seeded();
  /// A seed for a private generator: unpredictable, or drawn from a separate seeded stream.
  static std::uint64_t NewSeed();
};

namespace detail {

// xoshiro256**: fast, small state, good statistical quality.
struct Xoshiro {
  std::uint64_t s[4];
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

// The global stream lives at namespace scope so that draws are inlined where they are made (generation makes
// hundreds of thousands); it is seeded, from entropy or a given seed, the first time anyone needs it.
struct GlobalStream {
  Xoshiro generator;
  bool ready = false;
};
extern constinit GlobalStream globalStream;
void StartStreams();
inline Xoshiro& Global() {
  if (!globalStream.ready) [[unlikely]]
    StartStreams();
  return globalStream.generator;
}

// Uniform integer in [0, n) without modulo bias (Lemire's method).
inline std::uint64_t Below(Xoshiro& g, std::uint64_t n) {
  __uint128_t m = static_cast<__uint128_t>(g.Next()) * n;
  std::uint64_t low = static_cast<std::uint64_t>(m);
  if (low < n) [[unlikely]] {
    const std::uint64_t threshold = -n % n;
    while (low < threshold) {
      m = static_cast<__uint128_t>(g.Next()) * n;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<std::uint64_t>(m >> 64);
}

inline constexpr std::uint32_t kUnitSteps = 1u << 24;  // float resolution; 0 and 1 are both reachable

}  // namespace detail

inline int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(detail::Below(detail::Global(), span)));
}

inline void Random::Ranges(int minInclusive, int maxExclusive, std::span<int> out) {
  if (maxExclusive <= minInclusive) {
    std::fill(out.begin(), out.end(), minInclusive);
    return;
  }
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  detail::Xoshiro g = detail::Global();
  for (int& v : out) v = static_cast<int>(minInclusive + static_cast<std::int64_t>(detail::Below(g, span)));
  detail::Global() = g;
}

inline float Random::value() {
  return static_cast<float>(detail::Below(detail::Global(), detail::kUnitSteps + 1)) /
         static_cast<float>(detail::kUnitSteps);
}

inline float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

/// A private generator created on the spot (its own stream, does not disturb the global one).
class PrivateRandom {
 public:
  PrivateRandom() : PrivateRandom(Random::NewSeed()) {}
  explicit PrivateRandom(std::uint64_t seed);
  /// Uniform integer in [minInclusive, maxExclusive).
  int Next(int minInclusive, int maxExclusive);
  /// Uniform double in [0, 1).
  double NextDouble();
  std::uint64_t NextBits();

 private:
  std::uint64_t s_[4];
};

/// A random 128-bit identifier; shuffles sort items by freshly drawn identifiers.
struct Guid {
  std::uint64_t hi = 0, lo = 0;
  static Guid New();
  auto operator<=>(const Guid&) const = default;
  std::string ToString() const;
};

}  // namespace engine
