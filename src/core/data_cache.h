// The parsed data texts kept between runs of the game: a start reads the same shipped data files
// each time, and their trees cost about as much to lex as to build. A cache file holds, for each
// text a run read (its bytes and the read's options), the parsed form of the read: the tree in
// its order with each table's line, the root name, the origins and the kept entry lines. A later
// read of exactly those bytes with those options takes the tree from the form instead of parsing.
//
// A form serves only a program of the same build (the tree a text gives is the parser's and the
// id tables' of that build), only the same bytes (compared whole) and the same options. A cache
// file that is not whole (cut short, damaged, of another build) is ignored as a whole: its texts
// are parsed again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data_text.h"

namespace qm {

// The parsed form of a read that succeeded; nothing for a read whose tree the form cannot give
// back: a table met that the read did not make (a member of an id table), or tables without the
// run's number of their file.
std::optional<std::string> EncodeDataRead(const DataReadResult& read);

// The read back from its form, as ReadDataText gives it for the file `file_name` in this run: the
// tables numbered for that file and the source kept as its latest (see SourceOf). Nothing when
// the bytes are not a whole form. The tree is not frozen.
std::optional<DataReadResult> DecodeDataRead(std::string_view form, const std::string& file_name);

class DataCache {
 public:
  // Takes the entries of a cache file's bytes written by the program `build` (an id of its
  // build); false, with no entries, when the bytes are not such a file. The bytes must stay as
  // long as the cache (entries point into them).
  bool Load(std::string_view bytes, std::string_view build);

  // The read of the text with the options where an entry holds them, for the file `file_name`;
  // nothing otherwise (an entry whose form does not decode is dropped). A file's identity given
  // (engine::FileIdentity, taken before its bytes were read) becomes the entry's.
  std::optional<DataReadResult> Find(std::string_view text, const std::string& file_name,
                                     const DataReadOptions& options,
                                     std::string_view identity = {});
  // The same for the text of a file whose identity (engine::FileIdentity) an entry holds, without
  // its bytes.
  std::optional<DataReadResult> FindFile(std::string_view identity, const std::string& file_name,
                                         const DataReadOptions& options);
  // Keeps the form of a read just parsed from the text, when it has one, with the identity of
  // the file the text was read from (taken before the read; empty for none).
  void Add(std::string_view text, const DataReadOptions& options, const DataReadResult& read,
           std::string_view identity = {});

  // Whether a read was added since the file was loaded or last written.
  bool Changed() const { return changed_; }
  // The bytes of a cache file of the program `build` with its entries: a run writes the file
  // while it goes on reading, so an entry it has not found is kept too, until kIdleWrites files
  // written one after another have not used it (the texts that are no longer read). Clears
  // Changed.
  std::string Write(std::string_view build);
  static constexpr int kIdleWrites = 8;

  std::size_t Entries() const { return entries_.size(); }

 private:
  struct Entry {
    std::string_view options;   // the read's options, in the cache's form
    std::string_view identity;  // of the file read, or empty
    std::string_view text;
    std::string_view form;
    bool used = false;
    uint8_t idle = 0;  // files written one after another without it, before this run
  };
  std::deque<std::string> added_;  // the parts of the entries added or changed in this run
  std::vector<Entry> entries_;
  // The entry that serves a find, its form decoded, or nothing.
  std::optional<DataReadResult> Serve(Entry& e, const std::string& file_name);
  void SetIdentity(std::size_t entry, std::string_view identity);

  std::unordered_multimap<std::size_t, std::size_t> by_size_;           // text size -> entry
  std::unordered_multimap<std::string_view, std::size_t> by_identity_;  // file identity -> entry
  bool changed_ = false;
};

}  // namespace qm
