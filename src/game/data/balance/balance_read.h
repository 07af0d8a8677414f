// Small reads the balance getters share: numbers, texts and flags out of balance nodes, with a
// data error naming the key where the data must hold a value (and, for an entry read from its
// table, the entry's file and line), and key texts for messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/data/balance/balance_access.h"

namespace qm::Balance::Read {

// The number of a node; a data error naming `what` when the node holds none.
double Number(const Ref& node, std::string_view what);
// The number under a top-level key; a data error when the data lacks it.
double TopNumber(std::string_view key);
// The whole number of a node; a data error when it holds none.
int64_t Integer(const Ref& node, std::string_view what);
// The text of a node; a data error when it holds none.
std::string Text(const Ref& node, std::string_view what);
// The flag under a top-level key, by the game's truthiness (absent reads false).
bool TopFlag(std::string_view key);
// A table under a top-level key; a data error when the data lacks it.
Ref TopTable(std::string_view key);
// A node that must be a table; a data error naming `what` otherwise.
Ref Table(const Ref& node, std::string_view what);

// The same for the entry under the key of a table node; the data error names the entry's place.
double Number(const Ref& table, const Value& key, std::string_view what);
int64_t Integer(const Ref& table, const Value& key, std::string_view what);
std::string Text(const Ref& table, const Value& key, std::string_view what);
Ref Table(const Ref& table, const Value& key, std::string_view what);

// The text of a key or number as messages show it (numbers like the game prints them).
std::string KeyText(const Value& key);
std::string NumberText(double value);

// The position of an entry of a list equal to the value, from 1; nothing when none is.
std::optional<std::size_t> Find(const Ref& list, const Value& value);
bool Contains(const Ref& list, const Value& value);

// A list node's entries as texts (entries that are no text are skipped).
std::vector<std::string> Texts(const Ref& list);

}  // namespace qm::Balance::Read
