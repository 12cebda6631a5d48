// The play-choice dialog: one tile per progress type, to start, continue or reset it.
#include "game/shared/dialogs/dialog_playchoice.h"

#include <algorithm>
#include <iterator>

#include "game/shared/common.h"

namespace game {

namespace {
const char* const kTypes[] = {"std", "ext"};
std::string Tile(const std::string& type) { return "obj_dialog_playchoice_" + type; }
// Only the tiles' progress types may be played or reset from here.
bool IsTileType(const std::string& prg) {
  return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const char* type) { return prg == type; });
}
}  // namespace

// Whether the second tile appears hangs on "gamewin" in the "std" record alone. Both tiles are
// filled either way, the hidden "ext" one too.
void dialog_playchoice::Open(const std::string& param, std::optional<rt::Vec2> start) {
  (void)param;
  (void)start;
  LayOut(rt::At(C().ProgressCommon("std"), "gamewin") == true);
  for (const char* type : kTypes) FillTile(type);
}

// A lone "std" tile stands at x 0; with two it moves to -226 to make room for "ext". The two
// sprites swap with the layout, so exactly one of them is visible.
void dialog_playchoice::LayOut(bool two_tiles) {
  O(Tile("std")).SetX(two_tiles ? -226 : 0);
  O(Tile("ext")).SetVisible(two_tiles).SetInput(two_tiles);
  O("spr_dialog_playchoice_std").SetVisible(!two_tiles);
  O("spr_dialog_playchoice_ext").SetVisible(two_tiles);
}

// A record without a true "gamestart" counts as not started and gets the stock picture, for "std"
// "assets/levels/common/playchoice_std_miniback". A started one shows the "miniback" of its saved
// chapter and room, so both fields are read only in that case.
void dialog_playchoice::FillTile(const std::string& type) {
  const rt::Value& rec = C().ProgressCommon(type);
  const bool started = rt::At(rec, "gamestart") == true;
  const std::string head = "dialog_playchoice_" + type;
  O("txt_" + head + "_button_play")
      .SetStringId(started ? "str_dialog_playchoice_continue" : "str_dialog_playchoice_play");
  // Reset takes input only when there is started progress to reset.
  O("spr_" + head + "_button_reset").SetInput(started);
  const std::string picture = started ? "assets/levels/" + rt::Str(rt::At(rec, "chapter")) + "/" +
                                            rt::Str(rt::At(rec, "currentroom")) + "/miniback"
                                      : "assets/levels/common/playchoice_" + type + "_miniback";
  O("spr_" + head + "_miniback").SetPicture(picture);
}

void dialog_playchoice::Close() { C().DialogWindowHide("playchoice"); }

void dialog_playchoice::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "center") return Close();
  if (button == "play") return Play(param);
  if (button == "reset") return Reset(param);
}

// The order matters: check the type and the chapter, close the window, write the state, and start
// the chapter last. An empty parameter, as the one-argument ButtonMouseDown passes, fails the type
// check and does nothing.
void dialog_playchoice::Play(const std::string& prg) {
  if (!IsTileType(prg)) return;
  // Checked first: a refused start leaves the choice open and the saved records untouched.
  if (!ChapterStartable(C(), rt::Str(rt::At(C().ProgressCommon(prg), "chapter")))) return;
  Close();
  rt::Value& state = R().State();
  state["currentprogress"] = prg;
  if (state.contains("current_dialog") && !rt::Str(state["current_dialog"]).empty()) state["current_dialog"] = "";
  rt::Value& rec = C().ProgressCommonMutable(prg);
  // From here on FillTile treats this type as started and offers to continue it.
  rec["gamestart"] = true;
  C().SetCursor("CURSOR_DEFAULT");
  StartChapterFromMenu(C(), rt::Str(rt::At(rec, "chapter")));
}

// No record changes here. The type is stored before the message box opens, so that it is already
// known when the box is answered.
void dialog_playchoice::Reset(const std::string& prg) {
  if (!IsTileType(prg)) return;
  resetprogress = prg;
  C().DialogWindowShow("common", "reset", true);
}

}  // namespace game
