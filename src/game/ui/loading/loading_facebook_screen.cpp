// The social-login loading view.
#include "game/ui/loading/loading_facebook_screen.h"

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "services/services.h"

namespace qm {

namespace {

// Runs in the constructor's initialiser list, so a missing id ends the construction before
// next_screen_id_ holds anything.
std::string RequireId(const std::optional<std::string>& id) {
  if (!id) throw GameError(kNilValuePassed);
  return *id;
}

using LayoutFields::TableAt;

}  // namespace

LoadingFacebookScreen::LoadingFacebookScreen(std::optional<std::string> next_screen_id)
    : LoadingDialog(kId), next_screen_id_(RequireId(next_screen_id)) {}

void LoadingFacebookScreen::Create() {
  LoadingDialog::Create();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void LoadingFacebookScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // The target alone tells the direction: any id other than the login screen's means the login is
  // being left.
  const bool to_login = next_screen_id_ == LocationsId::FacebookLoginScreen;
  SetOpenTransform(AlphaFrames(0, 1, kFadeMs), {0, 0});
  // The login screen that follows shows the same picture: no fading out on the way in.
  if (!to_login) SetCloseTransform(AlphaFrames(1, 0, kFadeMs), {0, 0});

  container_ = LoadingContainer::AddFromLayout(*this, desc);

  // On the way out the bridge is asked once, while the view is built; a login state that changes
  // afterwards does not alter the line.
  const char* text_key = to_login                            ? "text_login_progress"
                         : services::Facebook().IsLoggedIn() ? "text_login_succses"
                                                             : "text_login_failure";
  status_ = AddStatusLabel(*this, desc, text_key, "social-login loading view");
}

// The owner need not be a loading view, since nothing here touches a member. `what` serves only
// the error text, to tell which view's layout lacks the entry.
engine::Label* LoadingFacebookScreen::AddStatusLabel(engine::Widget& owner, const TableRef& desc,
                                                     const char* text_key, std::string_view what) {
  const TableRef entry = TableAt(desc, "status_lbl");
  if (!entry) throw GameError("\n\nThe " + std::string(what) + " has no status_lbl.");
  engine::Label* status = GUICreator::AddLabel(&owner, "status_lbl", entry);
  // The field takes a shared pointer while the creator returns a raw one, hence shared_from_this.
  owner.SetField("status_lbl", status->shared_from_this());
  status->SetRect(UI::MakeRectWithAlignment(entry->Get("rect"), Value("CENTER|BOTTOM")));
  // The entry's value is itself a string id, looked up by GetString. An entry without
  // "text_login_failure", for example, makes "text_login_failure" the id that is looked up.
  status->SetText(GetString(entry->Get(text_key).String().value_or(text_key)));
  return status;
}

}  // namespace qm
