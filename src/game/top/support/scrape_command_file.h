// The sprite command file of the friends-service configuration export,
// "support/khv_config_init/open_file.cmd": a Windows command script that copies the double-size
// art of each listed item into the export's result folder, opens it in the image editor and runs
// the editor's script on it, with pauses between. Every path it names is checked (letters,
// digits and "_@./-" only) and quoted; a picture with any other path is left out with a log line.
// The script is a file for a developer's desktop; the game never runs it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/top/support/export_queue.h"

namespace qm {

class ScrapeCommandFile {
 public:
  static constexpr const char* kPath = "support/khv_config_init/open_file.cmd";
  static constexpr const char* kEditorScript = "start_macros_new_gfx";

  // True for a path of letters, digits and "_@./-" alone, not empty.
  static bool IsSafePath(std::string_view path);
  // The texture file name in a texture path: the first run of lower-case letters, digits, "_"
  // and "@" followed by one character and "png", with those four; none when there is none.
  static std::optional<std::string> TextureFileName(std::string_view texture_path);
  // The texture path with "@2x" before its ".png" (unchanged without one).
  static std::string DoubleSizePath(std::string_view texture_path);

  // Starts the file afresh with its delay line of 1000.
  void InitCMDFile();
  // The editor-open line for a path (none: no line), then a delay line.
  void WriteCmdComand(std::optional<std::string_view> path, int delay);
  // The editor lines of one picture: open, pause, the editor script, pause.
  void WriteCmdCommandForSprite(std::string_view picture_path, std::string_view script);
  // The copy line of one picture into the result's `folder`, then its editor lines; the name is
  // that of `name_texture_path` (of `source` when none). Left out, with a log line, when a path
  // fails the check or holds no texture file name; answers whether it was written.
  bool CopyFileAndWriteCmdCommandForSprite(std::string_view folder, std::string_view source,
                                           std::string_view script,
                                           std::optional<std::string_view> name_texture_path);
  // The whole file, among the export's files.
  void Close(ExportFiles& files) const;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace qm
