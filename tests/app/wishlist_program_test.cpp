// The wishlist on the quillmarsh program, played from the scripts beside this file as a player
// plays them: items added from the collection item views and from the collection tool shop, a
// sixth taking the newest one's place, one removed after its confirmation; the list in the save
// and in the friends service's database, which a second installation befriended with the first
// reads; on either storage of the service.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "support/case_names.h"
#include "support/test_postgres.h"
#include "support/test_run.h"

namespace qm::app {
namespace {

using qm::testing::TempDir;

// One installation's session: its own home, the shared service folder (or the server the
// setting names), the account's script.
testing::ProgramRun PlayWishlistAs(const TempDir& dir, const std::string& account,
                                   const std::string& server) {
  return testing::PlayQuillmarsh(
      {"--home", dir.File(account), "--service", server.empty() ? dir.File("service") : server,
       "--account", account, "--log-echo", "off", "--script",
       std::string(QM_SOURCE_DIR) + "/tests/app/scripts/wishlist_" + account + ".qms"},
      "");
}

// The text after `marker`'s first occurrence at or after `from`, to the end of its line.
std::string LineAfter(const std::string& out, const std::string& marker, std::size_t from = 0) {
  const std::size_t at = out.find(marker, from);
  if (at == std::string::npos) return "(no line with " + marker + ")";
  const std::size_t begin = at + marker.size();
  return out.substr(begin, out.find('\n', begin) - begin);
}

class WishlistProgramTest : public qm::testing::StorageCase {};

INSTANTIATE_TEST_SUITE_P(Storages, WishlistProgramTest, qm::testing::BothStorages(),
                         qm::testing::ByCaseName());

TEST_P(WishlistProgramTest, TheListOfOneInstallationIsReadByABefriendedOne) {
  TempDir dir;
  testing::ProgramRun ann = PlayWishlistAs(dir, "ann", storage_.Database());
  ASSERT_EQ(ann.exit_code, 0) << ann.out << ann.err;
  EXPECT_NE(ann.out.find("expectations held 9 of 9"), std::string::npos) << ann.out;

  // The sixth entry replaced the newest, the rope from the tool shop; the removal took the compass.
  const std::size_t full = ann.out.find("> tap collections_dlg._collections_view._rows.1.items.5");
  ASSERT_NE(full, std::string::npos) << ann.out;
  EXPECT_EQ(LineAfter(ann.out, "wishlist = ", full),
            "{\"collection_home_return_camera\", \"collection_home_return_compass\", "
            "\"collection_home_return_pocket_watch\", \"collection_home_return_letter\", "
            "\"collection_home_return_suitcase\"}");
  const std::size_t removed = ann.out.find("dialog closed delete_item_from_wishlist_dlg");
  ASSERT_NE(removed, std::string::npos) << ann.out;
  const std::string kept =
      "collection_home_return_camera, collection_home_return_pocket_watch, "
      "collection_home_return_letter, collection_home_return_suitcase";
  EXPECT_EQ(LineAfter(ann.out, "kithaven: wishlist ", removed), kept);

  testing::ProgramRun bob = PlayWishlistAs(dir, "bob", storage_.Database());
  ASSERT_EQ(bob.exit_code, 0) << bob.out << bob.err;
  EXPECT_EQ(LineAfter(bob.out, "kithaven: wishlist of ann "), kept) << bob.out;
}

}  // namespace
}  // namespace qm::app
