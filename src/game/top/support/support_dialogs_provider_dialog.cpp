// The support mode's list of the game's dialogs.
#include "game/top/support/support_dialogs_provider_dialog.h"

#include <algorithm>
#include <utility>

#include "core/id_tables.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/screen.h"
#include "engine/scroll_view.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/screens/dialog_classes.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kDesignCentre{512, 384};

// The keys of an id table, in ascending byte order.
std::vector<std::string> KeysOf(std::string_view table_name) {
  Constants::Initialize();
  std::vector<std::string> keys;
  // A name with no registered table gives an empty list, not an error, and keys that are not
  // strings are passed over.
  if (const TableRef table = IdTables::FindIdTable(table_name)) {
    for (const auto& [key, value] : table->Entries())
      if (key.IsString()) keys.push_back(key.AsString());
  }
  // Both the binary search in ListedClassNames and the order of the buttons rest on this sort.
  // Byte order puts every capital before every small letter, so "Zoo" comes before "apple".
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

SupportDialogsProviderDialog::SupportDialogsProviderDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
  SetQueueProcess(false);
}

// The screen's own order is looked up only after the screen is known to have one for this dialog;
// otherwise the default stands.
int SupportDialogsProviderDialog::OrderOn(engine::Screen* screen) {
  return HasDialogOrderOn(screen, kDialogId) ? DialogOrderOn(screen, kDialogId) : kDefaultOrder;
}

std::vector<std::string> SupportDialogsProviderDialog::ListedClassNames() {
  const std::vector<std::string> support_keys = KeysOf("SupportDialogId");
  std::vector<std::string> names;
  for (const std::string& key : KeysOf("DialogId")) {
    // The search is valid because KeysOf returns its keys sorted. A key is left out only when the
    // whole name matches.
    if (std::binary_search(support_keys.begin(), support_keys.end(), key)) continue;
    // A dialog id without a dialog class gets no button, so each button's text is a name that
    // DoDialogOpen can look up again.
    if (DialogClasses::Find(key)) names.push_back(key);
  }
  return names;
}

void SupportDialogsProviderDialog::Create() {
  ScriptBaseDialog::Create();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
}

void SupportDialogsProviderDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  const double screen_w = LayoutFields::NumberAt(desc, "screen_width");
  const double screen_h = LayoutFields::NumberAt(desc, "screen_height");
  SetRect(0, 0, screen_w, screen_h);

  // The list starts one screen height above its place and slides down: with a height of 768, y
  // runs from -768 to 0 in 250 ms. Closing runs the same path backwards.
  SetOpenTransform({engine::KeyFrame{0, 0, -screen_h}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, 0, -screen_h}},
                    kDesignCentre);

  auto back = engine::Make<engine::Image>("back_img", "support_back_spr");
  back->SetRect(0, 0, screen_w, screen_h);
  Attach(back);

  // The list lies below the close button's row, so that no button it scrolls runs under it.
  TableRef close = DeepCopy(LayoutFields::TableOrEmpty(desc, "close_btn"));
  // The box is read before the entry's rect is replaced at the end. Its height is both the top of
  // the list and what the list loses: a 60 high button on a 768 high screen leaves 708.
  const engine::Rect close_box = LayoutFields::RectAt(close);
  const double list_h = screen_h - close_box.h;
  auto list = engine::Make<engine::ScrollView>("dialogs_list");
  list->SetRect(0, close_box.h, screen_w, list_h);
  list->SetScrollEnabled(true, false);
  list->SetClipping(true);
  list->SetPaging(false, false);
  list->SetTapThreshold(12);
  // One screen width to begin with; the loop below widens it as columns are added.
  list->SetContentSize(screen_w, list_h);
  list_ = GUICreator::KeepAsField(*this, Attach(list));

  const TableRef button_entry = LayoutFields::TableOrEmpty(desc, "open_dialog_btn");
  // Only the width and height of this rect are used, since each button gets its own position.
  const engine::Rect size = LayoutFields::RectAt(button_entry);
  double x = 0;
  double y = 0;
  for (const std::string& name : ListedClassNames()) {
    // A button that would pass the lower edge starts a new column. With buttons 60 high and a list
    // of 708, eleven end at 660 and the twelfth would end at 720, so it moves on. The test for y
    // above 0 keeps a button taller than the list from leaving an empty column before it.
    if (y > 0 && y + size.h > list_h) {
      y = 0;
      x += size.w;
      // The content never gets narrower than the screen: with buttons 300 wide on a 1024 screen,
      // three columns keep 1024 and the fourth makes it 1200.
      list_->SetContentSize(std::max(screen_w, x + size.w), list_h);
    }
    // A copy for each button, so that the rect and text set here do not change the shared layout
    // entry.
    TableRef entry = DeepCopy(button_entry);
    entry->Set("rect", Table::List({Value(x), Value(y), Value(size.w), Value(size.h)}));
    entry->Set("text", name);
    // The handler holds its own copy of the name and finds the button by it at the tap, because
    // the button does not exist yet when the handler is made.
    engine::Button* button = GUICreator::AddButton(
        list_->content(), name, entry, [this, name](engine::Widget*, const engine::Event&) {
          DoDialogOpen(list_->GetField<engine::Button>(name));
        });
    // The tap handler looks the button up under this field, so the field's name must stay equal to
    // the name captured above.
    list_->SetField(name, button->shared_from_this());
    buttons_.push_back(button);
    y += size.h;
  }

  // Only x and y are replaced: with the right edge at 1024, a button 60 wide lands at x 964 in the
  // top row.
  close->Set("rect", Table::List({Value(SupportLayout::RightEdge() - close_box.w), Value(0),
                                  Value(close_box.w), Value(close_box.h)}));
  GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "close_btn", close,
                                   [this](engine::Widget*, const engine::Event&) { DoClose(); }));
}

void SupportDialogsProviderDialog::DoDialogOpen(engine::Widget* sender) {
  // A null sender or a widget that is no button ends here, with the list still open.
  auto* button = dynamic_cast<engine::Button*>(sender);
  if (!button) return;
  // The text is copied before the list closes, so the lookup below does not depend on the button
  // any more.
  const std::string name = button->text();
  Close();
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen) return;
  // The class is found by the button's text, so that text must stay the class name and not a
  // friendlier title. With no current screen or no such class, the list has closed and nothing
  // opens.
  if (std::optional<DialogClasses::DialogClass> found = DialogClasses::Find(name))
    found->support_open(*screen);
}

void SupportDialogsProviderDialog::DoClose() {
  Close();
}

}  // namespace qm
