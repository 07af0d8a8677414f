// The totems' lines of `show`.
#include "app/totem_lines.h"

#include <cmath>

#include "core/number_text.h"
#include "engine/screen.h"
#include "game/ui/totems/friend_totems.h"
#include "game/ui/totems/totems_container.h"

namespace qm::app {

namespace {

// The totems of the town map or of a friend's town, which keep them under the container's id.
const TotemsContainer* ContainerOf(engine::Screen* screen) {
  return screen ? screen->GetField<TotemsContainer>(TotemsContainer::kId) : nullptr;
}

std::string LineOf(Totem& totem) {
  std::string line = "totem " + totem.totem_id() + " level " + std::to_string(totem.Level());
  const bool friends = dynamic_cast<FriendTotem*>(&totem) != nullptr;
  if (!friends) {
    TotemModel::HouseTotem& model = totem.model();
    if (model.IsFull())
      line += ", full";
    else
      line += ", full in " + FormatNumber14(std::ceil(model.SecondsLeft())) + " s";
    if (totem.IsPause()) line += ", paused";
  }
  if (!totem.IsVisible()) line += ", hidden";
  if (totem.check_mark()->IsVisible()) line += friends ? ", check mark" : ", boost mark";
  return line;
}

}  // namespace

std::vector<std::string> TotemLines() {
  const TotemsContainer* totems = ContainerOf(engine::CurrentScreen());
  if (!totems) return {};
  std::vector<std::string> lines;
  for (const auto& [id, totem] : totems->totems()) lines.push_back(LineOf(*totem));
  return lines;
}

}  // namespace qm::app
