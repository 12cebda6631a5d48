// The strategy guide in a running menu level (which adds it as chapters do), over the fixture
// document in guide_fixture/ unless a test says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_strategy_guide_impl.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_strategy_guide.h"
#include "game/shared/interface/int_window.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_strategy_guide;
using G = int_strategy_guide;

constexpr const char* kFixture = "tests/game/interface/guide_fixture/guide";
constexpr const char* kScreens = "tests/game/interface/guide_fixture/screens/";
const std::string kNext = game::int_strategy_guide_impl::kButtonNext;
const std::string kPrev = game::int_strategy_guide_impl::kButtonPrev;
const std::string kTocButton = game::int_strategy_guide_impl::kButtonToc;
const std::string kClose = game::int_strategy_guide_impl::kButtonClose;

class StrategyGuideTest : public MenuLevelTest {
 protected:
  explicit StrategyGuideTest(const std::string& platform = "pc") : MenuLevelTest(platform) {}
  void SetUp() override {
    MenuLevelTest::SetUp();
    guide = rt.modules().Get<int_strategy_guide>(G::kRoot);
    ASSERT_NE(guide, nullptr);
    UseDocument(kFixture);
  }
  void UseDocument(const std::string& base) { O(G::kRoot).SetPicture(base); }
  // A new run of the game: the guide reads its document again at its first opening.
  void Restart() {
    rt.Boot();
    rt.Settle();
    if (auto* stack = rt.modules().Get<game::int_window>(game::int_window::kRoot))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle();
    guide = rt.modules().Get<int_strategy_guide>(G::kRoot);
    ui = rt.modules().Get<game::interface>("interface");
    ASSERT_TRUE(guide && ui);
  }
  // Opens through the facade as the guide button does, and lets every fade end.
  void Open(std::optional<int> page = {}) {
    ui->StrategyGuideShow(page);
    rt.Advance(1);
  }
  // A press and release on the object, delivered to it; then the page fades run out.
  void Click(const std::string& object) {
    rt::Outcome out = rt.input().Click(object);
    EXPECT_TRUE(out.result == rt::Delivery::Delivered && out.receiver == object) << object << " not delivered";
    rt.Advance(0.5);
  }
  std::string Text(const std::string& object) { return O(object).Text(); }
  rt::Value Saved() { return rt::At(rt.State(), G::kSavedPage); }
  std::string Row(int n) { return G::kTocRow + std::to_string(n); }
  std::string Slot(int n) { return G::kImageSlot + std::to_string(n); }
  bool OnlyShown(const std::string& container) {
    bool ok = true;
    for (const char* k : {G::kToc, G::kPage, G::kEmpty}) {
      const bool shown = O(k).Visible() && O(k).Active();
      if (shown != (container == k)) ok = false;
    }
    return ok && std::abs(O(container).Alpha() - 1) < 1e-9 && O(container).Input();
  }

  int_strategy_guide* guide = nullptr;
};

TEST_F(StrategyGuideTest, ContentsPageNumbersFollowTheChapterHeaders) {
  Open();
  // The last chapter of a repeated header gives its line the page; a title without a chapter
  // gets 0; a last chapter without pages points one past the last page.
  std::vector<std::pair<std::string, int>> toc;
  for (const auto& e : guide->TocData()) toc.emplace_back(e.title, e.page);
  EXPECT_EQ(toc, (std::vector<std::pair<std::string, int>>{
                     {"Arrival", 1}, {"Repeated", 5}, {"No such chapter", 0}, {"Gallery", 6}, {"Tail", 9}}));
  ASSERT_EQ(guide->PagesData().size(), 8u);
  EXPECT_EQ(guide->PagesData()[3].header, "Hidden chapter");
  EXPECT_EQ(guide->PagesData()[4].header, "Repeated");
}

