// The quillmarsh program's whole session behind its command line: the arguments checked before
// anything is created, the script read from its file or from `in`, the transcript written to
// `out` and a bad argument's message to `err`. The program's main runs it on its own standard
// streams; the tests run it in their process.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/runner.h"

namespace qm::app {

// The game's own entry points and its live save, as the program hands them to the runner.
EntryPoints GameEntryPoints();

// How a played session ends: with its status returned (the tests, which run the session in their
// process), or with the process ended on it once every write is made (the program, which leaves
// the run's memory to the system).
enum class SessionEnd { Return, EndProcess };

// The exit status of the session that the arguments (after the program name) ask for.
// `program_path` is where the program lies, from which it finds its game folder.
int RunProgram(const std::vector<std::string>& args, const std::string& program_path,
               std::istream& in, std::ostream& out, std::ostream& err,
               SessionEnd end = SessionEnd::Return);

}  // namespace qm::app
