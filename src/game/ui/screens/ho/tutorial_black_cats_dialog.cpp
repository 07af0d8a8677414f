// The black cats' introduction and its text box.
#include "game/ui/screens/ho/tutorial_black_cats_dialog.h"

#include "core/error.h"
#include "engine/audio.h"
#include "engine/html_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/rules/items/cat_piece.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/tutorial/tutorial_dark_layer.h"
#include "game/ui/tutorial/tutorial_dialog_hold.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// Looks the field up as a text id in the "tutorial" strings. A missing field gives an empty text,
// and an id without a string is shown as the id itself.
std::string Text(const TableRef& record, const char* key) {
  const std::string id = LayoutFields::TextAt(record, key).value_or("");
  if (id.empty()) return id;
  const std::string text = GetString("tutorial", id);
  return text.empty() ? id : text;
}

// Gives null for a null screen as well as for a screen of another type, so callers test the result
// before using the scene.
HiddenBaseScreen* SceneOf(engine::Screen* screen) {
  return dynamic_cast<HiddenBaseScreen*>(screen);
}

engine::Point Plus(engine::Point a, engine::Point b) {
  return {a.x + b.x, a.y + b.y};
}

}  // namespace

// ---------------------------------------------------------------- the text box

TutorialBlackCatsInnerDialog::TutorialBlackCatsInnerDialog(std::string id)
    : engine::Dialog(std::move(id)) {}

void TutorialBlackCatsInnerDialog::Create() {
  Utils::UIdisabled(*this, Value(true));
  UI::CreateEx(this, DeepCopy(RequireUnit(kLayoutUnit)));
}

void TutorialBlackCatsInnerDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  parts_ = TutorialTextBox::Build(
      *this, desc, {"tutorial_find_rest_itemd_back", "title_lbl", "info_lbl", "hint_lbl"},
      [this] { onOkButtonClick(); });
  // The box starts with empty texts; `SetDialogSettings` fills them in once a record is known.
  TutorialTextBox::Show(parts_, "", "", "");
}

// A value that is no table leaves the shown texts as they are.
void TutorialBlackCatsInnerDialog::SetDialogSettings(const Value& settings) {
  if (!settings.IsTable()) return;
  // The texts are put into their cursor or touch form inside this copy, so the caller's record
  // keeps its fields unchanged.
  TableRef record = DeepCopy(settings.AsTable());
  Tutorial::SetTextsByCursor(Value(record));
  TutorialTextBox::Show(parts_, Text(record, "title"), Text(record, "text"),
                        Text(record, "hint_text"));
}

void TutorialBlackCatsInnerDialog::onOkButtonClick() {
  // A second tap while the box is already closing is ignored.
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  Close();
}

void TutorialBlackCatsInnerDialog::OnOpening() {
  engine::Dialog::OnOpening();
  ScriptBaseDialog::AddDialogToOpenedQueue(this);
}

void TutorialBlackCatsInnerDialog::OnClosing() {
  engine::Dialog::OnClosing();
  ScriptBaseDialog::RemoveDialogFromOpenedQueue(this);
}

void TutorialBlackCatsInnerDialog::OnClosed() {
  engine::Dialog::OnClosed();
  // A copy is called, so the function stays alive even if the call replaces `on_close_`. The
  // member is kept, and the callback runs again after the next closing.
  if (Callback callback = on_close_) callback();
}

// ---------------------------------------------------------------- the dialog

TutorialBlackCatsDialog::TutorialBlackCatsDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetCloseOnFocusLost(false);
}

TutorialBlackCatsDialog* TutorialBlackCatsDialog::CreateForScreen(engine::Screen* screen) {
  Assert(screen != nullptr);
  // This has to be read before `CreateInstance`, after which an instance exists either way. It
  // limits the hold to a newly made dialog; otherwise each call for the same screen would register
  // it again.
  const bool made = GetInstance(screen) == nullptr;
  TutorialBlackCatsDialog* dialog = CreateInstance(screen);
  if (made) Tutorial::HoldScreenWhileOpen(*dialog);
  return dialog;
}

