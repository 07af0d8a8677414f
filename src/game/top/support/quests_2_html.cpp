// The quest export.
#include "game/top/support/quests_2_html.h"

namespace qm::Quests2Html {

void CreateFullHtml() {}
void CreateHtmlByVersion() {}

}  // namespace qm::Quests2Html
