// The command line of the quillmarsh program.
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include <date/date.h>

#include "app/script.h"
#include "app/service_panel.h"
#include "app/store_commands.h"
#include "app/tester_commands.h"
#include "engine/clock.h"
#include "game/common/support/check_point_files.h"
#include "services/postgres_db.h"

namespace qm::app {
namespace {

// The ranges are spelled out so that only ASCII letters and digits pass, whatever the locale; a
// byte of an accented letter is refused unless it is among the extra characters.
bool IsIdChar(char c, std::string_view extra) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         extra.find(c) != std::string_view::npos;
}

// A word of letters, digits and the extra characters, `min_len` to `max_len` long. Values that
// end up in file names and search prefixes (language, store, app id) must be plain words.
bool IsWord(std::string_view text, std::string_view extra, std::size_t min_len,
            std::size_t max_len) {
  if (text.size() < min_len || text.size() > max_len) return false;
  for (char c : text) {
    if (!IsIdChar(c, extra)) return false;
  }
  return true;
}

// The bytes are read as unsigned: where char is signed, the bytes of UTF-8 text above 0x7f would
// be negative, fall below 0x20 and be refused. Empty text passes, so callers that need a value
// test for that themselves.
bool IsPrintable(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Refuses an empty text, zero, anything above `max` and anything but digits. The digit loop comes
// first because from_chars would accept a minus sign; from_chars then reports a number too large
// for int, which the loop cannot see. "007" gives 7, "+7" gives nothing.
std::optional<int> ParsePositiveInt(std::string_view text, int max) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value <= 0 || value > max) return std::nullopt;
  return value;
}

// Empty pieces are kept, so the number of parts is one more than the number of separators: "1,,2"
// gives three parts and "" gives one. Callers count on this to refuse a value with too few or too
// many fields. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

constexpr int kMaxDevicePixels = 16384;

// "tablet:1024x768", "smartphone:960x640", "CLASS:WxH"; a bare "tablet" or "smartphone" takes
// the usual size of its class.
std::string ParseDevice(const std::string& value, Options& o) {
  const std::string bad =
      "--device: expected CLASS:WIDTHxHEIGHT (tablet:1024x768), got '" + value + "'";
  std::size_t colon = value.find(':');
  // Without a colon `colon` is npos, and substr then takes the whole value as the class.
  std::string cls = value.substr(0, colon);
  if (!IsWord(cls, "_-", 1, 32)) return bad;
  if (colon == std::string::npos) {
    if (cls == "tablet") {
      o.device_class = cls, o.device_width = 1024, o.device_height = 768;
      return {};
    }
    if (cls == "smartphone") {
      o.device_class = cls, o.device_width = 960, o.device_height = 640;
      return {};
    }
    // Only the two classes above have a usual size; any other class must come with its width and
    // height.
    return bad;
  }
  // Exactly one 'x' may follow the colon: "tablet:1024x768x2" splits into three parts and is
  // refused here, while "tablet:1024x" splits into two and fails on its empty height below.
  auto size = Split(std::string_view(value).substr(colon + 1), 'x');
  if (size.size() != 2) return bad;
  auto w = ParsePositiveInt(size[0], kMaxDevicePixels);
  auto h = ParsePositiveInt(size[1], kMaxDevicePixels);
  if (!w || !h) {
    return "--device: width and height must be whole numbers from 1 to " +
           std::to_string(kMaxDevicePixels) + ", got '" + value + "'";
  }
  // The options are written only once all the parts have passed, so a refused value leaves the
  // device as it was.
  o.device_class = cls;
  o.device_width = *w;
  o.device_height = *h;
  return {};
}

std::string ParseSafeArea(const std::string& value, Options& o) {
  auto parts = Split(value, ',');
  const std::string bad =
      "--safe-area: expected X,Y,WIDTH,HEIGHT in device pixels, got '" + value + "'";
  if (parts.size() != 4) return bad;
  double n[4];
  for (int i = 0; i < 4; ++i) {
    auto v = ParseDecimal(parts[i]);
    // The offsets may be zero but not negative. The finite test is needed besides the sign test,
    // because an infinite value is not below zero and neither is a NaN, which compares false with
    // everything.
    if (!v || !std::isfinite(*v) || *v < 0) return bad;
    n[i] = *v;
  }
  if (n[2] <= 0 || n[3] <= 0) return "--safe-area: width and height must be above 0";
  o.safe_area = SafeAreaOption{n[0], n[1], n[2], n[3]};
  return {};
}

