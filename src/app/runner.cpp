// The headless runner.
#include "app/runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/arrival_notices.h"
#include "app/checkpoint_start.h"
#include "app/dialog_openers.h"
#include "app/installation.h"
#include "app/puzzle_entry.h"
#include "app/save_view.h"
#include "app/scene_entry.h"
#include "app/service_panel.h"
#include "app/store_commands.h"
#include "app/tester_commands.h"
#include "app/tester_ids.h"
#include "app/totem_lines.h"
#include "app/tutorial_lines.h"
#include "app/wheel_lines.h"
#include "app/widget_paths.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/run.h"
#include "core/save_text.h"
#include "engine/audio.h"
#include "engine/clipboard.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/field_path.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/screenshot.h"
#include "engine/settings_file.h"
#include "engine/sprite_art.h"
#include "engine/stage.h"
#include "engine/tap_reach.h"
#include "engine/text_field.h"
#include "engine/text_files.h"
#include "engine/tree_dump.h"
#include "engine/widget.h"
#include "engine/zoom_view.h"
#include "game/common/constants/game_constants.h"
#include "game/common/constants/local_ini.h"
#include "game/common/constants/store_info.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/top/main/entry.h"
#include "game/top/support/npp_export.h"
#include "services/services.h"

namespace qm::app {
namespace {

std::string Num(double value) {
  return engine::DumpNumber(value);
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += ", ";
    out += item;
  }
  return out;
}

// Device time as "YYYY-MM-DDTHH:MM:SS" (whole seconds), in UTC or shifted by an offset.
std::string ClockText(double seconds, int offset = 0) {
  engine::CalendarTime c = engine::UtcCalendar(std::floor(seconds) + offset);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return text;
}

std::string BoxLine(const engine::MessageBox& box) {
  return "message box \"" + box.title + "\": " + box.text + " [" + Joined(box.buttons) + "]";
}

engine::DeviceProfile ProfileOf(const Options& o) {
  engine::DeviceProfile p;
  p.device_class = o.device_class;
  p.real_width = o.device_width;
  p.real_height = o.device_height;
  if (o.safe_area) {
    p.safe_area = {o.safe_area->x, o.safe_area->y, o.safe_area->width, o.safe_area->height};
  } else {
    p.safe_area = {0, 0, static_cast<double>(o.device_width), static_cast<double>(o.device_height)};
  }
  p.store_id = o.store;
  p.app_id = o.app_id;
  p.os_text = o.os;
  p.language = o.lang;
  p.tz_offset_seconds = o.time_zone.OffsetAt(o.clock_seconds);
  return p;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string RectText(const engine::DeviceRect& r) {
  return Num(r.x) + "," + Num(r.y) + " " + Num(r.w) + "x" + Num(r.h);
}

std::string ZoneText(const TimeZone& zone, int offset) {
  return (zone.named() ? zone.name() + " " : std::string()) + "UTC" + OffsetText(offset);
}

// The language of the texts the game shows: the language's own string table when one ships
// (in a folder of that language), else the generic one, which is English.
std::string TextLanguage(const std::string& locale) {
  std::string path = DofilePath(std::string(Entry::kStringTableUnit) + kUnitFileExtension);
  return path.find("_" + locale + "/") != std::string::npos ? locale : "en";
}

// The sound effects played since the last `show` (from the start for the first), in order.
std::string SoundsSinceLastShow() {
  std::vector<std::string> sounds;
  for (const std::string& line : engine::AudioRecord())
    if (line.rfind("sound ", 0) == 0 && line.rfind("sound stop ", 0) != 0)
      sounds.push_back(line.substr(line.rfind(' ') + 1));
  engine::ClearAudioRecord();
  return sounds.empty() ? std::string("none") : Joined(sounds);
}

// The button of the box that an answer names: its exact label, else the one label that matches
// it in any case, else the answer as it is (a position).
std::string ButtonNamed(const engine::MessageBox& box, const std::string& answer,
                        std::string& error) {
  if (std::find(box.buttons.begin(), box.buttons.end(), answer) != box.buttons.end()) {
    return answer;
  }
  std::vector<std::string> matches;
  for (const std::string& b : box.buttons) {
    if (Lower(b) == Lower(answer)) matches.push_back(b);
  }
  if (matches.size() > 1) error = "'" + answer + "' matches " + Joined(matches) + "; give its case";
  return matches.size() == 1 ? matches.front() : answer;
}

// Whether a tap that the hit widget takes reaches the target: the target itself, a widget inside
// it or one it stands in.
bool Reaches(const engine::Widget* hit, const engine::Widget& target) {
  return hit && (hit == &target || target.IsAncestorOf(hit) || hit->IsAncestorOf(&target));
}

std::string Describe(const engine::Widget* w) {
  if (!w) return "nothing";
  return std::string(w->Kind()) + " \"" + w->id() + "\"";
}

// The widget a tap lands on, with the path of it (or of its nearest container a path reaches), so
// that two widgets of one id tell apart.
std::string DescribeWithPath(const engine::Widget* w) {
  if (!w) return "nothing";
  const auto paths = WidgetPaths();
  const engine::Widget* named = NearestWithPath(paths, w);
  if (!named || (named == w && paths.at(named).path == w->id())) return Describe(w);
  return Describe(w) + " (" + (named == w ? "" : "in ") + paths.at(named).path + ")";
}

}  // namespace

Runner::Runner(Options options, EntryPoints entries, std::ostream& out)
    : options_(std::move(options)), entries_(std::move(entries)), transcript_(out) {}

int Runner::Play(std::istream& script) {
  ScopedRun run;
  bool started = StartEngine() && OpenWindow() && RunEntry("onStart", entries_.on_start);
  ReportStart();
  if (started && RunEntry("main", entries_.main)) {
    where_ = "frame";
    RunFrame(kFrameMs);
    ScriptReader reader(script);
    ParsedLine line;
    bool quit = false;
    while (!quit && !Closing() && reader.Next(line)) {
      Record(line.text);
      transcript_.Command(line.text);
      if (!line.ok()) {
        transcript_.ScriptError(line.line, line.error);
        continue;
      }
      quit = line.command->kind == CommandKind::Quit;
      const std::int64_t frames_before = engine::FrameCount();
      Execute(*line.command);
      ReportAmounts(true);
      // Only a command that ran a frame can have changed the picture.
      if (!quit && engine::FrameCount() != frames_before) PictureAfter(*line.command);
    }
    if (window_ && !quit && !Closing()) {
      PlayerTurn();
      quit = exited_;
    }
    if (!quit && engine::Display().close_requested) {
      transcript_.Event("the game closed its window");
    } else if (!quit && window_closed_) {
      transcript_.Event("the player closed the window");
    } else if (!quit) {
      transcript_.Event("end of input");
    }
  }
  if (started) Exit();
  CloseSound();
  window_.reset();
  ReportFrameTimes();
  if (expectations_ > 0) {
    transcript_.Event("expectations held " +
                      std::to_string(expectations_ - transcript_.failed_expectations()) + " of " +
                      std::to_string(expectations_));
  }
  int code = ExitCode();
  transcript_.Event("exit " + std::to_string(code));
  profile_.StopListening();
  HearFruitlessPurchases(nullptr);
  engine::SetErrorSink(nullptr);
  engine::SetLogListener(nullptr);
  if (end_process_) EndProcess(code);
  return code;
}

void Runner::EndProcess(int code) {
  services::CloseAll();
  engine::WaitForAllFileWrites();
  // Standard output and the C streams are flushed by exit; the run on the stack is never taken
  // down.
  std::exit(code);
}

void Runner::ReportStart() {
  const engine::DisplaySettings& display = engine::Display();
  const std::string device_class = engine::IsSmartphone() ? "smartphone" : "tablet";
  const std::string& locale = display.locale;
  const std::string texts = TextLanguage(locale);
  const std::string store = StoreInfo::IsInstalled() ? StoreInfo::Id() : std::string("none");
  transcript_.Event("start " + device_class + " " + std::to_string(options_.device_width) + "x" +
                    std::to_string(options_.device_height) + " logical " +
                    Num(display.logical_width) + "x" + Num(display.logical_height) + " safe " +
                    RectText(display.safe_area) + " hd " +
                    (display.double_resolution ? "on" : "off") + " lang " + locale +
                    (texts != locale ? " texts " + texts : "") + " store " + store + " tz " +
                    ZoneText(options_.time_zone, engine::TimeZoneOffset()) + " title " +
                    engine::DumpText(display.window_title) + " clock " + options_.clock_text);

  if (options_.device_class != engine::kTabletClass &&
      options_.device_class != engine::kSmartphoneClass) {
    transcript_.Warning("--device " + options_.device_class +
                        ": not a device class of the game (tablet, smartphone); it lays out as a " +
                        device_class);
  }
  const std::string asked = Lower(options_.lang);
  if (locale == "en" && asked != "en" && asked.rfind("en_", 0) != 0 && asked.rfind("en-", 0) != 0) {
    transcript_.Warning("--lang " + options_.lang + ": not a language of the game; it runs in en");
  } else if (texts != locale) {
    transcript_.Warning("--lang " + options_.lang + ": the game has no texts in " + locale +
                        "; they show in " + texts);
  }
  if (options_.store && StoreInfo::IsInstalled() && *options_.store != StoreInfo::Id()) {
    const std::string known = Joined(GameStoreIds());
    transcript_.Warning("--store " + *options_.store + ": not a store of the game (" + known +
                        "); it runs as " + store);
  }
}

void Runner::ApplyTimeZone() {
  engine::SetTimeZoneOffset(options_.time_zone.OffsetAt(engine::DeviceTime()));
}

void Runner::EchoLog(const engine::LogLine& line) {
  if (reporting_error_ || line.level == engine::LogLevel::Info) return;
  const bool error = line.level == engine::LogLevel::Error;
  if (error) ++log_errors_;
  if (options_.echo_log) transcript_.LogLine(error, line.text);
}

namespace {

// A tester's file that grows a line at a time as the session goes (--record, --frame-times): each
// line reaches the file as it happens, unsynced, as the game's log does, so a crash keeps every
// line before it. Relative paths are taken from the folder the program was started in.
std::unique_ptr<engine::OpenAppendFile> StartStream(const char* option, const std::string& path,
                                                    std::string_view first) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(path, ec);
  std::string error = ec ? ec.message() : std::string();
  std::unique_ptr<engine::OpenAppendFile> stream;
  if (!ec) stream = engine::OpenAppendFile::Start(file.string(), "", first, &error);
  if (!stream) std::fprintf(stderr, "%s: %s\n", option, error.c_str());
  return stream;
}

// Adds a line to the stream; a line that cannot be written ends it, said once.
void AddToStream(const char* option, std::unique_ptr<engine::OpenAppendFile>& stream,
                 std::string_view line) {
  std::string error;
  if (!stream || stream->Append(line, &error)) return;
  std::fprintf(stderr, "%s: %s\n", option, error.c_str());
  stream.reset();
}

}  // namespace

