// The mixer: voices of the music channel, the effects and the ambient sounds, summed sample by
// sample in game time.
#include "engine/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "core/value.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/resources.h"

namespace qm::engine {

namespace {

// Turns audio requests into voices and, once per advance of game time, sums those voices into
// 16-bit samples for the sink. The request methods only edit the voice list, the loaded ambient
// set or the volumes; samples are made in Mix, which Advance calls with the number still owed.
// Sounds are loaded through one cache and shared by the voices that play them. A fade is set up by
// StartFade, stepped in Mix and, when it is marked to end the voice, finished by the clean-up at
// Mix's end. mixed_ is the common time line: ambient calls are scheduled against it and Advance
// measures from it.
constexpr std::string_view kAudioFolder = "assets/audio/";
// The shortest fade of the ambient sounds: one at once would click.
constexpr double kLeastFadeMs = 5;
// The seed of the ambient calls' draws: the same session hears them at the same samples.
constexpr std::uint64_t kAmbientSeed = 0x616d6269656e7473ull;

double Level(double volume) {
  return std::clamp(volume / kMaxVolume, 0.0, 1.0);
}

// Rounds to the nearest sample, so 1000 ms gives 22050 and 5 ms (110.25) gives 110. A very short
// time can give 0, which callers that divide or loop by the result must raise to 1.
std::int64_t Samples(double ms) {
  return static_cast<std::int64_t>(std::llround(ms * AudioMixer::kRate / 1000.0));
}

// A sound at the mixer's rate: another rate is resampled, a sample between two read straight.
WaveSound AtMixerRate(WaveSound sound) {
  if (sound.rate == AudioMixer::kRate || sound.samples.empty()) return sound;
  const double step = double(sound.rate) / AudioMixer::kRate;
  // The length shrinks or grows with the step: at 44100 the step is 2 and 1000 samples become 500;
  // at 11025 it is 0.5 and 4 become 8.
  const auto count = static_cast<std::size_t>(sound.samples.size() / step);
  std::vector<std::int16_t> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double at = i * step;
    const auto a = static_cast<std::size_t>(at);
    // The last source sample has no right neighbour, so it stands in for its own. With 4 samples
    // and a step of 0.5, output 7 reads at 3.5, where both a and b are 3.
    const std::size_t b = std::min(a + 1, sound.samples.size() - 1);
    const double f = at - double(a);
    out[i] =
        static_cast<std::int16_t>(std::lround(sound.samples[a] * (1 - f) + sound.samples[b] * f));
  }
  return WaveSound{AudioMixer::kRate, std::move(out)};
}

double NumberOr(const Value& v, double fallback) {
  return v.Number().value_or(fallback);
}

}  // namespace

AudioMixer::AudioMixer(std::string sound_folder, Sink sink)
    : folder_(std::move(sound_folder)),
      sink_(std::move(sink)),
      clock_{GameTimeMs()},
      music_volume_(Level(MusicVolume())),
      sound_volume_(Level(SoundVolume())),
      random_(kAmbientSeed) {}

AudioMixer::~AudioMixer() = default;

// The small addend keeps floor from losing a sample when a product that should be whole lands a
// hair below it: 20 ms after the start must give 441, not 440. Times before the start give
// negative samples.
std::int64_t StreamClock::SampleAt(double game_ms) const {
  return static_cast<std::int64_t>(
      std::floor((game_ms - start_ms) * AudioMixer::kRate / 1000.0 + 1e-6));
}

std::optional<std::string> AudioMixer::DrawnFile(const std::string& resource_path) const {
  if (folder_.empty() || resource_path.rfind(kAudioFolder, 0) != 0) return std::nullopt;
  const std::string inside = resource_path.substr(kAudioFolder.size());
  if (!IsSafeRelativePath(inside)) return std::nullopt;
  return folder_ + "/" + inside;
}

// A failure is stored as a null pointer too, so the lookup must tell a missing key from a null
// value. That is what keeps a bad file from being read and logged again at each request. Callers
// must test the result for null.
std::shared_ptr<const WaveSound> AudioMixer::Sound(const std::string& resource_path) {
  const auto known = sounds_.find(resource_path);
  if (known != sounds_.end()) return known->second;
  std::shared_ptr<const WaveSound> sound;
  std::string error = "not a sound of the game's audio folder";
  if (const std::optional<std::string> file = DrawnFile(resource_path)) {
    if (const std::optional<std::string> bytes = ReadFile(*file, &error)) {
      if (std::optional<WaveSound> wave = DecodeWave(*bytes, &error))
        sound = std::make_shared<const WaveSound>(AtMixerRate(std::move(*wave)));
    }
  }
  // Only a window mixes: its log lines stay out of what a session reports, which is the same
  // headless and in a window.
  if (!sound) WriteLog("[audio] the sound " + resource_path + " is not heard: " + error);
  sounds_[resource_path] = sound;
  return sound;
}

