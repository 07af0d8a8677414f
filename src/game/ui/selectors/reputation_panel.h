// The reputation panel (`ReputationPanel`) of a friend's town: the player's own name, reputation
// level and points towards the next level ("%d/%d"), and the hint button over the level badge,
// which fires the panel's delegate; and the help card that explains the reputation.
#pragma once

#include <memory>
#include <string_view>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ReputationPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "reputation_panel";
  static constexpr std::string_view kLayoutUnit = "assets/data/scripts/desc/reputation_panel_desc";
  // From this many points on the progress text takes the small font.
  static constexpr double kSmallFontFrom = 1000000;

  static std::shared_ptr<ReputationPanel> Make();

  Delegate<> onHintButtonClick;

  // The name, the level and the points from the profile.
  void Update();
  // The help card on the reputation level, centred on the panel's screen.
  void ShowHintDialog();
  // Empties the hint delegate.
  void OnFadeOut() { onHintButtonClick.RemoveAll(); }

  engine::Label* progress_label() const { return progress_lbl_; }
  engine::Label* level_label() const { return level_lbl_; }
  engine::Label* name_label() const { return name_lbl_; }

 protected:
  ReputationPanel();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef desc_;
  engine::ProgressBar* bar_ = nullptr;
  engine::Label* progress_lbl_ = nullptr;
  engine::Label* level_lbl_ = nullptr;
  engine::Label* name_lbl_ = nullptr;
};

}  // namespace qm
