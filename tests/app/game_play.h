// Plays a runner script with the game's own entry points on a home folder, in this process: the
// tests that follow the game itself through the runner share it, with the helpers that read its
// transcript and prepare its save (also a new player's save made by the program itself).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <istream>
#include <optional>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/program.h"
#include "app/runner.h"
#include "app/save_view.h"
#include "core/save_text.h"
#include "engine/files.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry.h"
#include "program_run.h"
#include "support/test_run.h"

namespace qm::app::testing {

// A script that is written while it plays, as a tester writes it watching the screen. Its lines
// come from a queue; two kinds of line are the test's own, each asking `show` and answering what
// it shows: "@find every" queues one `find` for each thing the scene still lists, quick enough to
// keep the combo going; "@close notices" taps the OK button of the dialog on top while it is a
// notice (any dialog but the screen's own layers), one after another until none is left. A test
// may add lines of its own in the same way: each of its `directives` asks `show` and gives the
// lines to play next from the transcript so far.
using Directive = std::function<std::vector<std::string>(const std::string& transcript)>;
using Directives = std::vector<std::pair<std::string, Directive>>;

class LiveScript : public std::streambuf {
 public:
  LiveScript(const std::string& script, const std::ostringstream& transcript,
             Directives directives = {})
      : transcript_(transcript), directives_(std::move(directives)) {
    Queue(script);
  }
  void Queue(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) queue_.push_back(line);
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    std::optional<std::string> line = Next();
    if (!line) return traits_type::eof();
    line_ = *line + "\n";
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  enum class Asked { Nothing, Finds, Notices };

  std::optional<std::string> Next() {
    const Asked asked = asked_;
    asked_ = Asked::Nothing;
    if (const Directive* directive = std::exchange(directive_, nullptr)) {
      std::vector<std::string> lines = (*directive)(std::string(transcript_.view()));
      queue_.insert(queue_.begin(), lines.begin(), lines.end());
    }
    if (asked == Asked::Finds) {
      const int left = ThingsLeftToFind(std::string(transcript_.view()));
      for (int i = 0; i < left; ++i) {
        queue_.push_front("wait 600");
        queue_.push_front("find");
      }
    } else if (asked == Asked::Notices) {
      if (std::optional<std::string> button = NoticeButton(std::string(transcript_.view()))) {
        queue_.push_front("@close notices");
        queue_.push_front("wait 1500");
        queue_.push_front("tap " + *button);
      }
    }
    if (queue_.empty()) return std::nullopt;
    std::string line = queue_.front();
    queue_.pop_front();
    if (line == "@find every" || line == "@close notices") {
      asked_ = line == "@find every" ? Asked::Finds : Asked::Notices;
      return std::string("show");
    }
    for (const auto& [name, directive] : directives_)
      if (line == name) {
        directive_ = &directive;
        return std::string("show");
      }
    return line;
  }
  // The OK button of the top dialog of the last `show`, when that dialog is a notice.
  static std::optional<std::string> NoticeButton(const std::string& transcript) {
    const std::size_t at = transcript.rfind("\ndialogs ");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + 9;
    const std::string top = transcript.substr(start, transcript.find(' ', start) - start);
    for (const char* layer : {"scene", "energy_timer_dlg", "loading_view", "none"})
      if (top == layer) return std::nullopt;
    for (const char* button : {"ok_btn", "level_up_ok_btn"}) {
      const std::string path = top + "." + button;
      if (transcript.find("tap=" + path + "\n", at) != std::string::npos) return path;
    }
    return std::nullopt;
  }
  // What the last scene line of the transcript still lists: "found F of N".
  static int ThingsLeftToFind(const std::string& transcript) {
    static const std::regex count(R"(scene time [0-9.]+ s, found ([0-9]+) of ([0-9]+))");
    int left = 0;
    for (std::sregex_iterator it(transcript.begin(), transcript.end(), count), end; it != end; ++it)
      left = std::stoi((*it)[2].str()) - std::stoi((*it)[1].str());
    return left;
  }

