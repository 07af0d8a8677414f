// WAV files: the RIFF WAVE form of 16-bit PCM sound, mono or stereo, read into mono samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {

struct WaveSound {
  int rate = 0;                       // samples a second
  std::vector<std::int16_t> samples;  // mono: a stereo file's two channels averaged
};

// The sound of a WAV file's bytes; none, with what was wrong in `error`, when they are not one of
// 16-bit PCM (a chunk cut short, another encoding, no data).
std::optional<WaveSound> DecodeWave(std::string_view bytes, std::string* error);

// The bytes of a WAV file of the mono samples.
std::string EncodeWave(const WaveSound& sound);

}  // namespace qm::engine
