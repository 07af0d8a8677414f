// The check of the drawn sounds against the audio descriptions.
#include <string>

#include "engine/files.h"
#include "engine/settings_file.h"
#include "engine/wave_file.h"
#include "game/data_check/data_check.h"

namespace qm::testing::data_check {
namespace {

// Compared with the whole of file.path, so a description is known by its path from the
// installation's root, written with forward slashes.
constexpr std::string_view kEffectsDescription = "assets/audio/sound/effects.ini";
constexpr std::string_view kAmbientFolder = "assets/audio/environmental/";

// The drawn sound at `drawn` (inside the sound folder) is there and reads as a WAV file.
void CheckDrawn(const File& file, Context& context, const std::string& id,
                const std::string& drawn) {
  // No bytes means the file could not be read, and the check stops there; damage is judged on
  // bytes that were read.
  const std::optional<std::string> bytes = engine::ReadFile(drawn);
  if (!bytes) {
    context.Add(file, id, "a sound without its drawn file (" + drawn + ")");
    return;
  }
  std::string error;
  if (!engine::DecodeWave(*bytes, &error))
    context.Add(file, id, "a damaged sound (" + drawn + ": " + error + ")");
}

}  // namespace

FileCheck DrawnSoundCheck(std::string sound_folder) {
  return {"drawn sounds",
          [](std::string_view path) {
            // Both conditions hold for an ambient table: assets/audio/environmental/park.tbl is
            // taken, while a file of another ending in that folder is passed over.
            return path == kEffectsDescription ||
                   (path.starts_with(kAmbientFolder) && path.ends_with(".tbl"));
          },
          [sound_folder](const File& file, Context& context) {
            if (file.path == kEffectsDescription) {
              const engine::SettingsFile description = engine::SettingsFile::Parse(file.text);
              // Values of both sections start below sound/: click_snd = effects/click.wav leads to
              // <sound_folder>/sound/effects/click.wav.
              for (const char* section : {"effects", "music"})
                for (const std::string& id : description.Keys(section))
                  CheckDrawn(file, context, id,
                             sound_folder + "/sound/" + description.Get(section, id).value_or(""));
              return;
            }
            // A file without parsed data ends in the same break as a table without `sounds`, so
            // the null is never followed.
            const Table* sounds = file.data ? file.data->RawGet("sounds").TablePtr() : nullptr;
            if (!sounds) {
              context.Add(file, "sounds", "an ambient description without its list of sounds");
              return;
            }
            for (const Value& row : sounds->ListPart()) {
              const Table* entry = row.TablePtr();
              const std::optional<std::string> name =
                  entry ? entry->RawGet("file").String() : std::nullopt;
              // A row that is no table and a row without a string `file` both end here; the rows
              // after it are still checked.
              if (!name) {
                context.Add(file, "sounds", "an ambient sound without its file");
                continue;
              }
              // The row's file name doubles as the id of the break.
              CheckDrawn(file, context, *name, sound_folder + "/ambient/" + *name);
            }
          }};
}

}  // namespace qm::testing::data_check
