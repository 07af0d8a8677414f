// A visit of a location as the game plays it: what a new visit writes, what a restart restores,
// and what a broken saved visit gives.
#include <gtest/gtest.h>

#include "game/screens/ho/scene_fixture.h"
#include "game/user/user_scene_regime.h"

namespace qm::testing {
namespace {

class SceneVisitTest : public SceneTest {};

TEST_F(SceneVisitTest, ANewVisitWritesItsItemsAndFullTime) {
  StartGame();
  HiddenBaseScreen* scene = Enter("KitchenLocation", Day());
  ASSERT_NE(scene, nullptr);
  const TableRef section = Section();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->Get("screen_id"), Value("KitchenLocation"));
  EXPECT_TRUE(section->Get("award").IsNil());
  const Table* items = section->Get("search_items").TablePtr();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->Size(), scene->GetSearchItems().size());
  EXPECT_EQ(section->Get("search_time"), Value(User::GetHOSearchTime("KitchenLocation")));
}

}  // namespace
}  // namespace qm::testing
