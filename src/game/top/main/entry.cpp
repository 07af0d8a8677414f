// The entry unit and the three entry points.
#include "game/top/main/entry.h"

#include <fmt/format.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "core/random.h"
#include "core/run.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/font_table.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/screen_loader.h"
#include "engine/settings_file.h"
#include "engine/stage.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/local_ini.h"
#include "game/common/constants/store_info.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_features.h"
#include "game/data/balance/balance_proxy.h"
#include "game/data/balance/balance_store.h"
#include "game/data/balance/balance_validators.h"
#include "game/data/downloads/dlc_table.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/startup_values.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/main/exit_step.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/store/user_saves.h"
#include "game/top/main/seams.h"
#include "game/top/screens/game_dialogs.h"
#include "game/top/screens/screen_classes.h"
#include "services/services.h"

namespace qm::Entry {

namespace {

State& S() {
  return Run().Get<State>();
}

// The logic packs of earlier releases, removed at every start.
constexpr std::array<std::string_view, 12> kPacksToRemove = {
    "localdata/downloads/scripts/scripts-pack-r15580.tzar",
    "localdata/downloads/scripts/scripts-pack-r15548.tzar",
    "localdata/downloads/scripts/scripts-pack-r15476.tzar",
    "localdata/downloads/scripts/scripts-pack-r15403.tzar",
    "localdata/downloads/scripts/scripts-pack-r15326.tzar",
    "localdata/downloads/scripts/scripts-pack-r15124.tzar",
    "localdata/downloads/scripts/scripts-pack-r15812.tzar",
    "localdata/downloads/scripts/scripts-pack-r15813.tzar",
    "localdata/downloads/scripts/scripts-pack-r15816.tzar",
    "localdata/downloads/scripts/scripts-pack-r15818.tzar",
    "localdata/downloads/scripts/scripts-pack-r15836.tzar",
    "localdata/downloads/scripts/scripts-pack-r15835.tzar",
};

void removeObsoletePacks() {
  std::vector<std::string> paths(kPacksToRemove.begin(), kPacksToRemove.end());
  services::Downloads().RemovePacks(paths);
}

void loadContentPackTable() {
  DataReadOptions options;
  options.root_name = "dlc";
  Dlc::Set(RequireUnit(kContentPackUnit, options));
}

// The balance layer: the checks a downloaded copy must pass come first, so that a user copy left by
// an earlier run is checked as well, then the balance and the dynamic data load.
void loadBalanceLayer() {
  Balance::RegisterGeneralValidators();
  Balance::RegisterFeatureValidators();
  Balance::LoadLayer();
}

// One shared module of the entry unit: its unit name and what bringing it up does. Modules whose
// code is compiled in and that keep no start-up work have nothing to run.
struct UnitStep {
  std::string_view unit;
  void (*init)();
};

constexpr std::array<UnitStep, 19> kSharedUnits = {{
    {"assets/data/scripts/utils/file_tools", nullptr},
    {"assets/data/scripts/init", [] { setupRequire(); }},
    {"assets/data/scripts/system/constants", nullptr},
    {"assets/data/scripts/constants/game_constants", [] { Constants::Initialize(); }},
    {"assets/data/scripts/system/in_game_version", nullptr},
    {"assets/data/scripts/utils/utils", nullptr},
    {"balance", loadBalanceLayer},
    {"user", nullptr},
    {kContentPackUnit, loadContentPackTable},
    {"assets/data/scripts/kithaven/kithaven_time", nullptr},
    {"assets/data/scripts/utils/json", nullptr},
    {"assets/data/scripts/utils/rectangle", nullptr},
    {"assets/data/scripts/utils/serializable_queue", nullptr},
    {"assets/data/scripts/utils/convert", nullptr},
    {"assets/data/scripts/utils/stack", nullptr},
    {"assets/data/scripts/utils/functor", nullptr},
    {"assets/data/scripts/utils/delegate", nullptr},
    {"assets/data/scripts/utils/ui", nullptr},
    {"assets/data/scripts/utils/gui_creator", nullptr},
}};

void loadStringTable() {
  DataReadOptions options;
  options.root_name = "g_string_table";
  SetStringTable(DoFile(std::string(kStringTableUnit) + kUnitFileExtension, options));
}

// `main`'s modules, loaded through the language-aware loader in this order.
constexpr std::array<UnitStep, 8> kMainUnits = {{
    {kStringTableUnit, loadStringTable},
    {"assets/data/scripts/system/settings", [] { Settings::Initialize(); }},
    {"assets/data/scripts/system/kalvo_log", nullptr},
    {"assets/data/scripts/system/events", nullptr},
    {"assets/data/scripts/base/base_screen", nullptr},
    {"assets/data/scripts/base/base_dialog", nullptr},
    {"assets/data/scripts/managers/screen_manager", nullptr},
    {"assets/data/scripts/support/support", nullptr},
}};

void loadScriptFiles() {
  for (const UnitStep& step : kMainUnits) {
    if (step.init) step.init();
    S().loaded_main_units.emplace_back(step.unit);
  }
}

// The device size given to the engine, the logical screen, double resolution and
// the safe area in logical pixels.
void setUpScreen() {
  const engine::DeviceProfile& device = engine::Device();
  engine::DisplaySettings& display = engine::Display();
  const double real_w = device.real_width;
  const double real_h = device.real_height;
  if (!(real_w > 0) || !(real_h > 0)) {
    throw GameError("onStart: the device size " + FormatNumber14(real_w) + "x" +
                    FormatNumber14(real_h) + " is not a screen");
  }
  const bool phone = engine::IsSmartphone();

  double device_w = real_w;
  double device_h = real_h;
  const double min_height = 2 * UI::GetSmartphoneHeight();
  if (real_h < min_height) {
    device_h = min_height;
    device_w = std::floor(min_height * real_w / real_h);
  }
  display.device_width = device_w;
  display.device_height = device_h;

  double design_h = 0;
  if (phone) {
    design_h = UI::GetSmartphoneHeight();
    services::Deals().SetScale(2);
    display.double_resolution = real_w >= UI::GetSmartphoneHDWidth() && !Utils::IsIPod4Touch();
  } else {
    design_h = UI::GetTabletHeight();
    services::Deals().SetScale(4);
    display.double_resolution = device_w >= UI::GetTabletHDWidth();
  }

  double logical_w = std::floor(design_h * device_w / device_h);
  if (std::fmod(logical_w, 2) != 0) logical_w += 1;
  if (!phone && logical_w < UI::GetTabletWidth()) logical_w = UI::GetTabletWidth();
  display.logical_width = logical_w;
  display.logical_height = design_h;
  engine::SetStageSize(logical_w, design_h);

  const double scale_x = logical_w / real_w;
  const double scale_y = design_h / real_h;
  const engine::DeviceRect& safe = device.safe_area;
  const double left = safe.x;
  const double top = safe.y;
  const double right = real_w - (safe.x + safe.w);
  const double bottom = real_h - (safe.y + safe.h);
  display.safe_area = {left * scale_x, top * scale_y, logical_w - (left + right) * scale_x,
                       design_h - (top + bottom) * scale_y};
}

// Seconds from 1 January 2010, 00:00:00 local time, to now (none before then).
uint64_t SecondsSince2010() {
  engine::CalendarTime start;
  start.year = 2010;
  double seconds = std::floor(engine::DeviceTime() - engine::FromLocalCalendar(start));
  return seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
}

// The settings file's version and support switch, then the store variant.
void readSettings() {
  if (engine::SettingsFilePath().empty()) engine::SetSettingsFile(Constants::LocalIniFile);
  const engine::SettingsFile& settings = engine::Settings();
  if (auto version = settings.Get("game", "version"); version && !version->empty()) {
    SetGameVersion(*version);
  }
  SetSupportEnabled(settings.GetBool("game", "support_enabled", SupportEnabled()));
}

void updateStoreInfo() {
  std::optional<std::string_view> store_id;
  if (engine::Device().store_id) store_id = *engine::Device().store_id;
  StoreInfo::UpdateStoreInfo(store_id, [](const std::string& unit) {
    return RequireDofilePath(unit + kUnitFileExtension);
  });
}

std::string WindowTitle() {
  std::string title = engine::Settings().GetString("game", "window", "Application");
  const std::string& app_id = engine::Device().app_id;
  if (!Utils::isWinAppstore() && !Utils::isMacAppstore() && !app_id.empty()) {
    title += " (" + app_id + ")";
  }
  return title;
}

// The settings file and the user folder made of its three parts (the engine refuses unsafe ones),
// then the home's own settings on top.
// This runs while the entry unit loads, before the balance layer and the download manager, which
// keep their copies and packs in the user folder.
void setUpUserFolder() {
  engine::SetSettingsFile(Constants::LocalIniFile);
  const engine::SettingsFile& settings = engine::Settings();
  std::string folder = engine::RequestUserFolder(settings.GetString("game", "path_prefix", ""),
                                                 settings.GetString("game", "title", "NOT FOUND"),
                                                 settings.GetString("game", "path_postfix", ""),
                                                 /*create=*/true);
  SetUserSaveFolderPath(folder);
  engine::SetLogUserFolder(folder);
  engine::ApplyHomeSettings(Constants::HomeIniFile);
}

std::string NowText() {
  engine::CalendarTime c = engine::LocalCalendar(std::floor(engine::DeviceTime()));
  return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", c.year, c.month, c.day, c.hour,
                     c.minute, c.second);
}

// The screen registry with the game's screen classes, the screen manager's copy of it, then the
// splash, which decides between the forced-update message and the initial loading.
void fadeToFirstScreen() {
  ScreenRegistry::Initialize();
  Locations::Load();
  DefineGameScreens();
  RegisterGameDialogs();
  ScreenManager::Initialize();
  ScreenManager::Fade(LocationsId::SplashScreen);
}

}  // namespace