  const std::ostringstream& transcript_;
  Directives directives_;
  std::deque<std::string> queue_;
  std::string line_;
  Asked asked_ = Asked::Nothing;
  const Directive* directive_ = nullptr;
};

// The exit code of the play on the home folder `home`, with the friends service's and the store
// account's folder `service` (empty: beside the home), its clock `later_seconds` after the
// default start; `out` gets the transcript. The script may hold "@find every" lines and the lines
// of the test's own directives. The town map decides no daily award unless `daily_award` says so.
inline int PlayGameAt(const std::string& home, const std::string& service,
                      const std::string& script, std::string& out, double later_seconds = 0,
                      Directives directives = {}, bool daily_award = false) {
  Options options;
  options.home = home;
  options.hold_tutorial = true;  // a new home's map starts no tutorial stage
  options.service = service;
  options.game_folder = QM_SOURCE_DIR;
  options.clock_seconds = *ParseClock(kDefaultClock) + later_seconds;
  options.hold_daily_award = !daily_award;
  EntryPoints entries = GameEntryPoints();
  std::ostringstream transcript;
  LiveScript live(script, transcript, std::move(directives));
  std::istream in(&live);
  Runner runner(options, std::move(entries), transcript);
  const int code = runner.Play(in);
  out = transcript.str();
  ExpectEveryChangeTold(out);
  return code;
}

// The friends service's folder of a test whose home is its temporary folder itself: inside it, so
// that tests running at once never share a service (beside such a home is the system's temporary
// folder, which every test would share).
inline std::string OwnServiceFolder(const qm::testing::TempDir& home) {
  return home.File(".quillmarsh-service");
}

// The same on the test's home folder, with a service of its own.
inline int PlayGame(const qm::testing::TempDir& home, const std::string& script, std::string& out,
                    Directives directives = {}) {
  return PlayGameAt(home.path().string(), OwnServiceFolder(home), script, out, 0,
                    std::move(directives));
}

// Puts the save text into the home `folder` of the directory (empty: the directory itself is the
// home), with a checksum that holds.
inline void WriteHomeSave(const qm::testing::TempDir& dir, const std::string& folder,
                          const std::string& text) {
  const std::string at = folder.empty() ? std::string() : folder + "/";
  dir.Write(at + "data/user.tbl", text);
  dir.Write(at + "data/user.tbl.crc", engine::ChecksumText(text));
}

// Changes the home's save as the game itself would have written it, with a checksum that holds.
// False, with the reason in `error`, when there is no save to change.
inline bool EditSave(const qm::testing::TempDir& home,
                     const std::function<void(const TableRef& save)>& edit, std::string& error) {
  const std::string file = home.File("data/user.tbl");
  SaveReadResult read = ReadSaveText(qm::testing::TempDir::Read(file), file);
  if (!read) {
    error = read.error;
    return false;
  }
  edit(read.root);
  WriteHomeSave(home, "", WriteSaveText(read.root));
  return true;
}

// A new player's save as the program writes it in a first session on a fresh home, changed by
// `edit`, in its text form; empty, with the reason in `error`, when that session made none.
inline std::string FirstSessionSave(const std::function<void(const TableRef& save)>& edit,
                                    std::string& error) {
  qm::testing::TempDir first;
  const ProgramRun run =
      PlayQuillmarsh({"--home", first.File("home"), "--log-echo", "off"}, "wait 3000\nquit\n");
  if (run.exit_code != 0) {
    error = "the first session failed:\n" + run.out + run.err;
    return {};
  }
  const std::string file = first.File("home/data/user.tbl");
  SaveReadResult read = ReadSaveText(qm::testing::TempDir::Read(file), file);
  if (!read) {
    error = read.error;
    return {};
  }
  edit(read.root);
  return WriteSaveText(read.root);
}

// The sections the transcript printed for `save PATH`, in order.
inline std::vector<std::string> SavedSections(const std::string& transcript,
                                              const std::string& path) {
  std::vector<std::string> sections;
  const std::string head = "save " + path + ":\n";
  for (std::size_t at = transcript.find(head); at != std::string::npos;
       at = transcript.find(head, at + 1))
    sections.push_back(
        transcript.substr(at + head.size(), transcript.find("\n> ", at) - at - head.size()));
  return sections;
}

// The save a start would load from a home: the main file when its checksum holds, else the
// backup; an empty table when neither does.
inline TableRef LoadableSave(const std::filesystem::path& home) {
  for (const char* name : {"data/user.tbl", "data/user.tbl.bak"}) {
    const std::string file = (home / name).string();
    const std::string text = qm::testing::TempDir::Read(file);
    if (text.empty() || qm::testing::TempDir::Read(file + ".crc") != engine::ChecksumText(text))
      continue;
    SaveReadResult read = ReadSaveText(text, file);
    if (read) return read.root;
  }
  return Table::New();
}

// The number at a path of raw keys of a save, -1 for none.
inline double NumberAt(const TableRef& root, std::initializer_list<const char*> path) {
  Value v(root);
  for (const char* key : path) v = v.IsTable() ? v.AsTable()->RawGet(key) : Value();
  return v.Number().value_or(-1);
}

// The transcript from the first echo of one command to the next echo of another after it.
inline std::string Between(const std::string& transcript, const std::string& from,
                           const std::string& to) {
  const std::size_t at = transcript.find("> " + from);
  if (at == std::string::npos) return std::string();
  return transcript.substr(at, transcript.find("> " + to, at + 1) - at);
}

// The lines of a transcript, in order.
inline std::vector<std::string> TranscriptLines(const std::string& transcript) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < transcript.size()) {
    std::size_t end = transcript.find('\n', start);
    if (end == std::string::npos) end = transcript.size();
    lines.push_back(transcript.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The part of a transcript from its last `show` on.
inline std::string LastShow(const std::string& transcript) {
  const std::size_t at = transcript.rfind("> show");
  return at == std::string::npos ? std::string() : transcript.substr(at);
}

// The groups of every line of the text that matches the pattern, the whole line first.
inline std::vector<std::vector<std::string>> Matches(const std::string& text,
                                                     const std::regex& pattern) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& line : TranscriptLines(text)) {
    std::smatch m;
    if (!std::regex_match(line, m, pattern)) continue;
    std::vector<std::string> groups;
    for (std::size_t k = 0; k < m.size(); ++k) groups.push_back(m[k].str());
    out.push_back(std::move(groups));
  }
  return out;
}

