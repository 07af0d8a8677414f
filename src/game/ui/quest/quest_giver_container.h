// `QuestGiverContainer`: the quest giver's portrait with a small icon over it, in both quest
// dialogs. Without the quest interface content pack only the portraits that are part of the game
// show, else the default portrait, and no icon.
//
// Layout: `quest_giver_container_desc` (tablet and phone): giver_icon (rect inside the portrait's
// rect), giver_img (`default_icon`, `not_dlc_icons`).
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class QuestGiverContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "quest_giver_container";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/quest_giver_container_desc";

  // `settings`: the owner dialog's entry `quest_giver_img`, one rect per mode (required).
  static std::shared_ptr<QuestGiverContainer> Make(const TableRef& settings);

  void Initialize(const std::string& quest_id, int mode);

  engine::Image* giver_img() const { return giver_img_; }
  engine::Image* giver_icon() const { return giver_icon_; }

 protected:
  // Use Make.
  explicit QuestGiverContainer(TableRef settings);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TableRef settings_;
  TableRef desc_t_;
  engine::Image* giver_img_ = nullptr;
  engine::Image* giver_icon_ = nullptr;
};

}  // namespace qm
