// The quillmarsh program: starts the game headless on a device profile and drives it from a
// script file or standard input, printing the session's transcript (see `quillmarsh --help`).
// Every argument is checked before anything is created.
#include <iostream>
#include <string>
#include <vector>

#include "app/installation.h"
#include "app/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qm::app::RunProgram(args, qm::app::ProgramPath(), std::cin, std::cout, std::cerr,
                             qm::app::SessionEnd::EndProcess);
}
