/*
 * Holds tables of half-size videos and of room gates, and applies them to the loaded scene along
 * with several device-dependent input rules. The constructor fills the tables; the room calls then
 * look up a room's rows and change the scene objects they name, skipping objects that are not
 * there. The gate lists are also live state: the event calls rewrite a gate's glow flag, and a
 * later GrmLightOn for that room reads it. The tap blocker and the pop-up each run on one named
 * scene timer, whose end handler undoes what the start set. Analytics keeps the keys it has
 * handled, so a repeated event is dropped.
 */
#include "game/levels/common/port.h"

#include <cmath>
#include <cstdio>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace game {

namespace {

using VideoRow = port::VideoRow;
using GateRow = port::GateRow;

// Rows of videos authored at half size; scales are as written in the video table.
std::vector<VideoRow> VideoTable() {
  // Scales are kept as text because VideoResizeInRoom compares their leading characters, not their
  // values.
  auto ones = [](std::initializer_list<const char*> names) {
    std::vector<std::pair<std::string, std::string>> v;
    for (const char* n : names) v.emplace_back(n, "1");
    return v;
  };
  // Both ends are included: from 1 to 4 yields the names ending in 1, 2, 3 and 4.
  auto numbered = [](const std::string& head, int from, int to) {
    std::vector<std::pair<std::string, std::string>> v;
    for (int i = from; i <= to; ++i) v.emplace_back(head + std::to_string(i), "1");
    return v;
  };
  // Built ahead of the table because this row mixes single names with numbered runs, which one
  // initializer of ones() cannot hold.
  auto library = ones({"vid_layout_sphera", "vid_layout_sphera_disappear"});
  for (auto& v : numbered("vid_library_dialog_stranger3_lipsync_", 1, 4)) library.push_back(v);
  for (auto& v : numbered("vid_library_dialog_laila_lipsync_", 1, 2)) library.push_back(v);
  library.emplace_back("vid_shelves_use_splinter", "1");
  // Keys are room names without their three-character prefix, except the inventories, which keep
  // the whole name. The lookup stops at the first matching key, so a room's videos must all stand
  // in one row.
  std::vector<VideoRow> rows = {
      {"inventory1", ones({"vid_complex_camera_video"})},
      {"balcony", ones({"vid_balcony_cover_open"})},
      {"pier", ones({"vid_oldboat_use_fishingrod"})},
      {"courtyard", ones({"vid_lantern_reflection"})},
      {"fishermanshouse", ones({"vid_fishermanshouse_water_picture"})},
      {"inhouse", ones({"vid_fireplace_use_bucket", "vid_coffeetable_camera"})},
      {"street", ones({"vid_street_water", "vid_shopdoor_use_jack"})},
      {"corridor", ones({"vid_corridor_dialog_stranger2_lipsync_1"})},
      {"library", library},
      {"lvl2camera",
       {{"vid_grid_guard_touch", "1"},
        {"vid_window_bird", "1"},
        {"vid_window_bird_yumyum", "1"},
        {"vid_grid_use_dart", "1"},
        {"vid_lvl2camera_dressing", "1.33398"},
        {"vid_lvl2camera_dialog_stranger1_lipsync_1", "1"}}},
      {"lvl2square", ones({"vid_fountain_fountain"})},
      {"securityguardstation", ones({"vid_chest_use_fishgun", "vid_chest_use_rock"})},
      {"inventory3", ones({"vid_complex_shards_tobottle"})},
      {"agonianhome", ones({"vid_agonianhome_dialog_ruby2_lipsync"})},
      {"infrontoftower", ones({"vid_lvl3tree_squirell_eat"})},
      {"kingsroad", ones({"vid_pathtospring_use_indianclub"})},
      {"throneroom", ones({"vid_throneroom_dialog_thorvald_lipsync1", "vid_throneroom_dialog_thorvald_lipsync2"})},
      {"vitalitytower", ones({"vid_memorycup_use_jarwithwater"})},
      {"wingswishstreet", ones({"vid_statueundercover_use_sharpknife", "vid_wingswishstreet_dialog_ruby1_lipsync1"})},
      {"inventory4", ones({"vid_complex_smokegenerator_use_lvl4matches"})},
      {"forestglade", ones({"vid_roots_bees", "vid_roots_use_smoke"})},
      {"invillage", ones({"vid_frozen_use_lvl4matches", "vid_invillage_guards_attack", "vid_invillage_bowshoot"})},
      {"kingspath", ones({"vid_precipice_use_bird"})},
      {"lvl4source",
       ones({"vid_lvl4source_barrier", "vid_lvl4spring_fish", "vid_waytoforestglade_barier",
             "vid_waytoforestglade_barier_out", "vid_lvl4spring_water", "vid_lvl4spring_use_fishingrod"})},
      {"nearvillage", ones({"vid_nearvillage_carriage_out", "vid_carriagewheel_heffa_yum"})},
      {"study", ones({"vid_lvl4coffeetable_cloth_fall"})},
      {"collectable", numbered("vid_collectable_statuette_", 1, 12)},
      {"menu", {{"vid_menu_fish", "1.334"}, {"vid_menu_water", "1.334"}}},
  };
  return rows;
}

// A room's gates: destination and glow flag, in order.
struct GateSpec {
  // The full room name with its prefix, since GrmLightOn compares it whole.
  const char* room;
  // A flag of 1 makes GrmLightOn pulse the gate when it handles the room; with 0 the gate is left
  // without a pulse until GrmEventLightOn raises the flag.
  std::vector<std::pair<const char*, int>> gates;
};

// Flattens the specs into one row per gate and builds the focus object's name from both ends of
// the way. With the short name "street" and the destination "shop" the row's focus is
// "grm_street_shop_focus". The "_focus" ending matters: GrmLightOn cuts it off to reach the gate
// itself.
std::vector<GateRow> Gates(const std::vector<GateSpec>& spec) {
  std::vector<GateRow> rows;
  for (const GateSpec& s : spec) {
    // A name that GetObjectName cannot split is used whole.
    const std::string short_name = common::GetObjectName(s.room).value_or(s.room);
    for (const auto& [dest, glow] : s.gates)
      rows.push_back({s.room, "grm_" + short_name + "_" + dest + "_focus", glow});
  }
  return rows;
}

// This list also serves as the fallback of GetCurListGates when the chapter does not end in 2, 3
// or 4.
std::vector<GateRow> Chapter1Gates() {
  return Gates({{"ho_balcony", {{"street", 1}}},
                {"ho_inpicture", {{"fishermanshouse", 1}}},
                {"ho_trunk", {{"square", 1}}},
                {"mg_atcashregister", {{"shop", 1}}},
                {"mg_dollshop", {{"square", 1}}},
                {"mg_mechanism", {{"pier", 1}}},
                {"mg_pier", {{"fishermanshouse", 0}, {"street", 1}}},
                {"rm_courtyard", {{"inhouse", 0}, {"square", 1}}},
                {"rm_fishermanshouse", {{"pier", 1}}},
                {"rm_inhouse", {{"courtyard", 1}}},
                {"rm_shop", {{"street", 1}}},
                {"rm_square", {{"courtyard", 0}, {"street", 0}}},
                {"rm_street", {{"shop", 0}, {"pier", 0}, {"square", 1}}}});
}

std::vector<GateRow> Chapter2Gates() {
  return Gates({{"ho_oldbooks", {{"secondfloor", 1}}},
                {"ho_stuff", {{"securityguardstation", 1}}},
                {"ho_townlayout", {{"library", 1}}},
                {"mg_key", {{"securityguardstation", 1}}},
                {"mg_libraryentrance", {{"nearlibrary", 1}}},
                {"mg_ondoor", {{"library", 1}}},
                {"rm_corridor", {{"securityguardstation", 0}, {"lvl2square", 0}, {"lvl2camera", 1}}},
                {"rm_library", {{"underpass", 0}, {"secondfloor", 0}, {"nearlibrary", 1}}},
                {"rm_lvl2camera", {{"corridor", 0}}},
                {"rm_lvl2square", {{"nearlibrary", 0}, {"corridor", 1}}},
                {"rm_nearlibrary", {{"lvl2square", 1}, {"library", 0}}},
                {"rm_secondfloor", {{"library", 1}}},
                {"rm_securityguardstation", {{"corridor", 1}}},
                {"rm_underpass", {{"library", 1}}}});
}

std::vector<GateRow> Chapter3Gates() {
  return Gates({{"ho_fight", {{"sourceoflife", 0}}},
                {"ho_introubledwater", {{"sourceoflife", 1}}},
                {"ho_lvl3door", {{"wingswishstreet", 1}}},
                {"mg_disguise", {{"agonianhome", 1}}},
                {"mg_finale", {{"vitalitytower", 1}}},
                {"mg_makepotion", {{"advisorsoffice", 1}}},
                {"mg_throughguards", {{"agonianhome", 1}}},
                {"rm_advisorsoffice", {{"throneroom", 1}}},
                {"rm_agonianhome", {{"wingswishstreet", 1}, {"infrontoftower", 0}}},
                {"rm_infrontoftower", {{"vitalitytower", 0}, {"agonianhome", 1}}},
                {"rm_kingsroad", {{"vitalitytower", 1}, {"sourceoflife", 0}, {"throneroom", 0}}},
                {"rm_sourceoflife", {{"kingsroad", 1}}},
                {"rm_throneroom", {{"kingsroad", 1}, {"advisorsoffice", 0}}},
                {"rm_vitalitytower", {{"infrontoftower", 1}, {"kingsroad", 0}}},
                {"rm_wingswishstreet", {{"agonianhome", 0}}}});
}

std::vector<GateRow> Chapter4Gates() {
  return Gates({{"ho_carriage", {{"nearvillage", 1}}},
                {"ho_fathersnotes", {{"study", 1}}},
                {"ho_herbalist", {{"invillage", 1}}},
                {"ho_inlair", {{"forestglade", 1}}},
                {"mg_doorlock", {{"lvl4throneroom", 1}}},
                {"mg_portalrenovation", {{"intower", 1}}},
                {"mg_throughwoods", {{"nearvillage", 1}}},
                {"rm_forestglade", {{"lvl4source", 1}}},
                {"rm_intower", {{"nearvillage", 0}, {"kingspath", 1}}},
                {"rm_invillage", {{"nearvillage", 1}}},
                {"rm_kingspath", {{"lvl4throneroom", 1}, {"intower", 1}}},
                {"rm_lvl4source", {{"forestglade", 0}, {"nearvillage", 1}}},
                {"rm_lvl4throneroom", {{"kingspath", 1}, {"study", 0}}},
                {"rm_nearvillage", {{"invillage", 0}, {"lvl4source", 0}, {"intower", 1}}},
                {"rm_study", {{"lvl4throneroom", 1}}}});
}

// A number in its shortest text form ("1", not "1.0"), as the video table compares scales.
std::string ShortNumber(double v) {
  // The g format drops trailing zeros, and 14 significant digits hide rounding noise in the last
  // places, so 1.0 gives "1" and 1.334 gives "1.334".
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  return buf;
}

}  // namespace