// Checks that need more than one option: the safe area must lie inside the device.
std::string CheckTogether(const Options& o) {
  // The far edges may touch the device's but not pass them. On a 1024 pixel wide device an area
  // with x 24 and width 1000 ends at 1024 and fits; with x 25 it ends at 1025 and is refused.
  if (o.safe_area) {
    const auto& s = *o.safe_area;
    if (s.x + s.width > o.device_width || s.y + s.height > o.device_height) {
      return "--safe-area: the area does not fit the " + std::to_string(o.device_width) + "x" +
             std::to_string(o.device_height) + " device";
    }
  }
  if (o.record && !o.window) return "--record: records a player in a window; give --window too";
  return {};
}

using Setter = std::function<std::string(const std::string&, Options&)>;

// Maps each option that takes a value to the function that checks and stores it. A setter returns
// an empty string when it took the value, else the whole message for the user, which ParseOptions
// passes on. Each one checks before it writes to the options. Options without a value are not
// here; ParseOptions handles them itself.
std::map<std::string, Setter, std::less<>> MakeSetters() {
  std::map<std::string, Setter, std::less<>> s;
  s["--home"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || !IsPrintable(v)) return "--home: expected a folder";
    o.home = v;
    return {};
  };
  s["--game-folder"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || !IsPrintable(v)) return "--game-folder: expected a folder";
    o.game_folder = v;
    return {};
  };
  s["--data-cache"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || !IsPrintable(v)) return "--data-cache: expected a folder or none";
    // The word none is stored like any folder name; it is not interpreted at this point.
    o.data_cache = v;
    return {};
  };
  s["--device"] = ParseDevice;
  s["--safe-area"] = ParseSafeArea;
  s["--lang"] = [](const std::string& v, Options& o) -> std::string {
    // No '.' and no '/' among the extra characters, so a language code can neither step out of a
    // folder nor add a file extension. The store and app ids below do allow the dot.
    if (!IsWord(v, "_-", 2, 16)) {
      return "--lang: expected a language code of letters, digits, '_' or '-' (en, pt_BR), got '" +
             v + "'";
    }
    o.lang = v;
    return {};
  };
  s["--store"] = [](const std::string& v, Options& o) -> std::string {
    if (!IsWord(v, "_-.", 1, 64)) {
      return "--store: expected a store id of letters, digits, '_', '-' or '.', got '" + v + "'";
    }
    o.store = v;
    return {};
  };
  s["--app-id"] = [](const std::string& v, Options& o) -> std::string {
    // The least length is 0, so `--app-id=` is accepted and sets an empty id.
    if (!IsWord(v, "_-.", 0, 128)) {
      return "--app-id: expected letters, digits, '_', '-' or '.', got '" + v + "'";
    }
    o.app_id = v;
    return {};
  };
  s["--os"] = [](const std::string& v, Options& o) -> std::string {
    // Empty text is allowed here, unlike for the folders and files. The limit counts bytes, and
    // control characters, line breaks among them, are refused.
    if (v.size() > 256 || !IsPrintable(v)) return "--os: expected one line of text";
    o.os = v;
    return {};
  };
  s["--clock"] = [](const std::string& v, Options& o) -> std::string {
    auto seconds = ParseClock(v);
    if (!seconds) return "--clock: expected a date and time YYYY-MM-DDTHH:MM:SS, got '" + v + "'";
    // The text is kept as typed beside the seconds worked out from it, so the two must be set
    // together.
    o.clock_text = v;
    o.clock_seconds = *seconds;
    return {};
  };
  s["--tz"] = [](const std::string& v, Options& o) -> std::string {
    std::string error;
    // The zone parser words its own message, which goes to the user unchanged.
    auto zone = TimeZone::Parse(v, error);
    if (!zone) return error;
    o.time_zone = *zone;
    return {};
  };
  s["--log-echo"] = [](const std::string& v, Options& o) -> std::string {
    if (v != "on" && v != "off") return "--log-echo: expected on or off, got '" + v + "'";
    o.echo_log = v == "on";
    return {};
  };
  s["--script"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty()) return "--script: expected a file";
    // A lone dash clears the script, the same state as when the option is not given, so the
    // commands come from standard input.
    if (v == "-") {
      o.script.reset();
    } else {
      o.script = v;
    }
    return {};
  };
  s["--service"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || !IsPrintable(v))
      return "--service: expected a folder or a postgresql:// connection string";
    // One option fills one of two fields, chosen by the form of the value.
    SetService(o, v);
    return {};
  };
  s["--account"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || v.size() > 64 || !IsPrintable(v))
      return "--account: expected an account name of 1 to 64 characters";
    o.account = v;
    return {};
  };
  s["--frame-times"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || !IsPrintable(v)) return "--frame-times: expected a file";
    o.frame_times = v;
    return {};
  };
  s["--record"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || !IsPrintable(v)) return "--record: expected a file";
    o.record = v;
    return {};
  };
  // The value chosen here holds only without --window, which sets the window pace after all the
  // arguments are read.
  s["--pace"] = [](const std::string& v, Options& o) -> std::string {
    if (v == "virtual") {
      o.pace = Pace::Virtual;
    } else if (v == "window") {
      o.pace = Pace::Window;
    } else {
      return "--pace: expected virtual or window";
    }
    return {};
  };
  s["--overlay"] = [](const std::string& v, Options& o) -> std::string {
    if (v == "ids") {
      o.overlay_ids = true;
    } else if (v == "none") {
      o.overlay_ids = false;
    } else {
      return "--overlay: expected ids or none";
    }
    return {};
  };
  s["--checkpoint"] = [](const std::string& v, Options& o) -> std::string {
    if (!Support::CheckPointFileOf(v)) {
      std::string keys;
      // The message lists the keys from the table of checkpoint files itself, so a row added there
      // shows up here without a change.
      for (const Support::CheckPointFile& row : Support::GameSaveFilesList)
        keys += (keys.empty() ? "" : ", ") + std::string(row.key);
      return "--checkpoint: expected one of " + keys;
    }
    o.checkpoint = v;
    return {};
  };
  s["--content"] = [](const std::string& v, Options& o) -> std::string {
    if (v.empty() || !IsPrintable(v)) return "--content: expected a folder";
    o.content = v;
    return {};
  };
  return s;
}

