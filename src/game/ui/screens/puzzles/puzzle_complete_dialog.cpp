// The completion dialog of a mini-game.
#include "game/ui/screens/puzzles/puzzle_complete_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_puzzles.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/ui/dialogs/dialog_back_effect.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/dialogs/scroll_view_items_container.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/results/location_complete_reward_object.h"
#include "game/ui/screens/results/location_mastering_widgets.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

}  // namespace

// Presents the result of a solved mini-game and takes it through the stages of the dialog's life.
// Creation builds the widgets, opening works out the award and draws the found items, the opened
// stage fills the mastery bar, and closing has the game settle the completion. The same
// sub_mastering_increment_ goes into the draw, the fill and the settlement, so it must not change
// between opening and closing. new_mastering_level_ is cleared on opening, set when the bar
// overfills and handed to the game on closing.
PuzzleCompleteDialog::PuzzleCompleteDialog(std::string id)
    : PuzzleResultDialog(std::move(id), kLayoutUnit, "complete_level_ok_btn",
                         "ho_complete_success_lbl", "pzl_copmplete_dlg") {}

PuzzleCompleteDialog::~PuzzleCompleteDialog() = default;

PuzzleCompleteDialog* PuzzleCompleteDialog::Instance(PuzzleScreen* screen) {
  Assert(screen != nullptr);
  // Asked before CreateInstance, so that only the call which makes the dialog sets the screen and
  // adds the listener. A listener added on a reopening would report one closing to the screen
  // twice.
  const bool made = screen->GetField(Key()) == nullptr;
  PuzzleCompleteDialog* dialog = CreateInstance(screen);
  if (made) {
    dialog->SetScreen(screen);
    dialog->AddListener(
        engine::kEventDialogClosing,
        [screen](const engine::Event&) { screen->OnCompleteDialogClosing(); }, &dialog->lifetime());
  }
  return dialog;
}

PuzzleCompleteDialog* PuzzleCompleteDialog::OpenInstance(PuzzleScreen* screen) {
  PuzzleCompleteDialog* dialog = Instance(screen);
  dialog->Open();
  return dialog;
}

void PuzzleCompleteDialog::EnableSupportMode(PuzzleScreen* screen) {
  PuzzleCompleteDialog* dialog = Instance(screen);
  const std::string& id = screen->PuzzleId();
  // The dialog may be made here without being opened; the increment then waits in it for the next
  // opening. Where the balance gives no number of sub-levels it falls back to 1, the member's
  // initial value.
  dialog->sub_mastering_increment_ =
      Balance::GetNumberOfMasteringSubLevels(id, User::GetMasteringLvlValue(id)).value_or(1);
}

void PuzzleCompleteDialog::SupportOpenInstance(engine::Screen& shown) {
  if (auto* screen = dynamic_cast<PuzzleScreen*>(&shown))
    OpenInstance(screen);
  else
    ShowNoSupportOpenInstance();
}

void PuzzleCompleteDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& args) {
  std::shared_ptr<DialogBackEffect> back = DialogBackEffect::Make("back_effect");
  back_effect_ = Attach(back);
  SetField("back_effect", back);
  const TableRef be = TableOrEmpty(desc, "back_effect");
  // Without a "back_effect" entry in the layout the effect stands at 512, 384 with scale 1 and
  // gets no particles id.
  const engine::Point pos = LayoutFields::PairAt(be, "pos", {512, 384});
  back_effect_->SetPos(pos.x, pos.y);
  back_effect_->SetScale(LayoutFields::NumberAt(be, "scale", 1));
  if (std::optional<std::string> id = LayoutFields::TextAt(be, "id"))
    back_effect_->SetParticles(*id);
  PuzzleResultDialog::CreateUIWithDesc(desc, args);
  const TableRef bar = TableOrEmpty(desc, "mastering_location_bar");
  mastering_location_bar_ =
      GUICreator::AddEmitter(this, "mastering_location_bar",
                             Table::Map({{"effect", "location_complete_progressbar"},
                                         {"loop", false},
                                         {"pos", bar->Get("pos")},
                                         {"scale", bar->Get("scale")}}));
  // Kept still from the start: the burst belongs to a mastery level gained, and OnOpened starts it
  // only when the bar overfills.
  mastering_location_bar_->Stop();
  GUICreator::KeepAsField(*this, mastering_location_bar_);
  complete_effect_timer_ = &AddTimer("complete_effect_timer");
  // Only the handler is set here. OnOpened runs the timer, so the bar's OnOverfill comes
  // kCompleteEffectMs after the overfill is found.
  complete_effect_timer_->SetHandler([this](engine::Timer&) { progress_bar_->OnOverfill(); });
  auto layer = engine::Make<MagicParticleLayer>("ho_complete_magic_particle_layer");
  magic_particle_layer_ = Attach(layer);
  SetField("magic_particle_layer", layer);
}

