// `Utils`, the small functions every subsystem shares, by theme: time texts, calendar checks and
// the corrected clock; content versions; store, device and platform queries; the game language
// and fonts; whose save a view reads and collection lock states; social awards; widget helpers;
// logging. Utils keeps no state of its own.
#pragma once

#include "game/common/utils/utils_language.h"
#include "game/common/utils/utils_log.h"
#include "game/common/utils/utils_platform.h"
#include "game/common/utils/utils_time.h"
#include "game/data/utils/utils_version.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/profile/user/utils_save_access.h"
#include "game/rules/utils/utils_social.h"
