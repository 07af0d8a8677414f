// The sprites' pictures, read from the art folder once per run.
#include "engine/sprite_art.h"

#include <algorithm>
#include <unordered_map>

#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"

namespace qm::engine {
namespace {

struct SpriteArtState {
  std::string folder;
  SpriteOverlay overlay = SpriteOverlay::None;
  // Each sprite asked for: its picture, or nullptr once it proved missing or damaged.
  std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures;
  std::vector<std::string> missing;
};

SpriteArtState& State() { return Run().Get<SpriteArtState>(); }

// A sprite id names a file of the art folder only when it is a plain file name.
bool PlainName(std::string_view id) {
  if (id.empty() || id.front() == '.') return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == '.';
  });
}

}  // namespace

void SetSpriteArtFolder(std::string folder) {
  SpriteArtState& s = State();
  s.folder = std::move(folder);
  s.pictures.clear();
  s.missing.clear();
}

const std::string& SpriteArtFolder() { return State().folder; }

std::shared_ptr<const Picture> SpriteArt(std::string_view sprite_id) {
  SpriteArtState& s = State();
  if (s.folder.empty()) return nullptr;
  const std::string id(sprite_id);
  if (auto known = s.pictures.find(id); known != s.pictures.end()) return known->second;
  std::shared_ptr<const Picture> picture;
  std::string error;
  if (!PlainName(id)) {
    error = "the id is no file name";
  } else if (auto bytes = ReadFile(s.folder + "/" + id + ".png", &error)) {
    if (auto decoded = DecodePng(*bytes, &error))
      picture = std::make_shared<const Picture>(std::move(*decoded));
  }
  if (!picture) {
    s.missing.push_back(id);
    LogWarning("[art] sprite drawn as its box, its picture cannot be used: " + id + " (" +
               error + ")");
  }
  s.pictures.emplace(id, picture);
  return picture;
}

const std::vector<std::string>& MissingSpriteArt() { return State().missing; }

void SetSpriteOverlay(SpriteOverlay overlay) { State().overlay = overlay; }

SpriteOverlay CurrentSpriteOverlay() { return State().overlay; }

}  // namespace qm::engine
