// The mini-game's limit and its two item buttons at the bottom right: the skip, which spends a
// skip item and lets the kind solve the board or a part of it, and the extra item (a pawn's moves
// or an hourglass's seconds); a player without the item goes to the bonus shop. When the limit is
// used up the out-of-moves dialog offers the extra item.
#include <cmath>

#include "engine/audio.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/common_items.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_statistics.h"
#include "game/ui/screens/puzzles/puzzle_moves_top_panel.h"
#include "game/ui/screens/puzzles/puzzle_screen.h"
#include "game/ui/screens/puzzles/pzl_buy_and_use_bonus_dialog.h"
#include "game/ui/screens/puzzles/pzl_buy_bonus_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kItemBack = "scn_interface_bottom_btn_spr";

engine::Rect RightSafe(const TableRef& entry) {
  return UI::MakeRectWithAlignment(entry->Get("rect"), "RIGHT", "SAFEAREA_RIGHT");
}

void ShowCounter(engine::Label* label, engine::Button* button, double held) {
  const PuzzleView::ItemButtonLook look = PuzzleView::ItemButton(held);
  label->SetVisible(look.counter.has_value());
  label->SetText(look.counter.value_or(""));
  button->SetSprites(look.sprites[0], look.sprites[1], look.sprites[2], look.sprites[3],
                     look.sprites[4]);
}

}  // namespace

void PuzzleScreen::CreateBottomPanel(const TableRef& desc) {
  auto image = [&](const char* id, const std::string& sprite) {
    auto img = engine::Make<engine::Image>(id, sprite);
    img->SetRect(RightSafe(TableOrEmpty(desc, id)));
    img->SetMouseTransparent(true);
    Attach(img);
    SetField(id, img);
    return img.get();
  };
  auto button = [&](const char* id, std::function<void()> action) {
    auto b = engine::Make<engine::Button>(id);
    b->SetRect(RightSafe(TableOrEmpty(desc, id)));
    b->OnClick([action = std::move(action)](const engine::Event&) { action(); }, &lifetime());
    Attach(b);
    SetField(id, b);
    return b.get();
  };
  auto label = [&](const char* id) {
    const TableRef entry = TableOrEmpty(desc, id);
    auto l = engine::Make<engine::Label>(id);
    l->SetRect(RightSafe(entry));
    l->SetAlignment("CENTER|MIDDLE");
    l->SetMouseTransparent(true);
    LayoutFields::ApplyFont(*l, entry->Get("font"));
    Attach(l);
    SetField(id, l);
    return l.get();
  };
  image("skip_back_img", kItemBack);
  skip_btn_ = button("skip_btn", [this] { onSkipBtnClick(); });
  skip_lbl_ = label("skip_lbl");
  skip_img_ = image("skip_img", CommonItems::GetItemSprite(SkipHintId).value_or("nill_spr"));
  image("hint_back_img", kItemBack);
  use_hint_btn_ = button("use_hint_btn", [this] { onUseHintBtnClick(); });
  use_hint_lbl_ = label("use_hint_lbl");
  use_hint_img_ =
      image("use_hint_img", CommonItems::GetItemSprite(GetProperHintId()).value_or("nill_spr"));
}

// ---- refreshing

void PuzzleScreen::Update() {
  const double extra = User::GetItemQuantity(GetProperHintId());
  const double skips = User::GetItemQuantity(SkipHintId);
  ShowCounter(use_hint_lbl_, use_hint_btn_, extra);
  ShowCounter(skip_lbl_, skip_btn_, skips);
  TopPanelUpdate();
}

void PuzzleScreen::TopPanelUpdate() {
  top_panel_->Update();
}

// ---- the limit

void PuzzleScreen::decreasePuzzleNumberOfMoves(double moves) {
  game_->SpendMoves(moves);
  top_panel_->updatePanel();
  top_panel_->onMovesChanged();
}

