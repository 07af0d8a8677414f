// The runner's transcript.
#include "app/transcript.h"

#include "core/text_escape.h"
#include "engine/tree_dump.h"

namespace qm::app {

// Turns each report into whole lines that go to the stream, or to a buffer while holding. The
// reporting methods escape their text to one line and pass it to Print, which splits at line
// breaks and hands the pieces to Write. Errors and failed expectations are also counted, held back
// or not.
std::string Counted(double count, std::string_view one, std::string_view many) {
  return engine::DumpNumber(count) + " " + std::string(count == 1 ? one : many);
}

void Transcript::Print(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // A final line break adds no empty line: "a\n" writes only "a", while "a\n\nb" writes three
      // lines.
      if (start < text.size()) Write(text.substr(start));
      break;
    }
    Write(text.substr(start, end - start));
    start = end + 1;
  }
  if (!holding_) out_.flush();
}

void Transcript::Write(std::string_view line) {
  if (holding_) {
    held_.append(line).push_back('\n');
  } else {
    out_ << line << '\n';
  }
}

void Transcript::Hold() {
  holding_ = true;
}

void Transcript::Release(std::string_view command) {
  // Cleared before Command runs, so the command's line goes straight to the stream; otherwise it
  // would join the buffer behind the lines it should precede.
  holding_ = false;
  if (!command.empty()) Command(command);
  out_ << held_;
  held_.clear();
  out_.flush();
}

void Transcript::Command(std::string_view text) {
  Print("> " + OneLine(text));
}

void Transcript::Event(std::string_view text) {
  Print(OneLine(text));
}

void Transcript::GameError(std::string_view message) {
  ++game_errors_;
  Print("error: " + OneLine(message));
}

void Transcript::ScriptError(int line, std::string_view message) {
  ++script_errors_;
  Print("script error: line " + std::to_string(line) + ": " + OneLine(message));
}

void Transcript::Warning(std::string_view message) {
  Print("warning: " + OneLine(message));
}

void Transcript::LogLine(bool error, std::string_view text) {
  Print(std::string(error ? "log error: " : "log warning: ") + OneLine(text));
}

void Transcript::ExpectFailed(int line, std::string_view message) {
  ++failed_expectations_;
  Print("expect failed: line " + std::to_string(line) + ": " + OneLine(message));
}

std::string Transcript::OneLine(std::string_view text) {
  return EscapeText(text);
}

}  // namespace qm::app
