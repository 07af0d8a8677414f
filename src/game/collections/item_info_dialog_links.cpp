// The item info dialog's link and its default.
#include "game/collections/item_info_dialog_links.h"

#include "core/error.h"
#include "core/run.h"
#include "engine/html_log.h"

namespace qm::ItemInfoDialogLinks {

Links& Get() {
  State& s = Run().Get<State>();
  if (!s.ready) {
    if (!s.links.OpenInstanceOnlyButtonOk)
      s.links.OpenInstanceOnlyButtonOk = [](engine::Screen*, const std::string& item_id) {
        engine::LogWarning("[collections] item info dialog is not available; item " + item_id);
      };
    s.ready = true;
  }
  return s.links;
}

void OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id) {
  Assert(screen != nullptr);
  Assert(!item_id.empty());
  Links& links = Get();
  if (links.OpenInstanceOnlyButtonOk) links.OpenInstanceOnlyButtonOk(screen, std::string(item_id));
}

}  // namespace qm::ItemInfoDialogLinks
