// The item export.
#include "game/top/support/ci_2_html.h"

namespace qm::Ci2Html {

void GenerateAllCiHtml() {}

}  // namespace qm::Ci2Html
