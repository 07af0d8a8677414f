// The platform message box: a modal state with a title, a text and buttons that the host answers
// (the runner's `answer`, a test). The game's callback gets the chosen button on a later frame,
// never inside the answer. Boxes shown while one is open wait their turn.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm::engine {

struct MessageBox {
  int id = 0;  // grows with every box shown, so a host can tell a new box from the last one
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
};

// Called with the chosen button's label and its position (from 0).
using MessageBoxCallback = std::function<void(const std::string& button, int index)>;

// Shows a box (or queues it behind the open one) and returns its id. A box without buttons gets
// one "ok" button, so it can always be closed.
int ShowMessageBox(const std::string& title, const std::string& text,
                   std::vector<std::string> buttons, MessageBoxCallback callback = nullptr);
// The box the host should answer now; nothing when none is open.
std::optional<MessageBox> CurrentMessageBox();
bool IsMessageBoxOpen();
// Closes the open box with the button of that label (or, failing that, of that position when the
// text is a number from 1); its callback is posted for the next frame. False when no box is open
// or the box has no such button.
bool AnswerMessageBox(const std::string& button);
bool AnswerMessageBoxAt(int index);
// Boxes shown so far, open, waiting or answered, in order (for the runner's transcript).
const std::vector<MessageBox>& MessageBoxHistory();

}  // namespace qm::engine
