// The friends service's records in the player's save: the pending pop-ups and tabs the service
// asked for (`khvl_popups`, `khvl_tabs`), the `kithaven` section with its message count and the
// shown or muted flags of the service's three notices, and the list of friends who visited the
// player's town (`visit_friend_guests_list`, arrival order, no duplicates).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace qm::User {

void setKHVLPopups(std::string_view popup_id, bool flag);
void setKHVLTabs(std::string_view tab_id, bool flag);

// The save's `kithaven` section, created empty when missing.
TableRef GetKithavenSection();

// The notice flags: each reader is false when the flag is absent (Truthy); each setter takes no
// argument and only ever sets true.
bool IsNotRegisteredNotificationShown();
void SetNotRegisteredNotificationShown();
bool IsNotRegisteredNoResemble();
void SetNotRegisteredNoResemble();
bool IsRegisteredNotificationShown();
void SetRegisteredNotificationShown();
bool IsRegisteredNoResemble();
void SetRegisteredNoResemble();
bool IsCloudDataLoadedNotificationShown();
void SetCloudDataLoadedNotificationShown();
bool IsCloudDataLoadedNoResemble();
void SetCloudDataLoadedNoResemble();

// `kithaven.message_count` (0 when absent).
double GetKithavenMessageCount();
void SetKithavenMessageCount(double count);

// The guest list in list order (text ids only).
std::vector<std::string> AllGuestList();
// Appends the id unless present. An empty id is an assertion.
void AddToGuestList(std::string_view friend_id);
// Replaces the list by an empty one.
void ClearGuestList();

}  // namespace qm::User
