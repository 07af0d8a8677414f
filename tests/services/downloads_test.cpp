// The local download manager: removal of kept packs on a later frame, confined to its folder,
// and per-id states without regard to case.
#include "services/local_downloads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/files.h"
#include "engine/html_log.h"
#include "service_test.h"

namespace qm::services {
namespace {

namespace fs = std::filesystem;

// Checks the download manager in two groups. The first removes packs from the user folder and sets
// states by hand, with no content server. The second, on TransferTest, plays the server from a
// local folder: Serve writes a pack and its index, Make starts a manager on the same user folder,
// Query asks for the pack, and waiting in steps of kTickMs moves it one chunk at a time. Calling
// Make again stands for the next run, as the kept files are all the two managers share.
class DownloadsTest : public testing::ServiceTest {
 protected:
  std::shared_ptr<LocalDownloads> downloads_ = std::make_shared<LocalDownloads>(user());
};

TEST_F(DownloadsTest, ObsoletePacksAreUnmountedAndDeletedOnALaterFrame) {
  std::string old1 = "localdata/downloads/scripts/scripts-pack-r15580.tzar";
  std::string old2 = "localdata/downloads/scripts/scripts-pack-r15548.tzar";
  // A folder that is not there holds none of the packs listed in it; the others are still found.
  std::string gone1 = "localdata/downloads/earlier/scripts-pack-r15124.tzar";
  std::string gone2 = "localdata/downloads/earlier/scripts-pack-r15326.tzar";
  WriteUser(old1, "pack");
  WriteUser("localdata/downloads/scripts/scripts-pack-r16000.tzar", "current");
  // Mounted first, so that the later IsMounted check shows that the removal unmounts and does not
  // just delete.
  downloads_->Mount(old1);
  // Starts at -1 so that an answer of 0 removed can be told from no answer at all.
  int removed = -1;
  downloads_->RemovePacks({gone1, old1, gone2, old2}, [&](int n) { removed = n; });
  EXPECT_TRUE(fs::exists(user() / old1));  // nothing happens inside the call
  Frame();
  EXPECT_EQ(removed, 1);  // the others were not there
  EXPECT_FALSE(fs::exists(user() / old1));
  EXPECT_FALSE(downloads_->IsMounted(old1));
  EXPECT_TRUE(fs::exists(user() / "localdata/downloads/scripts/scripts-pack-r16000.tzar"));
}

TEST_F(DownloadsTest, PathsOutsideTheDataFolderAreNeverRemoved) {
  std::string outside = home_.Write("precious.txt", "keep me");
  WriteUser("localdata/x", "x");
  int removed = -1;
  // Four ways to name something that must stay: climbing out, an absolute path, climbing out from
  // below a valid folder, and a folder instead of a file.
  downloads_->RemovePacks({"../precious.txt", outside, "localdata/../../precious.txt", "localdata"},
                          [&](int n) { removed = n; });
  Frame();
  EXPECT_EQ(removed, 0);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(user() / "localdata/x"));  // a folder is not a pack
  EXPECT_TRUE(engine::LogContains("[download] refused to remove '../precious.txt'"));
}

TEST_F(DownloadsTest, StatesAreKeptByIdWithoutRegardToCase) {
  downloads_->SetState("QuestInterface", DownloadState::Completed);
  downloads_->SetState("villagelocation", DownloadState::Paused);
  EXPECT_TRUE(downloads_->IsCompleted("questinterface"));
  // Being queried means having any state but None, whatever the case of the id.
  EXPECT_TRUE(downloads_->IsQueried("QUESTINTERFACE"));
  EXPECT_TRUE(downloads_->IsPaused("VillageLocation"));
  EXPECT_FALSE(downloads_->IsQueried("Loading"));
  EXPECT_EQ(downloads_->State("Loading"), DownloadState::None);
  // Setting None takes the id back to unqueried, and does so under a different spelling than the
  // one that set it.
  downloads_->SetState("VillageLocation", DownloadState::None);
  EXPECT_FALSE(downloads_->IsQueried("villagelocation"));
}

TEST_F(DownloadsTest, BaseAddressAndParallelDownloads) {
  downloads_->SetBaseUrl("https://content.example.com/qm/ios/");
  downloads_->SetMaxParallelDownloads(0);
  EXPECT_EQ(downloads_->BaseUrl(), "https://content.example.com/qm/ios/");
  // The 0 set above is raised to 1, as with no download allowed at a time nothing would ever
  // finish.
  EXPECT_EQ(downloads_->MaxParallelDownloads(), 1);
  downloads_->SetMaxParallelDownloads(3);
  EXPECT_EQ(downloads_->MaxParallelDownloads(), 3);
}

}  // namespace
}  // namespace qm::services

