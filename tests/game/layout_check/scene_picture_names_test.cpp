// A picture of a scene in image mode names every thing to find, on a tablet and on a phone: each
// piece of the things on the list and each silhouette of the list, by its id written in its box
// or by its number in the picture's legend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/picture.h"
#include "engine/picture_view.h"
#include "engine/stage.h"
#include "engine/widget_visitor.h"
#include "game/ui/screens/ho/scene_fixture.h"

namespace qm::testing {
namespace {

// The sprites of the images named `id` below the root.
std::vector<std::string> SpritesOf(const engine::Widget& root, const std::string& id) {
  struct Collect : engine::WidgetVisitor {
    const std::string& id;
    std::vector<std::string> sprites;
    explicit Collect(const std::string& i) : id(i) {}
    bool Enter(const engine::Widget& w, int) override {
      if (auto* image = dynamic_cast<const engine::Image*>(&w); image && w.id() == id)
        sprites.push_back(image->sprite());
      return true;
    }
  } collect(id);
  engine::VisitTree(root, collect);
  return collect.sprites;
}

class ScenePictureNamesTest : public SceneTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(ScenePictureNamesTest, EveryThingToFindIsNamed) {
  StartGame(GetParam());
  HiddenBaseScreen* scene = Enter("PlatformLocation", SceneLook{EnumNumber(HORegime::Image), {}});
  ASSERT_NE(scene, nullptr);
  const engine::Point size = engine::StageSize();
  engine::Picture picture(static_cast<int>(size.x), static_cast<int>(size.y));
  engine::SpriteLegend legend;
  engine::DrawStage(picture, &legend);

  std::vector<std::string> things;
  for (const auto& item : scene->Visit().GetSearchItems())
    if (item->in_sequence)
      for (const auto& [id, piece] : item->GetPieces())
        things.push_back(scene->Sprites().Of(*piece).sprite());
  const engine::Widget* list = scene->FindDescendant("ho_search_items_image_panel");
  ASSERT_NE(list, nullptr);
  const std::vector<std::string> silhouettes = SpritesOf(*list, "sprite");
  ASSERT_FALSE(silhouettes.empty());
  things.insert(things.end(), silhouettes.begin(), silhouettes.end());
  for (const std::string& sprite : things) EXPECT_TRUE(legend.Names(sprite)) << sprite;
}

INSTANTIATE_TEST_SUITE_P(Devices, ScenePictureNamesTest, ::testing::Values(kTablet43, kPhone),
                         ByName());

}  // namespace
}  // namespace qm::testing