ResourcePaths ResourcePathsFor(bool smartphone, bool widescreen, std::string_view lang) {
  const std::string l(lang);
  if (smartphone && !widescreen) {
    return {{"iphone_" + l + "/", "iphone/", "xlarge/", "ipad_" + l + "/", "ipad/"},
            "assets/tex_precache.bin"};
  }
  if (smartphone) {
    return {{"xlarge_" + l + "/", "xlarge/", "iphone_" + l + "/", "iphone/", "ipad_" + l + "/",
             "ipad/"},
            "assets/tex_precache_s.bin"};
  }
  if (!widescreen) return {{"ipad_" + l + "/", "ipad/"}, "assets/tex_precache.bin"};
  return {{"xlarge_" + l + "/", "xlarge/", "ipad_" + l + "/", "ipad/"},
          "assets/tex_precache_t.bin"};
}

void LoadEntryUnit() {
  State& state = S();
  if (state.entry_unit_loaded) return;
  state.entry_unit_loaded = true;
  Seams::ConnectAll();
  std::setlocale(LC_NUMERIC, "C");  // numbers written as text use a decimal point from the start
  engine::SetLogFile(kLogFile);
  setUpUserFolder();
  removeObsoletePacks();
  // The version this build ships with, until the settings file names one.
  SetGameVersion(kBuildGameVersion);
  for (const UnitStep& step : kSharedUnits) {
    if (step.init) step.init();
    state.initialised_units.emplace_back(step.unit);
  }
  SetAllGameTime(0);
  StoreInfo::InstallDefault([](const std::string& unit) { return RequireUnitPath(unit); });
  // The error routine (error_routine.h) is compiled in.
}

