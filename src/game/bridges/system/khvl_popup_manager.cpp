// The friends service's pending pop-ups and tabs.
#include "game/bridges/system/khvl_popup_manager.h"

#include <vector>

#include "core/error.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/base/service_request_screen.h"
#include "game/profile/user/user_khvl.h"
#include "game/store/user_saves.h"
#include "services/services.h"

namespace qm {

namespace {

// The two managers are one mechanism over two save sections.
struct Kind {
  // Key of the table in the save that maps an id to its waiting flag.
  const char* section;
  const char* area;  // "[khvl.popup]"
  const char* noun;  // "popup"
  // True records the id as waiting for ProcessAll, false marks it handled.
  void (*mark)(std::string_view id, bool waiting);
  void (*show)(const std::string& id);
  // A member pointer, so ProcessRequest can call the popup or the tab hook without knowing which
  // kind it serves.
  void (ServiceRequestScreen::*process)(const std::string& id);
};

void ShowPopupNative(const std::string& id) {
  services::Friends().ShowPopup(id);
}
void ShowTabNative(const std::string& id) {
  services::Friends().ShowTab(id);
}

const Kind kPopups{"khvl_popups",        "[khvl.popup]",   "popup",
                   &User::setKHVLPopups, &ShowPopupNative, &ServiceRequestScreen::ProcessPopup};
const Kind kTabs{"khvl_tabs",        "[khvl.tab]",   "tab",
                 &User::setKHVLTabs, &ShowTabNative, &ServiceRequestScreen::ProcessTab};

void InitKind(const Kind& k) {
  // Replaces the section with an empty table, dropping ids still waiting from before. Calling it
  // after requests have been marked would lose them.
  UserSaves::Data()->Set(k.section, Table::New());
}

void ProcessRequest(const Kind& k, const std::string& id) {
  Assert(!id.empty());
  // A capability hook of whichever screen shows when the service asks.
  if (auto* screen = dynamic_cast<ServiceRequestScreen*>(engine::CurrentScreen())) {
    (screen->*k.process)(id);
    // A request the screen has taken is not marked, otherwise ProcessAll would show it a second
    // time.
    return;
  }
  engine::WriteLog(std::string(k.area) + " process " + k.noun +
                       " failed - no screen instance or proper method was found",
                   engine::LogStyle::Red);
  // With no screen to take it, the id waits in the save until ProcessAll runs.
  k.mark(id, true);
}

void ProcessAll(const Kind& k) {
  engine::WriteLog(std::string(k.area) + " processing " + k.noun + "s");
  Value section = UserSaves::Data()->Get(k.section);
  // A missing section counts as nothing waiting.
  if (!section.IsTable()) return;
  // Ids are collected first because show and mark run game code that may change the table being
  // walked.
  std::vector<std::string> waiting;
  for (const auto& [key, value] : section.AsTable()->Entries())
    if (key.IsString() && value == Value(true)) waiting.push_back(key.AsString());
  for (const std::string& id : waiting) {
    engine::WriteLog(std::string(k.area) + " processing '" + id + "'");
    k.show(id);
    // Comes after show, so an id whose show throws is still waiting next time.
    k.mark(id, false);
  }
}

}  // namespace

namespace KHVLPopupManager {
void Init() {
  InitKind(kPopups);
}
void ProcessPopup(const std::string& popup_id) {
  ProcessRequest(kPopups, popup_id);
}
void Process() {
  ProcessAll(kPopups);
}
void ShowPopup(const std::string& popup_id) {
  // Guards direct callers only; ProcessAll reaches ShowPopupNative through k.show and skips this
  // check.
  Assert(!popup_id.empty());
  ShowPopupNative(popup_id);
}
}  // namespace KHVLPopupManager

namespace KHVLTabManager {
void Init() {
  InitKind(kTabs);
}
void ProcessTab(const std::string& tab_id) {
  ProcessRequest(kTabs, tab_id);
}
void Process() {
  ProcessAll(kTabs);
}
void ShowTab(const std::string& tab_id) {
  Assert(!tab_id.empty());
  ShowTabNative(tab_id);
}
}  // namespace KHVLTabManager

}  // namespace qm
