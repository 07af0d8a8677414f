// The runner in a window: the frames shown as they run, and, after the script, the player's own
// input made into the script's commands, so that the transcript names what the player did and
// --record keeps it as a script that replays the session. A tap (a press that moved less than
// the tap threshold) is played at its release as `tap PATH` (on a button) or `tap X Y`; a drag goes
// to the game live from the moment it leaves the threshold and is named once released; a frame's
// wheel notches and two-finger moves make one `pinch`, its pointer moves one `hover` (`hover off`
// once the pointer leaves the picture); the frames between acts make the wait before the next. The
// right button's finger rests where it went down, and the pointer with the other button held
// is the finger that moves against it.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "app/installation.h"
#include "app/runner.h"
#include "app/widget_paths.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/tree_dump.h"

namespace qm::app {
namespace {

// The least span of two fingers: two fingertips side by side.
constexpr double kLeastSpan = 2 * engine::kTapThreshold;
// The frames the wheel or the touchpad rests before their pinch is over.
constexpr int kWheelRestFrames = 15;

std::string PointText(engine::Point p) {
  return engine::DumpNumber(p.x) + " " + engine::DumpNumber(p.y);
}

double Distance(engine::Point a, engine::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double Span(engine::Point a, engine::Point b) {
  return std::max(kLeastSpan, Distance(a, b));
}

}  // namespace

bool Runner::OpenWindow() {
  if (!options_.window) return true;
  std::string error;
  window_ = engine::WindowView::Open("Quill Marsh", &error);
  if (window_) {
    OpenSound();
    return true;
  }
  game_failed_ = true;
  transcript_.Print("error: --window: " + error);
  return false;
}

void Runner::OpenSound() {
  const std::string folder = FindSoundFolder(options_.game_folder, ProgramPath());
  std::string error = "the sounds are not drawn (no sound/ folder beside assets/)";
  if (!folder.empty()) sound_card_ = engine::AudioDevice::Open(engine::AudioMixer::kRate, &error);
  if (!sound_card_) {
    std::fprintf(stderr, "--window: %s; the game plays silent\n", error.c_str());
    return;
  }
  engine::AudioDevice* card = sound_card_.get();
  mixer_ = std::make_unique<engine::AudioMixer>(
      folder,
      [card](const std::int16_t* samples, std::size_t count) { card->Queue(samples, count); });
  engine::AddAudioOutput(*mixer_);
}

void Runner::CloseSound() {
  if (mixer_) engine::RemoveAudioOutput(*mixer_);
  mixer_.reset();
  sound_card_.reset();
}

bool Runner::Closing() const {
  return engine::Display().close_requested || window_closed_;
}

void Runner::ShowFrame() {
  if (!window_) return;
  window_->SetTitle(engine::Display().window_title);
  window_->Show();
  if (player_turn_) return;
  // While the script plays, the player only watches: closing the window is heard.
  for (const engine::WindowEvent& e : window_->TakeEvents())
    if (e.kind == engine::WindowEventKind::Close) window_closed_ = true;
}

void Runner::PlayerTurn() {
  player_turn_ = true;
  while (!Closing() && !exited_) {
    if (!transcript_.holding()) transcript_.Hold();
    acted_ = false;
    for (const engine::WindowEvent& e : window_->TakeEvents()) {
      HandlePlayer(e);
      if (Closing() || exited_) break;
    }
    if (!Closing() && !exited_) FinishGestures();
    if (Closing() || exited_) break;
    if (!acted_) {
      RunFrame(kFrameMs);
      if (finger_.dragging) {
        ++finger_.frames;
      } else if (pinch_.on) {
        ++pinch_.frames;
        ++pinch_.resting;
      } else {
        ++idle_frames_;
      }
    }
  }
  // Closing the window quits as the exit dialog's yes does: the exit step saves first.
  if (window_closed_ && !exited_) {
    window_closed_ = false;
    EndPinch();
    Act("quit");
  }
  EndIdle();
  player_turn_ = false;
}

void Runner::HandlePlayer(const engine::WindowEvent& e) {
  using Kind = engine::WindowEventKind;
  // Anything but more of the pinch, or the pointer's moving, ends the pinch in progress.
  if (e.kind != Kind::Zoom && e.kind != Kind::Move && e.kind != Kind::SecondMove) EndPinch();
  switch (e.kind) {
    case Kind::Close:
      window_closed_ = true;
      break;
    case Kind::Back:
      Act("key back");
      break;
    case Kind::FocusLost:
      // Another window takes the mouse: its buttons' releases go there.
      LiftFingers();
      focus_lost_ = true;
      Act("focus lost");
      break;
    case Kind::FocusGained:
      // The window gains its focus as it opens: only a focus lost before comes back.
      if (focus_lost_) Act("focus gained");
      focus_lost_ = false;
      break;
    case Kind::Press:
      if (!e.inside) break;
      // A press with the finger still down: its release went elsewhere.
      if (finger_.down) LiftFingers();
      finger_ = Finger{true, false, e.at, e.at, TapPathAt(e.at), 0};
      if (second_.down) PairFingers(e.at);
      break;
    case Kind::Move:
    case Kind::SecondMove:
      if (finger_.down && second_.down) {
        PinchTo(e.at);
        break;
      }
      // The resting finger alone: nothing moves.
      if (second_.down) break;
      if (!finger_.down) {
        hover_off_ = !e.inside;
        hover_ = e.inside ? std::optional<engine::Point>(e.at) : std::nullopt;
        break;
      }
      finger_.at = e.at;
      if (finger_.dragging) {
        engine::MoveTo(e.at.x, e.at.y);
      } else if (Distance(finger_.from, e.at) > engine::kTapThreshold) {
        // A drag: the wait before it is over, and the game follows the finger from here.
        EndIdle();
        transcript_.Hold();
        finger_.dragging = true;
        engine::PressAt(finger_.from.x, finger_.from.y);
        engine::MoveTo(e.at.x, e.at.y);
      }
      break;
    case Kind::Release: {
      if (!finger_.down) break;
      const Finger finger = finger_;
      finger_ = Finger{};
      // One of two fingers lifted: the pinch is over; the other rests on.
      if (finger.pinching) break;
      if (!finger.dragging) {
        Act(finger.path.empty() ? "tap " + PointText(finger.from) : "tap " + finger.path);
        break;
      }
      EndDrag(finger, e.at);
      break;
    }
    case Kind::SecondPress:
      // A drag in progress stays a drag.
      if (!e.inside || second_.down || finger_.dragging) break;
      second_ = SecondFinger{true, finger_.down ? finger_.from : e.at, std::nullopt, 0};
      if (finger_.down) PairFingers(e.at);
      break;
    case Kind::SecondRelease:
      // The pinch is over; the left finger, still down, is no tap when it lifts.
      second_ = SecondFinger{};
      break;
    case Kind::Leave:
      if (!finger_.down && !second_.down) {
        hover_.reset();
        hover_off_ = true;
      }
      break;
    case Kind::Zoom:
      if (e.inside) ZoomBy(e.at, e.factor);
      break;
  }
}

void Runner::EndDrag(const Finger& finger, engine::Point at) {
  engine::ReleaseAt(at.x, at.y);
  RunFrame(kFrameMs);
  EndLive("drag " + PointText(finger.from) + " " + PointText(at) + " " +
          std::to_string((finger.frames + 1) * int(kFrameMs)));
}

void Runner::LiftFingers() {
  const Finger finger = finger_;
  finger_ = Finger{};
  second_ = SecondFinger{};
  // A drag ends where the finger was last seen; a tap that never lifted is none.
  if (finger.dragging) EndDrag(finger, finger.at);
}

void Runner::PairFingers(engine::Point moving) {
  finger_.pinching = true;
  second_.centre = engine::Point{(second_.rest.x + moving.x) / 2, (second_.rest.y + moving.y) / 2};
  second_.span = Span(second_.rest, moving);
}

void Runner::PinchTo(engine::Point at) {
  const double span = Span(second_.rest, at);
  ZoomBy(*second_.centre, span / second_.span);
  second_.span = span;
}

void Runner::ZoomBy(engine::Point centre, double factor) {
  if (!pinch_.on) {
    // A pinch: the wait before it is over, and the game follows it from here.
    EndIdle();
    transcript_.Hold();
    pinch_ = LivePinch{true, centre};
    engine::PinchBegin(centre);
  }
  pinch_.factor *= factor;
  pinch_.resting = 0;
  engine::PinchUpdate(pinch_.factor);
}

void Runner::EndPinch() {
  if (!pinch_.on) return;
  const LivePinch pinch = pinch_;
  pinch_ = LivePinch{};
  // To four decimals, as the script writes it and reads it back; the pinch ends on that.
  const std::string factor = fmt::format("{:.4f}", std::max(0.0001, pinch.factor));
  engine::PinchUpdate(*ParseDecimal(factor));
  engine::PinchEnd();
  RunFrame(kFrameMs);
  EndLive("pinch " + PointText(pinch.centre) + " " + factor + " " +
          std::to_string((pinch.frames + 1) * int(kFrameMs)));
}

void Runner::EndLive(const std::string& line) {
  Record(line);
  transcript_.Release(line);
  ReportAmounts(true);
  if (std::optional<Command> c = ParseCommandLine(line, recorded_lines_).command) PictureAfter(*c);
  acted_ = true;
}

void Runner::FinishGestures() {
  // The wheel and the touchpad have rested: their pinch is over.
  if (pinch_.on && !(finger_.down && second_.down) && pinch_.resting >= kWheelRestFrames)
    EndPinch();
  // The pointer's rest is played once the pinch is over.
  if (pinch_.on) return;
  if (!finger_.down && !second_.down) {
    if (hover_off_ && hovered_) {
      // Off the picture nothing lies under the pointer: an edge strip stops scrolling.
      hovered_.reset();
      Act("hover off");
    } else if (hover_ && hover_ != hovered_) {
      hovered_ = hover_;
      Act("hover " + PointText(*hover_));
    }
  }
  hover_.reset();
  hover_off_ = false;
}

void Runner::Act(const std::string& text) {
  EndIdle();
  ParsedLine parsed = ParseCommandLine(text, recorded_lines_ + 1);
  Record(text);
  transcript_.Command(text);
  if (!parsed.ok()) {
    transcript_.ScriptError(parsed.line, parsed.error);
  } else {
    Execute(*parsed.command);
    ReportAmounts(true);
    PictureAfter(*parsed.command);
  }
  acted_ = true;
}

void Runner::EndIdle() {
  if (idle_frames_ == 0) {
    if (transcript_.holding()) transcript_.Release("");
    return;
  }
  const std::string wait = "wait " + std::to_string(idle_frames_ * int(kFrameMs));
  idle_frames_ = 0;
  Record(wait);
  transcript_.Release(wait);
  ReportAmounts(true);
  if (std::optional<Command> c = ParseCommandLine(wait, recorded_lines_).command) PictureAfter(*c);
}

std::string Runner::TapPathAt(engine::Point at) {
  // A button reacts alike wherever it is tapped; a surface (an entity holder, a track bar, a
  // scene's picture) answers the point itself, which its middle would not be.
  const auto* hit = dynamic_cast<const engine::Button*>(engine::HitTestStage(at.x, at.y));
  if (!hit) return {};
  const auto paths = WidgetPaths();
  const auto found = paths.find(hit);
  return found != paths.end() && found->second.tappable ? found->second.path : std::string();
}

}  // namespace qm::app
