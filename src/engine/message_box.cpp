// The modal message box and its queue.
#include "engine/message_box.h"

#include <cmath>
#include <deque>
#include <utility>

#include "core/number_text.h"
#include "core/run.h"
#include "engine/callbacks.h"
#include "engine/html_log.h"

namespace qm::engine {

namespace {

// Holds the callback beside the box, so copies handed to the host or put into the history don't
// carry it.
struct PendingBox {
  MessageBox box;
  MessageBoxCallback callback;
};

struct MessageBoxState {
  std::deque<PendingBox> queue;  // front is the open one
  std::vector<MessageBox> history;
  int next_id = 1;
};

MessageBoxState& State() {
  return Run().Get<MessageBoxState>();
}

constexpr std::size_t kHistoryCapacity = 1000;

}  // namespace

int ShowMessageBox(const std::string& title, const std::string& text,
                   std::vector<std::string> buttons, MessageBoxCallback callback) {
  auto& s = State();
  if (buttons.empty()) buttons.push_back("ok");
  MessageBox box{s.next_id++, title, text, std::move(buttons)};
  WriteLog("[message box] " + title + ": " + text);
  if (s.history.size() >= kHistoryCapacity) {
    // At 1000 entries the oldest 500 go, and the new box makes 501. Ids run on regardless, so an
    // id is no index into the history.
    s.history.erase(s.history.begin(), s.history.begin() + kHistoryCapacity / 2);
  }
  // The history takes its copy before the box is moved into the queue; the other way round it
  // would record emptied strings.
  s.history.push_back(box);
  s.queue.push_back(PendingBox{std::move(box), std::move(callback)});
  return s.history.back().id;
}

std::optional<MessageBox> CurrentMessageBox() {
  auto& s = State();
  if (s.queue.empty()) return std::nullopt;
  return s.queue.front().box;
}

bool IsMessageBoxOpen() {
  return !State().queue.empty();
}

bool AnswerMessageBoxAt(int index) {
  auto& s = State();
  if (s.queue.empty()) return false;
  const auto& buttons = s.queue.front().box.buttons;
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  // Taken out of the queue before anything else happens, so the next box is already the open one
  // when the callback runs. The reference `buttons` is not used past this point; the label comes
  // from `answered`.
  PendingBox answered = std::move(s.queue.front());
  s.queue.pop_front();
  std::string label = answered.box.buttons[static_cast<std::size_t>(index)];
  if (answered.callback) {
    // The lambda owns the callback and the label, since `answered` ends with this call.
    Post([callback = std::move(answered.callback), label, index] { callback(label, index); });
  }
  return true;
}

bool AnswerMessageBox(const std::string& button) {
  auto& s = State();
  if (s.queue.empty()) return false;
  const auto& buttons = s.queue.front().box.buttons;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Labels come before positions: a button labelled "2" is chosen by "2" wherever it stands. Of
    // equal labels the first wins.
    if (buttons[i] == button) return AnswerMessageBoxAt(static_cast<int>(i));
  }
  // "2" picks index 1, while "2.5" is refused. The bounds keep the cast to int in range, and
  // AnswerMessageBoxAt turns down a position past the last button.
  if (auto n = ParseNumber(button); n && *n >= 1 && *n <= 1000 && std::floor(*n) == *n) {
    return AnswerMessageBoxAt(static_cast<int>(*n) - 1);
  }
  return false;
}

const std::vector<MessageBox>& MessageBoxHistory() {
  return State().history;
}

}  // namespace qm::engine
