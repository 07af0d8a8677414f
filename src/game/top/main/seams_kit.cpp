// The seams of the kit floor, filled with the modules above it: the support mode attaches itself
// to the playing screens and dialogs, the screens floor gives the pause dialog and the loading
// views.
#include "core/run.h"
#include "engine/screen.h"
#include "game/kit/base/script_base_seams.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/support/support_seams.h"
#include "game/top/main/seams.h"
#include "game/top/support/hot_function.h"
#include "game/top/support/support_autoplay.h"
#include "game/top/support/support_overlay.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/loading/loading_proxy.h"
#include "game/ui/loading/loading_screen.h"

namespace qm::Seams {

namespace {

// Whether the kit's seams of the run are filled.
struct KitSeamsState {
  bool connected = false;
};

void connectKitSupport() {
  SupportSeams::State& seams = SupportSeams::Get();
  seams.create_overlay = [](const TesterView& view) { Support::Create(view); };
  seams.check_super_user = [](engine::Screen* screen) { Support::CheckSuperUser(screen); };
  seams.destroy_overlay = [](engine::Screen* screen) { Support::Destroy(screen); };
  seams.press_key = [](const TesterView& view, std::string_view key) {
    HotFunction::DoPressKey(view, key);
  };
  seams.process_action = [](std::string_view action, SupportSeams::CompiledSetNotice* sender) {
    SupportAutoplay::processHostedAction(action, sender);
  };
}

void connectKitScreens() {
  ScriptBaseSeams::Get().make_pause_dialog = [] { return engine::MakeDialog<PauseDialog>(); };
  ScreenManager::State& manager = Run().Get<ScreenManager::State>();
  manager.loading_steps = [](std::string_view screen_id, bool initial) {
    return LoadingProxy::CreateCommandsTable(screen_id, initial);
  };
  manager.loading_view = [](std::string_view screen_id, bool initial) {
    return LoadingProxy::CreateLoadingView(screen_id, initial);
  };
  manager.build_loading_hints = [] { LoadingScreen::BuildHints(); };
}

}  // namespace

void ConnectKit() {
  KitSeamsState& state = Run().Get<KitSeamsState>();
  if (state.connected) return;
  state.connected = true;
  connectKitSupport();
  connectKitScreens();
}

}  // namespace qm::Seams