TEST_F(StrategyGuideTest, FirstOpeningShowsTheContents) {
  ui->StrategyGuideShow();
  EXPECT_TRUE(guide->isActive());
  EXPECT_EQ(O(G::kRoot).Parent(), rt::Scene::kInterface);
  EXPECT_EQ(ui->ShownList().back(), G::kRoot);
  // The book takes input only once it has faded in.
  EXPECT_FALSE(O(G::kLook).Input());
  rt.Advance(0.3);
  EXPECT_NEAR(O(G::kLook).Alpha(), 0.5, 1e-9);
  EXPECT_FALSE(O(G::kLook).Input());
  rt.Advance(0.35);
  EXPECT_TRUE(O(G::kLook).Input());
  EXPECT_TRUE(OnlyShown(G::kToc));
  EXPECT_EQ(Text(G::kTitle), "Contents");
  EXPECT_EQ(Text(G::kCount), "");
  EXPECT_EQ(Saved(), -1);
  EXPECT_EQ(guide->DocumentPath(), std::string(kFixture) + "_en.xml");
  for (int i = 1; i <= 5; ++i) {
    const std::string text = G::kTocRowText + std::to_string(i);
    EXPECT_EQ(Text(text), guide->TocData()[static_cast<size_t>(i - 1)].title);
    const rt::Vec2 size = O(text).DrawnSize();
    EXPECT_EQ(O(Row(i)).Raw()->extra().input_rect, (rt::Rect{-size.x / 2, -size.y / 2, size.x, size.y})) << i;
  }
  EXPECT_EQ(Text(G::kTocRowText + std::string("6")), "");
}

TEST_F(StrategyGuideTest, AContentsLineWithoutItsRowIsSkippedAndNamed) {
  O(Row(2)).SetVisible(false);
  Open();
  EXPECT_TRUE(rt.trace().Contains("[ interface.ERROR ][ int_strategy_guide ] Object < " + Row(2) + " > missing!"));
  EXPECT_EQ(Text(G::kTocRowText + std::string("2")), "");
  EXPECT_EQ(Text(G::kTocRowText + std::string("3")), "No such chapter");
}

// Each step: a press, then the page it leads to, the container on screen, title and counter.
TEST_F(StrategyGuideTest, PagingThroughTheBook) {
  Open();
  struct Step {
    std::string press;
    int page;
    const char* container;
    std::string title, counter;
  } steps[] = {
      {kNext, 1, G::kPage, "Arrival", "2"},
      {kNext, 2, G::kPage, "Arrival", "3"},
      {kPrev, 1, G::kPage, "Arrival", "2"},
      {kPrev, -1, G::kToc, "Contents", ""},
      {kPrev, 8, G::kPage, "Gallery", "9"},
      {kNext, -1, G::kToc, "Contents", ""},
      {"obj_int_strategy_guide_toc_chapter_2", 5, G::kPage, "Repeated", "6"},
      {kTocButton, -1, G::kToc, "Contents", ""},
      {"obj_int_strategy_guide_toc_chapter_3", 0, G::kEmpty, "", "1"},
      {kNext, -1, G::kToc, "Contents", ""},
      {"obj_int_strategy_guide_toc_chapter_3", 0, G::kEmpty, "", "1"},
      {kPrev, -1, G::kToc, "Contents", ""},
      {"obj_int_strategy_guide_toc_chapter_4", 6, G::kPage, "Gallery", "7"},
  };
  for (const auto& s : steps) {
    Click(s.press);
    EXPECT_EQ(guide->CurrentPage(), s.page) << s.press;
    EXPECT_TRUE(OnlyShown(s.container)) << s.press << " to " << s.page;
    EXPECT_EQ(Text(G::kTitle), s.title) << s.press << " to " << s.page;
    EXPECT_EQ(Text(G::kCount), s.counter) << s.press << " to " << s.page;
    EXPECT_EQ(Saved(), s.page) << s.press << " to " << s.page;
  }
}

