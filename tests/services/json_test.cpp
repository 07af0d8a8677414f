// The JSON reader and writer: what each JSON form becomes in the value tree, what the writer makes
// of tables, and that bad or hostile text gives a clear error.
#include "services/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/error.h"
#include "support/test_run.h"

namespace qm::services {
namespace {

using qm::testing::RunTest;

class JsonTest : public RunTest {};

TEST_F(JsonTest, ScalarsBecomeValues) {
  struct Case {
    const char* text;
    Value expected;
  } cases[] = {
      {"true", Value(true)},
      {"false", Value(false)},
      {"null", Value()},
      {"12", Value(12)},
      {"-0.5", Value(-0.5)},
      {"1e3", Value(1000)},
      {"\"caf\\u00e9\"", Value("caf\xc3\xa9")},
      {"18446744073709551615", Value(18446744073709551615.0)},
  };
  for (const auto& c : cases) {
    auto r = json::TryDecode(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_EQ(r.value, c.expected) << c.text;
  }
}

TEST_F(JsonTest, ObjectsAndArraysBecomeTables) {
  Value v = json::Decode(R"({"type":"gold_deal","gold_deal":{"item_id":"Coins","quantity":5},
                             "list":[1,"two",[3]],"gone":null})");
  TableRef t = v.AsTable();
  EXPECT_EQ(t->RawGet("type"), Value("gold_deal"));
  EXPECT_EQ(GetPath(v, {"gold_deal", "quantity"}), Value(5));
  EXPECT_EQ(GetPath(v, {"gold_deal", "item_id"}), Value("Coins"));  // case kept
  TableRef list = t->RawGet("list").AsTable();
  EXPECT_EQ(list->Length(), 3u);
  EXPECT_EQ(list->RawGet(2), Value("two"));
  EXPECT_EQ(GetPath(v, {"list", 3, 1}), Value(3));
  EXPECT_FALSE(t->Has("gone"));  // null leaves the key out
}

TEST_F(JsonTest, NullInsideAnArrayKeepsLaterPositions) {
  TableRef t = json::Decode("[1,null,3]").AsTable();
  EXPECT_EQ(t->RawGet(1), Value(1));
  EXPECT_TRUE(t->RawGet(2).IsNil());
  EXPECT_EQ(t->RawGet(3), Value(3));
}

TEST_F(JsonTest, BadTextGivesAnErrorNamingTheSourceAndPlace) {
  const char* bad[] = {"",        "{",    "{\"a\":}", "[1,2",          "tru", "{\"a\":1} x",
                       "{'a':1}", "[1,]", "\"\xff\"", "// comment\n{}"};
  for (const char* text : bad) {
    auto r = json::TryDecode(text, "offers/appOpen.json");
    EXPECT_FALSE(r.ok()) << text;
    EXPECT_EQ(r.error.rfind("offers/appOpen.json: ", 0), 0u) << r.error;
    EXPECT_TRUE(r.value.IsNil());
    EXPECT_THROW(json::Decode(text), GameError) << text;
  }
  auto r = json::TryDecode("{\n\"a\": tru }");
  EXPECT_NE(r.error.find("line 2"), std::string::npos) << r.error;
}

TEST_F(JsonTest, NestingIsLimited) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(json::TryDecode(nested(json::kMaxDepth)).ok());
  auto too_deep = json::TryDecode(nested(json::kMaxDepth + 1));
  EXPECT_FALSE(too_deep.ok());
  EXPECT_NE(too_deep.error.find("nesting deeper than"), std::string::npos);
  // Hostile depth is refused without exhausting the stack.
  EXPECT_FALSE(json::TryDecode(std::string(1000000, '[')).ok());
  EXPECT_FALSE(json::ParseDocument(std::string(1000000, '[')).ok());
  EXPECT_FALSE(json::ParseDocument(nested(json::kMaxDepth + 1)).ok());
  EXPECT_TRUE(json::ParseDocument(nested(json::kMaxDepth)).ok());
  // A document built in code is held to the same limit when it becomes a value.
  json::Document doc = json::Document::array();
  for (int i = 0; i < json::kMaxDepth; ++i) doc = json::Document::array({doc});
  EXPECT_THROW(json::FromJson(doc), GameError);
}

TEST_F(JsonTest, WriterChoosesArraysObjectsAndNumberForms) {
  struct Case {
    Value value;
    const char* expected;
  } cases[] = {
      {Value(Table::List({1, 2.5, "x"})), R"([1,2.5,"x"])"},
      {Value(Table::New()), "{}"},
      {Value(Table::Map({{"b", true}, {"a", Value()}})), R"({"b":true})"},
      {Value(Table::Map({{1, "one"}, {3, "three"}})), R"({"1":"one","3":"three"})"},
      {Value(-7), "-7"},
      {Value(1e20), "1e+20"},
      {Value("it's \"quoted\"\n"), R"("it's \"quoted\"\n")"},
      {Value(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::Encode(c.value), c.expected);
}

TEST_F(JsonTest, WriterRefusesWhatJsonCannotHold) {
  TableRef cycle = Table::New();
  cycle->RawSet("self", Value(cycle));
  TableRef table_key = Table::New();
  table_key->RawSet(Value(Table::New()), 1);
  TableRef deep = Table::New();
  TableRef at = deep;
  for (int i = 0; i < json::kMaxDepth + 5; ++i) {
    TableRef next = Table::New();
    at->RawSet(1, Value(next));
    at = next;
  }
  Value refused[] = {Value(cycle),        Value(table_key), Value(Table::Map({{true, 1}})),
                     Value(std::nan("")), Value(INFINITY),  Value(std::string("\xc3(")),
                     Value(deep)};
  for (const auto& v : refused) EXPECT_THROW(json::Encode(v), GameError);
  cycle->Clear();
}

TEST_F(JsonTest, SharedTablesThatAreNotCyclesAreWrittenTwice) {
  TableRef shared = Table::List({1});
  Value v(Table::Map({{"a", Value(shared)}, {"b", Value(shared)}}));
  EXPECT_EQ(json::Encode(v), R"({"a":[1],"b":[1]})");
}

TEST_F(JsonTest, RoundTripKeepsTheTree) {
  const char* text =
      R"({"offer":{"type":"chest_deal","items":[{"id":"a","n":2},{"id":"b","n":0.25}]},"on":false})";
  EXPECT_EQ(json::Encode(json::Decode(text)), text);
  auto doc = json::Document::parse(text);
  EXPECT_EQ(json::ToJson(json::FromJson(doc)), doc);
}

// A parsed document keeps the order of the text, and a key that comes again gives its value to
// the entry of its first place, as the library's own parser does; the writer keeps the first
// place of a text that a number key and a string key share.
TEST_F(JsonTest, DocumentsKeepTheTextOrderAndARepeatedKeyItsFirstPlace) {
  auto parsed = json::ParseDocument(R"({"z":1,"a":{"y":[1,{"k":2}],"b":3},"z":4,"m":null})");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.document.dump(), R"({"z":4,"a":{"y":[1,{"k":2}],"b":3},"m":null})");
  EXPECT_EQ(parsed.document,
            json::Document::parse(R"({"z":1,"a":{"y":[1,{"k":2}],"b":3},"z":4,"m":null})"));
  auto bad = json::ParseDocument("{\"a\": [1, }", "packs.json");
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error.rfind("packs.json: ", 0), 0u) << bad.error;
  EXPECT_TRUE(bad.document.is_null());

  TableRef keys = Table::Map({{"1", "text"}, {"b", true}});
  keys->RawSet(Value(1), Value("number"));
  EXPECT_EQ(json::Encode(Value(keys)), R"({"1":"text","b":true})");
}

}  // namespace
}  // namespace qm::services
