// The runner's script: one command a line, '#' starting a comment. Parsing turns a line into a
// command or into an error text; it never touches the engine.
#pragma once

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace qm::app {

enum class CommandKind {
  Wait,          // wait MS
  TapPath,       // tap PATH
  TapIfThere,    // tap? PATH: taps when the path leads to a shown widget, says so either way
  TapPoint,      // tap X Y
  TapAtWidget,   // tap-at PATH: the point in the middle of the widget, whatever lies there
  Drag,          // drag X1 Y1 X2 Y2 MS
  Pinch,         // pinch X Y FACTOR MS
  Hover,         // hover X Y
  Key,           // key NAME
  FocusLost,     // focus lost
  FocusGained,   // focus gained
  Clock,         // clock +SECONDS, clock -SECONDS, clock YYYY-MM-DDTHH:MM:SS: the device clock
  Answer,        // answer BUTTON
  Open,          // open DIALOG_ID
  Show,          // show
  Save,          // save, save PATH
  SaveSearch,    // save-search WORD: the paths of the live save that hold the word, with values
  Png,           // png FILE
  Quit,          // quit
  Service,       // khv ACTION ...
  Store,         // store next ANSWER, store reachable|checksums on|off, offer ACTION PLACEMENT,
                 // social ...,
                 // notifications, gameservice [fail|never|late MS], download pause|resume ID
  Scene,         // scene LOCATION [REGIME] [MODE ...]
  Puzzle,        // puzzle ID
  Find,          // find
  Expect,        // expect save PATH VALUE, expect screen ID, expect dialog ID, expect show TEXT
  Pngs,          // pngs DIR, pngs off
  CloseNotices,  // close-notices: the arrival notices closed by their close buttons
  Clipboard,     // clipboard TEXT: the device's clipboard holds TEXT; clipboard: what it holds
  Type,          // type PATH TEXT: the text field at PATH takes TEXT key by key
  NppExport,     // npp-export: the editors' keyword and snippet dump into support/npp_export/
  Tester,        // fade ID; csv strings [LEVEL], csv save, csv balance
};

// What an `expect` line checks.
enum class ExpectKind {
  Save,    // the value at a dotted path of the live save: `expected` in its save text
  Screen,  // the current screen's id
  Dialog,  // a dialog of that id is open
  Show,    // a line of what `show` would print holds the text
};

// The longest wait one command may ask for: a week of game time.
inline constexpr double kMaxWaitMs = 7.0 * 24 * 3600 * 1000;

struct Command {
  CommandKind kind = CommandKind::Show;
  double ms = 0;  // Wait; Drag, Pinch: how long the gesture takes; Clock: seconds moved
  // TapPath, TapIfThere; Save, Expect: the section (empty: the whole save); Png: the file; Pngs:
  // the folder (empty: no more pictures)
  std::string path;
  // TapPoint, Hover; Drag: the start; Pinch: the centre; TapPath with `along`: the point's share
  // of the widget's width and height, from its top left corner
  double x = 0;
  double y = 0;
  bool along = false;  // TapPath: at the share x, y of the widget, not its middle
  double x2 = 0;       // Drag: the end
  double y2 = 0;
  double factor = 1;                     // Pinch: the finger span's change
  bool off = false;                      // Hover: the pointer leaves the screen
  bool relative = false;                 // Clock: `ms` holds seconds to add, else the new time
  engine::Key key = engine::Key::Back;   // Key
  std::string button;                    // Answer
  std::string dialog;                    // Open
  std::vector<std::string> words;        // Service: the action and its arguments; Store: all words;
                                         // Scene: its words Puzzle: the mini-game's id
  ExpectKind expect = ExpectKind::Show;  // Expect: what it checks (the path in `path`)
  std::string expected;                  // Expect: the value, id or text it expects
  std::vector<int> key_codes;            // Type: the key codes, in order
  std::string text;                      // the command as written, without comment and outer blanks
  int line = 0;                          // line number in the script, from 1
};

// One line of a script: a command, nothing (a blank or comment line) or an error.
struct ParsedLine {
  std::optional<Command> command;
  std::string error;  // "unknown command 'jump'", "wait: expected ..."; empty when fine
  std::string text;   // the line without comment and outer blanks
  int line = 0;
  bool ok() const { return error.empty(); }
};

ParsedLine ParseCommandLine(std::string_view line, int line_number);

// The first word of every command the parser knows ("wait", "tap?", "npp-export").
std::span<const std::string_view> CommandNames();
// What follows "unknown command 'WORD'": the command it differs from only in case, or the one a
// letter or two away, and where the commands are listed.
std::string CommandHint(std::string_view word);

// A number of the script in decimal ("12", "-3.5", "0.25"), read with std::from_chars; nothing for
// any other text: an exponent ("1e3"), a hexadecimal number ("0x10"), a sign '+', "inf" or "nan".
std::optional<double> ParseDecimal(std::string_view text);

// Reads a script line by line, as the lines arrive, so that standard input can be played live. A
// UTF-8 byte-order mark in front of the first line is skipped.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  // The next line that is a command or an error; false at the end of input.
  bool Next(ParsedLine& out);
  int line() const { return line_; }

 private:
  std::istream& in_;
  int line_ = 0;
};

}  // namespace qm::app
