// What the item views ask of the item info dialog before the collections module that owns it is
// in place: opening the dialog for an item with its OK button alone. The collections module fills
// the link when it installs; until then the default logs the request and opens nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/screen.h"

namespace qm::ItemInfoDialogLinks {

struct Links {
  // ItemInfoDialog::OpenInstanceOnlyButtonOk: opens the screen's item info dialog for the item,
  // OK button only, at once and outside the dialog queue. Default: a log line, nothing opens.
  std::function<void(engine::Screen* screen, const std::string& item_id)> OpenInstanceOnlyButtonOk;
};

struct State {
  Links links;
  bool ready = false;
};

// The links of the current run, their defaults filled in on first use.
Links& Get();

// Opens the item info dialog through the link. A missing screen or item id is the nil-value
// assertion.
void OpenInstanceOnlyButtonOk(engine::Screen* screen, std::string_view item_id);

}  // namespace qm::ItemInfoDialogLinks
