// The bottom panel of a scene.
#include "game/ui/screens/ho/ho_bottom_panel.h"

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/resources.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_small_records.h"
#include "game/profile/user/user_support.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/ui/dialogs/dynamic_complex_frame.h"
#include "game/ui/screens/ho/ho_bottom_panel_back_container.h"

namespace qm {

namespace {

// The panel's groups, lowest first.
enum ObjectsOrder { BOTTOM = 1, SKIN = 2, ADVISER = 3, SI = 4 };

// The frame's sprites and its edge width where the layout names none.
constexpr const char* kFramePrefix = "common_dlg_ui";
constexpr double kFrameWidth = 10;

}  // namespace

std::shared_ptr<HOBottomPanel> HOBottomPanel::Make(HOScene* ho_screen) {
  std::shared_ptr<HOBottomPanel> panel(new HOBottomPanel(ho_screen));
  // The layout is applied to a finished object, because the building passes the address of
  // bonus_manager_ and the scene on to the bonuses panel.
  UI::CreateEx(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

HOBottomPanel::HOBottomPanel(HOScene* ho_screen)
    : Widget("ho_bottom_panel"), ho_screen_(ho_screen), bonus_manager_(ho_screen) {
  Assert(ho_screen != nullptr);
}

void HOBottomPanel::SetButtonLook(engine::Button& button, const std::string& stem, bool build) {
  // The stem completes the names: "pause" gives "scn_interface_bottom_pause_spr" and its over and
  // down variants. Only the fourth sprite depends on build: the down one when MakeButton first
  // dresses the button, the up one when UpdatePauseButton changes its look.
  const std::string up = "scn_interface_bottom_" + stem + "_spr";
  button.SetSprites(up, "scn_interface_bottom_" + stem + "_over_spr",
                    "scn_interface_bottom_" + stem + "_down_spr",
                    build ? "scn_interface_bottom_" + stem + "_down_spr" : up, up);
}

std::shared_ptr<engine::Button> HOBottomPanel::MakeButton(const std::string& id,
                                                          const TableRef& desc,
                                                          const std::string& stem) {
  auto button = engine::Make<engine::Button>(id);
  // The id names the layout's entry, the widget and the field, but the sprites come from the
  // separate stem: back_btn is drawn with "exit". bottom_cnt_ must exist before this is called.
  button->SetRect(LayoutFields::RectAt(LayoutFields::TableAt(desc, id)));
  SetButtonLook(*button, stem, true);
  bottom_cnt_->Attach(button);
  SetField(id, button);
  return button;
}

engine::Rect HOBottomPanel::ListRect(const TableRef& desc, const char* entry) {
  return LayoutFields::RectAt(LayoutFields::TableAt(desc, entry));
}

void HOBottomPanel::PlaceList(const std::shared_ptr<HOSearchItemPanel>& list, const char* entry) {
  // The lists go into their own group and not into bottom_cnt_, because the two groups are shifted
  // by different amounts at the end of the building.
  si_cnt_->Attach(list);
  SetField(entry, list);
}

void HOBottomPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // This group comes first because the buttons, the progress bar, the bonuses and the decorations
  // all attach to it. The height of a group follows from SetZ, not from the order in which the
  // groups are made.
  bottom_cnt_ = engine::Make<engine::Widget>("bottom_cnt");
  bottom_cnt_->SetZ(BOTTOM);
  Attach(bottom_cnt_);
  SetField("bottom_cnt", bottom_cnt_);
  adviser_cnt_ = engine::Make<engine::Widget>("adviser_cnt");
  adviser_cnt_->SetZ(ADVISER);
  Attach(adviser_cnt_);
  SetField("adviser_cnt", adviser_cnt_);
  auto back_cnt = HOBottomPanelBackContainer::Make();
  Attach(back_cnt);
  SetField("bottom_panel_back_cnt", back_cnt);
  CreateFrame(desc);

  pause_btn_ = MakeButton("pause_btn", desc, "pause");
  pause_btn_->AddListener(
      engine::kEventClick, [this](const engine::Event&) { onPauseBtnClick(); }, &lifetime());
  back_btn_ = MakeButton("back_btn", desc, "exit");
  back_btn_->AddListener(
      engine::kEventClick, [this](const engine::Event&) { onBackButtonClick(); }, &lifetime());

  auto back = engine::Make<engine::Image>("completion_pb_back_img", "progress_bar_back_spr");
  back->SetRect(LayoutFields::RectAt(LayoutFields::TableAt(desc, "completion_pb_back_img")));
  // The bar's back, the bar and its labels let the mouse through, so none of them takes a press.
  back->SetMouseTransparent(true);
  bottom_cnt_->Attach(back);
  completion_pb_ = engine::Make<engine::ProgressBar>("completion_pb");
  completion_pb_->SetRect(LayoutFields::RectAt(LayoutFields::TableAt(desc, "completion_pb")));
  completion_pb_->SetFrontSprite("progress_bar_blue_spr");
  completion_pb_->SetRenderMode(engine::RenderMode::LeftToRight);
  completion_pb_->SetMouseTransparent(true);
  bottom_cnt_->Attach(completion_pb_);
  SetField("completion_pb", completion_pb_);
  for (const char* id : {"completion_quantity_lbl", "progress_bar_name_lbl"}) {
    const TableRef entry = LayoutFields::TableAt(desc, id);
    auto label = engine::Make<engine::Label>(id);
    label->SetRect(LayoutFields::RectAt(entry));
    label->SetAlignment("CENTER|MIDDLE");
    label->SetMouseTransparent(true);
    if (auto font = LayoutFields::TextAt(entry, "font")) label->SetFont(*font);
    bottom_cnt_->Attach(label);
    SetField(id, label);
    // Only the quantity label is kept as a member, because UpdateHOProgressbar rewrites it; the
    // name label gets its text once, through its field.
    if (std::string_view(id) == "completion_quantity_lbl") completion_quantity_lbl_ = label;
  }
  GetField<engine::Label>("progress_bar_name_lbl")->SetText(GetString("progress_bar_name_lbl"));

  // The bonuses panel borrows the manager by address. The manager is a member of this object, so
  // the bonuses panel must not be used after this object is gone.
  bonuses_panel_ = HOBonusesPanel::Make(&bonus_manager_, ho_screen_);
  // A press on a cell ends in at most one of these two listeners: a try to start the bonus, with
  // its result, or a request to buy charges. Both capture this and are dropped by
  // RemoveAllDelegates and by Unload.
  bonuses_panel_->on_try_activate_bonus_callback.Add(
      this, [this](const std::string& id, bool activated) { onTryActivateBonus(id, activated); });
  bonuses_panel_->on_need_bonus_purchase_callback.Add(
      this, [this](const std::string& id) { onNeedBonusPurchase(id); });
  bottom_cnt_->Attach(bonuses_panel_);
  SetField("bonuses_panel", bonuses_panel_);
  // The adviser leaves the bonuses panel for its own group, which puts its pointer above the
  // controls and below the search lists.
  bonuses_panel_->AttachAdviser(adviser_cnt_.get());

  CreateDecorations(desc);

  si_cnt_ = engine::Make<engine::Widget>("si_cnt");
  si_cnt_->SetZ(SI);
  Attach(si_cnt_);
  SetField("si_cnt", si_cnt_);
  si_text_panel_ = HOSearchItemTextPanel::Make(ListRect(desc, "si_text_panel"));
  PlaceList(si_text_panel_, "si_text_panel");
  si_image_panel_ = HOSearchItemImagePanel::Make(ListRect(desc, "si_image_panel"));
  PlaceList(si_image_panel_, "si_image_panel");
  si_diff_panel_ = HOSearchItemDiffPanel::Make(this, ListRect(desc, "si_diff_panel"));
  PlaceList(si_diff_panel_, "si_diff_panel");
  // All three lists share one group; this one starts closed.
  si_diff_panel_->Close();

  combo_magic_particle_layer_ = engine::Make<MagicParticleLayer>("combo_magic_particle_layer");
  bottom_cnt_->Attach(combo_magic_particle_layer_);

  // The controls stand on the safe area's foot, above a phone's bar along the screen's bottom;
  // the list and the panel's back reach down to the edge.
  const engine::Point offset = UI::GetAlignmentOffset();
  // With an offset of (50, 10) and a bottom margin of 34, the controls move by (50, -24) and the
  // lists by (50, 10). Every child is attached by now, so moving the groups moves them all.
  bottom_cnt_->Move(offset.x, offset.y - UI::GetSafeAreaMargins().bottom);
  si_cnt_->Move(offset.x, offset.y);
}

void HOBottomPanel::CreateFrame(const TableRef& desc) {
  const TableRef entry = LayoutFields::TableOrEmpty(desc, "frame_panel");
  const TableRef offset = LayoutFields::TableOrEmpty(entry, "offset");
  auto at = [&offset](int i) { return LayoutFields::NumberAt(offset, Value(i)); };
  // The first two offsets place the frame's corner and the last two are added to its size: offsets
  // of -5, -5, 10 and 10 on a screen 1000 wide start the frame at -5 and make it 1010 wide, so it
  // passes each side by 5.
  const double width = LayoutFields::NumberAt(desc, "screen_width") + at(3);
  const double height = LayoutFields::NumberAt(desc, "screen_height") + at(4);
  const TableRef data = DynamicComplexFrame::CreateFrameData(
      Value(Table::List({at(1), at(2), width, height})), Value(kFramePrefix),
      Value(LayoutFields::NumberAt(entry, "width", kFrameWidth)));
  auto frame = DynamicComplexFrame::Make("ho_frame_panel");
  frame->SetData(data);
  frame->EnableOffset(false);
  frame->Update();
  Attach(frame);
  SetField("frame_panel", frame);
}

void HOBottomPanel::CreateDecorations(const TableRef& desc) {
  const struct {
    const char* id;
    const char* sprite;
    bool hidden_on_wide_screens;
  } kDecorations[] = {
      {"flower_img", "scn_interface_bottom_flower_spr", true},
      {"plant_img", "scn_interface_bottom_plant_spr", true},
      {"center_plant_img", "scn_interface_bottom_center_flower_spr", false},
  };
  for (const auto& decoration : kDecorations) {
    const TableRef entry = LayoutFields::TableOrEmpty(desc, decoration.id);
    auto image = engine::Make<engine::Image>(decoration.id, decoration.sprite);
    image->SetRect(LayoutFields::RectAt(entry));
    image->SetMouseTransparent(true);
    // An image shows only if the layout does not switch it off and the screen allows it: the
    // flower and the plant go on a wide screen, the centre plant stays. A hidden image is still
    // made and stored as a field.
    const bool shown = !IsFalse(entry->Get(Value("show"))) &&
                       !(decoration.hidden_on_wide_screens && UI::IsWidescreen());
    image->SetVisible(shown);
    bottom_cnt_->Attach(image);
    SetField(decoration.id, image);
  }
}

void HOBottomPanel::Initialize() {
  // The locks read the scene's visit, so the visit must be in place before this call; building the
  // panel does not set them.
  bonuses_panel_->Initialize();
}

void HOBottomPanel::onPauseBtnClick() {
  on_pause_button_click_callback();
}

void HOBottomPanel::onBackButtonClick() {
  on_back_button_click_callback();
}

void HOBottomPanel::UpdatePauseButton(bool is_pause_dialog_open) {
  // The button offers "play" while the pause dialog is open and "pause" otherwise; only its
  // sprites change, its listener stays.
  SetButtonLook(*pause_btn_, is_pause_dialog_open ? "play" : "pause", false);
}

int HOBottomPanel::GetNumberOfSearchItems() const {
  // Without a getter the total is 0, so the panel can be updated before the scene has supplied
  // one.
  return get_number_of_search_items_ ? get_number_of_search_items_() : 0;
}

void HOBottomPanel::SetProgressbarCount(int value) {
  count_ = value;
  // The maximum is set before the value, so the value is measured against the current total. Both
  // carry the same multiplier, which leaves the share unchanged: 3 finds of 12 fill a quarter. The
  // bar jumps to the mark here, without the growth that IncreaseProgressbarCount shows.
  completion_pb_->SetMaxValue(GetNumberOfSearchItems() * kMultiplier);
  completion_pb_->SetValue(count_ * kMultiplier);
}

void HOBottomPanel::IncreaseProgressbarCount(int value) {
  // The value is added to the count, not put in its place; the bar then grows through
  // UpdateHOProgressbar.
  count_ += value;
  UpdateHOProgressbar();
}

void HOBottomPanel::UpdateHOProgressbar() {
  const int total = GetNumberOfSearchItems();
  // With a count of 5 the bar is put at 4 shares and fills to 5. A count of 0 has no previous
  // mark, and the same sum would give -1, so only the maximum is set then. Adding 3 finds to 2
  // also starts from 4, so only the last share is seen growing.
  if (count_ != 0) {
    // Every find shows the bar growing by one item's share from the previous mark.
    completion_pb_->SetValue((count_ - 1) * kMultiplier);
    completion_pb_->FillTo(count_ * kMultiplier);
  } else {
    completion_pb_->SetMaxValue(total * kMultiplier);
  }
  // The figures, such as "3/12", are written only in support mode; otherwise this method leaves
  // the label alone.
  if (User::IsSupportEnabled())
    completion_quantity_lbl_->SetText(SafeFormat("%d/%d", count_, total));
}

void HOBottomPanel::Update() {
  UpdateHOProgressbar();
  si_diff_panel_->Update();
}

Bonus* HOBottomPanel::GetBonusById(const std::optional<std::string>& bonus_id) const {
  Assert(bonus_id.has_value());
  // The manager keeps the bonus, so the pointer is only lent. It comes from a reference and is
  // never null, unlike the result of FindBonus.
  return &bonus_manager_.GetBonus(*bonus_id);
}

void HOBottomPanel::onTryActivateBonus(const std::optional<std::string>& bonus_id, bool activated) {
  Assert(bonus_id.has_value());
  // A bonus pressed over the pause dialog resumes the game, whether it started or not.
  ho_screen_->ResumeFromPause();
  // The ring starts only after a successful start, when the bonus has a running time to show.
  if (activated) StartRadialProgressBar(bonus_id);
}

void HOBottomPanel::onNeedBonusPurchase(const std::optional<std::string>& bonus_id) {
  Assert(bonus_id.has_value());
  // The request is only passed on; opening the purchase dialog is left to whoever listens.
  on_need_bonus_purchase_callback(*bonus_id);
}

void HOBottomPanel::StartRadialProgressBar(const std::optional<std::string>& bonus_id) {
  Assert(bonus_id.has_value());
  // The time is read once, so the profile and the ring get the same value.
  const double time_left = GetBonusById(bonus_id)->GetTimeLeft();
  User::setBonusActiveTime(*bonus_id, time_left);
  bonuses_panel_->StartRadialProgressBar(*bonus_id, time_left);
}

void HOBottomPanel::StopRadialProgressBar(const std::optional<std::string>& bonus_id) {
  Assert(bonus_id.has_value());
  bonuses_panel_->StopRadialProgressBar(*bonus_id);
}

void HOBottomPanel::ResumeRadialProgressBar(const std::optional<std::string>& bonus_id) {
  Assert(bonus_id.has_value());
  // The ring goes on from the time the bonus has left now. Unlike StartRadialProgressBar, this
  // does not write the time to the profile.
  bonuses_panel_->ResumeRadialProgressBar(*bonus_id, GetBonusById(bonus_id)->GetTimeLeft());
}

bool HOBottomPanel::IsBonusClicked(const std::optional<std::string>& bonus_id,
                                   std::optional<engine::Point> point) const {
  Assert(bonus_id.has_value() && point.has_value());
  Bonus* bonus = bonus_manager_.FindBonus(*bonus_id);
  // The point is tested last: an id without a bonus, or a bonus that is not running, gives false
  // without being asked about it.
  return bonus && bonus->IsActive() && bonus->IsClicked(*point);
}

void HOBottomPanel::RemoveAllDelegates() {
  on_back_button_click_callback.RemoveAll();
  on_pause_button_click_callback.RemoveAll();
  on_need_bonus_purchase_callback.RemoveAll();
  // The inner panel has callbacks of its own, which lead back into this object. It is null until
  // the layout has been applied, hence the test.
  if (bonuses_panel_) bonuses_panel_->RemoveAllDelegates();
}

void HOBottomPanel::Unload() {
  // The bonuses are unloaded while the lists and the bonuses panel are still attached; the widgets
  // are taken out afterwards.
  bonus_manager_.Unload();
  // The casts give three different list types one common type, so a single loop serves them. A
  // list that was not made or is already detached is passed over, and the members keep their
  // pointers.
  for (auto* list : {static_cast<engine::Widget*>(si_text_panel_.get()),
                     static_cast<engine::Widget*>(si_image_panel_.get()),
                     static_cast<engine::Widget*>(si_diff_panel_.get())})
    if (list && list->parent()) list->Detach();
  if (bonuses_panel_) {
    // Only the inner panel's listeners go here, so no press reaches this object after unloading;
    // its own three callbacks stay until RemoveAllDelegates.
    bonuses_panel_->RemoveAllDelegates();
    if (bonuses_panel_->parent()) bonuses_panel_->Detach();
  }
}

}  // namespace qm
