// The collection and artifact exports.
#include "game/top/support/collection_2_html.h"

namespace qm::Collection2Html {

void Init() {}

}  // namespace qm::Collection2Html

namespace qm::Artifact2Html {

void Init() {}

}  // namespace qm::Artifact2Html
