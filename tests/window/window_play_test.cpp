// The game in a window under the suite's X server (the test program runs under xvfb-run): a
// player's mouse, keys and close put into the window's event queue between frames, as SDL
// delivers them. The window's pixels against what `png` writes of the same state, the save after
// the window is closed in a scene, and a recorded session replayed to the same transcript.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/game_play.h"
#include "app/options.h"
#include "app/program.h"
#include "app/runner.h"
#include "app/scene_entry.h"
#include "app/widget_paths.h"
#include "engine/audio_device.h"
#include "engine/audio_mixer.h"
#include "engine/clock.h"
#include "engine/dialog.h"
#include "engine/files.h"
#include "engine/picture.h"
#include "engine/screen.h"
#include "engine/screen_loader.h"
#include "engine/screenshot.h"
#include "engine/stage.h"
#include "engine/widget.h"
#include "engine/window_view.h"
#include "engine/zoom_view.h"
#include "services/local_friends.h"
#include "services/services.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// What the player does between two frames: once `ready` holds (none: at once) and `frames`
// frames more have run, `act`.
struct Step {
  int frames = 1;
  std::function<void()> act;
  std::function<bool()> ready;
};

// The player at the window: its steps in order, one due step a frame.
class Player {
 public:
  void Then(int frames, std::function<void()> act, std::function<bool()> ready = nullptr) {
    steps_.push_back({frames, std::move(act), std::move(ready)});
  }
  // Between two frames: the writing threads finish (a window's idle time is long enough for
  // them), then the step that is due acts.
  void BetweenFrames() {
    engine::WaitForAllFileWrites();
    if (auto* friends = dynamic_cast<services::LocalFriends*>(&services::Friends()))
      friends->FinishWrites();
    if (steps_.empty()) return;
    ++frames_;
    if (++waited_ > kGiveUpFrames) {
      ADD_FAILURE() << "a step of the player never became ready; the window is closed";
      steps_.clear();
      Close();
      return;
    }
    Step& step = steps_.front();
    if (step.ready && !step.ready()) return;
    step.ready = nullptr;
    if (--step.frames > 0) return;
    std::function<void()> act = std::move(step.act);
    steps_.pop_front();
    waited_ = 0;
    act();
  }

  // The window's pixel of a point of the logical screen, where the window shows the picture.
  static SDL_Point PixelOf(engine::Point at) {
    const engine::Point stage = engine::StageSize();
    const engine::Point device = engine::DeviceScreenSize();
    const engine::Rect fit = window ? window->Fit() : engine::Rect{0, 0, device.x, device.y};
    return {int(std::floor(fit.x + at.x * fit.w / stage.x)),
            int(std::floor(fit.y + at.y * fit.h / stage.y))};
  }

  static void Button(Uint32 type, Uint8 button, engine::Point at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    const SDL_Point p = PixelOf(at);
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
  }
  static void Motion(engine::Point at, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = buttons;
    const SDL_Point p = PixelOf(at);
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
  }
  static void Click(engine::Point at) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at);
  }
  // A click on the middle of the widget at a tap path, where the screen shows it.
  static void ClickPath(const std::string& path) {
    engine::PathResult found = ResolveTapPath(path);
    ASSERT_NE(found.widget, nullptr) << path << ": " << found.error;
    Click(engine::WidgetToStagePoint(*found.widget, found.widget->rect().Center()));
  }
  static void Close() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  // Notches of the wheel (away from the player: positive) with the pointer at the point.
  static void Wheel(engine::Point at, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.preciseY = float(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    const SDL_Point p = PixelOf(at);
    e.wheel.mouseX = p.x;
    e.wheel.mouseY = p.y;
    SDL_PushEvent(&e);
  }
  // Two fingers on a touchpad drawn apart (or together, below 0) by a part of its diagonal.
  static void TouchpadPinch(float by) {
    SDL_Event e{};
    e.type = SDL_MULTIGESTURE;
    e.mgesture.numFingers = 2;
    e.mgesture.dDist = by;
    SDL_PushEvent(&e);
  }
  static void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  // A change of the window's own (focus lost or gained, the pointer leaving it).
  static void WindowChange(SDL_WindowEventID change) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = Uint8(change);
    SDL_PushEvent(&e);
  }
  // A drag of the left button over a few frames, from one point by a distance, both given in
  // parts of the logical screen's sides.
  void Drag(engine::Point from, engine::Point by) {
    auto at = [from, by](double part) {
      const engine::Point size = engine::StageSize();
      return engine::Point{std::round((from.x + by.x * part) * size.x),
                           std::round((from.y + by.y * part) * size.y)};
    };
    Then(1, [at] { Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at(0)); });
    for (int i = 1; i <= 4; ++i) Then(1, [at, i] { Motion(at(i / 4.0), SDL_BUTTON_LMASK); });
    Then(1, [at] { Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at(1)); });
  }

  bool done() const { return steps_.empty(); }
  int frames() const { return frames_; }
  // The runner's window, once open, and the runner (one session plays at a time).
  static inline engine::WindowView* window = nullptr;
  static inline const Runner* runner = nullptr;

 private:
  static constexpr int kGiveUpFrames = 2000;
  std::deque<Step> steps_;
  int frames_ = 0;
  int waited_ = 0;
};

