// The comparison of two reads of a data text.
#include "support/same_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

namespace {

std::string KeyText(const Value& key) {
  if (key.IsString()) return key.AsString();
  if (key.IsNumber()) return std::to_string(key.AsNumber());
  return key.IsBool() ? (key.AsBool() ? "true" : "false") : "?";
}

// The two trees hold the same entries in the same order, each table with the same line and file
// (compared plainly, a failure added only for a difference: the trees are whole data files).
void ExpectSameTables(const Table& a, const Table& b, const std::string& where) {
  if (a.Line() != b.Line() || a.Source() != b.Source() || a.Length() != b.Length())
    ADD_FAILURE() << where << ": line, file or list length differ";
  const std::vector<std::pair<Value, Value>> ea = a.Entries(), eb = b.Entries();
  if (ea.size() != eb.size()) {
    ADD_FAILURE() << where << ": " << ea.size() << " entries against " << eb.size();
    return;
  }
  for (std::size_t i = 0; i < ea.size(); ++i) {
    const Value& va = ea[i].second;
    const Value& vb = eb[i].second;
    if (ea[i].first != eb[i].first || va.kind() != vb.kind()) {
      ADD_FAILURE() << where << "/" << KeyText(ea[i].first) << ": key or kind differ";
    } else if (va.IsTable()) {
      ExpectSameTables(*va.AsTable(), *vb.AsTable(), where + "/" + KeyText(ea[i].first));
    } else if (va != vb ||
               (va.IsNumber() && std::signbit(va.AsNumber()) != std::signbit(vb.AsNumber()))) {
      ADD_FAILURE() << where << "/" << KeyText(ea[i].first) << ": values differ";
    }
  }
}

// Every entry of the tree has the same line in both reads' sources.
void ExpectSameLines(const Table& a, const Table& b, const DataReadResult& ra,
                     const DataReadResult& rb) {
  const std::vector<std::pair<Value, Value>> ea = a.Entries(), eb = b.Entries();
  for (std::size_t i = 0; i < ea.size() && i < eb.size(); ++i) {
    if (ra.source->LineOf(a, ea[i].first) != rb.source->LineOf(b, eb[i].first))
      ADD_FAILURE() << KeyText(ea[i].first) << ": lines differ";
    if (ea[i].second.IsTable() && eb[i].second.IsTable())
      ExpectSameLines(*ea[i].second.AsTable(), *eb[i].second.AsTable(), ra, rb);
  }
}

}  // namespace

void ExpectSameRead(const DataReadResult& parsed, const DataReadResult& kept) {
  ASSERT_TRUE(kept.table);
  EXPECT_EQ(kept.name, parsed.name);
  EXPECT_TRUE(kept.error.empty());
  ExpectSameTables(*parsed.table, *kept.table, "");
  ExpectSameLines(*parsed.table, *kept.table, parsed, kept);
  // The same origins: each line is placed alike.
  const auto& ma = parsed.source->origins().Marks();
  const auto& mb = kept.source->origins().Marks();
  ASSERT_EQ(ma.size(), mb.size());
  for (std::size_t i = 0; i < ma.size(); ++i) {
    EXPECT_EQ(ma[i].line, mb[i].line);
    EXPECT_EQ(ma[i].origin.file, mb[i].origin.file);
    EXPECT_EQ(ma[i].origin.line, mb[i].origin.line);
  }
}

}  // namespace qm::testing