namespace qm::services {
namespace {

// A content server folder with one pack of `size` bytes; `damaged` makes its index lie.
class TransferTest : public testing::ServiceTest {
 protected:
  // The server's folder repeats this address without the scheme, content/content.example/qm/, so
  // the two must be changed together.
  static constexpr const char* kBase = "https://content.example/qm/";
  void Serve(std::size_t size, bool damaged = false) {
    bytes_ = std::string(size, 'p');
    // The letters a to w repeat every 23 bytes. 1000 is no multiple of 23, so chunks start on
    // different letters (byte 1000 is 'l') and one written at the wrong place changes the content.
    for (std::size_t i = 0; i < size; ++i) bytes_[i] = static_cast<char>('a' + i % 23);
    const std::string folder = "content/content.example/qm/";
    home_.Write(folder + kPack, bytes_);
    // Damage means the checksum of one byte more than is served. The size in the index stays true,
    // so the checksum alone can give the fault away.
    std::string crc = engine::ChecksumText(damaged ? bytes_ + "x" : bytes_);
    home_.Write(folder + "index.json", std::string("{\"files\": {\"") + kPack +
                                           "\": {\"size\": " + std::to_string(size) +
                                           ", \"crc32\": \"" + crc + "\"}}}");
  }
  // Each call builds a new manager on the same folders with the same speed, so a second one sees
  // what the first left on the disk.
  std::shared_ptr<LocalDownloads> Make() {
    auto d = std::make_shared<LocalDownloads>(user(), home_.path() / "content");
    d->SetBaseUrl(kBase);
    d->SetBytesPerSecond(10000);  // 1000 bytes a chunk
    // Filled by position: completed, failed, paused, and two left empty. Events record the id as
    // the manager gives it, which is in lower case.
    d->SetCallbacks(DownloadCallbacks{
        [this](const std::string& id) { events_.push_back("completed " + id); },
        [this](const std::string& id, const std::string&) { events_.push_back("failed " + id); },
        [this](const std::string& id, const std::string&) { events_.push_back("paused " + id); },
        {},
        {}});
    return d;
  }
  // Asks with capitals in the id, while the folder and the events use "visitfriend".
  void Query(LocalDownloads& d) { d.Query("VisitFriend", {DownloadFile{kPack, 0}}, {}); }
  static constexpr const char* kPack = "visit_friend_sd_t-0123.tzar";
  std::string bytes_;
  std::vector<std::string> events_;
};

TEST_F(TransferTest, APackArrivesChunkByChunkAndIsKeptMountedAndRecorded) {
  Serve(3500);
  auto d = Make();
  Query(*d);
  EXPECT_EQ(d->State("visitfriend"), DownloadState::Downloading);
  Wait(LocalDownloads::kTickMs);
  // Progress is in percent: 1000 of 3500 bytes is 100 * 1000 / 3500, or 1000 / 35, about 28.57.
  EXPECT_NEAR(d->Progress("VisitFriend"), 1000.0 / 35, 0.01);
  // 3500 bytes need four chunks (1000, 1000, 1000, 500). With the tick above this makes five, one
  // to spare.
  Wait(LocalDownloads::kTickMs * 4);
  EXPECT_TRUE(d->IsCompleted("VISITFRIEND"));
  EXPECT_TRUE(d->IsPackMounted("VisitFriend"));
  EXPECT_EQ(
      qm::testing::TempDir::Read((user() / "localdata/downloads/visitfriend" / kPack).string()),
      bytes_);
  EXPECT_EQ(events_, std::vector<std::string>{"completed visitfriend"});
  // The next run finds it complete and mounted without a transfer.
  auto next = Make();
  EXPECT_TRUE(next->IsCompleted("VisitFriend"));
  EXPECT_TRUE(next->IsPackMounted("VisitFriend"));
}

TEST_F(TransferTest, APausedOrCutOffDownloadGoesOnFromWhatItHas) {
  Serve(3500);
  auto d = Make();
  Query(*d);
  Wait(LocalDownloads::kTickMs);
  d->Pause("VisitFriend");
  // Together with the first tick these would be enough for all four chunks, so a pause that did
  // not hold would end in Completed.
  Wait(LocalDownloads::kTickMs * 3);
  EXPECT_EQ(d->State("VisitFriend"), DownloadState::Paused);
  d->Resume("VisitFriend");
  Wait(LocalDownloads::kTickMs);
  // One tick after the resume the total is 2000, about 57.14 percent: nothing arrived during the
  // pause and nothing was fetched twice.
  EXPECT_NEAR(d->Progress("VisitFriend"), 2000.0 / 35, 0.01);
  // The run ends here; the next run's request starts from the 2000 bytes kept.
  auto next = Make();
  // A part file does not restart by itself: the new run has no state for the id until it is
  // queried.
  EXPECT_EQ(next->State("VisitFriend"), DownloadState::None);
  Query(*next);
  // The missing 1500 bytes take two ticks. From the beginning it would take four, so completing
  // here proves that the kept bytes were used.
  Wait(LocalDownloads::kTickMs * 2);
  EXPECT_TRUE(next->IsCompleted("VisitFriend"));
}

TEST_F(TransferTest, AFileWhoseChecksumFailsIsDiscardedNeverMountedAndFetchedAgain) {
  Serve(1500, /*damaged=*/true);
  auto d = Make();
  Query(*d);
  // Two chunks bring the 1500 bytes, and the third tick is to spare, so the failure comes from the
  // check of the whole file and not from a transfer cut short.
  Wait(LocalDownloads::kTickMs * 3);
  EXPECT_TRUE(d->IsFailed("VisitFriend"));
  EXPECT_FALSE(d->IsPackMounted("VisitFriend"));
  EXPECT_FALSE(fs::exists(user() / "localdata/downloads/visitfriend" / kPack));
  EXPECT_FALSE(d->StatusMessages("VisitFriend", DownloadState::Failed).empty());
  // Writes the same bytes with a true checksum. The failed id can then be queried again without
  // any reset.
  Serve(1500);
  Query(*d);
  Wait(LocalDownloads::kTickMs * 3);
  EXPECT_TRUE(d->IsCompleted("VisitFriend"));
  EXPECT_EQ(events_, (std::vector<std::string>{"failed visitfriend", "completed visitfriend"}));
}

TEST_F(TransferTest, FailuresOfTheTransferAndAddressesOutsideTheServerFail) {
  Serve(1500);
  auto d = Make();
  d->transfer_answers().FailNext("connection reset");
  Query(*d);
  Wait(LocalDownloads::kTickMs);
  EXPECT_TRUE(d->IsFailed("VisitFriend"));
  // The host is the right one, but the path climbs above the server's folder, so the download
  // fails through its state like a broken transfer.
  d->Query("other", {DownloadFile{"https://content.example/../../etc/passwd", 0}}, {});
  Wait(LocalDownloads::kTickMs);
  EXPECT_TRUE(d->IsFailed("other"));
  d->Query("../escape", {}, {});
  // An id that is itself a path out of the folder is turned away at once: it gets no state, not
  // even Failed, and no tick is needed to see it.
  EXPECT_EQ(d->State("../escape"), DownloadState::None);
  // A download without files (nothing for this device) completes at once.
  d->Query("nothing_here", {}, {});
  Wait(LocalDownloads::kTickMs);
  EXPECT_TRUE(d->IsCompleted("nothing_here"));
}

// Links planted where the packs are kept or on the content server: a pack's folder or part file
// that is a link, or a host folder of the server that is one, fail the download; nothing outside
// the folders changes and the failure says what was refused.
TEST_F(TransferTest, LinksPlantedInThePacksOrOnTheServerAreNotFollowed) {
  const fs::path outside = home_.path() / "outside";
  // The file that the planted links could reach; each round ends by checking that its text is
  // unchanged.
  const std::string kept = home_.Write("outside/keep.txt", "keep");
  const fs::path packs = user() / "localdata/downloads";
  struct Case {
    const char* name;
    // Run after Serve in each round, because the last case moves the folder that Serve has just
    // written.
    std::function<void()> plant;
    const char* says;
  };
  const Case cases[] = {
      {"the pack's folder",
       [&] {
         fs::create_directories(packs);
         fs::create_directory_symlink(outside, packs / "visitfriend");
       },
       "a link in its path is not followed"},
      {"the part file",
       [&] {
         fs::create_directories(packs / "visitfriend");
         // While it is arriving a pack is kept under its name plus ".part"; the link puts keep.txt
         // where those bytes would go.
         fs::create_symlink(kept, packs / "visitfriend" / (std::string(kPack) + ".part"));
       },
       "a link in its path is not followed"},
      {"the server's host folder",
       [&] {
         // Moved and then linked back, so the pack can still be reached through the link. The
         // refusal is therefore due to the link and not to a missing file.
         fs::rename(home_.path() / "content/content.example", outside / "content.example");
         fs::create_directory_symlink(outside / "content.example",
                                      home_.path() / "content/content.example");
       },
       "names no file inside the content server's folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all deletes a link and not what it points to, so clearing these folders leaves
    // keep.txt alone. The moved host folder lies in `outside` and has to be removed on its own.
    fs::remove_all(user() / "localdata");
    fs::remove_all(home_.path() / "content");
    fs::remove_all(outside / "content.example");
    Serve(1500);
    c.plant();
    auto d = Make();
    Query(*d);
    Wait(LocalDownloads::kTickMs * 3);
    EXPECT_TRUE(d->IsFailed("VisitFriend"));
    const auto failed = d->StatusMessages("VisitFriend", DownloadState::Failed);
    // Stops the test before failed[0] is read from an empty list.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find(c.says), std::string::npos) << failed[0];
    EXPECT_EQ(qm::testing::TempDir::Read(kept), "keep");
    // Neither the part file nor the finished pack may show up where the folder link leads.
    EXPECT_FALSE(fs::exists(outside / (std::string(kPack) + ".part")));
    EXPECT_FALSE(fs::exists(outside / kPack));
    EXPECT_FALSE(d->IsPackMounted("VisitFriend"));
  }
}

TEST_F(TransferTest, HeldDownloadsWaitForTheConfirmation) {
  Serve(1500);
  auto d = Make();
  DownloadOptions hold;
  hold.hold = true;
  d->Query("VisitFriend", {DownloadFile{kPack, 0}}, hold);
  // Three ticks would be enough for the whole pack, so it is the hold that keeps it waiting.
  Wait(LocalDownloads::kTickMs * 3);
  EXPECT_TRUE(d->HasSuspendedDownloads());
  // The full size of the pack: no byte is fetched before the confirmation.
  EXPECT_EQ(d->SuspendedDownloadSize(), 1500);
  d->ConfirmDownloads("app_init");
  Wait(LocalDownloads::kTickMs * 3);
  EXPECT_TRUE(d->IsCompleted("VisitFriend"));
  EXPECT_FALSE(d->HasSuspendedDownloads());
}

}  // namespace
}  // namespace qm::services
