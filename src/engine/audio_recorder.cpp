// The recorder of audio requests: one line a request.
#include "engine/audio_recorder.h"

#include "core/number_text.h"

namespace qm::engine {

namespace {

// A session that plays for hours keeps its newest lines.
constexpr std::size_t kRecordCapacity = 10000;

// The number format of the recorded lines is chosen here alone, so a change shows up in each line
// that carries a time, gain or volume.
std::string Num(double v) {
  return FormatNumber14(v);
}

}  // namespace

void AudioRecorder::Note(std::string line) {
  // At 10000 lines the oldest 5000 go at once and the new line makes 5001. Dropping half keeps the
  // costly shift of the vector rare, but an index into lines() does not stay with its line.
  if (lines_.size() >= kRecordCapacity)
    lines_.erase(lines_.begin(), lines_.begin() + kRecordCapacity / 2);
  lines_.push_back(std::move(line));
}

void AudioRecorder::Init(const std::string& effects_description) {
  Note("init " + effects_description);
}

void AudioRecorder::MusicStarted(const std::string& track, double fade_in_ms, double gain,
                                 bool loop) {
  Note("music play " + track + " " + Num(fade_in_ms) + " " + Num(gain) + (loop ? " loop" : ""));
}

void AudioRecorder::MusicFading(const std::string& track, double ms) {
  Note("music fade-out " + track + " " + Num(ms));
}

void AudioRecorder::MusicStopped(const std::string& track) {
  Note("music stop " + track);
}

void AudioRecorder::MusicVolumeChanged(double volume) {
  Note("volume music " + Num(volume));
}

void AudioRecorder::SoundVolumeChanged(double volume) {
  Note("volume sound " + Num(volume));
}

// The sounds folder is left out of the line.
void AudioRecorder::AmbientLoaded(const std::string& description, const std::string&) {
  Note("ambient load " + description);
}

void AudioRecorder::AmbientStarted(const std::string& description) {
  Note("ambient play " + description);
}

void AudioRecorder::AmbientFading(const std::string& description, double ms) {
  Note("ambient fade-out " + description + " " + Num(ms));
}

void AudioRecorder::AmbientUnloaded(const std::string& description) {
  Note("ambient unload " + description);
}

// The handle is not written, so two plays of one sound give equal lines. An id of click reads
// "sound click", or "sound loop click" when looped.
void AudioRecorder::SoundStarted(int, const std::string& sound_id, bool loop) {
  Note((loop ? "sound loop " : "sound ") + sound_id);
}

void AudioRecorder::SoundStopped(int, const std::string& sound_id) {
  Note("sound stop " + sound_id);
}

}  // namespace qm::engine
