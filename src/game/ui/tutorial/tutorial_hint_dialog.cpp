// The tutorial's hint overlay.
#include "game/ui/tutorial/tutorial_hint_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "engine/zoom_view.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/dialogs/pointer_object.h"
#include "game/ui/tutorial/tutorial_dark_layer.h"
#include "game/ui/tutorial/tutorial_hint_inner_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

constexpr double kPointerOpenMs = 800;
constexpr double kSpriteFadeSeconds = 0.8;
constexpr double kCloseMs = 500;
constexpr const char* kEmitterTimer = "emitter_timer";

// The text of an id of the string table's tutorial section; a text that is no id there (one a
// step has filled in) stays as it is.
std::string TutorialText(const std::string& id) {
  const TableRef& table = GetStringTable();
  const Value section = table ? table->RawGet(Value("tutorial")) : Value();
  if (section.IsTable())
    if (std::optional<std::string> text = section.AsTable()->RawGet(Value(id)).String())
      return *text;
  return id;
}

Tutorial::HintRect HintRectOf(const engine::Rect& r) {
  return {r.x, r.y, r.w, r.h};
}

engine::Rect RectOf(const Tutorial::HintRect& r) {
  return {r.x, r.y, r.w, r.h};
}

// The nearest zoom view above the widget, or none.
engine::ZoomView* ZoomViewAbove(const engine::Widget& widget) {
  for (engine::Widget* up = widget.parent(); up; up = up->parent())
    if (auto* zoom = dynamic_cast<engine::ZoomView*>(up)) return zoom;
  return nullptr;
}

// The scene the hint stands over, when its screen is one.
HOScene* SceneOf(engine::Screen* screen) {
  if (!screen || screen->GetType() != "hidden") return nullptr;
  return dynamic_cast<HOScene*>(screen);
}

}  // namespace

TutorialHintDialog::TutorialHintDialog(std::string id) : engine::Dialog(std::move(id)) {
  SetModal(false);
  // It shows at once (its layers fade by themselves) and fades out as it closes.
  SetCloseTransform(AlphaFrames(1, 0, kCloseMs));
}

TutorialHintDialog* TutorialHintDialog::OpenInstance(engine::Screen* screen, const Value& settings,
                                                     const ControlPlace& control,
                                                     const ControlPlace& button,
                                                     Callback callback) {
  Assert(screen != nullptr);
  TutorialHintDialog* dialog = CreateInstance(screen);
  dialog->Open(settings, control, button, callback ? std::move(callback) : Callback([] {}));
  return dialog;
}

void TutorialHintDialog::CloseInstance(engine::Screen* screen) {
  Assert(screen != nullptr);
  if (TutorialHintDialog* dialog = GetInstance(screen)) dialog->OnCancelBtnClick();
}

bool TutorialHintDialog::IsInstanceOpened(engine::Screen* screen) {
  Assert(screen != nullptr);
  TutorialHintDialog* dialog = GetInstance(screen);
  return dialog && dialog->IsDialogOpened();
}

void TutorialHintDialog::ShowcaseOpenInstance(engine::Screen& screen) {
  TableRef record = Table::New();
  const UI::ScreenSize size = UI::GetScreenSize();
  record->Set("radius", Value(size.height / 20));
  record->Set("offset",
              Value(LayoutFields::ListOf(engine::Point{size.width / 2, size.height * 0.75})));
  record->Set("direction", Value("down"));
  record->Set("title", Value(GetString("tutorial", "tutorial_hint_showcase_title")));
  record->Set("text", Value(GetString("tutorial", "tutorial_hint_showcase_text")));
  record->Set("hint_text", Value(GetString("tutorial", "tutorial_hint_showcase_hint")));
  record->Set("show_ok_btn", Value(true));
  OpenInstance(&screen, Value(record), nullptr, nullptr);
}

