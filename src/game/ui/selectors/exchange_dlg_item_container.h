// One item cell of the event items exchange dialog: the item's picture (one image per record of
// the cell layout's `image` list) and "x" with the amount the exchange takes or gives of it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

// What an exchange takes and gives: item id to amount, in the order of the exchange list.
struct ExchangeResult {
  std::vector<std::pair<std::string, double>> remove_items_list;
  std::vector<std::pair<std::string, double>> add_items_list;

  std::optional<double> Removed(const std::string& item_id) const;
  std::optional<double> Added(const std::string& item_id) const;
};

class ExchangeDlgItemContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/selectors/exchange_dlg_item_container_desc";
  using ResultCallback = std::function<ExchangeResult()>;

  // Makes and builds the cell ("event_exchange_dlg_cnt_" and the item id). The item id and the
  // callback are required (assertions); the cell layout given takes precedence over the cell's own
  // layout table, which still gives the season decorations.
  static std::shared_ptr<ExchangeDlgItemContainer> Make(std::string item_id, TableRef desc_t,
                                                        ResultCallback callback);

  // The rectangle of `desc_t[key][index]` (of `desc_t[key]` without an index): the cell's `pos`
  // plus the entry's `offset`, the entry's `size`, centred for a wide screen.
  engine::Rect GetRect(const std::string& key, std::optional<int> index = std::nullopt) const;
  // The amount the exchange gives of the item, else the amount it takes, else 0.
  double GetQuantity() const;

  const std::string& item_id() const { return item_id_; }
  engine::Label* label() const { return label_; }

 protected:
  ExchangeDlgItemContainer(std::string item_id, TableRef desc_t, ResultCallback callback);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::string item_id_;
  TableRef desc_t_;
  ResultCallback callback_;
  engine::Label* label_ = nullptr;
};

}  // namespace qm
