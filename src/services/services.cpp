// The run's service registry and the local defaults.
#include "services/services.h"

#include <utility>

#include "core/run.h"
#include "engine/files.h"
#include "services/local_analytics.h"
#include "services/local_deals.h"
#include "services/local_downloads.h"
#include "services/local_friends.h"
#include "services/local_game_service.h"
#include "services/local_notifications.h"
#include "services/local_offers.h"
#include "services/local_social.h"
#include "services/local_store.h"
#include "services/local_update_checker.h"

namespace qm::services {

namespace fs = std::filesystem;

namespace {

// One service's place in the registry. An empty `impl` means nothing has been made yet;
// `installed` is true only for a non-null implementation given through Put, and is what spares it
// when the folders change.
template <class T>
struct Slot {
  std::shared_ptr<T> impl;
  bool installed = false;
};

// Members are destroyed in reverse order of declaration, so `deals` goes first and `analytics`
// last. Moving a member changes the order in which services shut down.
struct RegistryState {
  LocalFolders folders;
  bool folders_set = false;
  Slot<AnalyticsService> analytics;
  Slot<OffersService> offers;
  Slot<StoreService> store;
  Slot<DownloadManager> downloads;
  Slot<UpdateChecker> updates;
  Slot<FriendsService> friends;
  Slot<SocialBridge> facebook;
  Slot<SocialBridge> twitter;
  Slot<GameService> game_service;
  Slot<NotificationService> notifications;
  Slot<DealsOverlay> deals;
};

RegistryState& State() {
  return Run().Get<RegistryState>();
}

// A path below a folder, or empty when the folder is not set.
fs::path Below(const fs::path& folder, const char* relative) {
  // Without the empty check, an unset folder would yield a relative path such as "cache", which
  // resolves against the working directory.
  return folder.empty() ? fs::path() : folder / relative;
}

// Makes the local implementation on first use only; later calls return the same object. The
// reference lasts only while the slot keeps that object, so don't hold it across Install,
// SetLocalFolders or CloseAll.
template <class T, class Make>
T& Current(Slot<T>& slot, Make make) {
  if (!slot.impl) {
    slot.impl = make(GetLocalFolders());
    slot.installed = false;
  }
  return *slot.impl;
}

template <class T>
void Put(Slot<T>& slot, std::shared_ptr<T> impl) {
  // Must be read before the move below, which leaves `impl` null. A null pointer empties the slot,
  // and the next Current call fills it with a local implementation.
  slot.installed = impl != nullptr;
  slot.impl = std::move(impl);
}

template <class T>
void DropLocal(Slot<T>& slot) {
  if (!slot.installed) slot.impl.reset();
}

}  // namespace

void SetLocalFolders(LocalFolders folders) {
  auto& s = State();
  s.folders = std::move(folders);
  // Set even when every folder is empty, so that GetLocalFolders returns these and no longer asks
  // the engine.
  s.folders_set = true;
  DropLocal(s.analytics);
  DropLocal(s.offers);
  DropLocal(s.store);
  DropLocal(s.downloads);
  DropLocal(s.updates);
  DropLocal(s.friends);
  DropLocal(s.facebook);
  DropLocal(s.twitter);
  DropLocal(s.game_service);
  DropLocal(s.notifications);
  DropLocal(s.deals);
}

void CloseAll() {
  // The registry's slots go as at the run's end, the last one first; the folders stay.
  RegistryState closed;
  // After the swap the registry is already empty while the old services live on in `closed` until
  // the function returns. The folders are put back before that, so a service made during the
  // teardown goes into the new registry over the same folders.
  std::swap(closed, State());
  State().folders = closed.folders;
  State().folders_set = closed.folders_set;
}

fs::path ServiceFolderOf(const LocalFolders& folders) {
  if (!folders.service.empty()) return folders.service;
  if (folders.user.empty()) return {};
  fs::path user = folders.user;
  // A trailing separator leaves an empty file name, and parent_path would then strip only the
  // separator. "/home/a/user/" first becomes "/home/a/user", so the result is
  // "/home/a/.quillmarsh-service" and not a folder inside the user folder.
  if (!user.has_filename()) user = user.parent_path();
  return user.parent_path() / ".quillmarsh-service";
}

fs::path ContentFolderOf(const LocalFolders& folders) {
  if (!folders.content.empty()) return folders.content;
  return Below(folders.game, "services/content");
}

LocalFolders GetLocalFolders() {
  auto& s = State();
  if (s.folders_set) return s.folders;
  // Asked afresh on each call until folders are set, so services made at different times may see
  // different engine folders.
  return LocalFolders{engine::GameFolder(), engine::UserFolder(), {}, {}};
}

AnalyticsService& Analytics() {
  return Current(State().analytics, [](const LocalFolders& f) {
    return std::make_shared<LocalAnalytics>(Below(f.user, "data/kalvo.log"));
  });
}

OffersService& Offers() {
  return Current(State().offers, [](const LocalFolders& f) {
    return std::make_shared<LocalOffers>(Below(f.game, "services/offers"));
  });
}

// Draws on three places: the catalogue from the game folder, purchases from the user folder, and
// the account from the service folder, which installations can share.
StoreService& Store() {
  return Current(State().store, [](const LocalFolders& f) {
    const fs::path service = ServiceFolderOf(f);
    return std::make_shared<LocalStore>(
        Below(f.game, "services/store/catalogue.json"),
        Below(f.user, "services/store/purchases.json"),
        service.empty() ? fs::path() : service / "store/account.json");
  });
}

DownloadManager& Downloads() {
  return Current(State().downloads, [](const LocalFolders& f) {
    return std::make_shared<LocalDownloads>(f.user, ContentFolderOf(f));
  });
}

UpdateChecker& Updates() {
  return Current(State().updates, [](const LocalFolders& f) {
    return std::make_shared<LocalUpdateChecker>(Below(f.game, "services/updates"),
                                                Below(f.user, "services/updates_staging"),
                                                Below(f.user, "cache"));
  });
}

FriendsService& Friends() {
  return Current(State().friends, [](const LocalFolders& f) {
    std::vector<fs::path> roots;
    // Unset folders are left out, so the list holds the user folder before the game folder, one of
    // them, or none.
    if (!f.user.empty()) roots.push_back(f.user);
    if (!f.game.empty()) roots.push_back(f.game);
    return std::make_shared<LocalFriends>(std::move(roots), ServiceFolderOf(f),
                                          Below(f.user, "services/kithaven/device.json"),
                                          f.service_database);
  });
}

SocialBridge& Facebook() {
  return Current(State().facebook, [](const LocalFolders& f) {
    return std::make_shared<LocalSocial>("facebook", Below(f.user, "social/facebook"));
  });
}

SocialBridge& Twitter() {
  return Current(State().twitter, [](const LocalFolders& f) {
    return std::make_shared<LocalSocial>("twitter", Below(f.user, "social/twitter"));
  });
}

GameService& GameServices() {
  return Current(State().game_service, [](const LocalFolders& f) {
    return std::make_shared<LocalGameService>(Below(f.user, "services/game_service.json"));
  });
}

NotificationService& Notifications() {
  return Current(State().notifications, [](const LocalFolders& f) {
    return std::make_shared<LocalNotifications>(Below(f.user, "services/notifications.json"));
  });
}

DealsOverlay& Deals() {
  // Uses no folders, yet SetLocalFolders still drops it, so a local one starts anew after that
  // call.
  return Current(State().deals, [](const LocalFolders&) { return std::make_shared<LocalDeals>(); });
}

// The overload is picked by the pointer's type. A bare nullptr fits them all and won't compile;
// pass an empty shared_ptr of the service's type to return to the local one.
void Install(std::shared_ptr<AnalyticsService> impl) {
  Put(State().analytics, std::move(impl));
}
void Install(std::shared_ptr<OffersService> impl) {
  Put(State().offers, std::move(impl));
}
void Install(std::shared_ptr<StoreService> impl) {
  Put(State().store, std::move(impl));
}
void Install(std::shared_ptr<DownloadManager> impl) {
  Put(State().downloads, std::move(impl));
}
void Install(std::shared_ptr<UpdateChecker> impl) {
  Put(State().updates, std::move(impl));
}
void Install(std::shared_ptr<FriendsService> impl) {
  Put(State().friends, std::move(impl));
}
// Has its own name because Facebook and Twitter share the SocialBridge type, which an overload
// could not tell apart.
void InstallFacebook(std::shared_ptr<SocialBridge> impl) {
  Put(State().facebook, std::move(impl));
}
void InstallTwitter(std::shared_ptr<SocialBridge> impl) {
  Put(State().twitter, std::move(impl));
}
void Install(std::shared_ptr<GameService> impl) {
  Put(State().game_service, std::move(impl));
}
void Install(std::shared_ptr<NotificationService> impl) {
  Put(State().notifications, std::move(impl));
}
void Install(std::shared_ptr<DealsOverlay> impl) {
  Put(State().deals, std::move(impl));
}

}  // namespace qm::services
