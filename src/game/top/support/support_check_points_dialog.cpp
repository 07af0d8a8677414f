// The tester's local checkpoint grid.
#include "game/top/support/support_check_points_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_screen_hooks.h"
#include "game/top/support/support_check_points_choise_dialog.h"
#include "game/top/support/support_check_points_info_dialog.h"
#include "game/top/support/support_layout.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kDesignCentre{512, 384};

// A missing entry stops the build with an error that names the key, so callers can use the result
// without a null check.
TableRef Entry(const TableRef& desc, const char* key) {
  const TableRef entry = LayoutFields::TableAt(desc, key);
  if (!entry) throw GameError(std::string("support_check_points_dialog_desc has no entry ") + key);
  return entry;
}

std::string TextOf(const TableRef& entry, const char* key) {
  const std::optional<std::string> text = LayoutFields::TextAt(entry, key);
  if (!text) throw GameError(std::string("support_check_points_dialog_desc: no text ") + key);
  return *text;
}

// The slot label: the file with the date and the time on lines of their own.
std::string SlotText(std::string file) {
  // Every underscore becomes a line break, so a file named "a_b_c" is shown on three lines. The
  // parameter is a copy; the name kept in the slot's view, which loading needs, stays unchanged.
  for (char& c : file)
    if (c == '_') c = '\n';
  return file;
}

// An entry of the layout moved by the grid's shift and the tile's place.
TableRef PlacedEntry(const TableRef& entry, engine::Point at) {
  // Works on a deep copy, because the same layout entry is placed again for each slot and moving
  // it in place would add the shifts up. An entry at x 10 placed at 200 lands at 210 every time.
  TableRef placed = DeepCopy(entry);
  engine::Rect r = LayoutFields::RectAt(entry);
  r.x += at.x;
  r.y += at.y;
  placed->Set("rect", LayoutFields::ListOf(r));
  return placed;
}

}  // namespace

std::shared_ptr<SupportCheckPointsDialog> SupportCheckPointsDialog::Make(engine::Screen* screen) {
  auto dialog = engine::MakeDialog<SupportCheckPointsDialog>(std::string(kDialogId));
  // The screen may be null; `saveData` checks for that before it uses it.
  dialog->screen_ = screen;
  return dialog;
}

SupportCheckPointsDialog::SupportCheckPointsDialog(std::string id)
    : ScriptBaseDialog(std::move(id)) {
  SetOrder(kOrder);
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void SupportCheckPointsDialog::Create() {
  ScriptBaseDialog::Create();
  UI::CreateEx(this, RequireUnit(kLayoutUnit));
  auto choise = SupportCheckPointsChoiseDialog::Make(*this);
  // The plain pointers to the two child dialogs serve the click and save handlers. The grid holds
  // the dialogs themselves by attaching them and keeping them as fields.
  choise_dlg_ = choise.get();
  choise->AttachTo(*this);
  SetField(SupportCheckPointsChoiseDialog::kDialogId, choise);
  auto info = SupportCheckPointsInfoDialog::Make();
  info_dlg_ = info.get();
  info->AttachTo(*this);
  SetField(SupportCheckPointsInfoDialog::kDialogId, info);
}

void SupportCheckPointsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const double screen_w = LayoutFields::NumberAt(desc, "screen_width");
  const double screen_h = LayoutFields::NumberAt(desc, "screen_height");
  SetRect(0, 0, screen_w, screen_h);
  const engine::Point offset =
      LayoutFields::PairAt(Entry(desc, "check_points_dlg"), "offset", {0, -screen_h});
  // The slide starts at the layout's offset, or one screen height above when the layout names
  // none, and ends at 0, 0. The close transform below runs the same way back in the same time.
  SetOpenTransform({engine::KeyFrame{0, offset.x, offset.y}, engine::KeyFrame{kSlideMs, 0, 0}},
                   kDesignCentre);
  SetCloseTransform({engine::KeyFrame{0, 0, 0}, engine::KeyFrame{kSlideMs, offset.x, offset.y}},
                    kDesignCentre);

  // The back takes the taps beside the slots, so that none reaches the screen beneath.
  auto back = engine::Make<engine::Image>("back_img", TextOf(Entry(desc, "back_img"), "sprite"));
  back->SetRect(0, 0, screen_w, screen_h);
  SetField("back_img", back);
  Attach(back);

  const TableRef area = Entry(desc, "scrollable_cnt");
  const engine::Point content = LayoutFields::RequiredPairAt(
      area, "content", "support_check_points_dialog_desc", "scrollable_cnt.content");
  auto scroll = engine::Make<engine::ScrollView>("scrollable_cnt");
  scroll->SetRect(0, 0, screen_w, screen_h);
  scroll->SetScrollEnabled(true, true);
  scroll->SetPaging(false, false);
  scroll->SetClipping(true);
  scroll->SetTapThreshold(kDragThreshold);
  // The content is never smaller than the screen: a layout content 900 wide on a screen 1024 wide
  // gives 1024, while 1500 stays 1500 and can be scrolled.
  scroll->SetContentSize(std::max(content.x, screen_w), std::max(content.y, screen_h));
  SetField("scrollable_cnt", scroll);
  scrollable_cnt_ = Attach(scroll);

  // The grid stands in the middle of a wide screen.
  const engine::Point shift{(screen_w - LayoutFields::NumberAt(desc, "design_width", screen_w)) / 2,
                            0};
  // The titles take the same shift as the slots, so the grid moves as one. With a screen width of
  // 1366 and a design width of 1024 it is (1366 - 1024) / 2 = 171; without a design width it is 0.
  for (const char* title : {"local_title_lbl", "global_title_lbl"}) {
    engine::Label* label = GUICreator::AddLabel(scrollable_cnt_->content(), title,
                                                PlacedEntry(Entry(desc, title), shift));
    label->SetMouseTransparent(true);
    GUICreator::KeepAsField(*this, label);
  }
  if (engine::Label* local = GetField<engine::Label>("local_title_lbl"))
    local->SetText("Local Check Points");
  if (engine::Label* global = GetField<engine::Label>("global_title_lbl"))
    global->SetText("Global Check Points");

  // Kept beyond the build because `updateProtectedCheckPoints` needs the sprite and the font at
  // every opening.
  protected_look_ = Entry(desc, "protected_slot");
  // Slot numbers run from 1 to the count inclusive; the array behind them starts at 0, hence the
  // `index - 1` wherever a view is fetched.
  for (int index = 1; index <= Support::LocalCheckPointsCount; ++index)
    AddSlot(index, desc, shift.x);

  // Only the x is replaced, so the button ends at the screen's right edge: with the edge at 1366
  // and a width of 60 it starts at 1306. It is added to the dialog and not to the scrolled
  // content, so it stays put while the grid moves.
  TableRef close = DeepCopy(Entry(desc, "close_btn"));
  const engine::Rect box = LayoutFields::RectAt(close);
  close->Set("rect", LayoutFields::ListOf(
                         engine::Rect{SupportLayout::RightEdge() - box.w, box.y, box.w, box.h}));
  close_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "close_btn", close,
                            [this](engine::Widget*, const engine::Event&) { onCloseBtnClick(); }));
}

