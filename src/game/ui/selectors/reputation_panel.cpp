// The reputation panel of a friend's town.
#include "game/ui/selectors/reputation_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_visits.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_session.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Shows the player's reputation on a friend's town and turns a press of the hint button into a
// delegate call. Make builds the widgets from the layout but fills in no values, so the owner has
// to call Update after creation and whenever the profile changes. The button does not open the
// help card itself: a subscriber to onHintButtonClick decides what follows, and may call
// ShowHintDialog. Points are shown rounded down, so 1234.9 reads "1234" and a threshold is not
// shown as reached too early.
std::string WholeNumber(double v) {
  return std::to_string(static_cast<long long>(std::floor(v)));
}

}  // namespace

ReputationPanel::ReputationPanel() : engine::Widget(kId) {}

std::shared_ptr<ReputationPanel> ReputationPanel::Make() {
  auto panel = engine::detail::MakeUnbuilt<ReputationPanel>();
  // The panel is built from its own deep copy of the layout unit, so a change to the table kept in
  // desc_ does not reach the shared one.
  UI::CreateEx(panel.get(), DeepCopy(RequireUnit(kLayoutUnit)));
  return panel;
}

void ReputationPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  auto image = [&](const char* id) {
    GUICreator::AddImage(this, id, TableOrEmpty(desc, id))->SetMouseTransparent(true);
  };
  image("experience_frame_img");
  bar_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddProgressBar(this, "experience_pb", TableOrEmpty(desc, "experience_pb")));
  image("experience_frame_lvl_img");
  auto label = [&](const char* id) {
    engine::Label* l =
        GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, id, TableOrEmpty(desc, id)));
    l->SetAlignment("CENTER|MIDDLE");
    l->SetMouseTransparent(true);
    return l;
  };
  progress_lbl_ = label("experience_lbl");
  level_lbl_ = label("experience_level_lbl");
  GUICreator::KeepAsField(*this,
                          GUICreator::AddButton(this, "hint_btn", TableOrEmpty(desc, "hint_btn"),
                                                [this](engine::Widget*, const engine::Event&) {
                                                  engine::PlaySound("all_button_click_snd");
                                                  onHintButtonClick();
                                                }));
  name_lbl_ = label("user_name_lbl");
}

void ReputationPanel::ShowHintDialog() {
  // A panel that is not on a screen has nowhere to open the card, so the call then does nothing.
  if (engine::Screen* screen = engine::ScreenOf(this))
    TutorialHintDialog::OpenHelpCard(screen, TableOrEmpty(desc_, "hint_dialog"));
}

void ReputationPanel::Update() {
  const int64_t level = User::GetReputationLevel();
  const double points = User::GetReputationExperience();
  const double next = Balance::GetLevelUpNecessaryReputation(level + 1);
  const double from = Balance::GetLevelUpNecessaryReputation(level);
  // The bar covers only the current level. With thresholds 300 and 500 and 350 points it stands at
  // 50 of 200, while the text reads "350/500". Equal thresholds would give a range of zero, so the
  // maximum is then 1.
  bar_->SetMaxValue(next > from ? next - from : 1);
  // Points outside the level's span are held to its ends: with the same thresholds, 620 points
  // fill the bar at 200 and 280 points leave it at 0.
  bar_->SetValue(std::min(std::max(points - from, 0.0), next - from));
  progress_lbl_->SetText(WholeNumber(points) + "/" + WholeNumber(next));
  const TableRef entry = TableOrEmpty(desc_, "experience_lbl");
  // Chosen anew at each update, so the text returns to the normal font if the points fall below
  // the limit; exactly 1000000 already takes the small one.
  const Value font = entry->Get(points >= kSmallFontFrom ? "small_font" : "font");
  if (font.IsString()) progress_lbl_->SetFont(font.AsString());
  level_lbl_->SetText(std::to_string(level));
  name_lbl_->SetText(User::getUserName().value_or(""));
}

}  // namespace qm
