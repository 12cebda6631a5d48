#include "game/levels/level2/rm_lvl2camera/rm_lvl2camera.h"

#include <set>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/interface/interface_impl.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_lvl2camera/audio/";
constexpr const char* kMusic = "assets/levels/common/audio/audio2/aud_tarn8_22_mus";
constexpr const char* kGrid = "gzz_lvl2camera_grid";
constexpr const char* kWindow = "gzz_lvl2camera_window";
constexpr const char* kBed = "gzz_lvl2camera_bed";
constexpr const char* kBedElement = "win_bed";
constexpr int kStatuette = 4;

// The bed's steps: the gate goes only once all of them are done, so neither the chalk's wall nor
// the puzzle behind it is shut in by the last take.
const char* const kBedSteps[] = {
    "get_cork", "get_securityguardsign2", "get_lvl2screwdriver", "clk_dressclothes", "use_glass", "use_chalk",
    kBedElement};
}  // namespace

const rm_lvl2camera::Board rm_lvl2camera::kStartBoard = {
    {{11, 31, 21, 51, 22}, {32, 52, 23, 0, 0}, {12, 41, 33, 24, 53}, {42, 13, 54, 0, 0}}};
const rm_lvl2camera::Board rm_lvl2camera::kWinBoard = {
    {{11, 51, 21, 12, 22}, {31, 41, 32, 0, 0}, {23, 24, 52, 53, 13}, {54, 33, 42, 0, 0}}};

rm_lvl2camera::rm_lvl2camera() : chapter_room(kRoom, kAudio) {}

void rm_lvl2camera::Bind(rt::Bindings& b) {
  b.Add("get_loaf", &rm_lvl2camera::get_loaf);
  b.Add("get_feathers", &rm_lvl2camera::get_feathers);
  b.Add("get_glass", &rm_lvl2camera::get_glass);
  b.Add("get_cork", &rm_lvl2camera::get_cork);
  b.Add("get_securityguardsign2", &rm_lvl2camera::get_securityguardsign2);
  b.Add("get_lvl2screwdriver", &rm_lvl2camera::get_lvl2screwdriver);
}

// ------------------------------------------------------------------------------ life

void rm_lvl2camera::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  sub->Define("zz_window");
  sub->Define("zz_bed").Close = Safe([this] { cmn().HideNote(0); });
}

void rm_lvl2camera::Init() {
  Init_Subroom();
  Init_Bed();
  InitTakes();
  cmn().AddSubscriber("beg_level2", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
}

void rm_lvl2camera::Load() {
  rt::Value& rec = BedRecord();
  if (!rec.contains("state")) {
    BedStartConditions();
  } else if (!BedStatePlayable(rec["state"])) {
    R().trace().Line(std::string("[ ") + kRoom +
                     " ] Load: the saved bed board is damaged; it starts again from its start");
    BedStartConditions();
  }
  if (State().value("lvl1_tutor_skip", false)) {
    rt::Value& std_progress = State()["progress"]["std"];
    for (int n = 19; n <= 23; ++n) std_progress["tutor_" + std::to_string(n)]["done"] = 1;
  }
}

void rm_lvl2camera::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  if (cmn().IsCollectableAvailible(kStatuette)) MorphStatuette(kStatuette);
}

void rm_lvl2camera::Open() { opn_lvl2camera(); }

void rm_lvl2camera::opn_lvl2camera() {
  if (Done("beg_level2")) return;
  cmn().SetEventDone("beg_level2");
  cmn().ShowBbt("lvl2camera_open");
  cmn().CallEventHandler("beg_level2");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().PlayAudio("mus", kMusic);
}

// ------------------------------------------------------------------------------ the bed board

rt::Value& rm_lvl2camera::BedRecord() { return State()["progress"]["std"][kBedElement]; }

void rm_lvl2camera::BedStartConditions() {
  rt::Value board = rt::Value::array();
  for (size_t r = 0; r < kStartBoard.size(); ++r) {
    rt::Value row = rt::Value::array();
    for (int s = 0; s < kRowSlots[r]; ++s) row.push_back(kStartBoard[r][s]);
    board.push_back(row);
  }
  rt::Value& rec = BedRecord();
  rec["skip"] = 0;
  rec["state"] = rt::Value::array({board, rt::Value::array({0, 0, 0, 0})});
}

