// The particle-effects library and its record.
#include "engine/particles.h"

#include <cmath>
#include <map>
#include <unordered_map>

#include "core/number_text.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "engine/resources.h"
#include "engine/widget_hooks.h"

namespace qm::engine {

namespace {

// Keeps the loaded effect files, the playing effects and the event record in one state object
// taken from the run. A start looks the name up in the files, adds a playing entry under a new id
// and, for a one-shot, posts its end on the game clock. Direct callers stop an effect by that id.
// Widgets come through the backend, which passes no id, so their stops are matched by effect name
// and widget id.
struct EffectFile {
  std::string path;
  std::unordered_map<std::string, double> effects;  // name → duration in ms
};

struct ParticlesState {
  std::vector<std::string> paths;
  std::vector<EffectFile> files;
  std::vector<std::string> errors;
  std::map<int, PlayingEffect> playing;  // by id: ids grow, so this is oldest first
  int next_id = 1;
  std::vector<std::string> record;
  bool backend_installed = false;
};

ParticlesState& State() {
  return Run().Get<ParticlesState>();
}

void AddError(ParticlesState& s, const std::string& error) {
  s.errors.push_back(error);
  LogError("[particles] " + error);
}

// On failure this still returns an entry with the path and no effects, so the files and paths
// lists stay the same length and order.
EffectFile LoadFile(ParticlesState& s, const std::string& path) {
  EffectFile f{path, {}};
  std::string error;
  const TableRef root = ReadResourceData(path, "effect file", error);
  if (!root) {
    AddError(s, error);
    return f;
  }
  Value effects = root->RawGet("effects");
  if (!effects.IsTable()) {
    AddError(s, path + ": expected effects = { ... }");
    return f;
  }
  for (const auto& [key, value] : effects.AsTable()->Entries()) {
    if (key.IsNumber() && value.IsString()) {  // a plain list of names
      // emplace keeps an entry that is already there, so of two equal names in one file the first
      // one read counts.
      f.effects.emplace(value.AsString(), kDefaultEffectMs);
      continue;
    }
    if (key.IsString() && value.IsTable()) {
      Value d = value.AsTable()->RawGet("duration");
      auto n = d.Number();
      if (d.IsNil()) {
        f.effects.emplace(key.AsString(), kDefaultEffectMs);
        continue;
      }
      // A duration of 0 is accepted. A negative, infinite or non-numeric one falls through to the
      // error below, which skips this entry while the rest of the file still loads.
      if (n && std::isfinite(*n) && *n >= 0) {
        f.effects.emplace(key.AsString(), *n);
        continue;
      }
    }
    AddError(s, path + ": expected name = { duration = <ms> } or a name in the effects list");
  }
  return f;
}

std::string Num(double v) {
  return FormatNumber14(v);
}

// Keeps the record from growing without end in a long session: the older half goes.
constexpr std::size_t kRecordCapacity = 10000;
void Note(ParticlesState& s, std::string line) {
  // At 10000 lines the first 5000 are dropped and the new one is added, leaving 5001, so the
  // costly shift of the vector happens once in 5000 lines.
  if (s.record.size() >= kRecordCapacity) {
    s.record.erase(s.record.begin(), s.record.begin() + kRecordCapacity / 2);
  }
  s.record.push_back(std::move(line));
}

int StartEffect(const std::string& name, const std::string& widget_id, double x, double y,
                double scale_x, double scale_y, bool looped) {
  auto& s = State();
  auto info = FindParticleEffect(name);
  if (!info) {
    Note(s, "missing " + name);
    LogWarning("[particles] effect not found in the loaded effect files: " + name);
    // Ids count from 1, so 0 can't be mistaken for a playing effect.
    return 0;
  }
  int id = s.next_id++;
  s.playing[id] = PlayingEffect{id, name, widget_id, x, y, scale_x, scale_y, looped, GameTimeMs()};
  // Equal scales are written once: 2 and 2 give "2", while 2 and 1.5 give "2,1.5".
  std::string scale = Num(scale_x);
  if (scale_y != scale_x) scale += "," + Num(scale_y);
  Note(s, "start " + name + " " + Num(x) + " " + Num(y) + " " + scale + (looped ? " loop" : ""));
  if (!looped) {
    // The callback holds just the id and looks it up again, since the effect may have been stopped
    // meanwhile. A start at 2000 with a duration of 800 posts the end for 2800; after a stop at
    // 2500 it finds nothing. Ids aren't reused, so a late callback can't end a newer effect.
    PostAt(GameTimeMs() + info->duration_ms, [id] {
      auto& st = State();
      auto it = st.playing.find(id);
      if (it == st.playing.end()) return;
      Note(st, "end " + it->second.name);
      st.playing.erase(it);
    });
  }
  return id;
}

// The library as the emitter widgets see it.
class LibraryBackend : public ParticleBackend {
 public:
  bool HasEffect(const std::string& effect) override {
    return FindParticleEffect(effect).has_value();
  }
  void Started(const ParticlePlay& play) override {
    StartEffect(play.effect, play.widget_id, play.pos.x, play.pos.y, play.scale_x, play.scale_y,
                play.loop);
  }
  void Stopped(const ParticlePlay& play) override {
    // The map runs in id order, so with several matches the oldest is stopped.
    for (const auto& [id, e] : State().playing) {
      if (e.name == play.effect && e.widget_id == play.widget_id) {
        StopParticleEffect(id);
        // Leaving at once is required: the call above erased the entry the loop stands on, and its
        // iterator can't be advanced.
        return;
      }
    }
  }
};

}  // namespace

void InstallParticleBackend() {
  auto& s = State();
  // Later calls return here and leave in place whatever backend is set by then.
  if (s.backend_installed) return;
  s.backend_installed = true;
  SetParticleBackend(std::make_shared<LibraryBackend>());
}

void InitParticles() {
  InstallParticleBackend();
  auto& s = State();
  // Just the file list is emptied; playing effects, errors, the record and the id count carry on.
  s.paths.clear();
  s.files.clear();
  Note(s, "init");
}

void SetParticleFiles(const std::vector<std::string>& ptc_paths) {
  InstallParticleBackend();
  auto& s = State();
  s.paths.clear();
  s.files.clear();
  std::string line = "files";
  for (const auto& p : ptc_paths) line += " " + p;
  Note(s, line);
  for (const auto& p : ptc_paths) {
    s.paths.push_back(p);
    s.files.push_back(LoadFile(s, p));
  }
}

void AddParticleFile(const std::string& ptc_path) {
  InstallParticleBackend();
  auto& s = State();
  Note(s, "add " + ptc_path);
  s.paths.push_back(ptc_path);
  s.files.push_back(LoadFile(s, ptc_path));
}

void UnloadAllParticleFiles() {
  auto& s = State();
  s.paths.clear();
  s.files.clear();
  Note(s, "unload all");
}

const std::vector<std::string>& ParticleFiles() {
  return State().paths;
}

const std::vector<std::string>& ParticleErrors() {
  return State().errors;
}

std::optional<ParticleEffectInfo> FindParticleEffect(const std::string& name) {
  // List order decides between files: if the first gives a name 800 ms and the second 1500, the
  // result is 800.
  for (const auto& f : State().files) {
    auto it = f.effects.find(name);
    if (it != f.effects.end()) return ParticleEffectInfo{name, f.path, it->second};
  }
  return std::nullopt;
}

int StartParticleEffect(const std::string& name, double x, double y, double scale, bool looped) {
  return StartEffect(name, "", x, y, scale, scale, looped);
}

void MoveParticleEffect(int id, double x, double y) {
  auto& s = State();
  auto it = s.playing.find(id);
  if (it == s.playing.end()) return;
  // Changes the stored position alone; the record gets no line and a one-shot's end time stays as
  // posted.
  it->second.x = x;
  it->second.y = y;
}

bool StopParticleEffect(int id) {
  auto& s = State();
  auto it = s.playing.find(id);
  if (it == s.playing.end()) return false;
  Note(s, "stop " + it->second.name);
  s.playing.erase(it);
  return true;
}

bool IsParticleEffectPlaying(int id) {
  return State().playing.count(id) != 0;
}

std::vector<PlayingEffect> PlayingParticleEffects() {
  // The result is a copy, so a caller may stop effects while walking through it.
  std::vector<PlayingEffect> out;
  for (const auto& [id, e] : State().playing) out.push_back(e);
  return out;
}

const std::vector<std::string>& ParticleRecord() {
  // This is the live list: later events append to it and a trim shifts its lines, so an index kept
  // across events may come to mean another line.
  return State().record;
}

void ClearParticleRecord() {
  State().record.clear();
}

}  // namespace qm::engine
