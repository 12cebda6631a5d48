/*
 * Reads a walkthrough document into a contents list and a flat list of pages, and shows them as a
 * book with a contents view, guide pages and an empty page. The document is read at the first Show
 * after Init and kept. Change sets page_, the page wanted; PageDisplay fades out what on_screen_
 * names, EventAnimEnd then has BuildPage fill and fade in the new container, and input returns
 * when that fade ends. Each step waits for its id in event_anim_end, so erasing the id cancels the
 * step.
 */
#include "game/shared/interface/int_strategy_guide.h"

#include <algorithm>

#include "game/interface/int_strategy_guide_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {

constexpr const char* kNewLine = "&nl&";

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "- " before every line of a page text.
std::string Bulleted(const std::string& text) {
  std::string out = "- ";
  const std::string marker = kNewLine;
  for (size_t i = 0; i < text.size();) {
    // A marker breaks the line and is dropped: "a&nl&b" becomes "- a", a line break and "- b".
    if (text.compare(i, marker.size(), marker) == 0) {
      out += "\n- ";
      i += marker.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The picture of an image: the screens folder beside the document, the name without extension.
std::string ImagePath(const std::string& base_path, const std::string& src) {
  // With the document base "x/guide/doc" and the image "p1.jpg" the result is
  // "x/guide/screens/p1"; a base without a slash gives "/screens/p1".
  const size_t slash = base_path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : base_path.substr(0, slash);
  const size_t dot = src.rfind('.');
  return folder + "/screens/" + (dot == std::string::npos ? src : src.substr(0, dot));
}

}  // namespace

void int_strategy_guide::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation(kShortName);
  O(kRoot).SetZ(pos_z);
  // The book hangs under the interface only while it is shown.
  O(kRoot).Detach();
  pages_data_.clear();
  toc_data_.clear();
  toc_header_.clear();
  read_ = false;
  document_path_.clear();
  page_.reset();
  on_screen_.clear();
  image_paths_ = {};
  active_ = false;
  event_anim_end.clear();
  SubscribeScreenChange(kShortName);
}

void int_strategy_guide::Destroy() { UnsubscribeAll(); }

// ------------------------------------------------------------------------------ document

void int_strategy_guide::ReadDocument() {
  // Set whatever the outcome: a document that is missing or damaged is not tried again until the
  // next Init.
  read_ = true;
  const std::string base = O(kRoot).Picture();
  auto* impl = Mod<common_impl>("common_impl");
  const std::string lang = impl ? impl->Port().ios_lang() : "en";
  document_path_ = base + "_" + lang + ".xml";
  rt::Value doc;
  rt::DocStatus st = R().strings().GuideDocument(document_path_, doc);
  // A language without its own walkthrough reads the English one.
  if (st == rt::DocStatus::Missing && lang != "en") {
    document_path_ = base + "_en.xml";
    st = R().strings().GuideDocument(document_path_, doc);
  }
  // A missing or damaged document leaves an empty book: the contents with no lines.
  BuildFrom(st == rt::DocStatus::Ok ? doc : rt::Value::object(), base);
}

void int_strategy_guide::BuildFrom(const rt::Value& doc, const std::string& base_path) {
  pages_data_.clear();
  toc_data_.clear();
  const rt::Value& toc = rt::At(doc, "toc");
  toc_header_ = rt::Str(rt::At(toc, "header"));
  const rt::Value& titles = rt::At(toc, "chapters");
  // Page 0, the empty page, stands until a chapter with this title is found below; a title with no
  // chapter keeps it and opens the empty page.
  if (titles.is_array())
    for (const rt::Value& t : titles) toc_data_.push_back({rt::Str(t), 0});
  const rt::Value& chapters = rt::At(doc, "chapters");
  if (!chapters.is_array()) return;
  for (const rt::Value& ch : chapters) {
    const std::string header = rt::Str(rt::At(ch, "header"));
    // The first contents line of this header; a later chapter of the same header takes it over.
    auto entry = std::find_if(toc_data_.begin(), toc_data_.end(), [&](const TocEntry& e) { return e.title == header; });
    // Pages are numbered through the whole book from 1, and this chapter's are not added yet:
    // after three pages of earlier chapters it starts at 4.
    if (entry != toc_data_.end()) entry->page = PageCount() + 1;
    const rt::Value& pages = rt::At(ch, "pages");
    if (!pages.is_array()) continue;
    for (const rt::Value& pg : pages) {
      Page page{rt::Str(rt::At(pg, "text")), header, {}};
      const rt::Value& images = rt::At(pg, "images");
      if (images.is_array()) {
        for (const rt::Value& im : images) {
          // The layouts hold six pictures; more would fall off the page.
          if (static_cast<int>(page.images.size()) == kSlots) {
            R().trace().Line("[ interface.ERROR ][ int_strategy_guide ] Page < " + std::to_string(PageCount() + 1) +
                             " > has more than " + std::to_string(kSlots) + " images; the rest are left out");
            break;
          }
          page.images.push_back(ImagePath(base_path, rt::Str(rt::At(im, "src"))));
        }
      }
      pages_data_.push_back(std::move(page));
    }
  }
}

// ------------------------------------------------------------------------------ opening, closing

void int_strategy_guide::Show(int page) {
  // Open or opening: a second request is not a second book.
  if (active_) return;
  active_ = true;
  // Whatever the last opening left on screen goes, a fade it left running too; only the page
  // built below shows.
  for (const char* c : {kToc, kPage, kEmpty})
    O(c).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetActive(false).SetVisible(false).SetInput(false);
  O(kRoot).Attach(rt::Scene::kInterface);
  if (rt::Object* raw = O(kRoot).Raw()) raw->graphics_loaded = true;
  // With nothing marked as on screen, PageDisplay builds the page at once instead of fading an old
  // one out first.
  on_screen_.clear();
  if (!read_) ReadDocument();
  // A saved page that this document does not have (a shorter or another language's) opens the
  // contents rather than an empty book.
  page_ = KindOf(page).empty() ? -1 : page;
  PageDisplay();
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  O(kLook).SetInput(false);
  event_anim_end.erase("hide");
  event_anim_end["show"] = rt::Value::object();
  if (auto* look = Mod<int_strategy_guide_impl>(kLook)) {
    look->ShowAnim("show");
  } else {
    EventAnimEnd("show");
  }
}

void int_strategy_guide::Hide() {
  if (!active_) return;
  // Cleared before the fade, so a Show during it opens the book again and removes the pending
  // "hide".
  active_ = false;
  O(kLook).SetInput(false);
  // The zoomed picture belongs to the book and closes with it.
  if (auto* stack = Mod<int_window>(int_window::kRoot)) {
    const auto& s = stack->Stack();
    if (std::find(s.begin(), s.end(), kWindow) != s.end()) stack->Hide(kWindow);
  }
  event_anim_end.erase("show");
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_strategy_guide_impl>(kLook)) {
    look->HideAnim("hide");
  } else {
    EventAnimEnd("hide");
  }
}