TutorialBlackCatsDialog* TutorialBlackCatsDialog::OpenInstance(engine::Screen* screen,
                                                               const Value& settings,
                                                               Callback callback) {
  Assert(screen != nullptr);
  TutorialBlackCatsDialog* dialog = CreateForScreen(screen);
  // The record and the callback go in before `Open`, because `OnOpening` passes the record on to
  // the text box. Arguments left out keep what the instance already has, and a dialog that isn't
  // closed is updated without being opened again.
  if (settings.IsTable()) dialog->SetDialogSettings(settings);
  if (callback) dialog->setCallback(std::move(callback));
  if (dialog->IsClosed()) dialog->Open();
  return dialog;
}

std::string TutorialBlackCatsDialog::SearchIdFor(const Value& record,
                                                 std::string_view location_id) {
  if (!record.IsTable()) return {};
  // With `search_id` "cat_a" every location gets "cat_a". With a table {"attic": "cat_b"} the
  // location "attic" gets "cat_b" and any other gets an empty id.
  const Value search_id = record.TablePtr()->RawGet("search_id");
  if (const Table* per_location = search_id.TablePtr())
    return per_location->RawGet(Value(std::string(location_id))).String().value_or("");
  return search_id.String().value_or("");
}

TableRef TutorialBlackCatsDialog::RecordForCat(HiddenBaseScreen& scene, const ScenePiece& cat) {
  const Value hint = Tutorial::HintForLayout(
      Tutorial::getHintDialogSettingsByName(Value(Tutorial::Stage_ThirdHOOnCatHint), 1));
  // Without a hint record there is nothing to point with, and callers must expect the null.
  if (!hint.IsTable()) return nullptr;
  TableRef copy = hint.AsTable();
  const engine::Point offset =
      LayoutFields::PairAt(TableAt(copy, "aperture_offsets"), Value(scene.GetId()));
  TableRef emitter = TableAt(copy, "emitter");
  // A hint without an emitter still gets one to carry the point. It names no effect, so
  // `FireEmitter` does nothing, but the zoom and the lit spot can still use `pos`.
  if (!emitter) {
    emitter = Table::New();
    copy->Set("emitter", Value(emitter));
  }
  // A cat centred at (400, 300) with an offset of (10, -20) gives a `pos` of (410, 280).
  emitter->Set("pos", Value(LayoutFields::ListOf(Plus(cat.GetCenter(), offset))));
  return copy;
}

void TutorialBlackCatsDialog::SupportOpenInstance(engine::Screen& screen) {
  HiddenBaseScreen* scene = SceneOf(&screen);
  const ScenePiece* cat = nullptr;
  // The loop doesn't stop at the first match, so with several cats the last one that isn't null is
  // shown.
  if (scene)
    for (const auto& piece : scene->Visit().GetCats())
      if (piece) cat = piece.get();
  // The record is null both when no cat was found and when the hint has no table; either way the
  // warning is logged and nothing opens.
  TableRef record = cat ? RecordForCat(*scene, *cat) : nullptr;
  if (!record) {
    engine::LogWarning("[tutorial] the black cats' dialog needs a cat of the scene; " +
                       screen.GetId() + " shows none");
    return;
  }
  OpenInstance(&screen, Value(record));
}

void TutorialBlackCatsDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  HiddenBaseScreen* scene = SceneOf(&screen);
  // One cat that isn't null is enough to take the support mode's way, which picks the cat itself.
  if (scene)
    for (const auto& piece : scene->Visit().GetCats())
      if (piece) return SupportOpenInstance(screen);
  const Value hint =
      Tutorial::getHintDialogSettingsByName(Value(Tutorial::Stage_ThirdHOOnCatHint), 1);
  if (!hint.IsTable()) return;
  TableRef record = Tutorial::HintForLayout(hint).AsTable();
  const UI::ScreenSize size = UI::GetScreenSize();
  // The whole emitter is replaced, so the hint's effect, interval and offsets are gone and no
  // particles play. On a 1024 by 768 screen the point is (512, 384).
  record->Set("emitter", Value(Table::Map({{"pos", Value(LayoutFields::ListOf(engine::Point{
                                                       size.width / 2, size.height / 2}))}})));
  OpenInstance(&screen, Value(record));
}

void TutorialBlackCatsDialog::SetDialogSettings(const Value& settings) {
  // The dialog keeps its own deep copy, so later changes to the caller's table don't reach it. A
  // value that is no table clears the record, while the text box ignores it and keeps its texts.
  settings_ = settings.IsTable() ? DeepCopy(settings.AsTable()) : nullptr;
  // Before `Create` there is no text box yet; `OnOpening` hands it the stored record later.
  if (inner_) inner_->SetDialogSettings(settings);
}