void SupportCheckPointsDialog::AddSlot(int index, const TableRef& desc, double shift) {
  const TableRef grid = Entry(desc, "slots");
  // Ordinary and protected slots form two blocks, each with its own first position in the layout.
  // `place` counts from 0 within the block, so the first protected slot starts a new grid instead
  // of carrying on the ordinary one.
  const bool protected_slot = Support::IsProtectedCheckPoint(index);
  const int first_index = protected_slot ? Support::StartingProtectedCheckpointIndex : 1;
  const int place = index - first_index;
  const engine::Point first =
      LayoutFields::RequiredPairAt(grid, protected_slot ? "protected_first" : "first",
                                   "support_check_points_dialog_desc", "slots");
  const engine::Point step =
      LayoutFields::RequiredPairAt(grid, "step", "support_check_points_dialog_desc", "slots.step");
  const double size = LayoutFields::NumberAt(grid, "size");
  // The remainder gives the column and the quotient the row. With 5 columns, for example, place 7
  // is column 2 of row 1: two steps right and one step down from the block's first slot.
  const engine::Point at{shift + first.x + (place % Support::LocalCheckPointsColumns) * step.x,
                         first.y + (place / Support::LocalCheckPointsColumns) * step.y};

  const TableRef look = Entry(desc, "local_slot");
  engine::Widget* content = scrollable_cnt_->content();
  TableRef tile =
      Table::Map({{"rect", LayoutFields::ListOf(engine::Rect{at.x, at.y, size, size})}});
  const std::string sprite = TextOf(look, "sprite");
  // One sprite fills all five states, so the tile looks the same pressed or not.
  tile->Set("sprites", Table::List({sprite, sprite, sprite, sprite, sprite}));
  SlotView& view = slots_[static_cast<std::size_t>(index - 1)];
  // The index is captured by value, so each button keeps its own slot number after the loop has
  // moved on.
  view.button = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(content, SafeFormat(LocalButtonFormat, index), tile,
                                   [this, index](engine::Widget*, const engine::Event&) {
                                     onLocalCheckPointBtnClick(index);
                                   }));
  view.image = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(content, SafeFormat(LocalImageFormat, index),
                                  PlacedEntry(Entry(desc, "slot_img"), at)));
  view.image->SetMouseTransparent(true);
  // The picture stays hidden until `UpdateLocalCheckPointSlots` finds a file for the slot.
  view.image->SetVisible(false);
  TableRef label_entry = PlacedEntry(Entry(desc, "slot_lbl"), at);
  // Protected slots get the ordinary sprite and font here as well; their own look is put on when
  // the grid opens.
  label_entry->Set("font", TextOf(look, "font"));
  view.label = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(content, SafeFormat(LocalLabelFormat, index), label_entry));
  // The picture and the label lie over the button, so both let taps through; otherwise they would
  // keep taps from the slot.
  view.label->SetMouseTransparent(true);
}

void SupportCheckPointsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  UpdateLocalCheckPointSlots();
  updateProtectedCheckPoints();
}

void SupportCheckPointsDialog::UpdateLocalCheckPointSlots() {
  for (int index = 1; index <= Support::LocalCheckPointsCount; ++index) {
    const Support::CheckPointSlot slot = Support::GetCheckPointSlot(index);
    // A slot without a file keeps the look it was built with, and the empty name in its view makes
    // a tap save into it without asking.
    if (slot.file.empty()) continue;
    SlotView& view = slots_[static_cast<std::size_t>(index - 1)];
    view.file = slot.file;
    view.label->SetText(SlotText(slot.file));
    // The picture tells only two cases apart: a save made on the selector screen and one made
    // anywhere else.
    view.image->SetSprite(slot.scene == LocationsId::SelectorScreen ? kMapSlotSprite
                                                                    : kOtherSlotSprite);
    view.image->SetVisible(true);
  }
}

void SupportCheckPointsDialog::updateProtectedCheckPoints() {
  const std::string sprite = TextOf(protected_look_, "sprite");
  const std::string font = TextOf(protected_look_, "font");
  // The protected slots are the last ones, from the starting index up to and including the count.
  for (int index = Support::StartingProtectedCheckpointIndex;
       index <= Support::LocalCheckPointsCount; ++index) {
    SlotView& view = slots_[static_cast<std::size_t>(index - 1)];
    view.button->SetSprites(sprite, sprite, sprite, sprite, sprite);
    view.label->SetFont(font);
  }
}

void SupportCheckPointsDialog::onLocalCheckPointBtnClick(int index) {
  const SlotView* view = View(index);
  if (!view || !IsOpened()) return;
  // This check must come before the one for an empty file. During a slot's first save its view
  // still has no file name, so a second tap would otherwise start another save into the same slot.
  if (Support::IsCheckPointSlotSaving(index)) {
    engine::WriteLog("Check point slot " + std::to_string(index) + " is being saved.");
    return;
  }
  if (view->file.empty()) {
    saveData(index);
    return;
  }
  // Both values go in before `Open`, because the choice reads the index while opening to decide
  // whether SAVE is offered.
  choise_dlg_->SetCheckPointIndex(index);
  choise_dlg_->SetCheckPointFile(view->file);
  choise_dlg_->Open();
}

void SupportCheckPointsDialog::saveData(int index) {
  // The screen writes its state first, so that the checkpoint is taken after it. A null screen, or
  // one without the hook, skips this step, and a null screen also gives an empty scene name.
  if (auto* state = dynamic_cast<SerializeScreenHook*>(screen_)) state->Serialize();
  const std::string scene = screen_ ? screen_->GetId() : std::string();
  // The result comes through a callback that may outlive the dialog. The weak pointer keeps the
  // save from holding the grid alive, and a grid that is gone is simply not told.
  std::weak_ptr<engine::Widget> self = weak_from_this();
  Support::SaveCheckPointSlot(index, scene, [self](bool saved, const std::string& /*file*/) {
    if (auto grid = self.lock()) static_cast<SupportCheckPointsDialog&>(*grid).OnSlotSaved(saved);
  });
}

void SupportCheckPointsDialog::OnSlotSaved(bool saved) {
  // After a failed save the slots go on showing what they showed before.
  if (!saved) return;
  // The notice appears only if the grid is still open, but the slots are refreshed either way, so
  // the new file name is in place for the next tap.
  if (IsOpen()) info_dlg_->Open();
  UpdateLocalCheckPointSlots();
}

void SupportCheckPointsDialog::LoadCheckPoint(const std::string& file) {
  if (IsOpen()) Close();
  // The fade to the splash screen starts only if the file could be chosen. Otherwise the current
  // screen stays, with the grid already closed.
  if (Support::ChooseCheckPointSlotToLoad(file))
    ScreenManager::Fade(SupportLocationsId::SplashScreen);
}

void SupportCheckPointsDialog::onCloseBtnClick() {
  if (IsOpen()) Close();
}

void SupportCheckPointsDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

const SupportCheckPointsDialog::SlotView* SupportCheckPointsDialog::View(int index) const {
  // Slot numbers outside 1 to the count give null, which the accessors below turn into an empty
  // name or a null widget. The pointer leads into the grid's own array and is good only as long as
  // the grid lives.
  if (index < 1 || index > Support::LocalCheckPointsCount) return nullptr;
  return &slots_[static_cast<std::size_t>(index - 1)];
}

std::string SupportCheckPointsDialog::SlotFile(int index) const {
  const SlotView* view = View(index);
  return view ? view->file : std::string();
}

engine::Button* SupportCheckPointsDialog::SlotButton(int index) const {
  const SlotView* view = View(index);
  return view ? view->button : nullptr;
}

engine::Image* SupportCheckPointsDialog::SlotImage(int index) const {
  const SlotView* view = View(index);
  return view ? view->image : nullptr;
}

engine::Label* SupportCheckPointsDialog::SlotLabel(int index) const {
  const SlotView* view = View(index);
  return view ? view->label : nullptr;
}

}  // namespace qm
