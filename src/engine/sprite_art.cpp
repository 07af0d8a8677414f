// The sprites' pictures, read from the art folder once per run.
#include "engine/sprite_art.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/run.h"
#include "engine/files.h"
#include "engine/html_log.h"

namespace qm::engine {
namespace {

// What the scaled copies may hold, in pixels (4 bytes each), and how many sizes are remembered.
constexpr std::int64_t kScaledPixelBudget = 8 << 20;
constexpr std::size_t kScaledSizes = 4096;

// A sprite's size asked for: its scaled copy once asked for twice, and when it was last asked.
struct ScaledArt {
  std::shared_ptr<const Picture> picture;
  std::uint64_t used = 0;
};

struct SpriteArtState {
  std::string folder;
  SpriteOverlay overlay = SpriteOverlay::None;
  // Each sprite asked for: its picture, or nullptr once it proved missing or damaged.
  std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures;
  std::vector<std::string> missing;
  // Keyed by "<width>x<height> <sprite id>".
  std::unordered_map<std::string, ScaledArt> scaled;
  std::int64_t scaled_pixels = 0;
  std::uint64_t asked = 0;
};

SpriteArtState& State() {
  return Run().Get<SpriteArtState>();
}

// A sprite id names a file of the art folder only when it is a plain file name.
bool PlainName(std::string_view id) {
  if (id.empty() || id.front() == '.') return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

}  // namespace

void SetSpriteArtFolder(std::string folder) {
  SpriteArtState& s = State();
  s.folder = std::move(folder);
  s.pictures.clear();
  s.missing.clear();
  s.scaled.clear();
  s.scaled_pixels = 0;
}

const std::string& SpriteArtFolder() {
  return State().folder;
}

std::shared_ptr<const Picture> SpriteArt(std::string_view sprite_id) {
  SpriteArtState& s = State();
  if (s.folder.empty()) return nullptr;
  const std::string id(sprite_id);
  if (auto known = s.pictures.find(id); known != s.pictures.end()) return known->second;
  std::shared_ptr<const Picture> picture;
  std::string error;
  const std::string path = s.folder + "/" + id + ".png";
  if (!PlainName(id) || !FileExists(path)) {
    // A sprite the art does not cover (one of no resource list, reported there) keeps its box.
    LogNotice("[art] no picture, drawn as its box: " + id);
  } else if (auto bytes = ReadFile(path, &error)) {
    if (auto decoded = DecodePng(*bytes, &error))
      picture = std::make_shared<const Picture>(std::move(*decoded));
  }
  if (!picture) s.missing.push_back(id);
  if (!picture && !error.empty())
    LogWarning("[art] damaged picture, the sprite drawn as its box: " + id + " (" + error + ")");
  s.pictures.emplace(id, picture);
  return picture;
}

namespace {

std::int64_t PixelsOf(const ScaledArt& art) {
  return art.picture ? std::int64_t(art.picture->width()) * art.picture->height() : 0;
}

// Forgets the sizes asked for longest ago until the copies fit the budget and the sizes their
// count.
void TrimScaled(SpriteArtState& s) {
  if (s.scaled_pixels <= kScaledPixelBudget && s.scaled.size() <= kScaledSizes) return;
  std::vector<std::pair<std::uint64_t, const std::string*>> by_age;
  by_age.reserve(s.scaled.size());
  for (const auto& [key, art] : s.scaled) by_age.emplace_back(art.used, &key);
  std::sort(by_age.begin(), by_age.end());
  std::vector<std::string> gone;
  std::size_t left = s.scaled.size();
  std::int64_t pixels = s.scaled_pixels;
  for (const auto& [used, key] : by_age) {
    // A quarter below the limits, so that trimming is rare.
    if (pixels <= kScaledPixelBudget * 3 / 4 && left <= kScaledSizes * 3 / 4) break;
    pixels -= PixelsOf(s.scaled.at(*key));
    --left;
    gone.push_back(*key);
  }
  for (const std::string& key : gone) s.scaled.erase(key);
  s.scaled_pixels = pixels;
}

}  // namespace

std::shared_ptr<const Picture> ScaledSpriteArt(std::string_view sprite_id, int width, int height,
                                               const std::function<Picture()>& scale) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    return nullptr;
  if (std::int64_t(width) * height > kScaledPixelBudget / 4)
    return std::make_shared<const Picture>(scale());
  SpriteArtState& s = State();
  std::string key = std::to_string(width) + "x" + std::to_string(height) + " ";
  key += sprite_id;
  auto [at, first] = s.scaled.try_emplace(std::move(key));
  ScaledArt& art = at->second;
  art.used = ++s.asked;
  if (art.picture) return art.picture;
  auto picture = std::make_shared<const Picture>(scale());
  if (!first) {
    art.picture = picture;
    s.scaled_pixels += PixelsOf(art);
  }
  TrimScaled(s);
  return picture;
}

const std::vector<std::string>& MissingSpriteArt() {
  return State().missing;
}

void SetSpriteOverlay(SpriteOverlay overlay) {
  State().overlay = overlay;
}

SpriteOverlay CurrentSpriteOverlay() {
  return State().overlay;
}

}  // namespace qm::engine
