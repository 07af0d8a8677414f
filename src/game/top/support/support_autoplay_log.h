// The HTML log of the collection autoplay: a page in the home's support folder with one coloured
// line per set started, tool and item given and compile seen. The page is kept whole in memory and
// the file is rewritten from it on the engine's writer thread after each line, so the file on the
// disk is always a whole page: its head, the lines so far and, once the run has ended, the foot.
// A write that fails is told once to the game log; the run goes on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qm {

class SupportAutoplayLog {
 public:
  // `folder`: relative to the home, ending in "/"; `name`: the file's name without ".html".
  SupportAutoplayLog(std::string folder, std::string name);

  // Removes the folder with everything in it and makes it again, empty.
  void CreateLogFolder();
  // Starts the page with its head.
  void CreateLogFile();
  // One line: the text (escaped for HTML) in a font of the size and colour.
  void LogToHtml(std::string_view text, std::string_view colour, int size);
  void LogToHtmlCollectionCompiled();
  // Ends the page with its foot; a page that has its foot keeps it once. A line logged afterwards
  // (a later run) goes before the foot, which the next end writes again.
  void CloseLogFile();

  // The page as the file holds it once written.
  std::string Page() const;
  // The file's path.
  const std::string& path() const { return path_; }

  // The page's head and foot for a file name.
  static std::string HtmlStart(std::string_view name);
  static std::string HtmlEnd();

 private:
  void Write();

  std::string folder_;
  std::string name_;
  std::string path_;
  std::string lines_;
  bool closed_ = false;
  // Shared with the writes still queued: whether a failure has been told.
  std::shared_ptr<bool> failure_told_ = std::make_shared<bool>(false);
};

}  // namespace qm