bool Runner::StartEngine() {
  if (options_.record)
    record_file_ = StartStream("--record", *options_.record,
                               "# A session recorded in the window; --script replays it.\n");
  if (options_.frame_times)
    frame_times_file_ = StartStream("--frame-times", *options_.frame_times, FrameTimes::Header());
  if (options_.pace == Pace::Window) engine::SetFramePacing(engine::FramePacing::WallClock);
  engine::SetDevice(ProfileOf(options_));
  engine::SetDeviceTime(options_.clock_seconds);
  ApplyTimeZone();
  if (!options_.game_folder.empty()) engine::SetGameFolder(options_.game_folder);
  engine::SetDataCacheFolder(options_.data_cache);
  engine::SetSpriteArtFolder(FindArtFolder(options_.game_folder, ProgramPath()));
  engine::SetSpriteOverlay(options_.overlay_ids ? engine::SpriteOverlay::Ids
                                                : engine::SpriteOverlay::None);
  engine::SetFixedUserFolder(options_.home);
  if (options_.support && !WriteHomeSupportSwitch()) return false;
  if (options_.checkpoint) {
    std::string error;
    if (!PlaceCheckPointInHome(options_.home, *options_.checkpoint, error)) {
      game_failed_ = true;
      transcript_.Print("error: --checkpoint: " + error);
      return false;
    }
  }
  Tutorial::StartPastTheTutorial(options_.skip_tutorial);
  Tutorial::HoldMapStages(options_.hold_tutorial);
  // The scripts of other features meet the back key as a player past the tutorial does.
  User::HoldTutorialStages(options_.hold_tutorial);
  DailyAwardManager::HoldMapChecks(options_.hold_daily_award);
  ConfigureServices(options_);
  // The save as the profile's causes begin and end, in the middle of the game's work: the
  // boundary the game is in stays as it was.
  profile_.Listen([this] {
    const std::string where = where_;
    TableRef save = CurrentSave();
    where_ = where;
    return save;
  });
  HearFruitlessPurchases([this](const std::string& line) { transcript_.Event(line); });
  ObserveDownloadFailures([this](const std::string& id, const std::string& message) {
    ++download_failures_;
    transcript_.Event("download failed " + id + ": " + message);
  });
  frame_kill_ = FrameKillPoint();
  engine::SetLogListener([this](const engine::LogLine& line) { EchoLog(line); });
  engine::SetErrorSink([this](const std::string& message) {
    transcript_.GameError(message);
    reporting_error_ = true;
    engine::LogCaughtError(where_, message);
    reporting_error_ = false;
  });

  engine::AddGlobalListener(
      engine::kEventScreenChanged,
      [this](const engine::Event& e) {
        std::string id = e.value.String().value_or("");
        engine::Screen* screen = engine::CurrentScreen();
        std::string type = screen ? screen->GetType() : "none";
        transcript_.Event("screen " + id + " (" + type + ")");
      },
      &life_);
  engine::AddGlobalListener(
      engine::kEventDialogOpened,
      [this](const engine::Event& e) {
        const AnnouncedDialog dialog{e.target, e.value.String().value_or("")};
        if (std::find(open_dialogs_.begin(), open_dialogs_.end(), dialog) != open_dialogs_.end())
          return;
        open_dialogs_.push_back(dialog);
        transcript_.Event("dialog opened " + dialog.id);
      },
      &life_);
  // A dialog that its own closing hook opens again (the next of its queue) tells no close: its
  // new opening says that it closed.
  for (const char* type : {engine::kEventDialogClosed, engine::kEventDialogOpening}) {
    engine::AddGlobalListener(
        type,
        [this](const engine::Event& e) {
          const AnnouncedDialog dialog{e.target, e.value.String().value_or("")};
          auto it = std::find(open_dialogs_.begin(), open_dialogs_.end(), dialog);
          if (it != open_dialogs_.end()) AnnounceClosed(it);
        },
        &life_);
  }
  // Input finds the current screen from the first frame on.
  engine::InstallScreenLoader();
  return true;
}

