// The strategy guide's walkthrough documents: what the reader gives back, and every way a
// document from outside can be refused.
#include "runtime/guide_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using rt::Value;

// Puts depth elements inside each other within <guide>. The empty <toc/> is there because a guide
// without one is refused, which would hide the answer about depth.
std::string Nested(int depth) {
  std::string s = "<guide><toc/>";
  for (int i = 0; i < depth; ++i) s += "<a>";
  for (int i = 0; i < depth; ++i) s += "</a>";
  return s + "</guide>";
}

TEST(GuideXml, ReadsContentsChaptersPagesAndImages) {
  // The raw string opens directly with the XML declaration, since XML allows nothing before it,
  // not even a line break.
  const std::string text = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- the walkthrough -->
<guide version="2">
  <toc header="Walkthrough">
    <title>Chapter 1</title>
    <title>  Tips &amp; tricks  </title>
  </toc>
  <chapter header="Chapter 1">
    <page>
      <text>
        Go to the square.&amp;nl&amp;Take the
        key.
      </text>
      <image src="square_1.jpg"/>
      <image src="square_2"/>
      <note>not read</note>
    </page>
    <page><text><![CDATA[A <b> & c]]></text></page>
  </chapter>
  <chapter>
    <page/>
  </chapter>
</guide>)";
  Value out;
  std::string why;
  ASSERT_TRUE(rt::ParseGuideXml(text, out, &why)) << why;
  // Entities are resolved once, so &amp;nl&amp; becomes &nl& and stays as text. Each run of blanks
  // and line breaks shrinks to one blank, and the ends are trimmed. CDATA keeps its <b> as
  // characters, and <note> is dropped. What is absent comes back empty instead of missing: a
  // chapter without a header has "", an empty page has "" and no images.
  const Value want = Value::parse(R"({
    "toc": {"header": "Walkthrough", "chapters": ["Chapter 1", "Tips & tricks"]},
    "chapters": [
      {"header": "Chapter 1", "pages": [
        {"text": "Go to the square.&nl&Take the key.", "images": [{"src": "square_1.jpg"}, {"src": "square_2"}]},
        {"text": "A <b> & c", "images": []}]},
      {"header": "", "pages": [{"text": "", "images": []}]}]})");
  EXPECT_EQ(out, want);
}

TEST(GuideXml, RefusesWhatIsNotOneSaneGuide) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "no element"},
      {"   \n", "no element"},
      {"<guide><toc></guide>", "not well-formed XML"},
      {"<guide>\n  <toc header='a>\n</guide>", "line 2"},
      {"<guide><toc/></guide><guide><toc/></guide>", "more than one top element"},
      {"<guide><toc/></guide>trailing words", "text outside"},
      {"<guide><toc/></guide>\0<evil/>"s, "NUL"},
      {"<walkthrough><toc/></walkthrough>", "not <guide>"},
      {"<guide><chapter header='a'/></guide>", "no <toc>"},
      {Nested(rt::kMaxXmlDepth + 1), "nested deeper"},
      {Nested(100000), "nested deeper"},
  };
  for (const auto& c : cases) {
    Value out = "untouched";
    std::string why;
    EXPECT_FALSE(rt::ParseGuideXml(c.text, out, &why)) << c.text.substr(0, 60);
    // Each refusal must give its own reason, so a document turned down for some other fault fails
    // here.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text.substr(0, 60) << " gave: " << why;
    EXPECT_EQ(out, "untouched");
  }
  Value out;
  // A deep document within the limit is accepted. This one has kMaxXmlDepth - 3 inner elements and
  // the refused one kMaxXmlDepth + 1; the depths between are not tested.
  EXPECT_TRUE(rt::ParseGuideXml(Nested(rt::kMaxXmlDepth - 3), out));
}

// Entities declared in a DOCTYPE are never expanded, so a document cannot blow up or reach out.
TEST(GuideXml, DeclaredEntitiesStayText) {
  // Entity a is ten letters long, and each of the nine entities built below names the one before
  // it ten times. Expanded, e0 would be 100 letters, e1 1000 and e8 10 to the power of 10.
  std::string text = "<?xml version='1.0'?><!DOCTYPE guide [<!ENTITY a 'aaaaaaaaaa'>";
  std::string prev = "a";
  for (int i = 0; i < 9; ++i) {
    const std::string name = "e" + std::to_string(i);
    text += "<!ENTITY " + name + " '";
    for (int k = 0; k < 10; ++k) text += "&" + prev + ";";
    text += "'>";
    prev = name;
  }
  // After the loop prev is "e8", the largest entity. ext names a file on disk, so expanding it
  // would mean reading that file.
  text += "<!ENTITY ext SYSTEM 'file:///etc/passwd'>]><guide><toc header='&" + prev + ";&ext;'/></guide>";
  Value out;
  std::string why;
  ASSERT_TRUE(rt::ParseGuideXml(text, out, &why)) << why;
  // Both references come back as written, "&e8;&ext;", and the document still counts as good.
  EXPECT_EQ(out["toc"]["header"], "&" + prev + ";&ext;");
}

TEST(GuideXml, ReadsOnlyRegularFiles) {
  const fs::path dir = fs::temp_directory_path() / ("guide_document_test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.xml");
  std::ofstream(dir / "good.xml") << "<guide><toc header='c'/></guide>";
  std::ofstream(dir / "bad.xml") << "<guide><toc>";
  Value out;
  std::string why;
  EXPECT_EQ(rt::ReadGuideFile(dir / "good.xml", out, &why), rt::DocStatus::Ok);
  EXPECT_EQ(out["toc"]["header"], "c");
  // An absent file is told apart from one that is there but cannot be used, which is Damaged.
  EXPECT_EQ(rt::ReadGuideFile(dir / "none.xml", out, &why), rt::DocStatus::Missing);
  struct Case {
    fs::path file;
    const char* reason;
  } cases[] = {{dir / "folder.xml", "not a regular file"},
               {"/dev/null", "not a regular file"},
               {dir / "bad.xml", "not well-formed"}};
  for (const auto& c : cases) {
    why.clear();
    EXPECT_EQ(rt::ReadGuideFile(c.file, out, &why), rt::DocStatus::Damaged) << c.file;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << " gave: " << why;
  }
  // Failed EXPECT checks do not leave the test, so the folder is removed after them too.
  fs::remove_all(dir);
}

}  // namespace
