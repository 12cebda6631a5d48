// The custom game mode's dialog (switches and the two recharge sliders) and the sparkle pictures
// that the casual and custom modes put on the loaded chapter's gates and effect objects.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_gamemode.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"

namespace game {

namespace {
// Keeps the custom_gamemode table and the dialog's objects in step, and reads the table back for
// recharge times and effect pictures. Pointer input becomes a knob position from 0 to 210 and then
// whole seconds in the state; opening the dialog runs the same conversion backwards. The drag
// handlers share a started flag and a grab offset, which live from the first drag call to the
// drop. DialogButtonCustomMouseDown remembers the layout that DialogCustomClose uses up.
// DialogCustomUpdate first gathers the objects by name prefix and only then sets their pictures.
constexpr double kSliderWidth = 210;
constexpr double kMinSeconds = 15;
// The track covers 15 to 90 seconds at 2.8 units a second, so 90 is the sum of both constants and
// not a constant itself.
constexpr double kSpanSeconds = 75;
// The index is the effect's flag: 0 takes the empty picture, 1 the visible one. The same holds for
// kHoEffect.
const char* const kSparkle[] = {"assets/levels/common/fx/empty", "assets/levels/common/fx/sparkle_effect"};
const char* const kHoEffect[] = {"assets/levels/common/fx/empty", "assets/levels/common/fx/ho_effect"};

std::string Light(const std::string& sw) { return "spr_dialog_custom_" + sw + "_check_light"; }
std::string Group(const std::string& slider) { return "dialog_custom_" + slider; }
// Each slider has two objects, this one and the visible knob named by Picture. During a drag only
// the picture is moved here; the drop brings this one back to it.
std::string Drag(const std::string& slider) { return Group(slider) + "_scroll_slider"; }
std::string Picture(const std::string& slider) { return "spr_" + Drag(slider); }
// Keeps a foreign name out of the handlers that would otherwise write it as a new key of
// custom_gamemode.
bool IsSlider(const std::string& s) { return s == "hint_rechange" || s == "skip_time"; }
// A knob position off the track, or none at all (NaN), stands at the track's nearest end; NaN
// has none, so it reads as the start.
double OnTrack(double x) { return std::isnan(x) ? 0 : std::clamp(x, 0.0, kSliderWidth); }
}  // namespace

// A missing or unreadable mode counts as 0, the mode with halved recharge times and all sparkles
// shown.
int common_impl::GameMode() const { return rt::ReadInt(rt::At(State(), "gamemode")).value_or(0); }

const rt::Value& common_impl::Custom(const std::string& sw) const {
  return rt::At(rt::At(State(), "custom_gamemode"), sw);
}

const std::vector<std::string>& common_impl::CustomSwitches() {
  // Each name serves as a key in the state and as part of its light's object name, so a new switch
  // needs a matching "spr_dialog_custom_<name>_check_light" object.
  static const std::vector<std::string> kSwitches = {"item",     "fx",    "fx_ho",    "icon",    "tasks",
                                                     "tutorial", "texts", "use_hint", "use_skip"};
  return kSwitches;
}

// True only in mode 3 with the button's switch at 1. Any button other than "hint" is taken as the
// skip button.
bool common_impl::RechargesFromFull(const std::string& button) const {
  const char* sw = button == "hint" ? "use_hint" : "use_skip";
  return GameMode() == 3 && rt::Num(Custom(sw), 1) == 1;
}

double common_impl::FullRechargeTime(const std::string& button) const {
  const int mode = GameMode();
  // The sliders count only while their switch is on; mode 3 with the switch off falls through to
  // the "adv" time.
  if (RechargesFromFull(button)) return CustomSliderSeconds(button == "hint" ? "hint_rechange" : "skip_time");
  const std::string key = mode == 0 || mode == 1 ? "casual" : "adv";
  const std::optional<double> configured = button == "hint" ? R().config().HintTime(key) : R().config().SkipTime(key);
  const double full = configured.value_or(60);
  // Mode 0 waits half the "casual" time: with nothing configured that is 30 seconds, against 60 in
  // mode 1.
  return mode == 0 ? full / 2 : full;
}

// The inverse of CustomSliderValue, apart from its rounding: 15 gives 0 and 90 gives 210. It does
// not clamp, so the caller passes seconds already within range.
double common_impl::CustomSliderPos(double value) { return kSliderWidth / kSpanSeconds * (value - kMinSeconds); }

double common_impl::CustomSliderSeconds(const std::string& slider) const {
  // A saved time the slider cannot show reads as the slider's nearest end.
  const double seconds = rt::Num(Custom(slider), kMinSeconds + kSpanSeconds);
  // NaN is tested first because std::clamp would hand it back unchanged.
  return std::isnan(seconds) ? kMinSeconds : std::clamp(seconds, kMinSeconds, kMinSeconds + kSpanSeconds);
}

int common_impl::CustomSliderValue(double x) {
  // The fraction of a second is dropped: x = 100 gives 15 + floor(35.71) = 50.
  x = OnTrack(x);
  // A hair over the exact quotient keeps 210 -> 90 whatever the rounding of x * 75 / 210.
  return static_cast<int>(kMinSeconds) + static_cast<int>(std::floor(x * kSpanSeconds / kSliderWidth + 1e-9));
}

void common_impl::DialogCustomOpen() {
  for (const std::string& sw : CustomSwitches()) O(Light(sw)).SetAlpha(rt::Num(Custom(sw), 1));
  DialogCustomCheckScroll();
}

void common_impl::DialogCustomCheckScroll() {
  for (const auto& [slider, sw] :
       {std::pair<std::string, std::string>{"hint_rechange", "use_hint"}, {"skip_time", "use_skip"}}) {
    const bool on = rt::Num(Custom(sw), 1) != 0;
    const double c = on ? 1 : 0.5;
    // With its switch off, a slider is dimmed to half brightness and takes no input, but keeps its
    // stored seconds.
    O(Group(slider)).SetInput(on).SetColor(c, c, c);
    const double x = CustomSliderPos(CustomSliderSeconds(slider));
    O(Drag(slider)).SetX(x);
    O(Picture(slider)).SetX(x);
  }
}

void common_impl::DialogCustomCheckDown(const std::string& sw) {
  const auto& all = CustomSwitches();
  // An unknown name would otherwise add a stray key to the saved table.
  if (std::find(all.begin(), all.end(), sw) == all.end()) return;
  // A switch is 0 or 1; anything else in the save counts as on.
  const int value = rt::ReadInt(Custom(sw), 0, 1).value_or(1) == 0 ? 1 : 0;
  O(Light(sw)).SetAlpha(value);
  State()["custom_gamemode"][sw] = value;
  // use_hint and use_skip enable the sliders, so these must follow the new value at once.
  DialogCustomCheckScroll();
}

void common_impl::DialogCustomScrollSet(const std::string& slider, double x) {
  x = OnTrack(x);
  O(Picture(slider)).SetX(x);
  // The picture keeps the exact x while the state holds whole seconds. A knob left at 100 is
  // stored as 50 and stands at 98 when the dialog is opened again.
  State()["custom_gamemode"][slider] = CustomSliderValue(x);
}

void common_impl::DialogCustomScrollDown(const std::string& slider) {
  if (!IsSlider(slider)) return;
  // The distance from knob to pointer, in scene coordinates, is added to the knob's own x. With
  // the pointer at 500, the knob seen at 460 and its x at 80, the knob goes to 120.
  const double offset = R().input().PointerInScene().x - R().scene().WorldPos(Picture(slider)).x;
  const double x = std::clamp(O(Picture(slider)).X() + offset, 0.0, kSliderWidth);
  O(Drag(slider)).SetX(x);
  DialogCustomScrollSet(slider, x);
}

void common_impl::DialogCustomScrollDrag(const std::string& slider) {
  if (!IsSlider(slider)) return;
  if (auto* c = Common()) c->SetCursor("CURSOR_HAND");
  const double px = R().input().PointerInScene().x;
  // The grab distance is measured once per drag. Measuring it on every call would cancel out the
  // pointer's movement.
  if (!custom_drag_started_) {
    custom_drag_started_ = true;
    custom_drag_offset_ = px - O(Drag(slider)).X();
  }
  DialogCustomScrollSet(slider, std::clamp(px - custom_drag_offset_, 0.0, kSliderWidth));
}

void common_impl::DialogCustomScrollDrop(const std::string& slider) {
  if (!IsSlider(slider)) return;
  // Makes the next drag measure a new grab distance.
  custom_drag_started_ = false;
  const rt::Vec2 at = O(Picture(slider)).Pos();
  // The picture has been held on the track, so the drag object is put back on it, in y as well as
  // in x.
  O(Drag(slider)).SetPos(at.x, at.y);
  DialogCustomScrollSet(slider, at.x);
}

void common_impl::DialogCustomScrollMouseEnter(const std::string& slider) {
  if (auto* c = Common()) c->SetCursor("CURSOR_HAND");
  FocusFade(Picture(slider) + "_focus", 1);
}

void common_impl::DialogCustomScrollMouseLeave(const std::string& slider) {
  if (auto* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  FocusFade(Picture(slider) + "_focus", 0);
}

void common_impl::DialogButtonCustomMouseDown() {
  common* c = Common();
  if (!c) return;
  auto* mode = c->dialog().As<dialog_gamemode>("gamemode");
  // Read before the dialog is hidden. An empty string leaves the choice of layout to
  // DialogCustomClose.
  custom_return_layout_ = mode ? mode->Layout() : "";
  DialogButtonMouseDown("gamemode", "custom", "");
  c->DialogWindowHide("gamemode");
  c->DialogWindowShow("custom", "", true);
}

void common_impl::DialogCustomClose() {
  common* c = Common();
  if (!c) return;
  c->DialogWindowHide("custom");
  // The layout the game-mode dialog had: a new game of the bonus chapter (its progress reset
  // after the main story was begun) keeps its start button.
  std::string layout;
  // The swap also empties the member, so a remembered layout serves one closing only.
  std::swap(layout, custom_return_layout_);
  if (layout.empty()) {
    const bool begun = rt::At(c->ProgressCommon("std"), "gamestart") == true;
    auto* options = c->dialog().As<dialog_options>("options");
    const bool options_open = options && options->is_open;
    // "newgame" needs both a main story not yet begun and a closed options dialog.
    layout = !begun && !options_open ? "newgame" : "options";
  }
  c->DialogWindowShow("gamemode", layout, true);
  if (auto* mode = c->dialog().As<dialog_gamemode>("gamemode")) mode->CheckDown("custom");
}

// ------------------------------------------------------------------------------ gate effects

void common_impl::CollectEffects(const std::string& root) {
  // A missing root is passed over, so callers may hand in names that do not exist in this scene.
  // The root itself is not tested, only what lies below it.
  const rt::Object* o = R().scene().Find(root);
  if (!o) return;
  // The walk only reads the scene, so the lists are walked where they stand.
  // A prefix is what stands before the first '_': "gfx_..." has the prefix "gfx". Tested in place,
  // as this walks every object of every room.
  auto has_prefix = [](const std::string& name, std::string_view head) {
    // The strict size test keeps name[head.size()] inside the name. "gfx_a" passes; "gfx" and
    // "gfxa_b" do not.
    return name.size() > head.size() && name.compare(0, head.size(), head) == 0 && name[head.size()] == '_';
  };
  for (const std::string& child : o->children) {
    if (has_prefix(child, "gfx") || has_prefix(child, "gmg") || has_prefix(child, "gzz")) fx_objects_.push_back(child);
    CollectEffects(child);
  }
}

void common_impl::DialogCustomUpdate() {
  // CollectEffects only appends, so without this a second update would list every object twice.
  fx_objects_.clear();
  std::vector<std::string> gates, ho_gates;
  const std::vector<std::string> rooms = game().room_names;
  auto gate_children = [this](const std::string& room) {
    const std::string n = common::GetObjectName(room).value_or("");
    const rt::Object* group = R().scene().Find("obj_" + n + "_gates");
    return std::make_pair(n, group ? group->children : std::vector<std::string>{});
  };
  for (const std::string& m : rooms) {
    CollectEffects(m);
    const auto [n, children] = gate_children(m);
    for (const std::string& g : children) {
      const std::string prefix = common::GetObjectPrefix(g).value_or("");
      if (prefix != "gzz" && prefix != "gmg") continue;
      gates.push_back(g);
      if (prefix != "gzz") continue;
      // "gzz_square_statuepieces" leads to "zz_statuepieces".
      const std::string head = "gzz_" + n;
      // Only a gate named after its own room matches; the rest of the name, with its leading '_',
      // is put behind "zz".
      if (g.rfind(head, 0) == 0) CollectEffects("zz" + g.substr(head.size()));
    }
  }
  common* c = Common();
  const std::string type = rt::Str(rt::At(State(), "currentprogress"));
  const std::string chapter = c && !type.empty() ? rt::Str(rt::At(c->ProgressCommon(type), "chapter")) : "";
  // Only the inventory of the chapter in progress is walked; with no current progress the chapter
  // is empty and none matches.
  for (int n = 1; n <= 4; ++n)
    if (chapter == "level" + std::to_string(n)) CollectEffects("obj_inventory" + std::to_string(n) + "_complex_hub");
  CollectEffects("int_complex_inv_impl");
  for (const std::string& name : game().dlg_witems_names) CollectEffects(name);
  for (const std::string& m : rooms) {
    for (const std::string& g : gate_children(m).second)
      if (common::GetObjectPrefix(g).value_or("") == "gho") ho_gates.push_back(g);
  }

  // Modes other than 0 and 3 return below without touching a picture, though fx_objects_ has been
  // refilled by then.
  const int mode = GameMode();
  int fx = 0, fx_ho = 0;
  if (mode == 3) {
    if (c) c->UpdateGameMode(0);
    fx = rt::Num(Custom("fx"), 1) != 0 ? 1 : 0;
    fx_ho = rt::Num(Custom("fx_ho"), 1) != 0 ? 1 : 0;
  } else if (mode == 0) {
    fx = fx_ho = 1;
  } else {
    return;
  }
  for (const std::string& g : gates) O(g).SetPicture(kSparkle[fx]);
  for (const std::string& e : fx_objects_) O(e).SetPicture(kSparkle[fx]);
  for (const std::string& g : ho_gates) O(g).SetPicture(kHoEffect[fx_ho]);
}

}  // namespace game