// The owner is kept as a plain pointer and used by nearly all calls, so it must outlive this
// object. The glow flags start from the tables here; later changes to them last as long as this
// object does.
port::port(common_impl& owner) : owner_(&owner) {
  list_video_resize = VideoTable();
  list_gates_1 = Chapter1Gates();
  list_gates_2 = Chapter2Gates();
  list_gates_3 = Chapter3Gates();
  list_gates_4 = Chapter4Gates();
}

rt::Runtime& port::R() const { return owner_->R(); }

// ------------------------------------------------------------------------------ queries

int port::isTablet() const { return R().device().tablet ? 1 : 0; }
int port::inDevices() const { return R().device().IsMobile() ? 1 : 0; }

// Off mobile devices the answer is "en" whatever the device language is. On mobile the language
// must equal an entry of lang_array exactly, otherwise "en" is returned as well.
std::string port::ios_lang() const {
  if (!R().device().IsMobile()) return "en";
  for (const std::string& l : lang_array)
    if (R().device().language == l) return l;
  return "en";
}

// ------------------------------------------------------------------------------ tap blocker

void port::TapDown(std::optional<double> seconds) { TapDownTimer(seconds.value_or(kDefaultTap), nullptr); }

void port::TapDownTimer(std::optional<double> seconds, std::function<void()> action) {
  // The one timer: a new call replaces the end action of the running one.
  tap_action_ = std::move(action);
  R().O(kTapBlocker).SetInput(true);
  if (!R().scene().Exists(kTapTimer)) return;
  // The end handler reads tap_action_ when it fires, not when it is bound, which is how a later
  // call can swap the action.
  R().O(kTapTimer).OnEnd(owner_->Safe([this] {
    // The blocker is released before the action runs, so an action that locks input again keeps
    // its lock. The action is also moved out and the member cleared first: if it calls
    // TapDownTimer itself, the new action it stores is not wiped afterwards.
    TapDownEnd();
    std::function<void()> act = std::move(tap_action_);
    tap_action_ = nullptr;
    if (act) act();
  }));
  R().O(kTapTimer).TimerStart(seconds.value_or(kDefaultTap));
}

