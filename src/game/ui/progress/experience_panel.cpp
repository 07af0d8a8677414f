// The experience panel of the top bar.
#include "game/ui/progress/experience_panel.h"

#include <utility>

#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_social.h"

namespace qm {

namespace {

// Turns the player's saved experience and the level table into the badge, the progress bar and the
// total-over-needed label. Make builds the widgets from the layout unit and then starts listening,
// but leaves the first fill to Initialize. After that each experience notice goes through
// OnExperienceChanged, which recomputes the numbers from the save instead of using the values in
// the notice. The name is outside that path and changes only through updateUserName.
double NecessaryExp(int64_t level) {
  return Balance::GetLevelUpData(level).Get(Value("necessary_exp")).Number().value_or(0);
}

}  // namespace

ExperiencePanel::ExperiencePanel() : Widget(kId) {}

std::shared_ptr<ExperiencePanel> ExperiencePanel::Make() {
  std::shared_ptr<ExperiencePanel> panel(new ExperiencePanel());
  // Building comes before listening because the handler writes to the labels and the bar, which
  // are null until CreateUIWithDesc has run. The handler holds a raw pointer: the panel owns
  // listening_, so a shared one would keep the panel alive through itself.
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  UI::PlaceTopCounter(*panel);
  panel->listening_.Listen(panel.get(),
                           [raw = panel.get()](const std::string& key, const Value&, const Value&) {
                             raw->OnExperienceChanged(key);
                           });
  return panel;
}

void ExperiencePanel::OnDeleted() {
  // Ends the notices here, since the handler's raw pointer must not outlive the panel.
  listening_.Stop();
}

void ExperiencePanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  auto entry = [&](const char* key) { return LayoutFields::TableOrEmpty(desc, key); };
  experience_frame_img_ =
      GUICreator::AddImage(this, "experience_frame_img", entry("experience_frame_img"));
  experience_pb_ = GUICreator::AddProgressBar(this, "experience_pb", entry("experience_pb"));
  experience_pb_->SetFillTime(0);
  const TableRef crest = entry("experience_pb_crest");
  if (std::optional<std::string> sprite = crest->Get("sprite").String())
    experience_pb_->SetCrest(*sprite, LayoutFields::NumberAt(crest, "width"),
                             LayoutFields::NumberAt(crest, "height"),
                             LayoutFields::PairAt(crest, "offset"));
  experience_frame_lvl_img_ =
      GUICreator::AddImage(this, "experience_frame_lvl_img", entry("experience_frame_lvl_img"));
  experience_lbl_ = GUICreator::AddLabel(this, "experience_lbl", entry("experience_lbl"));
  experience_lbl_->SetAlignment("CENTER|MIDDLE");
  experience_level_lbl_ =
      GUICreator::AddLabel(this, "experience_level_lbl", entry("experience_level_lbl"));
  experience_level_lbl_->SetAlignment("CENTER|MIDDLE");
  user_name_cnt_ = Attach(UserNameContainer::Make(desc));
  user_info_dlg_btn_ = GUICreator::AddButton(
      this, "user_info_dlg_btn", entry("user_info_dlg_btn"),
      [this](engine::Widget*, const engine::Event&) { onUserInfoButtonClick(); });
  experience_effect_ =
      GUICreator::AddEmitter(this, "experience_effect", entry("experience_effect"));
  experience_level_effect_ =
      GUICreator::AddEmitter(this, "experience_level_effect", entry("experience_level_effect"));
  for (engine::Widget* w : std::initializer_list<engine::Widget*>{
           experience_frame_img_, experience_pb_, experience_frame_lvl_img_, experience_lbl_,
           experience_level_lbl_, user_info_dlg_btn_, experience_effect_, experience_level_effect_})
    SetField(w->id(), w->shared_from_this());
  SetField("user_name_cnt", user_name_cnt_->shared_from_this());
}

void ExperiencePanel::Initialize() {
  updateUserName();
  UpdateExperience();
}

void ExperiencePanel::updateUserName() {
  std::string name = User::getUserName().value_or("");
  // Either flag is enough. An empty service name leaves the saved one in place, while a non-empty
  // one is written to the save on each call.
  if (User::isFriendsAvailable() || Balance::isFriendsAvailable()) {
    const std::string service_name = Kithaven::GetPlayerName();
    if (!service_name.empty()) {
      name = service_name;
      User::setUserName(name);
    }
  }
  user_name_cnt_->SetName(name);
}

void ExperiencePanel::UpdateExperience() {
  const int64_t level = User::GetUserLevel().value_or(1);
  const double total = User::getExperienceValue();
  experience_level_lbl_->SetText(FormatNumber14(static_cast<double>(level)));
  const double prev = NecessaryExp(level);
  const bool capped = User::isLevelCapReached();
  // At the cap the level's own threshold is reused, so the table is not asked for a level beyond
  // it and the label shows the total over that threshold.
  const double next = capped ? prev : NecessaryExp(level + 1);
  experience_lbl_->SetText(SafeFormat("%d/%d", total, next));
  const TableRef entry = LayoutFields::TableOrEmpty(desc_t_, "experience_lbl");
  // Chosen again on each update, so the normal font returns if the total drops below the limit.
  LayoutFields::ApplyFont(*experience_lbl_,
                          entry->Get(total >= kSmallFontFrom ? "small_font" : "font"));
  if (capped) {
    // With a threshold of 50000 the bar shows 47000 of 50000, whatever the total is.
    experience_pb_->SetMaxValue(prev);
    experience_pb_->SetValue(prev - kCapShortfall);
  } else {
    // Both numbers count from the start of the level. With thresholds 100 and 250 and a total of
    // 180, the bar shows 80 of 150.
    experience_pb_->SetMaxValue(next - prev);
    experience_pb_->SetValue(total - prev);
  }
}

void ExperiencePanel::onUserInfoButtonClick() {
  // A panel that stands on no screen ignores the tap.
  if (engine::Screen* screen = engine::ScreenOf(this))
    DialogSteps::Do(DialogStepIds::kOpenOwnFriendInfo, *screen);
}

void ExperiencePanel::OnExperienceChanged(const std::string& key) {
  UpdateExperience();
  if (key == "experience.value") {
    // Stop goes first so that a notice arriving during a burst starts it over.
    experience_effect_->Stop();
    experience_effect_->Start();
  } else if (key == "experience.level") {
    experience_level_effect_->Stop();
    experience_level_effect_->Start();
  }
}

}  // namespace qm
