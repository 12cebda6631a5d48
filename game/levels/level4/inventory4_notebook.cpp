#include "game/levels/level4/inventory4_notebook.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

void fathersnotebook::Init_fathersnotebook() {
  right_items_sum_ = 0;
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] {
    if (host_.cmn().IsEventDone(kElement)) ShowSolved();
  }),
                            std::string(kPanel));
}

bool fathersnotebook::BoardSound(const rt::Value& rec) {
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_object() || !rt::ReadInt(rt::At(state, "stage"), 1, kPages)) return false;
  const rt::Value& pages = rt::At(state, "stage_state");
  if (!pages.is_array() || pages.size() != kPages) return false;
  for (const rt::Value& page : pages) {
    if (!page.is_object() || page.size() != kPieces) return false;
    for (const auto& [piece, at] : page.items())
      if (!rt::ReadInt(at, 1, 2)) return false;
  }
  const rt::Value& skip = rt::At(rec, "skip");
  return skip.is_null() || rt::ReadInt(skip, 0, 1).has_value();
}

int fathersnotebook::Stage() const {
  const rt::Value* r = Rec();
  if (!r || !BoardSound(*r)) return 0;
  return static_cast<int>(rt::ReadInt(rt::At(rt::At(*r, "state"), "stage"), 1, kPages).value_or(0));
}

namespace {
// The pieces of each page, by the names of their pictures and places.
std::string Piece(int page, int n) { return "page" + std::to_string(page) + "_" + std::to_string(n); }
}  // namespace

void fathersnotebook::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value pages = rt::Value::array();
  for (int p = 1; p <= kPages; ++p) {
    rt::Value page = rt::Value::object();
    for (int n = 1; n <= kPieces; ++n) page[Piece(p, n)] = 1;
    pages.push_back(std::move(page));
  }
  (*r)["skip"] = 0;
  (*r)["state"] = {{"stage", 1}, {"stage_state", std::move(pages)}};
}

void fathersnotebook::WinConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value pages = rt::Value::array();
  for (int p = 1; p <= kPages; ++p) {
    rt::Value page = rt::Value::object();
    for (int n = 1; n <= kPieces; ++n) page[Piece(p, n)] = 2;
    pages.push_back(std::move(page));
  }
  (*r)["skip"] = 1;
  (*r)["state"] = {{"stage", kPages}, {"stage_state", std::move(pages)}};
}

void fathersnotebook::PrepareOpening() {
  // A damaged saved board is traced and the puzzle starts from its first page.
  if (StartsAfresh(&fathersnotebook::BoardSound, "notebook pages")) StartConditions();
}

void fathersnotebook::ShowSolved() {
  for (const char* n : {kLastPage, kCheck})
    if (R().scene().Exists(n)) R().O(n).SetAlpha(1);
  if (R().scene().Exists(kLastPage)) R().O(kLastPage).SetInput(true);
  for (int n = 1; n <= kPieces; ++n)
    if (R().scene().Exists(Mark(n))) R().O(Mark(n)).SetAlpha(1);
}

// The pages' drawing, their drags, their narration and the page turns come with the puzzle's
// pieces; until then the pages show as the scene data has them and only skip solves the notebook.
void fathersnotebook::DrawScene() { right_items_sum_ = 0; }
bool fathersnotebook::CheckWin() { return false; }
void fathersnotebook::StartNarration() {}
void fathersnotebook::StartDragItems(const std::string& piece) { (void)piece; }
void fathersnotebook::DragDropItems(const std::string& piece) { (void)piece; }

void fathersnotebook::Leave() {
  Cmn& c = host_.cmn();
  if (auto* impl = host_.Mod<common_impl>("common_impl")) {
    if (!impl->audio.voc.empty()) R().sound().Stop(impl->audio.voc, 1);
  }
  if (R().scene().Exists(kVoiceTimer)) R().O(kVoiceTimer).OnEnd({}).TimerStop();
  c.MiniGameHide(std::string(kName));
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

void fathersnotebook::Reset() {
  StartConditions();
  DrawScene();
}

void fathersnotebook::Skip() {
  Cmn& c = host_.cmn();
  if (c.IsEventDone(kElement)) return;
  c.Lock(1);
  c.MiniGameHide(std::string(kName));
  WinConditions();
  // Done and its handlers for the notebook's window: the last page shows.
  RecordWin(std::string(kPanel));
  c.Lock(0);
}

}  // namespace game
