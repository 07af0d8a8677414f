// The JSON reader and writer: offer descriptions, pack settings and service configuration arrive as
// JSON and become our value tree (objects and arrays become tables). Bad text or nesting that is
// too deep gives a clear error, never a crash.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/value.h"

namespace qm::services::json {

// A parsed JSON document; object keys keep the order of the text.
using Document = nlohmann::ordered_json;

// Objects and arrays nested deeper than this are refused, reading and writing alike.
inline constexpr int kMaxDepth = 200;

struct DecodeResult {
  Value value;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Reads JSON text into a value: null is nil (an object entry with null is left out, an array keeps
// the position empty), a number is a number, an array is a list from position 1, an object is a
// table keyed by its texts. `source` names the text in the error ("offers/appOpen.json").
DecodeResult TryDecode(std::string_view text, std::string_view source = "JSON");
// The same, raising a GameError with the message of TryDecode.
Value Decode(std::string_view text, std::string_view source = "JSON");
// Whether the text is valid JSON within the nesting limit.
bool IsValid(std::string_view text);

struct DocumentResult {
  Document document;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};
// Parses JSON text into a document, with the same nesting limit and error texts.
DocumentResult ParseDocument(std::string_view text, std::string_view source = "JSON");

// Writes a value as compact JSON. A table whose entries are exactly its list part (and at least
// one) is an array; any other table is an object, its number keys written as texts; an empty table
// is
// "{}". Raises a GameError for what JSON cannot hold: a cycle, nesting past the limit, a table or
// boolean key, a number that is not finite, a string that is not UTF-8.
std::string Encode(const Value& value);

// The same conversions against a parsed nlohmann document, for code that already holds one.
Value FromJson(const Document& document);
Document ToJson(const Value& value);

}  // namespace qm::services::json
