// The collection and artifact exports: one HTML page per export language listing every collection
// (artifact) with its items and final item, and the version list of the items they brought.
#pragma once

namespace qm::Collection2Html {

void Init();

}  // namespace qm::Collection2Html

namespace qm::Artifact2Html {

void Init();

}  // namespace qm::Artifact2Html
