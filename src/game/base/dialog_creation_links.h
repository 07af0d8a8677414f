// The registry that rebuilds dialogs from their saved ids: dialog id to the creator that makes
// that dialog's single instance on a screen when it is missing. Screens register the creators of
// the dialogs their saved queue can hold; the registry lives for the whole run.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qm::engine {
class Screen;
}

namespace qm::DialogCreationLinks {

using Creator = std::function<void(engine::Screen* screen)>;

struct State {
  std::map<std::string, Creator, std::less<>> links;
};

// Stores the creator unless the id has one already: the first registration stays.
void AddLink(std::string_view dialog_id, Creator creator);
// The creator of the id, or an empty function. An empty id is refused ("\n\nnil value passed.").
Creator GetLink(std::string_view dialog_id);

}  // namespace qm::DialogCreationLinks
