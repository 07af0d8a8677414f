// Runs the quillmarsh program as a user would: a script on its standard input, a folder as
// $HOME, extra environment variables; the transcript, the exit status and whether a signal ended
// it come back. Or plays the same session in the test's own process, where the test needs no
// process of its own.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "change_lines.h"
#include "documented_roads.h"
#include "support/test_run.h"

extern char** environ;

namespace qm::app::testing {

struct ProgramRun {
  int exit_code = -1;  // -1 when a signal ended it
  bool killed = false;
  std::string out;
  std::string err;
};

// Runs a command (its program first) with `input` on standard input.
// With `cwd`, it runs in that folder.
inline ProgramRun RunCommand(const qm::testing::TempDir& dir,
                             const std::vector<std::string>& command, const std::string& input,
                             const std::vector<std::string>& extra_env = {},
                             const std::string& cwd = "") {
  const std::string in_path = dir.Write("stdin.txt", input);
  const std::string out_path = dir.File("stdout.txt");
  const std::string err_path = dir.File("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::vector<std::string> argv_text = command;
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    if (entry.rfind("HOME=", 0) != 0 && entry.rfind("QM_", 0) != 0) env_text.emplace_back(entry);
  }
  env_text.push_back("HOME=" + dir.File("user-home"));
  env_text.insert(env_text.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  ProgramRun result;
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, argv_text[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  result.killed = WIFSIGNALED(status);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = qm::testing::TempDir::Read(out_path);
  result.err = qm::testing::TempDir::Read(err_path);
  if (argv_text[0] == QM_PROGRAM) ExpectEveryChangeTold(result.out);
  return result;
}

// Runs the program of this build with the arguments; the town map starts no tutorial stage and
// decides no daily award.
inline ProgramRun RunQuillmarsh(const qm::testing::TempDir& dir,
                                const std::vector<std::string>& args, const std::string& input,
                                const std::vector<std::string>& extra_env = {}) {
  std::vector<std::string> command = {QM_PROGRAM, "--hold-tutorial", "--hold-daily-award"};
  command.insert(command.end(), args.begin(), args.end());
  return RunCommand(dir, command, input, extra_env);
}

// The session of the program's arguments (after its name), played in this process as the program
// plays it: the same script, transcript, exit status and argument errors, without the cost of a
// process that starts the sanitizers and reads every shipped file anew. For a test of the game,
// not of the process: its environment is the test's own (the arguments give the home; no kill
// point is set), it is never killed and the slowest frames of --frame-report go to the test's
// standard error. It runs in the working folder `cwd` when one is given (where a script's
// pictures named without a folder go), else in the test's own.
inline ProgramRun PlayProgram(const std::vector<std::string>& args, const std::string& input,
                              const std::string& cwd = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  ProgramRun result;
  {
    // The test's own folder again afterwards, however the session ends.
    struct InFolder {
      std::filesystem::path before;
      explicit InFolder(const std::string& folder) {
        if (folder.empty()) return;
        before = std::filesystem::current_path();
        std::filesystem::current_path(folder);
      }
      ~InFolder() {
        if (!before.empty()) std::filesystem::current_path(before);
      }
    } in_folder(cwd);
    result.exit_code = RunProgram(args, QM_PROGRAM, in, out, err);
  }
  result.out = out.str();
  result.err = err.str();
  ExpectEveryChangeTold(result.out);
  return result;
}

// The session RunQuillmarsh runs, played in this process.
inline ProgramRun PlayQuillmarsh(const std::vector<std::string>& args, const std::string& input,
                                 const std::string& cwd = "") {
  std::vector<std::string> command = {"--hold-tutorial", "--hold-daily-award"};
  command.insert(command.end(), args.begin(), args.end());
  return PlayProgram(command, input, cwd);
}

// A tester's home in the folder plays scripts/scenarios/SCENARIO with exactly the options the
// tester's guide names for it (documented_roads.h), on the device ("smartphone:480x320"); the
// flags (a --service folder) go before the script. It runs in the folder, so that the pictures a
// scenario takes stay the test's own while the same scenario plays on another device at the same
// time. A scenario the guide plays on no road does not start: the run says so.
inline ProgramRun RunSupportScenario(const qm::testing::TempDir& dir, const std::string& device,
                                     const std::string& scenario,
                                     const std::vector<std::string>& flags = {}) {
  const std::string script = "scripts/scenarios/" + scenario;
  const std::optional<std::vector<std::string>> options = DocumentedOptions(script);
  if (!options) {
    ProgramRun unplayed;
    unplayed.err = script + " is on no road of " + kRoadsGuide;
    return unplayed;
  }
  std::vector<std::string> args = {"--home", dir.File("home"), "--device",
                                   device,   "--log-echo",     "off"};
  args.insert(args.end(), options->begin(), options->end());
  args.insert(args.end(), flags.begin(), flags.end());
  args.push_back("--script");
  args.push_back(std::string(QM_SOURCE_DIR) + "/" + script);
  return PlayProgram(args, "", dir.path().string());
}

// The two devices a road is played on, by the name its cases carry and the --device it gives.
struct PlayDevice {
  const char* name;
  const char* device;
};
inline void PrintTo(const PlayDevice& d, std::ostream* os) {
  *os << d.name;
}
inline constexpr PlayDevice kPlayDevices[] = {{"tablet", "tablet:1024x768"},
                                              {"phone", "smartphone:960x640"}};

// The four devices a player plays on: a tablet, a wide tablet, a phone and a wide phone whose
// notch and home bar leave it a safe area; each with the program's arguments for it.
struct PlayerDevice {
  const char* name;
  const char* device;
  const char* safe_area;  // none: the whole screen
  std::vector<std::string> Args() const {
    std::vector<std::string> args = {"--device", device};
    if (safe_area) args.insert(args.end(), {"--safe-area", safe_area});
    return args;
  }
};
inline void PrintTo(const PlayerDevice& d, std::ostream* os) {
  *os << d.name;
}
inline constexpr PlayerDevice kPlayerDevices[] = {
    {"tablet", "tablet:1024x768", nullptr},
    {"wide_tablet", "tablet:1366x768", nullptr},
    {"phone", "smartphone:960x640", nullptr},
    {"notched_phone", "smartphone:2436x1125", "132,0,2172,1104"},
};

}  // namespace qm::app::testing