void PuzzleCompleteDialog::OnOpening() {
  engine::PlaySound("scene_complete_success_snd");
  PuzzleResultDialog::OnOpening();
  // The instance is used again for later openings, so a level gained in an earlier one must not
  // reach SettleCompletion a second time.
  new_mastering_level_ = false;
  Assert(screen_ != nullptr, "[puzzle] the completion opened without its screen");
  screen_->StopActivity();
  back_effect_->Start();
  // The mastery is raised only when the dialog closes, so this is still the level the mini-game
  // was solved at, and the awards below are looked up for it. No stored value counts as level 0.
  const int64_t level = User::GetMasteringLvlValue(location_id_).value_or(0);
  User::SetPuzzleNumberOfMisclicks(location_id_, 0);
  ShowLocation();
  const double exp = Balance::GetLocationCompleteExpAward(location_id_, level).value_or(0);
  const double money = Balance::GetLocationCompleteMoneyAward(location_id_, level).value_or(0);
  double bonus_exp =
      AmuletManager::AmuletExpAwardGetProfit(exp, {std::string(AmuletType::EXPERIENCE)});
  double bonus_money =
      AmuletManager::AmuletMoneyAwardGetProfit(money, {std::string(AmuletType::MONEY)});
  // The friend's award is added to what the amulet gives: an amulet profit of 10 and a friend's 5
  // show as a bonus of 15, apart from the base award. A part that the friend's award lacks adds 0.
  if (User::IsLocationBoosted(location_id_)) {
    const Balance::FriendAward bonus = Balance::GetLocationBonusAwardByFriend(location_id_, level);
    bonus_exp += bonus.experience.value_or(0);
    bonus_money += bonus.money.value_or(0);
  }
  reward_->SetLevelCompleteAwardProfit(exp, money);
  reward_->SetBonusAwardProfit(bonus_exp, bonus_money);
  reward_->SetComboAwardProfit(0, 0, 0);
  reward_->Initialize();
  reward_->StartComboValueEffects(magic_particle_layer_);
  // The game receives the base money and experience, not the bonus sums shown above.
  found_items_ = screen_->Game().DrawCompletionOnce(sub_mastering_increment_, money, exp);
  // The assignment below destroys the old strip only after the new one is built, so without this
  // step both would be attached to the dialog in between.
  if (strip_) strip_->Detach();
  engine::Rect area = LayoutFields::RectAt(TableOrEmpty(desc(), "container"));
  area.x += UI::GetAlignmentOffset(desc()).x;
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id_);
  strip_ = std::make_unique<ScrollViewItemsContainer>(
      this, found_items_, area, true,
      house ? std::optional<std::string>(house->house_id) : std::nullopt);
  strip_->setNumberOfVisibleItems(kVisibleItems);
  progress_bar_->Initialize();
  // The arrows work only when there is something to scroll to: 4 items fit and leave them
  // disabled, 5 enable them.
  const bool scrolls = found_items_->Length() > static_cast<std::size_t>(kVisibleItems);
  arrow_left_->SetEnabled(scrolls);
  arrow_right_->SetEnabled(scrolls);
  not_found_item_lbl_->SetVisible(found_items_->Length() == 0);
}

void PuzzleCompleteDialog::OnOpened() {
  PuzzleResultDialog::OnOpened();
  progress_bar_->FillWith(sub_mastering_increment_);
  progress_bar_->StartFill();
  // The check follows StartFill in the same call and does not wait for the fill to finish. Without
  // an overfill the medal, the rank and new_mastering_level_ stay as they are.
  if (!progress_bar_->IsOverfill()) return;
  medal_->StartEffect();
  engine::PlaySound("search_click_snd");
  mastering_location_bar_->Start();
  // The pictures are swapped while invisible: 500 ms fading out, ShowNextLevel at the end of it,
  // then 500 ms fading in. Together that matches the 1000 ms of the timer started below.
  FadeMedalAndRank(1, 0, [this] { ShowNextLevel(); });
  complete_effect_timer_->Run(kCompleteEffectMs);
  new_mastering_level_ = true;
}

void PuzzleCompleteDialog::ShowNextLevel() {
  // The profile still holds the old level until the dialog closes, hence the 1 added: with 2
  // stored, the medal and rank show 3.
  const int64_t next = User::GetMasteringLvlValue(location_id_).value_or(0) + 1;
  medal_->Update(next);
  rank_->Update(next);
  FadeMedalAndRank(0, 1, [] {});
}

void PuzzleCompleteDialog::FadeMedalAndRank(double from, double to, std::function<void()> done) {
  engine::KeyFrameTransform medal_fade;
  medal_fade.frames = {{0, 0, 0, 1, 1, 0, from}, {kMedalFadeMs, 0, 0, 1, 1, 0, to}};
  medal_fade.on_finish = [done = std::move(done)](engine::Widget&) { done(); };
  engine::KeyFrameTransform rank_fade;
  // The frames must be copied before medal_fade is moved from below. Only the medal's transform
  // carries on_finish, so done runs once for the pair.
  rank_fade.frames = medal_fade.frames;
  medal_->RunTransform(std::move(medal_fade));
  rank_->RunTransform(std::move(rank_fade));
}

void PuzzleCompleteDialog::onPreviousItemButtonClick() {
  // There is no strip until the first opening has built one.
  if (strip_) strip_->onPreviousItemButtonClick();
  PuzzleResultDialog::onPreviousItemButtonClick();
}

void PuzzleCompleteDialog::onNextItemButtonClick() {
  if (strip_) strip_->onNextItemButtonClick();
  PuzzleResultDialog::onNextItemButtonClick();
}

void PuzzleCompleteDialog::OnClosing() {
  PuzzleResultDialog::OnClosing();
  back_effect_->Stop();
  if (strip_) strip_->DisableSpriteBackgroundLoad();
  // Passes the increment that the draw and the bar used, with the flag from OnOpened, so the game
  // settles what the player was shown.
  if (screen_) screen_->Game().SettleCompletion(sub_mastering_increment_, new_mastering_level_);
}

}  // namespace qm
