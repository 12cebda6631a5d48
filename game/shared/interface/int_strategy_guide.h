#pragma once
// `int_strategy_guide`: the strategy guide, a book over the game. It reads the walkthrough document
// of the interface language at its first opening in a level and shows it page by page: the
// contents (-1), an empty page (0) for a contents line that names no chapter, and the pages 1 to N
// of all chapters in reading order, each with bulleted text and up to six screenshots that zoom in
// a window of the window stack. The page last shown is kept in `strategy_guide_page`.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/widget.h"

namespace game {

class int_strategy_guide : public WidgetCore, public StrategyGuideApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_strategy_guide";
  static constexpr const char* kRoot = "int_strategy_guide";
  static constexpr const char* kLook = "int_strategy_guide_impl";
  static constexpr const char* kShortName = "strategy_guide";
  static constexpr const char* kToc = "obj_int_strategy_guide_toc";
  static constexpr const char* kPage = "obj_int_strategy_guide_page";
  static constexpr const char* kEmpty = "obj_int_strategy_guide_empty";
  static constexpr const char* kTitle = "txt_int_strategy_guide_title";
  static constexpr const char* kCount = "txt_int_strategy_guide_count";
  static constexpr const char* kPageText = "txt_int_strategy_guide_page";
  static constexpr const char* kTocRow = "obj_int_strategy_guide_toc_chapter_";
  static constexpr const char* kTocRowText = "txt_int_strategy_guide_toc_chapter_";
  static constexpr const char* kImageSlot = "obj_int_strategy_guide_page_image_";
  static constexpr const char* kImagePicture = "spr_int_strategy_guide_page_image_";
  static constexpr const char* kWindow = "wnd_int_strategy_guide_image";
  static constexpr const char* kWindowPicture = "spr_int_strategy_guide_image";
  static constexpr const char* kSavedPage = "strategy_guide_page";
  static constexpr int kSlots = 6;
  // A full page fade; one that starts part-way takes its share.
  static constexpr double PAGE_FADE_TIME = 0.2;

  struct Page {
    std::string text;
    std::string header;  // the chapter's
    std::vector<std::string> images;
  };
  struct TocEntry {
    std::string title;
    int page = 0;  // the first page of the chapter of that header; 0: none
  };

  using WidgetCore::Init;

  void Init(double pos_z) override;
  void Destroy() override;
  // Ignored while the guide is open; a page the document does not have opens the contents.
  void Show(int page) override;
  void Hide() override;
  bool isActive() const override { return active_; }
  void EventAnimEnd(const std::string& event_id) override;

  void StdPageShowAnimation(const std::string& object, const std::string& trigger);
  void StdPageHideAnimation(const std::string& object, const std::string& trigger);
  // Zooms the image of slot 1..6 of the page shown; ImageHide closes the zoom window.
  void ImageShow(int slot);
  void ImageHide();

  void ButtonCloseMouseDown();
  void ButtonTOCMouseDown();
  void ButtonNextMouseDown();
  void ButtonPrevMouseDown();

  // What the document gave, and where the book stands.
  const std::vector<Page>& PagesData() const { return pages_data_; }
  const std::vector<TocEntry>& TocData() const { return toc_data_; }
  const std::string& TocHeader() const { return toc_header_; }
  std::optional<int> CurrentPage() const { return page_; }
  // "toc", "page", "empty", or "" while none is on screen.
  const std::string& OnScreen() const { return on_screen_; }
  // The document read (or tried) at the first opening, "" before it.
  const std::string& DocumentPath() const { return document_path_; }

 private:
  void ReadDocument();
  // Builds the contents and page lists from a guide document (runtime/guide_document.h).
  void BuildFrom(const rt::Value& doc, const std::string& base_path);
  int PageCount() const { return static_cast<int>(pages_data_.size()); }
  // The kind of page p shows; "" for a page outside -1..N.
  std::string KindOf(int p) const;
  void PageDisplay();
  void BuildPage();
  void BuildToc();
  void BuildGuidePage(int p);
  void BuildEmpty();
  void SetTitleAndCounter(int p, const std::string& title);
  void Change(int p);
  void ClickSound() const;
  static std::string ContainerOf(const std::string& kind);

  std::vector<Page> pages_data_;
  std::vector<TocEntry> toc_data_;
  std::string toc_header_;
  bool read_ = false;
  std::string document_path_;
  std::optional<int> page_;
  std::string on_screen_;
  std::array<std::string, kSlots> image_paths_{};
  bool active_ = false;
};

}  // namespace game