bool onStart() {
  const engine::DeviceProfile& device = engine::Device();
  engine::DisplaySettings& display = engine::Display();
  const std::string lang = Utils::GetCurrentLanguage();
  display.locale = lang;
  display.hd_suffix = kHdSuffix;
  engine::WriteLog("Device size: " + FormatNumber14(device.real_width) + "x" +
                   FormatNumber14(device.real_height));

  setUpScreen();

  const bool phone = engine::IsSmartphone();
  ResourcePaths paths = ResourcePathsFor(phone, UI::IsWidescreen(), lang);
  if (phone) {
    display.tap_press_enlarge = kPhoneTapPressEnlarge;
    engine::SetTapPressMargin(display.tap_press_enlarge);
    display.hd_suffix_exempt.emplace_back(kHdExemptFragment);
  }
  display.tap_release_enlarge = kTapReleaseEnlarge;
  engine::SetTapReleaseMargin(display.tap_release_enlarge);

  engine::SetResourceSearchPrefixes(paths.prefixes);
  setupDofile(paths.prefixes);
  setupRequire(paths.prefixes);

  Random::Seed(SecondsSince2010());

  readSettings();
  updateStoreInfo();
  display.window_title = WindowTitle();

  const std::string& bundle_id = StoreInfo::BundleId(phone);
  services::Analytics().SetBundleId(bundle_id);
  services::Analytics().SetReportingEnabled(!SupportEnabled());
  // The user folder (UserSaveFolderPath, the logger's folder) was set while the entry unit loaded.

  engine::WriteLog("Language: " + lang);
  engine::WriteLog("Application bundle id: " + device.bundle_id);
  engine::WriteLog("Analytics bundle id: " + bundle_id);
  engine::WriteLog("Device width: " + FormatNumber14(device.real_width) +
                   ", device height: " + FormatNumber14(device.real_height));
  if (display.double_resolution) {
    engine::WriteLog("HD Graphics enabled : true", engine::LogStyle::GreenBold);
  } else {
    // Red by the log's custom, but a state rather than a fault.
    engine::WriteLog("HD Graphics enabled : false", engine::LogStyle::RedBold,
                     engine::LogLevel::Info);
  }
  engine::WriteLog("Texture pre-cache file: " + paths.texture_precache_file);
  display.texture_precache_file = paths.texture_precache_file;
  engine::WriteLog("OS: " + device.os_text);
  return true;
}