// The screen `id` stands: faded in, no loading view on top.
bool Stands(const std::string& id) {
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen || screen->GetId() != id || !screen->IsFadeInCompleted()) return false;
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
    if (d->id() == "loading_view") return false;
  return true;
}

bool DialogOpen(const std::string& id) {
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
    if (d->id() == id) return true;
  return false;
}

// The dialog `id` is open and its opening is over.
bool DialogStands(const std::string& id) {
  for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage()))
    if (d->id() == id) return d->IsOpened();
  return false;
}

// The player's road to the town map: the splash's skip button, then the map standing.
void ToTheMap(Player& player) {
  player.Then(
      2, [] { Player::ClickPath("skip_btn"); },
      [] { return ResolveTapPath("skip_btn").widget != nullptr; });
  player.Then(
      10, [] {}, [] { return Stands("SelectorScreen"); });
}

constexpr const char* kHouse = "railway_station_cnt.house_big_btn";
constexpr const char* kHouseDialog = "railway_station_dlg";
constexpr const char* kPlatform = "railway_station_dlg.PlatformLocation_object.location_btn";

// The town map's house opened; then its location's play button, and frames until the scene
// stands.
void IntoThePlatform(Player& player) {
  player.Then(1, [] { Player::ClickPath(kHouse); });
  player.Then(
      30, [] { Player::ClickPath(kPlatform); }, [] { return DialogOpen(kHouseDialog); });
  player.Then(
      10, [] {}, [] { return Stands("PlatformLocation"); });
}

struct Session {
  int code = -1;
  std::string out;
  int drawn = 0;
  int skipped = 0;
};

Options WindowOptions(const TempDir& home) {
  Options options;
  options.home = home.File("home");
  options.service = testing::OwnServiceFolder(home);
  options.game_folder = QM_SOURCE_DIR;
  options.clock_seconds = *ParseClock(kDefaultClock);
  options.hold_tutorial = true;
  options.hold_daily_award = true;
  options.window = true;
  options.pace = Pace::Window;
  return options;
}

// An environment variable set for a while, then as it was.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The sound card of a window session: SDL's silent one, unless a test chose another.
void SilentCardUnlessChosen() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// Plays the script, then the player's steps, in a window.
Session PlayInTheWindow(const Options& options, Player& player, std::istream& in) {
  SilentCardUnlessChosen();
  std::ostringstream transcript;
  Runner runner(options, GameEntryPoints(), transcript);
  Session session;
  runner.SetBetweenFrames([&] {
    player.window = runner.window();
    player.runner = &runner;
    if (player.window) {
      session.drawn = player.window->drawn();
      session.skipped = player.window->skipped();
    }
    player.BetweenFrames();
  });
  session.code = runner.Play(in);
  session.out = transcript.str();
  testing::ExpectEveryChangeTold(session.out);
  Player::window = nullptr;
  Player::runner = nullptr;
  return session;
}

Session PlayInTheWindow(const Options& options, Player& player, const std::string& script = "") {
  std::istringstream in(script);
  return PlayInTheWindow(options, player, in);
}

// The transcript with the test's home folder named HOME: two sessions' homes differ, nothing
// else may.
std::string SameHome(std::string text, const TempDir& home) {
  for (std::size_t at; (at = text.find(home.path().string())) != std::string::npos;)
    text.replace(at, home.path().string().size(), "HOME");
  return text;
}

// A recording replays to the live session's transcript, in a window and headless on the
// script's own time.
void ExpectReplaysAlike(const Options& live_options, const std::string& recording,
                        const Session& live, const TempDir& live_home) {
  TempDir again;
  Options replay = live_options;
  replay.home = again.File("home");
  replay.service = testing::OwnServiceFolder(again);
  replay.record.reset();
  Player watcher;
  const Session replayed = PlayInTheWindow(replay, watcher, recording);
  EXPECT_EQ(replayed.code, kExitOk);
  EXPECT_EQ(SameHome(replayed.out, again), SameHome(live.out, live_home));

  TempDir headless;
  Options plain = replay;
  plain.home = headless.File("home");
  plain.service = testing::OwnServiceFolder(headless);
  plain.window = false;
  plain.pace = Pace::Virtual;
  std::istringstream in(recording);
  std::ostringstream transcript;
  Runner runner(plain, GameEntryPoints(), transcript);
  EXPECT_EQ(runner.Play(in), kExitOk);
  testing::ExpectEveryChangeTold(transcript.str());
  // Headless nothing is mixed: the window's sounds are the same requests, heard.
  EXPECT_EQ(runner.mixer(), nullptr);
  EXPECT_EQ(SameHome(transcript.str(), headless), SameHome(live.out, live_home));
}

// The zoom view at a tap path; the test stops when there is none.
engine::ZoomView* ZoomAt(const std::string& path) {
  auto* zoom = dynamic_cast<engine::ZoomView*>(ResolveTapPath(path).widget);
  EXPECT_NE(zoom, nullptr) << path;
  return zoom;
}

constexpr const char* kMapZoom = "background_container.zoom_container";
constexpr const char* kSceneZoom = "scene.zoom_container";