// A line whose chapter has no pages leads past the end: nothing new shows, next goes to the
// contents and previous to the last page.
TEST_F(StrategyGuideTest, ALineLeadingPastTheLastPageShowsNothingNew) {
  Open();
  Click(Row(5));
  EXPECT_EQ(guide->CurrentPage(), 9);
  EXPECT_TRUE(OnlyShown(G::kToc));
  EXPECT_EQ(Saved(), -1);
  Click(kPrev);
  EXPECT_EQ(guide->CurrentPage(), 8);
  EXPECT_TRUE(OnlyShown(G::kPage));
  Click(kTocButton);
  Click(Row(5));
  Click(kNext);
  EXPECT_EQ(guide->CurrentPage(), -1);
  EXPECT_TRUE(OnlyShown(G::kToc));
}

TEST_F(StrategyGuideTest, APageChangeFadesTheOldPageOutThenTheNewOneIn) {
  Open();
  rt.input().Click(kNext);
  EXPECT_FALSE(O(G::kToc).Input());
  rt.Advance(0.1);
  EXPECT_NEAR(O(G::kToc).Alpha(), 0.5, 1e-9);
  EXPECT_FALSE(O(G::kPage).Visible());
  // A second press while the old page fades: only the latest page is built, once.
  rt.input().Click(kNext);
  rt.Advance(0.05);
  EXPECT_NEAR(O(G::kToc).Alpha(), 0.25, 1e-9);
  rt.Advance(0.05);
  EXPECT_FALSE(O(G::kToc).Visible() || O(G::kToc).Active());
  EXPECT_TRUE(O(G::kPage).Visible());
  EXPECT_EQ(Text(G::kCount), "3");
  rt.Advance(0.1);
  EXPECT_NEAR(O(G::kPage).Alpha(), 0.5, 1e-9);
  EXPECT_FALSE(O(G::kPage).Input());
  rt.Advance(0.1);
  EXPECT_TRUE(O(G::kPage).Input());
  EXPECT_EQ(guide->CurrentPage(), 2);
}

TEST_F(StrategyGuideTest, PageTextIsBulletedAndPicturesFollowTheLayouts) {
  Open(1);
  EXPECT_EQ(Text(G::kPageText), "- One\n- Two");
  EXPECT_EQ(O(G::kPageText).Raw()->extra().text_width, 300);
  EXPECT_EQ(O(G::kPageText).Raw()->extra().offset_y, O(G::kPageText).DrawnSize().y / 2);
  for (int i = 1; i <= G::kSlots; ++i) EXPECT_FALSE(O(Slot(i)).Visible() || O(Slot(i)).Input()) << i;

  using V = std::vector<rt::Vec2>;
  struct Case {
    int page;
    V positions;
    std::vector<std::string> pictures;
  } cases[] = {
      {2, V{{300, -140}}, {"a"}},
      {3, V{{300, -140}, {300, 0}}, {"r1", "r2"}},
      {4, V{{300, -140}, {300, 0}, {300, 140}}, {"h1", "h2", "h3"}},
      {6, V{{200, -140}, {400, -140}, {200, 0}, {400, 0}}, {"g1", "g2", "g3", "g4"}},
      {7, V{{200, -140}, {400, -140}, {200, 0}, {400, 0}, {400, 140}}, {"g1", "g2", "g3", "g4", "g5"}},
      {8,
       V{{200, -140}, {400, -140}, {200, 0}, {400, 0}, {200, 140}, {400, 140}},
       {"s1", "s2", "s3", "s4", "s5", "s6"}},
  };
  for (const auto& k : cases) {
    Click(kTocButton);
    guide->Hide();
    rt.Advance(1);
    Open(k.page);
    for (size_t i = 0; i < static_cast<size_t>(G::kSlots); ++i) {
      const std::string slot = Slot(static_cast<int>(i) + 1);
      if (i < k.positions.size()) {
        EXPECT_EQ(O(slot).Pos(), k.positions[i]) << "page " << k.page << " slot " << i + 1;
        EXPECT_TRUE(O(slot).Visible() && O(slot).Active() && O(slot).Input()) << "page " << k.page << " slot " << i + 1;
        EXPECT_EQ(O(G::kImagePicture + std::to_string(i + 1)).Picture(), kScreens + k.pictures[i]);
      } else {
        EXPECT_FALSE(O(slot).Visible() || O(slot).Input()) << "page " << k.page << " slot " << i + 1;
      }
    }
  }
  // The seventh picture of the last page does not fit and is named on the trace.
  EXPECT_TRUE(rt.trace().Contains("Page < 8 > has more than 6 images"));
}

