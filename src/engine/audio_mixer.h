// The audio output that makes sound: the game's requests mixed into one stream of 16-bit mono
// samples at kRate, in game time. Each frame's time is mixed as the frame starts, so a request
// made in a frame starts at the stream's sample for that frame's game time (StreamSampleAt), and a
// session mixes to the same samples whenever it is played. The music channel takes the music
// volume, the effects and the ambient sounds the sound-effects volume. While the application has
// no focus, the effects are off (those playing end, new ones are not heard) and the music and the
// ambient sounds hold where they are until it comes back.
//
// The sounds are files drawn into a folder that stands for the game's "assets/audio/": a sound
// the game names at "assets/audio/sound/effects/click.wav" is read from FOLDER/sound/effects/
// click.wav on first use and kept. A sound that cannot be read is logged once and stays silent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/audio_output.h"
#include "engine/wave_file.h"

namespace qm::engine {

// Where game time falls in a stream that started at a game time.
struct StreamClock {
  double start_ms = 0;
  // The stream's sample at which a game time begins.
  std::int64_t SampleAt(double game_ms) const;
};

class AudioMixer : public AudioOutput {
 public:
  static constexpr int kRate = 22050;
  // Where the mixed samples go, in order, as each frame's are ready.
  using Sink = std::function<void(const std::int16_t* samples, std::size_t count)>;

  // A stream that starts at the game time now; an empty folder has no sounds.
  AudioMixer(std::string sound_folder, Sink sink);
  ~AudioMixer() override;

  // The sounds' files come from the description through SoundFile: nothing to read here.
  void Init(const std::string& effects_description) override;
  // The track's one voice, faded in from silence over `fade_in_ms`, at its own gain.
  void MusicStarted(const std::string& track, double fade_in_ms, double gain, bool loop) override;
  void MusicFading(const std::string& track, double ms) override;
  void MusicStopped(const std::string& track) override;
  // A volume reaches the sounds of its channel that play now.
  void MusicVolumeChanged(double volume) override;
  void SoundVolumeChanged(double volume) override;
  // The description's looped sounds (`loop = true`) and its calls (`interval = { least, most }`
  // seconds), each at its `volume`; played, the looped ones fade in over a second.
  void AmbientLoaded(const std::string& description, const std::string& sounds_folder) override;
  void AmbientStarted(const std::string& description) override;
  void AmbientFading(const std::string& description, double ms) override;
  void AmbientUnloaded(const std::string& description) override;

  void SoundStarted(int handle, const std::string& sound_id, bool loop) override;
  void SoundStopped(int handle, const std::string& sound_id) override;
  void FocusChanged(bool gained) override;
  // Mixes the stream up to the game time now.
  void Advance(double ms) override;

  // The stream's sample at which a game time begins (its first sample at the game time the
  // stream started).
  std::int64_t StreamSampleAt(double game_ms) const { return clock_.SampleAt(game_ms); }
  StreamClock clock() const { return clock_; }
  // The samples mixed so far.
  std::int64_t mixed() const { return mixed_; }
  // The file of the folder that stands for a resource path of the game's audio; none for a path
  // outside "assets/audio/" or one that climbs out of it.
  std::optional<std::string> DrawnFile(const std::string& resource_path) const;

 private:
  enum class Channel { Music, Effects };
  struct Voice {
    Channel channel = Channel::Effects;
    int handle = 0;  // an effect's request handle; 0 for music and ambient sounds
    bool ambient = false;
    std::shared_ptr<const WaveSound> sound;
    std::size_t at = 0;
    bool loop = false;
    double gain = 1;  // the request's own level
    double fade = 1;
    double fade_to = 1;
    double fade_step = 0;     // per sample, towards fade_to
    bool ends_faded = false;  // taken away when the fade reaches 0
  };
  // An ambient sound heard now and then, at intervals drawn between the two bounds.
  struct Call {
    std::shared_ptr<const WaveSound> sound;
    double gain = 1;
    double least_s = 0, most_s = 0;
    std::int64_t next = 0;  // the stream sample it is heard next
  };
  struct Ambient {
    std::vector<Voice> beds;  // the looped sounds
    std::vector<Call> calls;
    bool playing = false;
  };

  std::shared_ptr<const WaveSound> Sound(const std::string& resource_path);
  void StartFade(Voice& voice, double ms, double to);
  void Mix(std::size_t count);
  void HearCalls(std::int64_t from, std::int64_t to);
  std::int64_t DrawInterval(const Call& call);

  std::string folder_;
  Sink sink_;
  StreamClock clock_;
  std::int64_t mixed_ = 0;
  double music_volume_ = 1;
  double sound_volume_ = 1;
  bool focused_ = true;
  std::vector<Voice> voices_;  // the music's, the effects' and the ambient beds while heard
  Ambient ambient_;
  std::map<std::string, std::shared_ptr<const WaveSound>>
      sounds_;              // by resource path; nullptr: unreadable
  RandomGenerator random_;  // the ambient calls' own, apart from the game's draws
  std::vector<float> mix_;
  std::vector<std::int16_t> out_;
};

}  // namespace qm::engine