void int_strategy_guide::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    O(kLook).SetInput(true);
  } else if (event_id == "hide") {
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false).Detach();
    if (R().device().IsMobile()) {
      if (rt::Object* raw = O(kRoot).Raw()) raw->graphics_loaded = false;
      R().device().Request("release_unused_resources");
    }
  } else if (EndsWith(event_id, "_show_first")) {
    // The old page has faded out.
    O(ContainerOf(on_screen_)).SetActive(false).SetVisible(false);
    on_screen_.clear();
    // The page is chosen from page_ as it stands now, not from the id.
    BuildPage();
  } else if (EndsWith(event_id, "_show_last")) {
    // The kind is the part before the first underscore: "toc_show_last" gives "toc" and so kToc.
    // The container takes presses only once it has faded in.
    O(ContainerOf(event_id.substr(0, event_id.find('_')))).SetInput(true);
  }
}

// ------------------------------------------------------------------------------ pages

std::string int_strategy_guide::ContainerOf(const std::string& kind) {
  if (kind == "toc") return kToc;
  if (kind == "page") return kPage;
  if (kind == "empty") return kEmpty;
  return "";
}

// Sorts a page number: -1 is the contents, 0 the empty page, 1 to PageCount() a guide page.
// Anything else gives "", which callers take as no such page; with 12 pages, 13 does.
std::string int_strategy_guide::KindOf(int p) const {
  if (p == -1) return "toc";
  if (p == 0) return "empty";
  if (p >= 1 && p <= PageCount()) return "page";
  return "";
}

