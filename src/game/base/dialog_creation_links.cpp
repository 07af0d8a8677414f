// The registry of dialog creators and sample openings by dialog id.
#include "game/base/dialog_creation_links.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::DialogCreationLinks {

namespace {

// Holds one link per dialog id in the run's State, filled by AddLink and read by the lookups
// through Find. A lookup of an unknown id yields a default, not an error, while an empty id trips
// an assertion.
State& S() {
  return Run().Get<State>();
}

const Link* Find(std::string_view dialog_id) {
  Assert(!dialog_id.empty());
  auto it = S().links.find(dialog_id);
  return it == S().links.end() ? nullptr : &it->second;
}

}  // namespace

void AddLink(std::string_view dialog_id, Creator creator, SampleOpening sample,
             SampleScreen screen) {
  Assert(!dialog_id.empty());
  Assert(static_cast<bool>(creator) || static_cast<bool>(sample));
  State& s = S();
  // try_emplace leaves an existing link untouched, creator, sample and screen alike.
  auto [it, added] =
      s.links.try_emplace(std::string(dialog_id), Link{std::move(creator), std::move(sample), screen});
  // Appending only for a new id keeps `order` free of duplicates and in step with the map's keys.
  if (added) s.order.push_back(it->first);
}

Creator GetLink(std::string_view dialog_id) {
  const Link* link = Find(dialog_id);
  return link ? link->creator : Creator();
}

SampleOpening GetSampleOpening(std::string_view dialog_id) {
  const Link* link = Find(dialog_id);
  return link ? link->sample : SampleOpening();
}

SampleScreen GetSampleScreen(std::string_view dialog_id) {
  const Link* link = Find(dialog_id);
  return link ? link->screen : SampleScreen::TownMap;
}

const std::vector<std::string>& LinkedIds() {
  return S().order;
}

}  // namespace qm::DialogCreationLinks
