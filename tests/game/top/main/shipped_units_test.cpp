// The shipped tables that the game reads from data units: each one is read from its file in the
// installation, and a missing, unreadable or malformed file is an error that names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "engine/dialog.h"
#include "engine/files.h"
#include "game/kit/base/debug_popup.h"
#include "game/kit/managers/audio_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/store/save_layout.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/pointing_finger.h"
#include "support/test_run.h"

namespace qm {
namespace {

// Runs the real readers of six data units against a temporary installation and checks what they
// report. Units pairs each unit with a call that makes its owner read it. Install lays out the
// shipped files, swaps or removes the one under test and points the engine at the folder; ErrorOf
// then makes the call and returns the error text, empty on success. Two tests go through all
// units, and two more feed wrongly shaped rows to the audio and screen registry readers. Each
// installation gets a ScopedRun, opened before Install.
struct UnitCase {
  const char* name;
  const char* unit;  // the data unit, without the file extension
  // What the call returns is dropped; it matters only that it makes the owner read its unit.
  std::function<void()> read;
};

std::vector<UnitCase> Units() {
  return {
      {"debug pop-up layout", DebugPopup::kLayoutUnit, [] { MakeDebugPopup(); }},
      {"dialog back effect layout", DialogBackEffect::kLayoutUnit,
       [] { DialogBackEffect::Make("back_effect"); }},
      {"pointing finger layout", FingerObject::kLayoutUnit,
       [] { engine::MakeDialog<FingerObject>("finger"); }},
      {"default save", SaveLayout::kDefaultSaveUnit, [] { SaveLayout::CreateDefaultTree(); }},
      {"audio rows", AudioManager::kRowsUnit, [] { AudioManager::FindArea("SelectorScreen"); }},
      {"screen registry rows", ScreenRegistry::kRowsUnit, [] { ScreenRegistry::Initialize(); }},
  };
}

UnitCase UnitOf(std::string_view unit) {
  // The argument is a string_view, so this compares the text and not the pointers. The case is
  // returned by value because the list is a temporary that ends with the loop.
  for (const UnitCase& c : Units())
    if (c.unit == unit) return c;
  ADD_FAILURE() << "no case for " << unit;
  return {};
}

class ShippedUnitsTest : public testing::RunTest {
 protected:
  // A fresh installation with every shipped unit of the table, the one of the case replaced by
  // `text` (none: left out).
  void Install(const UnitCase& c, const std::optional<std::string>& text) {
    std::vector<std::string> files;
    for (const UnitCase& u : Units()) files.push_back(std::string(u.unit) + ".tbl");
    testing::InstallShippedFiles(home_.path(), files);
    const std::string file = File(c);
    // The shipped copy is removed in either case, so without a text the unit is really absent. An
    // empty text is different from none: it would leave an empty file.
    std::filesystem::remove(file);
    if (text) home_.Write(std::string(c.unit) + ".tbl", *text);
    engine::SetGameFolder(home_.path().string());
  }
  std::string File(const UnitCase& c) const { return home_.File(std::string(c.unit) + ".tbl"); }