// The lines of a transcript that start with `prefix`, in order.
inline std::vector<std::string> LinesStartingWith(const std::string& transcript,
                                                  const std::string& prefix) {
  std::vector<std::string> lines;
  for (std::string& line : TranscriptLines(transcript))
    if (line.rfind(prefix, 0) == 0) lines.push_back(std::move(line));
  return lines;
}

// ---- a mini-game's lines, as `show` prints them ("puzzle ...")

// The mini-game's lines of the `show` whose echo begins at `at`, up to the next echoed command;
// none when `at` is npos.
inline std::vector<std::string> PuzzleLinesOfShowAt(const std::string& transcript, std::size_t at) {
  if (at == std::string::npos) return {};
  const std::size_t end = transcript.find("\n> ", at + 1);
  return LinesStartingWith(transcript.substr(at, end == std::string::npos ? end : end - at),
                           "puzzle ");
}

// The same for the first `show` after the echo of the script line `marker`.
inline std::vector<std::string> PuzzleShowAfter(const std::string& transcript,
                                                const std::string& marker) {
  std::size_t at = transcript.find("> " + marker + "\n");
  if (at != std::string::npos) at = transcript.find("> show", at);
  return PuzzleLinesOfShowAt(transcript, at);
}

// The same for the n-th `show` (from 0).
inline std::vector<std::string> PuzzleShow(const std::string& transcript, int n) {
  std::size_t at = transcript.find("> show");
  for (int i = 0; i < n && at != std::string::npos; ++i) at = transcript.find("> show", at + 1);
  return PuzzleLinesOfShowAt(transcript, at);
}