bool Runner::WriteHomeSupportSwitch() {
  const std::string path = options_.home + "/" + Constants::HomeIniFile;
  std::string error;
  if (engine::WriteSettingToFile(path, "game", "support_enabled", "true", &error)) return true;
  game_failed_ = true;
  transcript_.Print("error: --support: " + error);
  return false;
}

bool Runner::RunEntry(const char* where, const std::function<bool()>& entry) {
  where_ = where;
  bool answer = false;
  bool ran = entry && engine::Guard([&] { answer = entry(); });
  PollNotices();
  if (ran && answer) return true;
  game_failed_ = true;
  transcript_.Print(std::string("error: ") + where + " failed");
  return false;
}

void Runner::Exit() {
  if (exited_) return;
  exited_ = true;
  where_ = "onExit";
  if (entries_.on_exit) engine::Guard(entries_.on_exit);
  // What the session parsed after its last loading is kept for the next start too.
  engine::SaveDataCache();
  PollNotices();
}

void Runner::Execute(const Command& c) {
  switch (c.kind) {
    case CommandKind::Wait:
      Wait(c.ms);
      break;
    case CommandKind::TapPath:
      TapPath(c);
      break;
    case CommandKind::TapIfThere:
      TapIfThere(c);
      break;
    case CommandKind::CloseNotices:
      CloseNotices(c);
      break;
    case CommandKind::TapPoint:
      TapPoint(c);
      break;
    case CommandKind::TapAtWidget:
      TapAtWidget(c);
      break;
    case CommandKind::Drag:
    case CommandKind::Pinch:
    case CommandKind::Hover:
      Gesture(c);
      break;
    case CommandKind::Key:
      // The friends service's own panel lies over the game and takes the back key as its close.
      if (c.key != engine::Key::Back || !CloseServicePanel()) engine::PressKey(c.key);
      RunFrame(kFrameMs);
      break;
    case CommandKind::FocusLost:
      engine::LoseFocus();
      RunFrame(kFrameMs);
      break;
    case CommandKind::FocusGained:
      engine::GainFocus();
      RunFrame(kFrameMs);
      break;
    case CommandKind::Clock:
      // The player sets the device's clock; the corrected clock keeps the service's offset.
      engine::SetDeviceTime(c.relative ? engine::DeviceTime() + c.ms : c.ms);
      RunFrame(kFrameMs);
      break;
    case CommandKind::Answer:
      Answer(c);
      break;
    case CommandKind::Open:
      Open(c);
      break;
    case CommandKind::Show:
      Show();
      break;
    case CommandKind::Scene:
      Scene(c);
      break;
    case CommandKind::Puzzle:
      Puzzle(c);
      break;
    case CommandKind::Find:
      Find(c);
      break;
    case CommandKind::NppExport:
      transcript_.Event("npp-export wrote " + Counted(RunNppExport(), "file", "files") + " into " +
                        kNppExportFolder + " of the home");
      break;
    case CommandKind::Save:
      Save(c);
      break;
    case CommandKind::SaveSearch:
      SaveSearch(c);
      break;
    case CommandKind::Png:
      Png(c);
      break;
    case CommandKind::Pngs:
      Pngs(c);
      break;
    case CommandKind::Type:
      Type(c);
      break;
    case CommandKind::Clipboard:
      if (c.path.empty()) {
        transcript_.Event("clipboard holds \"" + engine::GetClipboardText() + "\"");
      } else {
        // Something outside the game copied the text.
        engine::SetClipboardText(c.path);
      }
      break;
    case CommandKind::Expect:
      Expect(c);
      break;
    case CommandKind::Quit:
      Exit();
      break;
    case CommandKind::Store:
    case CommandKind::Tester: {
      std::string out;
      std::string error;
      where_ = c.words.empty() ? "store" : c.words[0];
      bool ran = engine::Guard([&] {
        error = c.kind == CommandKind::Store ? RunStoreCommand(c.words, out)
                                             : RunTesterCommand(c.words, out);
      });
      if (ran && !error.empty()) return ScriptError(c, error);
      if (!out.empty()) transcript_.Print(out);
      RunFrame(kFrameMs);
      break;
    }
    case CommandKind::Service: {
      std::string out;
      std::string error;
      where_ = "khv";
      bool ran = engine::Guard([&] { error = RunServiceCommand(c.words, out); });
      if (ran && !error.empty()) return ScriptError(c, "khv: " + error);
      if (!out.empty()) transcript_.Print(out);
      RunFrame(kFrameMs);
      break;
    }
  }
}

