// The collections dialog: the player's (or, on a friend's town, the friend's) collections and
// artifact sets in two tabs, each a list of rows with its ready-to-compile badge, the wishlist
// strip, the filter bar and the close button. It opens through the screen's dialog queue, is never
// saved, and takes no input while a compile effect runs. The access key of the first opening on a
// screen stays with its instance; an opening with another key builds a new instance, so a
// friend's dialog never shows or compiles the player's sets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/tutorial/adviser_targets.h"

namespace qm {

class CollectionSortPanel;
class CollectionsView;
class BadgeCounter;
class PointerObject;
class WishlistContainer;

class CollectionsDialog : public ScriptBaseDialog,
                          public UI::Buildable,
                          public Adviser::CollectionRows,
                          public DialogInstance<CollectionsDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::CollectionsDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/collections_dialog_desc";
  static constexpr const char* kClickSound = "all_button_click_snd";
  struct Tabs {
    static constexpr std::string_view Collections = CollectionType::COLLECTION;
    static constexpr std::string_view Artifacts = CollectionType::ARTIFACT;
  };
  // The key the next instance is built with.
  struct State {
    std::string next_access_key = std::string(SaveAccessKey::USER);
  };

  // The screen's instance for the access key, made (or made anew for another key) when needed.
  static CollectionsDialog* CreateInstance(engine::Screen* screen,
                                           std::string_view access_key = SaveAccessKey::USER);
  // Its own opening: the instance for the access key, on top when asked.
  // With a tab and a page, the list is turned to the page first.
  static void OpenInstance(engine::Screen* screen, bool open_on_top = false,
                           std::string_view access_key = SaveAccessKey::USER,
                           std::optional<std::string> tab = std::nullopt,
                           std::optional<int> page = std::nullopt);
  static void UpdateInstace(engine::Screen* screen, bool tools_only);
  static void EnableInstance(engine::Screen* screen, std::optional<bool> enabled);
  static void UnloadInstance(engine::Screen* screen);
  static void ScrollToCollection(engine::Screen* screen, std::string_view item_id,
                                 std::string_view access_key = SaveAccessKey::USER);
  static void AdviserGoToCollection(engine::Screen* screen, std::string_view collection_id,
                                    std::string_view access_key = SaveAccessKey::USER);
  // Open or opening.
  static bool IsInstanceOpen(engine::Screen* screen);
  static bool TutorialIsInstanceOpen(engine::Screen* screen);
  static void TutorialCompileCollection(engine::Screen* screen, std::string_view collection_id);
  static std::string GetAskFriendButtonPath();
  static void SupportOpenInstance(engine::Screen& screen);
  // The support autoplay's compile: the screen's dialog for the player's own save (made when
  // missing) compiles the collection or artifact set.
  static void SupportCompileCollection(engine::Screen& screen, std::string_view collection_id);
  static void SupportCompileArtifact(engine::Screen& screen, std::string_view artifact_id);

  void SwitchTab(std::string_view tab);
  // The adviser's: the collections tab, the row of a collection in its list.
  void ShowCollectionsTab() override;
  void ShowCollectionRow(int row) override;
  void SetScrollPage(std::optional<int> page, std::string_view tab);
  void ShowFinger(std::string_view collection_id, std::optional<std::string> item_id);
  // Compiles the set through the row that shows it; without such a row the support autoplay is
  // told to stop.
  void CompileCollection(std::string_view collection_id);
  void CompileArtifact(std::string_view artifact_id);
  void Update(bool tools_only = false);
  void Unload();
  void onTabClick(std::string_view tab);
  void OnCloseBtnClick();

  const std::string& access_key() const { return access_key_; }
  bool view_only() const { return view_only_; }
  const std::string& current_tab() const { return current_tab_; }
  bool input_enabled() const { return input_enabled_; }
  CollectionsView* collections_view() const { return collections_view_; }
  CollectionsView* artifacts_view() const { return artifacts_view_; }
  CollectionsView* view_of(std::string_view tab) const;
  BadgeCounter* collections_counter() const { return collections_counter_; }
  BadgeCounter* artifacts_counter() const { return artifacts_counter_; }
  CollectionSortPanel* sort_panel() const { return sort_panel_; }
  WishlistContainer* wishlist() const { return wishlist_; }
  PointerObject* pointer() const { return pointer_; }

 protected:
  explicit CollectionsDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void UpdateCounters();
  void onFilterChanged(CollectionSortFilter filter);

  std::string access_key_;
  bool view_only_ = false;
  std::string current_tab_ = std::string(Tabs::Collections);
  bool is_open_ = false;
  bool page_set_ = false;
  bool input_enabled_ = true;
  TableRef desc_t_;
  engine::Point offset_;
  engine::Button* collections_tab_btn_ = nullptr;
  engine::Button* artifacts_tab_btn_ = nullptr;
  engine::Image* tabs_img_ = nullptr;
  engine::Button* input_blocker_ = nullptr;
  CollectionsView* collections_view_ = nullptr;
  CollectionsView* artifacts_view_ = nullptr;
  BadgeCounter* collections_counter_ = nullptr;
  BadgeCounter* artifacts_counter_ = nullptr;
  CollectionSortPanel* sort_panel_ = nullptr;
  WishlistContainer* wishlist_ = nullptr;
  PointerObject* pointer_ = nullptr;
};

}  // namespace qm