// How many pixels of the window differ from the picture's (its screen, above the legend band).
int DifferingPixels(const engine::Picture& window, const engine::Picture& png) {
  if (window.width() != png.width() || window.height() > png.height()) return -1;
  int differing = 0;
  for (int y = 0; y < window.height(); ++y)
    for (int x = 0; x < window.width(); ++x)
      if (window.Pixel(x, y) != png.Pixel(x, y)) ++differing;
  return differing;
}

class WindowPlayTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

// The window on a tablet and on a phone (drawn at twice its logical size): a tap on a house,
// the house dialog's close button and a drag of the map, made with the mouse; what the window
// shows then is what `png` writes, pixel for pixel, and the transcript names the player's acts.
struct DeviceCase {
  const char* name;
  const char* device_class;
  int width;
  int height;
};

void PrintTo(const DeviceCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowPixelsTest : public ::testing::TestWithParam<DeviceCase> {};

// The first house of the town map whose button the screen shows ("railway_station"), as the
// names of its container and its dialog begin; empty when none is in view.
std::string HouseInView() {
  const engine::Point size = engine::StageSize();
  for (const auto& [widget, path] : WidgetPaths()) {
    const std::string tail = "_cnt.house_big_btn";
    if (path.path.size() <= tail.size() || !path.path.ends_with(tail) || !path.tappable) continue;
    const engine::Point at = engine::WidgetToStagePoint(*widget, widget->rect().Center());
    if (at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y)
      return path.path.substr(0, path.path.size() - tail.size());
  }
  return {};
}

TEST_P(WindowPixelsTest, AfterAHouseAndADragTheWindowShowsWhatPngWrites) {
  TempDir dir;
  Options options = WindowOptions(dir);
  options.device_class = GetParam().device_class;
  options.device_width = GetParam().width;
  options.device_height = GetParam().height;
  Player player;
  ToTheMap(player);
  std::string house;
  player.Then(1, [&] {
    house = HouseInView();
    ASSERT_FALSE(house.empty());
    Player::ClickPath(house + "_cnt.house_big_btn");
  });
  player.Then(
      30, [&] { Player::ClickPath(house + "_dlg.cancel_btn"); },
      [&] { return DialogOpen(house + "_dlg"); });
  player.Then(
      30, [] {}, [&] { return !DialogOpen(house + "_dlg"); });
  player.Drag({0.6, 0.4}, {-0.15, -0.1});
  int differing = -2;
  std::string sizes;
  player.Then(40, [&] {
    const engine::Picture png = engine::TakeLabelledScreenshot();
    // The picture the window was last given is what it shows.
    engine::Picture shown = player.window->ReadPixels();
    sizes = std::to_string(shown.width()) + "x" + std::to_string(shown.height()) + " against " +
            std::to_string(png.width()) + "x" + std::to_string(png.height());
    differing = DifferingPixels(shown, png);
    Player::Close();
  });
  const Session session = PlayInTheWindow(options, player);
  EXPECT_EQ(session.code, kExitOk) << session.out;
  EXPECT_EQ(differing, 0) << sizes;
  EXPECT_NE(session.out.find("> tap " + house + "_cnt.house_big_btn\n"), std::string::npos)
      << session.out;
  EXPECT_NE(session.out.find("> tap " + house + "_dlg.cancel_btn\n"), std::string::npos);
  EXPECT_NE(session.out.find("dialog closed " + house + "_dlg"), std::string::npos);
  EXPECT_NE(session.out.find("\n> drag "), std::string::npos) << session.out;
  EXPECT_NE(session.out.find("\n> quit\n"), std::string::npos) << session.out;
  // The map at rest draws nothing again.
  EXPECT_GT(session.skipped, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, WindowPixelsTest,
                         ::testing::Values(DeviceCase{"Tablet", "tablet", 1024, 768},
                                           DeviceCase{"Phone", "smartphone", 1136, 640}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the window in the middle of a scene quits as the exit dialog's yes does: the save
// on disk is whole (its checksum holds) and keeps the entry the scene cost and what was found.
TEST_F(WindowPlayTest, ClosingTheWindowInASceneKeepsTheSave) {
  Options options = WindowOptions(dir_);
  Player player;
  ToTheMap(player);
  IntoThePlatform(player);
  double energy = -1;
  int found = 0;
  player.Then(5, [&] {
    std::string why;
    std::optional<FindTarget> target = NextFind(why);
    ASSERT_TRUE(target) << why;
    Player::Click(target->at);
    ++found;
  });
  player.Then(20, [&] {
    energy = testing::NumberAt(LiveSave(), {"energy", "__value"});
    Player::Close();
  });
  const Session session = PlayInTheWindow(options, player);
  EXPECT_EQ(session.code, kExitOk) << session.out;
  EXPECT_NE(session.out.find("\n> quit\n"), std::string::npos) << session.out;
  const std::string file = dir_.File("home/data/user.tbl");
  const std::string text = TempDir::Read(file);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(TempDir::Read(file + ".crc"), engine::ChecksumText(text));
  SaveReadResult read = ReadSaveText(text, file);
  ASSERT_TRUE(read) << read.error;
  EXPECT_GT(energy, 0);
  EXPECT_EQ(testing::NumberAt(read.root, {"energy", "__value"}), energy);
  EXPECT_EQ(found, 1);
}

// A recorded session (the map, a house, the Platform played to its result and back to the map,
// then the window closed) replays from its recording to the same transcript, in a window and
// headless.
TEST_F(WindowPlayTest, ARecordedSessionReplaysToTheSameTranscript) {
  Options options = WindowOptions(dir_);
  options.record = dir_.File("session.qms");
  Player player;
  ToTheMap(player);
  IntoThePlatform(player);
  // Every thing found, one click each.
  std::function<void()> find_next;
  find_next = [&] {
    std::string why;
    if (std::optional<FindTarget> target = NextFind(why)) {
      Player::Click(target->at);
      player.Then(30, find_next);
    } else {
      player.Then(
          1, [] { Player::ClickPath("ho_complete_dlg.complete_level_ok_btn"); },
          [] { return ResolveTapPath("ho_complete_dlg.complete_level_ok_btn").widget; });
      player.Then(
          30, [] { Player::Close(); }, [] { return Stands("SelectorScreen"); });
    }
  };
  player.Then(5, [&] { find_next(); });
  const Session live = PlayInTheWindow(options, player);
  ASSERT_EQ(live.code, kExitOk) << live.out;
  EXPECT_NE(live.out.find("screen PlatformLocation"), std::string::npos) << live.out;
  EXPECT_NE(live.out.find("dialog opened ho_complete_dlg"), std::string::npos) << live.out;
  const std::string recording = TempDir::Read(dir_.File("session.qms"));
  ASSERT_NE(recording.find("tap " + std::string(kHouse) + "\n"), std::string::npos) << recording;
  // Kept in the test's XML report (--gtest_output=xml) for a reader of the session.
  RecordProperty("recording", recording);

  ExpectReplaysAlike(options, recording, live, dir_);
}

// Every input kind of a mouse and a keyboard on the town map, as the game hears it and as the
// recording keeps it: the wheel and a touchpad pinch zoom about the pointer, the right button's
// finger rests while the left one spreads from it and comes back, Escape closes the house
// dialog, the focus goes and comes back, the pointer hovers and leaves the window. The recorded
// session replays to the same transcript.
TEST_F(WindowPlayTest, EveryInputKindReachesTheGameAndReplays) {
  Options options = WindowOptions(dir_);
  options.record = dir_.File("session.qms");
  Player player;
  ToTheMap(player);
  const engine::Point middle{512, 384};
  double before = 0;
  auto scale = [] {
    engine::ZoomView* zoom = ZoomAt(kMapZoom);
    return zoom ? zoom->scale() : -1;
  };
  // Each gesture, then the map's scale against the one before it: above (true) or below.
  auto then_zoomed = [&](const char* what, bool in, std::function<void()> gesture) {
    player.Then(1, [&before, scale, gesture] {
      before = scale();
      gesture();
    });
    player.Then(20, [&before, scale, what, in] {
      if (in) {
        EXPECT_GT(scale(), before) << what;
      } else {
        EXPECT_LT(scale(), before) << what;
      }
    });
  };
  then_zoomed("the wheel away", true, [middle] { Player::Wheel(middle, 2); });
  then_zoomed("the wheel back", false, [middle] { Player::Wheel(middle, -1); });
  then_zoomed("a touchpad spread", true, [] { Player::TouchpadPinch(0.05f); });
  then_zoomed("a touchpad pinch", false, [] { Player::TouchpadPinch(-0.05f); });
  // The right button down at one point; the pointer moves on to the left button's press, which
  // then spreads from the resting finger, and comes back towards it.
  const engine::Point rest{420, 380}, press{520, 380}, spread{640, 380}, near{470, 380};
  player.Then(1, [rest, press] {
    Player::Motion(rest, 0);
    Player::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, rest);
    Player::Motion(press, SDL_BUTTON_RMASK);
    Player::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, press);
  });
  then_zoomed("two fingers spread", true,
              [spread] { Player::Motion(spread, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK); });
  then_zoomed("two fingers pinched", false,
              [near] { Player::Motion(near, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK); });
  player.Then(1, [near] {
    Player::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, near);
    Player::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, near);
  });
  player.Then(10, [&] { Player::ClickPath(kHouse); });
  player.Then(
      30, [] { Player::Key(SDLK_ESCAPE); }, [] { return DialogOpen(kHouseDialog); });
  player.Then(30, [] { EXPECT_FALSE(DialogOpen(kHouseDialog)); });
  // The focus goes in the middle of a drag, the left button's release with it: the drag ends
  // where the finger was, and the next press is a press of its own.
  player.Then(1, [] {
    Player::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {600, 300});
    Player::Motion({560, 280}, SDL_BUTTON_LMASK);
  });
  player.Then(3, [] { Player::WindowChange(SDL_WINDOWEVENT_FOCUS_LOST); });
  player.Then(5, [] { Player::WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED); });
  player.Then(5, [] { Player::Click({150, 650}); });  // the river, where no house stands
  player.Then(5, [] { Player::Motion({300, 200}, 0); });
  player.Then(5, [] { Player::WindowChange(SDL_WINDOWEVENT_LEAVE); });
  player.Then(5, [] { Player::Close(); });
  const Session live = PlayInTheWindow(options, player);
  ASSERT_EQ(live.code, kExitOk) << live.out;
  const std::string recording = TempDir::Read(dir_.File("session.qms"));
  for (const char* line :
       {"\npinch 512 384 1.5625 ", "\npinch 512 384 0.8000 ", "\nkey back\n", "\nfocus lost\n",
        "\nfocus gained\n", "\nhover 300 200\n", "\nhover off\n", "\nquit\n"})
    EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
  // The two fingers about their middle at the left button's press.
  EXPECT_NE(recording.find("\npinch 470 380 "), std::string::npos) << recording;
  EXPECT_NE(recording.find("\ndrag 600 300 560 280 "), std::string::npos) << recording;
  EXPECT_LT(recording.find("\ndrag 600 300 560 280 "), recording.find("\nfocus lost\n"));
  EXPECT_NE(recording.find("\ntap 150 650\n"), std::string::npos) << recording;
  EXPECT_NE(live.out.find("dialog closed " + std::string(kHouseDialog)), std::string::npos);
  RecordProperty("recording", recording);
  ExpectReplaysAlike(options, recording, live, dir_);
}

