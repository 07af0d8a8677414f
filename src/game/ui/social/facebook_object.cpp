// The Facebook control and the Facebook feed entry.
#include "game/ui/social/facebook_object.h"

#include <utility>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/social/social_post_image.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_platform.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "services/json.h"
#include "services/services.h"

namespace qm {

namespace {

// Ties the tickable network control to Facebook login and feed posting. A tap changes the tick,
// going through a login when the player is not logged in, and a ticked control later hands a
// dialog's message to the feed entry. Logins and posts answer through callbacks, so what must
// happen afterwards travels inside them by value, and the control itself is touched only after
// checking that it still exists. Reward, flags and report follow a post only once it is reported
// as sent.
constexpr const char* kNetworkId = "facebook";
// Compared exactly with the text a failed post answers with; only this answer makes Post log in
// again.
constexpr const char* kTokenExpired = "token expired";

bool Reachable() {
  return engine::Device().network_reachable;
}

// The dialogs open on the screen that holds the control.
void OpenConnectionError(const engine::Widget* control) {
  // A control that is on no screen opens nothing.
  if (engine::Screen* screen = engine::ScreenOf(control))
    ConnectionErrorDialog::OpenInstance(screen);
}

// What follows a post that went out: the reward, the login flag, the day of the post and its
// report.
std::function<void()> AfterPost(std::function<void()> callback,
                                const std::optional<std::string>& post_type) {
  // The closure runs after the dialog's call has returned, so it owns copies of the callback and
  // the post type. The callback goes first, while the login flag and post date still stand as they
  // were before this post. Without a post type no report is written.
  return [callback = std::move(callback), post_type] {
    if (callback) callback();
    User::setFacebookStatus(true);
    User::setFacebookPostDate();
    if (post_type) KalvoLogSocialAction(kNetworkId, *post_type);
  };
}

}  // namespace

// Filled by position, so the order must match Network; two swapped strings would still compile.
// The functions are passed as pointers, so SocialObject reads the player's current flags at each
// call instead of a copy.
const SocialObject::Network FacebookObject::kNetwork{kNetworkId,
                                                     "facebook_name_lbl",
                                                     "facebook_object",
                                                     "on_facebook_login",
                                                     "on_facebook_post_reward",
                                                     &User::getFacebookStatus,
                                                     &User::getFacebookPostStatus,
                                                     &User::getFacebookCheckboxStatus,
                                                     &User::setFacebookCheckboxStatus};

FacebookObject::FacebookObject(Descriptor descriptor, const char* variant_key)
    : SocialObject(std::move(descriptor), kNetwork, variant_key) {}

std::shared_ptr<FacebookObject> FacebookObject::Make(Descriptor descriptor) {
  // Building is a separate step because Build calls the virtual NameFont and NameTakesTaps, and a
  // call from the base constructor would not reach the small variant's overrides.
  auto made = engine::detail::MakeUnbuilt<FacebookObject>(std::move(descriptor));
  made->Build();
  return made;
}

FacebookSmallObject::FacebookSmallObject(Descriptor descriptor)
    : FacebookObject(std::move(descriptor), "facebook_small_object") {}

// Needs its own Make: the inherited one creates a plain FacebookObject, with the larger block's
// layout and font.
std::shared_ptr<FacebookSmallObject> FacebookSmallObject::Make(Descriptor descriptor) {
  auto made = engine::detail::MakeUnbuilt<FacebookSmallObject>(std::move(descriptor));
  made->Build();
  return made;
}

void FacebookObject::initialize() {
  // Starts unticked, and ticks again only if the network is reachable, the saved tick is set and
  // Facebook reports a login. The reward is worked out before the controls are placed, because
  // their positions depend on whether it shows.
  setCheckbox(false);
  if (Reachable())
    setCheckbox(User::getFacebookCheckboxStatus() && services::Facebook().IsLoggedIn());
  updateRewardInfo();
  updateControlsPos();
}

void FacebookObject::onButtonClick() {
  engine::PlaySound(kClickSound);
  if (checked()) {
    setCheckbox(false);
  } else if (Reachable()) {
    if (services::Facebook().IsLoggedIn()) {
      setCheckbox(true);
    } else {
      // The login may answer after the control is gone. The check is taken now and asked just
      // before setCheckbox, the one call in the callback that uses the object; the others are
      // static or free functions.
      std::function<bool()> alive = Alive();
      services::Facebook().Login([this, alive](bool success) {
        if (success && services::Facebook().IsLoggedIn()) {
          if (!User::IsFirstFacebookLoginDone()) {
            // An unknown tutorial state counts as no tutorial. During the tutorial the post is
            // skipped, yet the first login is still marked as done below.
            if (!User::isTutorialActive().value_or(false)) {
              Post(GetString("fb_post_name"), "first_login", true);
              KalvoLogSocialAction(kNetworkId, "first_login");
            }
            User::SetFirstFacebookLoginDone();
          }
          KalvoLogSocialAction(kNetworkId, "facebook_login");
        }
        // A failed login leaves the tick off.
        if (success) User::setFacebookCheckboxStatus(true);
        if (alive()) setCheckbox(success);
      });
    }
  } else {
    OpenConnectionError(this);
  }
  updateRewardInfo();
  // Passes on checked() and not the wished state, because setCheckbox refuses a tick during the
  // tutorial.
  processButtonClick(checked());
}

void FacebookObject::sendInfo(const std::optional<std::string>& message,
                              std::function<void()> callback, const std::string& picture_id,
                              const std::optional<std::string>& post_type) {
  // Returns before the tick is saved, so a call without a message changes no state.
  if (!message) return;
  if (checked()) {
    if (!Reachable()) {
      OpenConnectionError(this);
    } else if (services::Facebook().IsLoggedIn()) {
      Post(*message, picture_id, false, AfterPost(std::move(callback), post_type));
    } else {
      // Captures the message, picture and follow-up but not the control, so the post can still go
      // out after the dialog has closed. A failed login drops the message, and the callback never
      // runs.
      services::Facebook().Login([message = *message, picture_id,
                                  after = AfterPost(std::move(callback), post_type)](bool success) {
        if (!success) return;
        KalvoLogSocialAction(kNetworkId, "facebook_login");
        Post(message, picture_id, false, after);
      });
    }
  }
  // Does not wait for the login or the post started above.
  User::setFacebookCheckboxStatus(checked());
}

std::string FacebookObject::CleanMessage(std::string message) {
  // Swaps single characters in place, so the length stays the same. The replaced ones are all
  // ASCII, which leaves multi-byte UTF-8 letters intact.
  for (char& c : message) {
    if (c == '"')
      c = '\'';
    else if (c == '\n' || c == '\t')
      c = ' ';
    else if (c == '\v')
      c = '-';
  }
  return message;
}

std::string FacebookObject::FeedText(const std::string& message, const std::string& picture_id,
                                     bool first_login) {
  // Encode quotes and escapes the value only; the name is written as it stands, so it must be
  // plain text. For example, name and Hi give "name":"Hi".
  auto member = [](const char* name, const std::string& value) {
    return "\"" + std::string(name) + "\":" + services::json::Encode(Value(value));
  };
  return "{" + member("name", CleanMessage(message)) + "," +
         member("caption", GetString("other", "khvl_facebook_post_caption")) + "," +
         member("description", first_login ? GetString("other", "khvl_facebook_message_invite")
                                           : GetString("fb_post_name")) +
         "," + member("picture", SocialPostImage::GetImageUrlById(picture_id)) + "," +
         member("link", Utils::GetSocialPostUrl()) + "}";
}

// An empty message is dropped like a missing one, and so is a post without a login; in these cases
// `posted` does not run.
void FacebookObject::Post(const std::optional<std::string>& message, const std::string& picture_id,
                          bool first_login, std::function<void()> posted) {
  if (!services::Facebook().IsLoggedIn() || !message || message->empty()) return;
  services::SocialPost post;
  post.kind = "feed";
  post.text = FeedText(*message, picture_id, first_login);
  post.link = Utils::GetSocialPostUrl();
  services::Facebook().Post(
      std::move(post), [message = *message, picture_id, posted = std::move(posted)](
                           bool went_out, const std::string& info) {
        if (went_out) {
          // `posted` is empty by default, and calling an empty std::function throws.
          if (posted) posted();
          return;
        }
        // Any other failure ends here without a word to the caller: `posted` is not run, so no
        // reward is paid.
        if (info != kTokenExpired) return;
        // The login ran out while the feed dialog was shown: log in again and post once more.
        services::Facebook().Login([message, picture_id, posted](bool success) {
          if (!success) return;
          engine::WriteLog("__FacebookLoginCallback callback");
          KalvoLogSocialAction(kNetworkId, "facebook_login");
          Post(message, picture_id, false, posted);
        });
      });
}

}  // namespace qm
