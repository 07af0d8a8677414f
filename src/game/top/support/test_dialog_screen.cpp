// The dialog look test screen.
#include "game/top/support/test_dialog_screen.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/screens/screen_registry.h"
#include "game/ui/dialogs/dynamic_complex_background.h"

namespace qm {

// Shows a layered background and a three-part title, both set up from one layout table. Create
// lets the base screen build first, then passes the table to UI::Create, which leads to
// CreateUIWithDesc. There each part is configured, attached to the screen and stored as a named
// field, with a plain pointer kept for the accessors.
void TestDialogScreen::Define() {
  ScreenRegistry::DefineModuleClass<TestDialogScreen>(kModule, std::string(kScreenId));
}

TestDialogScreen::TestDialogScreen(std::string id) : TestScreenBase(std::move(id), "Selector") {}

TableRef TestDialogScreen::GetUIDesc() {
  return RequireUnit(kLayoutUnit);
}

void TestDialogScreen::Create() {
  TestScreenBase::Create();
  UI::Create(this, GetUIDesc());
}

void TestDialogScreen::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  using LayoutFields::TableAt;
  const TableRef parts = TableAt(desc, "background");
  if (!parts) throw GameError("test_dialog_screen_desc has no background");
  auto background = DynamicComplexBackground::Make(kBackgroundId, parts);
  background->EnableOffset(false);
  background->SetType(1);
  // Follows the offset and type settings so that the refresh takes both into account.
  background->Update();
  background_ = Attach(background);
  SetField(kBackgroundId, background);

  const TableRef entry = TableAt(desc, "new_title");
  // Checked only now, so a table without this entry throws with the background already attached.
  if (!entry) throw GameError("test_dialog_screen_desc has no new_title");
  auto title = engine::Make<engine::FramingImage>("new_title");
  title->SetSprites("common_dlg_ui_title_blue_left_spr", "common_dlg_ui_title_blue_center_spr",
                    "common_dlg_ui_title_blue_right_spr");
  // The end pieces and the middle piece have sizes of their own, apart from the rect of the whole
  // plate.
  const engine::Point side = LayoutFields::PairAt(entry, "side_img_size");
  const engine::Point tile = LayoutFields::PairAt(entry, "middle_img_frame_size");
  title->SetSideSize(side.x, side.y);
  title->SetMiddleTextureSize(tile.x, tile.y);
  title->SetRect(LayoutFields::RectAt(entry));
  title_ = Attach(title);
  SetField("new_title", title);
}

}  // namespace qm
