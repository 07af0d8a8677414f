// The scene result dialog and its reveal.
#include "game/ui/screens/results/ho_complete_dialog.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/balance/balance_scene.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/pause_host_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_combo.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/profile/user/user_session.h"
#include "game/profile/user/user_statistics.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/screens/results/result_scene.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/message_dialog_parts.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/dialogs/scroll_view_items_container.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/results/location_complete_reward_object.h"
#include "game/ui/screens/results/location_mastering_widgets.h"
#include "game/ui/tutorial/tutorial_initializers.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The spark's times per frame, in 0.04 s steps.
constexpr double kSparkWeights[] = {4,    7,  9,    10,   11,   12, 13,   14,   14.8, 15.6,
                                    16.4, 17, 17.4, 17.6, 17.8, 18, 18.2, 18.4, 18.6, 20};

}  // namespace

// Opens over a scene to show the result of a visit and plays its reveal step by step. The entry
// points set success_ and manual_exit_ before Open, since the opening, reveal and closing steps
// branch on them. OnOpening settles the award and fills the widgets; OnOpened starts the reveal
// unless the tutorial leads. The reveal is a chain of three timers: the score drains, the progress
// bar fills, then the mastery check may swap medal and rank. Closing settles the visit with the
// regime noted at the opening, and then the screen fades to the selector.
HOCompleteDialog::HOCompleteDialog(std::string id) : ScriptBaseDialog(std::move(id)) {}

HOCompleteDialog::~HOCompleteDialog() = default;

// Keeps one dialog per screen, stored in a field of the screen.
HOCompleteDialog* HOCompleteDialog::Instance(engine::Screen* screen) {
  Assert(screen != nullptr);
  Assert(dynamic_cast<ResultScene*>(screen) != nullptr, "[results] the screen is not a scene");
  // Read before CreateInstance, to tell a new dialog from one already there. The listeners below
  // are added only to a new one; added on each call, they would notify the host several times for
  // one opening.
  const bool made = screen->GetField(Key()) == nullptr;
  HOCompleteDialog* dialog = CreateInstance(screen);
  if (made) {
    dialog->location_id_ = dynamic_cast<ResultScene*>(screen)->ResultLocationId();
    if (auto* host = dynamic_cast<PauseHostScreen*>(screen)) {
      // The result lies over the lit picture: its notifications hold the scene with no transform.
      dialog->AddListener(engine::kEventDialogOpening, [host, dialog](const engine::Event&) {
        host->onDialogOpeningBy(*dialog, true);
      });
      dialog->AddListener(engine::kEventDialogClosed, [host, dialog](const engine::Event&) {
        host->onDialogCloseBy(*dialog, true);
      });
    }
  }
  return dialog;
}

HOCompleteDialog* HOCompleteDialog::OpenInstance(engine::Screen* screen) {
  HOCompleteDialog* dialog = Instance(screen);
  dialog->OnPiecesCollectedComplete();
  return dialog;
}

HOCompleteDialog* HOCompleteDialog::OpenInstanceOnTimeUp(engine::Screen* screen) {
  HOCompleteDialog* dialog = Instance(screen);
  dialog->OnTimerRunOffComplete();
  return dialog;
}

HOCompleteDialog* HOCompleteDialog::OpenInstanceManually(engine::Screen* screen) {
  HOCompleteDialog* dialog = Instance(screen);
  dialog->OnManualExit();
  return dialog;
}

// Quietly does nothing on a screen that is not a scene, where Instance would assert.
void HOCompleteDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  if (dynamic_cast<ResultScene*>(&screen)) OpenInstance(&screen);
}

bool HOCompleteDialog::IsInstanceOpened(engine::Screen* screen) {
  Assert(screen != nullptr);
  HOCompleteDialog* dialog = GetInstance(screen);
  return dialog != nullptr && dialog->IsOpen();
}

// Clears the screen's field as well as deleting the dialog, so that Instance does not find the old
// one and builds a new one with fresh listeners.
void HOCompleteDialog::Unload(engine::Screen* screen) {
  if (!screen) return;
  if (HOCompleteDialog* dialog = GetInstance(screen)) dialog->Delete();
  screen->SetField(std::string(Key()), nullptr);
}