TEST_F(StrategyGuideTest, APictureZoomsInTheWindowAndAPressClosesIt) {
  Open(3);
  auto* stack = rt.modules().Get<game::int_window>(game::int_window::kRoot);
  ASSERT_NE(stack, nullptr);
  const rt::Vec2 from = rt.scene().PosIn(Slot(2), game::int_window::kHub);
  rt.input().Enter(Slot(2));
  rt.Advance(0.3);
  EXPECT_EQ(O("spr_int_strategy_guide_page_image_2_focus").Alpha(), 1);
  EXPECT_TRUE(Delivered(Slot(2)));
  EXPECT_EQ(stack->Stack(), std::vector<std::string>{G::kWindow});
  EXPECT_EQ(O(G::kWindowPicture).Picture(), std::string(kScreens) + "r2");
  auto near = [](rt::Vec2 a, rt::Vec2 b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; };
  EXPECT_TRUE(near(O(G::kWindow).Pos(), from));
  rt.Advance(0.35);
  EXPECT_TRUE(near(O(G::kWindow).Pos(), {512, 384}));
  rt.input().Enter(G::kWindow);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DOWN);
  rt.input().Leave(G::kWindow);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  EXPECT_TRUE(Delivered(G::kWindow));
  EXPECT_TRUE(stack->Stack().empty());
  rt.Advance(0.35);
  EXPECT_TRUE(near(O(G::kWindow).Pos(), from));
  EXPECT_TRUE(guide->isActive());

  // Closing the book closes a zoomed picture with it.
  EXPECT_TRUE(Delivered(Slot(1)));
  guide->Hide();
  EXPECT_TRUE(stack->Stack().empty());
}

TEST_F(StrategyGuideTest, ClosingKeepsThePageAndDetachesTheBook) {
  Open(7);
  Click(kClose);
  EXPECT_FALSE(guide->isActive());
  EXPECT_FALSE(O(G::kLook).Input());
  EXPECT_TRUE(ui->ShownList().empty());
  // A second close while the first runs closes nothing more.
  guide->Hide();
  rt.Advance(0.2);
  EXPECT_EQ(O(G::kRoot).Parent(), "");
  EXPECT_FALSE(O(G::kRoot).Visible() || O(G::kRoot).Active() || O(G::kRoot).Input());
  EXPECT_EQ(Saved(), 7);
  EXPECT_TRUE(rt.device().requests.empty());
  Open();
  EXPECT_EQ(guide->CurrentPage(), 7);
  EXPECT_TRUE(OnlyShown(G::kPage));
  EXPECT_EQ(Text(G::kCount), "8");
}

TEST_F(StrategyGuideTest, AShowWhileOpenOpensNothingTwice) {
  Open(2);
  ui->StrategyGuideShow(4);
  rt.Advance(1);
  EXPECT_EQ(guide->CurrentPage(), 2);
  EXPECT_EQ(ui->ShownList(), std::vector<std::string>{G::kRoot});
  // Opened again while closing: the close is called off and the book stays.
  guide->Hide();
  rt.Advance(0.3);
  ui->StrategyGuideShow();
  rt.Advance(1);
  EXPECT_EQ(O(G::kRoot).Parent(), rt::Scene::kInterface);
  EXPECT_TRUE(O(G::kLook).Input());
  EXPECT_TRUE(OnlyShown(G::kPage));
  // The back key closes it.
  EXPECT_TRUE(ui->HideInt().has_value());
  EXPECT_FALSE(guide->isActive());
}