// Reads `count` digits as a number, or gives -1 when one of them is no digit, so a sign or a blank
// is refused too. There is no bounds check: the caller must know that the text reaches `at +
// count`, as ParseClock does once it has checked the length.
int DigitsAt(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<double> ParseClock(const std::string& text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  // The length and the separators are settled by now, so the fixed positions below lie inside the
  // text. Each field is -1 when it held something other than digits.
  engine::CalendarTime c;
  c.year = DigitsAt(text, 0, 4);
  c.month = DigitsAt(text, 5, 2);
  c.day = DigitsAt(text, 8, 2);
  c.hour = DigitsAt(text, 11, 2);
  c.minute = DigitsAt(text, 14, 2);
  c.second = DigitsAt(text, 17, 2);
  const date::year_month_day day{date::year{c.year}, date::month(static_cast<unsigned>(c.month)),
                                 date::day(static_cast<unsigned>(c.day))};
  // The calendar check knows the length of each month and the leap years: 2024-02-29 passes,
  // 2023-02-29 does not. The hour, minute and second need their own ranges, and a second of 60 is
  // refused. The signs are tested as well because the fields were cast to unsigned for the date.
  if (c.year < 1970 || c.month < 0 || c.day < 0 || !day.ok() || c.hour < 0 || c.hour > 23 ||
      c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59) {
    return std::nullopt;
  }
  return engine::FromUtcCalendar(c);
}

// Writes one of the two fields and leaves the other as it was, so a later call with a value of the
// other form ends with both set.
void SetService(Options& options, const std::string& value) {
  if (services::sql::IsPostgresConnection(value))
    options.service_database = value;
  else
    options.service = value;
}

// Goes through the arguments once, from left to right, and stops at the first error. The options
// read up to then stay in the result, so a caller must look at the error before it uses them. What
// depends on several options is settled after the loop, which makes their order on the command
// line free.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
  OptionsResult result;
  // Dereferenced without a check: the default clock must stay in the form that ParseClock reads.
  // It is set first so that --clock can replace it.
  result.options.clock_seconds = *ParseClock(kDefaultClock);
  const auto setters = MakeSetters();
  // Holds the names of the options given so far, with and without a value alike. --help and
  // --version are not entered and may be repeated.
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Reading goes on after this, so a wrong argument later on the line is still reported as an
    // error beside the help flag.
    if (arg == "--help" || arg == "-h") {
      result.help = true;
      continue;
    }
    if (arg == "--version") {
      result.version = true;
      continue;
    }
    // These options are matched whole and take no value: `--strict=on` does not match, goes on to
    // the setters as the name `--strict` and ends as an unknown option. A new flag must be added
    // both to this condition and to the chain below, whose last branch takes whatever is left over
    // as --hold-daily-award.
    if (arg == "--strict" || arg == "--skip-tutorial" || arg == "--hold-tutorial" ||
        arg == "--hold-daily-award" || arg == "--frame-report" || arg == "--support" ||
        arg == "--window") {
      // insert tells through `second` whether the name is new, so the test and the entry are one
      // step.
      if (!seen.insert(arg).second) {
        result.error = arg + ": given twice";
        return result;
      }
      (arg == "--strict"          ? result.options.strict
       : arg == "--skip-tutorial" ? result.options.skip_tutorial
       : arg == "--hold-tutorial" ? result.options.hold_tutorial
       : arg == "--frame-report"  ? result.options.frame_report
       : arg == "--support"       ? result.options.support
       : arg == "--window"        ? result.options.window
                                  : result.options.hold_daily_award) = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // Splits at the first '=' only, so later ones belong to the value: `--os=a=b` gives the name
    // `--os` and the value `a=b`. An argument that does not start with two dashes is never split.
    if (std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    auto it = setters.find(name);
    if (it == setters.end()) {
      // A leading dash decides between a mistyped option and a stray word. For an option written
      // with '=' the message shows the name alone, without its value.
      result.error = arg.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                            : "unexpected argument '" + arg + "'";
      return result;
    }
    if (!seen.insert(name).second) {
      result.error = name + ": given twice";
      return result;
    }
    // No value is different from an empty one: `--app-id=` has a value, the empty string, and
    // skips this step.
    if (!value) {
      if (i + 1 >= args.size()) {
        result.error = name + ": missing value";
        return result;
      }
      // Takes the next argument as it stands, even when it starts with a dash, which is what lets
      // `--script -` work. Moving the index on keeps the loop from reading the value as an option.
      value = args[++i];
    }
    result.error = it->second(*value, result.options);
    if (!result.ok()) return result;
  }
  // A window shows its frames on the wall clock.
  if (result.options.window) result.options.pace = Pace::Window;
  // Runs only when every argument was taken, so --record may stand before --window, and a safe
  // area before the device it must fit.
  result.error = CheckTogether(result.options);
  return result;
}

namespace {

// The ids as lines of at most 96 characters, each after `indent` blanks; "(none)" for none.
std::string IdLines(const std::vector<std::string>& ids, std::size_t indent) {
  if (ids.empty()) return std::string(indent, ' ') + "(none)\n";
  std::string out;
  std::string line;
  for (const std::string& id : ids) {
    // Counts the indent, the line so far, one blank and the next id. With an indent of 2 and a
    // line of 85 characters, an id of 8 makes 96 and still fits, while one of 9 starts a new line.
    // The test for an empty line keeps an id longer than the limit whole on a line of its own and
    // avoids a blank line before it.
    if (!line.empty() && indent + line.size() + 1 + id.size() > 96) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + id;
  }
  // The loop writes a line only when the next id does not fit, so the last line is always still
  // waiting here.
  return out + std::string(indent, ' ') + line + "\n";
}

// The mini-games' variants, one a line after the word "variant".
std::string VariantLines(const std::vector<std::string>& variants) {
  // Without variants the result is empty, so the help shows no line for them, unlike the id lists,
  // which say "(none)".
  std::string out;
  for (const std::string& variant : variants) out += "  variant: " + variant + "\n";
  return out;
}

}  // namespace

// The lists of ids come from the caller, and the service, store and tester commands bring their
// own help texts. The options, though, are written out by hand: an option added to ParseOptions or
// MakeSetters must be described here as well, in the usage lines at the top and in the text below.
// The literals in a row join at compile time; the std::string parts are what allow the rest to be
// added with '+'.
std::string UsageText(const TesterIds& ids) {
  return "usage: quillmarsh [--home DIR] [--game-folder DIR] [--data-cache DIR|none]\n"
         "                  [--device tablet:1024x768 | smartphone:960x640 | CLASS:WxH]\n"
         "                  [--safe-area X,Y,W,H] [--lang CODE] [--store ID] [--app-id ID]\n"
         "                  [--os TEXT] [--clock YYYY-MM-DDTHH:MM:SS] [--tz ZONE]\n"
         "                  [--log-echo on|off] [--strict] [--skip-tutorial] [--hold-tutorial]\n"
         "                  [--hold-daily-award] [--support] [--checkpoint KEY] [--script FILE]\n"
         "                  [--service DIR] [--account NAME] [--content DIR]\n"
         "                  [--frame-times FILE] [--frame-report] [--pace virtual|window]\n"
         "                  [--window] [--record FILE] [--overlay ids|none]\n"
         "       quillmarsh --help | --version\n"
         "\n"
         "Starts the game headless and plays the commands of FILE (or of standard input), one a\n"
         "line, '#' starting a comment (numbers are decimal):\n"
         "  wait MS          let MS milliseconds of game time pass in 16 ms frames\n"
         "  tap PATH         tap the widget at a dotted field path from the current screen\n"
         "                   (or from an open dialog, its id first), as `show` lists them;\n"
         "                   when another widget lies on it there, nothing is tapped and the\n"
         "                   line is a script error naming both\n"
         "  tap? PATH        tap the widget at PATH when it is there and shown, and say\n"
         "                   whether it was (for dialogs that come and go)\n"
         "  close-notices    close the open arrival notices (the daily award, offers, the\n"
         "                   map's notices, the sign-up notices, the content question, a\n"
         "                   trophy, a visit's reward) topmost first, each by its own close\n"
         "                   button, and those that follow; a dialog that is no notice on top\n"
         "                   is named ('covered by ID'), and one over a notice is a script error\n"
         "  tap X Y          tap a point of the logical screen, whatever lies there\n"
         "  tap-at PATH      tap the middle of the widget at PATH, whatever lies there (a\n"
         "                   lock, a blocker), saying what took the tap when another did\n"
         "  drag X1 Y1 X2 Y2 MS  press at X1 Y1, draw the finger to X2 Y2 and lift it there\n"
         "                   MS milliseconds later (the time passes)\n"
         "  pinch X Y FACTOR MS  pinch about X Y, the finger span growing by FACTOR (below 1:\n"
         "                   shrinking) over MS milliseconds\n"
         "  hover X Y        move the pointer to X Y with no touch down, as a mouse\n"
         "  hover off        the pointer leaves the screen (a mouse off the window)\n"
         "  key NAME         back, escape, enter, f1 .. f12, grave\n"
         "  focus lost       the application loses the focus ('focus gained' gives it back)\n"
         "  clock +SECONDS   the player moves the device's clock on (or back, -SECONDS); 'clock\n"
         "                   YYYY-MM-DDTHH:MM:SS' sets it, read as UTC (timers that run on it,\n"
         "                   as the wheel's free tokens, follow it)\n"
         "  answer BUTTON    close the open message box with that button (any case, or its\n"
         "                   number from 1)\n"
         "  show             print the device, the current screen, its dialogs, the sound\n"
         "                   effects played since the last show and the widgets; each widget\n"
         "                   line ends with its path (path=...), or tap=... where a tap on\n"
         "                   that path reaches the widget; in a scene, the visit's things to\n"
         "                   find, its bonuses and what their effects show; in a mini-game, its\n"
         "                   limit, the items held for it and its board\n"
         "  save [PATH]      print what a save would write now, or one section of it\n"
         "                   (save statistics, save tutorial.stage); the names of the change\n"
         "                   lines stand for their amounts: money, stamps, energy, experience,\n"
         "                   level (save money prints 'money = 1500 (__money)')\n"
         "  save-search WORD list every path of the save that holds WORD (any case), with\n"
         "                   its value: save-search special_items_token\n"
         "  expect save PATH VALUE   the value at PATH of the save is VALUE as `save PATH`\n"
         "                   prints it (expect save energy.__value 74, expect save user_name\n"
         "                   \"Player\"; nil: there is none)\n"
         "  expect screen ID the current screen is ID\n"
         "  expect dialog ID the dialog ID is open\n"
         "  expect show TEXT a line of what `show` would print holds TEXT\n"
         "                   an expectation that does not hold prints 'expect failed:' with\n"
         "                   what was seen, and the exit status is 1\n"
         "  png FILE         write what the screen shows (with its open dialogs) as a PNG\n"
         "                   picture into an existing folder: each sprite from the build's\n"
         "                   art, texts in the font table's faces\n"
         "  pngs DIR         from now on a picture after every command that lets time pass\n"
         "                   (not after show, save, expect and the like), into the existing\n"
         "                   folder DIR, named by the script line (0012-tap.png); pngs off\n"
         "                   stops them\n"
         "  clipboard TEXT   the device's clipboard holds TEXT (the rest of the line), as if\n"
         "                   copied elsewhere: the support editors' search box pastes it;\n"
         "                   clipboard alone prints what it holds (a support tool's copy)\n"
         "  type PATH TEXT   the text field at PATH takes TEXT key by key, as typed with the\n"
         "                   field focused; <enter>, <backspace>, <ctrl+v>, <ctrl+k> and\n"
         "                   <ctrl+d> press those keys\n"
         "  open DIALOG_ID   open a dialog as the support mode's dialog list does (an unknown\n"
         "                   id is answered with the ids it knows)\n"
         "  scene LOCATION [REGIME] [MODE ...]\n"
         "                   fade to a location's hidden-object scene, as the support mode's\n"
         "                   location list does: REGIME text or image, MODEs night, ice, mirror\n"
         "                   and diff force this visit's look (without them the location plays\n"
         "                   its own); `show` then lists the things to find and where they lie\n"
         "  puzzle ID [VARIANT]\n"
         "                   fade to a mini-game (puzzle MatchCardPuzzle), as the support\n"
         "                   mode's location list does; VARIANT colour plays the amusement\n"
         "                   park's picture as colour differences (puzzle PzlDiffAmusement "
         "colour)\n"
         "  find             tap the first thing on the scene's list that can be found now,\n"
         "                   where a tap reaches it\n"
         "  npp-export       write the support editors' keyword and snippet dump of every\n"
         "                   registered global name into support/npp_export/ in the home\n"

         "  quit             run the game's exit and stop (the end of input does the same)\n" +
         std::string(kServiceCommandHelp) + std::string(kStoreCommandHelp) +
         std::string(kTesterCommandHelp) +
         "Coins, stamps, energy, strength, experience, level and item counts get a line whenever\n"
         "they change: 'money 1500 -> 1645 (earned_scene_complete)', with the reason the game\n"
         "gave.\n"
         "\n"
         "--home is the user folder (saves, and the game's log data/game.htm, the previous\n"
         "session's kept as data/game.previous.htm; default $HOME/.quillmarsh). --game-folder is\n"
         "the folder that holds assets/ (default: found beside the program). --data-cache is the\n"
         "folder where the game keeps its data files parsed, for later starts (default\n"
         "$XDG_CACHE_HOME/quillmarsh or $HOME/.cache/quillmarsh; none keeps none). --service is "
         "the\n"
         "friends service's folder that installations share (default .quillmarsh-service beside\n"
         "the home), or a postgresql:// connection string of the server that keeps the service's\n"
         "records (the folder beside the home then keeps what it hands over); --account signs\n"
         "this installation in to an account of it; --content is the\n"
         "content server's folder of packs (default services/content of the installation). The\n"
         "device clock starts at --clock, read as UTC (default " +
         std::string(kDefaultClock) +
         "); --tz sets\n"
         "the device's time zone: an offset (+02:00, -0530, UTC) or a zone of the system's zone\n"
         "data (Europe/Berlin). The game log's warnings and errors are echoed as 'log warning:'\n"
         "and 'log error:' lines unless --log-echo is off; with --strict an error of the log\n"
         "fails the run as a caught error does. With --skip-tutorial a new home starts past the\n"
         "tutorial, as the tester's skip prompt answered yes leaves it; with --hold-tutorial the\n"
         "map starts no tutorial stage and the scenes and mini-games introduce nothing; it keeps\n"
         "the save's tutorial record as it is (a new player's active: the arrival opens none of\n"
         "its notices), and only the back key follows the rule of a player past the tutorial;\n"
         "with --hold-daily-award the map makes no daily award decision (the scripts of other\n"
         "features). --support writes support_enabled = true into section game of the home's\n"
         "settings file (settings.ini in the home, whose entries replace the installation's)\n"
         "before the start: the player is a super user while the balance allows support.\n"
         "--checkpoint KEY starts a new home from the prepared checkpoint save of that version "
         "key\n"
         "(1.0, 1.0.all to 1.9.all, post_tutorial), as the support mode's checkpoint list loads "
         "it.\n"
         "--frame-times FILE writes a line for each frame: its number, its wall and processor\n"
         "time and how long it waited on the disk (milliseconds) and the screen; --frame-report\n"
         "prints the slowest frames on standard error when the session ends. Both measure real\n"
         "time, so they vary from run to run and stay out of the transcript. --pace window runs\n"
         "the frames on the wall clock, one each 16 ms, as a window shows them: what the game\n"
         "waits for from its writing threads comes at the first frame after it is ready, and no\n"
         "frame waits for it (the default, virtual, runs them as fast as they go, each frame\n"
         "taking what it waits for, so every run prints the same).\n"
         "--window shows the game in a resizable window of the device's size (a phone at its\n"
         "pixels), the picture scaled to fit, on real time: the script plays on screen, then the\n"
         "player plays. The left button is a finger (tap, drag), the right a second finger that\n"
         "rests where it went down (or where the left one did) while the pointer with the other\n"
         "button held pinches against it; the wheel or a touchpad pinch zooms, Escape or "
         "Backspace\n"
         "is the back key, the window's focus is the game's, the pointer hovers; closing the\n"
         "window quits, the save written first. The transcript names what the player did as\n"
         "commands; --record FILE writes the session so (the script's lines, then the player's:\n"
         "taps by widget path where a button was hit, by point otherwise, with the waits\n"
         "between), which --script FILE replays to the same transcript.\n"
         "The pictures (png) draw each sprite from the art the build draws (art/ beside assets/,\n"
         "or the build tree's art/); --overlay ids adds each sprite's box and id over it, as a\n"
         "sprite without a picture is drawn.\n"
         "Exit status: 0 done; 1 the script had errors or an expectation failed; 2 bad arguments;\n"
         "3 the game failed, raised an error or a download failed.\n"
         "\n"
         "Store variants (--store):\n" +
         IdLines(ids.stores, 2) + "Hidden-object locations (scene LOCATION):\n" +
         IdLines(ids.locations, 2) + "Mini-games (puzzle ID [VARIANT]):\n" +
         IdLines(ids.puzzles, 2) + VariantLines(ids.puzzle_variants) +
         "Gifts (khv gift NAME GIFT; khv gifts lists the items the panel offers as well):\n" +
         IdLines(ids.gifts, 2);
}

namespace {

// The user's home folder, or the current one when there is none.
std::string UsersHome() {
  // getenv gives null for a variable that is not set, so the pointer is tested before its first
  // character. An empty HOME counts as none; the default home is then "./.quillmarsh", which
  // depends on the working directory.
  const char* home = std::getenv("HOME");
  return home && *home ? home : ".";
}

}  // namespace

std::string DefaultHome() {
  return UsersHome() + "/.quillmarsh";
}

// Only works out the path; nothing is created or looked up on the disk.
std::string DefaultDataCache() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // Only an absolute path counts, as the XDG base directory rules have it; an empty or relative
  // value falls through to the home folder. XDG_CACHE_HOME=/var/c gives /var/c/quillmarsh, while
  // XDG_CACHE_HOME=c gives .cache/quillmarsh under HOME.
  if (cache && *cache == '/') return std::string(cache) + "/quillmarsh";
  return UsersHome() + "/.cache/quillmarsh";
}

}  // namespace qm::app