// Only the blocker's input changes. A running tap timer goes on, and its end action still runs.
void port::TapDownEnd() { R().O(kTapBlocker).SetInput(false); }

// Exactly 1 blocks; any other value unblocks. The blocker is the one the tap timer uses, so a
// timer already running still releases it when it ends.
void port::TapDownLocker(int on) { R().O(kTapBlocker).SetInput(on == 1); }

// ------------------------------------------------------------------------------ videos

void port::VideoResizeInRoom(const std::string& room) {
  // "inventory3" is looked up whole, while "rm_pier" becomes "pier" and "ho_balcony" becomes
  // "balcony". A name of three characters or fewer becomes an empty key, which no row of the table
  // has.
  const bool inventory = room.rfind("inventory", 0) == 0;
  const std::string key = inventory ? room : (room.size() > 3 ? room.substr(3) : "");
  for (const VideoRow& row : list_video_resize) {
    if (row.key != key) continue;
    // Only the first three characters of the scales are compared, so small differences in the
    // decimals do not matter: 1.334 and "1.33398" both give "1.3". After doubling, 1.334 has
    // become 2.668, which gives "2.6" and no longer matches; likewise 1 becomes 2.
    for (const auto& [video, scale] : row.videos) {
      rt::Object* o = R().scene().Find(video);
      if (!o) continue;
      // Once doubled, the scale no longer matches its listed text: each video grows once.
      if (ShortNumber(o->scale_x).substr(0, 3) != scale.substr(0, 3)) continue;
      // The scale doubles while the position halves: a video at scale 1 and x 300 ends at scale 2
      // and x 150.
      o->scale_x *= 2;
      o->scale_y *= 2;
      if (o->x != 0) o->x /= 2;
      if (o->y != 0) o->y /= 2;
    }
    return;
  }
}

