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

// The exit status of the session that the arguments (after the program name) ask for.
// `program_path` is where the program lies, from which it finds its game folder.
int RunProgram(const std::vector<std::string>& args, const std::string& program_path,
               std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qm::app