void int_strategy_guide::PageDisplay() {
  // -2 is a number KindOf does not know, so a page_ not set yet changes nothing.
  const std::string kind = KindOf(page_.value_or(-2));
  if (kind.empty()) return;
  // Only the latest change completes: an earlier one still fading has been overtaken.
  for (const char* k : {"toc", "page", "empty"}) {
    event_anim_end.erase(std::string(k) + "_show_first");
    event_anim_end.erase(std::string(k) + "_show_last");
  }
  if (on_screen_.empty()) {
    BuildPage();
    return;
  }
  // on_screen_ keeps the old kind during the fade, so a second change made meanwhile fades the
  // same container and only the last page_ is built.
  const std::string old = ContainerOf(on_screen_);
  O(old).SetInput(false);
  StdPageHideAnimation(old, kind + "_show_first");
}

void int_strategy_guide::BuildPage() {
  std::string kind = KindOf(page_.value_or(-2));
  if (kind.empty()) {
    // Overtaken by a page this document lacks while the old one faded: the contents instead.
    page_ = -1;
    kind = "toc";
  }
  if (kind == "toc") BuildToc();
  else if (kind == "empty") BuildEmpty();
  else BuildGuidePage(*page_);
  on_screen_ = kind;
  const std::string container = ContainerOf(kind);
  O(container).SetInput(false);
  StdPageShowAnimation(container, kind + "_show_last");
}

void int_strategy_guide::SetTitleAndCounter(int p, const std::string& title) {
  O(kTitle).SetText(title);
  // The counter is one ahead of the page number: page 1 shows "2", the empty page "1" and the
  // contents nothing. The saved value is the page number itself, -1 for the contents.
  const int shown = p + 1;
  O(kCount).SetText(shown > 0 ? std::to_string(shown) : "");
  State()[kSavedPage] = shown > 0 ? p : -1;
}

void int_strategy_guide::BuildToc() {
  O(kToc).SetActive(true).SetVisible(true);
  SetTitleAndCounter(-1, toc_header_);
  for (size_t i = 0; i < toc_data_.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string row = kTocRow + n;
    // A title whose row is absent or not visible is logged and left out; the rest are still
    // filled.
    if (!R().scene().Exists(row) || !O(row).Visible()) {
      R().trace().Line("[ interface.ERROR ][ int_strategy_guide ] Object < " + row + " > missing!");
      continue;
    }
    const std::string text = kTocRowText + n;
    O(text).SetText(toc_data_[i].title);
    const rt::Vec2 size = O(text).DrawnSize();
    // The press area follows the drawn title, centred on the row: a title 200 by 30 gives {-100,
    // -15, 200, 30}. The text must be set before it is measured.
    O(row).SetInputRect({-size.x / 2, -size.y / 2, size.x, size.y});
    const int target = toc_data_[i].page;
    O(row).SetHandler(rt::InputEvent::Press, SafeHandler([this, target](const rt::Pointer&) { Change(target); }));
  }
}

void int_strategy_guide::BuildGuidePage(int p) {
  // Valid only for p from 1 to PageCount(); BuildPage has checked it through KindOf. The first
  // page is entry 0.
  const Page& page = pages_data_[static_cast<size_t>(p - 1)];
  O(kPage).SetActive(true).SetVisible(true);
  SetTitleAndCounter(p, page.header);
  auto* look = Mod<int_strategy_guide_impl>(kLook);
  // The number of pictures picks the layout. BuildFrom stops at kSlots, so the count lies between
  // 0 and kSlots.
  const size_t count = page.images.size();
  const int_strategy_guide_impl::PageLayout layout =
      look ? look->PAGE_CONTENT_DATA[count] : int_strategy_guide_impl::PageLayout{};
  O(kPageText).SetTextWidth(layout.text_width).SetText(Bulleted(page.text));
  // Half the height just drawn, so this has to follow the width and the text: 300 high gives an
  // offset of 150.
  O(kPageText).SetOffsetY(O(kPageText).DrawnSize().y / 2);
  // Emptied first, so that a slot without a picture on this page keeps no path and ImageShow
  // ignores it.
  image_paths_ = {};
  for (size_t i = 0; i < static_cast<size_t>(kSlots); ++i) {
    const std::string n = std::to_string(i + 1);
    rt::Obj slot = O(kImageSlot + n);
    if (i < count) {
      const rt::Vec2 pos = i < layout.images.size() ? layout.images[i] : rt::Vec2{};
      slot.SetPos(pos.x, pos.y).SetActive(true).SetVisible(true).SetInput(true);
      O(kImagePicture + n).SetPicture(page.images[i]);
      image_paths_[i] = page.images[i];
    } else {
      slot.SetActive(false).SetVisible(false).SetInput(false);
    }
  }
}

