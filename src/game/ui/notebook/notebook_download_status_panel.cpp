// The download panel of a notebook page.
#include "game/ui/notebook/notebook_download_status_panel.h"

#include <utility>

#include "engine/label.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"

namespace qm {

namespace {

using LayoutFields::TableAt;

// The font names sit in the layout's "desc_btn" entry. If the key or the status label is missing,
// the current font stays.
void SetStatusFont(NotebookDownloadStatusPanel& panel, const TableRef& layout, const char* key) {
  const std::optional<std::string> font = LayoutFields::TextAt(TableAt(layout, "desc_btn"), key);
  if (font && panel.status_lbl()) panel.status_lbl()->SetFont(*font);
}

}  // namespace

NotebookDownloadStatusPanel::NotebookDownloadStatusPanel(std::string id)
    : DownloadContentObject(std::move(id)) {}

std::shared_ptr<NotebookDownloadStatusPanel> NotebookDownloadStatusPanel::Make(std::string id,
                                                                               double x, double y) {
  auto panel = engine::detail::MakeUnbuilt<NotebookDownloadStatusPanel>(std::move(id));
  // Each notebook page makes its own panel, and the percentage text is replaced below. The deep
  // copy keeps that change out of the shared unit, where the next panel would otherwise find a
  // finished text instead of a key.
  panel->layout_ = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kLayoutUnit)));
  // The percentage's text is a text of the string table's `other` section.
  if (TableRef percent = TableAt(panel->layout_, "download_lbl"))
    if (std::optional<std::string> text = percent->Get("text").String())
      percent->Set("text", GetString("other", *text));
  panel->SetRect(engine::Rect{x, y, 0, 0});
  panel->SetStatusLengthLimit(true);
  panel->Build(panel->layout_);
  return panel;
}

// Turns the wanted centre into a relative shift. A panel at (100, 50) sized 200 by 80 has its
// centre at (200, 90), so asking for (300, 100) moves it by (100, 10). Asking again moves it by
// nothing.
void NotebookDownloadStatusPanel::MoveByCenter(double x, double y) {
  Move(x - (rect().x + rect().w / 2), y - (rect().y + rect().h / 2));
}

// Reads from layout_, which is kept after the build so that the colour can still be chosen later.
void NotebookDownloadStatusPanel::SetWhiteFont() {
  SetStatusFont(*this, layout_, "white_font");
}

void NotebookDownloadStatusPanel::SetBlackFont() {
  SetStatusFont(*this, layout_, "font");
}

}  // namespace qm
