// The registry of dialog creators and sample openings by dialog id.
#include "game/kit/base/dialog_creation_links.h"

#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::DialogCreationLinks {

namespace {

State& S() {
  return Run().Get<State>();
}

const Link* Find(std::string_view dialog_id) {
  Assert(!dialog_id.empty());
  auto it = S().links.find(dialog_id);
  return it == S().links.end() ? nullptr : &it->second;
}

}  // namespace

void AddLink(std::string_view dialog_id, Creator creator, SampleOpening sample) {
  Assert(!dialog_id.empty());
  Assert(static_cast<bool>(creator));
  State& s = S();
  auto [it, added] =
      s.links.try_emplace(std::string(dialog_id), Link{std::move(creator), std::move(sample)});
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

const std::vector<std::string>& LinkedIds() {
  return S().order;
}

void AddShowcase(std::string_view dialog_id, ShowcaseScreen screen, ShowcaseOpening open) {
  Assert(!dialog_id.empty());
  Assert(static_cast<bool>(open));
  State& s = S();
  auto [it, added] =
      s.showcases.try_emplace(std::string(dialog_id), Showcase{screen, std::move(open)});
  if (added) s.showcase_order.push_back(it->first);
}

const Showcase* GetShowcase(std::string_view dialog_id) {
  const State& s = S();
  auto it = s.showcases.find(dialog_id);
  return it == s.showcases.end() ? nullptr : &it->second;
}

const std::vector<std::string>& ShowcaseIds() {
  return S().showcase_order;
}

}  // namespace qm::DialogCreationLinks
