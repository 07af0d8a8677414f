// Cat and stamp pieces of the locations.
#include "game/profile/user/location_records_fixture.h"

namespace qm::testing {
namespace {

using User::CatPieceState;
using User::StampPieceState;

// Follows cat and stamp pieces through their states: placed by Initialize, found by SetFound, then
// paid, which is the Gain state. The FoundAndNotGain getters pay as they read, moving each found
// piece to Gain, so asking twice yields nothing the second time. Leaving a scene drops what was
// found but not yet paid. Pieces builds the id lists these calls walk, and FindCat and FindStamp
// take a piece of Platform as far as found.
TableRef Pieces(std::initializer_list<const char*> ids) {
  TableRef list = Table::New();
  for (const char* id : ids) list->Append(Table::Map({{"id", id}}));
  return list;
}

void FindCat(const char* id) {
  User::CatPieceInitialize("Platform", id);
  User::CatPieceSetFound("Platform", id);
}

void FindStamp(const char* id) {
  User::StampPieceInitialize("Platform", id);
  User::StampPieceSetFound("Platform", id);
}

TEST_F(LocationRecordsTest, PieceStates) {
  EXPECT_EQ(User::GetCatPieceState("Platform", Value()), CatPieceState::NotFound);
  EXPECT_EQ(User::GetCatPieceState("Platform", "c1"), CatPieceState::NotFound);
  User::CatPieceInitialize("Platform", "c1");
  // Placing a piece does not change its reported state; it creates the record that SetFound needs.
  EXPECT_EQ(User::GetCatPieceState("Platform", "c1"), CatPieceState::NotFound);
  User::CatPieceSetFound("Platform", "c1");
  EXPECT_EQ(User::GetCatPieceState("Platform", "c1"), CatPieceState::Found);
  User::CatPieceSetAddAward("Platform", "c1");
  EXPECT_EQ(User::GetCatPieceState("Platform", "c1"), CatPieceState::Gain);
  ExpectAssertion([] { User::GetCatPieceState("", "c1"); }, "\n\n ho sceneid nil value");
  // Stamp s9 was not placed first, so marking it found asserts.
  EXPECT_THROW(User::StampPieceSetFound("Platform", "s9"), GameAssertion);
}

TEST_F(LocationRecordsTest, TwoCatsOfOneVisitArePaidOnce) {
  FindCat("c1");
  FindCat("c2");
  TableRef pieces = Pieces({"c1", "c2", "c3"});
  // The result has one entry per paid cat, so two finds give the same item id twice; c3 is in the
  // list but was not found and adds nothing.
  EXPECT_EQ(User::GetCatPieceFoundAndNotGain("Platform", pieces),
            (std::vector<std::string>{"key_item_black_cat", "key_item_black_cat"}));
  EXPECT_EQ(User::GetCatPieceState("Platform", "c1"), CatPieceState::Gain);
  EXPECT_EQ(User::GetCatPieceState("Platform", "c2"), CatPieceState::Gain);
  // A second award build pays nothing again.
  EXPECT_TRUE(User::GetCatPieceFoundAndNotGain("Platform", pieces).empty());
}

TEST_F(LocationRecordsTest, APiecePlacedButNotFoundIsNotPaid) {
  User::StampPieceInitialize("Platform", "s1");
  FindStamp("s2");
  // The stamp getter answers with a count, not a list of ids: s2 counts as 1 and s1, merely
  // placed, stays unpaid.
  EXPECT_EQ(User::GetStampPieceFoundAndNotGain("Platform", Pieces({"s1", "s2"})), 1);
  EXPECT_EQ(User::GetStampPieceState("Platform", "s1"), StampPieceState::NotFound);
}

TEST_F(LocationRecordsTest, LeavingForgetsProvisionalFindsOnly) {
  FindStamp("s1");
  FindStamp("s2");
  FindStamp("s3");
  User::ClearFoundAndNotGainStampPieceOnExitHoScene("Platform", Pieces({"s1", "s2", "s3"}));
  for (const char* id : {"s1", "s2", "s3"})
    EXPECT_EQ(User::GetStampPieceState("Platform", id), StampPieceState::NotFound);
  // The record itself is removed, not set back to placed, so a stamp has to be initialized again
  // before it can be found.
  EXPECT_TRUE(GetPath(Field("Platform", "found_stamps"), {"s1"}).IsNil());

  FindCat("c1");
  // This call is made for its side effect: it pays c1, which must then survive the exit, while c2
  // is found afterwards and is forgotten.
  User::GetCatPieceFoundAndNotGain("Platform", Pieces({"c1"}));
  FindCat("c2");
  User::ClearFoundAndNotGainCatPieceOnExitHoScene("Platform", Pieces({"c1", "c2"}));
  EXPECT_EQ(User::GetCatPieceState("Platform", "c1"), CatPieceState::Gain);
  EXPECT_EQ(User::GetCatPieceState("Platform", "c2"), CatPieceState::NotFound);
}

TEST_F(LocationRecordsTest, CatsLeftInALocation) {
  EXPECT_TRUE(User::HasBlackCatsInLocation("Platform"));  // never played
  User::SetCatsCountInLocation("Platform", 3);
  FindCat("c1");
  FindCat("c2");
  EXPECT_TRUE(User::HasBlackCatsInLocation("Platform"));
  FindCat("c3");
  // The third find reaches the count of 3 set above, so no cat is left.
  EXPECT_FALSE(User::HasBlackCatsInLocation("Platform"));
  User::CatPieceInitialize("Platform", "c4");  // a fourth, placed and not found
  // A placed but unfound cat counts as left even though three finds already meet the stored count.
  EXPECT_TRUE(User::HasBlackCatsInLocation("Platform"));
  // Puzzle has no cat records either, yet answers false where the unplayed Platform answered true.
  EXPECT_FALSE(User::HasBlackCatsInLocation("Puzzle"));
  ExpectAssertion([] { User::HasBlackCatsInLocation(""); }, "\n\n ho sceneid nil value");
}

}  // namespace
}  // namespace qm::testing
