// The runner's command line and script lines: what they accept, and the errors they give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/time_zone.h"
#include "app/transcript.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

// ---- command line ----

TEST(RunnerOptions, DefaultsAreAReproducibleTablet) {
  // An empty argument list must parse without error, so each field checked below has a value or a
  // meaning of its own when nothing is given: safe_area, store and script stay unset rather than
  // holding some default text.
  auto r = ParseOptions({});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.device_class, "tablet");
  EXPECT_EQ(r.options.device_width, 1024);
  EXPECT_EQ(r.options.device_height, 768);
  EXPECT_FALSE(r.options.safe_area);
  EXPECT_EQ(r.options.lang, "en");
  EXPECT_FALSE(r.options.store);
  EXPECT_FALSE(r.options.script);
  EXPECT_EQ(r.options.clock_text, kDefaultClock);
  EXPECT_DOUBLE_EQ(r.options.clock_seconds, 1767225600.0);  // 2026-01-01 00:00:00 UTC
}

TEST(RunnerOptions, TakesEveryOption) {
  // The list mixes both spellings of a value: --lang=de in one argument, the others as an option
  // followed by its value. The --os text holds spaces and brackets because it arrives as one
  // argument, with no further splitting.
  auto r = ParseOptions({"--home", "/tmp/qm", "--device", "smartphone:2436x1125", "--safe-area",
                         "132,0,2172,1104", "--lang=de", "--store", "google", "--app-id",
                         "com.zqe.quillmarsh", "--os", "Debian 12 (x86_64)", "--clock",
                         "2024-02-29T23:59:58", "--script", "demo.qms"});
  ASSERT_TRUE(r.ok()) << r.error;
  const Options& o = r.options;
  EXPECT_EQ(o.home, "/tmp/qm");
  EXPECT_EQ(o.device_class, "smartphone");
  EXPECT_EQ(o.device_width, 2436);
  EXPECT_EQ(o.device_height, 1125);
  ASSERT_TRUE(o.safe_area);
  // The four numbers are X, Y, width and height, not two corners. The area has to fit the device:
  // here 132 + 2172 = 2304 of 2436 across and 0 + 1104 of 1125 down.
  EXPECT_EQ(o.safe_area->x, 132);
  EXPECT_EQ(o.safe_area->width, 2172);
  EXPECT_EQ(o.safe_area->height, 1104);
  EXPECT_EQ(o.lang, "de");
  EXPECT_EQ(o.store, "google");
  EXPECT_EQ(o.app_id, "com.zqe.quillmarsh");
  EXPECT_EQ(o.os, "Debian 12 (x86_64)");
  // The last seconds of a leap day: 1709164800 is the start of 2024-02-29, and 23:59:58 adds
  // 86398. A clock that lost the leap day or read local time would miss this figure.
  EXPECT_DOUBLE_EQ(o.clock_seconds, 1709251198.0);
  EXPECT_EQ(o.script, "demo.qms");
}

// A class named alone brings its own size, 1024x768 for a tablet and 960x640 for a smartphone. A
// size after the colon replaces it and leaves the class as written.
TEST(RunnerOptions, DeviceForms) {
  struct Case {
    std::string arg;
    std::string cls;
    int w, h;
  };
  for (const Case& c : std::vector<Case>{{"tablet", "tablet", 1024, 768},
                                         {"smartphone", "smartphone", 960, 640},
                                         {"tablet:1920x1080", "tablet", 1920, 1080},
                                         {"desktop:800x600", "desktop", 800, 600}}) {
    auto r = ParseOptions({"--device", c.arg});
    ASSERT_TRUE(r.ok()) << c.arg << ": " << r.error;
    EXPECT_EQ(r.options.device_class, c.cls) << c.arg;
    EXPECT_EQ(r.options.device_width, c.w) << c.arg;
    EXPECT_EQ(r.options.device_height, c.h) << c.arg;
  }
}

TEST(RunnerOptions, ScriptDashMeansStandardInput) {
  auto r = ParseOptions({"--script", "-"});
  ASSERT_TRUE(r.ok());
  // Standard input is expressed as an unset script, the same state as giving no --script at all,
  // so code that reads the options cannot tell the two apart.
  EXPECT_FALSE(r.options.script);
}

TEST(RunnerOptions, HelpIsNotAnError) {
  // Help is reported beside the error, not through it: ok() stays true and help is set. A caller
  // therefore has to look at help as well before it starts a session.
  auto r = ParseOptions({"--help"});
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.help);
  // The lists are matched to TesterIds by position, so their order matters: stores, locations,
  // mini-games, mini-game variants, gifts. Reordering the fields would still compile, as they take
  // the same kind of list, but would print the ids under the wrong headings.
  const std::string usage = UsageText(TesterIds{{"apple", "google"},
                                                {"KitchenLocation", "ParkLocation"},
                                                {"MatchCardPuzzle", "PzlDiffAmusement"},
                                                {"PzlDiffAmusement colour"},
                                                {"energy_03"}});
  EXPECT_NE(usage.find("--safe-area X,Y,W,H"), std::string::npos);
  EXPECT_NE(usage.find("Store variants (--store):\n  apple google\n"), std::string::npos) << usage;
  // This search and the gift one begin with the end of a heading, so the wording of the heading
  // can change freely while the ids must still follow directly on an indented line.
  EXPECT_NE(usage.find(":\n  KitchenLocation ParkLocation\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("):\n  energy_03\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("Mini-games (puzzle ID [VARIANT]):\n  MatchCardPuzzle PzlDiffAmusement\n"
                       "  variant: PzlDiffAmusement colour\n"),
            std::string::npos)
      << usage;
  // With no ids to list, the heading stays and says (none), so that an empty list does not look
  // like a heading whose lines were lost.
  EXPECT_NE(UsageText(TesterIds{}).find("(--store):\n  (none)\n"), std::string::npos);
  // Each command once, and `png` as it draws: from the build's art, not as boxes and ids.
  for (const char* command : {"\n  clock +", "\n  tap PATH", "\n  tap X Y", "\n  png FILE"}) {
    // The newline and two spaces tie the match to the start of a help line. The second search
    // starts one character later; if the first found nothing, npos + 1 wraps to 0, the whole text
    // is searched again and again yields npos, so just the first check fails.
    const std::size_t first = usage.find(command);
    EXPECT_NE(first, std::string::npos) << command;
    EXPECT_EQ(usage.find(command, first + 1), std::string::npos) << command << " twice";
  }
  EXPECT_EQ(usage.find("clock +S,"), std::string::npos) << usage;
  EXPECT_EQ(usage.find("sprites as their boxes"), std::string::npos) << usage;
}

