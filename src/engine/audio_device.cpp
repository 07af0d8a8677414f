// The sound card on SDL2's audio: a callback that takes the queued stream, or gives silence.
#include "engine/audio_device.h"

#include <algorithm>

#include "engine/sdl_api.h"

namespace qm::engine {

// Passes mono samples from the game thread to SDL's audio thread through a queue guarded by one
// mutex. Open loads SDL, starts its audio if needed and registers the static Fill, which hands
// each buffer to the member Fill. Queue adds at the back, and Fill takes from the front or writes
// silence, noting where each stretch begins so that OutputSampleOf can map a stream sample to the
// output.
struct AudioDevice::Sdl {
  SdlApi api;
  SDL_AudioDeviceID device = 0;
  bool started_audio = false;  // this device started SDL's audio, and ends it when it closes
};

AudioDevice::AudioDevice() : sdl_(std::make_unique<Sdl>()) {}

AudioDevice::~AudioDevice() {
  // Closed before the members are destroyed, because the callback uses the queue and the mutex
  // until then.
  if (sdl_->device != 0) sdl_->api.SDL_CloseAudioDevice(sdl_->device);
  // The next card opened reads SDL's audio settings anew.
  if (sdl_->started_audio) sdl_->api.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioDevice> AudioDevice::Open(int rate, std::string* error) {
  // Owned from the start, so each early return below runs the destructor, which undoes only the
  // steps that were done.
  std::unique_ptr<AudioDevice> device(new AudioDevice());
  SdlApi& sdl = device->sdl_->api;
  std::string missing;
  if (!LoadSdl(sdl, &missing)) {
    if (error) *error = "no sound: " + missing;
    return nullptr;
  }
  if (!sdl.SDL_WasInit(SDL_INIT_AUDIO)) {
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = std::string("no sound: ") + sdl.SDL_GetError();
      return nullptr;
    }
    device->sdl_->started_audio = true;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioDevice::Fill;
  // The callback keeps this raw address; it stays valid when the unique_ptr is moved, as the
  // object itself does not move.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // SDL converts to what the card takes: the stream stays as it is mixed.
  device->sdl_->device = sdl.SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->sdl_->device == 0) {
    if (error) *error = std::string("no sound card: ") + sdl.SDL_GetError();
    return nullptr;
  }
  const char* driver = sdl.SDL_GetCurrentAudioDriver();
  device->driver_ = driver ? driver : "";
  // SDL opens a device paused; the callback starts to be called from here.
  sdl.SDL_PauseAudioDevice(device->sdl_->device, 0);
  return device;
}

void AudioDevice::Queue(const std::int16_t* samples, std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.insert(queue_.end(), samples, samples + count);
}

std::optional<std::int64_t> StreamPlacement::OutputSampleOf(std::int64_t stream_sample) const {
  if (stream_sample < 0 || stream_sample >= played) return std::nullopt;
  // Finds the last stretch beginning at or before the sample. With stretches {0, 2048} and {5000,
  // 9000}, sample 5200 falls in the second and gives 9000 + 200 = 9200.
  const auto after =
      std::upper_bound(stretches.begin(), stretches.end(), stream_sample,
                       [](std::int64_t sample, const Stretch& s) { return sample < s.stream; });
  if (after == stretches.begin()) return std::nullopt;
  const Stretch& stretch = *(after - 1);
  return stretch.output + (stream_sample - stretch.stream);
}

std::int64_t AudioDevice::played() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return placement_.played;
}

StreamPlacement AudioDevice::placement() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return placement_;
}

void AudioDevice::Fill(void* device, unsigned char* bytes, int length) {
  // The length is in bytes and a sample takes two: 1024 bytes are 512 samples.
  static_cast<AudioDevice*>(device)->Fill(reinterpret_cast<std::int16_t*>(bytes),
                                          static_cast<std::size_t>(std::max(0, length)) / 2);
}

void AudioDevice::Fill(std::int16_t* out, std::size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t given = 0;
  if (waiting_ && queue_.size() >= kLeadSamples) {
    waiting_ = false;
    // Recorded before either counter advances: after four silent buffers of 512, the first stretch
    // is {0, 2048}.
    placement_.stretches.push_back({placement_.played, output_});
  }
  if (!waiting_) {
    // A queue emptied exactly does not yet count as dry; only a buffer it cannot fill brings the
    // waiting back.
    given = std::min(count, queue_.size());
    std::copy_n(queue_.begin(), given, out);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(given));
    placement_.played += static_cast<std::int64_t>(given);
    // The queue ran dry: silence until it holds the lead again.
    if (given < count) waiting_ = true;
  }
  std::fill(out + given, out + count, std::int16_t{0});
  // Silence counts here but not in played, which is why the two drift apart.
  output_ += static_cast<std::int64_t>(count);
}

}  // namespace qm::engine