void HOCompleteDialog::TutorialEnableUILock(engine::Screen* screen, bool value) {
  Assert(screen != nullptr);
  if (HOCompleteDialog* dialog = GetInstance(screen)) dialog->EnableUILock(value);
}

void HOCompleteDialog::OnPiecesCollectedComplete() {
  success_ = true;
  Open();
}

// The flags are set before Open because OnOpening chooses the win or loss layout by them. The
// failure is reported after Open, with true for time running out; a manual exit passes false.
void HOCompleteDialog::OnTimerRunOffComplete() {
  manual_exit_ = false;
  success_ = false;
  Open();
  SceneAwardSettlement::ReportFailure(Scene(), true);
}

void HOCompleteDialog::OnManualExit() {
  manual_exit_ = true;
  success_ = false;
  Open();
  SceneAwardSettlement::ReportFailure(Scene(), false);
}

bool HOCompleteDialog::IsOpen() const {
  return GetViewState() != engine::ViewState::Opened;
}

void HOCompleteDialog::CloseIfNotLocked() {
  if (!ui_lock_->IsVisible()) Close();
}

// The lock's visibility is itself the locked state, which CloseIfNotLocked reads. onCancelBtnClick
// does not ask it: while the lock is shown, its button with an empty handler lies over the others
// and takes their taps.
void HOCompleteDialog::EnableUILock(bool value) {
  ui_lock_->SetVisible(value);
}

ResultScene& HOCompleteDialog::Scene() const {
  auto* scene = dynamic_cast<ResultScene*>(GetScreen());
  Assert(scene != nullptr, "[results] the dialog does not stand on a scene");
  return *scene;
}

// Read anew from the profile at each call, 0 when there is no combo value. The reveal calls it
// well after the opening, so the value has to last until the mastery steps are done.
double HOCompleteDialog::Score() const {
  return User::GetCurrentComboValue().value_or(0);
}

// True when the saved sub-level plus this visit's score reaches the level's count: with a count of
// 100 and 70 saved, a score of 30 is enough and 29 is not. A level with no listed count, or a
// count of 0, gives false.
bool HOCompleteDialog::DoLocationMasteringUpdate() const {
  const int64_t level = User::GetMasteringLvlValue(location_id_).value_or(0);
  const double count = Balance::GetNumberOfMasteringSubLevels(location_id_, level).value_or(0);
  return count > 0 && User::GetMasteringSubLevel(location_id_) + Score() >= count;
}

// Uses the level noted by OnOpening, so it means something only after that has run. An unset skip
// flag counts as not skipped. OnOpened and MasteryCheck both ask, as the answer may change between
// them.
bool HOCompleteDialog::TutorialConditionHolds() const {
  return DoLocationMasteringUpdate() && !User::IsHOCompleteTutorialShown() &&
         current_mastering_level_ == static_cast<int64_t>(HOMastering::Paper) &&
         !User::isTutorialSkip().value_or(false);
}

void HOCompleteDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(
      RequireUnit(kLayoutUnit), [this](engine::Dialog&) { onCancelBtnClick(); }, kShadingColor);
}