// Escape and Backspace on every kind of dialog a player opens from the town map do what its
// close button does: the dialog closes and the map stands with what was open before.
struct BackCase {
  const char* dialog;
  const char* opener;  // the button that opens it; none: the back key on the bare map
  const char* close;
};

TEST_F(WindowPlayTest, EscapeAndBackspaceCloseEveryDialogAsItsCloseButton) {
  const BackCase cases[] = {
      {"sys_options_dlg", "sel_bottom_pnl.options_btn", "sys_options_dlg.close_btn"},
      {"inventory_dlg", "sel_bottom_pnl.inventory_btn", "inventory_dlg.close_btn"},
      {"achievements_dialog", "sel_bottom_pnl.achievements_btn", "achievements_dialog.close_btn"},
      {"collections_dlg", "sel_bottom_pnl.collections_btn", "collections_dlg.close_btn"},
      {"shop_main_dlg", "sel_bottom_pnl.main_shop_btn", "shop_main_dlg.close_btn"},
      {"not_available_dlg", "sel_bottom_pnl.diary_over_btn", "not_available_dlg.close_btn"},
      {"small_shop_dlg", "energy_cnt.buy_btn", "small_shop_dlg.close_btn"},
      {"friend_info_dialog", "experience_cnt.user_info_dlg_btn", "friend_info_dialog.close_btn"},
      {"monetization_dlg", "money_cnt.money_cnt.buy_money_btn", "monetization_dlg.close_btn"},
      {kHouseDialog, kHouse, "railway_station_dlg.cancel_btn"},
      {"exit_game_dlg", nullptr, "exit_game_dlg.close_btn"},
  };
  Options options = WindowOptions(dir_);
  Player player;
  ToTheMap(player);
  std::vector<std::string> at_rest;
  auto open_ids = [] {
    std::vector<std::string> ids;
    for (engine::Dialog* d : engine::OpenDialogsIn(engine::Stage())) ids.push_back(d->id());
    return ids;
  };
  player.Then(1, [&] { at_rest = open_ids(); });
  // The two keys take turns over the dialogs; the close button follows each.
  bool escape = true;
  for (const BackCase& c : cases) {
    const std::string way[] = {escape ? "Escape" : "Backspace", "its close button"};
    const SDL_Keycode key = escape ? SDLK_ESCAPE : SDLK_BACKSPACE;
    escape = !escape;
    for (int i = 0; i < 2; ++i) {
      player.Then(1, [c] {
        if (c.opener) {
          Player::ClickPath(c.opener);
        } else {
          Player::Key(SDLK_ESCAPE);
        }
      });
      player.Then(
          10,
          [c, i, key] {
            if (i == 0) {
              Player::Key(key);
            } else {
              Player::ClickPath(c.close);
            }
          },
          [c] { return DialogStands(c.dialog); });
      player.Then(40, [&, c, why = std::string(c.dialog) + " by " + way[i]] {
        EXPECT_EQ(open_ids(), at_rest) << why;
        EXPECT_TRUE(Stands("SelectorScreen")) << why;
      });
    }
  }
  player.Then(1, [] { Player::Close(); });
  const Session session = PlayInTheWindow(options, player);
  EXPECT_EQ(session.code, kExitOk) << session.out;
}

