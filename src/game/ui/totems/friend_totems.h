// The host's totems in a visited friend's town: `FriendTotem` and `FriendTotemsContainer`, the
// read-only kinds of the map's totems. They stand at the host's levels, read from the host's save,
// never charge, pay or announce, and a tap asks the town to record the totem's visit action; the
// check mark shows which totems the town's list of recorded actions holds.
#pragma once

#include <memory>
#include <string>

#include "game/ui/totems/totems_container.h"

namespace qm {

class FriendTotem : public Totem {
 public:
  // Builds the totem on the button layer (both required) for the town.
  static std::shared_ptr<FriendTotem> Make(const std::string& totem_id, engine::Widget* buttons,
                                           const TotemsOwner* owner);

  // "FriendActionTotem:<totem id>".
  const std::string& action() const { return action_; }
  int64_t Level() const override;
  bool MayShow() const override;
  void Update() override {}
  void OnTotemClick() override;
  void SetTotemFull() override {}
  void UpdateOnTotemReceived() override {}
  void UpdateMastering() override {}
  void OnDialogQueueEmptied() override {}

 protected:
  FriendTotem(std::string totem_id, engine::Widget* buttons, const TotemsOwner* owner);
  void UpdateCheckMark() override;
  void InitRespawnTime() override {}

 private:
  std::string action_;
};

class FriendTotemsContainer : public TotemsContainer {
 public:
  static std::shared_ptr<FriendTotemsContainer> Make(TotemsOwner owner);

  // Builds a totem for every totem of the host's save active above level 0 that has none yet.
  void Init() override;

 protected:
  explicit FriendTotemsContainer(TotemsOwner owner);
  // The friend's totems do not charge: the timer is not re-armed.
  void OnChargeTimer(engine::Timer& /*timer*/) override {}
};

}  // namespace qm
