// The layout kit: layout choice per device, the builder hooks, wide-screen placement and skins.
#include "game/kit/utils/ui.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "core/error.h"
#include "engine/device.h"
#include "engine/image.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/profile/user/user_season_skin.h"

namespace qm::UI {

namespace detail {
// The one place that calls the builder hooks of a `Buildable`.
struct HookCaller {
  // The hooks are private in `Buildable` and this struct is its friend, so code outside it cannot
  // run a builder out of order.
  static void Common(Buildable& b) { b.CreateUICommon(); }
  static void WithDesc(Buildable& b, const TableRef& desc, const Args& args) {
    b.CreateUIWithDesc(desc, args);
  }
  static bool ReadsLayoutOnly(const Buildable& b) { return b.ReadsLayoutOnly(); }
};
}  // namespace detail

namespace {

using detail::HookCaller;

bool OnPhone() {
  return engine::Device().device_class == engine::kSmartphoneClass;
}
double BaseHeight() {
  return OnPhone() ? GetSmartphoneHeight() : GetTabletHeight();
}

using LayoutFields::TableAt;

// Copies every entry of `from` into `into` under its own key, replacing whole entries.
void MergeEntries(const TableRef& into, const TableRef& from) {
  // The replacement is not recursive: an override that holds only a `rect` drops the other fields
  // the entry had before.
  for (const auto& [key, value] : from->Entries()) into->Set(key, value);
}

// The layout the builder changes: the table given, or a copy of it when it is a data unit's,
// shared for the run (so a layout read from its unit is a table of the owner's own each time).
TableRef Changeable(const TableRef& layout) {
  // Null passes through, which lets Create test for a missing layout afterwards. A table that is
  // not frozen is returned itself, so later changes to it are seen by the caller.
  return layout && layout->IsFrozen() ? DeepCopy(layout) : layout;
}

// A layout table of its own whose entries are those of the one given (the tables below it stay
// shared, and frozen when they are a data unit's): where CreateEx writes its fields for a builder
// that only reads the rest.
TableRef OwnTop(const TableRef& layout) {
  // The layout must not be null; ChooseLayoutExWith asserts that before calling. An unfrozen table
  // needs no copy and is returned as it is.
  if (!layout->IsFrozen()) return layout;
  TableRef top = Table::New();
  top->SetOrigin(layout->Source(), layout->Line());
  for (const auto& [key, value] : layout->Entries()) top->RawSet(key, value);
  return top;
}

// A text argument or layout field: the text given, else the default (nil and other kinds).
std::string TextOr(const Value& v, std::string_view fallback) {
  return v.IsString() ? v.AsString() : std::string(fallback);
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool HasText(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Horizontal safe-area shift for a text that names the left and/or right margin.
double SafeAreaShiftX(std::string_view safearea, const SafeAreaMargins& m) {
  // The two margins are independent and may both apply: a text naming both sides, with margins of
  // 44 left and 34 right, gives 44 - 34 = 10.
  double dx = 0;
  if (HasText(safearea, "SAFEAREA_LEFT")) dx += m.left;
  if (HasText(safearea, "SAFEAREA_RIGHT")) dx -= m.right;
  return dx;
}

// Horizontal shift of an alignment compared exactly ("CENTER" or "RIGHT").
double ExactAlignmentShiftX(std::string_view alignment, double width, double base) {
  // On a base 1024 wide and a screen 1366 wide, "CENTER" gives 171 and "RIGHT" gives 342. Any
  // other text, lower case included, gives 0.
  if (alignment == "CENTER") return (width - base) / 2;
  if (alignment == "RIGHT") return width - base;
  return 0;
}

Buildable* Hooks(engine::Widget* widget) {
  // A cross-cast from the engine class to the sibling base; it gives null for a widget that does
  // not derive from `Buildable`, and the callers turn that into a GameError.
  return dynamic_cast<Buildable*>(widget);
}

void CheckCreateArguments(engine::Widget* widget, const TableRef& layout_table) {
  Assert(widget != nullptr, "\n\nUnable to create UI - nil value passed.");
  Assert(layout_table != nullptr, "\n\nUI description was not specified.");
}

// The current skin's row of the layout's skin table, or none.
TableRef CurrentSkinRow(const TableRef& layout) {
  TableRef skin = TableAt(layout, "skin");
  if (!skin) return nullptr;
  return TableAt(skin, static_cast<int>(User::getSeasonSkin()));
}

void AttachSkin(engine::Widget* widget, const TableRef& layout) {
  engine::WidgetRef skin = getSkin(layout);
  if (!skin) return;
  // The field takes its copy of the reference before the move below; in the other order it would
  // store an empty one.
  widget->SetField("skin_cnt", skin);
  widget->Attach(std::move(skin));
}

}  // namespace

void Create(engine::Widget* widget, const TableRef& layout_table, const Args& args) {
  CheckCreateArguments(widget, layout_table);
  Buildable* hooks = Hooks(widget);
  // Runs before the layout is looked up, so its effects remain even when the call then fails with
  // an error.
  if (hooks) HookCaller::Common(*hooks);

  const bool reads_only = hooks && HookCaller::ReadsLayoutOnly(*hooks);
  auto unmerged = [reads_only](const TableRef& chosen) {
    return reads_only ? chosen : Changeable(chosen);
  };
  TableRef layout;
  if (OnPhone()) {
    TableRef phone = TableAt(layout_table, SmartPhoneKey);
    // The wide layout only supplements a phone layout. Without a phone layout it is not looked up,
    // and the tablet layout is used below.
    TableRef wide = IsWidescreen() && phone ? TableAt(layout_table, kWidePhoneKey) : nullptr;
    if (wide) {
      // The phone layout must be changeable before the merge writes to it. The wide layout is
      // copied too when frozen, because its nested tables become part of the merged layout and a
      // builder may change them.
      phone = Changeable(phone);
      MergeEntries(phone, Changeable(wide));
    }
    // After a merge even a builder that only reads gets the merged table; otherwise such a builder
    // gets the chosen table itself.
    layout = wide ? phone : unmerged(phone);
  }
  // Reached with no layout on a device that is not a phone, and on a phone whose table has no
  // phone layout.
  if (!layout) layout = unmerged(TableAt(layout_table, TabletKey));
  // Both failures raise the same error: no usable layout, or a widget without the builder hooks.
  if (!layout || !hooks) throw GameError("\n\nUI was not created for " + widget->id());
  HookCaller::WithDesc(*hooks, layout, args);
  // Runs after the builder, so the decoration is attached after the children the builder made. A
  // skin marked `free_create` is left out here and is up to the owner.
  CreateSkin(widget, layout);
}

namespace {

// ChooseLayoutEx, the chosen layout made the caller's own by `own`.
TableRef ChooseLayoutExWith(const TableRef& layout_table, TableRef (*own)(const TableRef&)) {
  Assert(layout_table != nullptr, "\n\nUI description was not specified.");
  const double width = engine::Display().logical_width;
  const double height = engine::Display().logical_height;
  bool wide = false;
  double ratio = 1;
  // A device that is neither tablet nor phone keeps these defaults: the tablet key, not wide,
  // ratio 1.
  std::string key(TabletKey);
  const std::string& device_class = engine::Device().device_class;
  if (device_class == engine::kTabletClass) {
    if (width > GetTabletWidth()) {
      wide = true;
      // On a base 1024 wide, a screen 1280 wide gives 1.25. A screen at or below the base keeps
      // ratio 1, so the ratio never falls below 1.
      ratio = width / GetTabletWidth();
    }
  } else if (device_class == engine::kSmartphoneClass) {
    key = SmartPhoneKey;
    if (width > GetSmartphoneWidth()) {
      wide = true;
      ratio = width / GetSmartphoneWidth();
    }
  }
  TableRef chosen = TableAt(layout_table, key);
  // Only the key changes here. The wide flag and the ratio keep the values judged against the
  // phone's base width.
  if (!chosen) {
    key = std::string(TabletKey);
    chosen = TableAt(layout_table, key);
  }
  Assert(chosen != nullptr, "\n\nUI description was not found for " + key + " resolution.");
  // Must come before the merge and the writes below, since a data unit's table is frozen and may
  // not be changed.
  TableRef layout = own(chosen);
  if (wide) {
    // With OwnTop only the top table is new, so the merge replaces whole entries there and leaves
    // the shared tables below untouched.
    if (TableRef overrides = TableAt(layout, "widescreen_desc")) MergeEntries(layout, overrides);
  }
  // These four are written after the merge, so entries of the same names in `widescreen_desc`
  // cannot replace them.
  layout->Set("width_ratio", ratio);
  layout->Set("widescreen", wide);
  layout->Set("screen_width", width);
  layout->Set("screen_height", height);
  return layout;
}

}  // namespace

TableRef ChooseLayoutEx(const TableRef& layout_table) {
  return ChooseLayoutExWith(layout_table, Changeable);
}

void CreateEx(engine::Widget* widget, const TableRef& layout_table, const Args& args) {
  CheckCreateArguments(widget, layout_table);
  Buildable* hooks = Hooks(widget);
  if (hooks) HookCaller::Common(*hooks);
  const bool reads_only = hooks && HookCaller::ReadsLayoutOnly(*hooks);
  // OwnTop copies one level, enough for the fields written at the top; a builder that may change
  // nested tables needs the deep copy of Changeable.
  TableRef layout = ChooseLayoutExWith(layout_table, reads_only ? OwnTop : Changeable);
  // Tested only after the layout is prepared, so for a table without a usable layout the assertion
  // comes first.
  if (!hooks)
    throw GameError("\n\nUI was not created for " + widget->id() +
                    "\ncasue we couldn't find function '__createUIwithDesc'");
  HookCaller::WithDesc(*hooks, layout, args);
  CreateSkin(widget, layout);
}

engine::Point GetAlignmentOffset(const TableRef& layout) {
  const double base = BaseWidth();
  const double width = engine::Display().logical_width;
  engine::Point offset;
  // The safe area is ignored as well unless the screen is wider than the base.
  if (width <= base) return offset;
  Value safearea = layout ? layout->Get("safearea") : Value();
  Value alignment = layout ? layout->Get("alignment") : Value();
  offset.x += SafeAreaShiftX(TextOr(safearea, "SAFEAREA_NONE"), GetSafeAreaMargins());
  // Both shifts add up: base 1024, screen 1366, alignment "RIGHT" and a right margin of 44 named
  // in `safearea` give 342 - 44 = 298.
  offset.x += ExactAlignmentShiftX(TextOr(alignment, "CENTER"), width, base);
  return offset;
}

void PlaceTopCounter(engine::Widget& panel) {
  // Applied at any screen width, unlike the alignment helpers, which do nothing until the screen
  // is wider than the base.
  panel.Move(GetSafeAreaMargins().left, 0);
}

engine::Rect MakeRectWithAlignment(const Value& rect, const Value& alignment,
                                   const Value& safearea) {
  engine::Rect r = makeRect(rect);
  const double width = engine::Display().logical_width;
  const double height = engine::Display().logical_height;
  const double base_w = BaseWidth();
  // Judged by width alone, so the top, bottom and "BOTTOM" shifts below are also skipped on a
  // screen that is not wide.
  if (width <= base_w) return r;
  const SafeAreaMargins m = GetSafeAreaMargins();
  const std::string safe = Upper(TextOr(safearea, "SAFEAREA_NONE"));
  r.x += SafeAreaShiftX(safe, m);
  if (HasText(safe, "SAFEAREA_TOP")) r.y += m.top;
  if (HasText(safe, "SAFEAREA_BOTTOM")) r.y -= m.bottom;
  // The default "CENTER" stands in only for a missing text: "BOTTOM" alone moves the rect down and
  // leaves x without an alignment shift.
  const std::string align = Upper(TextOr(alignment, "CENTER"));
  // The tests are not exclusive, so one text can act on both axes: "RIGHT_BOTTOM" adds the full
  // extra width to x and the height beyond the base to y.
  if (HasText(align, "CENTER")) r.x += (width - base_w) / 2;
  if (HasText(align, "RIGHT")) r.x += width - base_w;
  if (HasText(align, "BOTTOM")) r.y += height - BaseHeight();
  return r;
}

engine::Point MakePointWithAlignment(const Value& point, const Value& alignment,
                                     const Value& safearea) {
  engine::Point p = makePoint(point);
  const double width = engine::Display().logical_width;
  const double base = BaseWidth();
  if (width <= base) return p;
  p.x += SafeAreaShiftX(Upper(TextOr(safearea, "SAFEAREA_NONE")), GetSafeAreaMargins());
  // The alignment is passed on without upper-casing, so "right" gives no shift here, though
  // MakeRectWithAlignment accepts it.
  p.x += ExactAlignmentShiftX(TextOr(alignment, "CENTER"), width, base);
  return p;
}

ScreenSize GetScreenSize() {
  return {engine::Display().logical_width, engine::Display().logical_height};
}

SafeAreaMargins GetSafeAreaMargins() {
  const engine::DisplaySettings& d = engine::Display();
  const engine::DeviceRect& sa = d.safe_area;
  // In the order left, right, top, bottom. A screen 1366 wide whose safe area starts at x 44 and
  // is 1278 wide has a right margin of 1366 - (44 + 1278) = 44.
  return {sa.x, d.logical_width - (sa.x + sa.w), sa.y, d.logical_height - (sa.y + sa.h)};
}

std::string GetDescKey() {
  return std::string(LayoutFields::DeviceLayoutKey());
}

std::string GetPlatform() {
  return engine::Device().device_class;
}

void CreateSkin(engine::Widget* widget, const TableRef& layout) {
  Assert(widget != nullptr && layout != nullptr);
  // CreateFreeSkin tests the same flag the other way round, so for one layout and skin only one of
  // the two attaches a decoration.
  if (!needCreateFreeSkin(layout)) AttachSkin(widget, layout);
}

bool needCreateFreeSkin(const TableRef& layout) {
  Assert(layout != nullptr);
  TableRef row = CurrentSkinRow(layout);
  return row && Truthy(row->Get("free_create"));
}

void CreateFreeSkin(engine::Widget* widget, const TableRef& layout) {
  Assert(widget != nullptr && layout != nullptr);
  if (needCreateFreeSkin(layout)) AttachSkin(widget, layout);
}

engine::WidgetRef getSkin(const TableRef& layout) {
  Assert(layout != nullptr);
  TableRef row = CurrentSkinRow(layout);
  // No row means no container at all, while a row without `images` still gives an empty container.
  if (!row) return nullptr;
  auto container = engine::Make<engine::Widget>("skin_cnt");
  if (TableRef images = TableAt(row, "images")) {
    // Layout lists count from 1, and the same number goes into the image's id.
    for (std::size_t i = 1; i <= images->Length(); ++i) {
      Value item = images->RawGet(static_cast<double>(i));
      if (!item.IsTable())
        throw GameError("\n\nSkin image " + std::to_string(i) + " is not a table.");
      const TableRef& desc = item.AsTable();
      std::string id = "skin_img_" + std::to_string(i);
      auto image = engine::Make<engine::Image>(id);
      Value sprite = desc->Get("sprite");
      image->SetSprite(sprite.IsString() ? sprite.AsString() : engine::kEmptySprite);
      Value align = desc->Get("align");
      // With `align` the rect gets the wide-screen shift, but no safe-area shift, since none is
      // passed on.
      image->SetRect(align.IsNil() ? makeRect(desc->Get("rect"))
                                   : MakeRectWithAlignment(desc->Get("rect"), align));
      // Lets taps through to the widgets under the decoration.
      image->SetMouseTransparent(true);
      container->SetField(id, image);
      container->Attach(std::move(image));
    }
  }
  // Not null here, because the row found above came out of this table. `order` stands beside the
  // rows, so it holds for every skin of the layout.
  TableRef skin = TableAt(layout, "skin");
  Value order = skin->Get("order");
  if (order.IsNumber()) container->SetZ(static_cast<int>(order.AsNumber()));
  return container;
}

}  // namespace qm::UI
