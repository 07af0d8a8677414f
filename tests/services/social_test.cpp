// The local social bridges' posts: answered on a later frame, their pictures kept as PNG files in
// the user folder, and every failure answered with its reason and nothing kept.
#include <gtest/gtest.h>

#include <string>

#include "engine/files.h"
#include "engine/picture.h"
#include "service_test.h"
#include "services/local_social.h"
#include "services/services.h"
#include "support/case_names.h"

namespace qm::services {
namespace {

// Sends posts through a local bridge and checks each outcome in up to three places: the answer,
// the bridge's list of sent posts, and the files in its photo folder. PostAndAnswer carries most
// tests: it posts, runs one frame and leaves the answer in the fixture's fields for the test to
// read. The failure table reuses that path with one thing broken per row. The picture made here is
// a single colour, so one pixel of the kept file is enough to recognise it.
std::string Photo() {
  engine::Picture picture(8, 6);
  picture.Fill(engine::MakeColor(200, 120, 40));
  return *picture.EncodePng();
}

class SocialPostTest : public testing::ServiceTest {
 protected:
  // The bridge has to be initialised before it accepts posts; the folders are set for the last
  // test, which takes its bridges from the registry.
  void SetUp() override {
    SetLocalFolders({game(), user(), {}, {}});
    twitter_->Init("Tweet");
  }
  // Posts and runs the frame that answers; the answer must not come inside the call.
  void PostAndAnswer(SocialPost post) {
    // Cleared for each post, since a test may post several times and an earlier answer would
    // otherwise pass for this one.
    answered_ = false;
    twitter_->Post(std::move(post), [this](bool posted, const std::string& info) {
      answered_ = true;
      posted_ = posted;
      info_ = info;
    });
    EXPECT_FALSE(answered_);
    Frame();
    EXPECT_TRUE(answered_);
  }
  std::filesystem::path photos() const { return user() / "social/twitter"; }

