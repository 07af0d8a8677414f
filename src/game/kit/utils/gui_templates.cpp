// The close-button template per map skin.
#include "game/kit/utils/gui_templates.h"

#include <string_view>

#include "engine/device.h"
#include "game/common/constants/game_constants.h"
#include "game/profile/user/user_season_skin.h"

namespace qm::GuiTemplates {
namespace {

// Builds the description of the round close button, its rectangle and five sprites, for a map
// skin. Both public functions draw on one table of looks and on MakeRow, which picks the side by
// device. RoundCloseButton lists a row for each skin in the table, while GetRoundCloseButtonDesc
// makes a single row and lets the caller's settings choose the skin and replace parts of the
// rectangle.
struct CloseButtonLook {
  SelectorSkins skin;
  std::string_view up;
  std::string_view over;
  std::string_view down;
};

// The first row doubles as the fallback in LookOf, so AUTUMN has to stay at the top.
constexpr CloseButtonLook kRoundCloseButton[] = {
    {SelectorSkins::AUTUMN, "close_btn_up_spr", "close_btn_over_spr", "close_btn_down_spr"},
    {SelectorSkins::HALLOWEEN_2014, "close_btn_up_halloween_spr", "close_btn_over_halloween_spr",
     "close_btn_down_halloween_spr"},
    {SelectorSkins::HALLOWEEN, "close_btn_up_halloween_spr", "close_btn_over_halloween_spr",
     "close_btn_down_halloween_spr"},
    {SelectorSkins::WINTER, "close_btn_up_christmas_spr", "close_btn_over_christmas_spr",
     "close_btn_down_christmas_spr"},
    {SelectorSkins::SPRING, "spring_close_btn_up_spr", "spring_close_btn_over_spr",
     "spring_close_btn_down_spr"},
    {SelectorSkins::CIRCUS, "circus_close_btn_up_spr", "circus_close_btn_over_spr",
     "circus_close_btn_down_spr"},
    {SelectorSkins::SUMMER, "summer_close_btn_up_spr", "summer_close_btn_over_spr",
     "summer_close_btn_down_spr"},
    {SelectorSkins::HARVEST, "harvest_close_btn_up_spr", "harvest_close_btn_over_spr",
     "harvest_close_btn_down_spr"},
    {SelectorSkins::FESTIVAL, "festival_close_btn_up_spr", "festival_close_btn_over_spr",
     "festival_close_btn_down_spr"},
};

// The round close button's side: one size on every dialog of a device.
constexpr double kTabletSide = 55;
constexpr double kPhoneSide = 32;

// Makes new tables on every call, so a caller's changes to one description reach no other. The up
// sprite also fills the fourth and fifth places.
TableRef MakeRow(const CloseButtonLook& look) {
  const double side = engine::IsSmartphone() ? kPhoneSide : kTabletSide;
  return Table::Map({
      {"rect", Table::List({0, 0, side, side})},
      {"sprites", Table::List({look.up, look.over, look.down, look.up, look.up})},
  });
}

// The look of a skin number; the AUTUMN look for a skin without a row (and for a non-number).
const CloseButtonLook& LookOf(const Value& skin) {
  // The type is tested before AsNumber reads the value; a text or a table falls through to the
  // first row.
  if (skin.IsNumber())
    for (const CloseButtonLook& look : kRoundCloseButton)
      if (skin.AsNumber() == EnumNumber(look.skin)) return look;
  return kRoundCloseButton[0];
}

}  // namespace

TableRef RoundCloseButton() {
  TableRef table = Table::New();
  for (const CloseButtonLook& look : kRoundCloseButton)
    table->Set(EnumNumber(look.skin), MakeRow(look));
  return table;
}

TableRef GetRoundCloseButtonDesc(const TableRef& settings) {
  Value skin = settings ? settings->Get("skin") : Value();
  // Only a nil skin falls back to the season's; a given skin without a row gets the AUTUMN look
  // instead.
  if (skin.IsNil()) skin = EnumNumber(User::getSeasonSkin());
  TableRef desc = MakeRow(LookOf(skin));
  Value rect = settings ? settings->Get("rect") : Value();
  if (const Table* given = rect.TablePtr()) {
    // Refers to the same table that desc holds, so the writes below change the returned
    // description.
    TableRef target = desc->Get("rect").AsTable();
    for (int i = 1; i <= 4; ++i) {
      Value field = given->RawGet(i);
      // A nil field keeps the default: on a phone, a given {10, nil, 40} turns {0, 0, 32, 32} into
      // {10, 0, 40, 32}.
      if (!field.IsNil()) target->Set(i, field);
    }
  }
  return desc;
}

}  // namespace qm::GuiTemplates
