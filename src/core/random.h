// The game's random numbers: a small seedable generator of our own (xoshiro256**, seeded through
// splitmix64) so that a seed gives the same draws on every build and library. The run holds the
// shared generator; start-up and tests seed it. Nothing here reads the OS entropy or calls rand.
#pragma once

#include <array>
#include <cstdint>

namespace qm {

class RandomGenerator {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5155494c4c4d5253ull;

  explicit RandomGenerator(uint64_t seed = kDefaultSeed) { Seed(seed); }

  void Seed(uint64_t seed);
  // The next 64 raw bits.
  uint64_t NextU64();
  // A whole number drawn uniformly from lo to hi, both included; lo above hi is an assertion.
  int64_t NextInt(int64_t lo, int64_t hi);
  // A number drawn uniformly from [0, 1), in steps of 2^-53.
  double NextDouble();

 private:
  std::array<uint64_t, 4> s_{};
};

// One step of splitmix64: advances the state and returns the mixed output.
uint64_t SplitMix64(uint64_t& state);

// The shared generator of the current run.
namespace Random {

struct State {
  RandomGenerator generator;
};

RandomGenerator& Generator();
void Seed(uint64_t seed);
int64_t NextInt(int64_t lo, int64_t hi);
double NextDouble();

}  // namespace Random
}  // namespace qm
