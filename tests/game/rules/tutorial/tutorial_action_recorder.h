// For the tests of a module that feeds the tutorial: a stage table of one waiting stage at the
// cursor that notes every action fed to the machine and never starts, so the game's own tutorial
// state (the active flag) stays as the test set it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/run.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"

namespace qm::testing {

class TutorialActionRecorder {
 public:
  static constexpr int64_t kStage = 9000;

  // Installs the table and moves the cursor to its stage; the tutorial must not be skipped.
  // `also` are stages an initialiser may move the cursor to, which note the actions as well.
  void Install(std::initializer_list<int64_t> also = {}) {
    Tutorial::StageTable table;
    Tutorial::StageEntry entry;
    entry.start_condition = [this](engine::Screen*, std::string_view action) {
      actions.emplace_back(action);
      return false;
    };
    table.numbered[kStage] = entry;
    for (int64_t stage : also) table.numbered[stage] = entry;
    Run().Get<Tutorial::State>().stages = std::move(table);
    User::SetCurrentTutorialStage(kStage);
  }

  std::vector<std::string> actions;
};

}  // namespace qm::testing
