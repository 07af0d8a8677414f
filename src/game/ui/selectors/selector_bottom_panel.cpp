// The button bar along the bottom edge of the town map.
#include "game/ui/selectors/selector_bottom_panel.h"

#include <limits>
#include <optional>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/field_path.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/balance/balance_totems.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_host_screen.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/badge_counter.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_khvl.h"
#include "game/profile/user/user_notebook.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/notebook/notebook.h"
#include "game/rules/wheel_of_fortune/free_tokens.h"
#include "game/rules/wheel_of_fortune/wheel_of_fortune_logic.h"
#include "game/store/user_saves.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "services/services.h"

namespace qm {

namespace {

using LayoutFields::TableAt;
using LayoutFields::TableOrEmpty;

// The bar's background, left to right.
constexpr const char* kBackgroundPieces[] = {"bottom_panel_left", "bottom_panel_center",
                                             "bottom_panel_right"};

// The captions, shown only where the layout has their entry: id, section, text.
constexpr struct {
  // Names three things at once: the caption's entry in the layout, the label widget and the panel
  // field the label is stored under.
  const char* id;
  const char* section;
  const char* text;
} kCaptions[] = {
    {"inventory_lbl", nullptr, "main_inventory_lbl"},
    {"achievements_lbl", "achievements", "main_achievements_lbl"},
    {"collections_lbl", "collections", "main_collections_lbl"},
    {"main_shop_lbl", nullptr, "main_shop_lbl"},
    {"friends_lbl", nullptr, "main_friends_lbl"},
    {"diary_lbl", nullptr, "main_diary_lbl"},
};

// An entry missing from the layout leaves out both the label and its field, so a layout drops a
// caption just by not listing it, and code that reads the field has to expect nothing there.
void AddCaption(engine::Widget* panel, const TableRef& desc, const char* id, const char* section,
                const char* text) {
  const TableRef entry = TableAt(desc, id);
  if (!entry) return;
  engine::Label* label = GUICreator::AddLabel(panel, id, entry);
  label->SetAlignment("CENTER|MIDDLE");
  label->SetMouseTransparent(true);
  label->SetText(section ? GetString(section, text) : GetString(text));
  panel->SetField(id, label->shared_from_this());
}

}  // namespace

// ---------------------------------------------------------------- the panel

SelectorBottomPanel::SelectorBottomPanel(ScriptBaseScreen* owner)
    : engine::Widget("sel_btm_pnl"), owner_(owner) {
  // owner_ is used without a check from here on, by the wheel's notice, the dialog queue test and
  // the friends button, so a panel without a screen has to stop at once.
  Assert(owner != nullptr);
}

TableRef SelectorBottomPanel::GetUIDesc() {
  return DeepCopy(RequireUnit(Balance::IsEnabledWheelOfFortune() ? kWheelLayoutUnit : kLayoutUnit));
}

// The wheel lock is tried only after CreateEx returns, because TryEnableWheelOfFortune works on
// the wheel button, its overlay and the token badge, which CreateUIWithDesc makes.
std::shared_ptr<SelectorBottomPanel> SelectorBottomPanel::Make(ScriptBaseScreen* owner) {
  auto panel = engine::detail::MakeUnbuilt<SelectorBottomPanel>(owner);
  UI::CreateEx(panel.get(), GetUIDesc());
  panel->TryEnableWheelOfFortune();
  return panel;
}

engine::Button* SelectorBottomPanel::AddPanelButton(const std::string& id, const TableRef& desc,
                                                    const char* sound, Delegate<>* delegate) {
  // The handler keeps two raw pointers. The delegate has to live as long as the button, and it is
  // read at the tap, so handlers subscribed after the build are called too. The sound must be a
  // string that outlives the button, as the class's constants do. Either may be null and is then
  // passed over.
  engine::Button* button = GUICreator::AddButton(
      this, id, TableOrEmpty(desc, id), [sound, delegate](engine::Widget*, const engine::Event&) {
        if (sound) engine::PlaySound(sound);
        if (delegate) (*delegate)();
      });
  SetField(id, button->shared_from_this());
  return button;
}

BadgeCounter* SelectorBottomPanel::AddBadge(const std::string& id, const TableRef& entry,
                                            double max_shown) {
  auto badge = BadgeCounter::Make(id, entry, "count_lbl", max_shown);
  BadgeCounter* raw = Attach(badge);
  SetField(id, badge);
  return raw;
}

BadgeCounter* SelectorBottomPanel::AddUnreadBadge(const std::string& id, const TableRef& entry,
                                                  std::function<bool()> check) {
  auto badge = BadgeCounter::Make(id, BadgeCounter::kUnreadPagesLayout);
  // Only `pos` comes from the entry; the look is the shared unread-pages layout, so a change to
  // that layout alters the diary and the friends badge together.
  const engine::Point at = LayoutFields::PairAt(entry, "pos");
  badge->SetPos(at.x, at.y);
  badge->SetCheckUpdateCallback(std::move(check));
  BadgeCounter* raw = Attach(badge);
  SetField(id, badge);
  return raw;
}

engine::ParticleEmitter* SelectorBottomPanel::AddEffect(const std::string& id,
                                                        const TableRef& entry) {
  auto effect = engine::Make<engine::ParticleEmitter>(id);
  effect->SetEffect("main_panel_diary_btn", true);
  const engine::Point at = LayoutFields::PairAt(entry, "offset");
  effect->SetRect(engine::Rect{at.x, at.y, 0, 0});
  if (std::optional<double> scale = entry ? entry->Get("scale").Number() : std::nullopt)
    effect->SetScale(*scale);
  engine::ParticleEmitter* raw = Attach(effect);
  SetField(id, effect);
  return raw;
}

ControlPlace SelectorBottomPanel::PlaceOf(std::string_view name) {
  if (name.empty()) return {};
  return ControlPlace::Required(engine::ResolveFieldPath(this, name), "The bottom bar", name);
}

std::optional<engine::Rect> SelectorBottomPanel::BackgroundRect() const {
  // Grows by union over the pieces that exist and are visible. Pieces spanning x 0 to 100 and 100
  // to 500 give one strip from 0 to 500; with all of them absent or hidden the result stays empty.
  std::optional<engine::Rect> strip;
  for (const char* id : kBackgroundPieces) {
    const engine::Widget* piece = GetField(id);
    if (!piece || !piece->IsVisible()) continue;
    strip = strip ? strip->United(piece->rect()) : piece->rect();
  }
  return strip;
}

void SelectorBottomPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  // Remembers whether the wheel's widgets were built. wheel_btn_ and wheel_over_btn_ stay null
  // when it is false, so later code has to test it, or the pointer, before touching them.
  wheel_ = Balance::IsEnabledWheelOfFortune();
  for (const char* id : kBackgroundPieces) {
    engine::Image* image = GUICreator::AddImage(this, id, TableOrEmpty(desc, id));
    SetField(id, image->shared_from_this());
  }
  AddPanelButton("options_btn", desc, kClickSound, &onOptionsClickCallback);
  AddPanelButton("inventory_btn", desc, kClickSound, &onInventoryCallback);
  AddPanelButton("achievements_btn", desc, kClickSound, &onAchievementsCallback);
  AddPanelButton("collections_btn", desc, kClickSound, &onCollectionsClickCallback);
  AddPanelButton("main_shop_btn", desc, kClickSound, &onMainShopClickCallback);
  AddPanelButton("screenshot_btn", desc, kScreenshotSound, &onScreenshotClickCallback);
  AddPanelButton("friends_btn", desc, kClickSound, &onFriendsButtonClickCallback);
  diary_btn_ = AddPanelButton("diary_btn", desc, kClickSound, &onDiaryButtonClickCallback);
  diary_btn_->SetEnabled(false);
  // Both diary buttons fire the same delegate, so a tap on the locked diary reaches the map's
  // handler as well; IsDiaryEnabled tells the two cases apart.
  diary_over_btn_ =
      AddPanelButton("diary_over_btn", desc, kClickSound, &onDiaryButtonClickCallback);
  for (const auto& caption : kCaptions)
    AddCaption(this, desc, caption.id, caption.section, caption.text);

