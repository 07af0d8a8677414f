// The audio output every run has: it hears nothing and writes down each request as a line, so
// that tests and the text view can show what the game asked to play (engine/audio.h lists the
// lines).
#pragma once

#include <string>
#include <vector>

#include "engine/audio_output.h"

namespace qm::engine {

class AudioRecorder : public AudioOutput {
 public:
  void Init(const std::string& effects_description) override;
  void MusicStarted(const std::string& track, double fade_in_ms, double gain, bool loop) override;
  void MusicFading(const std::string& track, double ms) override;
  void MusicStopped(const std::string& track) override;
  void MusicVolumeChanged(double volume) override;
  void SoundVolumeChanged(double volume) override;
  void AmbientLoaded(const std::string& description, const std::string& sounds_folder) override;
  void AmbientStarted(const std::string& description) override;
  void AmbientFading(const std::string& description, double ms) override;
  void AmbientUnloaded(const std::string& description) override;
  void SoundStarted(int handle, const std::string& sound_id, bool loop) override;
  void SoundStopped(int handle, const std::string& sound_id) override;
  // The focus and the passing time are no requests: nothing is written.
  void FocusChanged(bool) override {}
  void Advance(double) override {}

  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  void Note(std::string line);

  std::vector<std::string> lines_;
};

}  // namespace qm::engine
