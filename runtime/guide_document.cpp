#include "runtime/guide_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <exception>

namespace rt {

namespace {

void Say(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// "line L, column C" of a byte offset, for the parser's complaint.
std::string Where(const std::string& text, std::ptrdiff_t offset) {
  return TextPlace(text, static_cast<size_t>(std::max<std::ptrdiff_t>(offset, 0)));
}
// Deepest element nesting, walked without recursion (the parser's tree walker keeps its own
// stack); stops as soon as the limit is passed.
class DepthCheck : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node&) override {
    // depth() counts from 0 for the document's own children.
    too_deep = depth() + 1 > kMaxXmlDepth;
    return !too_deep;
  }
  bool too_deep = false;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text content of an element, trimmed; a line break with its indentation reads as one space,
// so writers may wrap long lines (lines of a page are separated by the "&nl&" marker instead).
std::string TextOf(const pugi::xml_node& node) {
  std::string raw;
  for (const pugi::xml_node& c : node.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) raw += c.value();
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    if (!IsSpace(raw[i])) {
      out += raw[i++];
      continue;
    }
    size_t j = i;
    bool newline = false;
    while (j < raw.size() && IsSpace(raw[j])) newline |= raw[j++] == '\n';
    if (i != 0 && j != raw.size()) out += newline ? std::string(" ") : raw.substr(i, j - i);
    i = j;
  }
  return out;
}

Value Guide(const pugi::xml_node& root) {
  const pugi::xml_node toc = root.child("toc");
  Value titles = Value::array();
  for (const pugi::xml_node& t : toc.children("title")) titles.push_back(TextOf(t));
  Value chapters = Value::array();
  for (const pugi::xml_node& ch : root.children("chapter")) {
    Value pages = Value::array();
    for (const pugi::xml_node& pg : ch.children("page")) {
      Value images = Value::array();
      for (const pugi::xml_node& im : pg.children("image")) images.push_back({{"src", im.attribute("src").value()}});
      pages.push_back({{"text", TextOf(pg.child("text"))}, {"images", std::move(images)}});
    }
    chapters.push_back({{"header", ch.attribute("header").value()}, {"pages", std::move(pages)}});
  }
  return {{"toc", {{"header", toc.attribute("header").value()}, {"chapters", std::move(titles)}}},
          {"chapters", std::move(chapters)}};
}

}  // namespace

bool ParseGuideXml(const std::string& text, Value& out, std::string* why) {
  try {
    // The parser stops at a NUL byte; what follows it would pass unseen.
    if (auto nul = text.find('\0'); nul != std::string::npos) {
      Say(why, "a NUL byte at offset " + std::to_string(nul));
      return false;
    }
    pugi::xml_document doc;
    // Only the five predefined entities and character references are expanded; a DOCTYPE is
    // skipped, so nothing is ever fetched or blown up. As a fragment the parser keeps text outside
    // the top element, which is then refused below instead of dropped unseen.
    const pugi::xml_parse_result res =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment);
    if (!res) {
      Say(why, std::string("not well-formed XML: ") + res.description() + " at " + Where(text, res.offset));
      return false;
    }
    DepthCheck depth;
    doc.traverse(depth);
    if (depth.too_deep) {
      Say(why, "nested deeper than " + std::to_string(kMaxXmlDepth) + " levels");
      return false;
    }
    pugi::xml_node root;
    int elements = 0;
    for (const pugi::xml_node& c : doc.children()) {
      if (c.type() == pugi::node_element) {
        root = c;
        ++elements;
      } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
        Say(why, "text outside the <guide> element");
        return false;
      }
    }
    if (elements != 1) {
      Say(why, elements == 0 ? "no element" : "more than one top element");
      return false;
    }
    if (std::string(root.name()) != "guide") {
      Say(why, "the top element is <" + std::string(root.name()) + ">, not <guide>");
      return false;
    }
    if (!root.child("toc")) {
      Say(why, "no <toc> in <guide>");
      return false;
    }
    out = Guide(root);
    return true;
  } catch (const std::exception& e) {
    // Only running out of memory can throw here.
    Say(why, std::string("cannot be parsed: ") + e.what());
    return false;
  }
}

DocStatus ReadGuideFile(const std::filesystem::path& file, Value& out, std::string* why) {
  return ReadDocFile(file, ParseGuideXml, out, why);
}

}  // namespace rt