void PuzzleScreen::DecreaseSessionTime(double seconds) {
  top_panel_->DecreaseTime(seconds);
}

void PuzzleScreen::OnLimitReached() {
  doOnNoMoves();
  // A board that is complete, or completing, completes: no offer of more moves over it.
  if (IsSolved() || IsCompleting() || game_->failed() || game_->IsSettled()) return;
  PzlBuyAndUseBonusDialog::OpenInstance(this, GetProperHintId());
}

void PuzzleScreen::FailByLimit() {
  if (IsSolved() || IsCompleting()) {
    StartActivity();
    return;
  }
  Enable(false);
  if (!game_->MarkFailed()) return;
  User::IncreasePuzzlesFailedValue();
  KalvoOfferManager::ProcessOffer("minigame_fail");
  CheckFailed();
}

// ---- the buttons

void PuzzleScreen::onSkipBtnClick() {
  engine::PlaySound(kClickSound);
  if (User::GetItemQuantity(SkipHintId) < 1) {
    OpenBuyMovesDialog(std::string(SkipHintId));
    return;
  }
  // A skip that can change nothing now takes no item.
  if (!doCanSkip() || IsSolved()) return;
  KalvoLogUseHint(SkipHintId, game_->ModeText());
  User::RemoveItem(SkipHintId, 1, std::string(KalvoLogCause::PUZZLE_SCENE));
  ResumeFromPause();
  doSkip();
  Update();
}

void PuzzleScreen::onUseHintBtnClick() {
  engine::PlaySound(kClickSound);
  const std::string item = GetProperHintId();
  if (User::GetItemQuantity(item) < 1) {
    OpenBuyMovesDialog(item);
    return;
  }
  // Under the pause, the game goes on first.
  ResumeFromPause();
  UseHint(item, false);
}

void PuzzleScreen::UseHint(const std::string& item_id, bool from_dialog) {
  const double amount = game_->ExtraItemAmount(item_id).value_or(0);
  if (game_->IsTimeGame()) {
    top_panel_->IncreaseTime(amount);
    top_panel_->StartTimer();
  } else {
    game_->AddMoves(amount);
    top_panel_->updatePanel();
    top_panel_->onMovesChanged();
  }
  KalvoLogUseHint(item_id, game_->ModeText());
  User::RemoveItem(item_id, 1, std::string(KalvoLogCause::PUZZLE_SCENE));
  Update();
  FireItemFlight(from_dialog ? "use_hint_from_dialog_effect" : "use_hint_effect");
}

void PuzzleScreen::FireItemFlight(const char* layout_entry) {
  if (!add_time_effect_) return;
  const TableRef entry = TableOrEmpty(ui_desc_t_, layout_entry);
  // The flight adds the centring offset to both ends: the button and the panel's value stand
  // where they are, so their screen points go in without it.
  const engine::Point centre = UI::GetAlignmentOffset();
  const engine::Point button = use_hint_btn_->rect().Center();
  const engine::Point start =
      LayoutFields::CompletePairAt(entry, "start_pos")
          .value_or(engine::Point{button.x - centre.x, button.y - centre.y});
  const engine::Point end = top_panel_->ValuePoint();
  TableRef params = Table::Map({
      {"start_pos", LayoutFields::ListOf(start)},
      {"end_pos", LayoutFields::ListOf(engine::Point{end.x - centre.x, end.y - centre.y})},
  });
  for (const char* key : {"time", "deviation_from_direct"})
    if (Value v = entry->Get(key); !v.IsNil()) params->Set(key, v);
  add_time_effect_->FireEffect(params);
}

void PuzzleScreen::OnAddTimeEffectMovingCompleted() {
  top_panel_->FirePanelEffect();
}

void PuzzleScreen::OpenBuyMovesDialog(const std::optional<std::string>& item_id) {
  PzlBuyBonusDialog::OpenInstance(this, item_id.value_or(GetProperHintId()),
                                  [this] { top_panel_->updatePanel(); });
}

}  // namespace qm
