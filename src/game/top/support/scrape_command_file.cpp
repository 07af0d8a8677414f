// The sprite command file of the friends-service configuration export.
#include "game/top/support/scrape_command_file.h"

#include <regex>

#include "engine/html_log.h"

namespace qm {

namespace {

// "start /w" waits until the delay script has ended, so the lines after it are held back.
// DelayLine(150) gives the line "start /w scripts\delay.vbs 150".
std::string DelayLine(int delay) {
  return "start /w scripts\\delay.vbs " + std::to_string(delay) + "\n";
}

// Works on its own copy, because cmd wants backslashes while IsSafePath accepts only forward ones;
// check a path first and convert it afterwards.
std::string Backslashed(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

}  // namespace

// Spaces, quotes, "%" and "&" are refused, since they have a meaning of their own on a cmd line.
// ".." passes here, so CopyFileAndWriteCmdCommandForSprite tests for it separately.
bool ScrapeCommandFile::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  for (char c : path) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter && c != '_' && c != '@' && c != '.' && c != '/' && c != '-') return false;
  }
  return true;
}

std::optional<std::string> ScrapeCommandFile::TextureFileName(std::string_view texture_path) {
  const std::regex name("[a-z0-9_@]+.png");
  std::match_results<std::string_view::const_iterator> found;
  if (!std::regex_search(texture_path.begin(), texture_path.end(), found, name))
    return std::nullopt;
  return found.str();
}

std::string ScrapeCommandFile::DoubleSizePath(std::string_view texture_path) {
  std::string path(texture_path);
  const std::size_t at = path.rfind(".png");
  if (at != std::string::npos) path.insert(at, "@2x");
  return path;
}

void ScrapeCommandFile::InitCMDFile() {
  text_ = DelayLine(1000);
}

void ScrapeCommandFile::WriteCmdComand(std::optional<std::string_view> path, int delay) {
  if (path) text_ += "scripts\\Photoshop.lnk, \"%CD%\\" + Backslashed(*path) + "\"\n";
  text_ += DelayLine(delay);
}

void ScrapeCommandFile::WriteCmdCommandForSprite(std::string_view picture_path,
                                                 std::string_view script) {
  // The path is given, so the open line is written, and the pause of 150 stands between opening
  // the picture and running the script on it.
  WriteCmdComand(picture_path, 150);
  text_ += "scripts\\Photoshop.lnk \"%CD%\\scripts\\" + std::string(script) + ".jsx\"\n";
  text_ += DelayLine(150);
}

bool ScrapeCommandFile::CopyFileAndWriteCmdCommandForSprite(
    std::string_view folder, std::string_view source, std::string_view script,
    std::optional<std::string_view> name_texture_path) {
  const std::optional<std::string> name = TextureFileName(name_texture_path.value_or(source));
  for (std::string_view path : {source, folder, script}) {
    // The checks come before the first append to text_, so a refused picture leaves the command
    // file as it was.
    if (!IsSafePath(path) || path.find("..") != std::string_view::npos) {
      engine::LogWarning("Command file: left out the picture of \"" + std::string(source) +
                         "\": the path \"" + std::string(path) + "\" is not a plain path");
      return false;
    }
  }
  if (!name) {
    engine::LogWarning("Command file: left out \"" + std::string(source) +
                       "\": no texture file name in its path");
    return false;
  }
  const std::string target = "result/" + std::string(folder) + "/" + *name;
  text_ += "copy \"..\\..\\ipad\\" + Backslashed(source) + "\" \"" + Backslashed(target) + "\"\n";
  WriteCmdCommandForSprite(target, script);
  return true;
}

void ScrapeCommandFile::Close(ExportFiles& files) const {
  files.Write(kPath, text_);
}

}  // namespace qm
