// The zodiac's screen over its shipped data: the disk picture and the completion blink stand turned
// as far as the disk's slots have moved, the blink runs its alpha curve when the last open slot
// gets its sign, and a record whose blink or turning step is missing is refused by name. Also the
// photo jigsaw's developer key, which restarts its pieces' emitters for the super user alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input.h"
#include "game/data/units/startup_values.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_mastery.h"
#include "game/rules/screens/puzzles/puzzle_data_read.h"
#include "game/ui/screens/puzzles/jigsaw_puzzle_screen.h"
#include "game/ui/screens/puzzles/puzzle_screen_fixture.h"
#include "game/ui/screens/puzzles/zodiac_puzzle_screen.h"

namespace qm::testing {
namespace {

constexpr const char* kZodiac = "ZodiacPuzzle";
constexpr double kStepDegrees = 30;  // the shipped data's StepRotate

class ZodiacScreenTest : public PuzzleScreenTest {
 protected:
  ZodiacPuzzleScreen* EnterZodiac() {
    User::SetLocationMasteringLevel(kZodiac, 1);
    Enter(kZodiac);
    return dynamic_cast<ZodiacPuzzleScreen*>(engine::CurrentScreen());
  }
  // Each sign whose own slot is open and empty, dragged onto it.
  static void SetSigns(ZodiacPuzzleScreen& screen) {
    constexpr int N = ZodiacDisk::N;
    for (int i = 1; i <= N; ++i) {
      if (!screen.Disk().IsOpenDiskSlot(N + i) || screen.Disk().IsSolved(N + i)) continue;
      const std::optional<engine::Point> from = screen.GrabPoint(i);
      ASSERT_TRUE(from.has_value()) << "sign " << i;
      const engine::Rect own = screen.SlotRect(N + i);
      engine::Drag(*from, {own.x + own.w / 2, own.y + own.h / 2}, 160);
      engine::Pump(800);  // the longest flight across the board
    }
  }
};

TEST_F(ZodiacScreenTest, TheDiskPictureAndTheBlinkStandTurnedWithTheDisk) {
  ZodiacPuzzleScreen* screen = EnterZodiac();
  ASSERT_NE(screen, nullptr);
  const double turn = kStepDegrees * screen->Disk().Rotate();
  ASSERT_NE(screen->disk_img(), nullptr);
  ASSERT_NE(screen->blink(), nullptr);
  EXPECT_DOUBLE_EQ(screen->disk_img()->visual().angle, turn);
  EXPECT_EQ(screen->disk_img()->visual().anchor, screen->disk_img()->rect().Center())
      << "the disk turns about its own centre";
  engine::Image* blink = screen->blink()->image();
  EXPECT_DOUBLE_EQ(blink->visual().angle, turn);
  EXPECT_EQ(blink->rect(), screen->disk_img()->rect()) << "the blink covers the disk";
  EXPECT_FALSE(blink->IsVisible());
}

TEST_F(ZodiacScreenTest, TheLastSignSetPlaysTheBlinksCurveStillTurned) {
  ZodiacPuzzleScreen* screen = EnterZodiac();
  ASSERT_NE(screen, nullptr);
  SetSigns(*screen);
  ASSERT_TRUE(screen->Disk().Finished());
  engine::Image* blink = screen->blink()->image();
  // The blink waits for the data's effect delay after the last flight, then runs its curve.
  engine::Pump(600);
  ASSERT_TRUE(blink->IsVisible());
  EXPECT_TRUE(blink->IsTransformRunning());
  EXPECT_DOUBLE_EQ(blink->visual().angle, kStepDegrees * screen->Disk().Rotate());
  EXPECT_EQ(blink->visual().anchor, blink->rect().Center()) << "it turns about its own centre";
  engine::Pump(1300);
  EXPECT_DOUBLE_EQ(blink->visual().alpha, 1) << "the curve leaves it lit";
}

struct BadRecordCase {
  const char* name;
  const char* path;  // the field taken away: "key" or "table.key"
};
void PrintTo(const BadRecordCase& c, std::ostream* os) {
  *os << c.name;
}

class ZodiacRecordTest : public ZodiacScreenTest,
                         public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(ZodiacRecordTest, ARecordWithoutItIsRefusedWithItsSource) {
  const TableRef shipped = RequireUnit("assets/data/scripts/puzzles/pzl_zodiac", {kZodiac});
  TableRef record = DeepCopy(PuzzleData::ForDevice(shipped, UI::GetDescKey()));
  std::string error;
  ASSERT_TRUE(ZodiacPuzzleScreen::CheckRecord(record, "pzl_zodiac.tbl", error)) << error;
  const std::string path = GetParam().path;
  if (const std::size_t dot = path.find('.'); dot == std::string::npos)
    record->RawSet(Value(path), Value());
  else
    record->RawGet(Value(path.substr(0, dot)))
        .AsTable()
        ->RawSet(Value(path.substr(dot + 1)), Value());
  EXPECT_FALSE(ZodiacPuzzleScreen::CheckRecord(record, "pzl_zodiac.tbl", error));
  EXPECT_EQ(error.rfind(RequireUnitPath("assets/data/scripts/puzzles/pzl_zodiac") + ":", 0), 0u)
      << error;
}

const BadRecordCase kBadRecords[] = {
    {"turning_step", "StepRotate"},
    {"blink_curve", "solve_effect.transform"},
    {"blink_sprite", "solve_effect.sprite"},
    {"blink_size", "solve_effect.size"},
};
INSTANTIATE_TEST_SUITE_P(Fields, ZodiacRecordTest, ::testing::ValuesIn(kBadRecords),
                         [](const ::testing::TestParamInfo<BadRecordCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- the photo jigsaw's developer key

struct KeyCase {
  const char* name;
  const char* screen;
  engine::Key key;
  bool super_user;
  bool restarts;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class DeveloperKeyTest : public PuzzleScreenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DeveloperKeyTest, RestartsThePhotoJigsawsEmittersForTheSuperUserAlone) {
  const KeyCase& c = GetParam();
  User::SetLocationMasteringLevel(c.screen, 1);
  Enter(c.screen);
  auto* jigsaw = dynamic_cast<JigSawPuzzleScreen*>(engine::CurrentScreen());
  ASSERT_NE(jigsaw, nullptr);
  SetBalance({Value("allow_support")}, Value(true));
  SetSupportEnabled(c.super_user);
  for (const auto& [id, emitter] : jigsaw->Emitters()) emitter->Stop();
  engine::PressKey(c.key);
  engine::Frame(16);
  int running = 0;
  for (const auto& [id, emitter] : jigsaw->Emitters()) running += emitter->IsRunning() ? 1 : 0;
  if (c.restarts) {
    EXPECT_GT(running, 0);
    EXPECT_EQ(running, static_cast<int>(jigsaw->Emitters().size()));
  } else {
    EXPECT_EQ(running, 0);
  }
}

const KeyCase kKeyCases[] = {
    {"photo_super_user", "JigsawPhotoPuzzle", engine::Key::F11, true, true},
    {"photo_player", "JigsawPhotoPuzzle", engine::Key::F11, false, false},
    {"photo_other_key", "JigsawPhotoPuzzle", engine::Key::F10, true, false},
    {"newspaper_super_user", "JigsawNewsPaperPuzzle", engine::Key::F11, true, false},
};
INSTANTIATE_TEST_SUITE_P(Keys, DeveloperKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm::testing