  // The message of the GameError the read raises; empty when it raised none.
  static std::string ErrorOf(const UnitCase& c) {
    // Only GameError is turned into text. Another exception passes through and fails the test, so
    // a reader cannot meet the checks with an error of the wrong kind.
    try {
      c.read();
    } catch (const GameError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ShippedUnitsTest, EachUnitIsReadFromTheInstallation) {
  for (const UnitCase& c : Units()) {
    SCOPED_TRACE(c.name);
    ScopedRun run;
    // The text comes from the source tree, so this checks the tables as shipped and not a sample
    // made for the test.
    Install(c, testing::TempDir::Read(std::string(QM_SOURCE_DIR) + "/" + c.unit + ".tbl"));
    EXPECT_EQ(ErrorOf(c), "");
  }
}

TEST_F(ShippedUnitsTest, AMissingOrBrokenUnitIsAnErrorNamingItsFile) {
  for (const UnitCase& c : Units()) {
    SCOPED_TRACE(c.name);
    {
      ScopedRun run;
      Install(c, std::nullopt);
      const std::string error = ErrorOf(c);
      EXPECT_NE(error.find(std::string("unit '") + c.unit + "' not found"), std::string::npos)
          << error;
    }
    {
      ScopedRun run;
      // The comma right after the opening brace is a syntax error, so the same text serves every
      // unit, whatever its rows should look like.
      Install(c, "desc = {\n  [\"1024x768\"] = {,\n}\n");
      const std::string error = ErrorOf(c);
      // rfind with position 0 tests for a prefix: the message must begin with the full path and a
      // colon.
      EXPECT_EQ(error.rfind(File(c) + ":", 0), 0u) << error;  // the file and the line
    }
  }
}

TEST_F(ShippedUnitsTest, AudioRowsOfTheWrongShapeNameTheFileAndTheRow) {
  const UnitCase audio = UnitOf(AudioManager::kRowsUnit);
  struct Case {
    const char* text;
    // The text expected straight after the file's path. Faults in a row are placed by table and
    // row name; the last case, with the wrong table name, is placed by line number instead.
    const char* where;
  };
  const Case cases[] = {
      {"AudioManager = { Ambients = {} }", ": Areas: expected a table"},
      {"AudioManager = { Areas = { Park = { autumn = 3 } }, Ambients = {} }",
       ": Areas.Park: expected a text in autumn"},
      {"AudioManager = { Areas = { Park = { skins = { [1] = true } } }, Ambients = {} }",
       ": Areas.Park: expected SelectorSkins members"},
      {"AudioManager = { Areas = {}, Ambients = { Park = { path = {} } } }",
       ": Ambients.Park: expected a text in path"},
      {"AudioManager = { Areas = {}, Ambients = { \"crypt\" } }",
       ": Ambients: expected a row per screen id"},
      {"Audio = { Areas = {}, Ambients = {} }", ":1: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedRun run;
    Install(audio, c.text);
    const std::string error = ErrorOf(audio);
    EXPECT_EQ(error.rfind(File(audio) + c.where, 0), 0u) << error;
  }
}

TEST_F(ShippedUnitsTest, RegistryRowsOfTheWrongShapeNameTheFileAndTheRow) {
  const UnitCase registry = UnitOf(ScreenRegistry::kRowsUnit);
  // A complete row that most cases extend with one bad field, so the error can only come from that
  // field.
  const std::string good = "id = \"Park\", kind = \"main\", type = \"none\", module = \"park\"";
  struct Case {
    std::string rows;
    const char* where;
  };
  // Rows count from 1, so the bare text after a good row is row 2. The message adds the id once it
  // is known, which is why the row without one has just its number. An unknown field is an error,
  // so a misspelled name is not silently ignored.
  const Case cases[] = {
      {"{ " + good + " }, \"Park\"", ": screen row 2: expected a table of the row's fields"},
      {"{ kind = \"main\", type = \"none\", module = \"park\" }",
       ": screen row 1: expected a text in id"},
      {"{ id = \"Park\", kind = \"other\", type = \"none\", module = \"park\" }",
       ": screen row 1 'Park': expected support, main, puzzle or hidden in kind"},
      {"{ " + good + ", playing = 1 }", ": screen row 1 'Park': expected true or false in playing"},
      {"{ " + good + ", particles = { \"a.ptc\", 2 } }",
       ": screen row 1 'Park': expected a list of texts in particles"},
      {"{ " + good + ", particle_tail = \"all\" }",
       ": screen row 1 'Park': expected none, common_screens or selector_effects in particle_tail"},
      {"{ " + good + ", reload_unti = \"x\" }", ": screen row 1 'Park': unknown field reload_unti"},
      {"{ " + good + " }, extra = 1", ": expected a list of screen rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    ScopedRun run;
    Install(registry, "ScreenRegistry = { " + c.rows + " }\n");
    const std::string error = ErrorOf(registry);
    EXPECT_EQ(error.rfind(File(registry) + c.where, 0), 0u) << error;
  }
  ScopedRun run;
  Install(registry, "ScreenRegistry = { { " + good + " } }\n");
  // Called directly, so an error would fail the test. It shows that the row the cases are built on
  // is accepted by itself, with the optional fields left at their defaults.
  ScreenRegistry::Initialize();
  ASSERT_EQ(ScreenRegistry::Rows().size(), 1u);
  EXPECT_EQ(ScreenRegistry::Rows()[0].screen_class, "Park");  // the id by default
  EXPECT_FALSE(static_cast<bool>(ScreenRegistry::Rows()[0].preload));
}

}  // namespace
}  // namespace qm