// Builds the widgets once; each opening only refills them, apart from the item strip, which is
// rebuilt. The description is kept in desc_t_ because the opening and the reveal still read
// positions and effects from it.
void HOCompleteDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  auto label = [&](const char* id, const char* layout_key, const char* text, const char* font) {
    engine::Label* l = GUICreator::AddLabel(
        this, id, Table::Map({{"rect", entry(layout_key)->Get("rect")}, {"font", font}}));
    l->SetAlignment("CENTER|MIDDLE");
    if (text) l->SetText(GetString(text));
    SetField(id, l->shared_from_this());
    return l;
  };
  auto emitter = [&](const char* id, const char* effect, const TableRef& e) {
    engine::ParticleEmitter* p = GUICreator::AddEmitter(this, id,
                                                        Table::Map({{"effect", effect},
                                                                    {"loop", false},
                                                                    {"pos", e->Get("pos")},
                                                                    {"scale", e->Get("scale")}}));
    // Stopped at once, so that nothing plays until the reveal step that owns the emitter starts
    // it.
    p->Stop();
    SetField(id, p->shared_from_this());
    return p;
  };

  std::shared_ptr<DialogBackEffect> back = DialogBackEffect::Make("back_effect");
  back_effect_ = Attach(back);
  SetField("back_effect", back);
  const TableRef be = entry("back_effect");
  const engine::Point pos = LayoutFields::PairAt(be, "pos", {512, 384});
  back_effect_->SetPos(pos.x, pos.y);
  back_effect_->SetScale(LayoutFields::NumberAt(be, "scale", 1));
  if (std::optional<std::string> id = LayoutFields::TextAt(be, "id"))
    back_effect_->SetParticles(*id);
  TableRef parts = LayoutFields::TableAt(desc, "background");
  std::shared_ptr<DynamicComplexBackground> background =
      DynamicComplexBackground::Make("ho_complete_dialog_back", parts ? parts : Table::New());
  Attach(background)->EnableOffset(false);
  background->Update();
  ok_btn_ = GUICreator::AddButton(
      this, "complete_level_ok_btn",
      Table::Map(
          {{"rect", entry("complete_level_ok_btn")->Get("rect")},
           {"font", entry("complete_level_ok_btn")->Get("fonts")},
           {"text", GetString("btn_menu_ok")},
           {"sprites", Table::List({Value("big_green_btn_up_spr"), Value("big_green_btn_over_spr"),
                                    Value("big_green_btn_down_spr"), Value("big_green_btn_up_spr"),
                                    Value("big_green_btn_up_spr")})}}),
      [this](engine::Widget*, const engine::Event&) { onCancelBtnClick(); });
  SetField("complete_level_ok_btn", ok_btn_->shared_from_this());
  UI::CreateFreeSkin(this, desc);
  cancel_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, entry("cancel_btn"), [this] { onCancelBtnClick(); }, "cancel_btn");
  title_lbl_ = label("title_lbl", "title_lbl", nullptr, "ho_complete_loc_name_fnt");
  title_lbl_->SetFont("ho_complete_loc_name_fnt", "ho_complete_loc_name_shd", {1, 1});
  not_found_item_lbl_ =
      label("not_found_item_lbl", "not_found_item_lbl", nullptr, "not_found_item_lbl_fnt");
  number_found_lbl_ = label("number_of_items_found_lbl", "number_found_lbl", nullptr,
                            "ho_number_of_items_found_lbl_fnt");
  max_combo_lbl_ =
      label("maximum_combo_value", "maximum_combo_value", nullptr, "maximum_combo_value_fnt");
  label("reward_lbl", "reward_lbl", "ho_complete_reward_lbl", "ho_complete_reward_lbl_fnt");
  engine::Label* mastering =
      label("mastering_lvl_lbl", "mastering_lvl_lbl", nullptr, "ho_complete_mastering_lvl_lbl_fnt");
  mastering->SetText(GetString("other", "ho_complete_mastering_lvl_lbl"));
  std::shared_ptr<LocationRankObject> rank = LocationRankObject::Make();
  rank_ = Attach(rank);
  SetField("rank_obj", rank);
  std::shared_ptr<LocationMasteringMedalObject> medal = LocationMasteringMedalObject::Make();
  medal_ = Attach(medal);
  SetField("medal_obj", medal);
  label("your_progress_lbl", "your_progress_lbl", "ho_complete_your_progress_lbl",
        "ho_complete_your_progress_lbl_fnt");
  // The location may not be known yet, since Instance sets it after CreateInstance. OnOpening
  // gives the bar the real id before initializing it.
  std::shared_ptr<LocationCompleteProgressBarObject> bar = LocationCompleteProgressBarObject::Make(
      location_id_.empty() ? std::string("unset") : location_id_);
  progress_bar_ = Attach(bar);
  SetField("progress_bar_obj", bar);
  mastering_location_bar_ = emitter("mastering_location_bar", "location_complete_progressbar",
                                    entry("mastering_location_bar"));
  label("items_found_lbl", "items_found_lbl", "ho_complete_items_found_lbl",
        "ho_complete_items_found_lbl_fnt");
  // The three timers only get their handlers here. StartComboValueEffects runs the first, and each
  // handler runs the next.
  complete_effect_timer_ = &AddTimer("complete_effect_timer");
  complete_effect_timer_->SetHandler([this](engine::Timer&) { MasteryCheck(); });
  std::shared_ptr<LocationCompleteRewardObject> reward = LocationCompleteRewardObject::Make();
  reward_ = Attach(reward);
  SetField("location_complete_reward_object", reward);
  auto layer = engine::Make<MagicParticleLayer>("ho_complete_magic_particle_layer");
  magic_particle_layer_ = Attach(layer);
  SetField("magic_particle_layer", layer);
  combo_timer_ = &AddTimer("combo_poins_panel_timer");
  combo_timer_->SetHandler([this](engine::Timer&) { StartComboPointPanelParticles(); });
  combo_timer_2_ = &AddTimer("combo_poins_panel_timer_2");
  combo_timer_2_->SetHandler([this](engine::Timer&) { StartFirstProgressBarEffects(); });
  std::shared_ptr<ComboPointsPanel> score = ComboPointsPanel::Make();
  const engine::Rect score_back = score->FindChild("combo_panel_back")->rect();
  const engine::Point score_at =
      LayoutFields::PairAt(entry("combo_points_panel"), "pos", {score_back.x, score_back.y});
  // Moves the whole panel by the distance between its back and the layout's position: a back at
  // (20,30) and a position of (50,40) move it by (30,10). With no position in the layout the
  // default is the back's own corner, so it stays put.
  score->Move(score_at.x - score_back.x, score_at.y - score_back.y);
  combo_points_panel_ = Attach(score);
  SetField("combo_points_panel", score);
  const TableRef cpe = entry("combo_points_effect");
  combo_points_effect_ =
      emitter("combo_points_effect", cpe->Get("effect").String().value_or("").c_str(), cpe);
  const TableRef cppe = entry("combo_points_pb_effect");
  combo_points_pb_effect_ =
      emitter("combo_points_pb_effect", cppe->Get("effect").String().value_or("").c_str(), cppe);
  auto holder = engine::Make<engine::EntityHolder>("entity_moving_holder");
  holder->SetRect(0, 0, 0, 0);
  entity_moving_holder_ = Attach(holder);
  SetField("entity_moving_holder", holder);
  // Created but not attached: the spark joins the holder when a flight starts and is detached when
  // it lands, and spark_ keeps it for the next opening.
  spark_ = engine::Make<engine::ParticleEntity>("combo_moving_entity");
  const engine::Point spark_pos = LayoutFields::PairAt(entry("combo_moving_effect"), "pos");
  spark_->SetPos(spark_pos.x, spark_pos.y);
  arrow_left_ = GUICreator::AddButton(
      this, "scrollbar_arrow_left", entry("scrollbar_arrow_left"),
      [this](engine::Widget*, const engine::Event&) { onPreviousItemButtonClick(); });
  arrow_right_ = GUICreator::AddButton(
      this, "scrollbar_arrow_right", entry("scrollbar_arrow_right"),
      [this](engine::Widget*, const engine::Event&) { onNextItemButtonClick(); });
  SetField("scrollbar_arrow_left", arrow_left_->shared_from_this());
  SetField("scrollbar_arrow_right", arrow_right_->shared_from_this());
  visible_house_item_count_ = static_cast<int>(
      LayoutFields::NumberAt(entry("scrollable_view_cnt"), "visible_item_count", 5));
  ui_lock_ = GUICreator::AddButton(this, "ui_lock", entry("ui_lock"),
                                   [](engine::Widget*, const engine::Event&) {});
  ui_lock_->Hide();
  // Over the strip that each opening builds, and over the margins of a screen wider than the
  // layout, where the tap catcher would close the dialog.
  ui_lock_->SetZ(kUILockZ);
  if (const engine::Widget* catcher = FindChild(Utils::kUIDisabledButtonId))
    ui_lock_->SetRect(catcher->rect());
  SetField("ui_lock", ui_lock_->shared_from_this());
  // The whole dialog stands centred on a wide screen; the tap catcher, and so the lock, reach back
  // to the screen's left edge. The award row places its parts at each opening, centred as well.
  reward_->EnableOffset(true);
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
  // The score box stands over the scene's own in its corner whatever the screen's width, so that
  // the visit's points drain out of the box the player watched fill, with its burst on it.
  combo_points_panel_->Move(-offset.x, -offset.y);
  // Taken after the panel's last move; an earlier reading would leave the burst off the box on a
  // wide screen.
  const engine::Point score_centre = ScoreCentre();
  combo_points_effect_->SetPosition(score_centre.x, score_centre.y);
}

