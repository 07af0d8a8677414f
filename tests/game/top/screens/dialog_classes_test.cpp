// The table of dialog classes by name holds every class of the dialog-instance pattern that the
// sources declare, each under its own name and the id its DialogId key gives it.
#include "game/top/screens/dialog_classes.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/id_tables.h"
#include "game/code/source_scan.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/base_fixture.h"

namespace qm::testing {
namespace {

// The classes whose base list names an instance template of their own name
// (`DialogInstance<X>`, `KHVLNoticeInstance<X>`).
std::set<std::string> DeclaredDialogClasses() {
  const std::regex kClass(R"(\bclass\s+(\w+)(\s+final)?\s*:([^{;]*)\{)");
  std::set<std::string> names;
  for (const SourceFile& file : ReadSources(std::string(QM_SOURCE_DIR) + "/src")) {
    if (!file.path.ends_with(".h")) continue;
    const std::string text = std::regex_replace(file.text, std::regex("//[^\n]*"), "");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kClass);
         it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[1];
      const std::regex own_instance("Instance<\\s*" + name + "\\s*>");
      if (std::regex_search((*it)[3].str(), own_instance)) names.insert(name);
    }
  }
  return names;
}

class DialogClassesTest : public BaseTest {};

TEST_F(DialogClassesTest, EveryDialogClassOfTheSourcesIsFoundUnderItsName) {
  const std::set<std::string> declared = DeclaredDialogClasses();
  ASSERT_GT(declared.size(), 50u);
  for (const std::string& name : declared)
    EXPECT_TRUE(DialogClasses::Find(name).has_value()) << name << " is not in the table";
  std::set<std::string> listed;
  for (const DialogClasses::DialogClass& c : DialogClasses::All()) {
    EXPECT_TRUE(listed.insert(std::string(c.name)).second) << c.name << " is listed twice";
    EXPECT_TRUE(declared.count(std::string(c.name))) << c.name << " is no dialog class";
    EXPECT_TRUE(static_cast<bool>(c.support_open)) << c.name;
  }
}

TEST_F(DialogClassesTest, AClassNamedByADialogIdKeyIsKeptUnderThatKeysId) {
  Constants::Initialize();
  const TableRef ids = IdTables::FindIdTable("DialogId");
  ASSERT_TRUE(ids);
  int named = 0;
  for (const DialogClasses::DialogClass& c : DialogClasses::All()) {
    const Value id = ids->Get(Value(std::string(c.name)));
    if (id.IsNil()) continue;
    ++named;
    EXPECT_EQ(id.AsString(), c.dialog_id) << c.name;
  }
  EXPECT_GT(named, 50);
  EXPECT_FALSE(DialogClasses::Find("HouseNotAvailableDialog").has_value())
      << "a key whose class carries a longer name has no class of its own";
}

}  // namespace
}  // namespace qm::testing