void Runner::Record(const std::string& line) {
  ++recorded_lines_;
  AddToStream("--record", record_file_, line + "\n");
}

void Runner::PaceFrame(double ms) {
  if (between_frames_) return between_frames_();
  const auto now = std::chrono::steady_clock::now();
  if (next_frame_ > now) std::this_thread::sleep_until(next_frame_);
  next_frame_ =
      std::max(now, next_frame_) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double, std::milli>(ms));
}

void Runner::RunFrame(double ms) {
  if (options_.pace == Pace::Window) PaceFrame(ms);
  where_ = "frame";
  const bool measured = options_.frame_times || options_.frame_report;
  if (measured) frame_times_.Begin();
  engine::Frame(ms);
  if (measured) {
    const engine::Screen* screen = engine::CurrentScreen();
    frame_times_.End(engine::FrameCount(), screen ? screen->id() : std::string());
    AddToStream("--frame-times", frame_times_file_, FrameTimes::Line(frame_times_.Frames().back()));
  }
  ApplyTimeZone();
  PollNotices();
  if (frame_kill_) frame_kill_();
  ShowFrame();
}

void Runner::ReportFrameTimes() {
  // Real times vary from run to run: they go to a file, a line a frame as they come, and to
  // standard error, never to the transcript.
  if (options_.frame_report) std::fputs(frame_times_.Report(10).c_str(), stderr);
}

void Runner::Wait(double ms) {
  double left = ms;
  while (left > 1e-9 && !Closing()) {
    double step = std::min(kFrameMs, left);
    RunFrame(step);
    left -= step;
  }
}

void Runner::TapPath(const Command& c) {
  engine::PathResult found = ResolveTapPath(c.path);
  if (!found.widget) return ScriptError(c, "tap " + c.path + ": " + found.error);
  engine::Widget* target = found.widget;
  if (!target->IsShown()) return ScriptError(c, "tap " + c.path + ": the widget is hidden");
  TapWidget(c, c.path, *target);
}

std::optional<engine::Point> Runner::TapPointOf(const Command& c, const std::string& path,
                                                engine::Widget& target) {
  const std::string word = c.text.substr(0, c.text.find(' '));
  // A player taps only what the screen lets a finger reach.
  const engine::TapReach reach = engine::PlayerTapReach(target);
  if (!reach.reachable()) {
    const engine::Rect& r = target.rect();
    ScriptError(c, word + " " + path + ": " + Describe(&target) + " at " + Num(r.x) + "," +
                       Num(r.y) + " " + Num(r.w) + "x" + Num(r.h) + ": its middle " + reach.fault +
                       "; nothing tapped");
    return std::nullopt;
  }
  engine::Point at = reach.at;
  if (c.kind == CommandKind::TapPath && c.along) {
    const engine::Rect& r = target.rect();
    at = engine::WidgetToStagePoint(target, {r.x + c.x * r.w, r.y + c.y * r.h});
    if (!OnScreen(c, at.x, at.y)) return std::nullopt;
  }
  engine::Widget* hit = engine::HitTestStage(at.x, at.y);
  if (Reaches(hit, target)) return at;
  // A tap meant for one widget that another takes is a fault of the script, never a pass: a
  // tester who means the point taps it as `tap X Y`.
  ScriptError(c, word + " " + path + ": (" + Num(at.x) + "," + Num(at.y) + ") lands on " +
                     DescribeWithPath(hit) + ", not on " + Describe(&target) +
                     "; nothing tapped (tap X Y taps a point)");
  return std::nullopt;
}

bool Runner::TapWidget(const Command& c, const std::string& path, engine::Widget& target) {
  const std::optional<engine::Point> at = TapPointOf(c, path, target);
  if (!at) return false;
  engine::TapAt(at->x, at->y);
  RunFrame(kFrameMs);
  return true;
}

void Runner::TapAtWidget(const Command& c) {
  engine::PathResult found = ResolveTapPath(c.path);
  if (!found.widget) return ScriptError(c, "tap-at " + c.path + ": " + found.error);
  engine::Widget& target = *found.widget;
  if (!target.IsShown()) return ScriptError(c, "tap-at " + c.path + ": the widget is hidden");
  const engine::Point at = engine::WidgetToStagePoint(target, target.rect().Center());
  engine::Widget* hit = engine::HitTestStage(at.x, at.y);
  if (!Reaches(hit, target))
    transcript_.Event("tap-at " + c.path + ": (" + Num(at.x) + "," + Num(at.y) + ") lands on " +
                      DescribeWithPath(hit));
  engine::TapAt(at.x, at.y);
  RunFrame(kFrameMs);
}