// The window's focus is the game's: in a scene, losing it pauses the visit and writes the save;
// gaining it back leaves the pause to the player, whose Escape resumes.
TEST_F(WindowPlayTest, LosingTheFocusInASceneWritesTheSaveAndPauses) {
  Options options = WindowOptions(dir_);
  options.hold_tutorial = false;
  options.skip_tutorial = true;
  Player player;
  ToTheMap(player);
  // The notices of a first start past the tutorial, closed by the back key.
  for (const char* notice : {"download_need_content_download_dlg", "khvl_noregistration_dlg"})
    player.Then(
        10, [] { Player::Key(SDLK_ESCAPE); }, [notice] { return DialogStands(notice); });
  player.Then(
      30, [] {},
      [] {
        return !DialogOpen("download_need_content_download_dlg") &&
               !DialogOpen("khvl_noregistration_dlg");
      });
  // The map stands zoomed in here, the station under the bottom panel: the player draws it up.
  player.Drag({0.5, 0.6}, {0, -0.2});
  player.Then(20, [] {});
  IntoThePlatform(player);
  const std::string file = dir_.File("home/data/user.tbl");
  std::string saved_before;
  player.Then(5, [&] {
    saved_before = TempDir::Read(file);
    Player::WindowChange(SDL_WINDOWEVENT_FOCUS_LOST);
  });
  player.Then(20, [&] {
    EXPECT_TRUE(DialogOpen("pause_dlg"));
    const std::string saved = TempDir::Read(file);
    EXPECT_NE(saved, saved_before);
    EXPECT_EQ(TempDir::Read(file + ".crc"), engine::ChecksumText(saved));
    Player::WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  player.Then(20, [] {
    EXPECT_TRUE(DialogOpen("pause_dlg"));
    Player::Key(SDLK_ESCAPE);
  });
  player.Then(40, [] {
    EXPECT_FALSE(DialogOpen("pause_dlg"));
    EXPECT_TRUE(Stands("PlatformLocation"));
    Player::Close();
  });
  const Session session = PlayInTheWindow(options, player);
  EXPECT_EQ(session.code, kExitOk) << session.out;
  for (const char* line : {"\n> focus lost\n", "dialog opened pause_dlg", "\n> focus gained\n",
                           "\n> key back\n", "dialog closed pause_dlg"})
    EXPECT_NE(session.out.find(line), std::string::npos) << line << " in\n" << session.out;
}

// On a desktop store build the pointer at the screen's edge scrolls a zoomed scene; once it
// leaves the window the picture stands still.
TEST_F(WindowPlayTest, OnTheDesktopThePointerAtTheEdgeScrollsTheSceneUntilItLeaves) {
  Options options = WindowOptions(dir_);
  options.store = "mac";
  Player player;
  ToTheMap(player);
  IntoThePlatform(player);
  player.Then(5, [] { Player::Wheel({512, 300}, 6); });
  double centre = 0;
  player.Then(30, [&] {
    engine::ZoomView* zoom = ZoomAt(kSceneZoom);
    ASSERT_NE(zoom, nullptr);
    EXPECT_GT(zoom->scale(), zoom->min_scale());
    centre = zoom->CentrePoint().x;
    Player::Motion({3, 400}, 0);
  });
  player.Then(30, [&] {
    engine::ZoomView* zoom = ZoomAt(kSceneZoom);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->scroll_direction(), engine::ScrollDirection::Left);
    EXPECT_LT(zoom->CentrePoint().x, centre);
    Player::WindowChange(SDL_WINDOWEVENT_LEAVE);
  });
  player.Then(5, [&] {
    engine::ZoomView* zoom = ZoomAt(kSceneZoom);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->scroll_direction(), engine::ScrollDirection::None);
    Player::Close();
  });
  const Session session = PlayInTheWindow(options, player);
  EXPECT_EQ(session.code, kExitOk) << session.out;
  EXPECT_NE(session.out.find("\n> hover 3 400\n"), std::string::npos) << session.out;
  EXPECT_NE(session.out.find("\n> hover off\n"), std::string::npos) << session.out;
}

