// The collection autoplay's HTML log.
#include "game/top/support/support_autoplay_log.h"

#include <utility>

#include "engine/files.h"
#include "engine/html_log.h"

namespace qm {

namespace {

// Tells the game log the first failure of a log's writes.
void TellFailure(const std::shared_ptr<bool>& told, const std::string& error) {
  // The flag is shared with the callbacks of queued writes, so the first failure sets it for all
  // of them and later ones return here without a word.
  if (*told) return;
  *told = true;
  engine::LogWarning("[support.autoplay] the autoplay log is not written: " + error);
}

}  // namespace

SupportAutoplayLog::SupportAutoplayLog(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {
  // The three parts are joined as they stand, which is why the folder has to bring its own closing
  // slash.
  path_ = engine::ResolveFilePathIn(engine::FolderKind::User, folder_ + name_ + ".html");
}

std::string SupportAutoplayLog::HtmlStart(std::string_view name) {
  return "<html>\n    <head><meta charset='utf-8' /></head>\n    <body>\n        <center><h3> (" +
         engine::EscapeHtml(name) + ") </h3></center>\n        ";
}

std::string SupportAutoplayLog::HtmlEnd() {
  return "\n    </body>\n</html>\n";
}

void SupportAutoplayLog::CreateLogFolder() {
  const std::string folder = engine::ResolveFilePathIn(engine::FolderKind::User, folder_);
  std::string error;
  // A failed removal skips making the folder, and `error` then holds the removal's text. Either
  // failure uses up the single telling, so later write errors stay silent.
  if (!engine::RemoveFolder(folder, &error) || !engine::MakeFolder(folder, &error))
    TellFailure(failure_told_, error);
}

void SupportAutoplayLog::CreateLogFile() {
  closed_ = false;
  lines_.clear();
  Write();
}

void SupportAutoplayLog::LogToHtml(std::string_view text, std::string_view colour, int size) {
  lines_ += "<font size=\"" + std::to_string(size) + "\" color=\"" + engine::EscapeHtml(colour) +
            "\">" + engine::EscapeHtml(text) + "</font><br>\n\t\t";
  // Logging reopens a closed page: `Page` leaves the foot out until `CloseLogFile` runs again.
  closed_ = false;
  Write();
}

void SupportAutoplayLog::LogToHtmlCollectionCompiled() {
  LogToHtml("COLLECTION COMPILED", "green", 3);
}

void SupportAutoplayLog::CloseLogFile() {
  if (closed_) return;
  closed_ = true;
  Write();
}

std::string SupportAutoplayLog::Page() const {
  return HtmlStart(name_) + lines_ + (closed_ ? HtmlEnd() : "");
}

void SupportAutoplayLog::Write() {
  // The callback holds the shared flag and not `this`, so it needs no living log when it runs.
  engine::WriteFileInBackground(path_, Page(), [told = failure_told_](const std::string& error) {
    TellFailure(told, error);
  });
}

}  // namespace qm