// A count takes its noun in the singular for one alone.
TEST(RunnerLines, ACountTakesTheNumberOfItsNoun) {
  // The singular belongs to exactly 1: zero, 1.5 and even -1 take the plural. The number prints in
  // its shortest form, 2 and not 2.0, because the texts are compared whole.
  struct Case {
    double count;
    const char* text;
  };
  for (const Case& c : {Case{0, "0 gifts"}, Case{1, "1 gift"}, Case{2, "2 gifts"},
                        Case{1.5, "1.5 gifts"}, Case{-1, "-1 gifts"}})
    EXPECT_EQ(Counted(c.count, "gift", "gifts"), c.text) << c.count;
}

TEST(RunnerOptions, BadArgumentsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  // Where the fragment is just the option's name, the rest of the wording is free. Some rows
  // depend on derived values: a width of 1100 exceeds the default tablet's 1024, and 1024x768
  // exceeds the 960x640 given in the same row. The year 2100 divides by 4 but is no leap year,
  // since it divides by 100 and not by 400, so its 29 February is refused like that of 2025. A
  // repeated flag is an error even with another option between the two.
  const std::vector<Case> cases = {
      {{"--speed", "2"}, "unknown option '--speed'"},
      {{"demo.qms"}, "unexpected argument 'demo.qms'"},
      {{"--home"}, "--home: missing value"},
      {{"--lang", "en", "--lang", "de"}, "--lang: given twice"},
      {{"--device", "tablet:1024"}, "--device"},
      {{"--device", "tablet:0x768"}, "--device"},
      {{"--device", "tablet:1024x-768"}, "--device"},
      {{"--device", "tablet:99999x768"}, "--device"},
      {{"--device", "phone"}, "--device"},
      {{"--device", "a/b:10x10"}, "--device"},
      {{"--safe-area", "0,0,100"}, "--safe-area"},
      {{"--safe-area", "0,0,0,100"}, "--safe-area"},
      {{"--safe-area", "-1,0,100,100"}, "--safe-area"},
      {{"--safe-area", "0,0,1100,768"}, "does not fit the 1024x768 device"},
      {{"--device", "smartphone:960x640", "--safe-area", "0,0,1024,768"}, "does not fit"},
      {{"--lang", "../../etc"}, "--lang"},
      {{"--lang", ""}, "--lang"},
      {{"--store", "goo gle"}, "--store"},
      {{"--app-id", "a/b"}, "--app-id"},
      {{"--os", "two\nlines"}, "--os"},
      {{"--clock", "2026-01-01"}, "--clock"},
      {{"--clock", "2026-02-30T00:00:00"}, "--clock"},
      {{"--clock", "2025-02-29T00:00:00"}, "--clock"},
      {{"--clock", "2026-01-01T24:00:00"}, "--clock"},
      {{"--clock", "2026-13-01T00:00:00"}, "--clock"},
      {{"--clock", "1969-12-31T23:59:59"}, "--clock"},
      {{"--clock", "2100-02-29T00:00:00"}, "--clock"},
      {{"--clock", "2026-04-31T00:00:00"}, "--clock"},
      {{"--safe-area", "0x10,0,100,100"}, "--safe-area"},
      {{"--strict", "--strict"}, "--strict: given twice"},
      {{"--hold-daily-award", "--strict", "--hold-daily-award"}, "--hold-daily-award: given twice"},
      {{"--support", "--support"}, "--support: given twice"},
      {{"--clock", "2026-01-01 00:00:00"}, "--clock"},
      {{"--script", ""}, "--script"},
      {{"--game-folder", ""}, "--game-folder"},
      {{"--log-echo", "no"}, "--log-echo: expected on or off"},
      {{"--tz"}, "--tz: missing value"},
      {{"--pace", "fast"}, "--pace: expected virtual or window"},
      {{"--record", "session.qms"}, "--record: records a player in a window; give --window too"},
      {{"--window", "--window"}, "--window: given twice"},
      {{"--window", "--record", ""}, "--record: expected a file"},
  };
  for (const Case& c : cases) {
    auto r = ParseOptions(c.args);
    // The first argument labels a failure, so a row needs at least one argument; an empty list
    // would be read out of bounds here.
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.fragment), std::string::npos)
        << "error '" << r.error << "' lacks '" << c.fragment << "'";
  }
}

