// The command line of the quillmarsh program: the installation's user folder, the game folder,
// the device profile the engine starts on, the device clock and time zone, the echo of the game's
// log and the script to play. Parsing never touches the engine and creates nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/time_zone.h"

namespace qm::app {

// Device time when --clock is not given: a fixed date, so that every run is reproducible.
inline constexpr const char* kDefaultClock = "2026-01-01T00:00:00";

// A safe area in real device pixels.
struct SafeAreaOption {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// How the runner paces its frames: as fast as they run, each on the script's game time (virtual,
// every run the same), or on the wall clock, one each 16 ms as a window shows them (window).
enum class Pace { Virtual, Window };

struct Options {
  std::string home;         // the user folder; empty: DefaultHome()
  std::string game_folder;  // the folder that holds assets/; empty: found beside the program
  // The folder of the cache of parsed data texts; empty: DefaultDataCache(); "none": no cache.
  std::string data_cache;
  std::string device_class = "tablet";
  int device_width = 1024;  // real device size in pixels
  int device_height = 768;
  std::optional<SafeAreaOption> safe_area;  // none: the whole device
  std::string lang = "en";
  std::optional<std::string> store;  // the platform's store id; none: the device reports none
  std::string app_id;                // may be empty
  std::string os = "Linux (headless)";
  std::string clock_text = kDefaultClock;
  double clock_seconds = 0;       // the same as seconds since the epoch (UTC)
  TimeZone time_zone;             // UTC unless --tz names another
  bool echo_log = true;           // the game log's warnings and errors in the transcript
  bool strict = false;            // --strict: an error line of the game's log fails the run
  bool skip_tutorial = false;     // --skip-tutorial: a new home starts past the tutorial
  bool hold_tutorial = false;     // --hold-tutorial: the map starts no tutorial stage
  bool hold_daily_award = false;  // --hold-daily-award: the map decides no daily award
  bool support = false;           // --support: the home's settings switch the support mode on
  std::optional<std::string>
      checkpoint;                      // --checkpoint KEY: a new home starts from that checkpoint
  std::optional<std::string> script;   // none (or "-"): standard input
  std::string service;                 // the friends service's folder; empty: beside the home
  std::string service_database;        // a PostgreSQL server the friends service keeps its
                                       // records on; empty: the service folder's database
  std::optional<std::string> account;  // the friends-service account to sign in to
  std::string content;                 // the content server's folder; empty: the installation's
  std::optional<std::string> frame_times;  // --frame-times FILE: each frame's times, written there
  bool frame_report = false;               // --frame-report: the slowest frames after the session
  Pace pace = Pace::Virtual;               // --pace virtual|window
  bool window = false;                     // --window: the game in a window (paced as one)
  std::optional<std::string> record;       // --record FILE: the window session as a script
  bool overlay_ids = false;  // --overlay ids: each sprite's box and id over its picture
};

struct OptionsResult {
  Options options;
  bool help = false;     // --help or -h: print the usage and stop
  bool version = false;  // --version: print the program's version and stop
  std::string error;     // empty when the arguments were good
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Every option but the flags --strict,
// --skip-tutorial, --hold-tutorial, --hold-daily-award, --support, --frame-report, --window, --help
// and
// --version takes
// one value, given
// as the next argument or after "=" (--lang=de); an option given twice, an unknown option, a
// missing value or a value out of its form is an error that names the option.
OptionsResult ParseOptions(const std::vector<std::string>& args);

// Takes the value of --service: a "postgresql://" connection string names the server the friends
// service keeps its records on, anything else its folder.
void SetService(Options& options, const std::string& value);

// The ids a tester can name in a script and in the options, listed by --help: the store variants
// of --store, the hidden-object locations of `scene`, the mini-games of `puzzle` (a variant after
// its mini-game: "PzlDiffAmusement colour") and the gifts of `khv gift`.
struct TesterIds {
  std::vector<std::string> stores;
  std::vector<std::string> locations;        // empty when the game's data could not be read
  std::vector<std::string> puzzles;          // likewise
  std::vector<std::string> puzzle_variants;  // "ID VARIANT", each a mini-game and a variant
  std::vector<std::string> gifts;
};

// The usage text of --help, with the ids the tester can use.
std::string UsageText(const TesterIds& ids);

// The line that follows the one error of a bad argument.
inline constexpr const char* kUsageHint = "quillmarsh --help lists the options and commands";

// The default user folder: $HOME/.quillmarsh, or ./.quillmarsh when there is no home.
std::string DefaultHome();
// $XDG_CACHE_HOME/quillmarsh, else $HOME/.cache/quillmarsh.
std::string DefaultDataCache();

// Reads "YYYY-MM-DDTHH:MM:SS" as a UTC date and time; nothing when the text is not a real date.
std::optional<double> ParseClock(const std::string& text);

}  // namespace qm::app