TutorialHintDialog* TutorialHintDialog::OpenHelpCard(engine::Screen* screen,
                                                     const TableRef& settings) {
  Assert(screen != nullptr);
  TableRef card = settings ? DeepCopy(settings) : Table::New();
  const UI::ScreenSize size = UI::GetScreenSize();
  card->Set("offset", Value(LayoutFields::ListOf(engine::Point{size.width / 2, size.height / 2})));
  ResolveTextFields(card);
  return OpenInstance(screen, Value(card), nullptr, nullptr);
}

void TutorialHintDialog::Create() {
  TableRef layout = DeepCopy(RequireUnit(kLayoutUnit));
  UI::CreateEx(this, layout);
}

void TutorialHintDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const double width = LayoutFields::NumberAt(desc, "screen_width", rect().w);
  const double height = LayoutFields::NumberAt(desc, "screen_height", rect().h);
  const engine::Rect screen_rect{0, 0, width, height};

  // 1. The dark layer with its see-through spot.
  TableRef faded = TableAt(desc, "faded_container");
  auto dark = Tutorial::MakeDarkLayer(screen_rect, faded, Tutorial::FadeAlpha, kDarkTime, 0);
  dark->SetAperture(LayoutFields::RectAt(faded, "aperture"));
  dark->Hide();
  dark_ = Attach(dark);
  SetField("faded_container", dark);

  // 2. The sprite layer, for a hint that asks for a sprite in place of the dark.
  auto sprite = engine::Make<engine::Image>("faded_img", "dialog_panel_small_spr");
  sprite->SetRect(LayoutFields::RectAt(TableAt(desc, "faded_img")));
  sprite->Hide();
  sprite_layer_ = Attach(sprite);
  SetField("faded_img", sprite);

  // 3. The text box, closed.
  auto inner = engine::MakeDialog<TutorialHintInnerDialog>("inner_dialog");
  inner_ = Attach(inner);
  SetField("inner_dialog", inner);
  inner_->SetCallback([this] { OnCancelBtnClick(); });
  const engine::Point pos = LayoutFields::PairAt(TableAt(desc, "hint_dlg"), "pos");
  const engine::Point shift = LayoutFields::PairAt(TableAt(desc, "back_img"), "offset");
  const engine::Point size =
      LayoutFields::PairAt(TableAt(desc, "back_img"), "size", inner_->LayoutSize());
  inner_->SetInnerDialogSettings(nullptr, {pos.x + shift.x, pos.y + shift.y}, size);
  placement_.box = {pos.x + shift.x, pos.y + shift.y, size.x, size.y};

  // 4. The forwarding button over the lit spot.
  auto cancel = engine::Make<engine::Button>("cancel_btn");
  cancel_btn_ = Attach(cancel);
  SetField("cancel_btn", cancel);
  cancel_btn_->AddListener(
      engine::kEventTouchDown, [this](const engine::Event&) { OnCancelBtnDown(); }, &lifetime());
  cancel_btn_->AddListener(
      engine::kEventTouchUp, [this](const engine::Event&) { OnCancelBtnUp(); }, &lifetime());
  cancel_btn_->OnClick([this](const engine::Event&) { OnCancelBtnClick(); }, &lifetime());
  cancel_btn_->Hide();

  // 5. The pointer, looping, first on the layout's target.
  std::shared_ptr<PointerObject> pointer = PointerObject::Make(this, true);
  pointer_ = pointer.get();
  pointer_->SetMouseTransparent(true);  // the tap goes to the button under it
  SetField("pointer", pointer);
  pointer_->Initialize(LayoutFields::RectAt(TableAt(desc, "pointer_target")), PointerObject::down);
  pointer_->Hide();

  // 6. The timer that repeats the particle emitter.
  AddTimer(kEmitterTimer).SetHandler([this](engine::Timer&) { FireEmitter(); });
}

