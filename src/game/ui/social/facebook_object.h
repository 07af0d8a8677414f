// The Facebook control of the tell-your-friends block (`FacebookObject`, and `FacebookSmallObject`
// of the small block): a tap ticks it, logging the player in first when needed (the first login
// makes the one-time first-login post); a dialog's post goes to the Facebook feed when it is
// ticked and pays the posting reward through the dialog's callback. `Post` is the feed entry
// itself, also made without a control (the social login screen).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/social/social_object.h"

namespace qm {

class FacebookObject : public SocialObject {
 public:
  static const Network kNetwork;

  static std::shared_ptr<FacebookObject> Make(Descriptor descriptor);

  void initialize() override;
  void onButtonClick() override;
  // Posts the message when ticked (logging in first when needed); once Facebook answers that the
  // post went out, the callback (the reward), the login flag, the day of the post and the post's
  // report follow. The tick is saved with any message. No message: nothing at all.
  void sendInfo(const std::optional<std::string>& message, std::function<void()> callback,
                const std::string& picture_id, const std::optional<std::string>& post_type);

  // The feed entry: nothing unless Facebook reports the player logged in and a message is given.
  // `posted` learns whether it went out (a login that ran out while the feed dialog was shown is
  // renewed and the entry posted once more).
  static void Post(const std::optional<std::string>& message, const std::string& picture_id,
                   bool first_login, std::function<void()> posted = {});
  // The feed text: one JSON object of the cleaned message, the caption, the description, the
  // picture's address and the game's link, every value escaped.
  static std::string FeedText(const std::string& message, const std::string& picture_id,
                              bool first_login);
  // Double quotes become single quotes, line feeds and tabs spaces, vertical tabs hyphens.
  static std::string CleanMessage(std::string message);

 protected:
  explicit FacebookObject(Descriptor descriptor, const char* variant_key = nullptr);
};

class FacebookSmallObject : public FacebookObject {
 public:
  static std::shared_ptr<FacebookSmallObject> Make(Descriptor descriptor);

 protected:
  explicit FacebookSmallObject(Descriptor descriptor);
  const char* NameFont() const override { return "object_name_small_lbl_fnt"; }
  bool NameTakesTaps() const override { return false; }
};

}  // namespace qm
