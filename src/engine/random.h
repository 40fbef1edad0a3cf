#pragma once
// Randomness: the one global generator, private generators and 128-bit identifiers.
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

/// The game-wide generator. Unseeded, it starts from an unpredictable seed; tests and the simulator may seed
/// it (which also makes private generators and identifiers reproducible). The game itself never seeds.
class Random {
 public:
  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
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
