// The house totems on the town map and their container.
#include "game/ui/totems/totems_container.h"

#include <utility>

#include "core/error.h"
#include "engine/device.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/totem_items.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_item_screen_hooks.h"

namespace qm {

namespace {

constexpr const char* kCheckMarkSprite = "totem_check_mark_spr";
constexpr int64_t kBronze = 1;

TableRef EffectEntry(const TableRef& effects, const char* id) {
  return effects ? LayoutFields::TableOrEmpty(effects, id) : Table::New();
}

}  // namespace

// ---------------------------------------------------------------- Totem

std::shared_ptr<Totem> Totem::Make(const std::string& totem_id, engine::Widget* buttons,
                                   const TotemsOwner* owner) {
  Assert(!totem_id.empty() && buttons != nullptr && owner != nullptr);
  auto totem = engine::detail::MakeUnbuilt<Totem>(totem_id, buttons, owner);
  totem->Build();
  return totem;
}

Totem::Totem(std::string totem_id, engine::Widget* buttons, const TotemsOwner* owner)
    : engine::Widget(totem_id), model_(totem_id), buttons_(buttons), owner_(owner) {}

void Totem::Build() {
  const std::string& device = engine::Device().device_class;
  const std::string& id = totem_id();
  const TableRef rect_entry = TotemItemsFunc::GetTotemRect(id, device);
  const engine::Rect r = rect_entry ? engine::Rect{rect_entry->RawGet(1).Number().value_or(0),
                                                   rect_entry->RawGet(2).Number().value_or(0),
                                                   rect_entry->RawGet(3).Number().value_or(0),
                                                   rect_entry->RawGet(4).Number().value_or(0)}
                                    : engine::Rect{};
  SetRect(r.x, r.y, r.w, r.h);
  auto image = engine::Make<engine::Image>("totem_img", "");
  image->SetRect(r);
  image->SetMouseTransparent(true);
  image_ = Attach(image);
  SetField("totem_img", image);
  auto button = engine::Make<engine::Button>(id + "_btn");
  button->SetRect(r);
  button->OnClick([this](const engine::Event&) { OnTotemClick(); }, &lifetime());
  button_ = buttons_->Attach(button);
  buttons_->SetField(id + "_btn", button);
  const TableRef effects = TotemItemsFunc::GetTotemEffectsDesc(id, device);
  auto emitter = [&](const char* name) {
    return GUICreator::KeepAsField(*this,
                                   GUICreator::AddEmitter(this, name, EffectEntry(effects, name)));
  };
  award_effect_ = emitter("give_award_effect");
  full_effect_ = emitter("totem_full_effect");
  appearing_effect_ = emitter("totem_appearing_effect");
  auto mark = engine::Make<engine::Image>("check_mark", kCheckMarkSprite);
  mark->SetRect(r.x + r.w - 24, r.y, 24, 24);
  mark->SetMouseTransparent(true);
  check_mark_ = Attach(mark);
  SetField("check_mark", mark);
  AddTimer("update_timer").SetHandler([this](engine::Timer&) { ShowStep(); });

  UpdateCheckMark();
  Hide();
  InitRespawnTime();
  ShowStep();
  UpdateMastering();
}

void Totem::UpdateCheckMark() {
  check_mark_->SetVisible(model_.IsBoosted());
}

void Totem::ShowStep() {
  if (AddTimer("update_timer").IsRunning()) return;
  image_->SetSprite(TotemItemsFunc::GetTotemSprite(totem_id(), Level()));
  if (MayShow()) Show();
}

void Totem::OnCreationAppearance() {
  if (IsVisible()) return;
  image_->SetSprite("");
  Show();
  appearing_effect_->Start();
  AddTimer("update_timer").Run(kAppearanceMs);
}

void Totem::StartFullEffect() {
  if (!full_effect_->IsRunning()) full_effect_->Start();
}

void Totem::StopFullEffect() {
  if (full_effect_->IsRunning()) full_effect_->Stop();
}

void Totem::Update() {
  switch (model_.Tick()) {
    case TotemModel::ChargeStep::BecameFull:
    case TotemModel::ChargeStep::Full:
      StartFullEffect();
      break;
    default:
      break;
  }
}

void Totem::OnTotemClick() {
  if (!model_.IsFull()) {
    if (owner_->open_info) owner_->open_info(model_.id());
    return;
  }
  StopFullEffect();
  award_effect_->Start();
  model_.Collect(owner_->drops, User::ShownDrops());
  if (owner_->start_award_observer) owner_->start_award_observer();
  UpdateCheckMark();
}

void Totem::SetTotemFull() {
  model_.SetFull();
  StartFullEffect();
}

void Totem::UpdateOnTotemReceived() {
  if (model_.Level() == kBronze || TotemItemsFunc::IsTotemInstantlyUpgraded(model_.id())) {
    if (!owner_->is_queue_empty || owner_->is_queue_empty()) {
      OnCreationAppearance();
    } else {
      waits_for_empty_queue_ = true;
    }
    return;
  }
  ShowStep();
}

void Totem::OnDialogQueueEmptied() {
  if (!waits_for_empty_queue_) return;
  waits_for_empty_queue_ = false;
  OnCreationAppearance();
}

void Totem::UpdateMastering() {
  if (!owner_->announce_level) return;
  if (model_.TakePendingAnnouncement()) owner_->announce_level(model_.id());
}

// ---------------------------------------------------------------- TotemsContainer

std::shared_ptr<TotemsContainer> TotemsContainer::Make(TotemsOwner owner) {
  return engine::detail::MakeUnbuilt<TotemsContainer>(std::move(owner));
}

TotemsContainer::TotemsContainer(TotemsOwner owner)
    : engine::Widget(kId),
      owner_(std::move(owner)),
      buttons_(engine::Make<engine::Widget>("totem_buttons_cnt")) {
  engine::Timer& timer = AddTimer("totem_timer");
  timer.SetHandler([this](engine::Timer& t) { OnChargeTimer(t); });
  timer.Run(kChargeMs);
}

void TotemsContainer::Init() {
  const bool paused = TotemModel::StartPaused();
  for (const std::string& id : TotemModel::Activate()) {
    if (totems_.count(id)) continue;
    std::shared_ptr<Totem> totem = Totem::Make(id, buttons_.get(), &owner_);
    if (paused) totem->Pause(true);
    Keep(totem);
  }
  for (auto& [id, totem] : totems_) totem->UpdateMastering();
}

void TotemsContainer::Keep(const std::shared_ptr<Totem>& totem) {
  totems_[totem->totem_id()] = Attach(totem);
  SetField(totem->totem_id(), totem);
}

void TotemsContainer::AttachTotemButtons(engine::Widget* container) {
  Assert(container != nullptr);
  container->Attach(buttons_);
}

void TotemsContainer::AttachTotemButtons(engine::ZoomView* zoom) {
  Assert(zoom != nullptr);
  zoom->AttachWidget(buttons_);
}

Totem* TotemsContainer::Find(std::string_view totem_id) const {
  Assert(!totem_id.empty());
  auto it = totems_.find(totem_id);
  return it == totems_.end() ? nullptr : it->second;
}

void TotemsContainer::UpdateOnTotemReceived(std::string_view totem_id) {
  if (Totem* totem = Find(totem_id)) totem->UpdateOnTotemReceived();
}

void TotemsContainer::OnTotemClick(std::string_view totem_id) {
  if (Totem* totem = Find(totem_id)) totem->OnTotemClick();
}

void TotemsContainer::SetTotemFull(std::string_view totem_id) {
  if (Totem* totem = Find(totem_id)) totem->SetTotemFull();
}

void TotemsContainer::PauseTotem(std::string_view totem_id, bool value) {
  if (Totem* totem = Find(totem_id)) totem->Pause(value);
}

void TotemsContainer::PauseAllTotems(bool value) {
  for (auto& [id, totem] : totems_) totem->Pause(value);
}

engine::Image* TotemsContainer::GetTotemControl(std::string_view totem_id) const {
  Totem* totem = Find(totem_id);
  return totem ? totem->GetImageControl() : nullptr;
}

void TotemsContainer::OnDialogQueueEmptied() {
  for (auto& [id, totem] : totems_) totem->OnDialogQueueEmptied();
}

void TotemsContainer::OnChargeTimer(engine::Timer& timer) {
  timer.Run(kChargeMs);
  for (auto& [id, totem] : totems_) totem->Update();
}

}  // namespace qm
