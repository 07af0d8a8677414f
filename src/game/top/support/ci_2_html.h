// The item export: one HTML page per export language listing every item record of the catalogue by
// kind, with its picture, written below the home's export folder.
#pragma once

namespace qm::Ci2Html {

void GenerateAllCiHtml();

}  // namespace qm::Ci2Html
