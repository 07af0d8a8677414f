// The purchase payload: every written form, the chest join, the wrapped form kept by the friends
// service and how it splits, and the texts that read as nothing.
#include "game/bridges/money/purchase_payload.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/bridges/kithaven/kithaven.h"
#include "support/test_run.h"

namespace qm {
namespace {

using PurchasePayload::PackEntry;

class PurchasePayloadTest : public testing::RunTest {};

TEST_F(PurchasePayloadTest, WrittenFormsReadBackAsTheyWereMeant) {
  // An absent amount is written as the word nil while zero is written as 0, so the text keeps the
  // two apart. Both keys are written either way, money first.
  EXPECT_EQ(PurchasePayload::MoneyForm(100, std::nullopt),
            "return { money = 100, premium_money = nil }");
  EXPECT_EQ(PurchasePayload::MoneyForm(1250, 0), "return { money = 1250, premium_money = 0 }");
  EXPECT_EQ(PurchasePayload::MoneyForm(std::nullopt, 2.5),
            "return { money = nil, premium_money = 2.5 }");
  // The offer id stands bare and the item id stands in quotes. An absent item id keeps its quotes,
  // so it becomes the text "nil", whereas an absent offer id becomes a bare nil.
  EXPECT_EQ(PurchasePayload::OfferItemForm("spring7", "resource_coins", 500),
            "return { offer_id = spring7, item_id = \"resource_coins\", quantity = 500 }");
  EXPECT_EQ(PurchasePayload::OfferItemForm(std::nullopt, std::nullopt, 0),
            "return { offer_id = nil, item_id = \"nil\", quantity = 0 }");
  // The offer id is a keyed field and the entries after it are positional. A comma follows each
  // entry, the last one included, with no space between entries.
  EXPECT_EQ(PurchasePayload::OfferPackForm(
                "42", {PackEntry{"energy_item_1", 2}, PackEntry{"resource_stamps", 30}}),
            "return { offer_id = 42, {item_id = \"energy_item_1\", quantity = 2},{item_id = "
            "\"resource_stamps\", quantity = 30},}");

  TableRef coins = PurchasePayload::Read(PurchasePayload::MoneyForm(100, std::nullopt));
  // The reader returns an empty reference for a text it refuses, so the case must stop here before
  // the table is used.
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->Get("money"), Value(100));
  EXPECT_TRUE(coins->Get("premium_money").IsNil());

  // A bare word offer id reads as absent; the item and quantity stay.
  TableRef item = PurchasePayload::Read(*PurchasePayload::OfferItemForm("spring7", "hint", 3));
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->Get("offer_id").IsNil());
  EXPECT_EQ(item->Get("item_id"), Value("hint"));
  EXPECT_EQ(item->Get("quantity"), Value(3));

  // A pack: no item id of its own, two positional entries.
  TableRef pack = PurchasePayload::Read(
      *PurchasePayload::OfferPackForm("7", {PackEntry{"a", 1}, PackEntry{"b", 2}}));
  ASSERT_TRUE(pack);
  EXPECT_TRUE(pack->Get("item_id").IsNil());
  ASSERT_TRUE(pack->Get(2).IsTable());
  EXPECT_EQ(pack->Get(2).AsTable()->Get("item_id"), Value("b"));
  // Positions count from 1. The comma after the last entry must not add an empty third one.
  EXPECT_TRUE(pack->Get(3).IsNil());
}