void TutorialHintDialog::Open(const Value& settings, const ControlPlace& control_place,
                              const ControlPlace& button_place, Callback callback) {
  engine::Widget* control = control_place.control();
  TableRef given = settings.IsTable() ? settings.AsTable() : nullptr;
  Assert(given != nullptr);
  // The texts of the record are ids of the string table's tutorial section or texts as they
  // are (the data check finds an id the table lacks); the stored record keeps its ids.
  TableRef record = DeepCopy(given);
  for (const char* key : {"text", "hint_text", "title"})
    if (std::optional<std::string> id = record->Get(key).String())
      record->Set(key, Value(TutorialText(*id)));
  // 1. The record, the forwarded button, the callback and its timing.
  settings_ = record;
  pressed_btn_ = button_place;
  control_ = control_place;
  callback_ = callback ? std::move(callback) : Callback([] {});
  back_button_close_ = record->Get("back_button_close").Bool();
  if (!back_button_close_) back_button_close_ = false;

  // 2. The lit centre: the control's position, from the zoom view's content on a town map.
  std::optional<Tutorial::HintRect> control_rect;
  if (control) {
    engine::Rect r = control->rect();
    engine::Screen* screen = GetScreen();
    if (Truthy(record->Get("zoom")) && screen && screen->GetType() == "adventure") {
      if (ZoomViewAbove(*control)) {
        // Where the map shows the control once a zoom that runs has ended: a step may light it
        // while the map still turns to it.
        const engine::Point a = engine::WidgetToStagePointAtRest(*control, {r.x, r.y});
        const engine::Point b = engine::WidgetToStagePointAtRest(*control, {r.x + r.w, r.y + r.h});
        r = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
      }
    }
    control_rect = HintRectOf(r);
  }
  // 3 to 8. The spot, the box, the pointer, the layers and the button.
  std::string direction = record->Get("direction").String().value_or("");
  const Tutorial::PointerSize pointer{pointer_->GetWidth(direction),
                                      pointer_->GetHeight(direction)};
  const engine::Point box_size = inner_->LayoutSize();
  // The text box stays where the screen shows it whole, clear of a notch.
  const UI::ScreenSize screen_size = UI::GetScreenSize();
  const UI::SafeAreaMargins safe = UI::GetSafeAreaMargins();
  const Tutorial::HintRect fit{safe.left, safe.top, screen_size.width - safe.left - safe.right,
                               screen_size.height - safe.top - safe.bottom};
  placement_ = Tutorial::PlaceHint(*record, control_rect, box_size.x, box_size.y, pointer, fit);
  for (const TableRef& into : {record, given}) {
    into->Set("pos",
              Value(LayoutFields::ListOf(engine::Point{placement_.box.x, placement_.box.y})));
    into->Set("size",
              Value(LayoutFields::ListOf(engine::Point{placement_.box.w, placement_.box.h})));
  }
  inner_->SetInnerDialogSettings(record, {placement_.box.x, placement_.box.y},
                                 {placement_.box.w, placement_.box.h});
  if (IsOpen() && GetViewState() != engine::ViewState::Closing) {
    // Open already: the new hint takes the old one's place.
    Apply();
    inner_->OpenDialogIfNeeded();
    return;
  }
  // 10. The platform opens it, which runs the opening hook.
  engine::Dialog::Open();
}

void TutorialHintDialog::Apply() {
  const Tutorial::HintPlacement& p = placement_;
  // The pointer against the lit rectangle; a "center" hint leaves it where it was.
  if (p.pointer_target) {
    pointer_->SetPosDelta(0);
    pointer_->Initialize(RectOf(*p.pointer_target), Tutorial::DirectionName(p.direction));
  }
  // The layers.
  if (p.sprite) {
    dark_->FadeOut(0);
    dark_->Hide();
    sprite_layer_->SetSprite(*p.sprite);
    sprite_layer_->Show();
  } else if (p.show_dark) {
    dark_->Show();
    dark_->SetAperture(RectOf(p.aperture));
    sprite_layer_->Hide();
  } else {
    dark_->FadeOut(0);
    dark_->Hide();
    sprite_layer_->Hide();
  }
  // The forwarding button on the spot.
  cancel_btn_->SetRect(RectOf(p.button));
  cancel_btn_->Show();
  // The emitter.
  GetTimer(kEmitterTimer)->Stop();
  if (settings_->Get("emitter").IsTable()) StartEmitter();
}

