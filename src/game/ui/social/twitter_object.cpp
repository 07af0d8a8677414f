// The Twitter control and the tweet.
#include "game/ui/social/twitter_object.h"

#include <utility>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/utils_platform.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_social.h"
#include "game/ui/dialogs/connection_error_dialog.h"
#include "game/ui/social/twitter_login_dialog.h"
#include "services/services.h"

namespace qm {

namespace {

// Keeps a tick box in step with the Twitter login state and tweets a dialog's message when the box
// is ticked. Initialising, ticking by tap and regaining focus each request that state, and the
// answers check that the control still stands before touching it. sendInfo reads the tick, starts
// the tweet and saves the tick without waiting, while the reward, the user's flags and the
// analytics report depend on an answer that says posted.
constexpr const char* kNetworkId = "twitter";
// Compared exactly with the info text of a tweet that was not posted; any other text there opens
// the failure notice.
constexpr const char* kCancelled = "Canceled";

bool Reachable() {
  return engine::Device().network_reachable;
}

// The dialogs open on the screen that holds the control.
void OpenConnectionError(const engine::Widget* control) {
  if (engine::Screen* screen = engine::ScreenOf(control))
    ConnectionErrorDialog::OpenInstance(screen);
}

void OpenLoginFailure(engine::Screen* screen) {
  if (screen) TwitterLoginDialog::OpenInstance(screen);
}

}  // namespace

// The base class holds this row by reference, so it has to outlive the controls; a static member
// does.
const SocialObject::Network TwitterObject::kNetwork{kNetworkId,
                                                    "twitter_name_lbl",
                                                    "twitter_object",
                                                    "on_twitter_login",
                                                    "on_twitter_post_reward",
                                                    &User::getTwitterStatus,
                                                    &User::getTwitterPostStatus,
                                                    &User::getTwitterCheckboxStatus,
                                                    &User::setTwitterCheckboxStatus};

TwitterObject::TwitterObject(Descriptor descriptor, const char* variant_key)
    : SocialObject(std::move(descriptor), kNetwork, variant_key) {}

TwitterObject::~TwitterObject() {
  // The delegates hold lambdas with a raw this, so both entries must go before the object does.
  // They are found by the same key that Subscribe used.
  User::GetDelegates().onFocusLost.Remove(this);
  User::GetDelegates().onFocusGain.Remove(this);
}

void TwitterObject::Subscribe() {
  User::GetDelegates().onFocusLost.Add(this, [this] { processFocusLost(); });
  User::GetDelegates().onFocusGain.Add(this, [this] { processFocusGain(); });
}

std::shared_ptr<TwitterObject> TwitterObject::Make(Descriptor descriptor) {
  auto made = engine::detail::MakeUnbuilt<TwitterObject>(std::move(descriptor));
  made->Build();
  // Follows Build because the focus gain handler uses message_btn(), which is null until the
  // children exist.
  made->Subscribe();
  return made;
}

TwitterSmallObject::TwitterSmallObject(Descriptor descriptor)
    : TwitterObject(std::move(descriptor), "twitter_small_object") {}

std::shared_ptr<TwitterSmallObject> TwitterSmallObject::Make(Descriptor descriptor) {
  auto made = engine::detail::MakeUnbuilt<TwitterSmallObject>(std::move(descriptor));
  made->Build();
  made->Subscribe();
  return made;
}

void TwitterObject::initialize() {
  // The box starts clear and stays so while the answer is awaited, or for good when the network is
  // unreachable.
  setCheckbox(false);
  if (Reachable()) {
    std::function<bool()> alive = Alive();
    services::Twitter().RequestLoginState([this, alive](bool logged_in) {
      if (!alive()) return;
      // The saved tick returns only for a logged-in player: saved true with logged_in false leaves
      // the box clear.
      setCheckbox(logged_in && User::getTwitterCheckboxStatus());
      engine::WriteLog("[twitter] object initialization");
    });
  }
  updateRewardInfo();
  updateControlsPos();
}

void TwitterObject::onButtonClick() {
  engine::PlaySound(kClickSound);
  // Clearing the tick needs neither network nor login; only setting it asks for them.
  if (checked()) {
    setCheckbox(false);
  } else if (Reachable()) {
    std::function<bool()> alive = Alive();
    services::Twitter().RequestLoginState([this, alive](bool logged_in) {
      if (!alive()) return;
      setCheckbox(logged_in);
      if (!logged_in) OpenLoginFailure(engine::ScreenOf(this));
    });
  } else {
    OpenConnectionError(this);
  }
  updateRewardInfo();
  processButtonClick(checked());
}

void TwitterObject::processFocusGain() {
  if (!IsShown()) return;
  engine::LogWarning("[twitter] UI focus gain");
  // Locked until the login answer arrives, so a tap cannot start a second request in the meantime.
  message_btn()->SetEnabled(false);
  std::function<bool()> alive = Alive();
  services::Twitter().RequestLoginState([this, alive](bool logged_in) {
    if (!alive()) return;
    if (engine::Screen* screen = engine::ScreenOf(this)) TwitterLoginDialog::CloseInstance(screen);
    // Regaining focus can only clear a tick. A player who has just logged in still has to tap the
    // box.
    if (!logged_in) setCheckbox(false);
    message_btn()->SetEnabled(true);
  });
}

void TwitterObject::processFocusLost() {
  if (!IsShown()) return;
  engine::LogWarning("[twitter] UI focus lost");
}

// Swaps one character for another, so the length stays the same: a "big" win becomes a 'big' win.
std::string TwitterObject::CleanMessage(std::string message) {
  for (char& c : message) {
    if (c == '"')
      c = '\'';
    else if (c == '\n')
      c = ' ';
  }
  return message;
}

void TwitterObject::sendInfo(const std::optional<std::string>& message,
                             std::function<void()> callback,
                             const std::optional<std::string>& post_type) {
  // Leaves before the last line, so a call without a message does not change the saved tick.
  if (!message) return;
  if (checked()) {
    if (Reachable()) {
      services::SocialPost tweet;
      tweet.kind = "tweet";
      tweet.text = CleanMessage(*message);
      tweet.link = Utils::GetSocialPostUrl();
      // Captures the callback and the post type but not this, so the answer can still pay and
      // record the post once the control is gone.
      services::Twitter().Post(std::move(tweet), [callback = std::move(callback), post_type](
                                                     bool posted, const std::string& info) {
        engine::WriteLog("[twitter] tweet answered: " + std::string(posted ? "posted" : info));
        if (posted) {
          // Runs ahead of the status and date updates, so a reward that reads them sees the values
          // from before this tweet.
          if (callback) callback();
          User::setTwitterStatus(true);
          User::setTwitterPostDate();
          if (post_type) KalvoLogSocialAction(kNetworkId, *post_type);
        } else if (info == kCancelled) {
          engine::WriteLog("[twitter] user calceled");
        } else {
          // The answer can come after the posting dialog and its control are gone.
          OpenLoginFailure(engine::CurrentScreen());
        }
      });
    } else {
      OpenConnectionError(this);
    }
  }
  // Saves the choice, not the outcome: it is reached when the box is clear, when the network is
  // unreachable and whatever the tweet's answer turns out to be.
  User::setTwitterCheckboxStatus(checked());
}

}  // namespace qm