void Runner::TapIfThere(const Command& c) {
  engine::PathResult found = ResolveTapPath(c.path);
  if (!found.widget || !found.widget->IsShown()) {
    transcript_.Event("tap? " + c.path + ": not there (" +
                      (found.widget ? std::string("the widget is hidden") : found.error) +
                      "), nothing tapped");
    return;
  }
  const std::optional<engine::Point> at = TapPointOf(c, c.path, *found.widget);
  if (!at) return;
  transcript_.Event("tap? " + c.path + ": there, tapped");
  engine::TapAt(at->x, at->y);
  RunFrame(kFrameMs);
}

void Runner::Type(const Command& c) {
  engine::PathResult found = ResolveTapPath(c.path);
  if (!found.widget) return ScriptError(c, "type " + c.path + ": " + found.error);
  auto* field = dynamic_cast<engine::TextField*>(found.widget);
  if (!field) return ScriptError(c, "type " + c.path + ": the widget is no text field");
  if (!field->IsShown()) return ScriptError(c, "type " + c.path + ": the text field is hidden");
  // Each key reaches the field as the platform reports it, a frame after the one before.
  where_ = "type";
  for (int code : c.key_codes) {
    engine::Guard([&] { field->PressKeyCode(code); });
    RunFrame(kFrameMs);
    found = ResolveTapPath(c.path);
    if (found.widget != field || !field->IsShown()) break;
  }
}

namespace {

const ArrivalNotice* NoticeOf(const engine::Dialog& dialog) {
  for (const ArrivalNotice& notice : ArrivalNotices())
    if (dialog.id() == notice.dialog) return &notice;
  return nullptr;
}

// The open dialogs that are not on their way out, topmost first.
std::vector<engine::Dialog*> StayingDialogs() {
  std::vector<engine::Dialog*> out;
  for (engine::Dialog* dialog : engine::OpenDialogsIn(engine::Stage()))
    if (dialog->GetViewState() != engine::ViewState::Closing) out.push_back(dialog);
  return out;
}

// What `close-notices` finds: the topmost arrival notice that stays, with its entry, and the
// topmost modal dialog that is no notice, when it lies over that notice or there is none; the ids
// of the notices under such a cover.
struct TopOfArrival {
  engine::Dialog* dialog = nullptr;
  const ArrivalNotice* notice = nullptr;
  engine::Dialog* cover = nullptr;
  std::vector<std::string> notices_under;
};

TopOfArrival TopDialog() {
  TopOfArrival top;
  for (engine::Dialog* dialog : StayingDialogs()) {
    const ArrivalNotice* notice = NoticeOf(*dialog);
    if (!notice) {
      if (!top.cover && !top.dialog && dialog->IsModal()) top.cover = dialog;
    } else if (!top.dialog) {
      top.dialog = dialog;
      top.notice = notice;
    }
    if (notice && top.cover) top.notices_under.push_back(dialog->id());
  }
  return top;
}

}  // namespace

void Runner::CloseNotices(const Command& c) {
  constexpr double kSettleMs = 600;  // a dialog's opening or closing, and the next one's turn
  constexpr int kMostNotices = 16;
  std::vector<std::string> closed;
  const auto so_far = [&closed] {
    return closed.empty() ? std::string() : " (closed " + Joined(closed) + ")";
  };
  std::string covered;
  for (int round = 0; round < kMostNotices; ++round) {
    const TopOfArrival top = TopDialog();
    if (top.cover) covered = top.cover->id();
    if (!top.dialog) break;
    // A dialog that is no notice lies over notices: a tap on theirs would reach it instead.
    if (top.cover)
      return ScriptError(c, "close-notices: covered by " + top.cover->id() + ", which is no " +
                                "notice; under it " + Joined(top.notices_under) + so_far());
    engine::Dialog* dialog = top.dialog;
    const std::string id = dialog->id();
    for (double waited = 0; !dialog->IsOpened() && waited < kSettleMs; waited += kFrameMs)
      RunFrame(kFrameMs);
    if (TopDialog().dialog != dialog) continue;  // it closed on its own, or another came first
    const std::string path = id + "." + top.notice->close;
    engine::PathResult found = ResolveTapPath(path);
    if (!found.widget || !found.widget->IsShown())
      return ScriptError(
          c, "close-notices: " + id + " shows no close button " + top.notice->close + so_far());
    const int closings = closings_[id];
    if (!TapWidget(c, path, *found.widget)) return;
    Wait(kSettleMs);
    // A notice that closed may open again at once for the next of its queue.
    if (TopDialog().dialog == dialog && dialog->IsOpen() && closings_[id] == closings)
      return ScriptError(
          c, "close-notices: " + id + " stayed open after a tap on " + top.notice->close);
    closed.push_back(id);
  }
  // A dialog that is no notice left on top (a question, a tutorial's page) is named: the notices
  // that wait behind it come once it has gone.
  transcript_.Event((closed.empty() ? std::string("close-notices: no notice open")
                                    : "close-notices: closed " + Joined(closed)) +
                    (covered.empty() ? std::string() : "; covered by " + covered));
}

bool Runner::OnScreen(const Command& c, double x, double y) {
  const auto& display = engine::Display();
  if (x >= 0 && y >= 0 && x < display.logical_width && y < display.logical_height) return true;
  const std::string word = c.text.substr(0, c.text.find(' '));
  ScriptError(c, word + " " + Num(x) + " " + Num(y) + ": the point lies off the " +
                     Num(display.logical_width) + "x" + Num(display.logical_height) + " screen");
  return false;
}

void Runner::TapPoint(const Command& c) {
  if (!OnScreen(c, c.x, c.y)) return;
  engine::TapAt(c.x, c.y);
  RunFrame(kFrameMs);
}