TEST_F(PurchasePayloadTest, IdsOutsideThePayloadAlphabetAreRefusedBeforeWriting) {
  // The offer id is written without quotes, so a space, comma or brace in it would change the
  // shape of the table, and a quote would end a quoted item id early. The last id is a letter
  // outside ASCII.
  for (const char* bad : {"", "a b", "x\"y", "a}", "a,b", "return{", "\xc3\xa9"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(PurchasePayload::IsPayloadId(bad));
    // The writers that take ids return an optional, and a refused id in either place leaves it
    // empty, so no half-written payload comes out.
    EXPECT_FALSE(PurchasePayload::OfferItemForm("1", bad, 1));
    EXPECT_FALSE(PurchasePayload::OfferItemForm(bad, "coins", 1));
    EXPECT_FALSE(PurchasePayload::ChestPart(bad, 1));
    EXPECT_FALSE(PurchasePayload::OfferPackForm("1", {PackEntry{bad, 1}}));
  }
  for (const char* good : {"complect_item_chest_1_package", "com.zqe.x-1", "A9"})
    EXPECT_TRUE(PurchasePayload::IsPayloadId(good)) << good;
}

// Every id the writer takes reads back, over the writer's whole alphabet: each character alone,
// every pair and ids shaped like numbers, comments and words of the reader. The offer id stands
// bare: a number when it is one, absent when it is a word; whatever follows it reads as written.
TEST_F(PurchasePayloadTest, EveryIdTheWriterTakesReadsBack) {
  // Three signs, 26 small letters, 26 capitals and 10 digits make 65 characters. This has to match
  // what IsPayloadId accepts, or the loop below stops at its first assertion.
  std::string alphabet = "_.-";
  for (char c = 'a'; c <= 'z'; ++c) alphabet += c;
  for (char c = 'A'; c <= 'Z'; ++c) alphabet += c;
  for (char c = '0'; c <= '9'; ++c) alphabet += c;
  std::vector<std::string> ids = {"a-b",    "x.y", "a--b",        "--",  "-5",   "1.2.3", "1e-5",
                                  "0x1F",   "1-2", "...",         "-",   ".",    "nil",   "true",
                                  "return", "e5",  "com.zqe.x-1", "--x", "_-_.9"};
  // This adds 65 single characters and 65 * 65 = 4225 pairs to the 19 ids above, 4309 in all.
  for (char a : alphabet) {
    ids.push_back(std::string(1, a));
    // Braces build a two-character string here; parentheses would take the first character as a
    // repeat count.
    for (char b : alphabet) ids.push_back(std::string{a, b});
  }
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(PurchasePayload::IsPayloadId(id));
    // The same id is used bare as the offer id and quoted as the item id. With the id "--", a
    // reader that took the bare form for the start of a comment would lose the item id and
    // quantity behind it.
    TableRef item = PurchasePayload::Read(*PurchasePayload::OfferItemForm(id, id, 3));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Get("item_id"), Value(id));
    EXPECT_EQ(item->Get("quantity"), Value(3));
    TableRef pack = PurchasePayload::Read(
        *PurchasePayload::OfferPackForm(id, {PackEntry{id, 1}, PackEntry{"b", 2}}));
    ASSERT_TRUE(pack);
    ASSERT_TRUE(pack->Get(1).IsTable());
    EXPECT_EQ(pack->Get(1).AsTable()->Get("item_id"), Value(id));
    ASSERT_TRUE(pack->Get(2).IsTable());
    // The second entry shows that neither the bare id nor the first entry swallowed what follows.
    EXPECT_EQ(pack->Get(2).AsTable()->Get("quantity"), Value(2));
    // The chest part comes before the money fields, so reading money = 100 afterwards proves that
    // the chest table was closed properly.
    TableRef chest = PurchasePayload::Read(PurchasePayload::JoinChestPart(
        PurchasePayload::MoneyForm(100, std::nullopt), *PurchasePayload::ChestPart(id, 1)));
    ASSERT_TRUE(chest);
    ASSERT_TRUE(chest->Get("chest_offer").IsTable());
    EXPECT_EQ(chest->Get("chest_offer").AsTable()->Get("item_id"), Value(id));
    EXPECT_EQ(chest->Get("money"), Value(100));
  }
  // The optional and the table are used unchecked, so this helper is only for ids that the writer
  // accepts.
  auto offer = [](const char* id) {
    return PurchasePayload::Read(*PurchasePayload::OfferItemForm(id, "hint", 1))->Get("offer_id");
  };
  EXPECT_TRUE(offer("a-b").IsNil());
  EXPECT_TRUE(offer("x.y").IsNil());
  // A bare id that is a number comes back as a number, not as the text that was written: "42"
  // gives 42.
  EXPECT_EQ(offer("42"), Value(42));
  EXPECT_EQ(offer("-5"), Value(-5));
  EXPECT_EQ(offer("1e-5"), Value(1e-5));
}

