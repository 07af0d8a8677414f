// The headless runner.
#include "app/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/dialog_openers.h"
#include "app/service_panel.h"
#include "core/run.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/field_path.h"
#include "engine/files.h"
#include "engine/html_log.h"
#include "engine/input.h"
#include "engine/message_box.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/stage.h"
#include "engine/tree_dump.h"
#include "engine/widget.h"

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

// Device time as "YYYY-MM-DDTHH:MM:SS" (UTC, whole seconds).
std::string ClockText(double seconds) {
  engine::CalendarTime c = engine::UtcCalendar(std::floor(seconds));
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
  p.tz_offset_seconds = 0;
  return p;
}

// The open dialog whose id is the path's first segment, or none.
engine::Dialog* DialogNamed(std::string_view id) {
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
    if (d->id() == id) return d;
  }
  return nullptr;
}

std::string Describe(const engine::Widget* w) {
  if (!w) return "nothing";
  return std::string(w->Kind()) + " \"" + w->id() + "\"";
}

}  // namespace

Runner::Runner(Options options, EntryPoints entries, std::ostream& out)
    : options_(std::move(options)), entries_(std::move(entries)), transcript_(out) {}

int Runner::Play(std::istream& script) {
  ScopedRun run;
  StartEngine();
  transcript_.Event("start " + options_.device_class + " " + std::to_string(options_.device_width) +
                    "x" + std::to_string(options_.device_height) + " lang " + options_.lang +
                    " clock " + options_.clock_text);

  bool started = RunEntry("onStart", entries_.on_start);
  if (started && RunEntry("main", entries_.main)) {
    where_ = "frame";
    RunFrame(kFrameMs);
    ScriptReader reader(script);
    ParsedLine line;
    bool quit = false;
    while (!quit && !engine::Display().close_requested && reader.Next(line)) {
      transcript_.Command(line.text);
      if (!line.ok()) {
        transcript_.ScriptError(line.line, line.error);
        continue;
      }
      quit = line.command->kind == CommandKind::Quit;
      Execute(*line.command);
    }
    if (!quit && engine::Display().close_requested) {
      transcript_.Event("the game closed its window");
    } else if (!quit) {
      transcript_.Event("end of input");
    }
  }
  if (started) Exit();
  int code = ExitCode();
  transcript_.Event("exit " + std::to_string(code));
  engine::SetErrorSink(nullptr);
  return code;
}

