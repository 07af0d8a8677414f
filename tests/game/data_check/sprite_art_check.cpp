// The check of the sprites' and animations' pictures against the resource lists.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/number_text.h"
#include "core/value.h"
#include "engine/files.h"
#include "game/data_check/data_check.h"

namespace qm::testing::data_check {
namespace {

// The PNG signature and the header chunk's name, then its width and height (big-endian).
constexpr std::string_view kPngStart = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
constexpr std::size_t kHeaderBytes = 24;

std::uint32_t BigEndian(std::string_view bytes) {
  std::uint32_t n = 0;
  for (char c : bytes) n = (n << 8) | static_cast<unsigned char>(c);
  return n;
}

// A size of a list's entry: { w = W, h = H } or { W, H }.
double Side(const Table& entry, const char* key, int position) {
  Value v = entry.RawGet(key);
  if (!v.IsNumber()) v = entry.RawGet(position);
  return v.IsNumber() ? v.AsNumber() : 0;
}

// How far a rectangle's shape may stray from its picture's (width over height, either way).
constexpr double kAspectSlack = 1.25;

bool KeepsItsShape(double width, double height, const std::pair<double, double>& shown) {
  const double ratio = (width / height) / (shown.first / shown.second);
  return ratio >= 1 / kAspectSlack && ratio <= kAspectSlack;
}

std::string SizeText(double w, double h) {
  return FormatNumber14(w) + "x" + FormatNumber14(h);
}

// The pictures of one section of a list: its sprites, or its animations, each of which is a strip
// of its frames side by side.
void CheckSection(const File& file, Context& context, const std::string& art_folder,
                  const char* section, bool animations) {
  const Value entries = file.data->RawGet(section);
  if (!entries.IsTable()) return;
  const std::string kind = animations ? "an animation" : "a sprite";
  for (const auto& [id, entry] : entries.AsTable()->KeyedEntries()) {
    if (!id.IsString()) continue;
    const std::string picture = art_folder + "/" + id.AsString() + ".png";
    const auto head = engine::ReadFilePart(picture, 0, kHeaderBytes);
    if (!head) {
      context.Add(file, id.AsString(), kind + " without a picture (" + picture + ")");
      continue;
    }
    if (head->size() < kHeaderBytes || !head->starts_with(kPngStart)) {
      context.Add(file, id.AsString(), "a damaged picture (" + picture + ")");
      continue;
    }
    const double w = entry.IsTable() ? Side(*entry.AsTable(), "w", 1) : 0;
    const double h = entry.IsTable() ? Side(*entry.AsTable(), "h", 2) : 0;
    const Value frames_value = entry.IsTable() ? entry.AsTable()->RawGet("frames") : Value();
    const std::uint32_t frames =
        animations && frames_value.IsNumber() && frames_value.AsNumber() >= 1
            ? static_cast<std::uint32_t>(frames_value.AsNumber())
            : 1;
    const auto width = BigEndian(std::string_view(*head).substr(16, 4));
    const auto height = BigEndian(std::string_view(*head).substr(20, 4));
    if (width % frames != 0 || width / frames < std::ceil(w) || height < std::ceil(h)) {
      context.Add(file, id.AsString(),
                  "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                      (frames > 1 ? ", not a strip of " + std::to_string(frames) + " frames of " +
                                        SizeText(std::ceil(w), std::ceil(h))
                                  : ", smaller than the sprite"));
      continue;
    }
    const auto uses = context.sprite_uses.find(id.AsString());
    if (uses == context.sprite_uses.end() || width == 0 || height == 0) continue;
    const auto& shown = uses->second;
    const double cell = static_cast<double>(width / frames);
    if (std::none_of(shown.begin(), shown.end(),
                     [&](const auto& use) { return KeepsItsShape(cell, height, use); }))
      context.Add(file, id.AsString(),
                  "a picture of " + SizeText(cell, height) +
                      ", squashed in every rectangle the layouts show it in (" +
                      SizeText(shown.front().first, shown.front().second) + ", ...)");
  }
}

}  // namespace

FileCheck SpriteArtCheck(std::string art_folder) {
  return {"sprite pictures", [](std::string_view path) { return path.ends_with(".res"); },
          [art_folder](const File& file, Context& context) {
            if (!file.data) return;
            CheckSection(file, context, art_folder, "sprites", false);
            CheckSection(file, context, art_folder, "animations", true);
          }};
}

}  // namespace qm::testing::data_check
