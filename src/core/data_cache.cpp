// The cache file of parsed data texts and the parsed form of one read.
//
// A file: "QMDC", the format, the build's id, the payload's size and its XXH3 hash (the texts'
// bytes left out), then the payload: entries of (the files written without it, options, file
// identity, text, form), each part but the first a 32-bit size and its bytes. A form: the root
// name, the origins, the tree (each table: its line, list and keyed counts, whether keyed entries
// hold numbers, then the list values and the keyed pairs in order) and the kept entry lines (each
// a table by its place in the tree's order, a key and a line). Numbers are little-endian.
#include "core/data_cache.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/run.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace qm {

namespace {

static_assert(std::endian::native == std::endian::little, "the cache's numbers are little-endian");

constexpr std::string_view kMagic = "QMDC";
constexpr uint32_t kFormat = 1;

enum Tag : uint8_t { kFalse = 1, kTrue, kNumber, kString, kTable };

bool IsNaN(const Value& key) {
  return key.IsNumber() && std::isnan(key.AsNumber());
}

// Appends the parts of a form or a file.
class FormOut {
 public:
  explicit FormOut(std::string& out) : out_(out) {}
  template <class T>
  void Put(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out_.append(bytes, sizeof(T));
  }
  void Text(std::string_view text) {
    Put(static_cast<uint32_t>(text.size()));
    out_.append(text);
  }

 private:
  std::string& out_;
};

// Takes the parts back, every size checked against what is left: a short or damaged form gives
// a failure, never a read past its end.
class FormIn {
 public:
  explicit FormIn(std::string_view in) : in_(in) {}
  template <class T>
  bool Get(T& value) {
    if (in_.size() < sizeof(T)) return false;
    std::memcpy(&value, in_.data(), sizeof(T));
    in_.remove_prefix(sizeof(T));
    return true;
  }
  bool Text(std::string_view& text) {
    uint32_t size = 0;
    if (!Get(size) || in_.size() < size) return false;
    text = in_.substr(0, size);
    in_.remove_prefix(size);
    return true;
  }
  // Whether n more parts of at least `each` bytes could follow: a count read from damaged bytes
  // reserves no more than the bytes could hold.
  bool Holds(uint64_t n, std::size_t each) const { return n <= in_.size() / each; }
  bool Done() const { return in_.empty(); }
  // The bytes not taken yet.
  std::string_view Rest() const { return in_; }

 private:
  std::string_view in_;
};

std::string OptionsForm(const DataReadOptions& o) {
  // Every option changes what a text reads as: each one is in the form (a new option must be
  // added here, which the size below recalls).
  static_assert(sizeof(DataReadOptions) == sizeof(std::string) + 8 + sizeof(std::size_t) + 8,
                "every read option goes into the cache's form of the options");
  std::string out;
  FormOut put(out);
  put.Text(o.root_name);
  for (bool flag : {o.allow_return, o.allow_name, o.bracket_keys, o.resolve_names, o.bare_words,
                    o.allow_trailing_text, o.entry_lines})
    put.Put(static_cast<uint8_t>(flag));
  put.Put(static_cast<uint64_t>(o.max_depth));
  return out;
}

// The tree in the form, tables in the order met (the order the entry lines name them by).
class TreeOut {
 public:
  TreeOut(std::string& out, uint16_t source) : put_(out), source_(source) {}

  bool Value(const qm::Value& v, std::size_t depth) {
    switch (v.kind()) {
      case qm::Value::Kind::Nil:
        return false;
      case qm::Value::Kind::Boolean:
        put_.Put(static_cast<uint8_t>(v.AsBool() ? kTrue : kFalse));
        return true;
      case qm::Value::Kind::Number:
        put_.Put(static_cast<uint8_t>(kNumber));
        put_.Put(v.AsNumber());
        return true;
      case qm::Value::Kind::String:
        put_.Put(static_cast<uint8_t>(kString));
        put_.Text(v.AsString());
        return true;
      case qm::Value::Kind::Table:
        put_.Put(static_cast<uint8_t>(kTable));
        return Table(*v.AsTable(), depth + 1);
    }
    return false;
  }

