/*
 * Produces random numbers and identifiers from xoshiro generators, each filled by SplitMix from
 * one 64-bit seed. The static calls share a single set of streams, while a PrivateRandom carries
 * its own four state words. Integer ranges go through Below, which may take more than one draw, so
 * the number of steps per call is not fixed. The shared streams have no lock, so draws on them
 * must not overlap between threads.
 */
#include "engine/random.h"

#include <chrono>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace {

// Advances the caller's x and returns a scrambled copy, so repeated calls on one variable give
// different words.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// xoshiro256**: fast, small state, good statistical quality.
struct Xoshiro {
  std::uint64_t s[4];
  void Seed(std::uint64_t seed) {
    // An all-zero state would yield zeros for ever. Four successive SplitMix outputs are distinct,
    // so at most one word can be zero.
    for (auto& v : s) v = SplitMix(seed);
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below; the order of these steps defines the sequence.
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

std::uint64_t Entropy() {
  std::random_device rd;
  // Each draw gives 32 bits, so two are joined into 64.
  std::uint64_t e = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  return e ^ static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// Three streams so that identifiers and private generators never disturb the global sequence.
struct Streams {
  Xoshiro global, seeds, ids;
  bool seeded = false;
  Streams() { Unseed(); }
  void Seed(std::uint64_t seed) {
    global.Seed(seed);
    // Without the differing constants, all three streams would repeat the same numbers after one
    // seed.
    seeds.Seed(seed ^ 0x5eed5eed5eed5eedULL);
    ids.Seed(seed ^ 0x1d1d1d1d1d1d1d1dULL);
    seeded = true;
  }
  void Unseed() {
    global.Seed(Entropy());
    seeds.Seed(Entropy());
    ids.Seed(Entropy());
    seeded = false;
  }
};

Streams& streams() {
  static Streams s;
  return s;
}

// Uniform integer in [0, n) without modulo bias (Lemire's method).
std::uint64_t Below(Xoshiro& g, std::uint64_t n) {
  __uint128_t m = static_cast<__uint128_t>(g.Next()) * n;
  std::uint64_t low = static_cast<std::uint64_t>(m);
  if (low < n) {
    // This is 2^64 mod n, found through unsigned wrap-around. For n = 10 it is 6, so low words 0
    // to 5 are drawn again. The slow division runs only when low < n.
    const std::uint64_t threshold = -n % n;
    while (low < threshold) {
      m = static_cast<__uint128_t>(g.Next()) * n;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<std::uint64_t>(m >> 64);
}

constexpr std::uint32_t kUnitSteps = 1u << 24;  // float resolution; 0 and 1 are both reachable

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range takes no draw, so the sequence does not move.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, because the span of two ints can exceed an int. Range(3, 7) has
  // span 4 and gives 3 to 6.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(streams().global, span)));
}

float Random::value() {
  // The draw is 0 to 2^24 inclusive, all exact as floats, hence the + 1.
  return static_cast<float>(Below(streams().global, kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::Seed(std::uint64_t seed) { streams().Seed(seed); }
void Random::Unseed() { streams().Unseed(); }
bool Random::seeded() { return streams().seeded; }
std::uint64_t Random::NewSeed() { return streams().seeds.Next(); }

PrivateRandom::PrivateRandom(std::uint64_t seed) {
  // Same expansion as Xoshiro::Seed, so a private generator and the global stream given the same
  // seed produce the same words.
  for (auto& v : s_) v = SplitMix(seed);
}

std::uint64_t PrivateRandom::NextBits() {
  Xoshiro g;
  for (int i = 0; i < 4; ++i) g.s[i] = s_[i];
  const std::uint64_t r = g.Next();
  // Without copying the state back, the next call would return the same number.
  for (int i = 0; i < 4; ++i) s_[i] = g.s[i];
  return r;
}

int PrivateRandom::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  Xoshiro g;
  for (int i = 0; i < 4; ++i) g.s[i] = s_[i];
  const auto r = Below(g, span);
  for (int i = 0; i < 4; ++i) s_[i] = g.s[i];
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

// The top 53 bits fill a double's precision; the largest result is 1 - 2^-53, so 1 is never
// reached.
double PrivateRandom::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

Guid Guid::New() {
  auto& ids = streams().ids;
  // Braces evaluate left to right, so hi is the first draw whatever the compiler.
  return Guid{ids.Next(), ids.Next()};
}

// Zero padding keeps the text at 32 digits, and sorting texts matches sorting identifiers.
std::string Guid::ToString() const { return fmt::format("{:016x}{:016x}", hi, lo); }

}  // namespace engine