void TutorialBlackCatsDialog::Create() {
  ScriptBaseDialog::Create();
  setTransform();
  Utils::UIdisabled(*this, Value(true));
  // The layout is chosen from a copy, which leaves the loaded unit as it was.
  TableRef desc = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kLayoutUnit)));
  // A layout that names no size of its own falls back to the current screen's, so the dark layer
  // has a full rectangle either way.
  const double width = LayoutFields::NumberAt(desc, "screen_width", UI::GetScreenSize().width);
  const double height = LayoutFields::NumberAt(desc, "screen_height", UI::GetScreenSize().height);
  const engine::Rect screen_rect{0, 0, width, height};
  auto dark = Tutorial::MakeDarkLayer(screen_rect, TableAt(desc, "faded_container"), FadeAlpha,
                                      kDarkTime, 1);
  dark->Hide();
  dark_ = Attach(dark);
  SetField("faded_container", dark);
  auto ok = engine::Make<engine::Button>("ok_btn");
  ok->SetRect(LayoutFields::RectAt(TableAt(desc, "ok_btn")));
  ok->OnClick([this](const engine::Event&) { onCloseButtonClick(); }, &lifetime());
  ok->Hide();
  ok_btn_ = Attach(ok);
  SetField("ok_btn", ok);
  // Both timers only get their handlers here; `StartEffects` runs them.
  AddTimer(kEmitterTimer).SetHandler([this](engine::Timer&) { onEmitterTimerElapsed(); });
  AddTimer(kZoomTimer).SetHandler([this](engine::Timer&) { onZoomTimerElapsed(); });
  std::shared_ptr<PointerObject> pointer = PointerObject::Make(this, true);
  pointer_ = pointer.get();
  pointer_->SetMouseTransparent(true);
  pointer_->Hide();
  SetField("pointer", pointer);
  auto inner = engine::MakeDialog<TutorialBlackCatsInnerDialog>(TutorialBlackCatsInnerDialog::kId);
  inner_ = Attach(inner);
  SetField(TutorialBlackCatsInnerDialog::kId, inner);
  // This link drives the sequence: the particles, the zoom and the wait for the lit spot begin
  // when the text box has closed, not when the dialog opens.
  inner_->SetOnCloseCallback([this] { StartEffects(); });
}

void TutorialBlackCatsDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  is_opened_ = true;
  engine::PlaySound("int_dialog_open_snd");
  // An instance can be opened more than once, so the dark layer, the tap target and the pointer
  // left from an earlier showing are put away before the text box appears.
  dark_->FadeOut(0);
  dark_->Hide();
  ok_btn_->Hide();
  pointer_->Hide();
  // The box may have been created after the record was set, so it gets the texts again before it
  // opens.
  if (settings_) inner_->SetDialogSettings(Value(settings_));
  inner_->InstantOpen();
}

engine::Point TutorialBlackCatsDialog::EmitterPoint() const {
  TableRef emitter = TableAt(settings_, "emitter");
  const engine::Point pos = LayoutFields::PairAt(emitter, "pos");
  engine::Screen* screen = GetScreen();
  const engine::Point offset = LayoutFields::PairAt(
      TableAt(emitter, "offsets"), Value(screen ? screen->GetId() : std::string()));
  // With `pos` (410, 280) and an offset of (0, -15) for this screen the effect plays at (410,
  // 265). Only the particles use this offset; the zoom and the lit spot work from `pos` alone.
  return Plus(pos, offset);
}

void TutorialBlackCatsDialog::FireEmitter() {
  HiddenBaseScreen* scene = SceneOf(GetScreen());
  TableRef emitter = TableAt(settings_, "emitter");
  const std::string effect = LayoutFields::TextAt(emitter, "effect").value_or("");
  // Without a scene, its view or an effect name nothing is played, so the callers needn't check
  // for them.
  if (!scene || !scene->View() || effect.empty()) return;
  const engine::Point at = EmitterPoint();
  scene->View()->StartParticle(effect, at.x, at.y, std::nullopt);
}

