/*
 * Scene events reach this room under the names given in Bind. The tile handlers read the tile's
 * number from the object's data and hand it to the public methods, which check the range
 * themselves because they can also be called directly. A hover animates the tile's scale and
 * changes the cursor; a click turns number and platform into a string id and opens the address
 * stored under it.
 */
#include "game/levels/menu/rm_moregames/rm_moregames.h"

#include <cmath>
#include <optional>

#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
// Missing data, a value that is no integer or a number outside 1 to kTiles gives nothing, and the
// calling handler then does nothing.
std::optional<int> TileArg(rt::Runtime& rt, const std::string& object) {
  auto n = rt::ReadInt(rt.O(object).Data("arg"));
  if (n && *n >= 1 && *n <= rm_moregames::kTiles) return n;
  return std::nullopt;
}

// Starts from the alpha the object has now, so a pointer that leaves in mid-fade causes no jump.
// The fade takes the full kHoverTime however short the way is.
void FadeFocus(rt::Obj focus, double target) {
  focus.Animate(rt::Prop::Alpha, {{0, 0, {focus.Alpha()}}, {rm_moregames::kHoverTime, 0, {target}}});
}
}  // namespace

void rm_moregames::Bind(rt::Bindings& b) {
  b.Add("Exit", &rm_moregames::Exit);
  b.Add("MouseEnterBack", &rm_moregames::MouseEnterBack);
  b.Add("MouseLeaveBack", &rm_moregames::MouseLeaveBack);
  b.Add("ClickImage", &rm_moregames::ClickImagePressed);
  b.Add("MEnterImage", &rm_moregames::MEnterImagePressed);
  b.Add("MLeaveImage", &rm_moregames::MLeaveImagePressed);
}

// Tile 3 gives str_moregames_img_3_mac_ce on "mac" and str_moregames_img_3_pc_ce on any other
// platform.
std::string rm_moregames::LinkId(int n) const {
  const std::string suffix = R().device().platform == "mac" ? "_mac" : "_pc";
  return "str_moregames_img_" + std::to_string(n) + suffix + "_ce";
}

void rm_moregames::PreOpen() {
  // A hover animation may still be running from the last visit; it is stopped first so that it
  // cannot overwrite the rest scale.
  for (int n = 1; n <= kTiles; ++n) O(Tile(n)).StopAnim(rt::Prop::Scale).SetScale(kRestScale, kRestScale);
  O(kEdition).SetAlpha(1);
  for (int n = 1; n <= kTiles; ++n) O(Tile(n) + "_text_ce").SetAlpha(1);
}

void rm_moregames::Exit() {
  if (auto* r = Mod<room>("room")) r->Switch("rm_menu");
}

void rm_moregames::Cursor(const char* name) {
  if (auto* c = Common()) c->SetCursor(name);
}

void rm_moregames::MouseEnterBack() {
  FadeFocus(O(kExitFocus), 1);
  Cursor("CURSOR_HAND");
}

void rm_moregames::MouseLeaveBack() {
  FadeFocus(O(kExitFocus), 0);
  Cursor("CURSOR_DEFAULT");
}

void rm_moregames::ClickImage(int n) {
  if (n < 1 || n > kTiles) return;
  const std::string id = LinkId(n);
  // Only an address the string tables hold is opened; a missing entry opens nothing.
  if (!R().strings().Has(id)) {
    R().trace().Line("[ rm_moregames ] no address for " + id);
    return;
  }
  if (!R().device().OpenUrl(R().strings().Get(id))) R().trace().Line("[ rm_moregames ] " + id + " is no web address");
}

void rm_moregames::ScaleTo(int n, double target) {
  rt::Obj tile = O(Tile(n));
  const double s = tile.Scale().x;
  // The time shrinks with the way left, which keeps the speed constant: from 1.05 to 1.1 it is
  // 0.05 * 0.3 / 0.1 = 0.15 s. Only the x scale is read, so a tile must be scaled evenly.
  const double time = std::fabs(target - s) * kHoverTime / (kHoverScale - kRestScale);
  tile.Animate(rt::Prop::Scale, {{0, 0, {s, s}}, {time, 0, {target, target}}});
}

void rm_moregames::MEnterImage(int n) {
  if (n < 1 || n > kTiles) return;
  ScaleTo(n, kHoverScale);
  Cursor("CURSOR_HAND");
}

void rm_moregames::MLeaveImage(int n) {
  if (n < 1 || n > kTiles) return;
  ScaleTo(n, kRestScale);
  Cursor("CURSOR_DEFAULT");
}

void rm_moregames::ClickImagePressed(const rt::Pointer& p) {
  if (auto n = TileArg(R(), p.object)) ClickImage(*n);
}
void rm_moregames::MEnterImagePressed(const rt::Pointer& p) {
  if (auto n = TileArg(R(), p.object)) MEnterImage(*n);
}
void rm_moregames::MLeaveImagePressed(const rt::Pointer& p) {
  if (auto n = TileArg(R(), p.object)) MLeaveImage(*n);
}

}  // namespace game