// Of the window's pixels where the picture lies, the share whose colour is off from the top
// `rows` of the picture `png` writes, scaled alike (bilinear), by more than `tolerance` in a
// channel; -1 when a pixel of the bars beside it is not black.
double ScaledOffShare(const engine::Picture& window, const engine::Rect& fit,
                      const engine::Picture& png, int rows, int tolerance) {
  auto sample = [&png, rows](double x, double y, int shift) {
    x = std::clamp(x, 0.0, png.width() - 1.0);
    y = std::clamp(y, 0.0, rows - 1.0);
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, png.width() - 1), y1 = std::min(y0 + 1, rows - 1);
    auto c = [&](int px, int py) { return double(png.Pixel(px, py) >> shift & 0xFF); };
    const double fx = x - x0, fy = y - y0;
    return (c(x0, y0) * (1 - fx) + c(x1, y0) * fx) * (1 - fy) +
           (c(x0, y1) * (1 - fx) + c(x1, y1) * fx) * fy;
  };
  int off = 0, inside = 0;
  for (int y = 0; y < window.height(); ++y) {
    for (int x = 0; x < window.width(); ++x) {
      const engine::Color shown = window.Pixel(x, y);
      const bool in_fit = x >= fit.x && x < fit.x + fit.w && y >= fit.y && y < fit.y + fit.h;
      if (!in_fit) {
        if ((shown & 0xFFFFFF) != 0) return -1;
        continue;
      }
      ++inside;
      const double sx = (x - fit.x + 0.5) * png.width() / fit.w - 0.5;
      const double sy = (y - fit.y + 0.5) * rows / fit.h - 0.5;
      for (int shift : {0, 8, 16}) {
        if (std::abs(sample(sx, sy, shift) - (shown >> shift & 0xFF)) > tolerance) {
          ++off;
          break;
        }
      }
    }
  }
  return inside ? double(off) / inside : -1;
}