bool rm_lvl2camera::BedStatePlayable(const rt::Value& state) {
  if (!state.is_array() || state.size() != 2) return false;
  const rt::Value& board = state[0];
  const rt::Value& flags = state[1];
  if (!board.is_array() || board.size() != kRowSlots.size() || !flags.is_array() || flags.size() != kRowSlots.size())
    return false;
  std::set<int> wanted, seen;
  for (size_t r = 0; r < kStartBoard.size(); ++r)
    for (int s = 0; s < kRowSlots[r]; ++s) wanted.insert(kStartBoard[r][s]);
  for (size_t r = 0; r < kRowSlots.size(); ++r) {
    const rt::Value& row = board[r];
    if (!row.is_array() || row.size() != static_cast<size_t>(kRowSlots[r])) return false;
    for (const rt::Value& v : row) {
      if (!v.is_number_integer()) return false;
      const int n = v.get<int>();
      if (!wanted.count(n) || !seen.insert(n).second) return false;
    }
    const rt::Value& f = flags[r];
    if (!f.is_number_integer() || (f.get<int>() != 0 && f.get<int>() != 1)) return false;
  }
  return true;
}

void rm_lvl2camera::Init_Bed() {
  AddHint(kBedElement, "click", "zz_bed", kBed, "obj_bed_game");
  cmn().AddSubscriber(kBedElement, Safe([this] {
                        if (!Done(kBedElement)) return;
                        Alpha("spr_bed_back2", 1);
                        Input("spr_bed_back2", true);
                        Alpha("spr_lvl2camera_bed_hole", 1);
                        Input("spr_bed_paper_1", false);
                        Input("spr_bed_paper_2", false);
                        Del({"obj_bed_game", "spr_bed_back", "anm_bed_touch_wall"});
                      }),
                      Room());
}

// ------------------------------------------------------------------------------ takes

void rm_lvl2camera::InitTakes() {
  AddHint("get_loaf", "get", "zz_grid", kGrid, "spr_grid_loaf");
  AddTake(
      "get_loaf", "spr_grid_loaf",
      [this] {
        Del({"gfx_grid_loaf", "spr_grid_baguette_shadow", "spr_lvl2camera_grid_bread"});
      },
      {}, true);
  AddHint("get_feathers", "get", "zz_window", kWindow, "gfx_window_feathers");
  AddTake(
      "get_feathers", "spr_window_feathers",
      [this] {
        Del({"gfx_window_feathers", "spr_window_feather_3_shadow"});
        if (Done("get_glass")) Del({kWindow});
      },
      [this] { Alpha("inv_cork_star_light", 1); });
  AddHint("get_glass", "get", "zz_window", kWindow, "gfx_window_glass");
  AddTake("get_glass", "spr_window_glass", [this] {
    Del({"gfx_window_glass", "spr_window_glass_shadow"});
    if (Done("get_feathers")) Del({kWindow});
  });
  AddHint("get_cork", "get", "zz_bed", kBed, "spr_bed_cork");
  AddTake(
      "get_cork", "spr_bed_cork",
      [this] {
        Del({"gfx_bed_cork", "spr_bed_cork_shadow", "spr_lvl2camera_bed_cork"});
      },
      {}, true);
  AddHint("get_securityguardsign2", "get", "zz_bed", kBed, "spr_bed_securityguardsign2");
  AddTake(
      "get_securityguardsign2", "spr_bed_securityguardsign2",
      [this] {
        Del({"gfx_bed_securityguardsign2", "spr_bed_sign2_shadow", "spr_lvl2camera_bed_sign"});
      },
      [this] { MapTask(); });
  AddHint("get_lvl2screwdriver", "get", "zz_bed", kBed, "spr_bed_lvl2screwdriver");
  AddTake(
      "get_lvl2screwdriver", "spr_bed_lvl2screwdriver",
      [this] {
        Del({"gfx_bed_lvl2screwdriver", "spr_bed_screwdriver_shadow", "spr_lvl2camera_bed_screwdriver"});
        bool spent = true;
        for (const char* step : kBedSteps)
          if (step != std::string("get_lvl2screwdriver") && !Done(step)) spent = false;
        if (spent) Off(kBed);
      },
      [this] { MapTask(); });
}

void rm_lvl2camera::get_feathers() {
  if (Take("get_feathers") && Done("get_glass")) CloseSubRoom();
}

void rm_lvl2camera::get_glass() {
  if (Take("get_glass") && Done("get_feathers")) CloseSubRoom();
}

void rm_lvl2camera::get_lvl2screwdriver() {
  if (!Take("get_lvl2screwdriver")) return;
  for (const char* step : kBedSteps)
    if (!Done(step)) return;
  CloseSubRoom();
}

}  // namespace game
