// The quillmarsh program: starts the game headless on a device profile and drives it from a
// script file or standard input, printing the session's transcript (see `quillmarsh --help`).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "engine/files.h"
#include "game/main/entry.h"
#include "game/system/user_saves.h"

int main(int argc, char** argv) {
  using namespace qm::app;
  std::vector<std::string> args(argv + 1, argv + argc);
  OptionsResult parsed = ParseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "quillmarsh: " << parsed.error << "\n" << UsageText();
    return kExitUsage;
  }
  if (parsed.help) {
    std::cout << UsageText();
    return kExitOk;
  }
  Options options = parsed.options;
  if (options.home.empty()) options.home = DefaultHome();
  std::error_code error;
  std::filesystem::create_directories(options.home, error);
  if (!std::filesystem::is_directory(options.home, error)) {
    std::cerr << "quillmarsh: --home: cannot make the folder '" << options.home << "'\n";
    return kExitUsage;
  }

  std::ifstream file;
  if (options.script) {
    file.open(*options.script, std::ios::binary);
    if (!file) {
      std::cerr << "quillmarsh: --script: cannot read '" << *options.script << "'\n";
      return kExitUsage;
    }
  }
  std::istream& script = options.script ? static_cast<std::istream&>(file) : std::cin;

  // The game's own entry points; the save is shown as its file stands in the user folder.
  EntryPoints entries;
  entries.on_start = [] {
    qm::Entry::LoadEntryUnit();
    return qm::Entry::onStart();
  };
  entries.main = qm::Entry::main;
  entries.on_exit = qm::Entry::onExit;
  entries.save_text = [] {
    return qm::engine::ReadFile(
        qm::engine::ResolvePathIn(qm::engine::FolderKind::User, qm::UserSaves::UserFileName));
  };
  Runner runner(options, std::move(entries), std::cout);
  return runner.Play(script);
}