// A window sized by the player wider than the picture's aspect: the picture scaled to fit, its
// aspect kept, black bars at its sides, and what it shows is what `png` writes scaled so (a
// channel within 48 of it on all but 2% of the pixels, the lines of labels and boxes being where
// two ways of scaling part); a click lands where the scaled picture shows the house.
TEST_F(WindowPlayTest, AResizedWindowShowsThePictureScaledWithBarsAtItsSides) {
  Options options = WindowOptions(dir_);
  Player player;
  ToTheMap(player);
  player.Then(1, [] { Player::window->Resize(1200, 600); });
  engine::Rect fit;
  double off = -2;
  player.Then(
      5,
      [&] {
        fit = Player::window->Fit();
        const engine::Picture png = engine::TakeLabelledScreenshot();
        const engine::Picture shown = Player::window->ReadPixels();
        ASSERT_EQ(shown.width(), 1200);
        ASSERT_EQ(shown.height(), 600);
        // The picture's own rows, above the legend band `png` adds below them.
        off = ScaledOffShare(shown, fit, png, int(engine::DeviceScreenSize().y), 48);
      },
      [] { return Player::window->Fit().w == 800; });
  player.Then(1, [] { Player::ClickPath(kHouse); });
  player.Then(
      30, [] { Player::Close(); }, [] { return DialogOpen(kHouseDialog); });
  const Session session = PlayInTheWindow(options, player);
  EXPECT_EQ(session.code, kExitOk) << session.out;
  EXPECT_EQ(fit.x, 200);
  EXPECT_EQ(fit.y, 0);
  EXPECT_EQ(fit.w, 800);
  EXPECT_EQ(fit.h, 600);
  EXPECT_GE(off, 0) << "a pixel of the bars is not black";
  EXPECT_LT(off, 0.02);
  EXPECT_NE(session.out.find("> tap " + std::string(kHouse) + "\n"), std::string::npos)
      << session.out;
}

// A device larger than the display (the notched phone's 2436x1125 on the 1280x1024 screen the
// tests run on) opens its window at the largest size of its shape that the display holds, on the
// display, the picture scaled into it as after a resize; a tap there reaches what it shows.
TEST_F(WindowPlayTest, ADeviceLargerThanTheDisplayOpensAtTheLargestSizeThatFits) {
  Options options = WindowOptions(dir_);
  options.device_class = "smartphone";
  options.device_width = 2436;
  options.device_height = 1125;
  Player player;
  ToTheMap(player);
  engine::Rect bounds;
  engine::Rect fit;
  std::string house;
  player.Then(1, [&] {
    bounds = Player::window->Bounds();
    fit = Player::window->Fit();
    house = HouseInView();
    ASSERT_FALSE(house.empty());
    Player::ClickPath(house + "_cnt.house_big_btn");
  });
  player.Then(
      30, [] { Player::Close(); }, [&] { return DialogOpen(house + "_dlg"); });
  const Session session = PlayInTheWindow(options, player);
  EXPECT_EQ(session.code, kExitOk) << session.out;
  EXPECT_EQ(bounds.w, 1280);
  EXPECT_EQ(bounds.h, std::floor(1125 * 1280.0 / 2436));
  EXPECT_GE(bounds.x, 0);
  EXPECT_GE(bounds.y, 0);
  EXPECT_LE(bounds.y + bounds.h, 1024);
  EXPECT_EQ(fit.x, 0);
  EXPECT_EQ(fit.w, bounds.w);
  EXPECT_NE(session.out.find("dialog opened " + house + "_dlg"), std::string::npos) << session.out;
}