// A page fade cut short by closing and reopening runs no further.
TEST_F(StrategyGuideTest, ReopeningStopsTheFadesOfTheLastOpening) {
  Open();
  rt.input().Click(Row(3));
  rt.Advance(0.3);  // the empty page half faded in
  guide->Hide();
  ui->StrategyGuideShow(-1);
  rt.Advance(1);
  EXPECT_TRUE(OnlyShown(G::kToc));
  EXPECT_EQ(O(G::kEmpty).Alpha(), 0);
  rt.input().Click(Row(3));
  rt.Advance(0.3);
  EXPECT_NEAR(O(G::kEmpty).Alpha(), 0.5, 1e-9);
}

// A saved page this document does not have opens the contents.
TEST_F(StrategyGuideTest, ASavedPageTheDocumentLacksOpensTheContents) {
  for (int saved : {9, 42, -7}) {
    rt.State()[G::kSavedPage] = saved;
    Open();
    EXPECT_EQ(guide->CurrentPage(), -1) << saved;
    EXPECT_TRUE(OnlyShown(G::kToc)) << saved;
    EXPECT_EQ(Saved(), -1) << saved;
    guide->Hide();
    rt.Advance(1);
  }
  rt.State()[G::kSavedPage] = 0;
  Open();
  EXPECT_TRUE(OnlyShown(G::kEmpty));
}

TEST_F(StrategyGuideTest, AMissingOrDamagedDocumentLeavesAnEmptyContentsPage) {
  struct Case {
    std::string base;
    std::string trace;
  } cases[] = {
      {"tests/game/interface/guide_fixture/none",
       "guide document 'tests/game/interface/guide_fixture/none_en.xml' not found"},
      {"tests/game/interface/guide_fixture/broken",
       "guide document 'tests/game/interface/guide_fixture/broken_en.xml' is damaged: not well-formed XML"},
  };
  for (const auto& k : cases) {
    Restart();
    UseDocument(k.base);
    Open();
    EXPECT_TRUE(rt.trace().Contains(k.trace)) << k.base;
    EXPECT_TRUE(guide->TocData().empty() && guide->PagesData().empty());
    EXPECT_TRUE(OnlyShown(G::kToc));
    EXPECT_EQ(Text(G::kTitle), "");
    // Paging an empty book stays on its contents.
    for (const std::string& b : {kNext, kPrev}) {
      Click(b);
      EXPECT_EQ(guide->CurrentPage(), -1);
    }
  }
}

// The document of the interface language: "en" on a desktop computer whatever the system says.
TEST_F(StrategyGuideTest, OnADesktopTheEnglishDocumentIsRead) {
  rt.device().language = "de";
  Open();
  EXPECT_EQ(guide->DocumentPath(), std::string(kFixture) + "_en.xml");
  EXPECT_EQ(Text(G::kTitle), "Contents");
}

class MobileStrategyGuideTest : public StrategyGuideTest {
 protected:
  MobileStrategyGuideTest() : StrategyGuideTest("android") {}
};

TEST_F(MobileStrategyGuideTest, DeviceLanguageWithEnglishForOneWithoutItsDocument) {
  struct Case {
    const char* language;
    const char* file;
    const char* title;
  } cases[] = {{"de", "_de.xml", "Inhalt"}, {"ru", "_en.xml", "Contents"}, {"pt", "_en.xml", "Contents"}};
  for (const auto& k : cases) {
    Restart();
    rt.device().language = k.language;
    UseDocument(kFixture);
    Open();
    EXPECT_EQ(guide->DocumentPath(), std::string(kFixture) + k.file) << k.language;
    EXPECT_EQ(Text(G::kTitle), k.title) << k.language;
  }
}

TEST_F(MobileStrategyGuideTest, ClosingUnloadsTheGraphics) {
  Open();
  EXPECT_TRUE(O(G::kRoot).Raw()->graphics_loaded);
  guide->Hide();
  rt.Advance(0.7);
  EXPECT_FALSE(O(G::kRoot).Raw()->graphics_loaded);
  EXPECT_EQ(rt.device().requests, std::vector<std::string>{"release_unused_resources"});
  Open();
  EXPECT_TRUE(O(G::kRoot).Raw()->graphics_loaded);
}

}  // namespace
}  // namespace interface_test