engine::Point HOCompleteDialog::ScoreCentre() const {
  const engine::Rect back = combo_points_panel_->FindChild("combo_panel_back")->rect();
  return {back.x + back.w / 2, back.y + back.h / 2};
}

void HOCompleteDialog::OnOpening() {
  Tutorial::processAction("Action_AllHOItemsFoundDlgOpening");
  ScriptBaseDialog::OnOpening();
  ResultScene& scene = Scene();
  const Balance::PlayerState::HORegimeAndMode rm =
      User::GetCurrentScreenHORegimeAndMode(location_id_);
  // Kept for OnClosing, so the visit is settled under the regime and modes it was opened with.
  visit_ = {rm.regime, rm.modes};
  // The level at the opening. MasteryCheck later compares the previewed level with it to decide
  // whether a new medal is due.
  current_mastering_level_ = User::GetMasteringLvlValue(location_id_).value_or(0);
  const std::optional<double> listed =
      Balance::GetNumberOfItemsPerMastering(current_mastering_level_, visit_.modes);
  SceneAwardSettlement::OpeningResets(location_id_);
  medal_->Update(current_mastering_level_);
  rank_->Update(current_mastering_level_);
  progress_bar_->SetLocationId(location_id_);
  progress_bar_->Initialize();
  if (success_) {
    back_effect_->Start();
    title_lbl_->SetText(GetString("other", "ho_complete_win_lbl"));
    // True while the scene has no table of found items. It is read before FirstOpeningDraw runs
    // below, and it decides both whether the award is computed anew and whether it is logged.
    const bool first = !scene.FoundItems().IsTable();
    std::optional<SceneAwardSettlement::ShownAward> award = SceneAwardSettlement::StoredAward();
    // A reopening shows the stored award again instead of computing another. On the first opening
    // a stored award is ignored and replaced, as it does not belong to this opening.
    if (!award || first) {
      award = SceneAwardSettlement::ComputeAward(location_id_, current_mastering_level_);
      SceneAwardSettlement::StoreAward(*award);
    }
    reward_->SetLevelCompleteAwardProfit(award->base_exp, award->base_money);
    reward_->SetBonusAwardProfit(award->bonus_exp(), award->bonus_money());
    reward_->SetComboAwardProfit(award->combo_exp, award->combo_money,
                                 award->combo_energy + award->friend_energy);
    reward_->Initialize();
    // Logged on the first opening only, so reopening the dialog does not report the same profit
    // twice.
    if (first) reward_->LogAwardProfit();
    found_items_ = SceneAwardSettlement::FirstOpeningDraw(scene, Score());
    not_found_item_lbl_->SetText(found_items_->Length() == 0 ? GetString("not_found_item_lbl")
                                                             : "");
    // The previous opening's strip leaves the dialog before its replacement is built; otherwise
    // both could show.
    if (strip_) strip_->Detach();
    engine::Rect area = LayoutFields::RectAt(TableOrEmpty(desc_t_, "container"));
    area.x += UI::GetAlignmentOffset(desc_t_).x;
    std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id_);
    strip_ = std::make_unique<ScrollViewItemsContainer>(
        this, found_items_, area, true,
        house ? std::optional<std::string>(house->house_id) : std::nullopt,
        TableOrEmpty(desc_t_, "container"));
    strip_->setNumberOfVisibleItems(visible_house_item_count_);
    if (engine::ScrollView* view = strip_->scrollable_cnt())
      view->AddListener(
          engine::kEventPageChanged, [this](const engine::Event&) { UpdateItemsScrollButtons(); },
          &lifetime());
  } else {
    title_lbl_->SetText(GetString("other", "ho_complete_loose_lbl"));
    SceneAwardSettlement::FailureScoreReset(scene);
    // Zeros overwrite whatever an earlier successful opening left in the award row.
    reward_->SetLevelCompleteAwardProfit(0, 0);
    reward_->SetBonusAwardProfit(0, 0);
    reward_->SetComboAwardProfit(0, 0, 0);
    reward_->Initialize();
    not_found_item_lbl_->SetText(GetString("not_found_item_lbl"));
    found_items_ = Table::New();
    if (strip_) strip_->Detach();
    // With no strip, UpdateItemsScrollButtons disables both arrows and the arrow handlers have
    // nothing to scroll.
    strip_.reset();
    // True here means that time ran out, the same sense as the flag given to ReportFailure.
    SceneAwardSettlement::FailureBookkeeping(scene, !manual_exit_);
  }
  // Placed after the branch above, whose draw still takes the score.
  SceneAwardSettlement::ComboShutdown(scene);
  engine::PlaySound(success_ ? "scene_complete_success_snd" : "scene_complete_fail_snd");
  double total = listed.value_or(0);
  // A tutorial stage with its own search list replaces the balance count: 12 listed items and a
  // stage list of 3 show a total of 3. With neither, the total is 0.
  if (Value items = Tutorial::getStageSettingsItem("search_items"); items.IsTable())
    total = static_cast<double>(items.AsTable()->Length());
  number_found_lbl_->SetText(SafeFormat(GetString("ho_number_of_items_found_lbl"),
                                        static_cast<double>(scene.FoundSequenceItems()), total));
  max_combo_lbl_->SetText(
      SafeFormat(GetString("maximum_combo_value_lbl"), User::GetMaximumComboAchievedValue()));
  // The scene's own value is brought up to date without animation and its panel hidden, then the
  // dialog's panel takes the current value at once, so the box seems to stay in place while its
  // owner changes.
  scene.ShowComboValueInstant();
  scene.HideComboPointsPanel();
  combo_points_panel_->UpdateCurrentComboValueInstant();
  UpdateItemsScrollButtons();
}

