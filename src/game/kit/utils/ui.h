// The layout kit: every screen, dialog and composite widget builds itself from a layout table that
// holds one layout per device class ("1024x768" for tablets and the fallback, "480x320" for phones,
// optionally "iphone5" for wide phones). `Create` and `CreateEx` choose the layout for the device,
// hand it to the widget's own builder and add the current season's skin decoration. Beside them:
// the wide-screen and safe-area placement rules and the screen-size queries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/widget.h"
#include "game/common/utils/screen_sizes.h"

namespace qm::UI {

// The further arguments handed through `Create` and `CreateEx` to the builder.
using Args = std::vector<Value>;

namespace detail {
struct HookCaller;
}

// What a widget built from a layout table offers. Derive a widget (screen, dialog, panel) from it
// as well as from its engine class, and override the hooks; `Create` finds them by dynamic_cast.
class Buildable {
 public:
  virtual ~Buildable() = default;

 private:
  friend struct detail::HookCaller;
  // Called first, before a layout is chosen.
  virtual void CreateUICommon() {}
  // Builds the children from the chosen layout, with the further arguments given to `Create`.
  virtual void CreateUIWithDesc(const TableRef& desc, const Args& args) = 0;
  // True for a builder that never changes its layout: `Create` then hands it a data unit's shared
  // table itself (frozen: a change raises an assertion) where others get a copy of their own.
  virtual bool ReadsLayoutOnly() const { return false; }
};

// The key of the partial phone layout for wide phones (the others are `TabletKey` and
// `SmartPhoneKey` of the shared constants).
inline constexpr const char* kWidePhoneKey = "iphone5";

struct ScreenSize {
  double width = 0;
  double height = 0;
};

struct SafeAreaMargins {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

// Builds the widget from the layout of its device class (the phone layout with the "iphone5"
// entries on a wide phone; the tablet layout when there is no phone layout), then adds the skin.
// The merge stays in the table; a layout of a data unit is copied first, unless the builder only
// reads it and nothing is merged. A missing widget or table is an assertion; a table without a
// usable layout or a widget that is not `Buildable` a GameError.
void Create(engine::Widget* widget, const TableRef& layout_table, const Args& args = {});
// As `Create`, judging the width against the base width of the device class, merging the layout's
// `widescreen_desc` on a wide screen and writing `width_ratio`, `widescreen`, `screen_width` and
// `screen_height` into the layout before the builder runs (into a table of the builder's own whose
// entries are the unit's shared tables, for a builder that only reads its layout). "iphone5" is
// not read.
void CreateEx(engine::Widget* widget, const TableRef& layout_table, const Args& args = {});
// The layout CreateEx builds from, chosen and prepared the same way (the merge and the written
// fields stay in the table), for a builder that is no widget of its own. A missing table or a
// table without a usable layout is an assertion.
TableRef ChooseLayoutEx(const TableRef& layout_table);

// The shift of a whole widget on a wide screen, from the layout's `alignment` ("CENTER" when
// absent, "RIGHT"; compared exactly) and `safearea` ("SAFEAREA_LEFT" / "SAFEAREA_RIGHT",
// case-sensitive). (0, 0) when the screen is not wide; y is always 0. The layout may be absent.
engine::Point GetAlignmentOffset(const TableRef& layout = nullptr);
// A rect list {x, y, width, height} placed for a wide screen. Alignment (default "CENTER") and
// safe area (default "SAFEAREA_NONE") are upper-cased and tested by substring. Nil arguments take
// the defaults; a rect that is not a list is an assertion.
engine::Rect MakeRectWithAlignment(const Value& rect, const Value& alignment = {},
                                   const Value& safearea = {});
// A point list {x, y} shifted in x only; the safe area is upper-cased, the alignment (default
// "CENTER") compared exactly.
engine::Point MakePointWithAlignment(const Value& point, const Value& alignment = {},
                                     const Value& safearea = {});

ScreenSize GetScreenSize();
// The margins of the engine's safe area (logical pixels) to the screen edges.
SafeAreaMargins GetSafeAreaMargins();
// Moves a counter of the player's stock along the screen's top (coins and stamps, energy,
// experience, an event's item), laid from the screen's left edge, clear of a notch there by the
// safe area's left margin. Every such panel is built so, on the town map and in each dialog that
// lays its own copy over the map's, so that the copy hides the map's.
void PlaceTopCounter(engine::Widget& panel);
// "480x320" on a phone, else "1024x768".
std::string GetDescKey();
// The device class text ("tablet", "smartphone"), which some balance and settings tables key by.
std::string GetPlatform();

// ---- the seasonal skin layer (`skin` of a layout, keyed by map-skin id) ----
// Adds the current skin's row unless it is marked `free_create`.
void CreateSkin(engine::Widget* widget, const TableRef& layout);
// True when the current skin's row exists and has `free_create` true.
bool needCreateFreeSkin(const TableRef& layout);
// Adds the current skin's row only when it is marked `free_create` (owners call it at the point
// of their build where the decoration must lie).
void CreateFreeSkin(engine::Widget* widget, const TableRef& layout);
// The "skin_cnt" container of the current skin's images ("skin_img_1", ...), or none.
engine::WidgetRef getSkin(const TableRef& layout);

}  // namespace qm::UI
