// The quest export: one HTML page per export language describing the quests, all of them or those
// of the version under test.
#pragma once

namespace qm::Quests2Html {

void CreateFullHtml();
void CreateHtmlByVersion();

}  // namespace qm::Quests2Html