// The page is treated as the index of the first visible item. With 8 items and 5 visible, page 0
// enables only the right arrow; at page 3, 8 - 3 is no longer more than 5, so only the left one
// works. With no strip both are off.
void HOCompleteDialog::UpdateItemsScrollButtons() {
  if (!strip_ || !strip_->scrollable_cnt()) {
    arrow_left_->SetEnabled(false);
    arrow_right_->SetEnabled(false);
    return;
  }
  const int page = strip_->scrollable_cnt()->PageX();
  const int count = static_cast<int>(strip_->item_count());
  arrow_left_->SetEnabled(page > 0 && count > visible_house_item_count_);
  arrow_right_->SetEnabled(count - page > visible_house_item_count_);
}

void HOCompleteDialog::onPreviousItemButtonClick() {
  if (strip_) strip_->onPreviousItemButtonClick();
  engine::PlaySound("all_button_click_snd");
  UpdateItemsScrollButtons();
}

void HOCompleteDialog::onNextItemButtonClick() {
  if (strip_) strip_->onNextItemButtonClick();
  engine::PlaySound("all_button_click_snd");
  UpdateItemsScrollButtons();
}

void HOCompleteDialog::OnOpened() {
  Tutorial::processAction("Action_AllHOItemsFoundDlgOpen");
  ScriptBaseDialog::OnOpened();
  // The tutorial is initialized only when its condition holds, because && stops at the first
  // false. If it takes the lead, this method returns without starting the reveal, which then waits
  // for a call to StartComboValueEffects.
  tutorial_leads_ = TutorialConditionHolds() && Tutorial::InitializeHOCompleteTutorial();
  if (tutorial_leads_) {
    Tutorial::processAction("Action_HOCompleteMasteringUpdate");
    return;
  }
  StartComboValueEffects();
}

