// The photo bonus: a flash and photo cards of the pieces still to be found.
#include "game/ui/screens/bonuses/photo_bonus.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "engine/audio.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/utils_platform.h"
#include "game/data/balance/balance_bonuses.h"
#include "game/kit/system/display_settings.h"
#include "game/kit/utils/ui.h"
#include "game/rules/items/piece.h"
#include "game/rules/screens/ho/ho_scene.h"
#include "game/rules/screens/ho/ho_visit.h"
#include "game/ui/dialogs/particle_layer.h"
#include "game/ui/screens/ho/ho_mode_container.h"
#include "game/ui/screens/ho/scene_piece_sprites.h"

namespace qm {

namespace {

// Runs the photo bonus in two steps: a use shows the card holder, plays the effects and starts a
// timer, and the timer's handler starts the flash and fills the cards. The cards are made once, in
// Build, and are filled again for each use. Build works through virtual hooks, so the difference
// mode brings its own flash, holder and second set of cards while timing, restore and clean-up
// stay shared. A tap on a card is passed to the scene as a tap on the sprite of its piece. The
// holder's visibility doubles as the sign that a use is running, which DoRestore relies on.
constexpr const char* kSound = "loc_bonus_foto_snd";
constexpr const char* kParticle = "photo_effect";
constexpr const char* kTimerId = "photo_bonus_timer";
// Larger than the picture at any zoom.
constexpr engine::Rect kFlashRect{0, 0, 5000, 5000};
constexpr engine::Point kWideContent{1366, 864};

std::string_view Id() {
  return GameBonusId::PHOTO;
}

// The sprite that shows a card's piece: a tap on the card is a tap on it.
engine::Widget* SpriteOf(HOScene* scene, Piece* piece) {
  // Without a scene, a sprite set or a piece the result is null, and the tap is then routed with
  // no source.
  ScenePieceSprites* sprites = scene ? scene->PieceSprites() : nullptr;
  return piece && sprites ? &sprites->Of(*piece) : nullptr;
}

engine::Point ScreenCentre() {
  // The origin is added because the screen rectangle need not start at 0: one at x -171 and 1366
  // wide has its centre at 512.
  const engine::Rect screen = Settings::GetScreenRect();
  return {screen.x + screen.w / 2, screen.y + screen.h / 2};
}

}  // namespace

PhotoBonus::PhotoBonus(TableRef save, TableRef statistics, HOScene* scene)
    : PhotoBonus(std::move(save), std::move(statistics), scene, true) {}

PhotoBonus::PhotoBonus(TableRef save, TableRef statistics, HOScene* scene, bool build)
    : TimedBonus(std::string(Id()), std::move(save), std::move(statistics), scene) {
  // Read before Build, which makes this many cards for a set; 3 when the balance gives no limit.
  photos_limit_ = static_cast<int>(Balance::getBonusPhotosLimit(Id()).value_or(3));
  // A virtual call made in a constructor reaches only the class under construction, so a subclass
  // passes false here and calls Build itself. Otherwise it would get the flash, holder and cards
  // of this class.
  if (build) Build();
}

PhotoBonus::~PhotoBonus() = default;

// Does nothing without a view or when already built. In a bonus without a view the flash, holder
// and timer therefore stay null, and the other methods test for that. The holder has to exist
// before the cards, which put their sprites into it.
void PhotoBonus::Build() {
  if (!view() || holder_) return;
  desc_ = OwnLayout("photo_bonus");
  flash_ = CreateFlashContainer();
  holder_ = CreateEntityHolder();
  holder_->SetSmartTap(true);
  // A tap that finds no card goes on to the picture beneath.
  holder_->SetShareTouches(true);
  holder_->AddListener(
      engine::kEventEntityClick, [this](const engine::Event& event) { OnEntityClick(event); },
      &holder_->lifetime());
  // Hidden between uses: a visible holder tells DoRestore that there is nothing to bring back.
  holder_->Hide();
  CreatePhotoEntities();
  // Only a pointer to the scene's timer is kept, and its handler holds `this`, so Unload has to
  // clear the handler.
  timer_ = &scene()->AddPartTimer(kTimerId);
  timer_->SetHandler([this](engine::Timer&) { OnTimer(); });
}

std::shared_ptr<BonusFlashContainer> PhotoBonus::CreateFlashContainer() {
  auto flash = engine::Make<BonusFlashContainer>(kFlashRect);
  view()->AttachWidgetEx(flash, true, false);
  return flash;
}

std::shared_ptr<engine::EntityHolder> PhotoBonus::CreateEntityHolder() {
  auto holder = engine::Make<engine::EntityHolder>("bonus_entity_holder");
  holder->SetRect({0, 0, kWideContent.x, kWideContent.y});
  view()->AttachWidgetEx(holder, false, false);
  return holder;
}

// Cards are numbered from 1 and name their sprites by that number. Two sets made here thus have
// equal names for equal numbers, which the difference mode uses to match a tap on either card of a
// pair.
std::vector<std::unique_ptr<PhotoBonusEntity>> PhotoBonus::MakeCards(int count) {
  std::vector<std::unique_ptr<PhotoBonusEntity>> cards;
  const PhotoEntitySettings settings = GetPhotoEntitySettings(Utils::isIphone());
  for (int i = 1; i <= count; ++i) {
    auto card = std::make_unique<PhotoBonusEntity>(holder_.get(), i, settings, CardLife());
    // Asked for at each filling of a card, not stored now, so the offset follows the screen shape
    // at that moment.
    card->SetScreenOffsetCallback([this] { return GetScreenOffset(); });
    card->Hide();
    cards.push_back(std::move(card));
  }
  return cards;
}

void PhotoBonus::CreatePhotoEntities() {
  entities_ = MakeCards(photos_limit_);
}

PhotoEntitySettings PhotoBonus::GetPhotoEntitySettings(bool /*smartphone*/) const {
  return PhotoEntitySettings{};
}

engine::Point PhotoBonus::GetScreenOffset() const {
  const TableRef entry = LayoutFields::TableOrEmpty(desc_, "entity_holder");
  return LayoutFields::PairAt(entry, UI::IsWidescreen() ? "widescreen_offset" : "offset");
}

// The cards live for a part of the bonus's time: with the default multiplier of 0.8, a bonus of 10
// seconds gives cards of 8 seconds.
double PhotoBonus::CardLife() const {
  return GetTime() * GetPhotoEntitySettings(Utils::isIphone()).FlashMultiplier;
}

// The limit counts pieces, not list items. With a limit of 3 and two items of two active pieces
// each, the result is both pieces of the first item and one of the second. An empty result makes
// DoActivate refuse the use.
std::vector<Piece*> PhotoBonus::CardPieces() const {
  std::vector<Piece*> pieces;
  if (!view()) return pieces;
  for (const auto& item : scene()->Visit().GetSearchItems()) {
    if (item->GetState() != SearchItemState::Active || !item->in_sequence) continue;
    for (const auto& [id, piece] : item->GetPieces()) {
      if (piece->GetState() != PieceState::Active || !piece->GetData()) continue;
      if (static_cast<int>(pieces.size()) == photos_limit_) return pieces;
      pieces.push_back(piece.get());
    }
  }
  return pieces;
}

std::vector<PhotoBonusEntity*> PhotoBonus::AllCards() const {
  std::vector<PhotoBonusEntity*> cards;
  for (const auto& card : GetEntities(1)) cards.push_back(card.get());
  // The addresses are compared because a class with one set returns the same vector for any set
  // number; without the test each of its cards would be listed twice.
  if (&GetEntities(2) != &GetEntities(1))
    for (const auto& card : GetEntities(2)) cards.push_back(card.get());
  return cards;
}

// A pair in the difference mode counts as two, so three pairs give 6.
int PhotoBonus::ShownCards() const {
  int shown = 0;
  for (PhotoBonusEntity* card : AllCards())
    if (card->IsShown()) ++shown;
  return shown;
}

bool PhotoBonus::DoActivate() {
  // Without a view or holder the use is accepted though nothing is shown.
  if (!view() || !holder_) return true;
  // Nothing to photograph: the use is refused and keeps its charge.
  if (CardPieces().empty()) return false;
  StartUseEffect();
  return true;
}

void PhotoBonus::StartUseEffect() {
  HOScene* screen = scene();
  engine::PlaySound(kSound);
  // The holder is visible from here on while the cards wait for the timer. A DoRestore in between
  // then returns early and leaves the filling to OnTimer.
  holder_->Show();
  const engine::Point c = ScreenCentre();
  const engine::Point p{std::floor(c.x), std::floor(c.y)};
  screen->GetMagicParticleLayer()->startParticle(std::string(kParticle), p.x, p.y);
  HOModeContainer* view = this->view();
  view->ZoomToPointInTime(
      p, view->GetHOContainerMinScale(),
      LayoutFields::NumberAt(LayoutFields::TableOrEmpty(desc_, "bonus"), "delay", 0.3),
      std::nullopt);
  // A run still pending is dropped first, so the flash comes the full 500 ms after this use.
  timer_->Stop();
  timer_->Run(EffectDelay);
}

void PhotoBonus::OnTimer() {
  if (!view()) return;
  // FillCards touches only as many cards as there are pieces. With three cards and one piece left,
  // the other two could still show what they held before.
  HideEntities();
  // The flash gets the whole time of the bonus, the cards only their shorter life.
  flash_->StartTransform(GetTime());
  FillCards(CardLife());
}

void PhotoBonus::FillCards(double life_seconds) {
  // Collected at filling time, so a piece found between the use and the flash gets no card.
  const std::vector<Piece*> pieces = CardPieces();
  for (std::size_t i = 0; i < pieces.size() && i < entities_.size(); ++i) {
    entities_[i]->Initialize(pieces[i], pieces[i]->GetDefPosition());
    entities_[i]->StartTransform(life_seconds);
  }
}

void PhotoBonus::HideEntities() {
  for (const auto& card : entities_) card->Hide();
}

void PhotoBonus::OnEntityClick(const engine::Event& event) {
  if (!view()) return;
  // Copied because the source is replaced: the scene should see the piece's sprite, not the
  // card's. When no card matches, the event goes on with its own source.
  engine::Event routed = event;
  if (event.source) {
    for (const auto& card : entities_) {
      if (!card->IsThisEntity(event.source->id())) continue;
      // Hiding keeps the card's piece, so it can still be read on the next line.
      card->Hide();
      routed.source = SpriteOf(scene(), card->GetPiece());
      break;
    }
  }
  scene()->RouteTap(routed, false);
}

void PhotoBonus::DoRestore() {
  // Back after a restart the cards are shown again for what is left of their life; back from a
  // pause they are still there.
  if (!view() || !holder_ || holder_->IsVisible()) return;
  holder_->Show();
  HideEntities();
  // The shorter of the two times wins. With a life of 8 seconds, 9 seconds left give 8 and 3
  // seconds left give 3, so cards do not outlast the bonus. Sound, flash and delay are not
  // repeated.
  FillCards(std::min(CardLife(), GetTimeLeft()));
}

void PhotoBonus::DoFinish(bool instant) {
  if (!view() || !holder_) return;
  // On an ordinary finish the flash is left to play out by itself.
  if (instant) flash_->Unload();
  // A finish within the delay before the flash would otherwise be followed by OnTimer starting the
  // flash and filling the cards.
  timer_->Stop();
  HideEntities();
  holder_->Hide();
}

// Parts that were never built are null and are skipped. The timer goes first so that no filling
// can start during the rest, and the cards take their sprites out before the holder leaves its
// parent.
void PhotoBonus::Unload() {
  if (timer_) {
    timer_->Stop();
    timer_->SetHandler(nullptr);
  }
  if (flash_) {
    flash_->Unload();
    if (flash_->parent()) flash_->Detach();
  }
  for (PhotoBonusEntity* card : AllCards()) card->Unload();
  if (holder_ && holder_->parent()) holder_->Detach();
  TimedBonus::Unload();
}

// ---- the difference mode

DoublePhotoBonus::DoublePhotoBonus(TableRef save, TableRef statistics, HOScene* scene)
    : PhotoBonus(std::move(save), std::move(statistics), scene, false) {
  // By now `right_` exists and this class's overrides are in force; Build needs both, since
  // CreatePhotoEntities fills `right_`.
  Build();
}

// Both branches have to set SectorSize, because GetPiecePosition divides by it and its default is
// 0. The window shift is ignored since the places are already chosen on the screen.
PhotoEntitySettings DoublePhotoBonus::GetPhotoEntitySettings(bool smartphone) const {
  PhotoEntitySettings settings;
  settings.IgnoreWindowOffset = true;
  if (smartphone) {
    settings.PhotoOffset = {-5.6, -5.6};
    settings.PhotoHotSpot = {28, 31};
    settings.ItemHotSpot = {22, 22};
    settings.ScaleMin = 0.33;
    settings.ScaleMax = 0.56;
    settings.SectorSize = {60, 60};
  } else {
    settings.SectorSize = {120, 120};
  }
  return settings;
}

std::shared_ptr<BonusFlashContainer> DoublePhotoBonus::CreateFlashContainer() {
  auto flash = engine::Make<BonusFlashContainer>(Settings::GetScreenRect());
  scene()->AttachOverPicture(flash, "bonus_flash_cnt");
  return flash;
}

std::shared_ptr<engine::EntityHolder> DoublePhotoBonus::CreateEntityHolder() {
  auto holder = engine::Make<engine::EntityHolder>("bonus_entity_holder");
  holder->SetRect(Settings::GetScreenRect());
  scene()->AttachOverPicture(holder, "bonus_entity_holder");
  return holder;
}

// Both sets need the same length: filling and tapping use one index for the two cards of a pair.
void DoublePhotoBonus::CreatePhotoEntities() {
  entities_ = MakeCards(photos_limit_);
  right_ = MakeCards(photos_limit_);
}

// Picks a random cell of a grid and returns its corner in both halves of the screen. On a 1024 by
// 768 screen at 0, 0 with cells of 120, the centre is 512, 384, giving 4 columns and 5 rows within
// the upper 90% of the height. Column 2 and row 3 give 272, 331.2 on the left and 784, 331.2 on
// the right.
std::pair<engine::Point, engine::Point> DoublePhotoBonus::GetPiecePosition() const {
  const engine::Point c = ScreenCentre();
  const engine::Point s = GetPhotoEntitySettings(Utils::isIphone()).SectorSize;
  // At least one column, even when a cell is wider than half the screen; the rows below do the
  // same.
  const int64_t n = std::max<int64_t>(1, static_cast<int64_t>(std::floor(c.x / s.x)));
  const int64_t j = Random::NextInt(1, n);
  const int64_t m = std::max<int64_t>(1, static_cast<int64_t>(std::floor(1.8 * c.y / s.y)));
  const int64_t k = Random::NextInt(1, m);
  const double y = 1.8 * c.y - s.y * static_cast<double>(k);
  return {{c.x - s.x * static_cast<double>(j), y}, {2 * c.x - s.x * static_cast<double>(j), y}};
}

void DoublePhotoBonus::StartUseEffect() {
  HOScene* screen = scene();
  engine::PlaySound(kSound);
  // Places of the last use must not draw effects in this one.
  entities_effects_.clear();
  holder_->Show();
  const engine::Point c = ScreenCentre();
  screen->GetMagicParticleLayer()->startParticle(std::string(kParticle), std::floor(c.x),
                                                 std::floor(c.y));
  timer_->Stop();
  timer_->Run(EffectDelay);
  // Stays off until DoFinish. A refused use never gets here, so it leaves the gestures alone.
  EnableViewGestures(false);
}

void DoublePhotoBonus::EnableViewGestures(bool on) {
  if (!view()) return;
  view()->EnableZoom(on);
  view()->EnableScrolling(on);
}

void DoublePhotoBonus::FillCards(double life_seconds) {
  const std::vector<Piece*> pieces = CardPieces();
  for (std::size_t i = 0; i < pieces.size() && i < entities_.size(); ++i) {
    const auto places = GetPiecePosition();
    // Kept by piece id so that OnEntityClick can play the effect at both places.
    entities_effects_[pieces[i]->id()] = places;
    entities_[i]->Initialize(pieces[i], places.first);
    right_[i]->Initialize(pieces[i], places.second);
    entities_[i]->StartTransform(life_seconds);
    right_[i]->StartTransform(life_seconds);
  }
}

void DoublePhotoBonus::HideEntities() {
  PhotoBonus::HideEntities();
  for (const auto& card : right_) card->Hide();
}

void DoublePhotoBonus::OnEntityClick(const engine::Event& event) {
  if (!view()) return;
  HOScene* screen = scene();
  engine::Event routed = event;
  // Searching the left set is enough: the right card of a pair has the same sprite names, so a tap
  // on it matches its left twin, and both are hidden.
  for (std::size_t i = 0; event.source && i < entities_.size(); ++i) {
    if (!entities_[i]->IsThisEntity(event.source->id())) continue;
    entities_[i]->Hide();
    right_[i]->Hide();
    Piece* piece = entities_[i]->GetPiece();
    routed.source = SpriteOf(screen, piece);
    const auto it = piece ? entities_effects_.find(piece->id()) : entities_effects_.end();
    if (it != entities_effects_.end()) {
      // The stored place is the corner given to Initialize, so the hot spot is added to reach the
      // picture's anchor: 272 + 47 = 319 with the default settings.
      const engine::Point hot = GetPhotoEntitySettings(Utils::isIphone()).ItemHotSpot;
      const char* effect = screen->Visit().IsFinalCombo()
                               ? "diff_mode_effect_gold"
                               : screen->Visit().PieceClickedEffectId(true);
      for (engine::Point at : {it->second.first, it->second.second}) {
        const engine::Point p{at.x + hot.x, at.y + hot.y};
        screen->StartComboParticles(p);
        screen->GetMagicParticleLayer()->startParticle(std::string(effect), p.x, p.y);
      }
    }
    break;
  }
  screen->RouteTap(routed, true);
}

void DoublePhotoBonus::DoRestore() {
  // The base's test is repeated because the gestures may go off only when cards really come back,
  // and it must run before the base shows the holder.
  if (!view() || !holder_ || holder_->IsVisible()) return;
  EnableViewGestures(false);
  PhotoBonus::DoRestore();
}

void DoublePhotoBonus::DoFinish(bool instant) {
  PhotoBonus::DoFinish(instant);
  // Runs even when the base returned early for want of a holder.
  EnableViewGestures(true);
}

}  // namespace qm
