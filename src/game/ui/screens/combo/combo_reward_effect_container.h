// `ComboRewardEffectContainer`: the moment a combo reward is won. The reward's icon jumps, swells
// and fades upwards from where the combo bar shows it, with a "+N" counter of the reward's amount
// doing the same beside it; a quarter of a second in, the combo bar hides the first reward or
// refreshes the final reward's amount. The combo bar owns two of these: one for plain rewards
// and one for the contents of the box. Several hops may run at once.
#pragma once

#include <memory>
#include <string>

#include "engine/entity_holder.h"
#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ComboProgressPanel;

class ComboRewardEffectContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/combo_reward_effect_container_desc";
  // A container for the combo bar `owner` (required), whose counters stand `offset` right of the
  // layout's rectangles, as the bar itself stands on a wide screen.
  static std::shared_ptr<ComboRewardEffectContainer> Make(std::string id, ComboProgressPanel* owner,
                                                          engine::Point offset);

  // The hop of the reward icon `sprite` (required) from `current_pos`, the top left corner of the
  // reward's picture, at combo level `combo_level`.
  void AddEffectComboItemTransform(const std::string& sprite, engine::Point current_pos,
                                   int combo_level);

  engine::EntityHolder* item_holder() const { return item_holder_.get(); }

 protected:
  ComboRewardEffectContainer(std::string id, ComboProgressPanel* owner, engine::Point offset);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  void StartIconHop(const std::string& sprite, engine::Point current_pos, int level);
  void StartCounterHop(int level);
  // The combo bar's part at the swell's top: the first reward hides, the final amount refreshes.
  void OnHopTop(int level);

  ComboProgressPanel* owner_;
  engine::Point offset_;
  TableRef desc_;
  std::shared_ptr<engine::EntityHolder> item_holder_;
  double default_scale_ = 1;
  double delta_scale_ = 0;
  double delta_pos_ = 1;
};

}  // namespace qm