// Starts the reveal: the award row's effects play at once, and the timer leads on to the score
// panel, the progress bar and the mastery check.
void HOCompleteDialog::StartComboValueEffects() {
  reward_->StartComboValueEffects(magic_particle_layer_);
  combo_timer_->Run(COMBO_POINTS_PANEL_EFFECTS_TIME);
}

// Gives 21 frames with times counted from the start of the flight. x moves evenly per frame, while
// y follows the square root of the share and so runs ahead early and flattens near the end. From
// (0,0) to (100,100), frame 5 has share 0.25 and stands at (25,50) at 440 ms; the last frame
// reaches the end at 800 ms.
std::vector<engine::KeyFrame> HOCompleteDialog::SparkFrames(engine::Point start, engine::Point end,
                                                            double scale) {
  std::vector<engine::KeyFrame> frames;
  frames.push_back({0, start.x, start.y, scale, scale, 0, 1});
  // The bound has to match the 20 entries of kSparkWeights, which are read by k - 1.
  for (int k = 1; k <= 20; ++k) {
    const double share = k / 20.0;
    frames.push_back({40 * kSparkWeights[k - 1], start.x + (end.x - start.x) * share,
                      start.y + (end.y - start.y) * std::sqrt(share), scale, scale, 0, 1});
  }
  return frames;
}