void Runner::StartEngine() {
  engine::SetDevice(ProfileOf(options_));
  engine::SetDeviceTime(options_.clock_seconds);
  engine::SetGameFolder(QM_SOURCE_DIR);
  engine::SetFixedUserFolder(options_.home);
  ConfigureServices(options_);
  engine::SetErrorSink([this](const std::string& message) {
    transcript_.GameError(message);
    engine::LogCaughtError(where_, message);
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
        std::string id = e.value.String().value_or("");
        if (std::find(open_dialogs_.begin(), open_dialogs_.end(), id) != open_dialogs_.end()) {
          return;
        }
        open_dialogs_.push_back(id);
        transcript_.Event("dialog opened " + id);
      },
      &life_);
  engine::AddGlobalListener(
      engine::kEventDialogClosed,
      [this](const engine::Event& e) {
        std::string id = e.value.String().value_or("");
        auto it = std::find(open_dialogs_.begin(), open_dialogs_.end(), id);
        if (it == open_dialogs_.end()) return;
        open_dialogs_.erase(it);
        transcript_.Event("dialog closed " + id);
      },
      &life_);
  // Input finds the current screen from the first frame on.
  engine::InstallScreenLoader();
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
    case CommandKind::TapPoint:
      TapPoint(c.x, c.y);
      break;
    case CommandKind::Key:
      engine::PressKey(c.key);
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
    case CommandKind::Answer:
      Answer(c);
      break;
    case CommandKind::Open:
      Open(c);
      break;
    case CommandKind::Show:
      Show();
      break;
    case CommandKind::Save:
      Save();
      break;
    case CommandKind::Quit:
      Exit();
      break;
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

void Runner::RunFrame(double ms) {
  where_ = "frame";
  engine::Frame(ms);
  PollNotices();
}

void Runner::Wait(double ms) {
  double left = ms;
  while (left > 1e-9 && !engine::Display().close_requested) {
    double step = std::min(kFrameMs, left);
    RunFrame(step);
    left -= step;
  }
}

void Runner::TapPath(const Command& c) {
  engine::Widget* target = nullptr;
  std::string_view path = c.path;
  std::string_view first = path.substr(0, path.find('.'));
  if (engine::Dialog* dialog = DialogNamed(first)) {
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
    if (rest.empty()) {
      target = dialog;
    } else {
      auto found = engine::ResolvePathEx(dialog, rest);
      if (!found.widget) return ScriptError(c, "tap " + c.path + ": " + found.error);
      target = found.widget;
    }
  } else {
    engine::Screen* screen = engine::CurrentScreen();
    if (!screen) return ScriptError(c, "tap " + c.path + ": there is no current screen");
    auto found = engine::ResolvePathEx(screen, path);
    if (!found.widget) return ScriptError(c, "tap " + c.path + ": " + found.error);
    target = found.widget;
  }
  if (!target->IsShown()) return ScriptError(c, "tap " + c.path + ": the widget is hidden");
  engine::Point at = target->rect().Center();
  engine::Widget* hit = engine::HitTestStage(at.x, at.y);
  bool reaches = hit && (hit == target || target->IsAncestorOf(hit) || hit->IsAncestorOf(target));
  if (!reaches) {
    transcript_.Event("tap " + c.path + ": (" + Num(at.x) + "," + Num(at.y) + ") lands on " +
                      Describe(hit));
  }
  engine::TapAt(at.x, at.y);
  RunFrame(kFrameMs);
}

void Runner::TapPoint(double x, double y) {
  engine::TapAt(x, y);
  RunFrame(kFrameMs);
}

void Runner::Answer(const Command& c) {
  auto box = engine::CurrentMessageBox();
  if (!box) return ScriptError(c, "answer: no message box is open");
  if (!engine::AnswerMessageBox(c.button)) {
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

void Runner::Show() {
  const auto& display = engine::Display();
  transcript_.Print("device " + engine::Device().device_class + " " + Num(display.logical_width) +
                    "x" + Num(display.logical_height));
  transcript_.Print("time " + ClockText(engine::DeviceTime()) + " game " +
                    Num(engine::GameTimeMs()) + " ms");
  engine::Screen* screen = engine::CurrentScreen();
  if (screen) {
    transcript_.Print("screen " + screen->id() + " type " + screen->GetType() + " " +
                      engine::ScreenPhaseName(screen->phase()) +
                      (screen->IsPaused() ? " paused" : ""));
  } else {
    transcript_.Print("screen none");
  }
  if (engine::IsLoading()) {
    // The initial loading has no target of its own: it opens the screen the save names.
    const std::string target = engine::LoadingScreenId();
    transcript_.Print((target.empty() ? std::string("initial loading") : "loading " + target) +
                      " step " + std::to_string(engine::CurrentStepIndex() + 1) + " of " +
                      std::to_string(engine::StepCount()));
  }
  std::vector<std::string> dialogs;
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
    dialogs.push_back(d->id() + " (" + engine::ViewStateName(d->GetViewState()) + ")");
  }
  transcript_.Print("dialogs " + (dialogs.empty() ? std::string("none") : Joined(dialogs)));
  if (auto box = engine::CurrentMessageBox()) transcript_.Print(BoxLine(*box));
  transcript_.Print(engine::DumpTree(engine::Stage(), /*skip_hidden=*/true));
}

void Runner::Save() {
  std::optional<std::string> text;
  if (entries_.save_text) {
    where_ = "save";
    engine::Guard([&] { text = entries_.save_text(); });
  }
  if (!text) {
    transcript_.Print("save: no save yet");
    return;
  }
  transcript_.Print("save:");
  transcript_.Print(*text);
}

void Runner::PollNotices() {
  if (auto box = engine::CurrentMessageBox(); box && box->id != last_box_id_) {
    last_box_id_ = box->id;
    transcript_.Event(BoxLine(*box));
  }
  // Dialogs opened or closed at once (no hooks, no events) and dialogs deleted while open.
  std::vector<std::string> now;
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) now.push_back(d->id());
  for (auto it = open_dialogs_.begin(); it != open_dialogs_.end();) {
    auto found = std::find(now.begin(), now.end(), *it);
    if (found == now.end()) {
      transcript_.Event("dialog closed " + *it);
      it = open_dialogs_.erase(it);
    } else {
      now.erase(found);
      ++it;
    }
  }
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) {
    auto found = std::find(now.begin(), now.end(), d->id());
    if (found == now.end() || !d->IsOpened()) continue;
    now.erase(found);
    open_dialogs_.push_back(d->id());
    transcript_.Event("dialog opened " + d->id());
  }
}

void Runner::ScriptError(const Command& c, const std::string& message) {
  transcript_.ScriptError(c.line, message);
}

int Runner::ExitCode() const {
  if (game_failed_ || transcript_.game_errors() > 0) return kExitGameFailed;
  if (transcript_.script_errors() > 0) return kExitScriptErrors;
  return kExitOk;
}

}  // namespace qm::app
