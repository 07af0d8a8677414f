// Every shipped data file comes back whole from the cache of parsed texts: its form is made (so
// the cache serves it at every later start) and gives the parser's read with its entry lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_cache.h"
#include "game/common/constants/game_constants.h"
#include "game/data_check/data_check.h"
#include "support/same_read.h"
#include "support/test_run.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The data files of the installation and of the tools, relative to the source folder.
std::vector<std::string> ShippedDataFiles() {
  std::vector<std::string> files;
  for (const char* folder : {"assets", "tools"})
    for (std::string& file : testing::data_check::FilesBelow(QM_SOURCE_DIR, folder))
      if (testing::data_check::IsDataFile(file)) files.push_back(std::move(file));
  return files;
}

class ParsedDataTest : public testing::RunTest {
 protected:
  void SetUp() override { Constants::Initialize(); }
};

TEST_F(ParsedDataTest, EveryShippedDataFileComesBackWholeFromItsForm) {
  const std::vector<std::string> files = ShippedDataFiles();
  ASSERT_GT(files.size(), 100u);
  for (const std::string& name : files) {
    std::ifstream in(fs::path(QM_SOURCE_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(name);
    DataReadOptions options;
    options.entry_lines = true;
    const DataReadResult parsed = ReadDataText(text.str(), name, options);
    if (!parsed) continue;  // the data check names a file that does not read
    DataCache cache;
    cache.Add(text.str(), options, parsed);
    DataCache later;
    const std::string written = cache.Write("build");
    ASSERT_TRUE(later.Load(written, "build"));
    const std::optional<DataReadResult> kept = later.Find(text.str(), name, options);
    ASSERT_TRUE(kept) << "no form";
    testing::ExpectSameRead(parsed, *kept);
  }
}

}  // namespace
}  // namespace qm
