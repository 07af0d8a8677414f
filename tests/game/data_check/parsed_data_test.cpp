// Every shipped data file comes back whole from the cache of parsed texts: its form is made (so
// the cache serves it at every later start) and gives the parser's read with its entry lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_cache.h"
#include "game/common/constants/game_constants.h"
#include "support/same_read.h"
#include "support/test_run.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ShippedDataFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"assets", "tools"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QM_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".tbl" || ext == ".res" || ext == ".ptc"))
        files.push_back(entry.path());
    }
  std::sort(files.begin(), files.end());
  return files;
}

class ParsedDataTest : public testing::RunTest {
 protected:
  void SetUp() override { Constants::Initialize(); }
};

TEST_F(ParsedDataTest, EveryShippedDataFileComesBackWholeFromItsForm) {
  const std::vector<fs::path> files = ShippedDataFiles();
  ASSERT_GT(files.size(), 100u);
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string name = fs::relative(file, QM_SOURCE_DIR).generic_string();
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
