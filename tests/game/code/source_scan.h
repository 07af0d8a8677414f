// A reader of the game's own sources for the checks of its wiring: the files of a source folder,
// their include lines, the names that classes, structs and namespaces declare, the link slots and
// the constructors that factories should keep to themselves.
// It knows only as much C++ as these checks need: comments, strings and preprocessor lines are
// skipped, function bodies and initialisers are not looked into.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm::testing {

struct SourceFile {
  std::string path;  // relative to the folder read, with '/' separators
  std::string text;
};

// Every .h, .cpp, .inc and .def file below `folder`, sorted by path.
std::vector<SourceFile> ReadSources(const std::string& folder);

struct IncludeLine {
  int line = 0;
  std::string header;  // as written between the quotes
};
// The quoted includes of a file.
std::vector<IncludeLine> QuotedIncludes(const std::string& text);

// What a set of sources declares: per class, struct or namespace name, the functions, variables
// and types declared in it (also through an out-of-class definition `void X::F(`), and per class
// or struct the names of its base classes.
class Declarations {
 public:
  void Add(const std::string& text);

  // True when `scope` declares `name`, itself or through one of its base classes.
  bool Declares(const std::string& scope, const std::string& name) const;
  // True when a class, struct or namespace of the name is defined, or a namespace-level
  // function or variable of the name is declared.
  bool DeclaresAnywhere(const std::string& name) const;

 private:
  bool Declares(const std::string& scope, const std::string& name,
                std::set<std::string>& seen) const;

  std::map<std::string, std::set<std::string>> members_;
  std::map<std::string, std::set<std::string>> bases_;
  std::set<std::string> scopes_;
};

// Where the sources call what, by name, and whether a call stands in code that runs. Each brace
// that opens a function body or a lambda opens a body: a function body by the function's name, a
// lambda kept under a name (`row.reload = [..] { ... }`, `auto fail = [&] { ... }`) by that
// name, any other lambda by the body around it. A kept lambda runs when its name is called in a
// body that runs; an unnamed one when the body around it runs; a function when its name is used
// in a body that runs, or when no body uses it at all (the engine, a base class or the entry
// calls it). So a call counts only if some road of calls reaches it.
class CallSites {
 public:
  void Add(const std::string& text);

  // True when a call `name(` stands in a body that runs.
  bool Calls(const std::string& name) const;

 private:
  enum class Kind { Outside, Function, KeptLambda, Lambda };
  struct Body {
    Kind kind = Kind::Outside;
    std::string name;  // the function's, or the kept lambda's
    int parent = 0;    // the body around it
  };
  // Per body, whether it runs (worked out once for the sources added).
  const std::vector<bool>& Running() const;

  std::vector<Body> bodies_{Body{}};               // 0: outside every body
  std::map<std::string, std::vector<int>> calls_;  // name -> the bodies that call it
  std::map<std::string, std::vector<int>> uses_;   // name -> the bodies that name it
  mutable std::vector<bool> running_;
};

// A member `Link<...> name{"Callee", ...}` of a links struct.
struct LinkSlot {
  std::string file;
  int line = 0;
  std::string member;
  std::string callee;  // empty when the slot names none
};
std::vector<LinkSlot> LinkSlots(const SourceFile& file);

// A public constructor of a class or struct that has a factory of its own (a static `Make`) or a
// build step of its own (a `Create()`): through it the object can be made without its build.
// Copy and move constructors and deleted ones do not count.
struct OpenConstructor {
  std::string file;
  int line = 0;  // the constructor's
  std::string type;
};
std::vector<OpenConstructor> OpenConstructors(const SourceFile& file);

}  // namespace qm::testing
