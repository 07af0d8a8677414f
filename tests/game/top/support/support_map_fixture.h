// A tester's game on the town map: the shipped assets, the support mode switched on in the
// installation's settings, the tutorial skipped as a new tester's home offers.
#pragma once

#include "engine/engine.h"
#include "engine/widget.h"
#include "game/kit/base/ui_steps.h"
#include "game/top/main/entry.h"
#include "game/top/support/support_container.h"
#include "game/ui/selectors/map_fixture.h"
#include "game/ui/selectors/selector_screen.h"
#include "game/ui/tutorial/skip_tutorial_dialog.h"

namespace qm::testing {

class SupportMapTest : public MapTest {
 protected:
  // The town map once the game stands; none when the game did not start.
  SelectorScreen* StartSuperUser(const engine::DeviceProfile& device = Device("tablet", 1024,
                                                                              768)) {
    InstallShippedAssets();
    install_.Write("assets/settings.ini",
                   "[game]\nversion = 1.10.60\nsupport_enabled = true\nwindow = Quill Marsh\n"
                   "path_prefix =\ntitle = quillmarsh\npath_postfix =\n");
    Start(device);
    if (!Entry::main()) return nullptr;
    SelectorScreen* map = Settle();
    Frames(3000);
    if (map && SkipTutorialDialog::IsInstanceOpen(map)) {
      Tap(map->GetField<SkipTutorialDialog>(SkipTutorialDialog::kDialogId)
              ->GetField<engine::Widget>("skip_tutorial_btn"));
      Frames(3000);
    }
    return Settle();
  }
  // The general overlay of the current screen.
  static SupportContainer* Overlay() {
    return engine::CurrentScreen()->GetField<SupportContainer>("support_cnt");
  }
};

}  // namespace qm::testing
