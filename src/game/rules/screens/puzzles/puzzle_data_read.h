// Strict reads of a mini-game record's fields and of a saved board: whole numbers, lists of them,
// pairs of numbers, delays and texts, each nothing when the value holds anything else, so that a
// kind's reader can name the field that is wrong; and the balance's skill level and piece count.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/geometry.h"

namespace qm::PuzzleData {

// A finite whole number within ±1e6.
std::optional<int> WholeNumber(const Value& v);
// A list (and nothing else) of whole numbers.
std::optional<std::vector<int>> WholeNumbers(const Value& v);
// A list of two numbers {x, y}.
std::optional<engine::Point> Pair(const Value& v);
// A finite number of 0 or more.
std::optional<double> Delay(const Value& v);
// A text that is not empty.
std::optional<std::string> Text(const Value& v);
// A list (and nothing else) of texts that are not empty.
std::optional<std::vector<std::string>> Texts(const Value& v);
// The list part of a table that holds nothing else; none otherwise.
const Table* List(const Value& v);

// A copy of a record for the device's layout key ("1024x768", "480x320"): the entries of the
// record's table under that key laid over its own, the layout keys' tables left out. The copy
// stands where the record stands, for the errors about it.
TableRef ForDevice(const TableRef& record, const std::string& layout_key);

// Where a part of a record stands, for the errors about it: "<file>:<line>", the line where the
// first of the tables `at` (the part, then the parts that hold it) that was read from a file
// opens; else `source` (the record's file).
std::string Place(const std::string& source, std::initializer_list<const Table*> at);
// The text of a data error about a part of a record: Place(source, at) + ": " + what.
std::string Fault(const std::string& source, std::initializer_list<const Table*> at,
                  const std::string& what);

// The skill level of a mini-game: the balance's for its mastery level, from 1.
int64_t SkillLevel(const std::string& puzzle_id);
// The balance's count of pieces for the mini-game at the skill level (0 when it has none).
int PiecesAtSkillLevel(const std::string& puzzle_id, int64_t skill_level);

}  // namespace qm::PuzzleData