// The same for the last `show` before the first echo of the script line `before`.
inline std::vector<std::string> PuzzleShowBefore(const std::string& transcript,
                                                 const std::string& before) {
  const std::string upto = transcript.substr(0, transcript.find("> " + before));
  return PuzzleLinesOfShowAt(upto, upto.rfind("> show"));
}

// The number that follows `after` in the first of the lines that holds it.
inline std::optional<double> NumberAfter(const std::vector<std::string>& lines,
                                         const std::string& after) {
  for (const std::string& line : lines) {
    const std::size_t at = line.find(after);
    if (at != std::string::npos) return std::stod(line.substr(at + after.size()));
  }
  return std::nullopt;
}

// The value the transcript printed for `save PATH` (the index-th time): a value, or the
// `__value` of a section; "(not saved)" when it printed none.
inline std::string SavedValue(const std::string& transcript, const std::string& path,
                              std::size_t index = 0) {
  const std::vector<std::string> sections = SavedSections(transcript, path);
  if (index >= sections.size()) return "(not saved)";
  std::smatch m;
  static const std::regex counter(R"(__value = ([^,\n]+))");
  static const std::regex value(R"(^\S+ = ([^,\n{]+)$)");
  if (std::regex_search(sections[index], m, counter)) return m[1].str();
  return std::regex_search(sections[index], m, value) ? m[1].str() : sections[index];
}

// A thing of one piece on a scene's list (or a decoy) as `show` lists it: its id and state and,
// until its piece is found, where a tap reaches the piece (in a part of the picture the view does
// not show when it is out of view) and whether ice covers it.
struct ShownThing {
  std::string id;
  std::string state;
  bool decoy = false;
  bool in_view = true;
  bool under_ice = false;
  std::string x, y;  // empty once the piece is found
  std::string piece;
};

// The thing a line of `show` lists; none for any other line.
inline std::optional<ShownThing> ReadShownThing(const std::string& line) {
  static const std::regex thing(
      R"(^  (find|decoy) (\S+) \((\w+)\) (\S+) \w+(?: (out of view )?at (-?[0-9.]+),(-?[0-9.]+)( under ice)?)?$)");
  std::smatch m;
  if (!std::regex_match(line, m, thing)) return std::nullopt;
  return ShownThing{m[2], m[3], m[1] == "decoy", !m[5].matched, m[8].matched, m[6], m[7], m[4]};
}

// Makes the save file that of a player who finished the tutorial and is far ahead in experience
// and quests, and so is worth uploading: edited in its text form, its checksum written anew and
// the backup gone.
inline void MakeAdvancedSave(const std::filesystem::path& file) {
  std::string text = qm::testing::TempDir::Read(file.string());
  ASSERT_FALSE(text.empty());
  const auto replace_once = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "no '" << from << "' in the save";
    text.replace(at, from.size(), to);
  };
  replace_once("\n},\n-- Table: {2}",
               "\n   [\"__tutorial_is_completed\"]=true,\n},\n-- Table: {2}");
  replace_once("[\"stage\"]=0,\n   [\"is_active\"]=true,",
               "[\"stage\"]=0,\n   [\"is_active\"]=false,");
  replace_once("[\"__value\"]=0,\n   [\"__level\"]=1,", "[\"__value\"]=5000,\n   [\"__level\"]=1,");
  replace_once("[\"quest_completed\"]=0,", "[\"quest_completed\"]=10,");
  ASSERT_TRUE(engine::WriteFile(file.string(), text));
  ASSERT_TRUE(engine::WriteFile(file.string() + ".crc", engine::ChecksumText(text)));
  std::filesystem::remove(file.string() + ".bak");
  std::filesystem::remove(file.string() + ".bak.crc");
}

}  // namespace qm::app::testing