  bool Table(const qm::Table& t, std::size_t depth) {
    // Only the read's own tables, each met once: another would come back as a copy.
    if (t.Source() != source_ || t.hook() || depth > kMaxDataDepth + 1) return false;
    if (!places_.emplace(&t, static_cast<uint32_t>(places_.size())).second) return false;
    const ListView list = t.ListPart();
    uint32_t keyed = 0;
    bool numbers = false;
    t.ForEachKeyed([&](const qm::Value& k, const qm::Value&) {
      numbers = numbers || k.IsNumber();
      ++keyed;
    });
    put_.Put(t.Line());
    put_.Put(static_cast<uint32_t>(list.size()));
    put_.Put(keyed);
    put_.Put(static_cast<uint8_t>(numbers));
    bool ok = true;
    for (const qm::Value& v : list) ok = ok && Value(v, depth);
    t.ForEachKeyed([&](const qm::Value& k, const qm::Value& v) {
      ok = ok && !k.IsTable() && Value(k, depth) && Value(v, depth);
    });
    return ok;
  }

  // The place of a table of the tree in the order met; nothing for one outside it.
  std::optional<uint32_t> PlaceOf(const qm::Table& t) const {
    auto it = places_.find(&t);
    if (it == places_.end()) return std::nullopt;
    return it->second;
  }

 private:
  FormOut put_;
  uint16_t source_;
  std::unordered_map<const qm::Table*, uint32_t> places_;
};

class TreeIn {
 public:
  TreeIn(FormIn& in, uint16_t source) : in_(in), source_(source) {}

  // Reads one value and hands `put` what makes it in its place: a boolean, a number, the text's
  // bytes or a table.
  template <class Put>
  bool Read(std::size_t depth, Put&& put) {
    uint8_t tag = 0;
    if (!in_.Get(tag)) return false;
    switch (tag) {
      case kFalse:
      case kTrue:
        put(tag == kTrue);
        return true;
      case kNumber: {
        double d = 0;
        if (!in_.Get(d)) return false;
        put(d);
        return true;
      }
      case kString: {
        std::string_view text;
        if (!in_.Text(text)) return false;
        put(text);
        return true;
      }
      case kTable: {
        TableRef t = Table(depth + 1);
        if (!t) return false;
        put(std::move(t));
        return true;
      }
      default:
        return false;
    }
  }

  bool Value(qm::Value& out, std::size_t depth) {
    return Read(depth, [&](auto&& v) { out = qm::Value(std::forward<decltype(v)>(v)); });
  }

  TableRef Table(std::size_t depth) {
    uint32_t line = 0, n_list = 0, n_keyed = 0;
    uint8_t numbers = 0;
    if (depth > kMaxDataDepth + 1 || !in_.Get(line) || !in_.Get(n_list) || !in_.Get(n_keyed) ||
        !in_.Get(numbers) || !in_.Holds(uint64_t{n_list} + 2 * uint64_t{n_keyed}, 1))
      return nullptr;
    TableRef t = Table::New();
    t->SetOrigin(source_, line);
    tables_.push_back(t.get());
    if (numbers) {
      qm::Value key, value;
      t->Reserve(n_list, n_keyed);
      for (uint32_t i = 0; i < n_list; ++i) {
        if (!Value(value, depth)) return nullptr;
        t->Append(std::move(value));
      }
      for (uint32_t i = 0; i < n_keyed; ++i) {
        if (!Value(key, depth) || key.IsTable() || !Value(value, depth)) return nullptr;
        // A key the table holds already (a list position among them) is a second value for it,
        // which no read gives: the form is refused, as a NaN key is.
        if (IsNaN(key) || !t->RawGet(key).IsNil()) return nullptr;
        t->RawSet(std::move(key), std::move(value));
      }
      return t;
    }
    // Each value made in its place in the table.
    Table::Filler fill(*t, n_list, n_keyed);
    for (uint32_t i = 0; i < n_list; ++i)
      if (!Read(depth, [&](auto&& v) { fill.List(std::forward<decltype(v)>(v)); })) return nullptr;
    for (uint32_t i = 0; i < n_keyed; ++i) {
      // The keys of such a table are texts or booleans.
      std::string_view text;
      int flag = -1;
      bool key = Read(depth, [&](auto&& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, std::string_view>)
          text = k;
        else if constexpr (std::is_same_v<K, bool>)
          flag = k;
      });
      if (!key || (text.data() == nullptr && flag < 0)) return nullptr;
      const bool read = Read(depth, [&](auto&& v) {
        if (flag < 0)
          fill.Keyed(text, std::forward<decltype(v)>(v));
        else
          fill.Keyed(flag == 1, std::forward<decltype(v)>(v));
      });
      if (!read) return nullptr;
    }
    // A read gives each key of a table once: a form with a key twice is refused whole.
    std::vector<qm::Value> replaced;
    fill.Finish(true, &replaced);
    if (!replaced.empty()) return nullptr;
    return t;
  }