  if (wheel_) {
    wheel_btn_ =
        AddPanelButton("wheel_of_fortune_btn", desc, kClickSound, &onWheelOfFortuneClickCallback);
    wheel_btn_->SetEnabled(false);
    // The lock overlay takes the wheel button's place; its tap opens the not-available notice.
    auto over = engine::Make<engine::Button>("wheel_of_fortune_over_btn");
    over->SetRect(wheel_btn_->rect());
    const std::string lock = "selector_wheel_of_fortune_loc_btn_spr";
    over->SetSprites(lock, lock, lock, lock, lock);
    wheel_over_btn_ = Attach(over);
    SetField("wheel_of_fortune_over_btn", over);
    wheel_over_btn_->OnClick(
        [this](const engine::Event&) {
          SelectorNotAvailableDialog::OpenInstance(
              owner_, SelectorNotAvailableDialog::Mode::WheelOfFortune);
        },
        &lifetime());
    AddCaption(this, desc, "wheel_of_fortune_lbl", "other", "wheel_of_fortune_lbl");
  }
  UI::CreateFreeSkin(this, desc);

  // From here the order matters. The update calls below use the badges and emitters without a null
  // check: the token badge must exist before StartTokenPeriods, both collections widgets before
  // UpdateNewCollectionsCounter, and the diary's buttons, badge and emitter before EnableNotebook.
  AddTokensBadge();
  diary_effect_ = AddEffect("diary_effect", TableAt(desc, "diary_effect"));
  collections_effect_ = AddEffect("collections_effect", TableAt(desc, "collections_effect"));
  diary_counter_ = AddUnreadBadge("diary_unread_messages_counter", TableAt(desc, "diary_counter"),
                                  [] { return User::isNotebookAvailable(); });
  friends_counter_ = AddUnreadBadge("friends_messages_counter", TableAt(desc, "friends_counter"),
                                    [] { return true; });
  collections_counter_ = AddBadge("new_collection_counter", TableAt(desc, "new_collection_counter"),
                                  std::numeric_limits<double>::max());
  UpdateNewCollectionsCounter();
  StartTokenPeriods();
  SetMoreGames(false);
  loader_limit_ = &AddTimer("loader_limit");
  // The limit and the answer end in the same call, so the loader is hidden whichever timer fires
  // first.
  loader_limit_->SetHandler([this](engine::Timer&) { onMoreGamesOpened(); });
  more_games_answer_ = &AddTimer("more_games_answer");
  more_games_answer_->SetHandler([this](engine::Timer&) { onMoreGamesOpened(); });
  EnableNotebook(User::isNotebookAvailable());
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

bool SelectorBottomPanel::IsWheelEnabled() const {
  return wheel_btn_ && wheel_btn_->IsEnabled();
}

bool SelectorBottomPanel::IsDiaryEnabled() const {
  return diary_btn_ && diary_btn_->IsEnabled();
}

void SelectorBottomPanel::TryEnableWheelOfFortune() {
  // wheel_ covers a panel built without the wheel, whose button pointers are null; the second test
  // covers a switch turned off since the build.
  if (!wheel_ || !Balance::IsEnabledWheelOfFortune()) return;
  const std::optional<double> level = Balance::GetUnlockLevelWheelOfFortune();
  // An unknown player level counts as 1 and a missing unlock level as 0. With a wheel set for
  // level 5, level 4 returns here and level 5 goes on; with no level set, the wheel opens at once.
  if (static_cast<double>(User::GetUserLevel().value_or(1)) < level.value_or(0)) return;
  wheel_unlocked_ = true;
  // The badge is allowed before the effect is refreshed, because UpdateTokensEffect decides by the
  // badge's visibility.
  tokens_counter_->SetAllowed(true);
  UpdateTokensEffect();
  wheel_btn_->SetEnabled(true);
  wheel_over_btn_->SetVisible(false);
}

// The order carries the result: diary_available_ has to be set before the unread label is
// refreshed, since that call leaves the emitter alone while the diary is locked, and the profile
// has to be written before it is read back for the badge.
void SelectorBottomPanel::EnableNotebook(bool key) {
  diary_available_ = key;
  diary_btn_->SetEnabled(key);
  User::setNotebookAvailable(key);
  // The badge shows only while the notebook is available, which the balance switch also rules.
  diary_counter_->Enable(User::isNotebookAvailable());
  UpdateUnreadNotebookPagesLabel();
  diary_over_btn_->SetVisible(!key);
}

// The badge gets the count even while the diary is locked, so it is current when the lock goes;
// the emitter is touched only while the diary is available.
void SelectorBottomPanel::UpdateUnreadNotebookPagesLabel() {
  const double unread = Notebook::CountAllUnreadPages();
  diary_counter_->Update(unread);
  if (!diary_available_) return;
  if (unread > 0)
    diary_effect_->Start();
  else
    diary_effect_->Stop();
}

void SelectorBottomPanel::UpdateNewCollectionsCounter() {
  const double ready = User::GetCollectionsReadyQuantity() + User::GetArtifactsReadyQuantity();
  collections_counter_->Update(ready);
  if (ready > 0)
    collections_effect_->Start();
  else
    collections_effect_->Stop();
}

void SelectorBottomPanel::UpdateFriendsLabel() {
  friends_counter_->Update(User::GetKithavenMessageCount());
}

// The token badge runs the wheel's free-token periods: the start rule on every change of the
// count, the period's end looked at every second.
void SelectorBottomPanel::StartTokenPeriods() {
  WheelOfFortuneLogic::GetDelegates().onChangeCountTokens.Add(this, [this] {
    FreeTokens::ApplyStartRule();
    UpdateTokens();
  });
  engine::Timer& tick = AddTimer("tokens_tick");
  tick.SetHandler([](engine::Timer& t) {
    t.Run(kTokensTickMs);
    FreeTokens::Tick();
  });
  tick.Run(kTokensTickMs);
  // The subscription is already in place, so a count changed by this call also refreshes the
  // badge. The UpdateTokens after it fills the badge when nothing changed.
  FreeTokens::OnBadgeBuilt();
  UpdateTokens();
}

// Built with or without the wheel, so UpdateTokens needs no null check. The badge starts
// disallowed, and TryEnableWheelOfFortune allows it.
void SelectorBottomPanel::AddTokensBadge() {
  const TableRef desc = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kTokensLayoutUnit)));
  const TableRef back = TableOrEmpty(desc, "back_count_img");
  const TableRef count = TableOrEmpty(desc, "count_lbl");
  const TableRef entry = Table::Map(
      {{"rect", back->Get("rect")}, {"back", back->Get("sprite")}, {"font", count->Get("font")}});
  tokens_counter_ = AddBadge("counter_tokens", entry, kMaxTokensShown);
  tokens_counter_->SetAllowed(false);
  tokens_effect_ =
      GUICreator::AddEmitter(this, "tokens_effect", TableOrEmpty(desc, "active_effect"));
  tokens_effect_->SetLooping(true);
  SetField("tokens_effect", tokens_effect_->shared_from_this());
}

