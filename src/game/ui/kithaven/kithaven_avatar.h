// A player's picture as the friends service shows it: built with a player id it shows that
// player's picture, without one the current player's own. There is no picture art on this
// machine, so the widget is the avatar frame's box, named after the player it shows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/image.h"

namespace qm {

class KithavenAvatar : public engine::Image {
 public:
  static constexpr const char* kSprite = "khvl_avatar_spr";

  static std::shared_ptr<KithavenAvatar> Make(std::string id,
                                              std::optional<std::string> player_id = std::nullopt);

  const char* Kind() const override { return "avatar"; }
  std::string Describe() const override;

  // The player shown; none: the current player.
  const std::optional<std::string>& player_id() const { return player_id_; }

 protected:
  explicit KithavenAvatar(std::string id, std::optional<std::string> player_id);

 private:
  std::optional<std::string> player_id_;
};

}  // namespace qm
