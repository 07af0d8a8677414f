// The game's random generator and the run's shared instance.
#include "core/random.h"

#include <limits>

#include "core/error.h"
#include "core/run.h"

namespace qm {

namespace {
// k must be 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t sm = seed;
  // The mixing is one-to-one over four distinct states, so at most one word is zero; an all-zero
  // state would make NextU64 return zeros forever.
  for (auto& word : s_) word = SplitMix64(sm);
}

uint64_t RandomGenerator::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int64_t RandomGenerator::NextInt(int64_t lo, int64_t hi) {
  if (lo > hi) throw GameAssertion("bad argument #2 to 'random' (interval is empty)");
  // Unsigned, so it wraps instead of overflowing: -3 to 2 gives 6.
  const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
  if (span == 0) return static_cast<int64_t>(NextU64());  // the whole 64-bit range
  // Reject the low values that would make some results more likely than others.
  const uint64_t threshold = (0 - span) % span;
  // For a span of 6 the threshold is 2^64 mod 6 = 4: draws 0 to 3 are retried.
  uint64_t x = NextU64();
  while (x < threshold) x = NextU64();
  return static_cast<int64_t>(static_cast<uint64_t>(lo) + x % span);
}

double RandomGenerator::NextDouble() {
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
  return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

namespace Random {

// Raises a GameAssertion without a run; each new run starts from kDefaultSeed.
RandomGenerator& Generator() {
  return Run().Get<State>().generator;
}
void Seed(uint64_t seed) {
  Generator().Seed(seed);
}
int64_t NextInt(int64_t lo, int64_t hi) {
  return Generator().NextInt(lo, hi);
}
double NextDouble() {
  return Generator().NextDouble();
}

}  // namespace Random
}  // namespace qm