bool main() {
  loadScriptFiles();

  if (auto base_url = Dlc::Get()->RawGet("base_url").String()) {
    services::Downloads().SetBaseUrl(*base_url);
  } else {
    engine::LogWarning("main: the content-pack table has no base_url");
  }

  services::Updates().Init(engine::Device().test_mode ? kTestUpdateServerAddress
                                                      : kUpdateServerAddress);
  services::Updates().Create(Balance::Proxy::GetUpdateCheckerDesc());

  engine::WriteLog("# Game Started # " + NowText());
  engine::WriteLog("Version: " + GameVersion());

  KalvoLogVersion(GameVersion());
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::APP_LOADING);

  services::Store().RetrievePrices(Balance::GetPurchasesIdList());

  engine::InitStaticResources(kStaticResources);  // a missing list is logged by the engine
  engine::LoadFontTable(kFontTable);              // so is a missing font table
  engine::InitAudio(kAmbientFolder, kEnvironmentalFolder, kSoundEffects);
  engine::InitParticles();

  fadeToFirstScreen();
  return true;
}

void onExit() {
  // The game is closing: whichever screen shows takes its own exit step.
  engine::Screen* screen = engine::CurrentScreen();
  if (screen && screen->GetType() != "splash") {
    if (auto* exit_step = dynamic_cast<ScreenExitStep*>(screen)) {
      // A failing exit step must not keep the window open or the services running.
      engine::Guard([exit_step] { exit_step->Exit(); });
    }
  }
  // The exit waits for the save being written, so a failure is still told.
  UserSaves::FinishSaving();
  engine::Display().close_requested = true;
  services::Friends().Destroy();
  services::Facebook().Shutdown();
}

const std::vector<std::string>& InitialisedUnits() {
  return S().initialised_units;
}

const std::vector<std::string>& LoadedMainUnits() {
  return S().loaded_main_units;
}

}  // namespace qm::Entry
