// The arrival notices and their close buttons.
#include "app/arrival_notices.h"

namespace qm::app {

namespace {

// The daily award's close button takes the day's award as its OK does.
constexpr ArrivalNotice kArrivalNotices[] = {
    {"daily_award_dlg", "close_btn"},
    {"new_location_unlocked_dialog", "close_btn"},
    {"upgrade_house_notify_dlg", "close_btn"},
    {"house_badge_update_dlg", "close_btn"},
    {"update_notify_dlg", "close_round_btn"},
    {"give_gift_dialog", "close_round_btn"},
    {"chest_offer_dlg", "close_round_btn"},
    {"bank_action_dlg", "close_round_btn"},
    {"event_coming_dialog", "close_round_btn"},
    {"event_items_exchange_dlg", "close_btn"},
    {"friends_visit_overview_dlg", "close_round_btn"},
    {"welcome_promo_dialog", "close_round_btn"},
    {"khvl_noregistration_dlg", "close_round_btn"},
    {"khvl_registration_dlg", "close_round_btn"},
    {"khvl_cloud_data_registration_dlg", "close_round_btn"},
    {"download_need_content_download_dlg", "close_btn"},
    // The notices that open later on the map: a trophy won (the first purchase brings two), and
    // the reward of a friend's visit.
    {"achievement_info_dlg", "cancel_btn"},
    {"visit_friends_reward_dlg", "cancel_btn"},
};

}  // namespace

std::span<const ArrivalNotice> ArrivalNotices() {
  return kArrivalNotices;
}

}  // namespace qm::app
