// Texts kept packed on a server (a cloud save): a zstd frame, a fifth or less of a save's size
// at about the speed of a copy, so fewer bytes travel and fewer pages are written. A text kept
// unpacked by an earlier build reads as it is: a frame begins with zstd's own mark, which no
// save text does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::services {

std::string PackText(std::string_view text);

// The text a packed or unpacked value holds; nothing, with the reason in `error`, when a packed
// one is damaged.
std::optional<std::string> UnpackText(std::string_view stored, std::string& error);

}  // namespace qm::services