void SelectorBottomPanel::UpdateTokens() {
  const std::optional<std::string> token = Balance::GetTokenId();
  tokens_counter_->Update(token ? User::GetItemQuantity(*token) : 0);
  UpdateTokensEffect();
}

// A running emitter is not started again, since this is called on every token update and could
// otherwise restart the particles each time.
void SelectorBottomPanel::UpdateTokensEffect() {
  // The particles play while the badge shows a count.
  if (!tokens_counter_->IsVisible())
    tokens_effect_->Stop();
  else if (!tokens_effect_->IsRunning())
    tokens_effect_->Start();
}

bool SelectorBottomPanel::IsTutorialActive() {
  return User::isTutorialActive().value_or(false);
}

bool SelectorBottomPanel::IsMapQueueEmpty() const {
  return owner_->IsDialogQueueEmpty();
}

void SelectorBottomPanel::SetMoreGames(bool on) {
  more_games_on_ = on;
}

void SelectorBottomPanel::OnSelectorFadeInCompleted() {
  SetMoreGames(!IsTutorialActive());
}

void SelectorBottomPanel::OnAnySelectorDialogOpened() {
  SetMoreGames(false);
}

// Closing one dialog can leave others queued, so the view returns only when the queue is empty and
// no tutorial runs; otherwise the switch is left as it is.
void SelectorBottomPanel::OnAnySelectorDialogClosed() {
  if (!IsTutorialActive() && IsMapQueueEmpty()) SetMoreGames(true);
}

