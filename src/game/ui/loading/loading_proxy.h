// Which loading steps and which loading view a change of screen gets. The splash and the social
// login have their own lists; every other screen takes the engine's nine standard steps, and the
// initial loading puts the eight game steps in front of them (the logic pack, the common
// initialisation, the save, the pack settings, the friends service's start, its synchronisation,
// the server time and the content downloads).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/loading_dialog.h"
#include "engine/loading_step.h"

namespace qm::LoadingProxy {

// New steps for the target (the empty id for the initial loading). No id: GameError
// "\n\nnil value passed.".
engine::LoadingSteps CreateCommandsTable(std::optional<std::string_view> screen_id,
                                         bool initial = false);
// The view for the target: none for the splash; the social-login view for the social login and
// for any target while the social login is the current screen; the ordinary loading view
// otherwise; none while no screen is current (the run's first screen). No id: GameError
// "\n\nnil value passed.".
std::shared_ptr<engine::LoadingDialog> CreateLoadingView(std::optional<std::string_view> screen_id,
                                                         bool initial = false);

}  // namespace qm::LoadingProxy
