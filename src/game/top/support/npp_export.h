// `npp_export`: the developer dump of every global name of the game's logic into a keyword file of
// the Notepad++ editor and one Sublime Text snippet per name, below "support/npp_export/" of the
// home. No screen or key runs it; the runner's `npp-export` command does. The globals are those the
// code keeps registries of: the run's id tables (their members are values) and the operations of
// `User` and `Balance` (functions); classes with constants and methods are walked the same way
// when they are handed in.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The dump's output folder, relative to the home.
inline constexpr const char* kNppExportFolder = "support/npp_export/";

// The keyword file: `start`, one `write_item` a member, `finish`.
class NppExport {
 public:
  static constexpr const char* kLanguage = "lua";
  static constexpr const char* kFileName = "lua.xml";

  // The file's lines 1 to 5: the declaration, the root, the language and the reserved words.
  void start();
  // The member's keyword line ("Table.member", or the bare name for a "method"), unless the same
  // keyword was written before.
  void write_item(std::string_view table, std::string_view separator, std::string_view member,
                  std::string_view kind);
  // The closing lines; answers the whole file.
  std::string finish();

 private:
  std::string text_;
  std::set<std::string, std::less<>> exported_snippets;
};

// The snippet files, one a member.
namespace SublimeExport {
// The snippet file's name and text of a member.
std::string SnippetName(std::string_view table, std::string_view separator,
                        std::string_view member);
std::string SnippetText(std::string_view table, std::string_view member, std::string_view kind);
}  // namespace SublimeExport

// A global of the walk: a table (its members, each a function or a value) or a class (its
// constants and its methods).
struct NppGlobal {
  struct Member {
    std::string name;
    bool function = false;
  };
  std::string name;
  std::vector<Member> members;
  std::vector<std::string> methods;  // a class's methods; none for a table
};

// What the dump writes: file names (below the output folder) with their texts, the keyword file
// first.
struct NppFile {
  std::string name;
  std::string text;
};
std::vector<NppFile> NppExportFiles(const std::vector<NppGlobal>& globals);
// The globals the code keeps registries of, in the order of those registries.
std::vector<NppGlobal> NppRegisteredGlobals();
// The whole dump over the registered globals, written afresh into the output folder; answers how
// many files were written (a file that cannot be written is logged and left out).
int RunNppExport();

}  // namespace qm