// ------------------------------------------------------------------------------ analytics

void port::LogEvent(const std::string& element, const std::string& status, std::optional<std::string> win) {
  // A missing win and the text "false" both count as "close", so they share one key and the second
  // of them is dropped as a repeat.
  const std::string win_text = win && *win != "false" ? *win : "close";
  const std::string key = element + status + win_text;
  for (const std::string& k : logevent_array)
    if (k == key) return;
  logevent_array.push_back(key);

  // The first four characters of the element are cut off and replaced by "mg_" or "ho_" below; an
  // element of four characters or fewer leaves an empty name.
  const std::string name = element.size() > 4 ? element.substr(4) : "";
  const std::string shown = GetCurrentRoom(R());
  // The room on show, not the element, decides the kind of event. A puzzle opened inside an "rm"
  // room is therefore reported under "mg_", and rooms of other kinds send nothing.
  const std::string kind = shown.substr(0, 2);
  if (kind == "mg" || kind == "rm") {
    if (status == "open") {
      R().device().Analytics(5, "mg_" + name);
    } else if (win_text == "1" || win_text == "true") {
      // The skip flag is used up by the win it marks, so the next win is reported as an ordinary
      // one unless the flag is set again. A status other than "open" without a win sends nothing
      // here.
      if (skip_mg) {
        R().device().Analytics(7, "mg_" + name);
        skip_mg = false;
      } else {
        R().device().Analytics(6, "mg_" + name);
      }
    }
  } else if (kind == "ho") {
    // Here the win text plays no part in the choice: whatever is not "open" is sent as the second
    // code.
    R().device().Analytics(status == "open" ? 12 : 13, "ho_" + name);
  }
}