  // Can use user() here because the base class, which holds the home folder, is constructed before
  // this member.
  std::shared_ptr<LocalSocial> twitter_ =
      std::make_shared<LocalSocial>("twitter", user() / "social/twitter");
  bool answered_ = false;
  bool posted_ = false;
  std::string info_;
};

TEST_F(SocialPostTest, APostedPictureIsKeptAsTheNextFreePngOfThePhotoFolder) {
  PostAndAnswer({"My town", "", Photo(), "photo"});
  EXPECT_TRUE(posted_);
  EXPECT_EQ(info_, "");
  PostAndAnswer({"Again", "https://example.invalid/game", Photo(), "photo"});
  // A post without a picture uses up no number and is listed with an empty photo path.
  PostAndAnswer({"Words only", "", "", "tweet"});
  ASSERT_EQ(twitter_->sent_posts().size(), 3u);
  EXPECT_EQ(twitter_->sent_posts()[0].photo, photos() / "photo-0001.png");
  EXPECT_EQ(twitter_->sent_posts()[1].photo, photos() / "photo-0002.png");
  EXPECT_EQ(twitter_->sent_posts()[1].post.link, "https://example.invalid/game");
  EXPECT_EQ(twitter_->sent_posts()[2].photo, "");
  // Decoding the file again shows that it holds the picture's size and colour, not just that a
  // file of that name exists.
  std::optional<engine::Picture> kept = engine::LoadPng((photos() / "photo-0002.png").string());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width(), 8);
  EXPECT_EQ(kept->Pixel(3, 3), engine::MakeColor(200, 120, 40));
}

TEST_F(SocialPostTest, ANumberTakenBeforeIsLeftAlone) {
  // These bytes are no PNG: the name being taken is enough to move the new picture on to 0002.
  WriteUser("social/twitter/photo-0001.png", "an earlier run's photo");
  PostAndAnswer({"My town", "", Photo(), "photo"});
  EXPECT_EQ(twitter_->sent_posts().at(0).photo, photos() / "photo-0002.png");
  EXPECT_EQ(ReadUser("social/twitter/photo-0001.png"), "an earlier run's photo");
}

// One way for a post to fail. The name labels the test case, and the info text is searched for
// within the answer, so the full wording may differ.
struct FailedPostCase {
  std::string name;
  bool initialised = true;
  std::string planned_failure;  // empty: none planned
  std::string picture;
  std::string info;  // a part of the answer's info text
};
// GoogleTest finds this by its name and argument type; without it a failure would print the case
// in a generic form instead of its name.
void PrintTo(const FailedPostCase& c, std::ostream* os) {
  *os << c.name;
}

class FailedPostTest : public SocialPostTest,
                       public ::testing::WithParamInterface<FailedPostCase> {};

TEST_P(FailedPostTest, AnswersWithItsReasonAndKeepsNothing) {
  const FailedPostCase& c = GetParam();
  // SetUp has already initialised the bridge, so this case has to undo it.
  if (!c.initialised) twitter_->Shutdown();
  // Planned before posting, because it applies to the next post.
  if (!c.planned_failure.empty()) twitter_->post_answers().FailNext(c.planned_failure);
  PostAndAnswer({"My town", "", c.picture, "photo"});
  EXPECT_FALSE(posted_);
  EXPECT_NE(info_.find(c.info), std::string::npos) << info_;
  EXPECT_TRUE(twitter_->sent_posts().empty());
  EXPECT_FALSE(std::filesystem::exists(photos() / "photo-0001.png"));
  // The tester's list names the post and how it ended.
  ASSERT_EQ(twitter_->PostLog().size(), 1u);
  // Only a planned "Canceled" on an initialised bridge is logged as cancelled; the other three
  // rows must show "failed: ". The log's spelling differs from the answer's.
  EXPECT_NE(twitter_->PostLog()[0].find(
                c.initialised && c.planned_failure == "Canceled" ? "\tcancelled" : "\tfailed: "),
            std::string::npos)
      << twitter_->PostLog()[0];
}

// Forty bytes keep the PNG signature (8) and the header chunk (25) but break off in what follows,
// so the picture is reported as damaged, while the GIF bytes already fail as not a PNG.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedPostTest,
    ::testing::Values(
        FailedPostCase{"cancelled_by_the_player", true, "Canceled", Photo(), "Canceled"},
        FailedPostCase{"bridge_not_initialised", false, "", Photo(), "not initialised"},
        FailedPostCase{"picture_no_png", true, "", "GIF89a...", "not a PNG"},
        FailedPostCase{"picture_cut_short", true, "", Photo().substr(0, 40), "damaged PNG"}),
    qm::testing::ByName());

TEST_F(SocialPostTest, APictureThatCannotBeWrittenFailsThePost) {
  // A file standing at the folder's path keeps the photo folder from being created, which makes
  // the write fail.
  WriteUser("social/twitter", "a file where the folder should be");
  PostAndAnswer({"My town", "", Photo(), "photo"});
  EXPECT_FALSE(posted_);
  EXPECT_NE(info_.find("cannot be kept"), std::string::npos) << info_;
}

TEST_F(SocialPostTest, TheRunsBridgesKeepTheirPicturesInTheUserFolder) {
  // The registry's bridge is another object than the fixture's twitter_, so it needs its own Init.
  Twitter().Init("Tweet");
  Facebook().Init("app");
  bool tweeted = false;
  bool shared = false;
  Twitter().Post({"town", "", Photo(), "photo"},
                 [&](bool posted, const std::string&) { tweeted = posted; });
  Facebook().Post({"town", "", Photo(), "photo"},
                  [&](bool posted, const std::string&) { shared = posted; });
  Frame();
  EXPECT_TRUE(tweeted);
  EXPECT_TRUE(shared);
  // Both are number 0001, since each bridge counts within its own folder.
  EXPECT_TRUE(engine::FileExists((user() / "social/twitter/photo-0001.png").string()));
  EXPECT_TRUE(engine::FileExists((user() / "social/facebook/photo-0001.png").string()));
}

}  // namespace
}  // namespace qm::services
