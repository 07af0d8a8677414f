// The game's dialog classes by name: every class of the dialog-instance pattern, found under its
// own class name with its dialog id and its support opener (`SupportOpenInstance`), so that the
// support mode can list the game's dialogs by class and open any of them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/kit/base/dialog_creation_links.h"

namespace qm::DialogClasses {

struct DialogClass {
  std::string_view name;       // the class's name
  std::string_view dialog_id;  // the id its single instance is kept under on a screen
  // The class's support opener on the screen it is handed (the current one).
  DialogCreationLinks::SampleOpening support_open;
  // False while the class keeps the default opener, which only tells the tester it has none.
  bool has_own_opener = false;
};

// Every dialog class, in the order of the table.
std::vector<DialogClass> All();
// The class of exactly that name, or none.
std::optional<DialogClass> Find(std::string_view name);

}  // namespace qm::DialogClasses