void TutorialBlackCatsDialog::StartEffects() {
  // The text box can also be closed by `OnClosing`, and its callback leads here too. This check
  // keeps a dialog that is closing or not open from starting its timers and the zoom.
  if (!settings_ || !IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  TableRef emitter = TableAt(settings_, "emitter");
  FireEmitter();
  const double interval = LayoutFields::NumberAt(emitter, "interval", 0);
  // The interval is in seconds and the timer runs in milliseconds: 1.5 becomes 1500. With 0 or no
  // interval the effect plays just once.
  if (interval > 0) GetTimer(kEmitterTimer)->Run(interval * 1000);
  if (HiddenBaseScreen* scene = SceneOf(GetScreen()); scene && scene->View()) {
    const engine::Point cat = LayoutFields::PairAt(emitter, "pos");
    scene->View()->ZoomToPointInTime(cat, LayoutFields::NumberAt(settings_, "scale", 1),
                                     LayoutFields::NumberAt(settings_, "scale_time", 0),
                                     std::nullopt);
  }
  // The wait is the fixed `ZoomTime`, not the record's `scale_time`. The spot is worked out from
  // where the view stands when the timer fires, so a zoom still under way then would put it beside
  // the cat; keep the two in step.
  GetTimer(kZoomTimer)->Run(ZoomTime);
}

void TutorialBlackCatsDialog::onEmitterTimerElapsed() {
  FireEmitter();
  // The interval is read anew before each run, so a record set in the meantime changes the pace,
  // and one without an interval ends the repeating.
  const double interval = LayoutFields::NumberAt(TableAt(settings_, "emitter"), "interval", 0);
  if (interval > 0 && IsOpen()) GetTimer(kEmitterTimer)->Run(interval * 1000);
}

void TutorialBlackCatsDialog::onZoomTimerElapsed() {
  HiddenBaseScreen* scene = SceneOf(GetScreen());
  if (!settings_ || !scene || !scene->View()) return;
  // The tap square: twice the radius, centred on the cat point where the zoom put it.
  const engine::Point cat = LayoutFields::PairAt(TableAt(settings_, "emitter"), "pos");
  // The scene point is converted only now, because the zoom has changed where it lies on the
  // screen. The record's `offset` is added after the conversion, so it counts in screen
  // coordinates and isn't scaled by the zoom.
  const engine::Point on_screen = Plus(scene->View()->GetPointLocalToScreen(cat, std::nullopt),
                                       LayoutFields::PairAt(settings_, "offset"));
  const double radius = LayoutFields::NumberAt(settings_, "radius", 50);
  // A point at (500, 300) with the default radius of 50 gives a square from (450, 250), 100 wide
  // and high. The pointer, the aperture and the button share it, so the lit area and the area that
  // takes the tap stay the same.
  const engine::Rect square{on_screen.x - radius, on_screen.y - radius, 2 * radius, 2 * radius};
  pointer_->Initialize(square, PointerObject::left);
  pointer_->Show();
  pointer_->StartAni();
  dark_->SetAperture(square);
  dark_->Show();
  dark_->FadeIn();
  ok_btn_->SetRect(square);
  // The button is hidden until this moment, so a tap can't close the dialog through it before the
  // spot is lit.
  ok_btn_->Show();
}

void TutorialBlackCatsDialog::onCloseButtonClick() {
  // A second tap during the closing is dropped, so the sound and `Close` aren't repeated. The
  // continuation isn't called here but in `OnClosed`.
  if (!IsOpen() || GetViewState() == engine::ViewState::Closing) return;
  engine::PlaySound("notebook_pages_snd");
  Close();
}

void TutorialBlackCatsDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  is_opened_ = false;
  // The cat's effect stops repeating and the lit spot waits for no zoom.
  GetTimer(kEmitterTimer)->Stop();
  GetTimer(kZoomTimer)->Stop();
  // The dialog may be closed while its text box still stands, and the box must go with it. Its
  // close callback is `StartEffects`, so the timers rely on the check there to stay stopped.
  if (inner_->IsOpen()) inner_->InstantClose();
  engine::PlaySound("int_dialog_close_snd");
}

void TutorialBlackCatsDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  // The callback is taken out and the member cleared before the call, so it runs once. The call
  // may open this dialog again with a new callback, which clearing afterwards would wipe out.
  Callback callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
}

}  // namespace qm
