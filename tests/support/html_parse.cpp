// Reading an HTML page back with gumbo.
#include "support/html_parse.h"

#include <gumbo.h>

namespace qm::testing {

namespace {

// Turns gumbo's parse tree into a plain tree of HtmlNode values that tests can search. ParseHtml
// has convert copy the whole tree before gumbo's memory is freed, so the page owns all its
// strings. FindAll and Text run recursive helpers that visit a node before its children, which
// gives document order, and the page's queries build on them. The pointers that FindAll returns
// lead into the searched tree, so they hold only while it lives unchanged.
HtmlNode convert(const GumboNode* node) {
  HtmlNode out;
  if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
      node->type == GUMBO_NODE_CDATA) {
    out.text = node->v.text.text;
    return out;
  }
  // Other kinds, such as comments, become a node without tag or text: it keeps its place among the
  // children and adds nothing to Text.
  if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return out;
  const GumboElement& element = node->v.element;
  out.tag = gumbo_normalized_tagname(element.tag);
  for (unsigned i = 0; i < element.attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
    out.attributes[attribute->name] = attribute->value;
  }
  for (unsigned i = 0; i < element.children.length; ++i) {
    out.children.push_back(convert(static_cast<const GumboNode*>(element.children.data[i])));
  }
  return out;
}

void findAll(const HtmlNode& node, std::string_view tag, std::vector<const HtmlNode*>& into) {
  if (node.tag == tag) into.push_back(&node);
  for (const HtmlNode& child : node.children) findAll(child, tag, into);
}

void appendText(const HtmlNode& node, std::string& into) {
  if (node.tag.empty()) into += node.text;
  if (node.tag == "br") into += "\n";
  for (const HtmlNode& child : node.children) appendText(child, into);
}

}  // namespace

std::vector<const HtmlNode*> HtmlNode::FindAll(std::string_view tag_name) const {
  std::vector<const HtmlNode*> found;
  findAll(*this, tag_name, found);
  return found;
}

std::string HtmlNode::Text() const {
  std::string text;
  appendText(*this, text);
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone gives "". Blanks inside stay: " a<br>b " gives "a\nb".
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::vector<std::vector<std::string>> HtmlPage::Rows() const {
  std::vector<std::vector<std::string>> rows;
  for (const HtmlNode* row : document.FindAll("tr")) {
    std::vector<std::string> cells;
    for (const HtmlNode& cell : row->children) {
      // Only direct children count, so a table nested in a cell gives rows of its own, after the
      // outer row.
      if (cell.tag == "td" || cell.tag == "th") cells.push_back(cell.Text());
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

std::vector<std::string> HtmlPage::ImageSources() const {
  std::vector<std::string> sources;
  for (const HtmlNode* image : document.FindAll("img")) {
    auto it = image->attributes.find("src");
    // An image without "src" keeps its place as an empty string.
    sources.push_back(it == image->attributes.end() ? "" : it->second);
  }
  return sources;
}

HtmlPage ParseHtml(std::string_view html) {
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  HtmlPage page;
  page.document = convert(output->root);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return page;
}

}  // namespace qm::testing
