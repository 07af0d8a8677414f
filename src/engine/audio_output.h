// What hears the engine's audio requests. The audio functions (engine/audio.h) keep the state of
// what plays and tell each output of the run: the recorder, which every run has (headless, it is
// the only one: nothing is heard), and the mixer that a window adds, which makes the requests into
// samples for the sound card. Requests arrive in game time: a frame's requests happen at the game
// time of that frame, and `Advance` lets each frame's time pass before its requests arrive.
#pragma once

#include <string>

namespace qm::engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // The sound-effects description was read from that resource path.
  virtual void Init(const std::string& effects_description) = 0;
  // A track replaces whatever the music channel played.
  virtual void MusicStarted(const std::string& track, double fade_in_ms, double gain,
                            bool loop) = 0;
  virtual void MusicFading(const std::string& track, double ms) = 0;
  virtual void MusicStopped(const std::string& track) = 0;
  virtual void MusicVolumeChanged(double volume) = 0;
  virtual void SoundVolumeChanged(double volume) = 0;
  virtual void AmbientLoaded(const std::string& description, const std::string& sounds_folder) = 0;
  virtual void AmbientStarted(const std::string& description) = 0;
  virtual void AmbientFading(const std::string& description, double ms) = 0;
  virtual void AmbientUnloaded(const std::string& description) = 0;
  // A sound effect by id under the handle that stops it.
  virtual void SoundStarted(int handle, const std::string& sound_id, bool loop) = 0;
  virtual void SoundStopped(int handle, const std::string& sound_id) = 0;
  // The application lost or gained the focus.
  virtual void FocusChanged(bool gained) = 0;
  // The game time moved on by `ms` (at the start of each frame, before its requests).
  virtual void Advance(double ms) = 0;
};

}  // namespace qm::engine
