// A hidden-object scene's tutorial presenter.
#include "game/ui/screens/ho/tutorial_ho_stages.h"
#include "game/ui/screens/ho/scene_piece_sprites.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "engine/field_path.h"
#include "engine/zoom_view.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/ui.h"
#include "game/profile/tutorial/tutorial_stage_ids.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/ui/screens/bonuses/bonus.h"
#include "game/ui/screens/combo/combo_points_panel.h"
#include "game/ui/screens/combo/combo_progress_panel.h"
#include "game/ui/screens/ho/bonus_button_container.h"
#include "game/ui/screens/ho/hidden_base_screen.h"
#include "game/ui/screens/ho/ho_bonuses_panel.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/zoom_override.h"
#include "game/ui/screens/results/ho_complete_dialog.h"
#include "game/ui/tutorial/tutorial_find_the_rest_items_dialog.h"

namespace qm {

namespace {

// Delays in milliseconds: from entering the first visit to its hint, from finding the visit
// already completed to processing that, and from the zoom of the combo stage to its piece hint.
constexpr double kEnterMs = 1000;
constexpr double kWaitMs = 1000;
constexpr double kPieceHintMs = 1000;
TableRef RecordOf(const Value& record) {
  // No copy is made here, so this suits steps that only read the settings. Steps that change the
  // record, such as its offset, must start from CopyOf.
  return record.IsTable() ? record.AsTable() : nullptr;
}

// A copy of the record for the layout in use; none for none.
TableRef CopyOf(const Value& record) {
  return RecordOf(Tutorial::HintForLayout(record));
}

// A null record, a missing key and a value that is not a string all give an empty string.
std::string TextOf(const TableRef& record, const char* key) {
  return record ? record->Get(key).String().value_or("") : std::string();
}

// Moves the record's `offset` by `shift`, in place.
void AddToOffset(const TableRef& record, engine::Point shift) {
  const engine::Point offset = LayoutFields::PairAt(record, "offset");
  record->Set("offset",
              Value(LayoutFields::ListOf(engine::Point{offset.x + shift.x, offset.y + shift.y})));
}

std::vector<std::string> IdsOf(const Value& list) {
  std::vector<std::string> ids;
  // Entries that are not strings are dropped, and a value that is not a table gives an empty list.
  if (const Table* t = list.TablePtr())
    for (const Value& id : t->ListPart())
      if (id.IsString()) ids.push_back(id.AsString());
  return ids;
}

// The hint item of the stage at the cursor (its `settings`), or none.
std::optional<std::string> HintItem() {
  const Value settings = Tutorial::getStageSettingsItem("settings");
  return settings.IsTable() ? settings.AsTable()->Get("hint_item").String() : std::nullopt;
}

double CentredAlignmentX() {
  return UI::GetAlignmentOffset().x;
}

double RightAlignmentX() {
  // The small table exists only to ask for the shift of a right-aligned layout.
  return UI::GetAlignmentOffset(Table::Map({{"alignment", "RIGHT"}})).x;
}

void Feed(std::string_view action, HiddenBaseScreen* scene) {
  Tutorial::processAction(action, scene);
}

}  // namespace

// A null scene throws before anything is allocated. The emitters are made in a second step, once a
// shared pointer owns the presenter, and they are attached to the scene's panels and not to the
// presenter.
std::shared_ptr<TutorialHOStages> TutorialHOStages::Make(HiddenBaseScreen* scene) {
  if (!scene) throw GameError("No screen given");
  std::shared_ptr<TutorialHOStages> stages(new TutorialHOStages(scene));
  stages->CreateEmitters();
  return stages;
}

TutorialHOStages::TutorialHOStages(HiddenBaseScreen* scene) : engine::Widget(kId), scene_(scene) {
  if (!scene_) throw GameError("No screen given");
  // Both timers are only prepared here and are started by their stages. Each handler clears itself
  // when it fires, so each does its work once per presenter.
  tutorial_timer_ = &AddTimer("tutorial_timer");
  tutorial_timer_->SetHandler([this](engine::Timer&) { onEnterFinishedTutorial(); });
  wait_timer_ = &AddTimer("wait_timer");
  wait_timer_->SetHandler([this](engine::Timer&) { onWaitTimerElapsed(); });
}

void TutorialHOStages::CreateEmitters() {
  combo_tutorial_pb1_ = CreateEmitter("combo_tutorial_pb1", scene_->GetComboPointsPanel());
  combo_tutorial_pb2_ = CreateEmitter("combo_tutorial_pb2", scene_->GetComboProgressPanel());
}

// One id serves as the widget id, the effect name and the key of the entry in the scene's
// description. Without the panel there is no emitter, and RunEmitter accepts null.
engine::ParticleEmitter* TutorialHOStages::CreateEmitter(const std::string& id,
                                                         engine::Widget* panel) {
  if (!panel) return nullptr;
  const TableRef entry = LayoutFields::TableOrEmpty(scene_->GetDesc(), id);
  const engine::Point at = LayoutFields::PairAt(entry, "position");
  auto emitter = engine::Make<engine::ParticleEmitter>(id);
  emitter->SetEffect(id, true);
  emitter->SetScale(LayoutFields::NumberAt(entry, "scale", 1));
  // The emitter is placed as a point with no size, and only its x follows the screen's alignment.
  emitter->SetRect(at.x + UI::GetAlignmentOffset(scene_->GetDesc()).x, at.y, 0, 0);
  return panel->Attach(emitter);
}

// ---------------------------------------------------------------- shared mechanics

void TutorialHOStages::LockScreen(bool lock) {
  scene_->LockScreen(lock);
}

void TutorialHOStages::SetEnableBonusInTutorial() {
  // The hint bonus is the only one left enabled. The button states are refreshed last so that they
  // reflect both changes above.
  scene_->Visit().EnableTutorial(true);
  if (HOBottomPanel* panel = scene_->GetBottomPanel())
    panel->SetEnabledTutorialBonuses({std::string(GameBonusId::HINT)});
  scene_->UpdateAllBonusState();
}

void TutorialHOStages::StopSceneClock() {
  // The clock loses its handler, so its ticks no longer do anything to the scene. The timer itself
  // is not stopped here.
  if (engine::Timer* clock = scene_->GetTimer()) clock->SetHandler(nullptr);
}

// The common start of a guided step. Steps that first show something pass true, and steps that
// wait for the player's own taps pass false.
void TutorialHOStages::PrepareScreenForTutorial(bool b_lock_screen) {
  SetEnableBonusInTutorial();
  StopSceneClock();
  LockScreen(b_lock_screen);
}

void TutorialHOStages::PlaceStageItems() {
  const std::vector<std::string> items = IdsOf(Tutorial::getStageSettingsItem("search_items"));
  // A stage without a list leaves the items already placed as they are, instead of clearing them.
  if (!items.empty()) scene_->Visit().SetTutorialPlacedItems(items);
}

void TutorialHOStages::PlaceSecondSceneItems() {
  // The combo steps share this one named list, whatever the settings of the stage at the cursor
  // say.
  scene_->Visit().SetTutorialPlacedItems(Tutorial::SearchItems("SecondHoScene"));
}

void TutorialHOStages::PauseComboTimer(bool paused) {
  if (ComboProgressPanel* panel = scene_->GetComboProgressPanel()) panel->PauseTimer(paused);
}

void TutorialHOStages::RunEmitter(engine::ParticleEmitter* emitter, bool on) {
  if (!emitter) return;
  if (on)
    emitter->Start();
  else
    emitter->Stop();
}

engine::Point TutorialHOStages::ScreenPointOf(engine::Point in_picture) const {
  HOModeContainer* view = scene_->View();
  // The result depends on the zoom at the moment of the call, so callers must move the view before
  // they ask. Without a view the picture's own coordinates come back.
  return view ? view->GetPointLocalToScreen(in_picture, 1) : in_picture;
}

void TutorialHOStages::ShowHint(const TableRef& record, engine::Widget* control,
                                engine::Widget* button, TutorialHintDialog::Callback callback) {
  // With no record nothing opens and the callback never runs, so a stage that moves on through its
  // callback does not move on from here.
  if (!record) return;
  TutorialHintDialog::OpenInstance(scene_, Value(record), control, button, std::move(callback));
}

// The record's offset is taken as relative to the piece and is changed in place, so a copy is
// needed: {10, -20} with the piece at {400, 300} on screen becomes {410, 280}. Neither the record
// nor the piece may be null.
void TutorialHOStages::ShowPieceHint(const TableRef& record, const std::shared_ptr<Piece>& piece,
                                     std::function<void()> after_find) {
  AddToOffset(record, ScreenPointOf(piece->GetCenter()));
  std::weak_ptr<Piece> alive = piece;
  ShowHint(record, nullptr, nullptr, [this, alive, after_find = std::move(after_find)] {
    // A piece that is gone by now gets no click, but `after_find` still runs, so locks and timers
    // are restored either way.
    if (std::shared_ptr<Piece> p = alive.lock()) scene_->onPieceClicked(p.get());
    after_find();
  });
}

HOCompleteDialog* TutorialHOStages::ResultDialog() const {
  return HOCompleteDialog::GetInstance(scene_);
}

// The record's text under `key` is a field path inside the result dialog. No dialog, no text and
// an unresolved path all give null.
engine::Widget* TutorialHOStages::ResultDialogField(const TableRef& record, const char* key) const {
  const std::string name = TextOf(record, key);
  HOCompleteDialog* dialog = ResultDialog();
  if (!dialog || name.empty()) return nullptr;
  return engine::ResolveFieldPath(dialog, name);
}

void TutorialHOStages::CloseResultDialog() {
  if (HOCompleteDialog* dialog = ResultDialog()) dialog->onCancelBtnClick();
}

// ---------------------------------------------------------------- the first guided visit

void TutorialHOStages::onFirstHoItemTutorial() {
  // The visit starts locked, the items are placed, and the hint follows when the timer fires after
  // 1000 ms.
  PrepareScreenForTutorial(true);
  PlaceStageItems();
  tutorial_timer_->Run(kEnterMs);
}

void TutorialHOStages::onEnterFinishedTutorial() {
  tutorial_timer_->SetHandler(nullptr);
  LockScreen(true);
  TableRef record = CopyOf(Tutorial::getHintDialogSettings(1));
  std::shared_ptr<Piece> piece =
      record ? scene_->Visit().GetPieceById(TextOf(record, "search_id")) : nullptr;
  // Without a record or its piece there is nothing to light, so the piece is reported as found.
  // Otherwise the stage would wait for a tap that cannot come.
  if (!piece) {
    Feed(Tutorial::Action_HOPieceFound, scene_);
    return;
  }
  // The zoom comes first because ShowPieceHint measures the piece's place on screen under the
  // current zoom.
  if (record->Get("scroll_to").IsTable())
    if (HOModeContainer* view = scene_->View())
      view->ZoomToPoint(LayoutFields::PairAt(record, "scroll_to"), view->GetHOContainerScale());
  ShowPieceHint(record, piece, [this] { LockScreen(true); });
}

void TutorialHOStages::onFirstHOBonusHintTutorial() {
  PrepareScreenForTutorial(true);
  TableRef record = CopyOf(Tutorial::getHintDialogSettings(1));
  if (!record) return;
  AddToOffset(record, {UI::GetAlignmentOffset(scene_->GetDesc()).x, 0});
  engine::Widget* button = nullptr;
  HOBottomPanel* panel = scene_->GetBottomPanel();
  // Each step down to the button may be missing. The hint then opens with no button instead of
  // failing.
  if (panel && panel->bonuses_panel())
    if (BonusButtonContainer* holder =
            panel->bonuses_panel()->GetBonusContainer(TextOf(record, "control_id")))
      button = holder->GetField(TextOf(record, "click_btn_id"));
  LockScreen(false);
  // The item is read now, while the cursor is on this stage, and kept by value for the callback.
  const std::optional<std::string> hint_item = HintItem();
  ShowHint(record, nullptr, button, [this, hint_item] { UseHintBonusOn(hint_item); });
}

void TutorialHOStages::UseHintBonusOn(const std::optional<std::string>& item) {
  const std::string hint_id(GameBonusId::HINT);
  bool activated = false;
  if (HOBottomPanel* panel = scene_->GetBottomPanel()) {
    Bonus* hint = panel->GetBonusById(hint_id);
    if (hint && hint->IsCanBeActivated()) {
      // The search is narrowed to the stage's item before Activate, because the bonus must already
      // see that limit when it runs.
      if (item) scene_->Visit().SetTutorialSearchItems(std::vector<std::string>{*item});
      activated = hint->Activate();
    }
    // The panel hears of the attempt with either result, and the stage is told below that the hint
    // closed even when the bonus did not activate.
    panel->onTryActivateBonus(hint_id, activated);
    panel->UpdateCounters();
  }
  Feed(Tutorial::Action_HintDialogClosed, scene_);
}

void TutorialHOStages::onWaitForFirstItemFoundTutorial() {
  PrepareScreenForTutorial(false);
  if (const std::optional<std::string> item = HintItem())
    scene_->Visit().SetTutorialSearchItems(std::vector<std::string>{*item});
  // This reads back the mark that onWaitForFirstItemFoundTutorial_Click saved. Without the mark
  // the stage simply waits for the tap.
  const Value saved = User::getStageSpecificDataTable();
  if (saved.IsTable() && IsTrue(saved.AsTable()->Get("item_clicked"))) {
    // The game closed between the tap on the item and its arrival in the list.
    Feed(Tutorial::Action_HOPieceFound, scene_);
    scene_->Visit().SetTutorialSearchItems(std::nullopt);
  }
}

void TutorialHOStages::onWaitForFirstItemFoundTutorial_Click() {
  // The tap is saved before the piece reaches the list, so a restart in between can still finish
  // the stage.
  User::saveStageSpecificDataTable(Value(Table::Map({{"item_clicked", true}})));
  scene_->Visit().SetTutorialSearchItems(std::nullopt);
  LockScreen(true);
}

void TutorialHOStages::onFirstItemFoundDialogTutorial() {
  PrepareScreenForTutorial(true);
  TutorialFindTheRestItemsDialog::OpenInstance(scene_);
}

void TutorialHOStages::onWaitForFirstAllItemFoundTutorial() {
  PrepareScreenForTutorial(false);
  // If everything is already found when this stage starts, no further find will complete the
  // scene, so the timer does it after 1000 ms.
  if (scene_->Visit().isCompleted()) wait_timer_->Run(kWaitMs);
}

void TutorialHOStages::onWaitTimerElapsed() {
  wait_timer_->SetHandler(nullptr);
  scene_->processCompleted();
}

// ---------------------------------------------------------------- the second guided visit

void TutorialHOStages::SecondHOOnComboTutorialStart() {
  // This leaves the screen lock as it is, unlike PrepareScreenForTutorial.
  SetEnableBonusInTutorial();
  PlaceStageItems();
  StopSceneClock();
}

void TutorialHOStages::SecondHOComboHint() {
  SetEnableBonusInTutorial();
  PlaceSecondSceneItems();
  // The combo must not run out while the player reads. It stays paused until the callback of the
  // piece hint resumes it.
  PauseComboTimer(true);
  if (ComboProgressPanel* panel = scene_->GetComboProgressPanel())
    panel->UpdateFuseTutorialPosition();
  // This emitter keeps running across the zoom stage and is stopped in SecondHOComboPieceHint.
  RunEmitter(combo_tutorial_pb1_, true);
  if (TableRef record = CopyOf(Tutorial::getHintDialogSettings(1))) {
    // The score panel keeps to the screen's left edge, clear of a notch, on every width.
    AddToOffset(record, {UI::GetSafeAreaMargins().left, 0});
    HiddenBaseScreen* scene = scene_;
    ShowHint(record, nullptr, nullptr, [scene] { Feed(Tutorial::Action_HintDialogClosed, scene); });
  }
  LockScreen(true);
}

void TutorialHOStages::SecondHOComboUnzoomScreen() {
  SetEnableBonusInTutorial();
  const TableRef record = RecordOf(Tutorial::getHintDialogSettings(1));
  // The record is only read here, so it is not copied. Where it names no scale, the view keeps the
  // scale it has.
  if (record && record->Get("scroll_to").IsTable())
    if (HOModeContainer* view = scene_->View())
      view->ZoomToPointInTime(LayoutFields::PairAt(record, "scroll_to"),
                              LayoutFields::NumberAt(record, "scale", view->GetHOContainerScale()),
                              LayoutFields::NumberAt(record, "scale_time", 0), 1);
  // The timer runs even when there was nothing to scroll to, since it is what leads on to the
  // piece hint.
  engine::Timer& timer = AddTimer("tutorial_timer_2");
  timer.SetHandler([this](engine::Timer&) { SecondHOComboPieceHint(); });
  timer.Run(kPieceHintMs);
}

// The search does not stop at a match, so the last free piece wins: if items A and B each have
// one, in that order, B's is returned. Null means that no listed piece is left.
std::shared_ptr<Piece> TutorialHOStages::NextSecondScenePiece() const {
  const std::vector<std::string> ids = Tutorial::SearchItems("SecondHoScene");
  std::shared_ptr<Piece> chosen;
  for (const std::shared_ptr<SearchItem>& item : scene_->Visit().GetSearchItems()) {
    if (std::find(ids.begin(), ids.end(), item->GetId()) == ids.end()) continue;
    for (const auto& [id, piece] : item->GetPieces()) {
      const PieceState state = piece->GetState();
      // A piece on its way into the list is found already.
      if (state != PieceState::Found && state != PieceState::Moving) chosen = piece;
    }
  }
  return chosen;
}

// Both corners are converted and then put in order. A centre of {100, 100} and a size of {40, 20}
// give corners {80, 90} and {120, 110}; at twice the scale with no shift the box is {160, 180, 80,
// 40}. Without sprites the box shrinks to a point.
engine::Rect TutorialHOStages::ScreenBoxOf(const Piece& piece) const {
  const ScenePieceSprites* sprites = scene_->PieceSprites();
  const engine::Point c = piece.GetCenter();
  const engine::Point size = sprites ? sprites->Of(piece).GetSize() : engine::Point{};
  const engine::Point a = ScreenPointOf({c.x - size.x / 2, c.y - size.y / 2});
  const engine::Point b = ScreenPointOf({c.x + size.x / 2, c.y + size.y / 2});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TutorialHOStages::BringClearOfPanels(HOModeContainer& view, const Piece& piece) {
  // The clear area is cut down to the part that the zoom view covers. If the two do not overlap,
  // the zero limits keep the width and height from going negative.
  engine::Rect clear = scene_->PictureClearArea();
  if (const engine::ZoomView* zoom = view.zoom_container()) {
    const engine::Rect& r = zoom->rect();
    const double x0 = std::max(clear.x, r.x), y0 = std::max(clear.y, r.y);
    const double x1 = std::min(clear.Right(), r.Right()), y1 = std::min(clear.Bottom(), r.Bottom());
    clear = {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
  }
  auto inside = [&clear](const engine::Rect& box) {
    return box.x >= clear.x && box.y >= clear.y && box.Right() <= clear.Right() &&
           box.Bottom() <= clear.Bottom();
  };
  // A piece already in the clear leaves the player's view where it is.
  if (inside(ScreenBoxOf(piece))) return;
  // The view turns to the piece, so that it stands in the middle of the clear band; where the
  // picture's edge keeps it from there (a piece at the picture's top, under the panels of a wide
  // screen that shows a band of the picture), the view zooms in step by step until it is clear.
  const engine::Point centre = piece.GetCenter();
  const engine::Point middle = clear.Center();
  const double from = view.GetHOContainerScale();
  const double to = view.zoom_container() ? view.zoom_container()->max_scale() : from;
  constexpr int kSteps = 8;
  // There are nine passes, the first at the present scale: from 1 to 3 they use 1, 1.25, 1.5 and
  // so on up to 3. If none brings the piece clear, the view stays as the last pass left it.
  for (int step = 0; step <= kSteps; ++step) {
    const double scale = from + (to - from) * step / kSteps;
    view.ZoomToPoint(centre, scale);
    // The view's screen pixels for one of the picture's, to move the piece onto the middle.
    const engine::Point at = ScreenPointOf(centre);
    const engine::Point next = ScreenPointOf({centre.x + 1, centre.y + 1});
    // The scale on screen is measured, not assumed. With the piece at y 100, the middle at 300 and
    // 2 screen pixels per picture pixel, the view aims (300 - 100) / 2 = 100 picture pixels
    // higher, which brings the piece down onto the middle. The check below prevents a division by
    // zero.
    const double kx = next.x - at.x, ky = next.y - at.y;
    if (kx > 0 && ky > 0)
      view.ZoomToPoint({centre.x - (middle.x - at.x) / kx, centre.y - (middle.y - at.y) / ky},
                       scale);
    if (inside(ScreenBoxOf(piece))) return;
  }
}

void TutorialHOStages::SecondHOComboPieceHint() {
  PlaceSecondSceneItems();
  TableRef record = CopyOf(Tutorial::getHintDialogSettings(1));
  PauseComboTimer(true);
  std::shared_ptr<Piece> piece = NextSecondScenePiece();
  // A missing piece is an error here, whereas onEnterFinishedTutorial reports it as found and goes
  // on.
  if (!piece) throw GameError("\n\nCan't find tutorial piece");
  // This must come before ShowPieceHint, which fixes the spot from where the piece then stands.
  if (HOModeContainer* view = scene_->View()) BringClearOfPanels(*view, *piece);
  if (record) {
    // The record names the thing it lights.
    record->Set("search_id", Value(piece->GetSearchId()));
    ShowPieceHint(record, piece, [this] { PauseComboTimer(false); });
  }
  SetEnableBonusInTutorial();
  RunEmitter(combo_tutorial_pb1_, false);
}

void TutorialHOStages::SecondHOComboInfoHint() {
  PlaceSecondSceneItems();
  PauseComboTimer(true);
  RunEmitter(combo_tutorial_pb2_, true);
  if (TableRef record = CopyOf(Tutorial::getHintDialogSettings(1))) {
    AddToOffset(record, {CentredAlignmentX(), 0});
    // The pause and the emitter started above are undone only on the answer, after the stage has
    // been told that the hint closed.
    ShowHint(record, nullptr, nullptr, [this] {
      Feed(Tutorial::Action_HintDialogClosed, scene_);
      PauseComboTimer(false);
      RunEmitter(combo_tutorial_pb2_, false);
    });
  }
  // Passing false lifts the lock that SecondHOComboHint set.
  PrepareScreenForTutorial(false);
  SetEnableBonusInTutorial();
}

void TutorialHOStages::SecondHOStartWaitForAllItemFound() {
  SecondHOOnComboTutorialStart();
}

void TutorialHOStages::onFirstAllItimesFoundDlgHintTutorial() {
  const TableRef record = RecordOf(Tutorial::getHintDialogSettings(1));
  // The hint lights one part of the result dialog and takes its tap on another. Both are named by
  // the record, and the answer closes the dialog.
  ShowHint(record, ResultDialogField(record, "control_id"),
           ResultDialogField(record, "click_btn_id"), [this] { CloseResultDialog(); });
}

// ---------------------------------------------------------------- the stamp and the scene clock

void TutorialHOStages::SecondHOOnStampShowHint() {
  // The action is fed before the settings and the current stage are read, so any change it makes
  // to them is already in effect below.
  Feed(Tutorial::Action_StartStampTutorial, scene_);
  TableRef record = CopyOf(Tutorial::getHintDialogSettings(1));
  if (!record) return;
  const std::string stamp_id = TextOf(record, "search_id");
  std::shared_ptr<StampPiece> stamp;
  for (const std::shared_ptr<StampPiece>& s : scene_->Visit().GetStamps())
    if (s && s->id() == stamp_id) stamp = s;
  // The stamp hint run again on a later visit (the name change sends the cursor back to it) lights
  // the stamp this visit shows: a hint that showed nothing would hold the stage running for good.
  const bool stamp_stage =
      User::GetCurrentTutorialStage() == std::optional<int64_t>(Tutorial::Stage_ThirdHOOnStampHint);
  // Any stamp will do in this case, and `!stamp` inside the loop keeps the first one.
  if (!stamp && stamp_stage)
    for (const std::shared_ptr<StampPiece>& s : scene_->Visit().GetStamps())
      if (s && !stamp) stamp = s;
  HOModeContainer* view = scene_->View();
  if (!stamp || !view) return;
  // The zoom centres the stamp as far as the picture's edges let it; the picture is not stretched
  // on a tall screen, so the stamp's own centre is the point, and the spot is where the stamp
  // stands once the zoom has run.
  const engine::Point point = stamp->GetCenter();
  const engine::Edges aperture = view->GetFadedContainerAperture();
  const double w = aperture.right - aperture.left;
  const double h = aperture.bottom - aperture.top;
  view->SetFadedContainerAperture(point.x - w / 2, point.y - h / 2, w, h);
  // The duration is 0 because the spot is measured right after this call and has to match the
  // view's final position.
  view->ZoomToPointInTime(point, StampScale(LayoutFields::NumberAt(record, "scale", 0)), 0, 1);
  // The spot is where the zoom put the stamp.
  AddToOffset(record, ScreenPointOf(point));
  std::weak_ptr<StampPiece> alive = stamp;
  // The stamp is clicked first, then the tutorial is made active, and only then are the two
  // actions fed, the hint's closing before the start of the timer panel's step.
  ShowHint(record, nullptr, nullptr, [this, alive] {
    if (std::shared_ptr<StampPiece> s = alive.lock()) scene_->onStampClicked(s.get());
    User::setTutorialActive(true);
    Feed(Tutorial::Action_HintDialogClosed, scene_);
    Feed(Tutorial::Action_StartHOTimerPanelTutorial, scene_);
  });
  LockScreen(false);
}

// The wanted scale is held between the scene's limits, and a missing limit defaults to the wanted
// value itself. With limits 1 and 2.5, a wanted 0 gives 1 and a wanted 4 gives 2.5. If the limits
// cross, the upper one wins.
double TutorialHOStages::StampScale(double wanted) const {
  const TableRef zoom = scene_->GetZoomDescTable();
  const double least = LayoutFields::NumberAt(zoom, "min_scale", wanted);
  double most = LayoutFields::NumberAt(zoom, "max_scale", wanted);
  // An active zoom override replaces only the upper limit, and only when it supplies a value.
  if (ZoomOverride::IsOverrideZoom())
    if (std::optional<double> replaced = ZoomOverride::DefaultMaxScale()) most = *replaced;
  return std::min(std::max(wanted, least), most);
}

void TutorialHOStages::ShowHOTimerHint() {
  TableRef record = CopyOf(Tutorial::getHintDialogSettings(1));
  // Missing settings throw here, while most other steps just return or show nothing.
  if (!record) throw GameError("Tutorial ShowHOTimerHint settings not found");
  AddToOffset(record, {RightAlignmentX(), 0});
  HiddenBaseScreen* scene = scene_;
  ShowHint(record, nullptr, nullptr, [scene] { Feed(Tutorial::Action_HintDialogClosed, scene); });
}

// ---------------------------------------------------------------- over the result dialog

void TutorialHOStages::ShowComboPointsPanelTutorial() {
  const TableRef record = RecordOf(Tutorial::getHintDialogSettings(1));
  // Returning here also skips the lock below, so the dialog is not locked when there is no hint to
  // answer.
  if (!record) return;
  // The result's own score box, lit where the dialog stands on this screen.
  ShowHint(record, ResultDialogField(record, "control_id"), nullptr, [this] {
    StartComboPointsFlyEffect();
    Feed(Tutorial::Action_HOComboPanelHintClosed, scene_);
    User::SetGiveHoAward(false);
  });
  // Only the hint takes taps until the medal's hint; a hint that failed to open locks nothing.
  HOCompleteDialog::TutorialEnableUILock(scene_, true);
}

void TutorialHOStages::StartComboPointsFlyEffect() {
  if (HOCompleteDialog* dialog = ResultDialog()) dialog->StartComboValueEffects();
}

void TutorialHOStages::ShowMasteringMedalTutorial() {
  const TableRef record = RecordOf(Tutorial::getHintDialogSettings(1));
  HOCompleteDialog* dialog = ResultDialog();
  // The medal's path is fixed here and not taken from the record. Without the dialog the hint
  // opens with no control to light.
  engine::Widget* medal =
      dialog ? engine::ResolveFieldPath(dialog, "medal_obj.medal_img") : nullptr;
  if (dialog) dialog->StartVialEffecAddMasteringLevel();
  // This releases the lock set in ShowComboPointsPanelTutorial. It does not depend on the record
  // or the dialog, so the lock ends even when no hint follows.
  HOCompleteDialog::TutorialEnableUILock(scene_, false);
  ShowHint(record, medal, nullptr, [this] { FinishHOCompleteTutorial(); });
}

void TutorialHOStages::FinishHOCompleteTutorial() {
  // This second hint of the same stage opens from the answer to the first, so the cursor must
  // still be on that stage.
  const TableRef record = RecordOf(Tutorial::getHintDialogSettings(2));
  ShowHint(record, ResultDialogField(record, "control_id"),
           ResultDialogField(record, "click_btn_id"), [this] {
             // The dialog closes first, then the tutorial is recorded as shown, and the finishing
             // action comes last, so whatever it sets off already finds that record.
             CloseResultDialog();
             User::SetHOCompleteTutorialShown();
             Feed(Tutorial::Action_HOMasteringTutorialFinished, scene_);
           });
}

}  // namespace qm