void int_strategy_guide::BuildEmpty() {
  O(kEmpty).SetActive(true).SetVisible(true);
  SetTitleAndCounter(0, "");
}

void int_strategy_guide::StdPageShowAnimation(const std::string& object, const std::string& trigger) {
  // Entered before the animation starts: without a look EventAnimEnd runs inside this call and
  // would return on a missing id.
  event_anim_end[trigger] = rt::Value::object();
  if (auto* look = Mod<int_strategy_guide_impl>(kLook)) {
    look->PageShowAnim(object, trigger);
  } else {
    O(object).SetAlpha(1);
    EventAnimEnd(trigger);
  }
}

void int_strategy_guide::StdPageHideAnimation(const std::string& object, const std::string& trigger) {
  event_anim_end[trigger] = rt::Value::object();
  if (auto* look = Mod<int_strategy_guide_impl>(kLook)) {
    look->PageHideAnim(object, trigger);
  } else {
    O(object).SetAlpha(0);
    EventAnimEnd(trigger);
  }
}

void int_strategy_guide::Change(int p) {
  page_ = p;
  PageDisplay();
}

// ------------------------------------------------------------------------------ zoom

void int_strategy_guide::ImageShow(int slot) {
  if (slot < 1 || slot > kSlots) return;
  const std::string path = image_paths_[static_cast<size_t>(slot - 1)];
  if (path.empty()) return;
  interface* ui = Ui();
  if (!ui) return;
  const std::string from = kImageSlot + std::to_string(slot);
  const rt::Vec2 start =
      R().scene().Exists(int_window::kHub) ? R().scene().PosIn(from, int_window::kHub) : O(from).WorldPos();
  // The path is copied into the callback, so a page change that resets image_paths_ cannot alter
  // the picture it sets.
  ui->WindowShow(int_strategy_guide_impl::kPath, kLook, kWindow,
                 Safe([this, path] { O(kWindowPicture).SetPicture(path); }), start, rt::Vec2{512, 384});
}

void int_strategy_guide::ImageHide() {
  if (interface* ui = Ui()) ui->WindowHide(kWindow);
}

// ------------------------------------------------------------------------------ buttons

void int_strategy_guide::ClickSound() const {
  if (common* c = Common()) c->Cmn_().PlayAudio("snd", common_impl::kClickSound);
}

void int_strategy_guide::ButtonCloseMouseDown() {
  Hide();
  ClickSound();
}

void int_strategy_guide::ButtonTOCMouseDown() {
  Change(-1);
  ClickSound();
}

void int_strategy_guide::ButtonNextMouseDown() {
  const int p = page_.value_or(-1);
  // Next runs from the contents to page 1, on to the last page and back to the contents: with 12
  // pages, 12 gives 13, which is past the end and becomes -1. An empty book stays at the contents,
  // since 1 is already past 0 pages.
  int next = -1;
  if (p == -1) next = 1;
  else if (p >= 1) next = p + 1;
  // Past the last page (or from the empty page, or from no page at all): the contents.
  if (next > PageCount() || p < -1) next = -1;
  Change(next);
  ClickSound();
}

void int_strategy_guide::ButtonPrevMouseDown() {
  const int p = page_.value_or(-1);
  // The same ring backwards: the contents lead to the last page, and page 1 gives 0, which becomes
  // the contents, so this button does not reach the empty page. With no pages PageCount() is 0 and
  // the contents stay.
  int prev = -1;
  if (p == -1) prev = PageCount();
  else if (p >= 1) prev = p - 1;
  if (prev <= 0) prev = -1;
  Change(prev);
  ClickSound();
}

}  // namespace game
