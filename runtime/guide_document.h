#pragma once
// The strategy guide's walkthrough documents: XML read whole from regular files (as the JSON
// documents are), parsed without any entity expansion or outside fetch, and taken only when the
// whole text is one <guide> element of sane depth. Anything else is damaged, with a reason.
//
// The format:
//   <guide>
//     <toc header="Walkthrough">            the contents page: its title and one line per title
//       <title>Chapter 1</title> ...
//     </toc>
//     <chapter header="Chapter 1">          chapters in reading order
//       <page>                              pages in order
//         <text>First line&amp;nl&amp;Second line</text>
//         <image src="square_1.jpg"/> ...   the page's screenshots
//       </page>
//     </chapter>
//   </guide>
// Elements and attributes other than these are ignored. What the reader gives back:
//   {"toc": {"header": "", "chapters": ["title", ...]},
//    "chapters": [{"header": "", "pages": [{"text": "", "images": [{"src": ""}, ...]}, ...]}, ...]}
#include <filesystem>
#include <string>

#include "runtime/files.h"
#include "runtime/value.h"

namespace rt {

// A guide nests five elements deep; anything much deeper is not a guide, and the tree is turned
// into a value recursively.
constexpr int kMaxXmlDepth = 64;

// Parses the text of a guide document. False with the reason otherwise; out is left alone then.
// Never throws.
bool ParseGuideXml(const std::string& text, Value& out, std::string* why = nullptr);

// Ok with out set, Missing, or Damaged with the reason (unreadable, not XML, not a guide).
DocStatus ReadGuideFile(const std::filesystem::path& file, Value& out, std::string* why = nullptr);

}  // namespace rt
