// The widgets and the way back that the mini-game's result dialogs share.
#include "game/ui/screens/puzzles/puzzle_result_dialog.h"

#include <tuple>

#include "core/error.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_mastery.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/results/location_complete_reward_object.h"
#include "game/ui/screens/results/location_mastering_widgets.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds the body that the result dialogs have in common from a layout table, fills it for one
// location and leaves for the selector screen once the dialog has closed. The constructor only
// stores ids; `Create` loads the layout, and `CreateUIWithDesc` sets the widget pointers that
// `SetScreen` and `ShowLocation` use without a null check. The widgets must therefore exist before
// `SetScreen`, and `SetScreen` must come before `ShowLocation`, which reads the location id it
// stores. The OK and round buttons only ask for the close; the fade itself hangs on `OnClosed`.
TableRef Sprites(const char* stem, const char* disabled) {
  const std::string s(stem);
  // The order is up, over, down, disabled, up. "arrow_left_" with "dis_spr" puts
  // "arrow_left_dis_spr" fourth; with a null `disabled` the up picture fills that place, so the
  // list keeps its five entries.
  return Table::List({Value(s + "up_spr"), Value(s + "over_spr"), Value(s + "down_spr"),
                      Value(disabled ? s + disabled : s + "up_spr"), Value(s + "up_spr")});
}

}  // namespace

// The four text arguments are kept as bare pointers, not copied, so they must outlive the dialog,
// as string literals do.
PuzzleResultDialog::PuzzleResultDialog(std::string id, const char* layout_unit,
                                       const char* ok_entry, const char* title, const char* back_id)
    : ScriptBaseDialog(std::move(id)),
      layout_unit_(layout_unit),
      ok_entry_(ok_entry),
      title_(title),
      back_id_(back_id) {}

void PuzzleResultDialog::SetScreen(PuzzleScreen* screen) {
  Assert(screen != nullptr);
  screen_ = screen;
  location_id_ = screen->PuzzleId();
  // The bar was built with a placeholder id; from here on it stands for the real location.
  progress_bar_->SetLocationId(location_id_);
}

void PuzzleResultDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(layout_unit_), nullptr, kShadingColor);
}

void PuzzleResultDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  auto label = [&](const char* id, const char* text, std::optional<std::string> font) {
    // Works on a copy, so the fallback font set below does not end up in the layout table.
    TableRef e = DeepCopy(entry(id));
    // The layout's own font wins; the fallback is used only when the entry names none.
    if (font && e->Get("font").IsNil()) e->Set("font", *font);
    engine::Label* l = GUICreator::AddLabel(this, id, e);
    l->SetAlignment("CENTER|MIDDLE");
    l->SetMouseTransparent(true);
    // The name label passes null here, because its text depends on the location and is set in
    // `ShowLocation`.
    if (text) l->SetText(GetString(text));
    return GUICreator::KeepAsField(*this, l);
  };
  TableRef parts = LayoutFields::TableAt(desc, "background");
  std::shared_ptr<DynamicComplexBackground> background =
      DynamicComplexBackground::Make(back_id_, parts ? parts : Table::New());
  Attach(background)->EnableOffset(false);
  background->Update();
  SetField("background", background);

  TableRef ok = DeepCopy(entry(ok_entry_));
  // Replaces whatever `font` the copied entry had with its `fonts` value.
  ok->Set("font", ok->Get("fonts"));
  ok->Set("text", GetString("btn_menu_ok"));
  ok->Set("sprites", Sprites("big_green_btn_", nullptr));
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, ok_entry_, ok,
                            [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); }));
  UI::CreateFreeSkin(this, desc);
  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, entry("cancel_btn"), [this] { onOkBtnClick(); }, "cancel_btn");
  name_lbl_ = label("puzzle_name_lbl", nullptr, std::nullopt);
  title_lbl_ = label("success_lbl", title_, std::nullopt);
  // The rank, medal, bar and reward all follow one pattern: the member keeps the raw pointer from
  // `Attach` and owns nothing, while the shared pointer is stored as a named field.
  std::shared_ptr<LocationRankObject> rank = LocationRankObject::Make();
  rank_ = Attach(rank);
  SetField("rank_obj", rank);
  std::shared_ptr<LocationMasteringMedalObject> medal = LocationMasteringMedalObject::Make();
  medal_ = Attach(medal);
  SetField("medal_obj", medal);
  label("your_progress_lbl", "ho_complete_your_progress_lbl",
        std::string("ho_complete_your_progress_lbl_fnt"));
  std::shared_ptr<LocationCompleteProgressBarObject> bar =
      LocationCompleteProgressBarObject::Make(std::string("unset"));
  progress_bar_ = Attach(bar);
  SetField("progress_bar_obj", bar);
  label("reward_lbl", "ho_complete_reward_lbl", std::nullopt);
  std::shared_ptr<LocationCompleteRewardObject> reward = LocationCompleteRewardObject::Make();
  reward->EnableOffset(true);
  reward_ = Attach(reward);
  SetField("location_complete_reward_object", reward);
  label("items_found_lbl", "ho_complete_items_found_lbl", std::nullopt);
  not_found_item_lbl_ =
      label("not_found_item_lbl", "not_found_item_lbl", std::string("not_found_item_lbl_fnt"));
  // Each pass carries the entry id, the sprite stem, the address of the member to fill and the
  // direction, so one body builds both arrows.
  for (auto [id, stem, slot, left] :
       {std::tuple{"scrollbar_arrow_left", "arrow_left_", &arrow_left_, true},
        std::tuple{"scrollbar_arrow_right", "arrow_right_", &arrow_right_, false}}) {
    TableRef e = DeepCopy(entry(id));
    e->Set("sprites", Sprites(stem, "dis_spr"));
    *slot = GUICreator::KeepAsField(
        *this, GUICreator::AddButton(this, id, e,
                                     [this, left = left](engine::Widget*, const engine::Event&) {
                                       // The handlers are virtual and looked up at the click, so a
                                       // derived dialog's paging runs without rewiring the
                                       // buttons.
                                       if (left)
                                         onPreviousItemButtonClick();
                                       else
                                         onNextItemButtonClick();
                                     }));
  }
  // The whole dialog stands centred on a wide screen, as its layout asks; the award row places
  // its parts at each opening, centred as well.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

void PuzzleResultDialog::ShowLocation() {
  name_lbl_->SetText(CommonLocations::GetLocationName(location_id_));
  const CommonLocations::NameFont font = CommonLocations::GetLocationNameFont(location_id_);
  // A shadow font counts only together with a main font; with neither, the label keeps the font it
  // has.
  if (font.font && font.shadow_font)
    name_lbl_->SetFont(*font.font, *font.shadow_font, {1, 1});
  else if (font.font)
    name_lbl_->SetFont(*font.font);
  // A location without a stored mastering value is shown as level 0.
  const int64_t level = User::GetMasteringLvlValue(location_id_).value_or(0);
  medal_->Update(level);
  rank_->Update(level);
}

void PuzzleResultDialog::onOkBtnClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void PuzzleResultDialog::onPreviousItemButtonClick() {
  engine::PlaySound(kClickSound);
}

void PuzzleResultDialog::onNextItemButtonClick() {
  engine::PlaySound(kClickSound);
}

void PuzzleResultDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  // The flag is set before the fade and not reset in this class, so a second close notice on the
  // same dialog starts no second fade.
  if (faded_) return;
  faded_ = true;
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_EXIT);
  ScreenManager::Fade(std::string_view("SelectorScreen"));
}

}  // namespace qm
