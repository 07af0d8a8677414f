// What a screen hands the support mode's tools, for a test that holds the screen: the view the
// screen itself gives when it is a game screen, the screen alone otherwise.
#pragma once

#include "engine/screen.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/support/tester_view.h"

namespace qm::testing {

inline TesterView ViewOf(engine::Screen* screen) {
  if (auto* game = dynamic_cast<ScriptBaseScreen*>(screen)) return game->SupportView();
  return TesterView::Of(screen);
}

}  // namespace qm::testing
