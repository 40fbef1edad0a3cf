/*
 * Keeps three xoshiro streams in one object, built on first use, and seeds them from entropy or
 * from one given number. The header's inline draws read the global stream directly and come here
 * only while its ready flag is unset. Private generators hold their own state and use the shared
 * object only to obtain a default seed.
 */
#include "engine/base/random.h"

#include <chrono>
#include <random>

#include <fmt/format.h>

namespace engine {

namespace detail {
// Constant initialisation leaves ready false before any constructor runs, so even a draw during
// static initialisation starts the streams.
constinit GlobalStream globalStream{};
}  // namespace detail

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

using detail::Below;
using detail::Xoshiro;

void SeedStream(Xoshiro& g, std::uint64_t seed) {
  // The four mixed words all differ, so the state is never all zero, which xoshiro could not
  // leave.
  for (auto& v : g.s) v = SplitMix(seed);
}

std::uint64_t Entropy() {
  std::random_device rd;
  std::uint64_t e = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  return e ^ static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// Three streams so that identifiers and private generators never disturb the global sequence.
struct Streams {
  Xoshiro& global = detail::globalStream.generator;
  Xoshiro seeds, ids;
  bool seeded = false;
  Streams() { Unseed(); }
  void Seed(std::uint64_t seed) {
    SeedStream(global, seed);
    SeedStream(seeds, seed ^ 0x5eed5eed5eed5eedULL);
    SeedStream(ids, seed ^ 0x1d1d1d1d1d1d1d1dULL);
    seeded = true;
    detail::globalStream.ready = true;
  }
  void Unseed() {
    SeedStream(global, Entropy());
    SeedStream(seeds, Entropy());
    SeedStream(ids, Entropy());
    seeded = false;
    detail::globalStream.ready = true;
  }
};

Streams& streams() {
  static Streams s;
  return s;
}

}  // namespace

void detail::StartStreams() { streams(); }

void Random::Seed(std::uint64_t seed) { streams().Seed(seed); }
void Random::Unseed() { streams().Unseed(); }
bool Random::seeded() { return streams().seeded; }
std::uint64_t Random::NewSeed() { return streams().seeds.Next(); }

PrivateRandom::PrivateRandom(std::uint64_t seed) {
  for (auto& v : s_) v = SplitMix(seed);
}

std::uint64_t PrivateRandom::NextBits() {
  Xoshiro g;
  for (int i = 0; i < 4; ++i) g.s[i] = s_[i];
  const std::uint64_t r = g.Next();
  for (int i = 0; i < 4; ++i) s_[i] = g.s[i];
  return r;
}

int PrivateRandom::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: from -2147483648 to 2147483647 the span is 4294967295, too large
  // for int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  Xoshiro g;
  for (int i = 0; i < 4; ++i) g.s[i] = s_[i];
  const auto r = Below(g, span);
  for (int i = 0; i < 4; ++i) s_[i] = g.s[i];
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

// The top 53 bits give at most 2^53 - 1, so the largest result is 1 - 2^-53.
double PrivateRandom::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

Guid Guid::New() {
  auto& ids = streams().ids;
  // Braces evaluate left to right, so hi takes the earlier draw.
  return Guid{ids.Next(), ids.Next()};
}

std::string Guid::ToString() const { return fmt::format("{:016x}{:016x}", hi, lo); }

}  // namespace engine
