// The sound card, through SDL2's audio: a stream of 16-bit mono samples queued by the game thread
// as each frame's are mixed, and taken by SDL's audio thread as the card plays. The card waits
// until a little of the stream is queued before it plays (and again whenever the queue ran dry),
// giving silence meanwhile; it keeps where each stretch of the stream began in what it gave, so
// that a sample of the stream can be found in the card's output.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

// Where the samples of a stream went in a sound card's output, counted from the first sample the
// card gave on opening (silence included).
struct StreamPlacement {
  // Where a stretch of the stream began in the output.
  struct Stretch {
    std::int64_t stream = 0;
    std::int64_t output = 0;
  };
  std::vector<Stretch> stretches;  // in order
  std::int64_t played = 0;         // the stream's samples given so far

  // Where a sample of the stream was given; none for one not given yet.
  std::optional<std::int64_t> OutputSampleOf(std::int64_t stream_sample) const;
};

class AudioDevice {
 public:
  // How much of the stream is queued before the card plays it: 93 ms at 22050 samples a second.
  static constexpr std::size_t kLeadSamples = 2048;

  // Opens the system's default sound card at `rate` samples a second (SDL chooses the driver:
  // SDL_AUDIODRIVER names one); none, with the reason, when there is none.
  static std::unique_ptr<AudioDevice> Open(int rate, std::string* error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The next samples of the stream.
  void Queue(const std::int16_t* samples, std::size_t count);
  // The samples of the stream the card has taken so far.
  std::int64_t played() const;
  // Where the card has given the stream so far.
  StreamPlacement placement() const;
  // The SDL driver that plays ("pulseaudio", "alsa", "disk", ...).
  const std::string& driver() const { return driver_; }

 private:
  struct Sdl;
  AudioDevice();
  static void Fill(void* device, unsigned char* bytes, int length);
  void Fill(std::int16_t* out, std::size_t count);

  std::unique_ptr<Sdl> sdl_;
  std::string driver_;
  mutable std::mutex mutex_;
  std::deque<std::int16_t> queue_;
  std::int64_t output_ = 0;
  bool waiting_ = true;  // giving silence until kLeadSamples are queued
  StreamPlacement placement_;
};

}  // namespace qm::engine