void Runner::Gesture(const Command& c) {
  switch (c.kind) {
    case CommandKind::Drag:
      if (!OnScreen(c, c.x, c.y) || !OnScreen(c, c.x2, c.y2)) return;
      engine::Drag({c.x, c.y}, {c.x2, c.y2}, c.ms);
      break;
    case CommandKind::Pinch:
      if (!OnScreen(c, c.x, c.y)) return;
      engine::Pinch({c.x, c.y}, c.factor, c.ms);
      break;
    default:  // Hover
      if (c.off) {
        engine::PointerLeft();
      } else {
        if (!OnScreen(c, c.x, c.y)) return;
        engine::MoveTo(c.x, c.y);
      }
      return RunFrame(kFrameMs);
  }
  // The gesture's steps arrive on the frames of its time; its last one on the last frame.
  Wait(std::max(c.ms, kFrameMs));
}

void Runner::Answer(const Command& c) {
  auto box = engine::CurrentMessageBox();
  if (!box) return ScriptError(c, "answer: no message box is open");
  std::string error;
  const std::string button = ButtonNamed(*box, c.button, error);
  if (!error.empty()) return ScriptError(c, "answer: " + error);
  if (!engine::AnswerMessageBox(button)) {
    return ScriptError(c, "answer: the message box has no button '" + c.button +
                              "' (its buttons: " + Joined(box->buttons) + ")");
  }
  RunFrame(kFrameMs);
}

void Runner::Open(const Command& c) {
  std::string error;
  where_ = "open";
  bool ran = engine::Guard([&] { error = OpenDialogById(c.dialog); });
  if (ran && !error.empty()) return ScriptError(c, "open " + c.dialog + ": " + error);
  RunFrame(kFrameMs);
}

bool Runner::WaitForTheGame(const Command& c) {
  constexpr double kMostMs = 30000;
  auto loaded = [this] {
    const engine::Screen* screen = engine::CurrentScreen();
    return screen && !engine::IsLoading() && screen->GetType() != "splash" && CurrentSave();
  };
  for (double waited = 0; !loaded() && waited < kMostMs && !Closing(); waited += kFrameMs)
    RunFrame(kFrameMs);
  if (loaded()) return true;
  const std::string word = c.text.substr(0, c.text.find(' '));
  ScriptError(c, word + ": the game has not loaded in " + Num(kMostMs / 1000) + " s");
  return false;
}

void Runner::Scene(const Command& c) {
  if (!WaitForTheGame(c)) return;
  std::string error;
  where_ = "scene";
  bool ran = engine::Guard([&] { error = EnterScene(c.words); });
  if (ran && !error.empty()) return ScriptError(c, "scene: " + error);
  RunFrame(kFrameMs);
}

void Runner::Puzzle(const Command& c) {
  if (!WaitForTheGame(c)) return;
  std::string error;
  where_ = "puzzle";
  bool ran = engine::Guard([&] {
    error = EnterPuzzle(c.words.front(), c.words.size() > 1 ? c.words[1] : std::string());
  });
  if (ran && !error.empty()) return ScriptError(c, "puzzle: " + error);
  RunFrame(kFrameMs);
}

void Runner::Find(const Command& c) {
  // A drag takes this long, slow enough that the picture does not glide on after the finger.
  constexpr double kDragMs = 480;
  constexpr double kSettleMs = 160;
  constexpr int kMostDrags = 6;
  constexpr int kMostZooms = 3;
  constexpr double kPinchMs = 300;
  std::string why;
  std::optional<FindTarget> target;
  where_ = "find";
  const std::string only = c.words.empty() ? std::string() : c.words.front();
  if (!engine::Guard([&] { target = NextFind(why, only); })) return;
  // A thing out of view, or under a panel, is brought into view as a player pans to it, zooming
  // the picture in first where it fills the view and no pan moves it.
  std::optional<FindPan> last;
  int same = 0;
  int zooms = 0;
  for (int step = 0; !target && step < kMostDrags + kMostZooms; ++step) {
    std::optional<FindPan> pan;
    if (!engine::Guard([&] { pan = NextFindPan(only); })) return;
    // The same drag a third time: the picture is at its edge and moves no more (a drag may go to
    // the scene's own light first, by night).
    const bool again = pan && last && last->item == pan->item &&
                       std::hypot(last->from.x - pan->from.x, last->from.y - pan->from.y) < 1 &&
                       std::hypot(last->to.x - pan->to.x, last->to.y - pan->to.y) < 1;
    same = again ? same + 1 : 0;
    if (!pan || same >= 2) {
      std::optional<FindZoom> zoom;
      if (zooms == kMostZooms) break;
      if (!engine::Guard([&] { zoom = NextFindZoom(only); })) return;
      if (!zoom) break;
      ++zooms;
      last.reset();
      same = 0;
      transcript_.Event("find: pinch " + Num(zoom->centre.x) + " " + Num(zoom->centre.y) + " " +
                        Num(zoom->factor) + " (" + zoom->item + " into view)");
      engine::Pinch(zoom->centre, zoom->factor, kPinchMs);
      Wait(kPinchMs + kSettleMs);
      if (!engine::Guard([&] { target = NextFind(why, only); })) return;
      continue;
    }
    last = pan;
    transcript_.Event("find: drag " + Num(pan->from.x) + " " + Num(pan->from.y) + " " +
                      Num(pan->to.x) + " " + Num(pan->to.y) + " (" + pan->item + " into view)");
    engine::Drag(pan->from, pan->to, kDragMs);
    Wait(kDragMs + kSettleMs);
    if (!engine::Guard([&] { target = NextFind(why, only); })) return;
  }
  if (!target) return ScriptError(c, "find: " + why);
  transcript_.Event("find " + target->item + " (" + target->piece + ") at " + Num(target->at.x) +
                    "," + Num(target->at.y));
  engine::TapAt(target->at.x, target->at.y);
  RunFrame(kFrameMs);
}

void Runner::Show() {
  transcript_.Print(ShowText(true));
}