void HOCompleteDialog::StartComboPointPanelParticles() {
  if (success_) {
    // The winder time is set before the value, so that the panel counts down to zero over that
    // time.
    combo_points_panel_->SetWinderTime(COMBO_POINTS_PANEL_WINDER_ZERO_RUN);
    combo_points_panel_->SetPointsValue(0);
    combo_points_effect_->Start();
    const TableRef e = TableOrEmpty(desc_t_, "combo_moving_effect");
    spark_->Load(e->Get("effect").String().value_or(""), false);
    // From the score box in the corner to the dialog's bar, centred with the dialog.
    const double dx = UI::GetAlignmentOffset(desc_t_).x;
    engine::Point start = ScoreCentre();
    engine::Point end = LayoutFields::PairAt(e, "end_pos");
    end.x += dx;
    std::vector<engine::KeyFrame> frames = SparkFrames(start, end, 1);
    for (engine::KeyFrame& f : frames) {
      // The transform works with offsets from the spark's own position, so the start is taken off
      // each frame and the first becomes (0,0).
      f.x -= start.x;
      f.y -= start.y;
    }
    spark_->SetPos(start.x, start.y);
    // The spark may still be in the holder if a flight is started before the last one ended; it is
    // attached only when it has no parent.
    if (!spark_->parent()) entity_moving_holder_->Attach(spark_);
    engine::KeyFrameTransform flight;
    flight.frames = std::move(frames);
    // Detached rather than deleted, because the same spark flies again at a later opening.
    flight.on_finish = [this](engine::Widget&) { spark_->Detach(); };
    spark_->RunTransform(std::move(flight));
    combo_points_pb_effect_->Start();
    engine::PlaySound("cursor_appear_snd");
  }
  // Outside the success branch: after a failure the score effects are skipped, but the bar and
  // mastery steps still follow.
  combo_timer_2_->Run(COMBO_POINTS_PANEL_EFFECTS_TIME_2);
}

void HOCompleteDialog::StartFirstProgressBarEffects() {
  // The bar is given its amount before the fill starts. The delay then lets the fill play before
  // the mastery check.
  progress_bar_->FillWith(Score());
  progress_bar_->StartFill();
  complete_effect_timer_->Run(PROGRESS_BAR_EFFECT_DELAY);
}

// Decides whether the medal changes, by a preview and not by the saved level. A level other than
// the one at the opening plays the change. At the final level the level stays the same, so a
// filled count stands in for it: with a count of 50, 45 saved and a score of 10, the effect plays
// and the completion is counted.
void HOCompleteDialog::MasteryCheck() {
  const SceneAwardSettlement::MasteryPreview next =
      SceneAwardSettlement::PreviewMastery(location_id_, Score());
  const int64_t final_level = Balance::GetFinalMasteringLevel(location_id_);
  const double count = Balance::GetNumberOfMasteringSubLevels(location_id_, next.level).value_or(0);
  // Asked again because the tutorial may have been shown or skipped since OnOpened. While it
  // leads, only an action is sent and the medal effect is not started from here.
  const bool tutorial = tutorial_leads_ && TutorialConditionHolds();
  if (next.level != current_mastering_level_) {
    if (tutorial)
      Tutorial::processAction("Action_HOCompleteMasteringMedalUpdate");
    else
      StartVialEffecAddMasteringLevel();
  } else if (success_ && User::GetMasteringSubLevel(location_id_) + Score() >= count &&
             next.level == final_level) {
    if (tutorial) {
      Tutorial::processAction("Action_HOCompleteMasteringMedalUpdate");
    } else {
      StartVialEffecAddMasteringLevel();
      SceneAwardSettlement::CountFinalLevel(location_id_);
    }
  }
}

