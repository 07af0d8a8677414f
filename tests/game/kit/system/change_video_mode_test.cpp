// The window and full-screen switch: the engine event it fires and what it writes into the
// settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/files.h"
#include "engine/settings_file.h"
#include "game/kit/system/change_video_mode.h"
#include "support/test_run.h"

namespace qm::testing {
namespace {

// Runs ChangeVideoMode against a settings file in a temporary folder and checks both of its
// effects. SetUp writes the file, makes it the engine's settings file and records the value of
// each kChangeVideoModeEvent in events_. The test then goes through a table of flags, comparing
// the recorded events and the re-read file after each call.
class ChangeVideoModeTest : public RunTest {
 protected:
  void SetUp() override {
    engine::SetGameFolder(home_.path().string());
    home_.Write("settings.ini", "; the game's settings\n[game]\nversion = 1.10.60\n");
    ASSERT_TRUE(engine::SetSettingsFile("settings.ini"));
    engine::AddGlobalListener(kChangeVideoModeEvent, [this](const engine::Event& e) {
      events_.push_back(e.value.String().value_or("?"));
    });
  }

  std::string FileText() const { return TempDir::Read(home_.File("settings.ini")); }

  std::vector<std::string> events_;
};

TEST_F(ChangeVideoModeTest, TheFlagTellsTheEngineAndTheOppositeGoesToFullScreen) {
  struct Case {
    Value flag;
    const char* event;
    const char* full_screen;
  };
  // The file is not reset between cases, so a later write has to replace the full_screen value
  // left by an earlier one.
  const Case cases[] = {
      {Value("false"), "false", "true"},   {Value("true"), "true", "false"},
      {Value(true), "true", "false"},      {Value(false), "false", "true"},
      {Value("window"), "window", "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Events pile up across cases; cleared here, the exact comparison below also proves that one
    // call fires one event.
    events_.clear();
    ChangeVideoMode(c.flag);
    EXPECT_EQ(events_, (std::vector<std::string>{c.event}));
    engine::SettingsFile file = engine::SettingsFile::Parse(FileText());
    EXPECT_EQ(file.Get("settings", "full_screen"), c.full_screen);
    // The rest of the file stays as it was.
    EXPECT_EQ(file.Get("game", "version"), "1.10.60");
    // With position 0, rfind can match only at the very start of the raw text.
    EXPECT_EQ(FileText().rfind("; the game's settings\n", 0), 0u);
  }
}

}  // namespace
}  // namespace qm::testing
