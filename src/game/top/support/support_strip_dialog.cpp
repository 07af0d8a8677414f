// The common form of the support tool strips.
#include "game/top/support/support_strip_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/utils_widgets.h"
#include "game/kit/utils/widget_builder.h"

namespace qm {

namespace {

// The anchor of both slides: the centre of the 1024 by 768 design screen.
constexpr engine::Point kDesignCentre{512, 384};

std::string UnitName(const char* unit) {
  const std::string path(unit);
  return path.substr(path.rfind('/') + 1);
}

}  // namespace

SupportStripDialog::SupportStripDialog(std::string id, const char* layout_unit,
                                       const char* slide_entry, int order)
    : ScriptBaseDialog(std::move(id)), layout_unit_(layout_unit), slide_entry_(slide_entry) {
  SetOrder(order);
  SetModal(true);
  SetDoSerialize(false);
  SetQueueProcess(false);
}

void SupportStripDialog::Create() {
  ScriptBaseDialog::Create();
  // Beneath the buttons: a tap beside them closes the strip.
  Utils::UIdisabled(*this, Value("touch"), [](engine::Dialog& dialog) {
    if (dialog.IsOpened()) static_cast<SupportStripDialog&>(dialog).onCloseBtnClick();
  });
  UI::CreateEx(this, DeepCopy(RequireUnit(layout_unit_)));
}

TableRef SupportStripDialog::Entry(const TableRef& desc, const char* id) const {
  TableRef entry = LayoutFields::TableAt(desc, id);
  if (!entry) throw GameError(UnitName(layout_unit_) + " has no entry " + id);
  return entry;
}

engine::Button* SupportStripDialog::AddButtonWith(const TableRef& desc, const char* id,
                                                  const std::string& text,
                                                  std::function<void()> handler) {
  const TableRef entry = Entry(desc, id);
  engine::Button* button = GUICreator::AddButton(this, id, entry);
  button->SetRect(UI::MakeRectWithAlignment(entry->Get("rect")));
  button->SetText(text);
  button->OnClick([handler = std::move(handler)](const engine::Event&) { handler(); },
                  &lifetime());
  return GUICreator::KeepAsField(*this, button);
}

void SupportStripDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef slide = Entry(desc, slide_entry_);
  const engine::Point away = LayoutFields::PairAt(slide, "offset");
  const engine::Point home = LayoutFields::PairAt(slide, "offset_2");
  SetOpenTransform(
      {engine::KeyFrame{0, away.x, away.y}, engine::KeyFrame{kSlideMs, home.x, home.y}},
      kDesignCentre);
  SetCloseTransform(
      {engine::KeyFrame{0, home.x, home.y}, engine::KeyFrame{kSlideMs, away.x, away.y}},
      kDesignCentre);

  // The band, as wide as the screen.
  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img->SetMouseTransparent(true);
  const engine::Rect band = LayoutFields::RectAt(back);
  back_img->SetRect(
      engine::Rect{band.x - UI::GetAlignmentOffset().x, band.y, UI::GetScreenSize().width, band.h});

  CreateTools(desc);

  // The close button flush with the right edge of the screen.
  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetRect(UI::MakeRectWithAlignment(close->Get("rect"), Value("RIGHT")));
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

void SupportStripDialog::onCloseBtnClick() {
  if (IsOpen()) Close();
}

void SupportStripDialog::OnCancelBtnClick(bool /*back_key*/) {
  onCloseBtnClick();
}

}  // namespace qm
