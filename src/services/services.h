// Where game code finds the services: one current implementation of each interface per run,
// defaulting to the local implementation built over the installation's folders. Tests swap in
// their own with Install.
#pragma once

#include <filesystem>
#include <memory>

#include "services/analytics.h"
#include "services/deals.h"
#include "services/downloads.h"
#include "services/friends.h"
#include "services/game_service.h"
#include "services/notifications.h"
#include "services/offers.h"
#include "services/social.h"
#include "services/store.h"
#include "services/update_checker.h"

namespace qm::services {

// The folders the local implementations work in. Below `game` (the installation, read only):
// "services/offers/", "services/store/catalogue.json", "services/updates/" (the stand-in update
// servers). Below `user` (the user folder): "data/kalvo.log", "services/store/purchases.json",
// "services/kithaven/device.json", "services/notifications.json",
// "services/game_service.json", "services/updates_staging/",
// "cache/" (applied updates), "localdata/" (downloaded packs) and "social/twitter/" and
// "social/facebook/" (the pictures of posts, as PNG). `service` is the friends
// service's folder that installations share (empty: ".quillmarsh-service" beside the user
// folder); `content` the content server's folder of packs (empty: "services/content" below the
// game folder). An empty game or user folder keeps that side in memory only. Until
// SetLocalFolders is called, the engine's game folder and user folder (engine/files.h) at the time
// a local implementation is first made are used.
struct LocalFolders {
  std::filesystem::path game;
  std::filesystem::path user;
  std::filesystem::path service;
  std::filesystem::path content;
  // A PostgreSQL connection string: the friends service keeps its records on that server, and
  // its folder only what it hands over (empty: in the folder's SQLite database).
  std::string service_database = {};
};

// The friends service's folder for these folders (the default beside the user folder).
std::filesystem::path ServiceFolderOf(const LocalFolders& folders);
// The content folder for these folders (the default below the game folder).
std::filesystem::path ContentFolderOf(const LocalFolders& folders);

// Sets the folders; local implementations already made are rebuilt over the new folders on their
// next use (installed ones stay).
void SetLocalFolders(LocalFolders folders);
// The folders a local implementation made now would use.
LocalFolders GetLocalFolders();

AnalyticsService& Analytics();
OffersService& Offers();
StoreService& Store();
DownloadManager& Downloads();
UpdateChecker& Updates();
FriendsService& Friends();
SocialBridge& Facebook();
SocialBridge& Twitter();
GameService& GameServices();
NotificationService& Notifications();
DealsOverlay& Deals();

// Takes down every service of the run, installed ones too, as the end of the run does: what each
// still has to write is written and its threads stop. A later use makes a local one anew.
void CloseAll();

// Makes an implementation current for this run; nullptr goes back to the local one.
void Install(std::shared_ptr<AnalyticsService> impl);
void Install(std::shared_ptr<OffersService> impl);
void Install(std::shared_ptr<StoreService> impl);
void Install(std::shared_ptr<DownloadManager> impl);
void Install(std::shared_ptr<UpdateChecker> impl);
void Install(std::shared_ptr<FriendsService> impl);
void InstallFacebook(std::shared_ptr<SocialBridge> impl);
void InstallTwitter(std::shared_ptr<SocialBridge> impl);
void Install(std::shared_ptr<GameService> impl);
void Install(std::shared_ptr<NotificationService> impl);
void Install(std::shared_ptr<DealsOverlay> impl);

}  // namespace qm::services
