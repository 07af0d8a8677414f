// The address map: lookups, first values kept, and every address found again as the map grows.
#include "core/address_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qm {
namespace {

TEST(AddressMapTest, KeepsTheFirstValueOfEachAddress) {
  int a = 0;
  int b = 0;
  AddressMap<int> map(2);
  EXPECT_EQ(map.Find(&a), nullptr);
  auto [first, added] = map.TryEmplace(&a, 7);
  EXPECT_TRUE(added);
  EXPECT_EQ(first, 7);
  auto [again, added_again] = map.TryEmplace(&a, 9);
  EXPECT_FALSE(added_again);
  EXPECT_EQ(again, 7);
  map[&b] = 3;
  map[&b] += 1;
  ASSERT_NE(map.Find(&b), nullptr);
  EXPECT_EQ(*map.Find(&b), 4);
  EXPECT_EQ(map.size(), 2u);
  const AddressMap<int>& same = map;
  EXPECT_EQ(*same.Find(&a), 7);
}

// Addresses a block apart, as tables and states lie in memory, through many growths.
TEST(AddressMapTest, FindsEveryAddressAfterGrowing) {
  std::vector<std::uint64_t> blocks(5000 * 8);
  AddressMap<std::size_t> map(2);
  for (std::size_t i = 0; i < 5000; ++i) map[&blocks[i * 8]] = i + 1;
  EXPECT_EQ(map.size(), 5000u);
  for (std::size_t i = 0; i < 5000; ++i) {
    const std::size_t* found = map.Find(&blocks[i * 8]);
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, i + 1);
    EXPECT_EQ(map.Find(&blocks[i * 8 + 1]), nullptr);
  }
}

}  // namespace
}  // namespace qm
