// The Twitter control of the tell-your-friends block (`TwitterObject`, and `TwitterSmallObject` of
// the small block): a tap ticks it when the player is logged in to Twitter (the game never logs
// in itself: the login-failure notice asks the player to), and the control looks again when the
// game regains focus. A dialog's post is tweeted when it is ticked; a tweet that goes out pays the
// posting reward through the dialog's callback, a cancelled one nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/social/social_object.h"

namespace qm {

class TwitterObject : public SocialObject {
 public:
  static const Network kNetwork;

  static std::shared_ptr<TwitterObject> Make(Descriptor descriptor);
  ~TwitterObject() override;

  void initialize() override;
  void onButtonClick() override;
  void sendInfo(const std::optional<std::string>& message, std::function<void()> callback,
                const std::optional<std::string>& post_type);
  // Only while the control is on show.
  void processFocusLost();
  void processFocusGain();

  // Double quotes become single quotes and line feeds spaces.
  static std::string CleanMessage(std::string message);

 protected:
  explicit TwitterObject(Descriptor descriptor, const char* variant_key = nullptr);
  // Subscribes to the focus notices (the second step of construction).
  void Subscribe();
};

class TwitterSmallObject : public TwitterObject {
 public:
  static std::shared_ptr<TwitterSmallObject> Make(Descriptor descriptor);

 protected:
  explicit TwitterSmallObject(Descriptor descriptor);
  const char* NameFont() const override { return "object_name_small_lbl_fnt"; }
  bool NameTakesTaps() const override { return false; }
};

}  // namespace qm
