// JSON to the value tree and back. Reading goes through a SAX handler that builds the tree with an
// explicit stack, so depth is checked before any table is made and nothing recurses on input.
#include "services/json.h"

#include <cmath>
#include <cstdint>
#include <limits>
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
  bool number_unsigned(number_unsigned_t v) override { return Add(Value(static_cast<double>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Add(Value(v)); }
  bool string(string_t& v) override { return Add(Value(std::move(v))); }
  bool binary(binary_t&) override {
    error_ = "binary values are not JSON text";
    return false;
  }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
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
  struct Frame {
    TableRef table;
    bool is_array;
    double next_position = 1;
    std::string key;
  };

  bool Add(Value v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Frame& f = stack_.back();
    if (f.is_array) {
      if (!v.IsNil()) f.table->RawSet(Value(f.next_position), std::move(v));
      f.next_position += 1;
    } else if (!v.IsNil()) {
      f.table->RawSet(Value(f.key), std::move(v));
    }
    return true;
  }

  bool Open(bool is_array) {
    if (static_cast<int>(stack_.size()) >= kMaxDepth) {
      error_ = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    TableRef t = Table::New();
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
  if (!std::isfinite(n))
    throw GameError("JSON: the number " + FormatNumber14(n) + " cannot be written");
  if (n == std::floor(n) && std::fabs(n) < 9007199254740992.0)
    return json(static_cast<std::int64_t>(n));
  return json(n);
}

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
    if (!on_path_.insert(t).second)
      throw GameError("JSON: a table that contains itself cannot be written");
    json out;
    if (t->Size() > 0 && t->Length() == t->Size()) {
      out = json::array();
      for (const Value& item : t->ListPart()) out.push_back(Write(item, depth + 1));
    } else {
      out = json::object();
      for (const auto& [key, value] : t->Entries()) out[KeyText(key)] = Write(value, depth + 1);
    }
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
    ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true,
                         false);
  } catch (const std::exception& e) {
    // The handler reports errors itself; this only guards against a library surprise.
    ok = false;
    if (builder.error().empty())
      return DecodeResult{Value(), std::string(source) + ": " + e.what()};
  }
  if (!ok) {
    std::string why = builder.error().empty() ? "not valid JSON" : builder.error();
    builder.Abandon();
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
  return TryDecode(text).ok();
}

namespace {
struct TooDeep {};
}  // namespace

DocumentResult ParseDocument(std::string_view text, std::string_view source) {
  DocumentResult result;
  auto limit = [](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxDepth)
      throw TooDeep{};
    return true;
  };
  try {
    result.document = json::parse(text.begin(), text.end(), limit, true, false);
  } catch (const TooDeep&) {
    result.document = json();
    result.error =
        std::string(source) + ": nesting deeper than " + std::to_string(kMaxDepth) + " levels";
  } catch (const json::exception& e) {
    result.document = json();
    result.error = std::string(source) + ": " + WithoutTag(e.what());
  }
  return result;
}

Value FromJson(const json& document) {
  return FromJsonAt(document, 0);
}

json ToJson(const Value& value) {
  return Writer().Write(value, 0);
}

std::string Encode(const Value& value) {
  json document = ToJson(value);
  try {
    return document.dump(-1, ' ', false, json::error_handler_t::strict);
  } catch (const json::exception&) {
    throw GameError("JSON: a string is not valid UTF-8 and cannot be written");
  }
}

}  // namespace qm::services::json
