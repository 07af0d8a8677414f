// The common form of the support tool strips.
#include "game/top/support/support_strip_dialog.h"

#include <utility>

#include "engine/image.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/utils/widget_builder.h"
#include "game/top/support/support_layout.h"

namespace qm {

SupportStripDialog::SupportStripDialog(std::string id, const char* layout_unit,
                                       const char* slide_entry, int order)
    : SupportHubDialog(std::move(id), layout_unit, Flags().Order(order)),
      slide_entry_(slide_entry) {}

void SupportStripDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  SlideIn(desc, slide_entry_, kDesignCentre);

  // The band, as wide as the screen.
  const TableRef back = Entry(desc, "back_img");
  engine::Image* back_img =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", back));
  back_img->SetMouseTransparent(true);
  back_img->SetRect(SupportLayout::Backdrop(LayoutFields::RectAt(back)));

  CreateTools(desc);

  // The close button flush with the right edge of the screen.
  const TableRef close = Entry(desc, "close_btn");
  engine::Button* close_btn =
      GUICreator::KeepAsField(*this, GUICreator::AddButton(this, "close_btn", close));
  close_btn->SetRect(SupportLayout::AtRightEdge(close->Get("rect")));
  close_btn->OnClick([this](const engine::Event&) { onCloseBtnClick(); }, &lifetime());
}

}  // namespace qm