// A script whose next line is written when the runner reads it, as a tester types each command
// at standard input after the last one played: a line can name what the screen shows by then.
class TypedScript : public std::streambuf {
 public:
  void Then(std::function<std::string()> line) { lines_.push_back(std::move(line)); }
  void Then(std::string line) {
    lines_.push_back([line] { return line; });
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (lines_.empty()) return traits_type::eof();
    current_ = lines_.front()() + "\n";
    lines_.pop_front();
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::deque<std::function<std::string()>> lines_;
  std::string current_;
};

// A tap at the left end (value 0) of a volume slider at its tap path.
std::string TapSliderToNought(const std::string& path) {
  engine::PathResult found = ResolveTapPath(path);
  if (!found.widget) return "# no slider " + path;
  const engine::Rect r = found.widget->rect();
  const engine::Point at = engine::WidgetToStagePoint(*found.widget, {r.x, r.y + r.h / 2});
  return "tap " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
}

// The game times that the transcript's `show`s give, in order.
std::vector<double> ShownGameTimes(const std::string& transcript) {
  std::vector<double> times;
  const std::regex line(R"(\ntime [^\n]* game (\d+) ms\n)");
  for (std::sregex_iterator at(transcript.begin(), transcript.end(), line), end; at != end; ++at)
    times.push_back(std::stod((*at)[1].str()));
  return times;
}

// The root of the mean square of a stretch of the card's output, from game time `from_ms` for
// `ms`, found in the output as the card placed the stream there; -1 where the card never played
// a sample of it or its file does not hold it.
double Loudness(const std::vector<std::int16_t>& output, const engine::StreamClock& clock,
                const engine::StreamPlacement& card, double from_ms, double ms) {
  const std::int64_t first = clock.SampleAt(from_ms);
  const std::int64_t count = std::int64_t(ms * engine::AudioMixer::kRate / 1000);
  double sum = 0;
  for (std::int64_t i = first; i < first + count; ++i) {
    const std::optional<std::int64_t> at = card.OutputSampleOf(i);
    if (!at || *at >= std::int64_t(output.size())) return -1;
    sum += double(output[*at]) * output[*at];
  }
  return count > 0 ? std::sqrt(sum / count) : -1;
}

// The window's sounds reach the sound card (SDL's disk driver, which writes what it plays to a
// file): on the town map a tap's sound is heard over the map's music, the map's music is heard
// alone once the options' sound slider is at 0, nothing once the music slider is at 0 too, and a
// tap's sound then is not heard although the transcript lists it. Each stretch is found at the
// game time that the transcript's `show` gives for it.
TEST_F(WindowPlayTest, TheMapsMusicAndATapsSoundReachTheSoundCardAndTheSlidersSilenceThem) {
  const std::string file = dir_.File("card.raw");
  ScopedEnvironment disk_driver("SDL_AUDIODRIVER", "disk");
  ScopedEnvironment output("SDL_DISKAUDIOFILE", file);
  // The disk is written faster than the sound plays: the card waits for the game, not the test
  // for the card.
  ScopedEnvironment pace("SDL_DISKAUDIODELAY", "4");
  Options options = WindowOptions(dir_);
  TypedScript typed;
  typed.Then("wait 80");
  typed.Then("tap skip_btn");
  typed.Then("wait 2500");
  typed.Then("expect screen SelectorScreen");
  typed.Then("tap sel_bottom_pnl.options_btn");
  typed.Then("show");  // the options' opening sound, over the music
  typed.Then("wait 500");
  typed.Then([] { return TapSliderToNought("sys_options_dlg.sound_volume_trb"); });
  typed.Then("show");  // the music alone
  typed.Then("wait 800");
  typed.Then([] { return TapSliderToNought("sys_options_dlg.music_volume_trb"); });
  typed.Then("show");  // nothing
  typed.Then("wait 500");
  typed.Then("tap sys_options_dlg.close_btn");
  typed.Then("show");  // the closing sounds, listed, not heard
  // The window closes once the card has played the session's sound to the end of the last wait.
  std::optional<double> end_ms;
  typed.Then([&] {
    end_ms = engine::GameTimeMs() + 1000;
    return std::string("wait 1000");
  });
  std::istream script(&typed);
  std::optional<engine::StreamClock> clock;
  engine::StreamPlacement card;
  std::string driver;
  Player player;
  player.Then(
      1,
      [&] {
        const engine::AudioDevice* sound_card = Player::runner->sound_card();
        clock = Player::runner->mixer()->clock();
        card = sound_card->placement();
        driver = sound_card->driver();
        Player::Close();
      },
      [&] {
        const engine::AudioMixer* mixer = Player::runner ? Player::runner->mixer() : nullptr;
        const engine::AudioDevice* sound_card =
            Player::runner ? Player::runner->sound_card() : nullptr;
        return end_ms && mixer && sound_card &&
               sound_card->played() >= mixer->StreamSampleAt(*end_ms);
      });
  const Session session = PlayInTheWindow(options, player, script);
  ASSERT_EQ(session.code, kExitOk) << session.out;
  ASSERT_TRUE(clock) << "the window had no sound card";
  EXPECT_EQ(driver, "disk");
  const std::vector<double> shown = ShownGameTimes(session.out);
  ASSERT_EQ(shown.size(), 4u) << session.out;
  const std::size_t at_sounds = session.out.find("sounds ");
  ASSERT_NE(at_sounds, std::string::npos);
  EXPECT_NE(session.out.find("int_dialog_open_snd", at_sounds), std::string::npos) << session.out;
  EXPECT_NE(session.out.rfind("sounds int_dialog_close_snd"), std::string::npos) << session.out;

  const std::string bytes = TempDir::Read(file);
  std::vector<std::int16_t> heard(bytes.size() / 2);
  std::memcpy(heard.data(), bytes.data(), heard.size() * 2);
  const double tapped = shown[0], sound_off = shown[1], music_off = shown[2], closed = shown[3];
  // Just before the tap the music and the map's ambient sounds; from it the tap's sound over them.
  const double before_tap = Loudness(heard, *clock, card, tapped - 300, 300);
  const double tap = Loudness(heard, *clock, card, tapped, 150);
  EXPECT_GT(before_tap, 0);
  EXPECT_GT(tap, 1.5 * before_tap) << "the tap's sound is not heard over the music";
  // The sound slider at 0: the music alone, until the music slider goes to 0 as well.
  EXPECT_GT(Loudness(heard, *clock, card, sound_off, music_off - sound_off), 100)
      << "the map's music is not heard";
  // Both at 0: silence, the closing sounds too.
  EXPECT_EQ(Loudness(heard, *clock, card, music_off, closed - music_off), 0);
  EXPECT_EQ(Loudness(heard, *clock, card, closed, 800), 0)
      << "a sound is heard with its slider at 0";
}
}  // namespace
}  // namespace qm::app
