// JSON to the value tree and back. Reading goes through a SAX handler that builds the tree with an
// explicit stack, so depth is checked before any table is made and nothing recurses on input.
#include "services/json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"

namespace qm::services::json {

namespace {

using json = Document;

// Drops the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
std::string WithoutTag(std::string message) {
  // Only a message that starts with the tag is cut, up to and including the first "] "; any other
  // text comes back whole.
  if (auto pos = message.find("] ");
      message.rfind("[json.exception", 0) == 0 && pos != std::string::npos)
    message.erase(0, pos + 2);
  return message;
}

// Builds the value tree from parse events.
class TreeBuilder final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return Add(Value()); }
  bool boolean(bool v) override { return Add(Value(v)); }
  bool number_integer(number_integer_t v) override { return Add(Value(static_cast<double>(v))); }
  // Every number becomes a double, so whole numbers past 2^53 may round: 9007199254740993 is
  // stored as 9007199254740992.
  bool number_unsigned(number_unsigned_t v) override { return Add(Value(static_cast<double>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Add(Value(v)); }
  bool string(string_t& v) override { return Add(Value(std::move(v))); }
  bool binary(binary_t&) override {
    error_ = "binary values are not JSON text";
    return false;
  }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // The key waits in the open object's frame until its value arrives, either as a scalar or as a
    // table that opens. The parser reports a key only inside an object, so the stack is not empty
    // here.
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // Returning false makes sax_parse stop and return false; TryDecode then takes its message from
    // error_.
    error_ = WithoutTag(ex.what());
    return false;
  }

  Value TakeRoot() { return std::move(root_); }
  const std::string& error() const { return error_; }
  // Tables still open when parsing stopped; cleared so no half-built tree outlives the parse.
  void Abandon() {
    stack_.clear();
    root_ = Value();
  }

 private:
  // One table that is still open. next_position matters only for arrays and key only for objects;
  // the innermost table is at the back of the stack.
  struct Frame {
    TableRef table;
    bool is_array;
    double next_position = 1;
    std::string key;
  };

  bool Add(Value v) {
    // With no table open, the value is the whole document: a bare scalar such as 5, or the
    // outermost table.
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& f = stack_.back();
    if (f.is_array) {
      if (!v.IsNil()) f.table->RawSet(Value(f.next_position), std::move(v));
      // The position advances for null too, so [5,null,7] stores 5 at position 1 and 7 at position
      // 3, with nothing at 2.
      f.next_position += 1;
    } else if (!v.IsNil()) {
      f.table->RawSet(Value(f.key), std::move(v));
    }
    return true;
  }

  bool Open(bool is_array) {
    // The stack size equals the number of open tables, so with a limit of 200 the 200th level
    // opens and the 201st is refused before its table is created.
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
      error_ = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    TableRef t = Table::New();
    // The new table is attached to its parent while still empty, and the frame keeps a reference
    // to the same table. Later events fill it through the frame, so Close only has to pop. Add
    // must run before the push, or the table would be stored into itself.
    Add(Value(t));
    stack_.push_back(Frame{std::move(t), is_array, 1, {}});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  std::vector<Frame> stack_;
  Value root_;
  std::string error_;
};

// Recursive counterpart of TreeBuilder for a document that is already parsed. It leaves out nulls
// and counts array positions in the same way, so both routes give equal tables for such input.
Value FromJsonAt(const json& j, int depth) {
  switch (j.type()) {
    case json::value_t::null:
    case json::value_t::discarded:
      return Value();
    case json::value_t::boolean:
      return Value(j.get<bool>());
    case json::value_t::number_integer:
      return Value(static_cast<double>(j.get<std::int64_t>()));
    case json::value_t::number_unsigned:
      return Value(static_cast<double>(j.get<std::uint64_t>()));
    case json::value_t::number_float:
      return Value(j.get<double>());
    case json::value_t::string:
      return Value(j.get<std::string>());
    case json::value_t::binary:
      throw GameError("JSON: binary values are not JSON text");
    case json::value_t::array:
    case json::value_t::object:
      break;
  }
  // Scalars have returned by now, so only containers count towards the limit: depths 0 to 199
  // pass, which is the same 200 levels that TreeBuilder allows.
  if (depth >= kMaxDepth)
    throw GameError("JSON: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  TableRef t = Table::New();
  if (j.is_array()) {
    double position = 1;
    for (const auto& item : j) {
      Value v = FromJsonAt(item, depth + 1);
      if (!v.IsNil()) t->RawSet(Value(position), std::move(v));
      position += 1;
    }
  } else {
    for (auto it = j.begin(); it != j.end(); ++it) {
      Value v = FromJsonAt(it.value(), depth + 1);
      if (!v.IsNil()) t->RawSet(Value(it.key()), std::move(v));
    }
  }
  return Value(t);
}

json NumberToJson(double n) {
  // JSON has no form for NaN or infinity, so they are refused here instead of being left to the
  // library's output.
  if (!std::isfinite(n))
    throw GameError("JSON: the number " + FormatNumber14(n) + " cannot be written");
  // Whole numbers below 2^53 in size are written as integers, so 3.0 gives 3 and not 3.0. The
  // bound also keeps the cast within the range of int64_t; a larger whole number such as 1e300
  // stays a double.
  if (n == std::floor(n) && std::fabs(n) < 9007199254740992.0)
    return json(static_cast<std::int64_t>(n));
  return json(n);
}

// JSON keys are texts, so a number key is formatted. A number key and a string key of one table
// can therefore end up with the same text, which Write has to resolve.
std::string KeyText(const Value& key) {
  if (key.IsString()) return key.AsString();
  if (key.IsNumber()) return FormatNumber14(key.AsNumber());
  throw GameError(std::string("JSON: a ") + key.TypeName() + " key cannot be written");
}

class Writer {
 public:
  json Write(const Value& v, int depth) {
    switch (v.kind()) {
      case Value::Kind::Nil:
        return json(nullptr);
      case Value::Kind::Boolean:
        return json(v.AsBool());
      case Value::Kind::Number:
        return NumberToJson(v.AsNumber());
      case Value::Kind::String:
        return json(v.AsString());
      case Value::Kind::Table:
        break;
    }
    const Table* t = v.TablePtr();
    if (depth >= kMaxDepth)
      throw GameError("JSON: nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    // Only the tables between the root and this one are in the set. Meeting one of them again
    // means a cycle, which is reported here before the recursion could run on to the depth limit.
    if (!on_path_.insert(t).second)
      throw GameError("JSON: a table that contains itself cannot be written");
    json out;
    // An array is chosen only when the list part accounts for every entry; one extra text key
    // turns the whole table into an object. The size test sends an empty table to the object
    // branch, so an array read as [] is written back as {}.
    if (t->Size() > 0 && t->Length() == t->Size()) {
      out = json::array();
      for (const Value& item : t->ListPart()) out.push_back(Write(item, depth + 1));
    } else {
      // Entries are appended, with an index of their texts, so a large table writes in linear
      // time; a number key whose text a string key also has keeps its first place.
      out = json::object();
      // The ordered object is a vector of pairs underneath. Appending to that vector skips the key
      // search of a normal insert, so nothing but the places index keeps the keys unique.
      auto& entries = static_cast<json::object_t::Container&>(out.get_ref<json::object_t&>());
      std::unordered_map<std::string, std::size_t> places;
      for (const auto& [key, value] : t->Entries()) {
        json item = Write(value, depth + 1);
        // When the text is already present, emplace inserts nothing and at points to the earlier
        // entry, whose index is then used to replace the value.
        auto [at, fresh] = places.emplace(KeyText(key), entries.size());
        if (fresh)
          entries.emplace_back(at->first, std::move(item));
        else
          entries[at->second].second = std::move(item);
      }
    }
    // Leaving the path lets the same table appear again elsewhere, for example under two sibling
    // keys; it is then written out twice.
    on_path_.erase(t);
    return out;
  }

 private:
  std::unordered_set<const Table*> on_path_;
};

}  // namespace

DecodeResult TryDecode(std::string_view text, std::string_view source) {
  TreeBuilder builder;
  bool ok = false;
  try {
    // The last two arguments make the parser reject text after the first value and treat comments
    // as errors.
    ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true,
                         false);
  } catch (const std::exception& e) {
    // The handler reports errors itself; this only guards against a library surprise.
    ok = false;
    // A reason the builder has already recorded takes precedence and is reported by the branch
    // below.
    if (builder.error().empty())
      return DecodeResult{Value(), std::string(source) + ": " + e.what()};
  }
  if (!ok) {
    std::string why = builder.error().empty() ? "not valid JSON" : builder.error();
    builder.Abandon();
    // ok() tests only whether the error is empty; the added separator keeps it non-empty even when
    // source is empty.
    return DecodeResult{Value(), std::string(source) + ": " + why};
  }
  return DecodeResult{builder.TakeRoot(), {}};
}

Value Decode(std::string_view text, std::string_view source) {
  DecodeResult r = TryDecode(text, source);
  if (!r.ok()) throw GameError(r.error);
  return std::move(r.value);
}

bool IsValid(std::string_view text) {
  // This builds the full tree and discards it, so it costs as much as decoding; a caller that
  // needs the value should call TryDecode once.
  return TryDecode(text).ok();
}

namespace {

// Builds a document from parse events. An object's entries are appended in the order of the
// text, with an index of its keys, so that a large object reads in linear time; a key that comes
// again gives its new value to the entry of its first place, as the library's own parser does.
class DocumentBuilder final : public nlohmann::json_sax<json> {
 public:
  explicit DocumentBuilder(json& root) : root_(root) {}

  // Unlike TreeBuilder, this keeps a null as an entry or item of its own.
  bool null() override { return Add(json(nullptr)); }
  bool boolean(bool v) override { return Add(json(v)); }
  bool number_integer(number_integer_t v) override { return Add(json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Add(json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Add(json(v)); }
  bool string(string_t& v) override { return Add(json(std::move(v))); }
  bool binary(binary_t&) override {
    error_ = "binary values are not JSON text";
    return false;
  }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& k) override {
    Frame& f = stack_.back();
    auto& entries = static_cast<Entries&>(f.node->get_ref<json::object_t&>());  // no search
    // emplace copies k, which leaves it intact for the move into entries on the next line. For
    // {"a":1,"b":2,"a":3} the second "a" finds index 0, so the result is a:3, b:2.
    auto [at, fresh] = f.keys.emplace(k, entries.size());
    if (fresh) entries.emplace_back(std::move(k), nullptr);
    // Appending may move the entries, so the slot is taken afresh for each key, after the append.
    f.slot = &entries[at->second].second;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    error_ = WithoutTag(ex.what());
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  using Entries = json::object_t::Container;
  struct Frame {
    // Points into the parent's storage, or to root_. It stays valid because a parent gains no
    // items or entries while one of its children is open.
    json* node;
    json* slot = nullptr;  // an object's entry for the value that comes next
    std::unordered_map<std::string, std::size_t> keys;
  };

  // Puts a value where the text is; the place of a container that opens.
  json* Place(json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& f = stack_.back();
    if (f.node->is_array()) {
      auto& items = f.node->get_ref<json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *f.slot = std::move(value);
    return f.slot;
  }
  bool Add(json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json empty) {
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
      error_ = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    // Place runs before the push, so the empty container lands in its parent and the new frame
    // gets the address of that stored copy, not of the argument.
    stack_.push_back(Frame{Place(std::move(empty)), nullptr, {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  json& root_;
  std::vector<Frame> stack_;
  std::string error_;
};

}  // namespace

DocumentResult ParseDocument(std::string_view text, std::string_view source) {
  DocumentResult result;
  DocumentBuilder builder(result.document);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true,
                         false);
  } catch (const std::exception& e) {
    ok = false;
    if (builder.error().empty()) {
      result.document = json();
      result.error = std::string(source) + ": " + WithoutTag(e.what());
      return result;
    }
  }
  if (!ok) {
    // The builder writes straight into result.document, so a failed parse may leave part of a tree
    // there; it is replaced by a null document.
    result.document = json();
    result.error =
        std::string(source) + ": " + (builder.error().empty() ? "not valid JSON" : builder.error());
  }
  return result;
}

Value FromJson(const json& document) {
  return FromJsonAt(document, 0);
}

json ToJson(const Value& value) {
  // Each call uses a new Writer, so tables left on the path by an exception cannot affect a later
  // conversion.
  return Writer().Write(value, 0);
}

std::string Encode(const Value& value) {
  json document = ToJson(value);
  try {
    // The indent of -1 gives compact output, and false leaves non-ASCII characters unescaped. The
    // strict handler throws on invalid UTF-8, which becomes a GameError below; errors from ToJson
    // arise outside the try and pass through unchanged.
    return document.dump(-1, ' ', false, json::error_handler_t::strict);
  } catch (const json::exception&) {
    throw GameError("JSON: a string is not valid UTF-8 and cannot be written");
  }
}

}  // namespace qm::services::json
