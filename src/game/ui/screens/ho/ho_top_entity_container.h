// `HOTopEntityContainer`: the entity holder of the one-picture scene view ("top_entity_holder",
// smart tap 5 px) and the routing of its taps. The holder hangs in the container, so moving the
// container to the layout's offset moves every piece placed in it.
#pragma once

#include <memory>

#include "game/ui/screens/ho/ho_entity_container.h"

namespace qm {

class HOTopEntityContainer : public HOEntityContainer {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_top_entity_container_desc";

  static std::shared_ptr<HOTopEntityContainer> Make(HOScene* scene, HOModeContainer* view);

  EntitySettings GetEntitySettings(std::optional<int> index) override;
  engine::EntityHolder* GetTopEntityHolder() override { return holder_.get(); }
  void onEntityClick(const engine::Event& event, bool photo_click) override;

 protected:
  HOTopEntityContainer(HOScene* scene, HOModeContainer* view);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  std::shared_ptr<engine::EntityHolder> holder_;
};

}  // namespace qm