// Starts from the voice's present fade, so a fade that interrupts another does not jump: at 0.5,
// fading to 0 over 100 ms takes 2205 steps of -0.5/2205. At least one sample is used, which makes
// a time of 0 finish on the next mixed sample instead of dividing by zero.
void AudioMixer::StartFade(Voice& voice, double ms, double to) {
  voice.fade_to = to;
  const std::int64_t over = std::max<std::int64_t>(1, Samples(ms));
  voice.fade_step = (to - voice.fade) / double(over);
}

void AudioMixer::Init(const std::string&) {}

void AudioMixer::MusicStarted(const std::string& track, double fade_in_ms, double gain, bool loop) {
  // The old voice goes before the new track is looked up, so a track that cannot be read leaves
  // the music channel silent.
  MusicStopped(track);
  const std::optional<std::string> file = SoundFile(track);
  std::shared_ptr<const WaveSound> sound = file ? Sound(*file) : nullptr;
  if (!sound) return;
  Voice voice;
  voice.channel = Channel::Music;
  voice.sound = std::move(sound);
  voice.loop = loop;
  voice.gain = gain;
  if (fade_in_ms > 0) {
    voice.fade = 0;
    StartFade(voice, fade_in_ms, 1);
  }
  voices_.push_back(std::move(voice));
}

// The voice stays in the list and is removed by Mix once the fade has reached 0.
void AudioMixer::MusicFading(const std::string&, double ms) {
  for (Voice& voice : voices_) {
    if (voice.channel != Channel::Music) continue;
    StartFade(voice, ms, 0);
    voice.ends_faded = true;
  }
}

void AudioMixer::MusicStopped(const std::string&) {
  std::erase_if(voices_, [](const Voice& v) { return v.channel == Channel::Music; });
}

void AudioMixer::MusicVolumeChanged(double volume) {
  music_volume_ = Level(volume);
}

void AudioMixer::SoundVolumeChanged(double volume) {
  sound_volume_ = Level(volume);
}

void AudioMixer::AmbientLoaded(const std::string& description, const std::string& sounds_folder) {
  // Clears the previous set first, so a description that cannot be read leaves no ambient sounds.
  AmbientUnloaded(description);
  std::string error;
  const TableRef root = ReadResourceData(description, "ambient description", error);
  const Table* list = root ? root->RawGet("sounds").TablePtr() : nullptr;
  if (!list) {
    WriteLog("[audio] the ambient sounds of " + description +
             " are not heard: " + (error.empty() ? "no list \"sounds\"" : error));
    return;
  }
  for (const Value& entry : list->ListPart()) {
    const Table* row = entry.TablePtr();
    const std::optional<std::string> file = row ? row->RawGet("file").String() : std::nullopt;
    if (!file) continue;
    // Folder and file name are joined as they stand, with no separator put between them.
    std::shared_ptr<const WaveSound> sound = Sound(sounds_folder + *file);
    if (!sound) continue;
    const double gain = Level(NumberOr(row->RawGet("volume"), kMaxVolume));
    if (row->RawGet("loop").IsBool() && row->RawGet("loop").AsBool()) {
      Voice bed;
      bed.ambient = true;
      bed.sound = std::move(sound);
      bed.loop = true;
      bed.gain = gain;
      ambient_.beds.push_back(std::move(bed));
    } else if (const Table* interval = row->RawGet("interval").TablePtr()) {
      Call call;
      call.sound = std::move(sound);
      call.gain = gain;
      // The floor of half a second and the ordering of the bounds hold for whatever the table
      // says: { 0.1 } gives 0.5 to 0.5, { 5, 3 } gives 5 to 5, and an empty table gives 10 to 10.
      call.least_s = std::max(0.5, NumberOr(interval->RawGet(1), 10));
      call.most_s = std::max(call.least_s, NumberOr(interval->RawGet(2), call.least_s));
      ambient_.calls.push_back(std::move(call));
    }
  }
}

void AudioMixer::AmbientStarted(const std::string&) {
  std::erase_if(voices_, [](const Voice& v) { return v.ambient; });
  for (const Voice& bed : ambient_.beds) {
    // A copy is played, so the loaded bed keeps its position 0 and full fade for the next start.
    Voice voice = bed;
    voice.fade = 0;
    StartFade(voice, kDefaultAudioFadeMs, 1);
    voices_.push_back(std::move(voice));
  }
  // Each call waits one drawn interval before it is first heard. Draws are taken in list order, so
  // reordering the calls changes when they sound.
  for (Call& call : ambient_.calls) call.next = mixed_ + DrawInterval(call);
  ambient_.playing = true;
}

void AudioMixer::AmbientFading(const std::string&, double ms) {
  ambient_.playing = false;
  for (Voice& voice : voices_) {
    if (!voice.ambient) continue;
    StartFade(voice, std::max(ms, kLeastFadeMs), 0);
    voice.ends_faded = true;
  }
}