// ------------------------------------------------------------------------------ inventory hubs

namespace {
// Moves the hover-enter action in front of the press action and drops both hover actions;
// `keep_plain` leaves an object without a hover action as it is.
void HoverToPress(rt::Scene& scene, const std::string& name, bool keep_plain) {
  // The handlers are copied before anything is cleared, so the steps below do not depend on
  // pointers into the scene's own storage. Running this twice on an object is harmless to its
  // press: the second time there is no enter action left to merge.
  const rt::BoundHandler* enter_h = scene.GetHandler(name, rt::InputEvent::Enter);
  const rt::BoundHandler* press_h = scene.GetHandler(name, rt::InputEvent::Press);
  rt::BoundHandler enter = enter_h ? *enter_h : rt::BoundHandler{};
  rt::BoundHandler press = press_h ? *press_h : rt::BoundHandler{};
  // Such an object keeps its leave action too. Without keep_plain the leave action is dropped even
  // when there was no enter action.
  if (keep_plain && !enter) return;
  scene.ClearHandler(name, rt::InputEvent::Enter);
  scene.ClearHandler(name, rt::InputEvent::Leave);
  if (press && enter) {
    // The merged handler runs both on one press and keeps the press action's module and handler
    // names. An object with only a press action falls through both branches and keeps it
    // unchanged.
    rt::Handler e = enter.fn, pr = press.fn;
    scene.SetHandler(name, rt::InputEvent::Press,
                     rt::BoundHandler{[e, pr](const rt::Pointer& p) {
                                        e(p);
                                        pr(p);
                                      },
                                      press.module, press.handler});
  } else if (enter) {
    scene.SetHandler(name, rt::InputEvent::Press, enter);
  }
}
}  // namespace

void port::InventoryPopupInit(const std::string& hub) {
  const rt::Object* h = R().scene().Find(hub);
  if (!h) return;
  // The list is copied so that the loop does not rely on the hub object while handlers are being
  // changed.
  const std::vector<std::string> children = h->children;
  for (const std::string& child : children) HoverToPress(R().scene(), child, false);
}

void port::InventoryPopupItem(const std::string& object) {
  if (R().scene().Exists(object)) HoverToPress(R().scene(), object, true);
}

// ------------------------------------------------------------------------------ pop-ups

void port::StartPopupTimer(double seconds) {
  active_popup = true;
  if (!R().scene().Exists(kPopupTimer)) return;
  // The flag falls before the pop-up is hidden, and it falls even when there is no interface
  // module to hide it.
  R().O(kPopupTimer).OnEnd(owner_->Safe([this] {
    active_popup = false;
    if (auto* ui = owner_->Mod<interface>("interface")) ui->PopupHide();
  }));
  R().O(kPopupTimer).TimerStart(seconds);
}

void port::ShowPopUp() {
  common* c = owner_->Common();
  const std::string room = c ? c->GetCurrentRoom() : "";
  // Hidden-object rooms hold the pop-up for half a second, other rooms for two. An unknown room
  // counts as one of the others.
  StartPopupTimer(common::GetObjectPrefix(room).value_or("") == "ho" ? 0.5 : 2);
}

void port::ShowPopUpHO(const std::string& text_id) {
  active_popup = true;
  if (auto* ui = owner_->Mod<interface>("interface")) ui->PopupShow(text_id);
  StartPopupTimer(2);
}

void port::DebugEndTimer() { R().trace().Line("DebugEndTimer"); }

// ------------------------------------------------------------------------------ gate glow

std::vector<port::GateRow>* port::GetCurListGates() {
  // The returned pointer leads to the member list itself, not a copy, which is why flags changed
  // through it are still there at the next call. Callers must expect nullptr when no progress type
  // is in use.
  const rt::Value& type = rt::At(R().State(), "currentprogress");
  if (!type.is_string()) return nullptr;
  common* c = owner_->Common();
  const std::string chapter = c ? rt::Str(rt::At(c->ProgressCommon(type.get<std::string>()), "chapter")) : "";
  // The last character of the chapter text selects the list, so a text ending in "3" gives
  // list_gates_3; an empty one takes the default branch.
  const char last = chapter.empty() ? '\0' : chapter.back();
  switch (last) {
    case '2':
      return &list_gates_2;
    case '3':
      return &list_gates_3;
    case '4':
      return &list_gates_4;
    default:
      return &list_gates_1;
  }
}

