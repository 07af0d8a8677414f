// The shipped prepared checkpoint saves: each of the checkpoint list's files is in the folder,
// carries the `fake` mark the loader refuses, and once the checkpoint replacement takes the mark
// off it loads through the game's own loader from the main file, its checksum holding, with the
// level and coins it was made with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/save_text.h"
#include "core/value.h"
#include "engine/files.h"
#include "game/common/support/check_point_files.h"
#include "game/common/support/support_values.h"
#include "game/store/user_saves.h"
#include "game/store/user_saves_files.h"
#include "game/top/support/check_point_replacement.h"
#include "game/top/support/support_map_fixture.h"

namespace qm::testing {
namespace {

class ShippedCheckPointsTest : public SupportMapTest {};

TEST_F(ShippedCheckPointsTest, EveryPreparedSaveLoadsAndPassesItsChecksum) {
  const std::filesystem::path folder =
      std::filesystem::path(QM_SOURCE_DIR) / Support::GlobalCheckPointsFolder;
  std::filesystem::create_directories(install_.game() / Support::GlobalCheckPointsFolder);
  std::filesystem::copy(folder, install_.game() / Support::GlobalCheckPointsFolder,
                        std::filesystem::copy_options::recursive);
  ASSERT_NE(StartSuperUser(), nullptr);
  for (const Support::CheckPointFile& row : Support::GameSaveFilesList) {
    SCOPED_TRACE(std::string(row.key));
    const SaveReadResult shipped =
        ReadSaveText(TempDir::Read((folder / row.file).string()), std::string(row.file));
    ASSERT_TRUE(shipped) << shipped.error;
    EXPECT_TRUE(IsTrue(shipped.root->RawGet("fake")));

    Support::SetGlobalCheckPointFile(std::string(row.file));
    ASSERT_EQ(Support::ReplaceWithCheckPoint(), Support::CheckPointOutcome::Loaded);
    EXPECT_TRUE(UserSaves::LoadedFromMainFile());
    const std::string save =
        TempDir::Read(engine::ResolveFilePathIn(engine::FolderKind::User, UserSaves::UserFileName));
    EXPECT_EQ(
        TempDir::Read(engine::ResolveFilePathIn(engine::FolderKind::User, "data/user.tbl.crc")),
        engine::ChecksumText(save));
    EXPECT_EQ(UserSaves::Data()->RawGet("__money"), shipped.root->RawGet("__money"));
    EXPECT_EQ(UserSaves::Data()->RawGet("experience").AsTable()->RawGet("__level"),
              shipped.root->RawGet("experience").AsTable()->RawGet("__level"));
  }
}

}  // namespace
}  // namespace qm::testing
