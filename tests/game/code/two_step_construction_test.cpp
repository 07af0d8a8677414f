// Objects built in two steps can only be made through their factories, which run the second step:
// none can be made half-built (`engine::Make<QuestsPanel>(container)` does not compile). The
// check reads the sources: every class with a factory of its own (a static `Make`) or a build
// step of its own (`Create()`) keeps its constructors from the public.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/dialog.h"
#include "engine/loading_dialog.h"
#include "engine/screen.h"
#include "game/code/source_scan.h"
#include "support/test_run.h"

namespace qm {
namespace {

// The engine's own two-step bases, which its factories (MakeDialog, MakeScreen) build.
static_assert(!std::is_constructible_v<engine::Dialog, std::string> &&
              !std::is_constructible_v<engine::Screen, std::string> &&
              !std::is_constructible_v<engine::LoadingDialog, std::string>);

std::vector<std::string> Described(const std::vector<testing::OpenConstructor>& found) {
  std::vector<std::string> lines;
  for (const testing::OpenConstructor& c : found)
    lines.push_back(c.file + ":" + std::to_string(c.line) + " " + c.type);
  return lines;
}

TEST(TwoStepScanTest, APublicConstructorBesideAFactoryOrABuildStepIsFound) {
  const testing::SourceFile fixture{"ui/quest/panels.h", R"(// Panels.
#pragma once
class QuestsPanel : public engine::Widget {
 public:
  static std::shared_ptr<QuestsPanel> Make(QuestContainer* container);
  explicit QuestsPanel(QuestContainer* container);
};
class PageView : public engine::Dialog {
 public:
  PageView(std::string id, int page) : Dialog(std::move(id)), page_(page) { Fill(Make()); }
 protected:
  void Create() override;
};
struct Badge {
  static std::shared_ptr<Badge> Make();
  Badge();
};
class HiddenPanel : public engine::Widget {
 public:
  static std::shared_ptr<HiddenPanel> Make();
  HiddenPanel(const HiddenPanel&) = delete;
  HiddenPanel(int) = delete;
  ~HiddenPanel() override;
  class Cell : public engine::Widget {
   public:
    static std::shared_ptr<Cell> Make();
    explicit Cell(std::string id);
  };
 protected:
  HiddenPanel();
};
class Quiet {
  static std::shared_ptr<Quiet> Make();
  Quiet();
};
class Plain : public engine::Widget {
 public:
  explicit Plain(std::string id);
  void Refresh() { auto cell = Cell::Make(); Create(); }
};
// class Commented { public: static void Make(); Commented(); };
)"};
  EXPECT_EQ(
      Described(testing::OpenConstructors(fixture)),
      (std::vector<std::string>{"ui/quest/panels.h:6 QuestsPanel", "ui/quest/panels.h:10 PageView",
                                "ui/quest/panels.h:16 Badge", "ui/quest/panels.h:27 Cell"}));
}

TEST(TwoStepScanTest, NoClassOfTheGameOrTheEngineCanBeMadeWithoutItsBuild) {
  for (const char* folder : {"/src/engine", "/src/game"}) {
    const std::vector<testing::SourceFile> sources =
        testing::ReadSources(std::string(QM_SOURCE_DIR) + folder);
    ASSERT_FALSE(sources.empty()) << folder << " was not found";
    for (const testing::SourceFile& file : sources)
      for (const testing::OpenConstructor& c : testing::OpenConstructors(file))
        ADD_FAILURE() << folder << "/" << c.file << ":" << c.line << ": the constructor of "
                      << c.type
                      << " is public beside its factory or build step: make it protected and "
                         "build through engine::detail::MakeUnbuilt";
  }
}

using TwoStepTest = testing::RunTest;

TEST_F(TwoStepTest, TheFactoriesRunTheBuildStep) {
  EXPECT_TRUE(engine::MakeDialog<engine::Dialog>("plain_dlg")->IsBuilt());
  EXPECT_TRUE(engine::MakeScreen<engine::Screen>("Plain")->IsBuilt());
}

}  // namespace
}  // namespace qm