void SelectorBottomPanel::OnSelectorSetTutorialActive(bool active) {
  SetMoreGames(!active && IsMapQueueEmpty());
}

void SelectorBottomPanel::onZqButtonClick() {
  engine::PlaySound(kClickSound);
  // The loader is shown before either timer runs. The 16 ms answer is due long before the 10000 ms
  // limit, and its handler stops the limit, so one click hides the loader once.
  onShowLoaderCallback();
  loader_limit_->Run(kLoaderTimeLimitMs);
  more_games_answer_->Run(kMoreGamesAnswerMs);
}

void SelectorBottomPanel::onMoreGamesOpened() {
  loader_limit_->Stop();
  more_games_answer_->Stop();
  onHideLoaderCallback();
}

void SelectorBottomPanel::onKHVButtonClick(const std::string& tab) {
  engine::PlaySound(kClickSound);
  owner_->Serialize();
  UserSaves::SaveData();
  services::Friends().Open(tab);
}

void SelectorBottomPanel::Unload() {
  // Emptying the delegates cuts the map's handlers off; a button tapped afterwards still plays its
  // sound but calls nobody.
  for (Delegate<>* d :
       {&onOptionsClickCallback, &onInventoryCallback, &onAchievementsCallback,
        &onCollectionsClickCallback, &onMainShopClickCallback, &onFriendsButtonClickCallback,
        &onScreenshotClickCallback, &onDiaryButtonClickCallback, &onWheelOfFortuneClickCallback,
        &onShowLoaderCallback, &onHideLoaderCallback})
    d->RemoveAll();
  WheelOfFortuneLogic::GetDelegates().onChangeCountTokens.RemoveAll();
  SetMoreGames(false);
}

}  // namespace qm
