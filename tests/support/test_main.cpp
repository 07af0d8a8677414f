// The main of every test program: GoogleTest, with each test's standard error kept aside while it
// runs and printed only when the test fails, so that a failing run shows the failures alone and
// not what the tests that passed wrote beside them. A sanitizer's report goes straight to the
// standard error; when a test crashes, what it wrote before follows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/data_text.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

int saved_stderr = -1;  // the program's own standard error
int capture = -1;       // the file the running test's standard error goes to, or -1

// Writes what the running test wrote to its standard error so far to `to`.
void CopyCapture(int to) {
  if (capture < 0 || lseek(capture, 0, SEEK_SET) < 0) return;
  char buffer[4096];
  for (ssize_t n; (n = read(capture, buffer, sizeof buffer)) > 0;) {
    for (ssize_t done = 0; done < n;) {
      const ssize_t written = write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (written <= 0) return;
      done += written;
    }
  }
}

// A test that dies: what it wrote comes out on the program's standard error first.
void ReplayOnDeath() {
  if (saved_stderr < 0) return;
  CopyCapture(saved_stderr);
  dup2(saved_stderr, STDERR_FILENO);
  capture = -1;
}

#if !defined(__SANITIZE_ADDRESS__)
void OnFatalSignal(int signal_number) {
  ReplayOnDeath();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}
#endif

class PassingTestsKeepQuiet : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    std::fflush(stderr);
    std::cerr.flush();
    char name[] = "/tmp/qm-test-stderr-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return;
    unlink(name);
    capture = fd;
    dup2(capture, STDERR_FILENO);
  }

  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (capture < 0) return;
    std::fflush(stderr);
    std::cerr.flush();
    dup2(saved_stderr, STDERR_FILENO);
    if (info.result()->Failed()) CopyCapture(STDERR_FILENO);
    close(capture);
    capture = -1;
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  saved_stderr = dup(STDERR_FILENO);
  if (saved_stderr >= 0) {
    fcntl(saved_stderr, F_SETFD, FD_CLOEXEC);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(saved_stderr)));
    __sanitizer_set_death_callback(ReplayOnDeath);
#else
    for (int signal_number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
      std::signal(signal_number, OnFatalSignal);
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(new PassingTestsKeepQuiet);
  }
  // Every test makes a run of its own, and most load the same shipped files: each is parsed once.
  qm::KeepDataAcrossRuns(true);
  return RUN_ALL_TESTS();
}
