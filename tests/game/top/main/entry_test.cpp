// Start-up: the entry unit's load, onStart on the devices the game ships for, the settings file's
// values, the store variant and the window title, main's modules and services, and the exit.
#include "game/top/main/entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/screenshot.h"
#include "engine/settings_file.h"
#include "engine/stage.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/strings.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/units/startup_values.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/main/exit_step.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/screens/stand_in_screen.h"
#include "game/kit/utils/ui.h"
#include "game/store/user_saves.h"
#include "game/top/main/entry_fixture.h"
#include "game/ui/selectors/selector_screen.h"
#include "services/local_analytics.h"
#include "services/local_friends.h"
#include "services/local_social.h"
#include "services/local_update_checker.h"

namespace qm {
namespace {

using testing::Device;
using testing::EntryTest;
using Prefixes = std::vector<std::string>;

// Drives the game through load, onStart, main and onExit on simulated devices and checks the
// global state each stage leaves behind. A test writes the settings and other files and fills in a
// device profile first, because the start reads them. Start takes a device through the load and
// onStart, so that main can follow at once; Prepare leaves those two calls to the test, for checks
// between them or on their errors. Display settings, services and the log are reached through
// global functions, so the table-driven tests open a TestRun per row. MainTest adds StartMain and
// two small screens that give onExit something to act on.
services::LocalAnalytics& LocalAnalytics() {
  // The cast is to a reference, so a service of another type throws std::bad_cast here instead of
  // handing a null pointer to the checks.
  return dynamic_cast<services::LocalAnalytics&>(services::Analytics());
}

// ---------------------------------------------------------------- the device table

struct EntryDeviceCase {
  const char* name;
  engine::DeviceProfile device;
  // Not always the profile's size: a height under 640 is raised to 640 and the width follows. An
  // 800x600 tablet gives 800 * 640 / 600 = 853.3, so 853x640.
  double device_w, device_h;    // given to the engine
  // The height is fixed by the device class, 320 on phones and 768 on tablets. The width follows
  // the device's shape but stays at 1024 for a tablet narrower than 4:3, as the 1200x1000 row
  // shows.
  double logical_w, logical_h;  // the logical screen
  // Judged by the real pixels, not by the enlarged size: 480x320 is given to the engine as 960x640
  // and still stays false. The iPod4,1 row has the same pixels as the 960x640 phone, and its OS
  // text alone turns the value off.
  bool double_resolution;
  bool wide;
  Prefixes prefixes;
  const char* precache;
};

// The profile is taken by value, so the change stays in the returned copy and one Device call can
// be adapted inside a table row.
engine::DeviceProfile WithOs(engine::DeviceProfile p, const char* os) {
  p.os_text = os;
  return p;
}

// The order is the search order, so a list with the same folders in another order is a failure. A
// phone of ordinary width tries its own folders first and falls back to the shared large art and
// then the tablet art. It has no xlarge_en/ entry, unlike the wide phone below.
const Prefixes kEntryPhone = {"iphone_en/", "iphone/", "xlarge/", "ipad_en/", "ipad/"};
const Prefixes kEntryWidePhone = {"xlarge_en/", "xlarge/",  "iphone_en/",
                                  "iphone/",    "ipad_en/", "ipad/"};
const Prefixes kTablet = {"ipad_en/", "ipad/"};
const Prefixes kWideTablet = {"xlarge_en/", "xlarge/", "ipad_en/", "ipad/"};
constexpr const char* kPrecache = "assets/tex_precache.bin";
// Wide screens get a precache file of their own, this one on phones and the next one on tablets;
// the other screens share the plain file.
constexpr const char* kPrecacheS = "assets/tex_precache_s.bin";
constexpr const char* kPrecacheT = "assets/tex_precache_t.bin";

TEST_F(EntryTest, OnStartFitsTheScreenToEveryDevice) {
  // The safe area is x, y, width and height in real pixels. Here 132 pixels are lost on the left,
  // 2436 - 132 - 2172 = 132 on the right and 1125 - 1104 = 21 along one horizontal edge.
  engine::DeviceProfile notch = Device("smartphone", 2436, 1125);
  notch.safe_area = {132, 0, 2172, 1104};
  // The logical widths of the wide rows agree with rounding to the nearest even number. 2340 * 320
  // / 1080 = 693.3 gives 694, 2436 * 320 / 1125 = 692.9 gives 692, and 1920 * 768 / 1080 = 1365.3
  // gives 1366. Plain rounding would give 693, 693 and 1365, so a change of the rounding shows up
  // here.
  const EntryDeviceCase cases[] = {
      {"phone 480x320", Device("smartphone", 480, 320), 960, 640, 480, 320, false, false,
       kEntryPhone, kPrecache},
      {"phone 960x640", Device("smartphone", 960, 640), 960, 640, 480, 320, true, false,
       kEntryPhone, kPrecache},
      {"iPod touch 4", WithOs(Device("smartphone", 960, 640), "iPhone OS 6.1 (iPod4,1)"), 960, 640,
       480, 320, false, false, kEntryPhone, kPrecache},
      {"phone 1136x640", Device("smartphone", 1136, 640), 1136, 640, 568, 320, true, true,
       kEntryWidePhone, kPrecacheS},
      {"phone 2340x1080", Device("smartphone", 2340, 1080), 2340, 1080, 694, 320, true, true,
       kEntryWidePhone, kPrecacheS},
      {"tablet 1024x768", Device("tablet", 1024, 768), 1024, 768, 1024, 768, false, false, kTablet,
       kPrecache},
      {"tablet 2048x1536", Device("tablet", 2048, 1536), 2048, 1536, 1024, 768, true, false,
       kTablet, kPrecache},
      {"tablet 1920x1080", Device("tablet", 1920, 1080), 1920, 1080, 1366, 768, true, true,
       kWideTablet, kPrecacheT},
      {"tablet 1024x600", Device("tablet", 1024, 600), 1092, 640, 1310, 768, false, true,
       kWideTablet, kPrecacheT},
      {"tablet 800x600", Device("tablet", 800, 600), 853, 640, 1024, 768, false, false, kTablet,
       kPrecache},
      {"tablet 1200x1000", Device("tablet", 1200, 1000), 1200, 1000, 1024, 768, false, false,
       kTablet, kPrecache},
      {"phone 2436x1125 with a safe area", notch, 2436, 1125, 692, 320, true, true, kEntryWidePhone,
       kPrecacheS},
  };
  for (const EntryDeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so the run of one device ends before the next device starts.
    qm::testing::TestRun run;
    Start(c.device);
    const engine::DisplaySettings& d = engine::Display();
    EXPECT_EQ(d.device_width, c.device_w);
    EXPECT_EQ(d.device_height, c.device_h);
    EXPECT_EQ(d.logical_width, c.logical_w);
    EXPECT_EQ(d.logical_height, c.logical_h);
    EXPECT_EQ(engine::StageSize().x, c.logical_w);
    // A tester's picture of the screen is the device's own pixels, exactly, whatever the
    // logical screen's rounding.
    const engine::Point shown = engine::DeviceScreenSize();
    EXPECT_EQ(shown.x, c.device_w);
    EXPECT_EQ(shown.y, c.device_h);
    const engine::Picture picture = engine::TakeLabelledScreenshot();
    EXPECT_EQ(picture.width(), c.device_w);
    EXPECT_EQ(picture.height(), c.device_h);
    EXPECT_EQ(d.double_resolution, c.double_resolution);
    EXPECT_EQ(UI::IsWidescreen(), c.wide);
    // The three lookups, for resources, for dofile and for require, must agree. If one differed, a
    // script and its art could come from different folders.
    EXPECT_EQ(engine::ResourceSearchPrefixes(), c.prefixes);
    EXPECT_EQ(DofilePrefixes(), c.prefixes);
    EXPECT_EQ(RequirePrefixes(), c.prefixes);
    EXPECT_EQ(d.texture_precache_file, c.precache);
    EXPECT_EQ(d.hd_suffix, "@2x");
    bool phone = c.device.device_class == "smartphone";
    EXPECT_EQ(services::Deals().Scale(), phone ? 2 : 4);
    EXPECT_EQ(engine::TapPressMargin(), phone ? 5 : 0);
    EXPECT_EQ(engine::TapReleaseMargin(), 20);
    // Phones exempt paths with this folder from the @2x suffix; on tablets the list is empty.
    EXPECT_EQ(d.hd_suffix_exempt, phone ? Prefixes{"/full_sprite/"} : Prefixes{});
    EXPECT_TRUE(engine::LogContains(std::string("HD Graphics enabled : ") +
                                    (c.double_resolution ? "true" : "false")));
    // Only the notched row has a non-zero x. The profiles without a safe area must report the
    // whole logical screen, not an empty rectangle.
    if (c.device.safe_area.x == 0) {
      EXPECT_EQ(d.safe_area.x, 0);
      EXPECT_EQ(d.safe_area.w, c.logical_w);
      EXPECT_EQ(d.safe_area.h, c.logical_h);
    }
  }
}

TEST_F(EntryTest, SafeAreaIsScaledFromRealPixelsAndNotRounded) {
  engine::DeviceProfile notch = Device("smartphone", 2436, 1125);
  notch.safe_area = {132, 0, 2172, 1104};
  Start(notch);
  const engine::DeviceRect& safe = engine::Display().safe_area;
  // Each axis has its own scale, because the logical width was rounded. Across it is 692 / 2436,
  // so 132 becomes 37.50 and 2172 becomes 617.00; down it is 320 / 1125, so 1104 becomes 314.03.
  // Using the vertical scale for x would give 37.55 and fail the tolerance.
  EXPECT_NEAR(safe.x, 37.50, 0.005);
  EXPECT_EQ(safe.y, 0);
  EXPECT_NEAR(safe.w, 617.00, 0.01);
  EXPECT_NEAR(safe.h, 314.03, 0.005);
  EXPECT_NE(safe.x, std::round(safe.x));
}

TEST_F(EntryTest, LanguageChoosesTheLocaleAndTheLanguageFolders) {
  engine::DeviceProfile tablet = Device("tablet", 2048, 1536);
  tablet.language = "ru_RU";  // not a game locale by itself: English
  {
    // This run is closed by the block, so the second start, with the plain language code, does not
    // happen inside it.
    qm::testing::TestRun run;
    Start(tablet);
    EXPECT_EQ(engine::Display().locale, "en");
  }
  tablet.language = "ru";
  Start(tablet);
  EXPECT_EQ(engine::Display().locale, "ru");
  // The language appears only in the first folder of the pair; the second is the fallback for
  // files that have no Russian version.
  EXPECT_EQ(engine::ResourceSearchPrefixes(), (Prefixes{"ipad_ru/", "ipad/"}));
}

TEST_F(EntryTest, ADeviceWithoutASizeIsRefused) {
  Prepare(Device("tablet", 1024, 0));
  // The load runs outside EXPECT_THROW, so the test passes only when onStart itself refuses the
  // zero height.
  Entry::LoadEntryUnit();
  EXPECT_THROW(Entry::onStart(), GameError);
}

// ---------------------------------------------------------------- store, title, analytics

TEST_F(EntryTest, StoreIdChoosesTheVariantAndTheAnalyticsBundleId) {
  struct Case {
    std::optional<std::string> store_id;
    const char* device_class;
    const char* variant;
    // Null where the expected id is taken from the current store record instead of being spelled
    // out in the row.
    const char* bundle_id;
  };
  // Store ids are matched by exact case: "GOOGLE" counts as unknown, just like "somewhere-else".
  // An unknown id and a missing one both fall back to the apple variant, with its separate ids for
  // tablet and phone.
  const Case cases[] = {
      {std::nullopt, "tablet", "apple", "com.zqe.quillmarshkv.hd"},
      {std::nullopt, "smartphone", "apple", "com.zqe.quillmarshkv"},
      {"apple", "tablet", "apple", "com.zqe.quillmarshkv.hd"},
      {"google", "tablet", "google", nullptr},
      {"google", "smartphone", "google", nullptr},
      {"nook", "tablet", "nook", nullptr},
      {"amazon", "tablet", "amazon", nullptr},
      {"mac", "tablet", "mac", nullptr},
      {"winrt", "tablet", "winrt", nullptr},
      {"GOOGLE", "tablet", "apple", "com.zqe.quillmarshkv.hd"},
      {"somewhere-else", "tablet", "apple", "com.zqe.quillmarshkv.hd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store_id.value_or("(no store id)") + " on a " + c.device_class);
    qm::testing::TestRun run;
    engine::DeviceProfile device = Device(c.device_class, 1024, 768);
    device.store_id = c.store_id;
    Start(device);
    EXPECT_EQ(StoreInfo::Id(), c.variant);
    // Only the Apple record has a phone bundle id; the others report their tablet id.
    std::string expected =
        c.bundle_id ? std::string(c.bundle_id) : StoreInfo::Current().tablet_bundle_id;
    EXPECT_EQ(LocalAnalytics().bundle_id(), expected);
  }
}

TEST_F(EntryTest, WindowTitleCarriesTheAppIdExceptOnTheDesktopStores) {
  struct Case {
    std::optional<std::string> store_id;
    std::string app_id;
    // Whether the settings file is the full test one or a short one without a window title. The
    // [game] title in the short file names the user folder and must not leak into the window,
    // which then shows "Application".
    bool window_key;
    const char* title;
  };
  // The app id is added in brackets when it is not empty, whether or not the title itself came
  // from the settings. The winrt and mac rows carry an app id too and must leave it out.
  const Case cases[] = {
      {std::nullopt, "com.zqe.quillmarsh", false, "Application (com.zqe.quillmarsh)"},
      {std::nullopt, "", false, "Application"},
      {"google", "com.zqe.quillmarsh", true, "Quill Marsh (com.zqe.quillmarsh)"},
      {"amazon", "", true, "Quill Marsh"},
      {"winrt", "com.zqe.quillmarsh", true, "Quill Marsh"},
      {"mac", "com.zqe.quillmarsh", true, "Quill Marsh"},
      {"mac", "com.zqe.quillmarsh", false, "Application"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store_id.value_or("(no store id)") + " app id '" + c.app_id + "'");
    qm::testing::TestRun run;
    // Written before Start, which reads the settings; a later write would leave the title of the
    // earlier file in place.
    install_.Write("assets/settings.ini",
                   c.window_key ? testing::kTestSettings : "[game]\ntitle = quillmarsh\n");
    engine::DeviceProfile device = Device("tablet", 1024, 768);
    device.store_id = c.store_id;
    device.app_id = c.app_id;
    Start(device);
    EXPECT_EQ(engine::Display().window_title, c.title);
  }
}

TEST_F(EntryTest, SupportSwitchTurnsAnalyticsReportingOff) {
  struct Case {
    const char* line;  // the settings line, or none
    bool support;
  };
  // A missing line and a value that is not a boolean both count as false, so reporting stays on
  // unless support is clearly switched on.
  const Case cases[] = {
      {"support_enabled = true", true},
      {"support_enabled = false", false},
      {nullptr, false},
      {"support_enabled = maybe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "(no support_enabled)");
    qm::testing::TestRun run;
    install_.Write("assets/settings.ini",
                   std::string("[game]\ntitle = quillmarsh\n") + (c.line ? c.line : "") + "\n");
    Start(Device("tablet", 1024, 768));
    EXPECT_EQ(SupportEnabled(), c.support);
    // The two switches are opposites: support on means that analytics reporting is off.
    EXPECT_EQ(LocalAnalytics().reporting_enabled(), !c.support);
  }
}

// ---------------------------------------------------------------- the version

TEST_F(EntryTest, VersionComesFromTheSettingsFileElseThisBuildsVersion) {
  struct Case {
    const char* line;
    const char* version;
  };
  // A key with nothing after the equals sign is treated like a missing key. Without that rule the
  // game would report an empty version.
  const Case cases[] = {
      {"version = 1.10.60", "1.10.60"},
      {"version = 1.11.2", "1.11.2"},
      {nullptr, kBuildGameVersion},
      {"version =", kBuildGameVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "(no version)");
    qm::testing::TestRun run;
    install_.Write("assets/settings.ini",
                   std::string("[game]\ntitle = quillmarsh\n") + (c.line ? c.line : "") + "\n");
    Start(Device("tablet", 1024, 768));
    // Start alone is not enough, since this test also looks at the log line and the analytics
    // entry made by the time main returns.
    ASSERT_TRUE(Entry::main());
    EXPECT_EQ(GameVersion(), c.version);
    EXPECT_TRUE(engine::LogContains(std::string("Version: ") + c.version));
    // Fatal on purpose: front() on an empty list is undefined, so the checks below must not run
    // without an entry.
    ASSERT_FALSE(LocalAnalytics().entries().empty());
    EXPECT_EQ(LocalAnalytics().entries().front().name, "version");
    EXPECT_NE(LocalAnalytics().entries().front().text.find(c.version), std::string::npos)
        << LocalAnalytics().entries().front().text;
  }
}

// ---------------------------------------------------------------- the entry unit

TEST_F(EntryTest, EntryUnitBringsTheSharedModulesUpInTheirOrder) {
  Prepare(Device("tablet", 1024, 768));
  Entry::LoadEntryUnit();
  // The whole list is compared, so adding, dropping or moving a unit in the load has to be
  // repeated here. The two short names, balance and user, are listed as they are, without a script
  // path.
  const std::vector<std::string> order = {
      "assets/data/scripts/utils/file_tools",
      "assets/data/scripts/init",
      "assets/data/scripts/system/constants",
      "assets/data/scripts/constants/game_constants",
      "assets/data/scripts/system/in_game_version",
      "assets/data/scripts/utils/utils",
      "balance",
      "user",
      "assets/data/scripts/downloads",
      "assets/data/scripts/kithaven/kithaven_time",
      "assets/data/scripts/utils/json",
      "assets/data/scripts/utils/rectangle",
      "assets/data/scripts/utils/serializable_queue",
      "assets/data/scripts/utils/convert",
      "assets/data/scripts/utils/stack",
      "assets/data/scripts/utils/functor",
      "assets/data/scripts/utils/delegate",
      "assets/data/scripts/utils/ui",
      "assets/data/scripts/utils/gui_creator",
  };
  EXPECT_EQ(Entry::InitialisedUnits(), order);
  EXPECT_EQ(AllGameTime(), 0);
  EXPECT_EQ(StoreInfo::Id(), "apple");
  // The prefixes depend on the device's shape and language and are filled in by onStart, so after
  // the load alone they are still empty.
  EXPECT_TRUE(RequirePrefixes().empty());
  EXPECT_EQ(Dlc::Get()->RawGet("base_url"), Value("https://content.example.com/packs/"));

  // A second load changes nothing.
  Entry::LoadEntryUnit();
  // The list keeps its 19 names and the removal request is not sent again, so the load can be
  // repeated without side effects.
  EXPECT_EQ(Entry::InitialisedUnits().size(), order.size());
  EXPECT_EQ(downloads_->removals.size(), 1u);
}

TEST_F(EntryTest, EntryUnitRemovesTheObsoleteLogicPacksInOneRequest) {
  Prepare(Device("tablet", 1024, 768));
  Entry::LoadEntryUnit();
  // One request must carry all twelve files. The fatal check also guards the index below.
  ASSERT_EQ(downloads_->removals.size(), 1u);
  std::vector<std::string> expected;
  for (int revision :
       {15580, 15548, 15476, 15403, 15326, 15124, 15812, 15813, 15816, 15818, 15836, 15835}) {
    // Revision 15580, for instance, becomes localdata/downloads/scripts/scripts-pack-r15580.tzar.
    // The comparison is by position, so the revisions stand in the order of the request and not in
    // numeric order.
    expected.push_back("localdata/downloads/scripts/scripts-pack-r" + std::to_string(revision) +
                       ".tzar");
  }
  EXPECT_EQ(downloads_->removals[0], expected);
}

TEST_F(EntryTest, UserFolderIsKnownBeforeTheBalanceKeepsItsCopy) {
  Prepare(Device("tablet", 1024, 768));
  Entry::LoadEntryUnit();
  std::filesystem::path folder = install_.users() / "quillmarsh";
  // The game and the engine hold the folder separately; both must name the same one, or saves and
  // engine files would end up in different places.
  EXPECT_EQ(UserSaveFolderPath(), folder.string());
  EXPECT_EQ(engine::UserFolder(), folder.string());
  // The balance's user copy and its checksum side file live in the user folder, never in the
  // installation; the writer thread writes them.
  engine::WaitForAllFileWrites();
  EXPECT_TRUE(std::filesystem::exists(folder / "data/balance.tbl"));
  EXPECT_TRUE(std::filesystem::exists(folder / "data/balance.tbl.crc"));
  EXPECT_FALSE(std::filesystem::exists(install_.game() / "data"));
  // The log file is opened there as well.
  EXPECT_EQ(engine::LogFilePath(), (folder / "data/game.htm").string());
}

TEST_F(EntryTest, UserFolderPartsComeFromTheSettingsFile) {
  struct Case {
    const char* settings;
    const char* folder;  // below the user root
  };
  // Prefix, title and postfix become nested folders, and a missing prefix or postfix adds no
  // level. A missing title is replaced by the literal text NOT FOUND, which then becomes a real
  // folder name.
  const Case cases[] = {
      {"[game]\npath_prefix = Zqe\ntitle = Quill Marsh\npath_postfix = saves\n",
       "Zqe/Quill Marsh/saves"},
      {"[game]\n", "NOT FOUND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    qm::testing::TestRun run;
    install_.Write("assets/settings.ini", c.settings);
    Start(Device("tablet", 1024, 768));
    EXPECT_EQ(UserSaveFolderPath(), (install_.users() / c.folder).string());
    // The start has to create the folder with all its parents, not just work out its path.
    EXPECT_TRUE(std::filesystem::is_directory(install_.users() / c.folder));
  }
}

TEST_F(EntryTest, UnsafeUserFolderPartsStopTheStartWithAClearError) {
  // The three rows cover climbing out through the title, an absolute prefix, and a postfix that
  // leaves its parent midway: from quillmarsh, a/../../b goes down to a, up twice to the user root
  // and then into b.
  for (const char* settings : {"[game]\ntitle = ../../elsewhere\n", "[game]\npath_prefix = /tmp\n",
                               "[game]\ntitle = quillmarsh\npath_postfix = a/../../b\n"}) {
    SCOPED_TRACE(settings);
    qm::testing::TestRun run;
    install_.Write("assets/settings.ini", settings);
    Prepare(Device("tablet", 1024, 768));
    try {
      Entry::LoadEntryUnit();
      // Reached only if the load did not throw. It records a failure without ending the test, so
      // the remaining rows still run.
      ADD_FAILURE() << "the folder was accepted";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find("user folder"), std::string::npos) << e.what();
    }
    // The error must come before any effect: no user folder is recorded and no removal of old
    // packs has been requested.
    EXPECT_TRUE(UserSaveFolderPath().empty());
    EXPECT_TRUE(downloads_->removals.empty());
  }
}

TEST_F(EntryTest, RandomSeedIsTheSecondsSince2010LocalTime) {
  struct Case {
    double device_time;  // UTC seconds
    int tz;
    uint64_t seed;
  };
  const double jan_2010_utc = 1262304000;
  // The time zone offset is added before 2010 is subtracted, so 10 seconds past the UTC start with
  // an offset of 3600 gives 3610. A negative result is held at 0, since the seed is unsigned and
  // -500 would otherwise wrap to a huge number.
  const Case cases[] = {
      {jan_2010_utc + 10, 0, 10},
      {jan_2010_utc + 10, 3600, 3610},  // local midnight came an hour earlier
      {jan_2010_utc - 500, 0, 0},       // a clock before 2010 seeds 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    qm::testing::TestRun run;
    engine::DeviceProfile device = Device("tablet", 1024, 768);
    device.tz_offset_seconds = c.tz;
    Prepare(device);
    // Set before the load and onStart, so the seed is taken from this time whichever of them reads
    // the clock.
    engine::SetDeviceTime(c.device_time);
    Entry::LoadEntryUnit();
    ASSERT_TRUE(Entry::onStart());
    RandomGenerator expected(c.seed);
    // The seed is checked through its effect: equal seeds give equal first numbers. This also
    // requires that the start draws nothing from the shared generator after seeding it.
    EXPECT_EQ(Random::Generator().NextU64(), expected.NextU64());
  }
}

// ---------------------------------------------------------------- main

class MainTest : public EntryTest {
 protected:
  // A screen of the given type, optionally with an exit step that counts its runs.
  class TestScreen : public engine::Screen, public ScreenExitStep {
   public:
    TestScreen(std::string id, std::string type, int* exits, bool throws)
        : Screen(std::move(id)), exits_(exits), throws_(throws) {
      SetType(std::move(type));
    }
    void Exit() override {
      // Counted before the throw, so a failing step still shows that it ran.
      ++*exits_;
      if (throws_) throw GameError("cannot save");
    }

   private:
    // Borrowed from the test, so the counter has to outlive the screen.
    int* exits_;
    bool throws_;
  };
  class PlainScreen : public engine::Screen {
   public:
    // Has no ScreenExitStep base, so onExit finds no step to run on it.
    explicit PlainScreen(std::string id = "PlainScreen") : Screen(std::move(id)) {
      SetType("selector");
    }
  };

  // ASSERT_TRUE needs a function that returns void. When it fails it leaves only StartMain, and
  // the calling test goes on.
  void StartMain(const engine::DeviceProfile& device) {
    Start(device);
    ASSERT_TRUE(Entry::main());
  }
};

TEST_F(MainTest, LoadsItsModulesThroughTheLanguageAwareLoaderInOrder) {
  // The file goes into the folder that a German tablet searches first; the generic table stays in
  // place, so both are candidates.
  install_.Write("ipad_de/assets/data/scripts/system/string-table.tbl",
                 "g_string_table = { ok_btn = \"Gut\" }\n");
  engine::DeviceProfile device = Device("tablet", 1024, 768);
  device.language = "de";
  StartMain(device);
  const std::vector<std::string> order = {
      "assets/data/scripts/system/string-table",     "assets/data/scripts/system/settings",
      "assets/data/scripts/system/kalvo_log",        "assets/data/scripts/system/events",
      "assets/data/scripts/base/base_screen",        "assets/data/scripts/base/base_dialog",
      "assets/data/scripts/managers/screen_manager", "assets/data/scripts/support/support",
  };
  EXPECT_EQ(Entry::LoadedMainUnits(), order);
  // The German folder's table wins over the generic one.
  EXPECT_EQ(GetString("ok_btn"), "Gut");
}

TEST_F(MainTest, AMissingStringTableIsAnErrorOfTheLoader) {
  std::filesystem::remove(install_.game() / "assets/data/scripts/system/string-table.tbl");
  // The start must succeed without the table. It is loaded by main, so the error may appear only
  // there.
  Start(Device("tablet", 1024, 768));
  EXPECT_THROW(Entry::main(), GameError);
}

TEST_F(MainTest, PointsTheServicesAtTheirServersAndAsksForPrices) {
  StartMain(Device("tablet", 1024, 768));
  EXPECT_EQ(downloads_->base_url, "https://content.example.com/packs/");
  auto& updates = dynamic_cast<services::LocalUpdateChecker&>(services::Updates());
  EXPECT_EQ(updates.base_address(), Entry::kUpdateServerAddress);
  EXPECT_EQ(updates.descriptor().name, "assets/downloadable");
  EXPECT_EQ(updates.descriptor().version, "1.10.60");
  EXPECT_EQ(updates.descriptor().interval, 15);
  // The products are asked for in one request, not one per product.
  ASSERT_EQ(store_->requests.size(), 1u);
  EXPECT_EQ(
      store_->requests[0],
      (std::vector<std::string>{"com.zqe.quillmarshkv.goldpack1", "com.zqe.quillmarshkv.goldpack2",
                                "com.zqe.quillmarshkv.onetimeoffer.mega_deal",
                                "com.zqe.quillmarshkv.stampspack1"}));
  EXPECT_EQ(LocalAnalytics().mode_id(), "app_loading");
  EXPECT_TRUE(engine::LogContains("# Game Started # 2026-01-01 00:00:00"));
  EXPECT_EQ(engine::AmbientSoundsFolder(), "assets/audio/ambient/");
  EXPECT_EQ(engine::EnvironmentalFolder(), "assets/audio/environmental/");
  EXPECT_EQ(engine::SoundEffectsDescription(), "assets/audio/sound/effects.ini");
}

TEST_F(MainTest, TestModeUsesTheTestUpdateServer) {
  engine::DeviceProfile device = Device("tablet", 1024, 768);
  // Set on the profile before the start, since the update server has been chosen by the time main
  // returns.
  device.test_mode = true;
  StartMain(device);
  auto& updates = dynamic_cast<services::LocalUpdateChecker&>(services::Updates());
  EXPECT_EQ(updates.base_address(), Entry::kTestUpdateServerAddress);
}

TEST_F(MainTest, AFreshInstallationGoesThroughTheSplashToTheTownMap) {
  std::vector<std::string> screens;
  engine::Lifetime life;
  // Registered before the start so that the splash screen's own event is caught. The callback
  // writes into screens by reference; life is declared after it and is therefore destroyed first.
  engine::AddGlobalListener(
      engine::kEventScreenChanged,
      [&](const engine::Event& e) { screens.push_back(e.value.String().value_or("")); }, &life);
  // The loading view's layout and the screens' resource-list rows of the shipped game.
  for (const char* unit : {"assets/data/scripts/loading/loading_screen_desc.tbl",
                           "assets/data/scripts/screens/location_res_files.tbl"})
    install_.Write(unit, testing::Installation::ReadSource(unit));
  StartMain(Device("tablet", 1024, 768));
  EXPECT_TRUE(ScreenRegistry::HasScreenClass("SplashScreen"));
  EXPECT_TRUE(ScreenRegistry::HasScreenClass("FacebookLoginScreen"));
  // Frames are stepped by hand until a screen appears. The limit turns a start that shows nothing
  // into a failed check instead of an endless loop.
  for (int i = 0; i < 10 && !engine::CurrentScreen(); ++i) engine::Frame(16);
  ASSERT_NE(engine::CurrentScreen(), nullptr);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SplashScreen");
  EXPECT_EQ(engine::CurrentScreen()->GetType(), "splash");
  EXPECT_FALSE(StandInScreen::IsStandIn(engine::CurrentScreen()));

  // Waits for the loading to end as well as for the screen's id, because the checks below read the
  // save that the loading prepares.
  for (int i = 0; i < 1000 && (engine::IsLoading() || !engine::CurrentScreen() ||
                               engine::CurrentScreen()->GetId() != "SelectorScreen");
       ++i)
    engine::Frame(16);
  ASSERT_NE(engine::CurrentScreen(), nullptr);
  EXPECT_EQ(engine::CurrentScreen()->GetId(), "SelectorScreen");
  // The town map is an "adventure" screen: the screen history keeps it as the last adventure.
  EXPECT_EQ(engine::CurrentScreen()->GetType(), "adventure");
  EXPECT_NE(dynamic_cast<SelectorScreen*>(engine::CurrentScreen()), nullptr);
  const Value last = UserSaves::Data()->Get("last_adventure");
  ASSERT_TRUE(last.IsTable());
  EXPECT_EQ(last.AsTable()->Get("id"), Value("SelectorScreen"));
  // The exact list also rules out a third screen flashing up between the two and a second change
  // to the same screen.
  EXPECT_EQ(screens, (std::vector<std::string>{"SplashScreen", "SelectorScreen"}));
  // The initial loading started a new game and saved it.
  EXPECT_TRUE(
      engine::FileExists(engine::ResolveFilePathIn(engine::FolderKind::User, "data/user.tbl")));
}

// ---------------------------------------------------------------- exit

TEST_F(MainTest, ExitRunsTheScreensExitStepExceptOnTheSplash) {
  struct Case {
    const char* name;
    const char* type;  // none: no current screen
    bool has_exit_step;
    bool throws;
    int exits;
  };
  // The splash row has an exit step that must not run: 0 exits with has_exit_step true tells the
  // rule apart from a screen that simply has none.
  const Case cases[] = {
      {"no current screen", nullptr, false, false, 0},
      {"the splash screen", "splash", true, false, 0},
      {"a playing screen", "adventure", true, false, 1},
      {"a failing exit step", "adventure", true, true, 1},
      {"a screen without an exit step", "selector", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qm::testing::TestRun run;
    Start(Device("tablet", 1024, 768));
    // The friends and social services are started first, since a check that they are shut down
    // would prove little about services that had not been running.
    install_.Write("services/kithaven/settings.json", "{}");
    ASSERT_TRUE(services::Friends().Init("services/kithaven"));
    services::Facebook().Init("facebook-app");
    // Declared before the screen, so it is still alive whenever the screen uses its pointer.
    int exits = 0;
    std::shared_ptr<engine::Screen> screen;
    if (c.type) {
      if (c.has_exit_step) {
        screen = engine::MakeScreen<TestScreen>("Screen", c.type, &exits, c.throws);
      } else {
        screen = engine::MakeScreen<PlainScreen>();
      }
      engine::Stage().Attach(screen);
      engine::SetCurrentScreen(screen.get());
    }
    // Called without a guard, so the error of the failing exit step must not escape. The close
    // request and the service shutdown below are expected in that row too.
    Entry::onExit();
    EXPECT_EQ(exits, c.exits);
    EXPECT_TRUE(engine::Display().close_requested);
    EXPECT_FALSE(services::Friends().IsStarted());
    EXPECT_TRUE(dynamic_cast<services::LocalSocial&>(services::Facebook()).shut_down());
    // The current screen was set from a raw pointer, so it is cleared before the row's shared
    // pointer goes away.
    engine::SetCurrentScreen(nullptr);
  }
}

}  // namespace
}  // namespace qm
