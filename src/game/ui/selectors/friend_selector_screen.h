// A friend's town (`FriendSelectorScreen`): the town of the player visited through the friends
// service, built from the friend's save. Its houses and their medals read the friend's progress;
// the player's own values change only through the visit's actions, whose rules are the visit's
// model (FriendVisit). Home sends the visit's new actions; the service's answer keeps the visit's
// gains or undoes them, and the game returns to the town map.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/picture_image.h"
#include "engine/zoom_view.h"
#include "game/common/utils/item_in_scene_target.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/friend_visit.h"
#include "game/rules/support/zoom_tester.h"
#include "game/rules/tutorial/tutorial_presenters.h"

namespace qm {

class FriendSelectorAwardContainer;
class FriendSelectorBottomPanel;
class FriendSelectorTopPanel;
class FriendTotemsContainer;
class ReputationPanel;
class SelectorAwardManager;
class SelectorBackgroundContainer;
class SelectorHouse;
class TutorialFriendStages;

class FriendSelectorScreen : public ScriptBaseScreen,
                             public ItemInSceneTarget,
                             public StrengthInSceneTarget,
                             public TutorialPresenterHost,
                             public ZoomTester,
                             public UI::Buildable {
 public:
  static constexpr const char* kModule = "selectors/friend_selector_screen";
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/friend_selector_screen_desc";
  static constexpr std::string_view kOrderUnit =
      "assets/data/scripts/selectors/friend_selector_dialogs_order";

  // Puts the class into the screen registry.
  static void Define();

  FriendVisit& visit() { return visit_; }
  const std::string& friend_id() const { return visit_.friend_id(); }
  const std::string& friend_name() const { return friend_name_; }
  bool is_friend() const { return visit_.is_friend(); }

  SelectorHouse* GetHouse(std::string_view house_id) const;
  engine::ZoomView* GetZoomContainer() const;
  // What the support mode's tools are handed: the town's zoom, which has no layout entry.
  TesterView SupportView() override;
  TableRef GetZoomDescTable() const override { return nullptr; }
  // A friend: the house dialog with the friend's readers; another player: the not-available
  // notice.
  void OpenHouseDialog(std::string_view house_id);
  // Tries the visit action; true when it was accepted.
  bool AddVisitAction(const std::string& action);
  int64_t GetActionPointsLeft() const { return visit_.GetActionPointsLeft(); }
  const std::vector<std::string>& GetVisitFriendActions() const { return visit_.actions(); }
  // Home: the visit's new actions to the service, or the way home at once.
  void GoHome();
  // Builds the friend's totems: their pictures below the houses, their tap areas above them.
  void InitializeTotems();
  FriendTotemsContainer* totems_cnt() const { return totems_; }

  // Queues the drop of rewards already paid; they fall once no dialog waits in the queue.
  void AddItemInScene(double energy, double coins, double stamps, double experience,
                      const TableRef& items) override;
  // Queues the drop of strength already granted (the refill of a level-up).
  void AddStrengthInScene(double strength) override;
  void StartAwardObserver();
  // The photo of the town, once its content pack is here; else the pack is asked for.
  void onScreenshotButtonClick();
  // The friend's trophy room and collections, each over a still picture of the town.
  void OpenAchievements();
  void OpenCollections();
  // True: the town as it shows now becomes a still picture, and its live view closes beneath it;
  // false: the live town opens again.
  void ShowStaticBack(bool show);
  engine::PictureImage* static_back() const { return static_back_; }
  FriendSelectorAwardContainer* award_container() const { return award_container_; }

  // Every change of the player's values while the town stands is the visit's.
  void PushEventToStack(std::string_view event_id, const std::vector<Value>& values) override;
  void processBackPressed() override;

  FriendSelectorBottomPanel* bottom_panel() const { return bottom_panel_; }
  FriendSelectorTopPanel* top_panel() const { return top_panel_; }
  ReputationPanel* reputation_panel() const { return reputation_; }
  // Full-screen, swallows every tap while it shows.
  engine::Button* touch_lock() const { return touch_lock_; }
  TutorialPresenter* tutorial_stage() override;

 protected:
  explicit FriendSelectorScreen(std::string id);
  ~FriendSelectorScreen() override;
  std::vector<engine::ZoomView*> ZoomViews() const override;

  void Create() override;
  void OnFadeIn() override;
  void OnFadeOut() override;
  void Unload() override;
  void OnDialogClosed(engine::Dialog& dialog) override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void CreateHouses();
  void SubscribePanels();
  void OnVisitEnded();
  void NotAvailable(int mode);
  void DropPayment(const FriendVisit::Payment& payment);

  FriendVisit visit_;
  std::string friend_name_;
  engine::Point default_zoom_pos_{512, 384};
  double default_scale_ = 0;
  SelectorBackgroundContainer* background_ = nullptr;
  std::map<std::string, SelectorHouse*, std::less<>> houses_;
  FriendTotemsContainer* totems_ = nullptr;
  FriendSelectorBottomPanel* bottom_panel_ = nullptr;
  FriendSelectorTopPanel* top_panel_ = nullptr;
  ReputationPanel* reputation_ = nullptr;
  FriendSelectorAwardContainer* award_container_ = nullptr;
  std::unique_ptr<SelectorAwardManager> award_manager_;
  engine::Button* touch_lock_ = nullptr;
  TutorialFriendStages* tutorial_stage_ = nullptr;
  engine::PictureImage* static_back_ = nullptr;
  // Lives as long as the town: the service's answer checks it before it reaches the visit.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
