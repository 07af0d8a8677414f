// Reading an HTML page back as a browser does, with an HTML5 parser (gumbo): the tree of its
// elements, their attributes and texts, so a test sees what a page really shows.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm::testing {

struct HtmlNode {
  std::string tag;  // lower case; empty for a text
  std::map<std::string, std::string> attributes;
  std::string text;  // a text node's text
  std::vector<HtmlNode> children;

  // The elements of the tag below this node (itself included), in document order.
  std::vector<const HtmlNode*> FindAll(std::string_view tag_name) const;
  // Every text below the node joined, blanks at either end trimmed.
  std::string Text() const;
};

struct HtmlPage {
  HtmlNode document;  // the "html" element
  // The texts of the cells of each row of every table, in document order.
  std::vector<std::vector<std::string>> Rows() const;
  // The "src" of every image, in document order.
  std::vector<std::string> ImageSources() const;
};

HtmlPage ParseHtml(std::string_view html);

}  // namespace qm::testing