void port::StartPulse(const std::string& focus) {
  // Each gate draws its own period, so the gates of one room pulse out of step.
  const double d = 1.5 + R().random().Real();
  R().O(focus).Animate(rt::Prop::Alpha,
                       {{0, 0, {0}}, {d / 2, 0, {1}}, {d, 0, {1}}, {1.5 * d, 0, {0}}, {1.8 * d, 0, {0}}}, {}, true);
}

namespace {
void ClearHover(rt::Scene& scene, const std::string& name) {
  if (!scene.Exists(name)) return;
  scene.ClearHandler(name, rt::InputEvent::Enter);
  scene.ClearHandler(name, rt::InputEvent::Leave);
}
}  // namespace

void port::GrmLightOn(const std::string& room) {
  std::vector<GateRow>* gates = GetCurListGates();
  if (!gates) return;
  for (const GateRow& row : *gates) {
    if (row.room != room) continue;
    if (row.glow == 1 && R().scene().Exists(row.focus)) {
      ClearHover(R().scene(), row.focus);
      // The pulse drives only alpha, so the focus object has to be active and visible for it to
      // show.
      R().O(row.focus).SetActive(true).SetVisible(true);
      StartPulse(row.focus);
    }
    // Six is the length of "_focus": "grm_street_shop_focus" leads to the gate "grm_street_shop".
    // This runs for the room's unlit gates as well, so they lose their hover actions too.
    ClearHover(R().scene(), row.focus.substr(0, row.focus.size() - 6));
  }
}

void port::GrmEventLightOn(const std::string& focus) {
  std::vector<GateRow>* gates = GetCurListGates();
  if (!gates) return;
  for (GateRow& row : *gates) {
    if (row.focus != focus) continue;
    // The flag is stored before the scene is checked. A gate whose room is not loaded is thus
    // remembered and starts pulsing when GrmLightOn next handles that room.
    row.glow = 1;
    if (!R().scene().Exists(focus)) continue;
    ClearHover(R().scene(), focus);
    // The running alpha animation is stopped first so that the new pulse does not compete with it.
    R().O(focus).StopAnim(rt::Prop::Alpha);
    StartPulse(focus);
  }
}

void port::GrmEventLightOff(const std::string& focus) {
  std::vector<GateRow>* gates = GetCurListGates();
  if (!gates) return;
  for (GateRow& row : *gates) {
    if (row.focus != focus) continue;
    // Stored even when the object is absent, so the next GrmLightOn does not start the pulse
    // again.
    row.glow = 0;
    if (!R().scene().Exists(focus)) continue;
    ClearHover(R().scene(), focus);
    rt::Obj o = R().O(focus);
    o.StopAnim(rt::Prop::Alpha);
    // The fade starts from the alpha the pulse had reached, which avoids a jump to full or dark.
    o.Animate(rt::Prop::Alpha, {{0, 0, {o.Alpha()}}, {0.1, 0, {0}}});
  }
}

// ------------------------------------------------------------------------------ zoom rule

void port::Scale(int enable, std::optional<std::string> room) {
  // Zoom stays off for any enable other than 1, whatever the room.
  bool zoom = false;
  if (enable == 1) {
    std::string r = room.value_or("");
    if (r.empty()) {
      common* c = owner_->Common();
      r = c ? c->GetCurrentRoom() : "";
    }
    // The last resort carries the "rm" prefix, so with no room known zoom ends up off.
    if (r.empty()) r = "rm_intro";
    const std::string prefix = common::GetObjectPrefix(r).value_or("");
    // Hidden-object rooms zoom on all devices, mini-game rooms only where the device is not a
    // tablet.
    zoom = prefix == "ho" || (prefix == "mg" && isTablet() == 0);
  }
  // The device, the input and the listeners of the zoom message must hold the same value, so all
  // three are updated on each call, also when nothing changed.
  R().device().multitouch = zoom;
  R().input().multitouch = zoom;
  R().bus().Send(rt::msg::kZoom, rt::Value{{"zoom", zoom}});
}

}  // namespace game