std::string Runner::ShowText(bool take_sounds) {
  std::string out;
  auto print = [&out](const std::string& line) { out += line + "\n"; };
  const auto& display = engine::Display();
  print("device " + engine::Device().device_class + " " + Num(display.logical_width) + "x" +
        Num(display.logical_height));
  const int offset = engine::TimeZoneOffset();
  print("time " + ClockText(engine::DeviceTime()) +
        (offset != 0 ? " (local " + ClockText(engine::DeviceTime(), offset) + " " +
                           ZoneText(options_.time_zone, offset) + ")"
                     : std::string()) +
        " game " + Num(engine::GameTimeMs()) + " ms");
  engine::Screen* screen = engine::CurrentScreen();
  if (screen) {
    print("screen " + screen->id() + " type " + screen->GetType() + " " +
          engine::ScreenPhaseName(screen->phase()) + (screen->IsPaused() ? " paused" : ""));
  } else {
    print("screen none");
  }
  if (engine::IsLoading()) {
    // The initial loading has no target of its own: it opens the screen the save names.
    const std::string target = engine::LoadingScreenId();
    print((target.empty() ? std::string("initial loading") : "loading " + target) + " step " +
          std::to_string(engine::CurrentStepIndex() + 1) + " of " +
          std::to_string(engine::StepCount()));
  }
  for (const std::string& line : SceneLines()) print(line);
  for (const std::string& line : PuzzleLines()) print(line);
  for (const std::string& line : WheelLines()) print(line);
  for (const std::string& line : TotemLines()) print(line);
  const auto paths = WidgetPaths();
  for (const std::string& line : TutorialLines(paths)) print(line);
  for (const std::string& line : AdviserLines(paths)) print(line);
  std::vector<std::string> dialogs;
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
    dialogs.push_back(d->id() + " (" + engine::ViewStateName(d->GetViewState()) + ")");
  }
  print("dialogs " + (dialogs.empty() ? std::string("none") : Joined(dialogs)));
  if (take_sounds) print("sounds " + SoundsSinceLastShow());
  if (auto box = engine::CurrentMessageBox()) print(BoxLine(*box));
  out += engine::DumpTree(engine::Stage(), /*skip_hidden=*/true,
                          [&paths](const engine::Widget& w) -> std::string {
                            auto it = paths.find(&w);
                            if (it == paths.end()) return {};
                            return (it->second.tappable ? "tap=" : "path=") + it->second.path;
                          });
  return out;
}

TableRef Runner::CurrentSave() {
  TableRef save;
  if (entries_.save) {
    where_ = "save";
    engine::Guard([&] { save = entries_.save(); });
  }
  return save;
}

void Runner::Save(const Command& c) {
  const TableRef save = CurrentSave();
  if (!save) {
    transcript_.Print("save: no save yet");
    return;
  }
  if (c.path.empty()) {
    std::string text;
    if (!engine::Guard([&] { text = WriteSaveText(save); })) return;
    transcript_.Print("save:");
    transcript_.Print(text);
    return;
  }
  std::string error;
  // An amount of the change lines by its name there, unless the save has a value of that name
  // itself: its value and its save path, then the section of the save of that name where there
  // is one ("save energy").
  const Value own = save->RawGet(Value(c.path));
  if (const std::optional<std::string> amount = ProfileWatch::SavePathOf(c.path);
      amount && (own.IsNil() || own.IsTable())) {
    std::string amount_error;
    if (std::optional<Value> value = SaveSection(save, *amount, amount_error)) {
      std::string printed;
      if (!engine::Guard([&] { printed = SectionText(c.path, *value); })) return;
      transcript_.Print(printed + " (" + *amount + ")");
    } else {
      transcript_.Print(c.path + " = nil (" + *amount + ")");
    }
    if (!own.IsTable()) return;
  }
  std::optional<Value> section = SaveSection(save, c.path, error);
  if (!section) return ScriptError(c, "save " + c.path + ": " + error);
  std::string printed;
  if (!engine::Guard([&] { printed = SectionText(c.path, *section); })) return;
  transcript_.Print("save " + c.path + ":");
  transcript_.Print(printed);
}

void Runner::SaveSearch(const Command& c) {
  const TableRef save = CurrentSave();
  if (!save) {
    transcript_.Print("save-search " + c.path + ": no save yet");
    return;
  }
  std::vector<std::string> found;
  if (!engine::Guard([&] { found = SavePathsHolding(save, c.path); })) return;
  transcript_.Print("save-search " + c.path + ": " +
                    (found.empty() ? std::string("no path holds it")
                                   : Counted(double(found.size()), "path", "paths")));
  for (const std::string& line : found) transcript_.Print("  " + line);
}

