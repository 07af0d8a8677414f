// The game in a window under the suite's X server (the test program runs under xvfb-run): a
// player's mouse, keys and close put into the window's event queue between frames, as SDL
// delivers them. The window's pixels against what `png` writes of the same state, the save after
// the window is closed in a scene, and a recorded session replayed to the same transcript.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <sstream>
#include <string>

#include "app/game_play.h"
#include "app/options.h"
#include "app/program.h"
#include "app/runner.h"
#include "app/scene_entry.h"
#include "app/widget_paths.h"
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

  // The window's pixel of a point of the logical screen (the window shows the picture 1:1).
  static SDL_Point PixelOf(engine::Point at) {
    const double scale = DeviceScale();
    return {int(std::floor(at.x * scale)), int(std::floor(at.y * scale))};
  }
  static double DeviceScale() { return engine::DeviceScreenSize().x / engine::StageSize().x; }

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
  // The runner's window, once open.
  engine::WindowView* window = nullptr;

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

// The player's road to the town map: the splash's skip button, then the map standing.
void ToTheMap(Player& player) {
  player.Then(2, [] { Player::ClickPath("skip_btn"); },
              [] { return ResolveTapPath("skip_btn").widget != nullptr; });
  player.Then(10, [] {}, [] { return Stands("SelectorScreen"); });
}

constexpr const char* kHouse = "railway_station_cnt.house_big_btn";
constexpr const char* kHouseDialog = "railway_station_dlg";
constexpr const char* kPlatform = "railway_station_dlg.PlatformLocation_object.location_btn";

// The town map's house opened; then its location's play button, and frames until the scene
// stands.
void IntoThePlatform(Player& player) {
  player.Then(1, [] { Player::ClickPath(kHouse); });
  player.Then(30, [] { Player::ClickPath(kPlatform); }, [] { return DialogOpen(kHouseDialog); });
  player.Then(10, [] {}, [] { return Stands("PlatformLocation"); });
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

// Plays the script, then the player's steps, in a window.
Session PlayInTheWindow(const Options& options, Player& player, const std::string& script = "") {
  std::istringstream in(script);
  std::ostringstream transcript;
  Runner runner(options, GameEntryPoints(), transcript);
  Session session;
  runner.SetBetweenFrames([&] {
    player.window = runner.window();
    if (player.window) {
      session.drawn = player.window->drawn();
      session.skipped = player.window->skipped();
    }
    player.BetweenFrames();
  });
  session.code = runner.Play(in);
  session.out = transcript.str();
  return session;
}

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
  player.Then(30, [&] { Player::ClickPath(house + "_dlg.cancel_btn"); },
              [&] { return DialogOpen(house + "_dlg"); });
  player.Then(30, [] {}, [&] { return !DialogOpen(house + "_dlg"); });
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
      player.Then(1, [] { Player::ClickPath("ho_complete_dlg.complete_level_ok_btn"); },
                  [] { return ResolveTapPath("ho_complete_dlg.complete_level_ok_btn").widget; });
      player.Then(30, [] { Player::Close(); }, [] { return Stands("SelectorScreen"); });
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

  TempDir again;
  Options replay = WindowOptions(again);
  Player watcher;
  const Session replayed = PlayInTheWindow(replay, watcher, recording);
  EXPECT_EQ(replayed.code, kExitOk);
  // The homes differ; nothing else does.
  auto same_homes = [&](std::string text, const TempDir& home) {
    for (std::size_t at; (at = text.find(home.path().string())) != std::string::npos;)
      text.replace(at, home.path().string().size(), "HOME");
    return text;
  };
  EXPECT_EQ(same_homes(replayed.out, again), same_homes(live.out, dir_));

  // Headless, on the script's own time, it is the same session too.
  TempDir headless;
  Options plain = WindowOptions(headless);
  plain.window = false;
  plain.pace = Pace::Virtual;
  std::istringstream in(recording);
  std::ostringstream transcript;
  Runner runner(plain, GameEntryPoints(), transcript);
  EXPECT_EQ(runner.Play(in), kExitOk);
  EXPECT_EQ(same_homes(transcript.str(), headless), same_homes(live.out, dir_));
}

}  // namespace
}  // namespace qm::app