  const std::vector<const qm::Table*>& tables() const { return tables_; }

 private:
  FormIn& in_;
  uint16_t source_;
  std::vector<const qm::Table*> tables_;  // in the order met
};

// One entry of a payload, its parts pointing into it.
struct EntryParts {
  uint8_t idle = 0;
  std::string_view options, identity, text, form;
};

// The hash of a payload's entries with their texts' bytes left out (their sizes are in): a text
// serves only where it equals the bytes read, so only the rest must be whole. Each entry goes to
// `each` as it is met. Nothing when the payload is not a series of entries.
template <class Each>
std::optional<uint64_t> PayloadHash(std::string_view payload, Each&& each) {
  XXH3_state_t state;
  XXH3_64bits_reset(&state);
  FormIn in(payload);
  const char* from = payload.data();  // the bytes not yet hashed
  while (!in.Done()) {
    EntryParts e;
    if (!in.Get(e.idle) || !in.Text(e.options) || !in.Text(e.identity) || !in.Text(e.text) ||
        !in.Text(e.form))
      return std::nullopt;
    XXH3_64bits_update(&state, from, static_cast<std::size_t>(e.text.data() - from));
    from = e.text.data() + e.text.size();
    each(e);
  }
  const char* end = payload.data() + payload.size();
  XXH3_64bits_update(&state, from, static_cast<std::size_t>(end - from));
  return XXH3_64bits_digest(&state);
}

}  // namespace

std::optional<std::string> EncodeDataRead(const DataReadResult& read) {
  if (!read.table || !read.source || read.table->Source() == 0) return std::nullopt;
  std::string out;
  FormOut put(out);
  put.Text(read.name);
  const auto& marks = read.source->origins().Marks();
  put.Put(static_cast<uint32_t>(marks.size()));
  for (const DataOrigins::Mark& mark : marks) {
    put.Put(static_cast<uint64_t>(mark.line));
    put.Text(mark.origin.file);
    put.Put(static_cast<uint64_t>(mark.origin.line));
  }
  TreeOut tree(out, read.table->Source());
  if (!tree.Table(*read.table, 1)) return std::nullopt;
  std::string lines;
  FormOut put_lines(lines);
  TreeOut keys(lines, read.table->Source());
  uint32_t count = 0;
  bool ok = true;
  read.source->ForEachEntry([&](const Table& table, const Value& key, std::size_t line) {
    const std::optional<uint32_t> place = tree.PlaceOf(table);
    if (!place || key.IsTable()) {
      ok = false;
      return;
    }
    put_lines.Put(*place);
    ok = ok && keys.Value(key, 0);
    put_lines.Put(static_cast<uint32_t>(line));
    ++count;
  });
  if (!ok) return std::nullopt;
  put.Put(count);
  out += lines;
  return out;
}

std::optional<DataReadResult> DecodeDataRead(std::string_view form, const std::string& file_name) {
  FormIn in(form);
  DataReadResult result;
  std::string_view name;
  uint32_t marks = 0;
  if (!in.Text(name) || !in.Get(marks) || !in.Holds(marks, 20)) return std::nullopt;
  auto source = std::make_shared<DataSource>(file_name);
  for (uint32_t i = 0; i < marks; ++i) {
    uint64_t line = 0, file_line = 0;
    std::string_view file;
    if (!in.Get(line) || line == 0 || !in.Text(file) || !in.Get(file_line)) return std::nullopt;
    source->origins().Add(line - 1, std::string(file), file_line);
  }
  const uint16_t number = SourceNumber(file_name);
  if (number == 0) return std::nullopt;
  TreeIn tree(in, number);
  result.table = tree.Table(1);
  uint32_t lines = 0;
  if (!result.table || !in.Get(lines) || !in.Holds(lines, 9)) return std::nullopt;
  for (uint32_t i = 0; i < lines; ++i) {
    uint32_t place = 0, line = 0;
    Value key;
    if (!in.Get(place) || place >= tree.tables().size() || !tree.Value(key, 0) || key.IsTable() ||
        !in.Get(line))
      return std::nullopt;
    source->AddEntry(*tree.tables()[place], key, line);
  }
  if (!in.Done()) return std::nullopt;
  result.name = std::string(name);
  Run().Get<DataTextState>().sources[number - 1] = source;
  result.source = std::move(source);
  return result;
}

