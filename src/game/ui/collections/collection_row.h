// One row of a collections list: the set's title (its place in the filtered list and its name),
// its five items (each with a purchase panel in the player's own collections), the tool bar with
// the compile button, the final item, the compile reward, the corner mark of a set new in this
// version and the symbol of a seasonal event's set. A friend's row shows a cover in place of the
// tool bar and leaves out every control that would change a save. Rows are reused as the list
// scrolls: each shows whichever record it is handed.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class CollectionCompileReward;
class CollectionFinalItemView;
class CollectionItemView;
class CollectionToolBarView;

class CollectionRow : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_row_view";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/collection_row_desc";
  static constexpr std::size_t kItems = 5;

  static std::shared_ptr<CollectionRow> Make(std::string type, std::string access_key);

  // An absent record is an assertion.
  void SetViewData(const TableRef& record);
  const TableRef& GetViewData() const { return record_; }
  // An index below 1 is an assertion.
  void SetIndex(int index);
  int GetIndex() const { return index_; }
  void SubscribeToUpdate(std::function<void(bool tools_only)> callback) {
    on_update_ = std::move(callback);
  }
  void UpdateView();
  void Refresh();
  void CompileCollection();
  CollectionItemView* GetItemView(const std::string& item_id) const;
  void DebugHide(bool hide);

  // Raised with (collection id, index) when the row shows its new mark.
  Delegate<std::string, int> onNewMarkShowDelegate;

  bool view_only() const { return view_only_; }
  CollectionItemView* item(std::size_t index) const { return items_.at(index - 1); }
  CollectionToolBarView* tool_bar() const { return tool_bar_; }
  CollectionFinalItemView* final_item() const { return final_item_; }
  CollectionCompileReward* compile_reward() const { return reward_; }
  engine::Label* title_lbl() const { return title_lbl_; }
  engine::Image* new_mark() const { return new_mark_; }
  engine::Image* event_symbol() const { return type_img_; }

 protected:
  CollectionRow(std::string type, std::string access_key);

 private:
  void Build();
  void onCompile();

  std::string type_;
  std::string access_key_;
  bool view_only_ = false;
  TableRef desc_;
  TableRef record_;
  int index_ = 1;
  std::function<void(bool)> on_update_;
  engine::Widget* cnt_ = nullptr;
  engine::Label* title_lbl_ = nullptr;
  std::array<CollectionItemView*, kItems> items_{};
  CollectionToolBarView* tool_bar_ = nullptr;
  CollectionFinalItemView* final_item_ = nullptr;
  CollectionCompileReward* reward_ = nullptr;
  engine::Image* new_mark_ = nullptr;
  engine::Image* type_img_ = nullptr;
};

}  // namespace qm