// Fades medal and rank together between two alphas over kFadeMs.
void HOCompleteDialog::FadeMedalAndRank(double from, double to, std::function<void()> done) {
  engine::KeyFrameTransform medal_fade;
  medal_fade.frames = {{0, 0, 0, 1, 1, 0, from}, {kFadeMs, 0, 0, 1, 1, 0, to}};
  // Only the medal's transform carries the callback, so done runs once and not once for each
  // widget.
  medal_fade.on_finish = [done = std::move(done)](engine::Widget&) { done(); };
  engine::KeyFrameTransform rank_fade;
  // Copied before the medal's transform is moved away below, which would leave its frames
  // unusable.
  rank_fade.frames = medal_fade.frames;
  medal_->RunTransform(std::move(medal_fade));
  rank_->RunTransform(std::move(rank_fade));
}

// Swaps medal and rank between two fades: both go to alpha 0, take the new level while unseen, and
// come back. The follow-up on the bar waits for the second fade.
void HOCompleteDialog::StartVialEffecAddMasteringLevel() {
  medal_->StartEffect();
  engine::PlaySound("search_click_snd");
  mastering_location_bar_->Start();
  FadeMedalAndRank(1, 0, [this] {
    const int64_t level = SceneAwardSettlement::PreviewMastery(location_id_, Score()).level;
    medal_->Update(level);
    rank_->Update(level);
    FadeMedalAndRank(0, 1, [this] {
      const int64_t saved = User::GetMasteringLvlValue(location_id_).value_or(0);
      // Without an overfilled bar the effect ends with the new medal, and neither the gold burst
      // nor the overfill step runs.
      if (!progress_bar_->IsOverfill()) return;
      // The saved level is taken as one behind the level now being shown, so the burst already
      // plays on the step that enters GoldPlus.
      if (saved + 1 >= static_cast<int64_t>(HOMastering::GoldPlus)) {
        const TableRef g = TableOrEmpty(desc_t_, "progress_panel_gold_effect");
        engine::Point at = LayoutFields::PairAt(g, "pos");
        at.x += UI::GetAlignmentOffset(Table::Map({{"alignment", "CENTER"}})).x;
        engine::ParticleEmitter* gold = GUICreator::AddEmitter(
            this, "progress_panel_gold_effect",
            Table::Map({{"effect", "mastering_pb_gold"},
                        {"loop", false},
                        {"pos", Table::List({Value(at.x - x()), Value(at.y - y())})},
                        {"scale", g->Get("scale")}}));
        gold->Start();
      }
      progress_bar_->OnOverfill();
    });
  });
}

// Shared by the OK button, the round close button and the tap on the shading, so each way out
// sounds and closes alike.
void HOCompleteDialog::onCancelBtnClick() {
  engine::PlaySound("all_button_click_snd");
  Close();
}

void HOCompleteDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound("int_dialog_close_snd");
  // The back effect is started only on success, so only then is there one to stop.
  if (success_) back_effect_->Stop();
  if (strip_) strip_->DisableSpriteBackgroundLoad();
  // Settles the visit while the dialog is still closing, before OnClosed asks for the fade to the
  // selector.
  SceneAwardSettlement::Close(Scene(), success_, manual_exit_, visit_);
}

void HOCompleteDialog::OnClosed() {
  Tutorial::processAction("Action_AllHOItemsFoundDlgClose");
  ScriptBaseDialog::OnClosed();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::SCENE_EXIT);
  ScreenManager::Fade(std::string_view("SelectorScreen"));
  // Uses a checked cast instead of Scene(), so a screen that is not a scene is passed over here
  // without an assert.
  if (auto* scene = dynamic_cast<ResultScene*>(GetScreen())) scene->EnableScene(false);
  User::SetHOCancelStatus(location_id_, false);
}

}  // namespace qm