namespace {

// The line of a text that holds the longest start of `wanted`, without its indent; the first of
// equals; none when no line holds even its first word.
std::string NearestLine(const std::string& text, const std::string& wanted) {
  std::size_t best = 0;
  std::string nearest;
  const std::size_t first_word = std::min(wanted.find(' '), wanted.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line(text.data() + at, end - at);
    std::size_t held = 0;
    while (held < wanted.size() &&
           line.find(std::string_view(wanted).substr(0, held + 1)) != std::string_view::npos)
      ++held;
    if (held >= first_word && held > best) {
      best = held;
      nearest = std::string(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    }
    at = end + 1;
  }
  return nearest;
}

}  // namespace

void Runner::Expect(const Command& c) {
  ++expectations_;
  std::string failure;
  switch (c.expect) {
    case ExpectKind::Save: {
      const TableRef save = CurrentSave();
      if (!save) {
        failure = "save " + c.path + ": there is no save yet";
        break;
      }
      std::string error;
      std::string seen;
      // An amount of the change lines by its name there ("expect save money 3500", "expect save
      // energy 74"), unless the save has a value of that name that is no table.
      std::string path = c.path;
      const Value own = save->RawGet(Value(c.path));
      if (const std::optional<std::string> amount = ProfileWatch::SavePathOf(c.path))
        if (own.IsNil() || own.IsTable()) path = *amount;
      if (!ValueIs(SaveSection(save, path, error), c.expected, seen))
        failure = "save " + c.path + " is " + seen + ", expected " + c.expected;
      break;
    }
    case ExpectKind::Screen: {
      engine::Screen* screen = engine::CurrentScreen();
      const std::string seen = screen ? screen->id() : "none";
      if (seen != c.expected) failure = "the screen is " + seen + ", expected " + c.expected;
      break;
    }
    case ExpectKind::Dialog: {
      std::vector<std::string> open;
      for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) open.push_back(d->id());
      if (std::find(open.begin(), open.end(), c.expected) == open.end())
        failure = "the dialog " + c.expected +
                  " is not open (open: " + (open.empty() ? std::string("none") : Joined(open)) +
                  ")";
      break;
    }
    case ExpectKind::Show: {
      std::string shown;
      if (!engine::Guard([&] { shown = ShowText(false); })) break;
      if (shown.find(c.expected) != std::string::npos) break;
      // What was seen: the lines that say where the game is, not the widget tree after them.
      std::string seen;
      for (std::size_t at = 0; at < shown.size();) {
        const std::size_t end = std::min(shown.find('\n', at), shown.size());
        const std::string line = shown.substr(at, end - at);
        if (line.rfind("container ", 0) == 0) break;
        if (line.rfind("screen ", 0) == 0 || line.rfind("dialogs ", 0) == 0)
          seen += (seen.empty() ? "" : "; ") + line;
        at = end + 1;
      }
      failure = "no line of show holds '" + c.expected + "' (" + seen + ")";
      if (const std::string nearest = NearestLine(shown, c.expected); !nearest.empty())
        failure += "; the nearest line: " + nearest;
      break;
    }
  }
  if (!failure.empty()) transcript_.ExpectFailed(c.line, "expect " + failure);
}

// The picture is taken now and encoded and written on the writer thread; a write that fails
// reports at the next frame.
std::string Runner::WritePicture(const std::string& path, std::string& size, int line,
                                 const std::string& command) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(path, ec);
  if (ec) return ec.message();
  const std::filesystem::path folder = file.parent_path();
  if (!std::filesystem::is_directory(folder, ec))
    return "no folder '" + folder.string() + "' (pictures go only into a folder that exists)";
  std::optional<engine::Picture> shot;
  where_ = "png";
  if (!engine::Guard([&] { shot = engine::TakeLabelledScreenshot(); })) return "no picture taken";
  size = std::to_string(shot->width()) + "x" + std::to_string(shot->height());
  engine::SavePngInBackground(
      std::move(*shot), file.string(),
      [this, line, prefix = command + " " + path + ": "](const std::string& error) {
        transcript_.ScriptError(line, prefix + error);
      });
  return {};
}

void Runner::Png(const Command& c) {
  std::string size;
  const std::string error = WritePicture(c.path, size, c.line, "png");
  if (!error.empty()) return ScriptError(c, "png " + c.path + ": " + error);
  transcript_.Print("png " + c.path + " " + size);
}

void Runner::Pngs(const Command& c) {
  if (c.path.empty()) {
    pngs_folder_.clear();
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(c.path, ec))
    return ScriptError(
        c, "pngs " + c.path + ": no such folder (pictures go only into a folder that exists)");
  pngs_folder_ = c.path;
}

void Runner::PictureAfter(const Command& c) {
  if (pngs_folder_.empty()) return;
  char number[16];
  std::snprintf(number, sizeof number, "%04d", c.line);
  const std::string word = c.text.substr(0, c.text.find(' '));
  const std::string path =
      (std::filesystem::path(pngs_folder_) / (std::string(number) + "-" + word + ".png")).string();
  std::string size;
  const std::string error = WritePicture(path, size, c.line, "pngs:");
  if (!error.empty()) ScriptError(c, "pngs: " + path + ": " + error);
}

void Runner::PollNotices() {
  if (auto box = engine::CurrentMessageBox(); box && box->id != last_box_id_) {
    last_box_id_ = box->id;
    transcript_.Event(BoxLine(*box));
  }
  // Dialogs opened or closed at once (no hooks, no events) and dialogs deleted while open. Each
  // dialog is its own, so one that opens while another of its id still closes gets its line.
  std::vector<AnnouncedDialog> now;
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) now.push_back({d, d->id()});
  for (auto it = open_dialogs_.begin(); it != open_dialogs_.end();) {
    auto found = std::find(now.begin(), now.end(), *it);
    if (found == now.end()) {
      it = AnnounceClosed(it);
    } else {
      now.erase(found);
      ++it;
    }
  }
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
    const AnnouncedDialog dialog{d, d->id()};
    auto found = std::find(now.begin(), now.end(), dialog);
    if (found == now.end() || !d->IsOpened()) continue;
    now.erase(found);
    open_dialogs_.push_back(dialog);
    transcript_.Event("dialog opened " + dialog.id);
  }
  if (const bool open = ServicePanelOpen(); open != panel_open_) {
    panel_open_ = open;
    transcript_.Event(open ? "kithaven panel opened (khv close or key back closes it)"
                           : "kithaven panel closed");
  }
  ReportAmounts(false);
}

std::vector<Runner::AnnouncedDialog>::iterator Runner::AnnounceClosed(
    std::vector<AnnouncedDialog>::iterator dialog) {
  transcript_.Event("dialog closed " + dialog->id);
  ++closings_[dialog->id];
  return open_dialogs_.erase(dialog);
}

void Runner::ReportAmounts(bool thorough) {
  if (!entries_.save) return;
  for (const std::string& line : profile_.Changes(CurrentSave(), thorough)) transcript_.Event(line);
}

void Runner::ScriptError(const Command& c, const std::string& message) {
  transcript_.ScriptError(c.line, message);
}

int Runner::ExitCode() const {
  if (game_failed_ || transcript_.game_errors() > 0 || download_failures_ > 0 ||
      (options_.strict && log_errors_ > 0))
    return kExitGameFailed;
  if (transcript_.script_errors() > 0 || transcript_.failed_expectations() > 0)
    return kExitScriptErrors;
  return kExitOk;
}

}  // namespace qm::app