bool DataCache::Load(std::string_view bytes, std::string_view build) {
  *this = DataCache();
  FormIn in(bytes);
  char magic[4];
  uint32_t format = 0;
  std::string_view id;
  uint64_t size = 0, hash = 0;
  for (char& c : magic)
    if (!in.Get(c)) return false;
  if (std::string_view(magic, 4) != kMagic || !in.Get(format) || format != kFormat ||
      !in.Text(id) || id != build || !in.Get(size) || !in.Get(hash))
    return false;
  if (size != in.Rest().size()) return false;
  const std::optional<uint64_t> whole = PayloadHash(in.Rest(), [&](const EntryParts& p) {
    by_size_.emplace(p.text.size(), entries_.size());
    if (!p.identity.empty()) by_identity_.emplace(p.identity, entries_.size());
    entries_.push_back(Entry{p.options, p.identity, p.text, p.form, false, p.idle});
  });
  if (whole != hash) {
    *this = DataCache();
    return false;
  }
  return true;
}

std::optional<DataReadResult> DataCache::Find(std::string_view text, const std::string& file_name,
                                              const DataReadOptions& options,
                                              std::string_view identity) {
  std::string wanted;
  auto [from, to] = by_size_.equal_range(text.size());
  for (auto it = from; it != to; ++it) {
    Entry& e = entries_[it->second];
    if (e.form.empty()) continue;
    if (wanted.empty()) wanted = OptionsForm(options);
    if (e.options != wanted || e.text != text) continue;
    std::optional<DataReadResult> read = Serve(e, file_name);
    if (read && !identity.empty() && identity != e.identity) SetIdentity(it->second, identity);
    return read;
  }
  return std::nullopt;
}

void DataCache::SetIdentity(std::size_t entry, std::string_view identity) {
  Entry& e = entries_[entry];
  for (auto [at, end] = by_identity_.equal_range(e.identity); at != end; ++at) {
    if (at->second != entry) continue;
    by_identity_.erase(at);
    break;
  }
  e.identity = added_.emplace_back(identity);
  by_identity_.emplace(e.identity, entry);
  changed_ = true;
}

std::optional<DataReadResult> DataCache::FindFile(std::string_view identity,
                                                  const std::string& file_name,
                                                  const DataReadOptions& options) {
  std::string wanted;
  auto [from, to] = by_identity_.equal_range(identity);
  for (auto it = from; it != to; ++it) {
    Entry& e = entries_[it->second];
    if (e.form.empty()) continue;
    if (wanted.empty()) wanted = OptionsForm(options);
    if (e.options == wanted) return Serve(e, file_name);
  }
  return std::nullopt;
}

std::optional<DataReadResult> DataCache::Serve(Entry& e, const std::string& file_name) {
  std::optional<DataReadResult> read = DecodeDataRead(e.form, file_name);
  if (!read) {
    e.form = {};  // not written again
    changed_ = true;
    return std::nullopt;
  }
  e.used = true;
  return read;
}

void DataCache::Add(std::string_view text, const DataReadOptions& options,
                    const DataReadResult& read, std::string_view identity) {
  std::optional<std::string> form = EncodeDataRead(read);
  if (!form) return;
  Entry e;
  e.options = added_.emplace_back(OptionsForm(options));
  if (!identity.empty()) {
    e.identity = added_.emplace_back(identity);
    by_identity_.emplace(e.identity, entries_.size());
  }
  e.text = added_.emplace_back(text);
  e.form = added_.emplace_back(std::move(*form));
  e.used = true;
  by_size_.emplace(e.text.size(), entries_.size());
  entries_.push_back(std::move(e));
  changed_ = true;
}

std::string DataCache::Write(std::string_view build) {
  std::string payload;
  FormOut put(payload);
  for (const Entry& e : entries_) {
    const int idle = e.used ? 0 : e.idle + 1;
    if (e.form.empty() || idle > kIdleWrites) continue;
    put.Put(static_cast<uint8_t>(idle));
    put.Text(e.options);
    put.Text(e.identity);
    put.Text(e.text);
    put.Text(e.form);
  }
  std::string out;
  FormOut head(out);
  out += kMagic;
  head.Put(kFormat);
  head.Text(build);
  head.Put(static_cast<uint64_t>(payload.size()));
  head.Put(*PayloadHash(payload, [](const EntryParts&) {}));
  out += payload;
  changed_ = false;
  return out;
}

}  // namespace qm
