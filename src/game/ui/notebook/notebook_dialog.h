// `NotebookDialog`: the diary as an open book with its two tabs: story pages two to a spread,
// character pages one to a spread (picture left, text right). Each opening starts every tab at its
// first unread page (one back when that stands on an even position), every page shown is marked
// read, the tab buttons carry their unread badges, and the forward arrow glows while unread pages
// lie ahead. A picture whose content pack is missing shows the pack's download state until the
// pack is complete. The dialog is queued but never saved; its only writes are the read marks and
// the count of the notebook quest's task at each closing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/rules/selectors/town_map_slices.h"

namespace qm {

class NotebookPageView;
class BadgeCounter;

// What shows the diary's unread count (the town map's HUD, on its bottom bar): handed to the
// notebook as it is attached on the map, and told whenever it shows a page, since the page may
// have been unread.
class UnreadNotebookPagesHost {
 public:
  virtual ~UnreadNotebookPagesHost() = default;
  virtual void UpdateUnreadNotebookPages() = 0;
};

class NotebookDialog : public ScriptBaseDialog,
                       public UI::Buildable,
                       public UsesMapSlice<UnreadNotebookPagesHost>,
                       public DialogInstance<NotebookDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::NotebookDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/notebook_dialog_desc";
  static constexpr const char* kOpenSound = "int_dialog_open_snd";
  static constexpr const char* kCloseSound = "int_dialog_close_snd";
  static constexpr const char* kClickSound = "all_button_click_snd";
  static constexpr const char* kPagesSound = "notebook_pages_snd";

  static void SupportOpenInstance(engine::Screen& screen);
  // As a player with the diary open who has been given the quests of kShowcaseQuests meets it:
  // on the story tab, its first two pages read, so that the spread after them shows a page whose
  // picture comes in a content pack beside a closing page.
  static void ShowcaseOpenInstance(engine::Screen& screen);
  static constexpr const char* kShowcaseQuests[] = {
      "StoryLineQuest_ResearchMagicShopLocationInMode",
      "StoryLineQuest_ResearchLocationPoliceAtNight"};

  void OnStoryButtonClick();
  void OnCharButtonClick();
  void OnPrevButtonClick();
  void OnNextButtonClick();
  void OnCloseButtonClick();
  // Shows the current tab's pages, then the controls.
  void Update();
  void UpdateControls();
  void UpdateCounters();
  void UpdateNextButton();
  void OnPageReadCallback();

  const std::string& page_type() const { return page_type_; }
  NotebookPageView* page_view() const { return page_view_; }
  BadgeCounter* story_counter() const { return story_counter_; }
  BadgeCounter* char_counter() const { return char_counter_; }
  engine::Button* story_btn() const { return story_btn_; }
  engine::Button* char_btn() const { return char_btn_; }
  engine::Button* prev_btn() const { return prev_btn_; }
  engine::Button* next_btn() const { return next_btn_; }
  engine::Button* close_btn() const { return close_btn_; }
  // Whether the forward arrow wears its bright sprites.
  bool IsNextButtonBright() const { return next_bright_; }

 protected:
  explicit NotebookDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosing() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void SelectTab(std::string_view page_type);
  BadgeCounter* AddCounter(const char* id, const TableRef& entry);

  std::string page_type_;
  bool next_bright_ = false;
  NotebookPageView* page_view_ = nullptr;
  BadgeCounter* story_counter_ = nullptr;
  BadgeCounter* char_counter_ = nullptr;
  engine::Button* story_btn_ = nullptr;
  engine::Button* char_btn_ = nullptr;
  engine::Button* prev_btn_ = nullptr;
  engine::Button* next_btn_ = nullptr;
  engine::Button* close_btn_ = nullptr;
};

}  // namespace qm
