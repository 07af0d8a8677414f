// A PostgreSQL server of a test's own (scripts/postgres-server, named by QM_TEST_POSTGRES_SERVER),
// which the test stops, starts and crashes while installations play on it. A crash is a SIGKILL
// of the postmaster: the sessions it started finish the command they run and end, and the next
// start recovers from what the server had written.
//
// While it lives the test program adopts the processes its descendants leave (the server's, once
// the script that started them has ended), so that it can wait for each of them to end and the
// next start never finds a process of the last one.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_postgres.h"

namespace qm::services::testing {

class OwnPostgresServer {
 public:
  // The server's folder; nothing runs until Run("start").
  explicit OwnPostgresServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    const char* script = std::getenv("QM_TEST_POSTGRES_SERVER");
    if (script) script_ = script;
    int adopting = 0;
    ::prctl(PR_GET_CHILD_SUBREAPER, &adopting);
    adopted_ = adopting == 0 && ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  }
  ~OwnPostgresServer() {
    if (!script_.empty()) Run("drop");
    if (adopted_) ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  }
  OwnPostgresServer(const OwnPostgresServer&) = delete;
  OwnPostgresServer& operator=(const OwnPostgresServer&) = delete;

  // Why the test cannot have a server; empty when it can.
  std::string Missing() const { return script_.empty() ? qm::testing::kNoTestPostgres : ""; }

  // Runs the script's action (start, stop, drop); its exit status. The socket folder that start
  // prints is kept; the postmaster that stop or drop ended has ended when it returns.
  int Run(const std::string& action) {
    const pid_t before = action == "start" ? 0 : Postmaster();
    const std::string command = "'" + script_ + "' " + action + " '" + folder_.string() + "'";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return -1;
    char line[512];
    if (action == "start" && std::fgets(line, sizeof line, out)) {
      socket_ = line;
      while (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
    }
    const int status = ::pclose(out);
    if (before > 0) AwaitEnd(before);
    return status;
  }

  // The socket folder of the running server, and a connection string to its database.
  const std::string& socket() const { return socket_; }
  std::string Connection() const { return qm::testing::PostgresConnection(socket_, ""); }

  // Crashes the server: the postmaster stopped (so that it starts no session meanwhile), each
  // process it started noted, the postmaster killed, and every one of them waited for until it
  // has ended. An error text, empty when done.
  std::string Crash() {
    const pid_t postmaster = Postmaster();
    if (postmaster <= 0) return "no postmaster.pid in " + socket_;
    if (::kill(postmaster, SIGSTOP) != 0)
      return "the postmaster " + std::to_string(postmaster) + " is gone";
    const std::vector<pid_t> children = ChildrenOf(postmaster);
    ::kill(postmaster, SIGKILL);
    if (!AwaitEnd(postmaster)) return "the killed postmaster did not end";
    for (pid_t child : children)
      if (!AwaitEnd(child)) return "a process of the killed server did not end";
    return {};
  }

 private:
  // The postmaster's process named in its lock file; 0 when there is none.
  pid_t Postmaster() const {
    std::ifstream pid_file(socket_ + "/data/postmaster.pid");
    pid_t pid = 0;
    return socket_.empty() || !(pid_file >> pid) ? 0 : pid;
  }

  // Waits until the process has ended (reaped when it is the program's, as an adopted one is);
  // false when it has not within a bound, so that a process that never ends fails the test
  // instead of holding it.
  static bool AwaitEnd(pid_t pid) {
    int status = 0;
    pid_t got;
    do {
      got = ::waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got == pid || errno != ECHILD) return true;
    // Not the program's: its end makes its descriptor readable.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return true;  // ended already
    pollfd end{fd, POLLIN, 0};
    const int ready = ::poll(&end, 1, 60000);
    ::close(fd);
    return ready == 1;
  }

  // The processes whose parent is `parent`.
  static std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // "pid (command) state ppid ...": the command may hold spaces and parentheses.
      const std::size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      long ppid = 0;
      if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) != 2) continue;
      if (ppid == parent) children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
  }

  std::filesystem::path folder_;
  std::string script_;
  std::string socket_;
  bool adopted_ = false;
};

}  // namespace qm::services::testing