void AudioMixer::AmbientUnloaded(const std::string&) {
  std::erase_if(voices_, [](const Voice& v) { return v.ambient; });
  ambient_ = Ambient{};
}

void AudioMixer::SoundStarted(int handle, const std::string& sound_id, bool loop) {
  // Out of focus a sound that ends by itself is not heard at all.
  if (!focused_ && !loop) return;
  const std::optional<std::string> file = SoundFile(sound_id);
  std::shared_ptr<const WaveSound> sound = file ? Sound(*file) : nullptr;
  if (!sound) return;
  Voice voice;
  voice.handle = handle;
  voice.sound = std::move(sound);
  voice.loop = loop;
  voices_.push_back(std::move(voice));
}

// Ambient voices share the Effects channel and carry handle 0, so the ambient test keeps them from
// being taken for an effect.
void AudioMixer::SoundStopped(int handle, const std::string&) {
  std::erase_if(voices_, [handle](const Voice& v) {
    return v.channel == Channel::Effects && !v.ambient && v.handle == handle;
  });
}

void AudioMixer::FocusChanged(bool gained) {
  focused_ = gained;
  if (gained) return;
  // Looped effects stay in the list and hold their position until the focus returns.
  std::erase_if(voices_, [](const Voice& v) {
    return v.channel == Channel::Effects && !v.ambient && !v.loop;
  });
}

// With bounds of 10 and 20 and a draw of 0.25 the wait is 12.5 s, or 275625 samples. The minimum
// of 1 makes the loop in HearCalls move forward.
std::int64_t AudioMixer::DrawInterval(const Call& call) {
  const double seconds = call.least_s + (call.most_s - call.least_s) * random_.NextDouble();
  return std::max<std::int64_t>(1, Samples(seconds * 1000));
}

void AudioMixer::HearCalls(std::int64_t from, std::int64_t to) {
  if (!ambient_.playing) return;
  for (Call& call : ambient_.calls) {
    while (call.next < to) {
      // A call due in the stretch being mixed starts with it (out of focus it is missed).
      if (focused_ && call.next >= from) {
        Voice voice;
        voice.ambient = true;
        voice.sound = call.sound;
        voice.gain = call.gain;
        voices_.push_back(std::move(voice));
      }
      // The next time counts from the due sample, not from the end of the stretch, so frame length
      // does not shift the schedule. Missed calls draw as well, which keeps the random sequence
      // the same with or without focus.
      call.next += DrawInterval(call);
    }
  }
}

// Works from the absolute game time, so rounding does not pile up: at 16 and 32 ms the targets are
// 352 and 705, giving 352 and then 353 samples.
void AudioMixer::Advance(double) {
  const std::int64_t target = StreamSampleAt(GameTimeMs());
  if (target <= mixed_) return;
  Mix(static_cast<std::size_t>(target - mixed_));
}

void AudioMixer::Mix(std::size_t count) {
  // Must come before the loop over the voices, because it may add to that list.
  HearCalls(mixed_, mixed_ + static_cast<std::int64_t>(count));
  mix_.assign(count, 0.0f);
  for (Voice& voice : voices_) {
    const bool held = !focused_;
    // A held voice moves neither its position nor its fade, while the stream still gets its count
    // of silent samples.
    if (held || !voice.sound || voice.sound->samples.empty()) continue;
    const std::vector<std::int16_t>& samples = voice.sound->samples;
    const double channel = voice.channel == Channel::Music ? music_volume_ : sound_volume_;
    for (std::size_t i = 0; i < count; ++i) {
      if (voice.at >= samples.size()) {
        if (!voice.loop) break;
        voice.at = 0;
      }
      if (voice.fade_step != 0) {
        voice.fade += voice.fade_step;
        if ((voice.fade_step > 0 && voice.fade >= voice.fade_to) ||
            (voice.fade_step < 0 && voice.fade <= voice.fade_to)) {
          // Landing exactly on the target matters: the clean-up below looks for a zero step and a
          // fade of 0, which rounding could otherwise miss.
          voice.fade = voice.fade_to;
          voice.fade_step = 0;
        }
      }
      mix_[i] += static_cast<float>(samples[voice.at++] * voice.gain * voice.fade * channel);
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    const bool ended = !v.loop && v.sound && v.at >= v.sound->samples.size();
    const bool faded = v.ends_faded && v.fade_step == 0 && v.fade <= 0;
    return ended || faded || !v.sound;
  });
  out_.resize(count);
  // Voices are summed as floats and limited only here: two at 30000 add up to 60000 and come out
  // as 32767.
  for (std::size_t i = 0; i < count; ++i)
    out_[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i], -32768.0f, 32767.0f)));
  mixed_ += static_cast<std::int64_t>(count);
  // The buffer is reused by the next Mix, so a sink that needs the samples later must copy them.
  if (sink_) sink_(out_.data(), count);
}

}  // namespace qm::engine
