// The overview of the friends who visited the player's town.
#include "game/selectors/friends_visit_overview_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/kithaven/kithaven.h"
#include "game/kithaven/kithaven_visit_actions.h"
#include "game/user/user_khvl.h"
#include "game/user/user_tutorial.h"
#include "game/utils/strings.h"

namespace qm {

namespace {
constexpr const char* kSampleVisitor = "test_player";
// Eleven entries are more than kNamesShown (5), so the sample text lists five names and then
// counts the other 6.
constexpr std::size_t kSampleCount = 11;
}  // namespace

// The saved guest list is used up only when the dialog really opens: both early returns come
// before the clearing, so guests that arrive during the tutorial stay in the list for a later
// call. An unset tutorial flag counts as not active.
void FriendsVisitOverviewDialog::OpenInstanceIfNeeded(engine::Screen* screen,
                                                      FriendsAction friends_action) {
  Assert(screen != nullptr);
  if (User::isTutorialActive().value_or(false)) return;
  std::vector<std::string> guests = User::AllGuestList();
  if (guests.empty()) return;
  // The local copy must be taken before this line. Clearing the saved list keeps the next call
  // from announcing the same guests again.
  User::ClearGuestList();
  OpenInstance(screen, std::move(guests), std::move(friends_action));
}

void FriendsVisitOverviewDialog::SetOpenArguments(std::vector<std::string> visitors,
                                                  FriendsAction friends_action) {
  visitors_ = std::move(visitors);
  friends_action_ = std::move(friends_action);
}

void FriendsVisitOverviewDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::vector<std::string>(kSampleCount, kSampleVisitor));
}

// An empty id skips the name lookup but still uses up one of the places, because the loop counts
// entries and not names.
std::string FriendsVisitOverviewDialog::NamesText(const std::vector<std::string>& visitors) {
  std::string names;
  for (std::size_t i = 0; i < visitors.size() && i < kNamesShown; ++i) {
    if (!names.empty()) names += ", ";
    if (!visitors[i].empty()) names += Kithaven::GetFriendName(visitors[i]);
  }
  // With 8 visitors the tail counts 3, with exactly 5 there is no tail. The check also keeps the
  // unsigned subtraction from wrapping round on a short list.
  if (visitors.size() > kNamesShown)
    names += " " + SafeFormat(GetString("other", "friends_visit_overview_more_lbl"),
                              {Value(static_cast<double>(visitors.size() - kNamesShown))});
  return names;
}

void FriendsVisitOverviewDialog::Create() {
  FriendsDialog::Create();
  SetDoSerialize(false);
  SetTitleText(GetString("other", "friends_visit_overview_title_lbl"));
  SetOkButtonText(GetString("other", "friends_visit_overview_ok_lbl"));
}

// The text depends on visitors_, so it is built here from what SetOpenArguments stored, while
// Create sets only the fixed labels.
void FriendsVisitOverviewDialog::OnOpening() {
  FriendsDialog::OnOpening();
  SetInfoText(SafeFormat(GetString("other", "friends_visit_overview_info_lbl"),
                         {Value(NamesText(visitors_))}));
}

// The base handler is not called and nothing here closes the dialog. The tab is chosen before the
// action runs, so a panel the action opens finds it already set. The action may be empty, as it is
// from SupportOpenInstance, and calling an empty std::function would throw.
void FriendsVisitOverviewDialog::onOkButtonClick() {
  engine::PlaySound("all_button_click_snd");
  Kithaven::GetState().ActiveTab = std::string(KhvlTabs::NEIGHBOURS);
  if (friends_action_) friends_action_();
}

}  // namespace qm
