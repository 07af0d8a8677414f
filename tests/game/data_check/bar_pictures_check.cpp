// The check of the buttons of one bar against each other: each shows a picture of its own.
#include <map>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/files.h"
#include "game/data_check/data_check.h"

namespace qm::testing::data_check {
namespace {

bool IsDevicePart(const Value& key) {
  return key == Value("1024x768") || key == Value("480x320");
}

// A button of the part that shows a picture alone (no caption of its own): its id and the sprite
// of its up look.
struct PictureButton {
  std::string id;
  std::string sprite;
};

std::vector<PictureButton> PictureButtons(const Table& part) {
  std::vector<PictureButton> buttons;
  for (const auto& [key, entry] : part.KeyedEntries()) {
    const Table* widget = entry.TablePtr();
    if (!key.IsString() || !widget || !widget->RawGet("text").IsNil()) continue;
    const Table* sprites = widget->RawGet("sprites").TablePtr();
    const Value up = sprites ? sprites->RawGet(1) : Value();
    if (up.IsString() && up.AsString() != "nill_spr")
      buttons.push_back({key.AsString(), up.AsString()});
  }
  return buttons;
}

void CheckPart(const File& file, Context& context, const std::string& art_folder,
               const std::string& device, const Table& part) {
  // The first button seen with each picture, by the picture's bytes.
  std::map<std::string, PictureButton> by_picture;
  for (const PictureButton& button : PictureButtons(part)) {
    const std::optional<std::string> picture =
        engine::ReadFile(art_folder + "/" + button.sprite + ".png");
    if (!picture) continue;  // the sprite check names a sprite without a picture
    const auto [first, fresh] = by_picture.emplace(*picture, button);
    if (fresh) continue;
    context.Add(file, device + "." + first->second.id + ", " + button.id,
                "two buttons of one bar show the same picture (" + first->second.sprite + ", " +
                    button.sprite + "): without their captions they cannot be told apart");
  }
}

void CheckTree(const File& file, Context& context, const std::string& art_folder, const Value& tree,
               int depth) {
  const Table* table = tree.TablePtr();
  if (!table || depth > 2) return;
  for (const auto& [key, value] : table->KeyedEntries()) {
    if (IsDevicePart(key) && value.TablePtr())
      CheckPart(file, context, art_folder, key.AsString(), *value.TablePtr());
    else
      CheckTree(file, context, art_folder, value, depth + 1);
  }
}

}  // namespace

FileCheck BarPicturesCheck(std::string art_folder) {
  return {"bar pictures",
          [](std::string_view path) {
            return path.starts_with("assets/data/scripts/desc/") &&
                   path.ends_with("_panel_desc.tbl");
          },
          [art_folder](const File& file, Context& context) {
            if (file.data) CheckTree(file, context, art_folder, Value(file.data), 0);
          }};
}

}  // namespace qm::testing::data_check
