// The town map (`SelectorScreen`), the game's hub: the zoomable town with its seventeen houses,
// the mastery effects, the reward drops, the HUD and the bottom bar, and every menu. This class
// builds and lays out what the screen is made of and the z-order of everything that can stand on
// it, does the steps of its arrival in the order its model gives (`TownMapModel`), forwards input,
// and composes its parts: each part implements its own slice of the map's verbs, and the screen
// hands each part the other parts' slices it uses, when it builds the part and as a dialog is
// attached to it. It implements none of the slices.
//
// Its `type` is "adventure" (not "selector"): code that asks whether the player is on the town
// map compares the current screen's type with "adventure".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/rules/selectors/town_map_model.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/ui/money/money_dialog_container.h"
#include "game/ui/notebook/notebook_dialog.h"
#include "game/ui/selectors/house_mastering_container.h"
#include "game/ui/selectors/selector_award_container.h"
#include "game/ui/selectors/selector_background_container.h"
#include "game/ui/selectors/selector_bottom_panel.h"
#include "game/ui/selectors/selector_house.h"
#include "game/ui/selectors/town_map_cover.h"
#include "game/ui/selectors/town_map_houses.h"
#include "game/ui/selectors/town_map_hud.h"
#include "game/ui/selectors/town_map_still_picture.h"
#include "game/ui/selectors/town_map_zoom.h"
#include "game/ui/selectors/zq_panel.h"

