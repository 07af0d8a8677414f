// `SupportQuestSearchPanel` ("support_quest_search_panel"): the search strip of the tester's quest
// list. The tester types or pastes a quest id; "Find" (and Enter in the field) looks for the cell
// whose quest id is exactly the text (case kept, nothing trimmed) in the story-line and small-story
// tabs, switches to that tab, scrolls its grid so that the cell stands in the first column place
// and marks it with a looping sparkle until the next tap anywhere (an invisible button over the
// whole screen takes that tap). No match changes nothing. "Paste & Find" first puts the
// clipboard's text in the field; in the field Ctrl+V (22) pastes and Ctrl+K (11) and Ctrl+D (4)
// empty it. The text stays between openings of the list.
//
// Layout: `support_quest_search_panel_desc` (tablet and phone): id_text_edit, find_btn,
// paste_find_btn, found_emitter (scale), start_pos and offset_y (the sparkle's place in the first
// row and its step a row, matching the list's first cell and row step) and back_btn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_quest_container.h"
#include "game/top/support/support_quest_list.h"

namespace qm::engine {
class Button;
class ParticleEmitter;
class TextField;
}  // namespace qm::engine

namespace qm {

class SupportQuestSearchPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "support_quest_search_panel";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/support_quest_search_panel_desc";
  static constexpr const char* kEffect = "item_shop_buy";
  static constexpr std::size_t kMaxLength = 100;
  // The field's background: black at alpha 0x1F.
  static constexpr std::uint32_t kBackColour = 0x1F000000u;

  // A cell the search found: its kind and its grid place.
  struct Found {
    QuestManager::Type kind;
    SupportQuestContainer::GridPlace place;
  };

  // The strip of the list (required), which keeps `quests` (the list's cells, not copied).
  static std::shared_ptr<SupportQuestSearchPanel> Make(SupportQuestList& dialog,
                                                       const SupportQuestCells& quests);

  // The cell whose quest id is exactly the text, in the kinds' order; none.
  std::optional<Found> FindCell(const std::string& text) const;

  void onFindBtnClick();
  void onPasteAndFindBtnClick();
  // The tap that ends the sparkle.
  void onBackBtnClick();
  // A key code pressed in the field; true when the strip took it.
  bool onKeyCode(int code);

  engine::TextField* text_edit() const { return text_edit_; }
  engine::ParticleEmitter* found_emitter() const { return found_emitter_; }
  engine::Button* back_btn() const { return back_btn_; }

 protected:
  SupportQuestSearchPanel(SupportQuestList& dialog, const SupportQuestCells& quests);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddStripButton(const TableRef& desc, const char* id, const char* text,
                                 void (SupportQuestSearchPanel::*tap)());

  SupportQuestList& dialog_;
  const SupportQuestCells& quests_;
  engine::Point start_pos_;
  double offset_y_ = 0;
  engine::TextField* text_edit_ = nullptr;
  engine::ParticleEmitter* found_emitter_ = nullptr;
  engine::Button* back_btn_ = nullptr;
};

}  // namespace qm