void TutorialHintDialog::OnOpening() {
  engine::Dialog::OnOpening();
  is_opened_ = true;
  Apply();
  if (HOScene* scene = SceneOf(GetScreen())) scene->TutorialHintShown(true);
  if (dark_->IsVisible()) {
    dark_->FadeOut(0);
    dark_->FadeIn();
  }
  inner_->OpenDialogIfNeeded();
  if (placement_.show_pointer) {
    pointer_->Show();
    pointer_->StartAni();
    if (engine::Image* image = pointer_->image()) {
      image->StopTransforms();
      engine::KeyFrameTransform show;
      show.frames = {
          {0, 0, 0, 1, 1, 0, 0}, {500, 0, 0, 1, 1, 0, 0}, {kPointerOpenMs, 0, 0, 1, 1, 0, 1}};
      image->RunTransform(show);
    }
  } else {
    pointer_->StopAni();
    pointer_->Hide();
  }
  if (sprite_layer_->IsVisible()) {
    sprite_layer_->SetAlpha(0);
    sprite_layer_->RunAlphaTransform(0, 1, kSpriteFadeSeconds * 1000);
  }
  ScriptBaseDialog::AddDialogToOpenedQueue(this);
}

engine::Button* TutorialHintDialog::ForwardedButton() const {
  return dynamic_cast<engine::Button*>(pressed_btn_.control());
}

void TutorialHintDialog::OnCancelBtnDown() {
  if (engine::Widget* button = pressed_btn_.control())
    button->OnTouchDown(button->x() + 2, button->y() + 2);
}

void TutorialHintDialog::OnCancelBtnUp() {
  if (engine::Widget* button = pressed_btn_.control()) button->OnTouchCancel();
}

void TutorialHintDialog::OnCancelBtnClick() {
  // A second tap while the overlay closes runs nothing twice.
  if (!is_opened_) return;
  OnCancelBtnUp();
  const Tutorial::CallbackTiming timing = Tutorial::CallbackTimingOf(*settings_);
  Callback callback = callback_;
  if (timing == Tutorial::CallbackTiming::AfterClose) after_close_ = callback;
  Close();
  if (timing == Tutorial::CallbackTiming::OnTap) callback();
  engine::PlaySound(kClickSound);
}

void TutorialHintDialog::OnClosing() {
  engine::Dialog::OnClosing();
  is_opened_ = false;
  const std::optional<std::string> log_id =
      settings_ ? settings_->Get("log_id").String() : std::nullopt;
  if (log_id && !log_id->empty()) KalvoLogTutorialStageComplete(log_id);
  ScriptBaseDialog::RemoveDialogFromOpenedQueue(this);
}

void TutorialHintDialog::OnClosed() {
  engine::Dialog::OnClosed();
  if (HOScene* scene = SceneOf(GetScreen())) scene->TutorialHintShown(false);
  dark_->FadeOut(0);
  dark_->Hide();
  cancel_btn_->Hide();
  pointer_->StopAni();
  inner_->InstantClose();
  // The emitter belongs to the hint: it stops with it.
  GetTimer(kEmitterTimer)->Stop();
  Callback callback = std::move(after_close_);
  after_close_ = nullptr;
  if (callback) callback();
}

void TutorialHintDialog::StartEmitter() {
  FireEmitter();
}

void TutorialHintDialog::FireEmitter() {
  TableRef emitter = settings_ ? LayoutFields::TableAt(settings_, "emitter") : nullptr;
  if (!emitter) return;
  if (HOScene* scene = SceneOf(GetScreen())) {
    const engine::Point at = LayoutFields::PairAt(emitter, "pos");
    if (MagicParticleLayer* layer = scene->GetMagicParticleLayer())
      layer->startParticle(LayoutFields::TextAt(emitter, "effect"), at.x, at.y);
  }
  const double interval = LayoutFields::NumberAt(emitter, "interval", 0);
  if (interval > 0) GetTimer(kEmitterTimer)->Run(interval * 1000);
}

}  // namespace qm
