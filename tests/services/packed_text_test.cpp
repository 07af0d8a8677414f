// A cloud save packed on a server: it comes back byte for byte, one kept unpacked by an earlier
// build reads as it is, and a damaged one is refused with a reason rather than read short.
#include "services/packed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qm::services {
namespace {

TEST(PackedTextTest, ComesBackWholeAndADamagedOneIsRefused) {
  std::string save = "return {\n";
  while (save.size() < 64 * 1024)
    save += "   [\"ho_scene_" + std::to_string(save.size()) + "\"]=17,\n";
  save += std::string("\0\xff", 2) + "}\n";
  const std::string packed = PackText(save);
  EXPECT_LT(packed.size(), save.size() / 4);
  std::string error;
  EXPECT_EQ(UnpackText(packed, error), save);
  EXPECT_EQ(UnpackText(save, error), save);  // kept unpacked
  EXPECT_EQ(UnpackText("", error), "");
  EXPECT_EQ(error, "");

  for (std::size_t at : {packed.size() / 2, packed.size() - 2}) {
    std::string damaged = packed;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    error.clear();
    EXPECT_EQ(UnpackText(damaged, error), std::nullopt) << at;
    EXPECT_NE(error, "") << at;
  }
  error.clear();
  EXPECT_EQ(UnpackText(packed.substr(0, packed.size() / 2), error), std::nullopt);
  EXPECT_NE(error, "");
}

}  // namespace
}  // namespace qm::services
