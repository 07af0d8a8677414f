// What the town map hands the support mode's tools: its parts' slices, the tester's among them.
#include <vector>

#include "game/ui/amulet/amulet_panel.h"
#include "game/ui/dialogs/back_effect_container.h"
#include "game/ui/quest/quest_container.h"
#include "game/ui/selectors/selector_screen.h"

namespace qm {

// Starts from the base screen's view, marks it as the town map and fills in the map's own parts,
// so the tools act on the live widgets. One part may fill several slots, as houses_ does for
// houses and houses_tester. Totems() keeps the totem slot non-null even when no totem container
// was built.
TesterView SelectorScreen::SupportView() {
  TesterView view = ScriptBaseScreen::SupportView();
  view.kind = TesterView::Kind::TownMap;
  view.map = TesterMap{.quests = quests_cnt_,
                       .houses = &houses_,
                       .totems = Totems(),
                       .amulets = amulets_cnt_,
                       .houses_tester = &houses_,
                       .zoom_tester = &zoom_,
                       .hud_tester = &hud_,
                       .quests_tester = quests_cnt_,
                       .amulets_tester = amulets_cnt_,
                       .still_picture = &still_picture_};
  view.drops = award_container_;
  view.amulets = amulets_cnt_;
  view.zoom = &zoom_;
  return view;
}

// The zoom view is listed as a whole, so the totem container attached inside it gets no entry of
// its own.
std::vector<TownMapStillPicture::Part> SelectorScreen::UnderStillPicture() const {
  return {{"background", background_},         {"back effects", back_effect_cnt_},
          {"effect layer", effect_layer_cnt_}, {"bottom bar", bottom_panel_},
          {"quest column", quests_cnt_},       {"amulet panel", amulets_cnt_},
          {"zoom view", GetZoomContainer()}};
}

}  // namespace qm