TEST(RunnerOptions, TheNewerOptions) {
  auto r =
      ParseOptions({"--game-folder", "/opt/qm", "--tz", "+02:00", "--log-echo", "off", "--strict",
                    "--version", "--hold-daily-award", "--support", "--pace", "window"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.support);
  // The window's pace can be chosen on its own: --window is not among these arguments, yet the
  // parse succeeds.
  EXPECT_EQ(r.options.pace, Pace::Window);
  EXPECT_TRUE(r.options.strict);
  EXPECT_TRUE(r.options.hold_daily_award);
  EXPECT_EQ(r.options.game_folder, "/opt/qm");
  EXPECT_EQ(r.options.time_zone.name(), "+02:00");
  EXPECT_FALSE(r.options.echo_log);
  EXPECT_TRUE(r.version);
  // The same fields without any argument, to show that the values above came from the options.
  // Most of them are off by default, but echoing the log is on and has to be switched off.
  auto defaults = ParseOptions({});
  EXPECT_TRUE(defaults.options.echo_log);
  EXPECT_FALSE(defaults.options.strict);
  EXPECT_FALSE(defaults.options.hold_daily_award);
  EXPECT_FALSE(defaults.options.support);
  EXPECT_EQ(defaults.options.pace, Pace::Virtual);
  EXPECT_EQ(defaults.options.time_zone.OffsetAt(0), 0);
  EXPECT_FALSE(defaults.version);
  EXPECT_FALSE(defaults.options.window);
}

// --pace is absent here, so the window itself must move the pace from its default, Virtual, to
// Window. Recording is tied to it as well: --record without --window is refused among the bad
// arguments above.
TEST(RunnerOptions, AWindowRunsOnTheWallClockAndMayRecord) {
  auto r = ParseOptions({"--window", "--record", "session.qms"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.window);
  EXPECT_EQ(r.options.pace, Pace::Window);
  EXPECT_EQ(r.options.record, "session.qms");
}

TEST(RunnerOptions, TimeZonesAreOffsetsOrZonesOfTheSystemsData) {
  struct Case {
    std::string text;
    double at;  // seconds since the epoch
    int offset;
  };
  // One moment on each side of the daylight saving change, so a zone that keeps a single offset
  // for the whole year fails one of the two Berlin rows, 3600 in winter and 7200 in summer.
  const double winter = *ParseClock("2026-01-15T12:00:00");
  const double summer = *ParseClock("2026-07-15T12:00:00");
  // Offsets are seconds east of UTC. The sign covers the minutes too: -0530 is -(5 * 3600 + 30 *
  // 60) = -19800, not -5 hours plus 30 minutes. Minutes may be left out, as in -12, which gives
  // -43200, and the colon or the leading zero may be missing.
  for (const Case& c : std::vector<Case>{
           {"UTC", winter, 0},
           {"Z", summer, 0},
           {"+02:00", winter, 7200},
           {"-0530", winter, -19800},
           {"+5:30", summer, 19800},
           {"UTC+2", winter, 7200},
           {"-12", winter, -43200},
           {"+14:00", winter, 50400},
           {"Europe/Berlin", winter, 3600},
           {"Europe/Berlin", summer, 7200},
           {"America/New_York", summer, -14400},
           {"Asia/Kolkata", summer, 19800},
       }) {
    std::string error;
    auto zone = TimeZone::Parse(c.text, error);
    ASSERT_TRUE(zone) << c.text << ": " << error;
    EXPECT_EQ(zone->OffsetAt(c.at), c.offset) << c.text;
  }
}

// The C library's own reading of the same zone files, as the reference: the offset its local time
// has at a moment under the zone named by TZ.
class LibraryZones {
 public:
  // The reference works by changing TZ for the whole process, so the value found at the start is
  // copied here. The copy is needed because the pointer from getenv may no longer be valid after a
  // later setenv.
  LibraryZones() {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  // Restoring TZ in the destructor covers an ASSERT that leaves the test early. The closing tzset
  // makes the C library take up the restored value; without it, later tests could still get local
  // times of the last zone compared.
  ~LibraryZones() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  long OffsetAt(const std::string& zone, std::time_t at) {
    // The leading colon asks the C library to take the rest as the name of a zone file, so that a
    // name is not read as a rule written out in TZ itself.
    setenv("TZ", (":" + zone).c_str(), 1);
    // localtime_r is not required to look at TZ again by itself, so without this call it could
    // answer for the zone of an earlier call.
    tzset();
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
  }

 private:
  // Unset when TZ did not exist, which is different from a TZ that exists and is empty: the
  // destructor removes the variable in the first case and writes it back in the second.
  std::optional<std::string> saved_;
};

// Two independent readers of the same zone data are compared moment by moment. Etc/GMT+5 guards
// the sign: by the convention of those names it lies five hours west of UTC, -18000, whereas the
// option text UTC+2 means two hours east.
TEST(RunnerOptions, NamedZonesFollowEveryRecordedTransitionAndTheRuleAfterThem) {
  // Zones with daylight saving north and south, with half- and quarter-hour offsets, with saving
  // given up or rules changed in the recorded years, and one offset alone.
  const std::vector<std::string> zones = {
      "Europe/Berlin", "America/New_York", "Australia/Sydney",  "Australia/Lord_Howe",
      "Asia/Kolkata",  "Asia/Kathmandu",   "America/Sao_Paulo", "Europe/Moscow",
      "Pacific/Apia",  "America/St_Johns", "Africa/Casablanca", "Etc/GMT+5"};
  const auto from = static_cast<std::time_t>(*ParseClock("1950-01-01T00:00:00"));
  const auto to = static_cast<std::time_t>(*ParseClock("2080-01-01T00:00:00"));
  LibraryZones library;
  for (const std::string& name : zones) {
    std::string error;
    auto zone = TimeZone::Parse(name, error);
    ASSERT_TRUE(zone) << name << ": " << error;
    // Counted afresh for each zone. After five differences the walk moves on to the next zone, so
    // one zone that is wrong throughout neither floods the log nor hides the results of the
    // others.
    int differences = 0;
    // Every 3 days and 7 hours and a few minutes: every month's changes, at varied hours.
    for (std::time_t at = from; at < to && differences < 5; at += 285'137) {
      const long expected = library.OffsetAt(name, at);
      if (zone->OffsetAt(static_cast<double>(at)) != expected) {
        ++differences;
        ADD_FAILURE() << name << " at " << at << ": " << zone->OffsetAt(static_cast<double>(at))
                      << " against " << expected;
      }
    }
  }
}

TEST(RunnerOptions, ZoneFilesThatAreNotWholeSayWhy) {
  const std::string berlin = TempDir::Read(std::string(kSystemZoneFolder) + "/Europe/Berlin");
  // The cases below cut and patch this file at fixed distances, so it must be a real zone file and
  // not a stub. The system's zone data has to be installed for the test to run.
  ASSERT_GT(berlin.size(), 200u);
  // The second header's place: after the first header and its block of 32-bit times.
  const std::size_t second = berlin.find("TZif", 4);
  // Every position below is counted from this header; with npos they would be meaningless, so the
  // test stops here instead of going on to patch.
  ASSERT_NE(second, std::string::npos);
  // Overwrites bytes in a copy without changing its length, so everything behind the patch keeps
  // its place and the patched value alone is wrong. The patch comes from a string literal, which
  // ends at its first zero byte, so it cannot contain one.
  auto changed = [&](std::size_t at, const std::string& bytes) {
    std::string copy = berlin;
    copy.replace(at, bytes.size(), bytes);
    return copy;
  };
  struct Case {
    std::string name;
    std::string bytes;
    std::string fragment;
  };
  const std::string unreadable = "cannot be read";
  TempDir folder;
  // Writing a file inside it makes Zone/Dir a folder, which has to be answered like a missing zone
  // and not like a damaged one.
  folder.Write("Zone/Dir/kept", "");
  // The cuts fall in different parts of the file: inside the first header, one byte short of the
  // first block's end, 16 bytes past the second 44-byte header, and just before the final newline.
  // BadRule looks backwards from before that newline for the one opening the footer and puts a
  // nonsense rule after it. BadType skips the header and 8 bytes for each transition: bytes 0 and
  // 144 in the count would give 44 + 8 * 144 = 1196 past the header. The casts keep bytes above
  // 127 from turning negative.
  for (const Case& c : std::vector<Case>{
           {"Zone/Empty", "", unreadable},
           {"Zone/Missing", "", "no zone 'Zone/Missing'"},
           {"Zone/Dir", "", "no zone 'Zone/Dir'"},
           {"Zone/Text", "Europe/Berlin\n", unreadable},
           {"Zone/Header", berlin.substr(0, 30), unreadable},
           {"Zone/FirstBlock", berlin.substr(0, second - 1), unreadable},
           {"Zone/SecondBlock", berlin.substr(0, second + 60), unreadable},
           {"Zone/NoFooter", berlin.substr(0, berlin.size() - 1), unreadable},
           {"Zone/BadRule", berlin.substr(0, berlin.rfind('\n', berlin.size() - 2)) + "\n%%\n",
            unreadable},
           // The second header's count of transitions made huge, and made negative.
           {"Zone/HugeCount", changed(second + 32, "\x7f\xff\xff\xff"), unreadable},
           {"Zone/NegativeCount", changed(second + 32, "\xff\xff\xff\xfe"), unreadable},
           // The first transition's type past the zone's types.
           {"Zone/BadType",
            changed(second + 44 +
                        8 * (static_cast<unsigned char>(berlin[second + 35]) |
                             static_cast<unsigned char>(berlin[second + 34]) << 8),
                    "\xff"),
            unreadable},
       }) {
    // Zone/Missing must stay absent, and Zone/Dir is already a folder, so a file cannot be written
    // under that name.
    if (c.name != "Zone/Dir" && c.name != "Zone/Missing") folder.Write(c.name, c.bytes);
    std::string error;
    // The third argument puts the test's folder in the place of the system's zones, so the damaged
    // copies are found by name just as real zones are.
    EXPECT_FALSE(TimeZone::Parse(c.name, error, folder.path().string())) << c.name;
    EXPECT_NE(error.find(c.fragment), std::string::npos)
        << c.name << ": error '" << error << "' lacks '" << c.fragment << "'";
  }
  // The whole file, copied, reads as the system's does.
  folder.Write("Zone/Whole", berlin);
  std::string error;
  // The control for the cases above: if the undamaged copy failed too, the refusals would come
  // from the folder or the name and prove nothing about the damage.
  auto whole = TimeZone::Parse("Zone/Whole", error, folder.path().string());
  ASSERT_TRUE(whole) << error;
  EXPECT_EQ(whole->OffsetAt(*ParseClock("2026-07-15T12:00:00")), 7200);
}

TEST(RunnerOptions, BadTimeZonesSayWhy) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  // Two kinds of refusal are kept apart. Text that has neither the form of an offset nor that of a
  // zone name, such as one with a doubled slash, a trailing space or dots for parent folders, is
  // told the expected form. A well-formed name that has no file is told that there is no such
  // zone. Sixty minutes are answered with the same range message as 15 hours.
  for (const Case& c : std::vector<Case>{
           {"+15:00", "between -12:00 and +14:00"},
           {"+02:60", "between -12:00 and +14:00"},
           {"Mars/Base", "no zone 'Mars/Base'"},
           {"../../etc/passwd", "expected an offset"},
           {"Europe//Berlin", "expected an offset"},
           {"Europe/Berlin ", "expected an offset"},
           {"", "expected an offset"},
       }) {
    auto r = ParseOptions({"--tz", c.text});
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error.find("--tz: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos)
        << c.text << ": error '" << r.error << "' lacks '" << c.fragment << "'";
  }
}

// The sign is written once, in front, and the rest comes from the absolute value: -19800 is 330
// minutes back, so -05:30 and not -06:30. Zero takes the plus sign.
TEST(RunnerOptions, OffsetsPrintAsHoursAndMinutes) {
  EXPECT_EQ(OffsetText(0), "+00:00");
  EXPECT_EQ(OffsetText(3600), "+01:00");
  EXPECT_EQ(OffsetText(-19800), "-05:30");
  EXPECT_EQ(OffsetText(50400), "+14:00");
}

TEST(RunnerOptions, ClockReadsUtc) {
  struct Case {
    std::string text;
    double seconds;
  };
  // The middle row depends on 2000 being a leap year: 1 March is day 11017 since 1970, so 11017 *
  // 86400 = 951868800, and 12:30:15 adds 45015. Without that leap day the result would be 86400
  // too small.
  for (const Case& c : std::vector<Case>{{"1970-01-01T00:00:00", 0},
                                         {"2000-03-01T12:30:15", 951913815},
                                         {"2024-02-29T00:00:00", 1709164800}}) {
    auto s = ParseClock(c.text);
    ASSERT_TRUE(s) << c.text;
    EXPECT_DOUBLE_EQ(*s, c.seconds) << c.text;
  }
}

// ---- script lines ----

ParsedLine Parse(const std::string& line) {
  // The fixed line number 7 is there to be found again: the tests check that it comes back both in
  // a parsed command and beside an error.
  return ParseCommandLine(line, 7);
}

// A line has three outcomes, and this is the third: no error and no command. Code that takes ok()
// to mean there is a command would read an empty optional here. The lone carriage return is what a
// blank line leaves when the script has Windows line ends.
TEST(RunnerScript, BlankAndCommentLinesAreNothing) {
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
    auto p = Parse(line);
    EXPECT_TRUE(p.ok()) << line;
    EXPECT_FALSE(p.command) << line;
  }
}

TEST(RunnerScript, ReadsEveryCommand) {
  auto wait = Parse("wait 1500");
  ASSERT_TRUE(wait.command);
  EXPECT_EQ(wait.command->kind, CommandKind::Wait);
  EXPECT_EQ(wait.command->ms, 1500);
  EXPECT_EQ(wait.command->line, 7);

  auto tap = Parse("  tap quests_cnt.quest_pnl.quests.2.quest_btn   # the second quest");
  ASSERT_TRUE(tap.command);
  EXPECT_EQ(tap.command->kind, CommandKind::TapPath);
  EXPECT_EQ(tap.command->path, "quests_cnt.quest_pnl.quests.2.quest_btn");
  // The text kept with the command is the line without its indentation and its comment.
  EXPECT_EQ(tap.command->text, "tap quests_cnt.quest_pnl.quests.2.quest_btn");
  EXPECT_FALSE(tap.command->along);
  // A share of the widget's width and height instead of its middle.
  auto along = Parse("tap sys_options_dlg.music_volume_trb 0.25 0.5  # a quarter along");
  ASSERT_TRUE(along.command) << along.error;
  EXPECT_EQ(along.command->kind, CommandKind::TapPath);
  EXPECT_EQ(along.command->path, "sys_options_dlg.music_volume_trb");
  EXPECT_TRUE(along.command->along);
  EXPECT_EQ(along.command->x, 0.25);
  EXPECT_EQ(along.command->y, 0.5);

  // The commands of one path or word.
  struct OnePath {
    const char* line;
    CommandKind kind;
    const char* path;
  };
  // The path field also carries the word of save-search, which is not a field path. The question
  // mark and -at belong to the command's name and choose a kind of their own, while the argument
  // is stored as for a plain tap.
  for (const OnePath& c : {OnePath{"tap? daily_award_dlg.thanks_btn  # when the award came",
                                   CommandKind::TapIfThere, "daily_award_dlg.thanks_btn"},
                           OnePath{"tap-at railway_station_cnt.house_big_btn",
                                   CommandKind::TapAtWidget, "railway_station_cnt.house_big_btn"},
                           OnePath{"save-search Special_Items_Token", CommandKind::SaveSearch,
                                   "Special_Items_Token"}}) {
    auto parsed = Parse(c.line);
    ASSERT_TRUE(parsed.command) << c.line;
    EXPECT_EQ(parsed.command->kind, c.kind) << c.line;
    EXPECT_EQ(parsed.command->path, c.path) << c.line;
  }

  auto notices = Parse("close-notices");
  ASSERT_TRUE(notices.command);
  EXPECT_EQ(notices.command->kind, CommandKind::CloseNotices);

  // The words after tap decide its kind: one is a path, two are a point, three are a path and its
  // shares. A point may be fractional or negative, while a share has to lie between 0 and 1, as
  // the refused lines further down show.
  auto point = Parse("tap 512.5 -3");
  ASSERT_TRUE(point.command);
  EXPECT_EQ(point.command->kind, CommandKind::TapPoint);
  EXPECT_EQ(point.command->x, 512.5);
  EXPECT_EQ(point.command->y, -3);

  auto drag = Parse("drag 600 400 300.5 400 500");
  ASSERT_TRUE(drag.command);
  EXPECT_EQ(drag.command->kind, CommandKind::Drag);
  EXPECT_EQ(drag.command->x2, 300.5);
  EXPECT_EQ(drag.command->y2, 400);
  EXPECT_EQ(drag.command->ms, 500);

  auto pinch = Parse("pinch 512 384 0.5 250");
  ASSERT_TRUE(pinch.command);
  EXPECT_EQ(pinch.command->kind, CommandKind::Pinch);
  EXPECT_EQ(pinch.command->factor, 0.5);
  EXPECT_EQ(pinch.command->ms, 250);

  auto hover = Parse("hover 5 300");
  ASSERT_TRUE(hover.command);
  EXPECT_EQ(hover.command->kind, CommandKind::Hover);
  EXPECT_EQ(hover.command->y, 300);
  // The word off takes the place of the coordinates and sets a flag, so whoever runs a hover has
  // to test the flag before using x and y.
  auto off = Parse("hover off");
  ASSERT_TRUE(off.command);
  EXPECT_EQ(off.command->kind, CommandKind::Hover);
  EXPECT_TRUE(off.command->off);

  // Key names are accepted in capitals too, unlike command names, where Wait is refused.
  auto key = Parse("key F12");
  ASSERT_TRUE(key.command);
  EXPECT_EQ(key.command->kind, CommandKind::Key);
  EXPECT_EQ(key.command->key, engine::Key::F12);

  // The button is the whole rest of the line, so a label with a space needs no quotes.
  auto answer = Parse("answer Not now");
  ASSERT_TRUE(answer.command);
  EXPECT_EQ(answer.command->kind, CommandKind::Answer);
  EXPECT_EQ(answer.command->button, "Not now");

  auto open = Parse("open sys_options_dlg  # the options menu");
  ASSERT_TRUE(open.command);
  EXPECT_EQ(open.command->kind, CommandKind::Open);
  EXPECT_EQ(open.command->dialog, "sys_options_dlg");

  // Spaces inside the file name are kept, but those before the comment are dropped, so the name
  // ends at .png.
  auto png = Parse("png shots/town map.png  # the map");
  ASSERT_TRUE(png.command);
  EXPECT_EQ(png.command->kind, CommandKind::Png);
  EXPECT_EQ(png.command->path, "shots/town map.png");

  // The device clock moves forward or back by whole or fractional seconds.
  for (const auto& [line, seconds] :
       {std::pair{"clock +3600", 3600.0}, std::pair{"clock -90", -90.0},
        std::pair{"clock +0.5", 0.5}}) {
    auto clock = Parse(line);
    ASSERT_TRUE(clock.command) << line << ": " << clock.error;
    EXPECT_EQ(clock.command->kind, CommandKind::Clock);
    EXPECT_TRUE(clock.command->relative) << line;
    // For a clock command the ms field holds seconds, not milliseconds: +3600 is stored as 3600.
    // Code that treats the field alike for every kind would move the clock a thousand times too
    // little.
    EXPECT_EQ(clock.command->ms, seconds) << line;
  }

  struct Bare {
    const char* line;
    CommandKind kind;
  };
  for (const Bare& b :
       {Bare{"focus lost", CommandKind::FocusLost}, Bare{"focus gained", CommandKind::FocusGained},
        Bare{"show", CommandKind::Show}, Bare{"save", CommandKind::Save},
        Bare{"save statistics.all_game", CommandKind::Save},
        Bare{"find  # the next thing on the list", CommandKind::Find},
        Bare{"quit  # bye", CommandKind::Quit}}) {
    auto p = Parse(b.line);
    ASSERT_TRUE(p.command) << b.line << ": " << p.error;
    EXPECT_EQ(p.command->kind, b.kind) << b.line;
  }
  // `find` names the thing it taps, or none for the next one on the list.
  for (const auto& [line, named] : {std::pair<const char*, std::vector<std::string>>{"find", {}},
                                    {"find loc_porch_hare  # that thing", {"loc_porch_hare"}}}) {
    auto p = Parse(line);
    ASSERT_TRUE(p.command) << line << ": " << p.error;
    EXPECT_EQ(p.command->kind, CommandKind::Find) << line;
    // Without a name the list is empty rather than holding one empty word, so its size tells a
    // named find from a plain one.
    EXPECT_EQ(p.command->words, named) << line;
  }
}

TEST(RunnerScript, ExpectationsTakeTheRestOfTheLine) {
  struct Case {
    const char* line;
    ExpectKind kind;
    const char* path;
    const char* expected;
  };
  // A save expectation is split into a path and a value; the other kinds leave path empty and put
  // everything into expected. The value stays text as written: the quotes around Ann B remain, 74
  // is not turned into a number, and the two spaces in the show text survive, so a comparison with
  // printed output can be exact.
  for (const Case& c : {
           Case{"expect save user_name \"Ann B\"  # the name", ExpectKind::Save, "user_name",
                "\"Ann B\""},
           Case{"expect save energy.__value 74", ExpectKind::Save, "energy.__value", "74"},
           Case{"expect screen PlatformLocation", ExpectKind::Screen, "", "PlatformLocation"},
           Case{"expect dialog ho_complete_dlg", ExpectKind::Dialog, "", "ho_complete_dlg"},
           Case{"expect show scene time  0 s, found", ExpectKind::Show, "",
                "scene time  0 s, found"},
       }) {
    auto p = Parse(c.line);
    ASSERT_TRUE(p.command) << c.line << ": " << p.error;
    EXPECT_EQ(p.command->kind, CommandKind::Expect);
    EXPECT_EQ(p.command->expect, c.kind) << c.line;
    EXPECT_EQ(p.command->path, c.path) << c.line;
    EXPECT_EQ(p.command->expected, c.expected) << c.line;
  }
  auto on = Parse("pngs shots/all of them");
  ASSERT_TRUE(on.command);
  EXPECT_EQ(on.command->kind, CommandKind::Pngs);
  EXPECT_EQ(on.command->path, "shots/all of them");
  auto off = Parse("pngs off");
  ASSERT_TRUE(off.command);
  // Switching off is stored as an empty path, so the word off cannot serve as the name of a folder
  // here.
  EXPECT_EQ(off.command->path, "");
}

TEST(RunnerScript, NumbersAreDecimal) {
  EXPECT_EQ(ParseDecimal("16"), 16);
  EXPECT_EQ(ParseDecimal("-2.5"), -2.5);
  EXPECT_EQ(ParseDecimal("0.125"), 0.125);
  // Exponents, hexadecimal, inf and nan are forms that the C library's strtod would accept, so the
  // check has to be stricter than that. Since a leading plus is refused as well, the amount in
  // clock +3600 cannot be handed over with its sign.
  for (const char* text : {"0x10", "0X1f", "1e3", "-2.5e1", "1E3", "+5", "inf", "nan", "1.5.2", "-",
                           ".", " 5", "5 ", "", "ten"})
    EXPECT_FALSE(ParseDecimal(text)) << text;
}

TEST(RunnerScript, SaveTakesAnOptionalSection) {
  auto whole = Parse("save");
  ASSERT_TRUE(whole.command);
  EXPECT_EQ(whole.command->path, "");
  auto section = Parse("save ho_scenes.PorchLocation  # one location");
  ASSERT_TRUE(section.command);
  EXPECT_EQ(section.command->path, "ho_scenes.PorchLocation");
}

TEST(RunnerScript, EveryKeyName) {
  for (const char* name : {"back", "escape", "enter", "f1", "f2", "f3", "f4", "f5", "f6", "f7",
                           "f8", "f9", "f10", "f11", "f12", "grave"}) {
    auto p = Parse(std::string("key ") + name);
    ASSERT_TRUE(p.command) << name << ": " << p.error;
    // Reading a name and asking for the name of the resulting key must give the same text, so two
    // names mapped to one key by mistake would fail for at least one of them. The comparison is by
    // content, since KeyName gives a C string.
    EXPECT_STREQ(engine::KeyName(p.command->key), name);
  }
}

TEST(RunnerScript, TypeTakesTheTextKeyByKeyWithNamedKeys) {
  auto p = Parse("type support_base_quests_dlg.id_text_edit 1 2<enter><backspace><ctrl+v>");
  ASSERT_TRUE(p.command) << p.error;
  EXPECT_EQ(p.command->kind, CommandKind::Type);
  EXPECT_EQ(p.command->path, "support_base_quests_dlg.id_text_edit");
  // Plain characters become their own codes, and the space between 1 and 2 is typed like any
  // other. Named keys become control codes: enter is 13, backspace 8, and ctrl with a letter is
  // the letter's place in the alphabet, so v gives 22, k 11 and d 4.
  EXPECT_EQ(p.command->key_codes, (std::vector<int>{'1', ' ', '2', 13, 8, 22}));
  p = Parse("type a.b <ctrl+k><ctrl+d>");
  ASSERT_TRUE(p.command) << p.error;
  EXPECT_EQ(p.command->key_codes, (std::vector<int>{11, 4}));
}

TEST(RunnerScript, BadLinesSayWhatWasExpected) {
  struct Case {
    const char* line;
    const char* fragment;
  };
  // Comments are removed before arguments are counted, so a line with just a comment after answer
  // or png counts as having none. An argument too many is refused like one too few, rather than
  // ignored. Times have an upper limit as well as a lower one, and a path may not start or end
  // with a dot or have two in a row. Where the fragment stops at expected, the rest of the message
  // is free.
  for (const Case& c : std::vector<Case>{
           {"jump 3", "unknown command 'jump'"},
           {"Wait 10", "unknown command 'Wait'"},
           {"wait", "wait: expected"},
           {"wait -5", "wait: expected"},
           {"wait soon", "wait: expected"},
           {"wait 10 20", "wait: expected"},
           {"wait 1000000000000", "at most"},
           {"wait 1e3", "wait: expected"},
           {"wait inf", "wait: expected"},
           {"tap", "tap: expected"},
           {"tap a b c", "tap: expected"},
           {"tap 10 high", "tap: expected a point"},
           {"tap ok_btn 1.5 0.5", "tap: expected a field path and its shares"},
           {"tap ok_btn 0.5 -0.1", "tap: expected a field path and its shares"},
           {"tap 10 20 30", "tap: expected a field path and its shares"},
           {"tap .ok_btn", "not a dotted field path"},
           {"tap quests..2", "not a dotted field path"},
           {"tap ok_btn.", "not a dotted field path"},
           {"drag 1 2 3 4", "drag: expected X1 Y1 X2 Y2 MS"},
           {"drag 1 2 3 4 soon", "drag: expected"},
           {"drag 1 2 3 4 -1", "drag: the time must be 0 or more"},
           {"pinch 1 2 0 100", "pinch: the factor must be above 0"},
           {"pinch 1 2 3", "pinch: expected X Y FACTOR MS"},
           {"pinch 1 2 3 1000000000000", "at most"},
           {"hover 5", "hover: expected a point"},
           {"hover 5 nan", "hover: expected a point"},
           {"hover away", "hover: expected a point"},
           {"key", "key: expected"},
           {"key f13", "unknown key 'f13'"},
           {"key back enter", "key: expected"},
           {"focus", "focus: expected"},
           {"focus away", "focus: expected"},
           {"answer", "answer: expected"},
           {"answer   # nothing", "answer: expected"},
           {"open", "open: expected one dialog id"},
           {"open pause_dlg now", "open: expected one dialog id"},
           {"show all", "show: takes no argument"},
           {"save a b", "save: expected nothing or one dotted path"},
           {"save statistics..all_game", "not a dotted path"},
           {"quit 0", "quit: takes no argument"},
           {"find cup saucer", "find: expected nothing or one thing's id"},
           {"png", "png: expected the file"},
           {"png   # no file", "png: expected the file"},
           {"wait 0x10", "wait: expected"},
           {"clock 60", "clock: expected 'clock +SECONDS'"},
           {"clock +", "clock: expected 'clock +SECONDS'"},
           {"clock +soon", "clock: expected 'clock +SECONDS'"},
           {"clock +1 +2", "clock: expected 'clock +SECONDS'"},
           {"tap 0x10 5", "tap: expected a point"},
           {"pngs", "pngs: expected a folder"},
           {"tap?", "tap?: expected one field path"},
           {"tap? 10 20", "tap?: expected one field path"},
           {"tap? .ok_btn", "not a dotted field path"},
           {"close-notices now", "close-notices: takes no argument"},
           {"tap-at", "tap-at: expected one field path"},
           {"tap-at 10 20", "tap-at: expected one field path"},
           {"tap-at .ok_btn", "not a dotted field path"},
           {"save-search", "save-search: expected one word"},
           {"save-search a b", "save-search: expected one word"},
           {"expect", "expect: expected save PATH VALUE"},
           {"expect money 5", "expect: expected save PATH VALUE"},
           {"expect save energy", "expect save: expected a value after the path"},
           {"expect save energy..x 5", "not a dotted path"},
           {"expect save __money  # none", "expect save: expected a value after the path"},
           {"expect screen A B", "expect screen: expected one id"},
           {"expect dialog", "expect: expected save PATH VALUE"},
           {"expect show", "expect: expected save PATH VALUE"},
           {"type hub.field", "type: expected a text field's path and the text"},
           {"type .field 7", "not a dotted path"},
           {"type hub.field 7<tab>", "type: unknown key '<tab>'"},
       }) {
    auto p = Parse(c.line);
    EXPECT_FALSE(p.command) << c.line;
    EXPECT_NE(p.error.find(c.fragment), std::string::npos)
        << c.line << ": error '" << p.error << "' lacks '" << c.fragment << "'";
    // The line number has to be set on a failure too, since there is no command to carry it.
    EXPECT_EQ(p.line, 7);
  }
}

// Every command the parser knows has its line in --help, and an unknown word is answered with the
// command it was likely meant to be.
TEST(RunnerScript, EveryCommandIsInTheHelpAndAnUnknownOneGetsAHint) {
  // The id lists play no part here, so they are left empty.
  const std::string usage = UsageText(TesterIds{});
  for (std::string_view name : CommandNames()) {
    // The space after the name matters: without it the line for tap-at would also satisfy the
    // search for tap, and a missing entry would go unnoticed.
    EXPECT_NE(usage.find("\n  " + std::string(name) + " "), std::string::npos)
        << name << " has no line in --help";
    // A bare name may well fail for lack of arguments, as wait does. What must not happen is that
    // a listed command is unknown to the parser.
    EXPECT_EQ(Parse(std::string(name)).error.find("unknown command"), std::string::npos) << name;
  }
  struct Case {
    const char* line;
    const char* error;
  };
  // The kind of hint depends on the distance. A word that differs in capitals alone is told about
  // lower case; a near miss, such as two swapped letters in wiat or the missing s in close-notice,
  // gets a suggestion. Words like jump and ho, which are close to nothing, are just pointed to the
  // help, since a wild guess would mislead.
  for (const Case& c : std::vector<Case>{
           {"WAIT 100", "unknown command 'WAIT' (commands are lower case: wait)"},
           {"Close-Notices",
            "unknown command 'Close-Notices' (commands are lower case: "
            "close-notices)"},
           {"wiat 100",
            "unknown command 'wiat' (did you mean wait? quillmarsh --help lists the "
            "commands)"},
           {"close-notice", "unknown command 'close-notice' (did you mean close-notices?"},
           {"jump 3", "unknown command 'jump' (quillmarsh --help lists the commands)"},
           {"ho 3", "unknown command 'ho' (quillmarsh --help lists the commands)"},
       }) {
    const ParsedLine p = Parse(c.line);
    EXPECT_FALSE(p.command) << c.line;
    // A search backwards that may start no later than position 0 tests whether the error begins
    // with the text, so a row may stop early, as the one for close-notice does.
    EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.line << ": " << p.error;
  }
}

TEST(RunnerScript, AByteOrderMarkIsSkippedBeforeTheFirstLineOnly) {
  // A hexadecimal escape in C++ runs on for as long as hex digits follow. The mark can stand
  // directly before wait and show because w and s are not such digits; a command starting with a
  // letter from a to f would need the literal split in two.
  std::istringstream in("\xEF\xBB\xBFwait 16\n\xEF\xBB\xBFshow\n");
  ScriptReader reader(in);
  ParsedLine p;
  ASSERT_TRUE(reader.Next(p));
  ASSERT_TRUE(p.command) << p.error;
  EXPECT_EQ(p.command->kind, CommandKind::Wait);
  EXPECT_EQ(p.command->text, "wait 16");
  ASSERT_TRUE(reader.Next(p));
  EXPECT_FALSE(p.ok());  // a mark inside the script is a character like any other
  EXPECT_NE(p.error.find("unknown command"), std::string::npos) << p.error;
}

TEST(RunnerScript, ReaderSkipsBlankLinesAndCountsEveryLine) {
  std::istringstream in("# demo\n\nwait 16\r\nbogus\n   \nshow");
  ScriptReader reader(in);
  ParsedLine p;
  ASSERT_TRUE(reader.Next(p));
  ASSERT_TRUE(p.command);
  EXPECT_EQ(p.command->kind, CommandKind::Wait);
  EXPECT_EQ(p.line, 3);
  // A bad line still makes Next return true, and reading goes on after it; whether to stop is left
  // to the caller. False means that the script has ended, so ok() has to be checked after every
  // line.
  ASSERT_TRUE(reader.Next(p));
  EXPECT_FALSE(p.ok());
  EXPECT_EQ(p.line, 4);
  ASSERT_TRUE(reader.Next(p));
  ASSERT_TRUE(p.command);
  EXPECT_EQ(p.command->kind, CommandKind::Show);
  EXPECT_EQ(p.line, 6);
  EXPECT_FALSE(reader.Next(p));
}

}  // namespace
}  // namespace qm::app
