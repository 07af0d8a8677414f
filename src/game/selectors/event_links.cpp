// The seasonal events' links and their empty answers.
#include "game/selectors/event_links.h"

#include "core/run.h"
#include "engine/html_log.h"

namespace qm::EventLinks {

namespace {

State& S() {
  return Run().Get<State>();
}

void ReportEmpty(const std::string& name) {
  if (S().reported.insert(name).second)
    engine::LogWarning("[events] " + name + " is not available yet");
}

}  // namespace

Links& Get() {
  return S().links;
}

SelectorSkins GetQuestEventType(std::string_view quest_id) {
  if (S().links.GetQuestEventType) return S().links.GetQuestEventType(quest_id);
  ReportEmpty("QuestsAccess::GetQuestEventType");
  return SelectorSkins::AUTUMN;
}

void ScrollToCollection(engine::Screen* screen, const std::string& final_item_id) {
  if (S().links.ScrollToCollection) return S().links.ScrollToCollection(screen, final_item_id);
  ReportEmpty("CollectionsDialog::ScrollToCollection");
}

void ActivateAdviceForSpecificQuestType(SelectorSkins event_id) {
  if (S().links.ActivateAdviceForSpecificQuestType)
    return S().links.ActivateAdviceForSpecificQuestType(event_id);
  ReportEmpty("Adviser::activateAdviceForSpecificQuestType");
}

void ActivateAdviceForLocation(const std::string& location_id) {
  if (S().links.ActivateAdviceForLocation) return S().links.ActivateAdviceForLocation(location_id);
  ReportEmpty("Adviser::activateAdviceForLocation");
}

void AdviserProcessAction(const std::string& action, engine::Dialog* dialog) {
  if (S().links.AdviserProcessAction) return S().links.AdviserProcessAction(action, dialog);
  ReportEmpty("Adviser::processAction");
}

}  // namespace qm::EventLinks
