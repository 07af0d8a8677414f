// A player's picture of the friends service.
#include "game/ui/kithaven/kithaven_avatar.h"

#include <utility>

namespace qm {

// An image with a fixed frame sprite that remembers whose picture it stands for.
KithavenAvatar::KithavenAvatar(std::string id, std::optional<std::string> player_id)
    : engine::Image(std::move(id), kSprite), player_id_(std::move(player_id)) {}

std::shared_ptr<KithavenAvatar> KithavenAvatar::Make(std::string id,
                                                     std::optional<std::string> player_id) {
  return engine::detail::MakeUnbuilt<KithavenAvatar>(std::move(id), std::move(player_id));
}

// With the player id "42" the text ends in " player=42"; without an id it ends in " player=(own)".
std::string KithavenAvatar::Describe() const {
  return engine::Image::Describe() + " player=" + (player_id_ ? *player_id_ : "(own)");
}

}  // namespace qm