namespace qm {

class AmuletContainer;
class BackEffectContainer;
class EnergyUIContainer;
class EventItemPanel;
class ExperiencePanel;
class InventoryDialog;
class LocationDialog;
class ShopContainer;
class QuestContainer;
class TotemsContainer;
class TutorialStages;

class SelectorScreen : public ScriptBaseScreen,
                       public UI::Buildable,
                       public ItemInSceneTarget,
                       public User::UnpackedChestOffersScreen,
                       public NotEnoughMoneyHook,
                       public NotEnoughPremiumMoneyHook,
                       public MoneyDialogContainerScreen,
                       public NotEnoughEnergyHook,
                       public ExperienceLevelUpHook,
                       public AutoExperienceLevelUpHook,
                       public RedeemedPromoCodeHook,
                       public TutorialPresenterHost {
 public:
  static constexpr const char* kModule = "selectors/selector_screen";
  static constexpr std::string_view kLayoutUnit = "assets/data/scripts/desc/selector_screen_desc";
  static constexpr std::string_view kOrderUnit =
      "assets/data/scripts/selectors/selector_dialogs_order";

  // Puts the class, its data modules and the map's dialog creators into the registries.
  static void Define();
  // `SelectorScreen.DialogsOrder`, read from kOrderUnit.
  static std::map<std::string, int, std::less<>> DialogsOrder();

  // ---- houses and their dialogs ----
  // The houses and their dialogs.
  TownMapHouses& town_houses() { return houses_; }
  void OnLevelUpLocationStatusUpdate();
  void TryFillHouseProgressBars();

  // ---- zoom ----
  engine::ZoomView* GetZoomContainer() const;
  SelectorBackgroundContainer* background_container() const { return background_; }
  void onZoomAnimComplete();
  double default_scale() const { return model_.zoom().default_scale; }
  engine::Point default_zoom_pos() const { return model_.zoom().default_pos; }

  // ---- rewards on the map ----
  void AddItemInScene(double energy, double money, double premium_money, double experience,
                      const TableRef& found_items) override;
  void StartAwardObserver();
  SelectorAwardContainer* award_container() const { return award_container_; }
  SelectorAwardManager* award_manager() const { return award_manager_.get(); }
  HouseMasteringContainer* house_mastering_cnt() const { return mastering_; }

  // ---- level-up and shortage hooks ----
  void onUserExperienceLevelUp(int64_t exp_level) override;
  void onUserAutoExperienceLevelUp(int64_t exp_level) override;
  void onNotEnoughMoney(double lack) override;
  void onNotEnoughPremiumMoney(double lack) override;
  void onNotEnoughEnergy(double lack) override;
  MoneyDialogContainer* OwnMoneyDialogContainer() override;

  // ---- quests ----
  // The quest column; a quest given through it tells the map (OnQuestGiven).
  QuestContainer* quests_cnt() const { return quests_cnt_; }
  // ---- totems ----
  // Each does nothing (GetTotemControl answers nothing) without the totems container, which the
  // map builds from the game's version 1.6 on.
  // Builds the map's totems again (one may have become buildable).
  void InitializeTotems();
  void PauseTotem(std::string_view totem_id, bool value);
  engine::Image* GetTotemControl(std::string_view totem_id) const;
  // The totems' slice: the totems container, or none to speak of before the totems' version.
  MapTotems* Totems();
  TotemsContainer* totems_cnt() const { return totems_; }
  void UpdateQuestPanel();
  // The matches quest, when energy has run low, and the column refreshed for it.
  void BuyAndUseMatch();

  // ---- amulets ----
  // The amulet panel, shown to the amulet manager from the map's build to its unload.
  AmuletContainer* amulets_cnt() const { return amulets_cnt_; }

  // ---- counters, dialogs, loader, services ----
  // The friends counter of the bottom bar and the profile's friend count, from the service.
  void OnMessageCountChanged();
  // The map's inventory dialog, made once and ordered by its row.
  InventoryDialog* createInventoryDialog();

  // The bottom bar's inventory button: the map's inventory dialog, opened.
  void onInventoryBtnClick();
  void UpdateUserName();

  void ManageUnpackedChestOffers() override;
  void ProcessRedeemedPromoCode(const std::string& promo_code) override;

  void ProcessDownloadNotifications();
  void ShowLoader();
  void HideLoader();
  engine::Dialog* loader_dlg() const { return loader_.get(); }
  void onScreenshotButtonClick();
  void onOptionsButtonClick();
  // Builds the bottom bar with the map's handlers on its delegates, and the services button.
  void CreateBottomPanel();
  // The diary button: the diary while it is available, else the not-available notice.
  void onNotebookButtonClick();
  SelectorBottomPanel* sel_bottom_pnl() const { return bottom_panel_; }
  ZqPanel* sel_zqpnl() const { return zq_panel_; }
  ShopContainer* shop_panel() const { return shop_panel_; }

  // ---- the screen's hooks ----
  void OnDialogOpened(engine::Dialog& dialog) override;
  void OnDialogClosed(engine::Dialog& dialog) override;
  void OnDialogQueueEmptied() override;
  void UIDisabledManager() override;
  void UIdisabled(bool value);
  void ProcessOffer(const std::string& offer_id) override;
  void ProcessPopup(const std::string& popup_id) override;
  void ProcessTab(const std::string& tab_id) override;
  void OnSetTutorialActive(bool active) override;
  void processBackPressed() override;
  void Serialize() override;
  void FocusGain() override;
  bool OnExit() override;
  void CommonFadeIn();

  // ---- what the support mode's tools are handed ----
  TesterView SupportView() override;

  // The tutorial's presenter, made anew at every fade-in.
  TutorialPresenter* tutorial_stage() override;
  TutorialStages* tutorial_stages() const { return tutorial_stage_; }

  // What the screen is made of, for tests.
  // The fog and the touch lock, and the HUD.
  TownMapCover& town_cover() { return cover_; }
  TownMapHud& town_hud() { return hud_; }
  engine::Button* ui_disabled() const { return ui_disabled_; }
  engine::Widget* top_selector_pnl() const { return top_panel_.get(); }
  EnergyUIContainer* energy_cnt() const { return energy_cnt_; }
  ExperiencePanel* experience_cnt() const { return experience_cnt_; }
  EventItemPanel* event_item_panel() const { return event_item_panel_; }
  const TableRef& desc() const { return desc_; }

 protected:
  explicit SelectorScreen(std::string id);
  ~SelectorScreen() override;

  void Create() override;
  void OnFadeIn() override;
  void OnFadeInCompleted() override;
  void OnFadeOut() override;
  void Unload() override;
  // A dialog that acts on the map gets the map's slices.
  void OnDialogAttached(engine::Dialog& dialog) override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The zoom view with the background effects, and the fog over the screen.
  void CreateZoomView(const TableRef& desc);
  // The HUD container and its panels, the quest column, the amulets and the bank's notices.
  void CreateHud();
  // The notices that reach the map while it stands: achievements, the friends service, the
  // quest engine and the offers.
  void ListenWhileStanding();
  // Over the zoom view: the mastery effects, the effect layers, the totems and the houses.
  void CreateTownLayers(const TableRef& desc);
  // The award layer, the HUD and the blocking layer, the adviser's pointer and the shop.
  void CreateOverlays();
  void CreateHouses();
  // The totems container under the houses (from the game's version 1.6 on); its tap areas go over
  // them once the houses stand (AttachTotemButtons).
  void CreateTotems();
  void AttachTotemButtons();
  // The totems waiting for an empty queue appear.
  void TotemsQueueEmptied();
  // The totem dialogs a saved queue rebuilds and the layout check shows.
  static void RegisterTotemDialogs();
  // A new tutorial presenter in place of the last one.
  void AttachTutorialStages();
  class MapArrival;
  // One step of the arrival, in the order the model gives (TownMapModel::Arrive).
  void DoArrivalStep(TownMapModel::ArrivalStep step);
  void InitializePanels();
  void SettleArrival();
  void ListenToCollectionCounters();
  // Drops the map's listeners of the friends service and the offers, and hands back its column.
  void StopServiceNotices();
  void ManageHouseBadgeUpdate();
  // A quest given through the column: the diary button and the zoom quest follow it.
  void OnQuestGiven(const std::string& quest_id);
  // The amulet panel's notices, none before the panel is built.
  MapAmuletNotices* AmuletNotices() const;
  // The parts a still picture of the map stands for, as they stand now.
  std::vector<TownMapStillPicture::Part> UnderStillPicture() const;

  TableRef desc_;
  SelectorBackgroundContainer* background_ = nullptr;
  BackEffectContainer* back_effect_cnt_ = nullptr;
  BackEffectContainer* effect_layer_cnt_ = nullptr;
  BackEffectContainer* effect_big_fog_ = nullptr;
  HouseMasteringContainer* mastering_ = nullptr;
  TotemsContainer* totems_ = nullptr;
  AbsentTotems no_totems_;
  QuestContainer* quests_cnt_ = nullptr;
  AmuletContainer* amulets_cnt_ = nullptr;
  SelectorAwardContainer* award_container_ = nullptr;
  std::unique_ptr<SelectorAwardManager> award_manager_;
  engine::WidgetRef top_panel_;
  EnergyUIContainer* energy_cnt_ = nullptr;
  ExperiencePanel* experience_cnt_ = nullptr;
  EventItemPanel* event_item_panel_ = nullptr;
  SelectorBottomPanel* bottom_panel_ = nullptr;
  ZqPanel* zq_panel_ = nullptr;
  ShopContainer* shop_panel_ = nullptr;
  engine::Rect touch_lock_rect_;
  engine::Button* ui_disabled_ = nullptr;
  std::shared_ptr<engine::Dialog> loader_;
  Delegate<> dialog_opened_;
  TownMapModel model_;
  // The zoom, on the background's zoom view.
  TownMapZoom zoom_{model_, [this] { return GetZoomContainer(); },
                    [this] { return background_->GetZoomDescTable(); }};
  // The HUD: the energy bar, the bottom bar, the inventory, the friends' button and notifications
  // and the event item panel.
  TownMapHud hud_{*this};
  // The touch lock and the fog.
  TownMapCover cover_{*this};
  // The houses and their dialogs, which are handed the totems and the amulet notices.
  TownMapHouses houses_{
      *this, model_,
      TownMapHouses::Neighbours{[this] { return Totems(); }, [this] { return AmuletNotices(); }}};
  // The parts hidden under the support mode's still picture of the map.
  TownMapStillPicture still_picture_{[this] { return UnderStillPicture(); }};
  TutorialStages* tutorial_stage_ = nullptr;
};

}  // namespace qm
