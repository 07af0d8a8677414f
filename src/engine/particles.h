// The particle-effects library: an ordered list of effect files (".ptc") that name the effects a
// screen may start, and the record of what was started and stopped, so tests and the text view can
// show it (nothing draws). An effect is found by name in the first file, in list order, that has
// it.
//
// A ".ptc" file is in the data form:
//   particles = {
//     effects = { n0 = { duration = 800 }, magic_find = { duration = 1500 } },
//   }
// or with a plain list of names (`effects = { "n0", "n1" }`), each lasting kDefaultEffectMs.
// The emitter widgets reach the library through the ParticleBackend of widget_hooks.h, which the
// library installs when it is initialised or given files.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

inline constexpr double kDefaultEffectMs = 1000;

struct ParticleEffectInfo {
  std::string name;
  std::string file;  // the effect file that has it
  double duration_ms = kDefaultEffectMs;
};

struct PlayingEffect {
  int id = 0;
  std::string name;
  std::string widget_id;  // the emitter that started it; empty when started directly
  double x = 0;
  double y = 0;
  double scale_x = 1;
  double scale_y = 1;
  bool looped = false;
  double started_ms = 0;
};

// Starts the library empty (the game calls it once at start) and installs it for the emitters.
void InitParticles();
void InstallParticleBackend();
// Replaces the list of effect files and loads each, in order. A file that cannot be found or read
// stays in the list without effects and is logged. Unsafe paths are refused the same way.
void SetParticleFiles(const std::vector<std::string>& ptc_paths);
// Appends one effect file to the list.
void AddParticleFile(const std::string& ptc_path);
// Empties the list of effect files (playing effects play on).
void UnloadAllParticleFiles();
const std::vector<std::string>& ParticleFiles();
// Read errors of effect files, in order.
const std::vector<std::string>& ParticleErrors();

std::optional<ParticleEffectInfo> FindParticleEffect(const std::string& name);

// Starts an effect at a point; a one-shot effect ends by itself after its duration, a looped one
// plays until stopped. An unknown name starts nothing, is logged and recorded, and gives 0.
int StartParticleEffect(const std::string& name, double x, double y, double scale = 1,
                        bool looped = false);
void MoveParticleEffect(int id, double x, double y);
// Stops a playing effect; false when it was not playing.
bool StopParticleEffect(int id);
bool IsParticleEffectPlaying(int id);
// What plays now, oldest first.
std::vector<PlayingEffect> PlayingParticleEffects();

// One line per library event: "files a.ptc b.ptc", "unload all", "start n3 550 290 1",
// "stop n3", "end n3", "missing foo".
const std::vector<std::string>& ParticleRecord();
void ClearParticleRecord();

}  // namespace qm::engine