TEST_F(PurchasePayloadTest, TheChestPartJoinsAfterEveryReturnBrace) {
  const std::string chest = *PurchasePayload::ChestPart("complect_item_chest_2_package", 2);
  // The part ends in a comma because it is inserted in front of the fields already in the payload.
  EXPECT_EQ(chest, "chest_offer = { item_id = \"complect_item_chest_2_package\", quantity = 2, },");
  const std::string joined =
      PurchasePayload::JoinChestPart(PurchasePayload::MoneyForm(100, std::nullopt), chest);
  // The part goes straight after the opening brace, and the rest of the payload follows unchanged,
  // starting with its own space.
  EXPECT_EQ(joined, "return {" + chest + " money = 100, premium_money = nil }");
  TableRef read = PurchasePayload::Read(joined);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Get("money"), Value(100));
  ASSERT_TRUE(read->Get("chest_offer").IsTable());
  EXPECT_EQ(read->Get("chest_offer").AsTable()->Get("quantity"), Value(2));

  // F marks the place of insertion. Any spacing between return and the brace is rewritten as
  // "return {", while a longer word ending in return, or a return without a brace, leaves the text
  // as it was.
  struct Case {
    const char* payload;
    const char* expected;
  } cases[] = {
      {"return{ money = 1 }", "return {F money = 1 }"},
      {"return \n  { a = 1 }", "return {F a = 1 }"},
      {"noreturn { a = 1 }", "noreturn { a = 1 }"},
      {"return x", "return x"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    EXPECT_EQ(PurchasePayload::JoinChestPart(c.payload, "F"), c.expected);
  }
  EXPECT_EQ(PurchasePayload::JoinChestPart("return { a = 1 }", ""), "return { a = 1 }");
}

TEST_F(PurchasePayloadTest, TheWrappedFormSplitsAtItsLastChecksum) {
  // An empty product means that no split is expected; the checksum and payload of such a case are
  // then not compared.
  struct Case {
    const char* wrapped;
    std::optional<std::string> product;
    double checksum;
    std::string payload;
  } cases[] = {
      {"com.zqe.goldpack1|123|return { money = 100 }", "com.zqe.goldpack1", 123,
       "return { money = 100 }"},
      // Bars in the product id and in the payload stay where they belong.
      {"a|b|77|x|9|y", "a|b|77|x", 9, "y"},
      // No checksum, or nothing after it: no split, nothing restored.
      {"com.zqe.goldpack1|return { money = 100 }", std::nullopt, 0, ""},
      {"com.zqe.goldpack1|123|", std::nullopt, 0, ""},
      {"", std::nullopt, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrapped);
    auto split = Kithaven::SplitPurchasePayload(c.wrapped);
    // Both sides must agree on whether there is a split before either optional is opened below.
    ASSERT_EQ(split.has_value(), c.product.has_value());
    if (!split) continue;
    EXPECT_EQ(split->product_id, *c.product);
    EXPECT_EQ(split->checksum, c.checksum);
    EXPECT_EQ(split->info, c.payload);
  }
}

TEST_F(PurchasePayloadTest, TextsOutsideTheGrammarReadAsNothing) {
  // In turn, the texts lack a table, lack the return, carry text after the table, leave the brace
  // open, or use a bracketed or numeric key.
  for (const char* text :
       {"", "return", "{ money = 1 }", "return { money = 1 } x", "return { money = 1 ",
        "return { [1] = 2 }", "money = 1", "return { 1 = 2 }"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(PurchasePayload::Read(text));
  }
  // Bare words read as absent; a later key wins.
  TableRef t = PurchasePayload::Read("  return {money = 1, money = 2, premium_money = abc,}  ");
  // Spaces around the text, a brace right after return and a comma before the closing brace are
  // all accepted.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Get("money"), Value(2));
  EXPECT_TRUE(t->Get("premium_money").IsNil());
}

}  // namespace
}  // namespace qm
