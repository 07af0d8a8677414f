// The social login screen.
#include "game/ui/screens/facebook_login_screen.h"

#include "engine/html_log.h"
#include "game/bridges/downloads/download_triggers.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/support/support_seams.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_social.h"
#include "game/profile/user/user_tutorial.h"
#include "game/ui/social/facebook_object.h"
#include "services/services.h"

namespace qm {

namespace {

// Runs one login attempt and then fades to the selector screen. Create prepares the layout, the
// listeners and two timers; the completed fade-in starts the delay timer, whose handler sends the
// request. From there the answer and the time limit compete: phase_ goes from Idle to Waiting to
// Done, and whichever comes first sets Done, so the other finds the phase changed and returns.
constexpr const char* kNetwork = "facebook";

using LayoutFields::TableAt;
using LayoutFields::TextAt;

}  // namespace

FacebookLoginScreen::FacebookLoginScreen(std::string id) : Screen(std::move(id)) {}

void FacebookLoginScreen::Define() {
  ScreenRegistry::DefineModuleClass<FacebookLoginScreen>(
      kModule, std::string(LocationsId::FacebookLoginScreen));
}

void FacebookLoginScreen::Create() {
  Screen::Create();
  Subscribe();
  layout_ = RequireUnit(kLayoutUnit);
  UI::CreateEx(this, layout_);
  // The timers get their handlers here but are run later: this one by OnFadeInCompleted, the time
  // limit by Login once the request is about to go out.
  AddTimer(kTimerId).SetHandler([this](engine::Timer&) { Login(); });
  AddTimer(kTimeLimitTimerId).SetHandler([this](engine::Timer&) { OnLoginTimeLimit(); });
}

void FacebookLoginScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  container_ = LoadingContainer::AddFromLayout(*this, desc);
  status_ = LoadingFacebookScreen::AddStatusLabel(*this, desc, "text_login_progress",
                                                  "social login layout");
  const std::string shade = TextAt(TableAt(desc, "status_lbl"), "shade").value_or("");
  // Keeps the font AddStatusLabel gave the label and adds the layout's shade to it, shifted by one
  // unit on both axes.
  status_->SetFont(status_->font(), shade, {1, 1});
}

void FacebookLoginScreen::OnFadeInCompleted() {
  Screen::OnFadeInCompleted();
  if (engine::Timer* timer = GetTimer(kTimerId)) timer->Run(kLoginDelayMs);
}

void FacebookLoginScreen::Unload() {
  Unsubscribe();
  SupportSeams::DestroyOverlay(this);
  Screen::Unload();
}

void FacebookLoginScreen::Login() {
  // A repeated firing of the delay timer must not send a second request, so a login that is
  // waiting or over stops here.
  if (phase_ != LoginPhase::Idle) return;
  phase_ = LoginPhase::Waiting;
  // The phase and the limit are set before the request is made. An answer delivered from inside
  // the Login call then already finds Waiting and a timer to stop.
  if (engine::Timer* limit = GetTimer(kTimeLimitTimerId)) limit->Run(kLoginTimeLimitMs);
  // The answer may come after the screen has gone: it reaches the screen only while it lives.
  services::Facebook().Login([this, life = lifetime().GetToken()](bool success) {
    if (life.Alive()) OnLoginAnswer(success);
  });
}

void FacebookLoginScreen::OnLoginAnswer(bool success) {
  if (phase_ != LoginPhase::Waiting) return;
  phase_ = LoginPhase::Done;
  if (engine::Timer* limit = GetTimer(kTimeLimitTimerId)) limit->Stop();
  // The reported success has to be matched by a logged-in service. Otherwise nothing is posted or
  // recorded, and the screen still fades back below.
  if (success && services::Facebook().IsLoggedIn()) {
    if (!User::IsFirstFacebookLoginDone()) {
      // The tutorial state is optional; comparing with true makes an unknown state count as no
      // tutorial, so the post goes out.
      if (User::isTutorialActive() != true) {
        FacebookObject::Post(GetString("fb_post_name"), "first_login", true);
        KalvoLogSocialAction(kNetwork, "first_login");
      }
      // Recorded during a tutorial as well, so that first login is never posted later.
      User::SetFirstFacebookLoginDone();
    }
    KalvoLogSocialAction(kNetwork, "facebook_login");
  }
  BackToSelector();
}

void FacebookLoginScreen::OnLoginTimeLimit() {
  if (phase_ != LoginPhase::Waiting) return;
  phase_ = LoginPhase::Done;
  engine::LogWarning("[facebook] Facebook Login Screen - no answer from Facebook in time");
  BackToSelector();
}

void FacebookLoginScreen::BackToSelector() {
  engine::WriteLog("[facebook] Facebook Login Screen - Back to Selector");
  ScreenManager::Fade(LocationsId::SelectorScreen);
}

void FacebookLoginScreen::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  // The listeners reach the screen only while it lives, so a screen dropped without its unload
  // leaves nothing dangling behind.
  auto on_screen = [this, life = lifetime().GetToken()](void (FacebookLoginScreen::*method)()) {
    // The inner lambda holds its own copies of the token and the method, because on_screen is gone
    // by the time a delegate fires.
    return [this, life, method] {
      if (life.Alive()) (this->*method)();
    };
  };
  User::Delegates& d = User::GetDelegates();
  d.onSuperUserLogin.Add(this, on_screen(&FacebookLoginScreen::OnSuperUserLogin));
  d.onSuperUserLogout.Add(this, on_screen(&FacebookLoginScreen::OnSuperUserLogout));
}

void FacebookLoginScreen::Unsubscribe() {
  // Pairs with the flag set in Subscribe, so a second call, or an unload without a subscription,
  // removes nothing.
  if (!subscribed_) return;
  subscribed_ = false;
  User::Delegates& d = User::GetDelegates();
  d.onSuperUserLogin.Remove(this);
  d.onSuperUserLogout.Remove(this);
}

void FacebookLoginScreen::OnSuperUserLogin() {
  SupportSeams::CreateOverlay(TesterView::Of(this));
  SupportSeams::CheckSuperUser(this);
  DownloadTriggers::ProcessBackgroundDownloads();
}

void FacebookLoginScreen::OnSuperUserLogout() {
  SupportSeams::DestroyOverlay(this);
}

}  // namespace qm
