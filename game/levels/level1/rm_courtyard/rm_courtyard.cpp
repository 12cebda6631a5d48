/*
 * Runs the courtyard room with its lantern, garden gnomes, flowerpot and house door close-ups.
 * Bind maps scene event names to methods, and Init subscribes handlers that put the scene into the
 * state that follows each event. In play, a use or click takes the input lock, plays its
 * animation, marks the event done and then calls those handlers; a load replays them without the
 * animation. The done flags are the shared state that decides which items, places and close-ups
 * are open.
 */
#include "game/levels/level1/rm_courtyard/rm_courtyard.h"

#include <array>

#include "game/interface/int_map_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/rm_courtyard/audio/";
constexpr const char* kReflection = "vid_lantern_reflection";
constexpr const char* kFlowerpotPlace = "obj_housedoor_clk_flowerpot";
constexpr const char* kKey = "spr_housedoor_key";
constexpr const char* kKeyDrag = "spr_housedoor_key_drag";
constexpr const char* kKeyhole = "obj_housedoor_use_key";

// One lump of dirt from the broken flowerpot. In the close-up it slides from start to end, while
// its counterpart in the room jumps straight to room_point. The order of the rows in kLumps is the
// order in which the lumps must be clicked.
struct Lump {
  const char* element;
  const char* lump;
  rt::Vec2 start, end;
  const char* room_sprite;
  rt::Vec2 room_point;
};
constexpr std::array<Lump, 3> kLumps = {{
    {"clk_flowerpot1", "spr_housedoor_dirt_1", {-116, 208}, {-171, 248}, "spr_courtyard_flowerpot_dirt_1", {18, 11}},
    {"clk_flowerpot2", "spr_housedoor_dirt_2", {-13, 195}, {42, 221}, "spr_courtyard_flowerpot_dirt_2", {108, 5}},
    {"clk_flowerpot3", "spr_housedoor_dirt_3", {-117, 146}, {-121, 127}, "spr_courtyard_flowerpot_dirt_3", {36, -16}},
}};

// Ties a take event to the object picked up and to the close-up that holds it. The close-up name
// also yields the gate name through GateOf.
struct TakeRow {
  const char* element;
  const char* get_obj;
  const char* zz;
};
constexpr std::array<TakeRow, 7> kTakes = {{
    {"get_medallionheart", "spr_lantern_medallionheart", "zz_lantern"},
    {"get_coins", "spr_lantern_coins", "zz_lantern"},
    {"get_lamp", "spr_lantern_lamp", "zz_lantern"},
    {"get_button2", "spr_lantern_button2", "zz_lantern"},
    {"get_razor", "spr_lantern_razor", "zz_lantern"},
    {"get_screwdriver", "spr_gardengnomes_screwdriver", "zz_gardengnomes"},
    {"get_valve", "spr_gardengnomes_valve", "zz_gardengnomes"},
}};

// Returns null for an event without a row. RegisterTake uses the result unchecked, so it may be
// called just with names from kTakes; TakeCleanup tests it.
const TakeRow* FindTake(const std::string& element) {
  for (const TakeRow& t : kTakes)
    if (element == t.element) return &t;
  return nullptr;
}

// Drops the three characters of "zz_" and puts the courtyard prefix in front: "zz_lantern" gives
// "gzz_courtyard_lantern". The name must therefore start with that prefix, and one shorter than
// three characters makes substr throw.
std::string GateOf(const std::string& zz) { return "gzz_courtyard_" + zz.substr(3); }

// The second of the button and the razor closes the lantern for good: it waits for every other
// step of the lantern.
constexpr std::array<const char*, 5> kLanternSteps = {"clk_lantern", "get_lamp", "use_knife", "get_medallionheart",
                                                      "get_coins"};
// Each row names the partner take in other, so LanternInput can tell whether taking this object
// would be the last of the two.
struct LastTake {
  const char* element;
  const char* object;
  const char* other;
};
constexpr std::array<LastTake, 2> kLanternLast = {{
    {"get_button2", "spr_lantern_button2", "get_razor"},
    {"get_razor", "spr_lantern_razor", "get_button2"},
}};
}  // namespace

rm_courtyard::rm_courtyard() : level1_room(kRoom, kAudio) {}

// Three actions have no row here because other methods start them: use_wrench calls get_valve when
// its animation ends, use_knife also handles use_tongs, and closing the flowerpot close-up starts
// flowerpot_fall.
void rm_courtyard::Bind(rt::Bindings& b) {
  b.Add("use_knife", &rm_courtyard::use_knife);
  b.Add("use_hieroglyph", &rm_courtyard::use_hieroglyph);
  b.Add("use_gardengnome", &rm_courtyard::use_gardengnome);
  b.Add("use_wrench", &rm_courtyard::use_wrench);
  b.Add("use_spoke", &rm_courtyard::use_spoke);
  b.Add("start_drag_key", &rm_courtyard::start_drag_key);
  b.Add("use_housekey", &rm_courtyard::use_housekey);
  b.Add("get_medallionheart", &rm_courtyard::get_medallionheart);
  b.Add("get_coins", &rm_courtyard::get_coins);
  b.Add("get_lamp", &rm_courtyard::get_lamp);
  b.Add("get_button2", &rm_courtyard::get_button2);
  b.Add("get_razor", &rm_courtyard::get_razor);
  b.Add("get_screwdriver", &rm_courtyard::get_screwdriver);
  b.Add("clk_lantern", &rm_courtyard::clk_lantern_scene);
  b.Add("clk_housekey", &rm_courtyard::clk_housekey_scene);
  b.Add("clk_putgnomeback", &rm_courtyard::clk_putgnomeback_scene);
  b.Add("clk_flowerpot1", &rm_courtyard::clk_flowerpot1);
  b.Add("clk_flowerpot2", &rm_courtyard::clk_flowerpot2);
  b.Add("clk_flowerpot3", &rm_courtyard::clk_flowerpot3);
  b.Add("touch_house_door", &rm_courtyard::touch_house_door_scene);
  b.Add("touch_stone", &rm_courtyard::touch_stone);
  b.Add("touch_turtle", &rm_courtyard::touch_turtle);
  b.Add("touch_gnome", &rm_courtyard::touch_gnome);
  b.Add("touch_valve", &rm_courtyard::touch_valve);
  b.Add("touch_flowerpot", &rm_courtyard::touch_flowerpot);
  b.Add("open_lantern_note", &rm_courtyard::open_lantern_note);
}

// ------------------------------------------------------------------------------ helpers

void rm_courtyard::FadeHalf(const std::string& obj, double from, double to, std::function<void()> end) {
  // An empty end is passed on as an empty Callback and is not wrapped by Safe.
  Fade(obj, from, to, 0.5, end ? Safe(std::move(end)) : rt::Callback{});
}

// With a missing animation, end runs before this call returns. Callers must therefore take the
// lock and run their opening handlers before calling it, since end releases the lock and marks the
// event done.
void rm_courtyard::PlayAnim(const std::string& obj, std::function<void()> end) {
  // A missing animation must not hold the input lock: its end comes at once.
  if (!R().scene().Exists(obj)) {
    R().trace().Line("[ rm_courtyard ] no animation '" + obj + "'");
    if (end) end();
    return;
  }
  O(obj).SetAlpha(1);
  R().clock().PlaySequence(obj, "", false, Safe(end));
}

void rm_courtyard::Subscribe(const std::string& key, std::function<void()> fn, const std::string& room) {
  cmn().AddSubscriber(key, Safe(std::move(fn)), room);
}

// ------------------------------------------------------------------------------ life

void rm_courtyard::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& lantern = sub->Define("zz_lantern");
  // Two flags frame the reflection video: opn_lantern marks its start and opn_lanternend its end.
  // On the first opening the lock is taken here, before the close-up is shown, and the end
  // callback in Open releases it.
  lantern.PreOpen = Safe([this] {
    if (!Done("opn_lantern")) {
      cmn().Lock(1);
      if (R().scene().Exists(kReflection)) R().scene().Attach(kReflection, "zz_lantern");
    } else if (!Done("opn_lanternend")) {
      // The game was left during the video: it is not shown again.
      cmn().SetEventDone("opn_lanternend");
    }
  });
  lantern.Open = Safe([this] {
    if (Done("opn_lantern")) return;
    // The start flag is set before playback, so leaving halfway leaves opn_lantern done and
    // opn_lanternend not done. That is the pair PreOpen looks for to skip the video next time.
    cmn().SetEventDone("opn_lantern");
    cmn().PlayAudio("mus", "assets/levels/level1/rm_courtyard/audio/aud_inreflection_mus", true);
    auto end = [this] {
      cmn().Lock(0);
      cmn().SetEventDone("opn_lanternend");
      // The handler deletes the video object, so it has to wait until playback is over.
      cmn().CallEventHandler("opn_lantern");
      cmn().ShowBbt("lantern_after_reflection_vid");
      cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_5_mus", true);
    };
    // Without the video object the end runs at once; otherwise the lock taken in PreOpen would
    // stay and opn_lanternend, which the knife needs, would not be set.
    if (!R().scene().Exists(kReflection)) return end();
    R().clock().VideoPlay(kReflection, false, Safe(end));
  });
  lantern.Close = Safe([this] { cmn().HideNote(0); });
  // Second half of use_spoke: leaving the close-up after the cut starts the fall in the room. The
  // use_spoke end handler deletes the falling animation, so closing the close-up later does not
  // repeat it.
  sub->Define("zz_flowerpot").Close = Safe([this] {
    if (Done("use_spoke") && R().scene().Exists("anm_courtyard_flowerpot_fall")) flowerpot_fall();
  });
  sub->Define("zz_housedoor").Open = Safe([this] {
    if (Done("opn_housedoor")) return;
    cmn().SetEventDone("opn_housedoor");
    cmn().ShowBbt("housedoor_open");
  });
}

// Adds the hint and the take for one row of kTakes. The lambdas copy element because they run long
// after this call has returned.
void rm_courtyard::RegisterTake(const std::string& element) {
  const TakeRow* row = FindTake(element);
  AddHint(element, "get", row->zz, GateOf(row->zz), row->get_obj);
  AddTake(
      element, row->get_obj, [this, element] { TakeCleanup(element); },
      [this, element] {
        if (element == "get_button2" || element == "get_valve") MapTask();
      });
}

// Subscribes each part twice. Under the bare event name, beg, inv and end together rebuild the
// finished state; under the suffixed names, UseAction can run them apart, with _inv and _beg
// before the animation and _end after it. Empty functions are skipped, so a use without an
// inventory item passes {} for inv.
void rm_courtyard::RegisterUse(const std::string& element, const std::string& room, std::function<void()> beg,
                               std::function<void()> inv, std::function<void()> end) {
  if (beg) Subscribe(element, beg, room);
  if (inv) Subscribe(element, inv, kInstant);
  if (end) Subscribe(element, end, room);
  if (inv) Subscribe(element + "_inv", inv, room);
  if (beg) Subscribe(element + "_beg", beg, room);
  if (end) Subscribe(element + "_end", end, room);
}

void rm_courtyard::Init() {
  Init_Subroom();
  auto& hint = game().hint;
  for (const TakeRow& t : kTakes) RegisterTake(t.element);

  // The lambda keeps the bare pointer, so item must outlive the subscription; the string literals
  // passed below do.
  auto remove = [this](const char* item) {
    return [this, item] {
      if (auto* ui = Mod<interface>("interface")) ui->InventoryItemRemove(item);
    };
  };
  // The knife leaves with the second of its two uses, in either order.
  auto knife_out = [this](const char* other) {
    // Tests just the other use, because in play _inv runs before this use is marked done. If
    // use_knife comes first, use_tongs is not done and the knife stays; the later use_tongs finds
    // use_knife done and removes it.
    return [this, other] {
      if (!Done(other)) return;
      if (auto* ui = Mod<interface>("interface")) ui->InventoryItemRemove("inv_knife");
    };
  };

  hint["use_knife"] = {"use", kRoom, "zz_lantern", "gzz_courtyard_lantern", "", "inv_knife", "obj_lantern_use_knife"};
  RegisterUse(
      "use_knife", kRoom,
      [this] {
        Del({"obj_lantern_use_knife", "anm_lantern_touch_stone"});
      },
      knife_out("use_tongs"),
      [this] {
        // Replayed at load after their takes, the items may be gone already.
        Input("spr_lantern_medallionheart");
        Input("spr_lantern_coins");
        // Sets the pose directly rather than playing it, so the same handler serves both the end
        // of the live animation and a replay at load.
        O("anm_lantern_use_knife").SetAlpha(1).SetFrame(151);
        O("spr_courtyard_lantern_tile").SetPos(311, 388);
        LanternInput();
      });

  // This use belongs to the square but is handled here, since the same knife serves both rooms.
  // Its hint and handlers therefore name kSquare and not kRoom.
  hint["use_tongs"] = {"use", kSquare,     "zz_statuepieces",           "gzz_square_statuepieces",
                       "",    "inv_knife", "obj_statuepieces_use_tongs"};
  RegisterUse(
      "use_tongs", kSquare,
      [this] {
        Del({"obj_statuepieces_use_tongs", "anm_statuepieces_touch_mosaic"});
      },
      knife_out("use_knife"), [this] { Del({"anm_statuepieces_use_sticks"}); });

  hint["use_hieroglyph"] = {
      "use", kRoom, "zz_lantern", "gzz_courtyard_lantern", "", "inv_hieroglyph", "obj_lantern_use_hieroglyph"};
  RegisterUse(
      "use_hieroglyph", kRoom,
      [this] {
        Del({"obj_lantern_use_hieroglyph", "anm_lantern_touch_turtle"});
      },
      remove("inv_hieroglyph"),
      [this] {
        Del({"anm_lantern_use_hieroglyph", "spr_courtyard_lantern_turtle"});
        // LanternInput does nothing until use_hieroglyph is done, so this is the first call that
        // can switch on the button and the razor.
        LanternInput();
      });

  hint["use_gardengnome"] = {"use",
                             kRoom,
                             "zz_gardengnomes",
                             "gzz_courtyard_gardengnomes",
                             "",
                             "inv_gardengnome",
                             "obj_gardengnomes_use_gardengnome"};
  RegisterUse(
      "use_gardengnome", kRoom,
      [this] {
        Del({"obj_gardengnomes_use_gardengnome", "anm_gardengnomes_touch_gnome"});
      },
      remove("inv_gardengnome"),
      [this] {
        // Starts the gnome chain: the screwdriver becomes takeable here, taking it makes the
        // fallen gnome clickable, and the wrench is accepted once both the gnome use and the
        // screwdriver take are done.
        O("spr_gardengnomes_screwdriver").SetInput(true);
        O("anm_gardengnomes_use_gnome").SetAlpha(1).SetFrame(96);
        O("spr_courtyard_gnomes_gnome_1_fallen").SetAlpha(1);
        O("spr_courtyard_gnomes_gnome_1").SetAlpha(0);
        O("spr_courtyard_gnomes_gnome_2").SetAlpha(1);
      });

  hint["use_wrench"] = {
      "use", kRoom, "zz_gardengnomes", "gzz_courtyard_gardengnomes", "", "inv_wrench", "obj_gardengnomes_use_wrench"};
  RegisterUse(
      "use_wrench", kRoom,
      [this] {
        Del({"obj_gardengnomes_use_wrench", "anm_gardengnomes_touch_valve"});
      },
      remove("inv_wrench"), [] {});

  hint["use_spoke"] = {"use", kRoom,       "zz_flowerpot",           "gzz_courtyard_flowerpot",
                       "",    "inv_spoke", "obj_flowerpot_use_spoke"};
  // The begin handler already deletes the room's flowerpot gate, so the close-up cannot be
  // reopened through it. The end handler makes the broken pot by the door clickable, which starts
  // the search for the key.
  RegisterUse(
      "use_spoke", kRoom,
      [this] {
        Del({"obj_flowerpot_use_spoke", "anm_flowerpot_touch_pot", "gzz_courtyard_flowerpot"});
      },
      remove("inv_spoke"),
      [this] {
        O("obj_housedoor_get_paper").SetAlpha(1);
        O(kFlowerpotPlace).SetInput(true);
        O("spr_courtyard_flowerpot_fallen").SetAlpha(1);
        Del({"anm_courtyard_flowerpot", "anm_courtyard_flowerpot_fall"});
      });
  auto spoke_preloc = [this] { Del({"spr_square_courtyard_flowerpot"}); };
  Subscribe("use_spoke", spoke_preloc, kSquare);
  Subscribe("use_spoke_preloc", spoke_preloc, kSquare);

  hint["use_housekey"] = {"use", kRoom, "zz_housedoor", "gzz_courtyard_housedoor", "", kKey, kKeyhole};
  // The key is a sprite dragged inside the close-up and not an inventory item, so there is no
  // inventory part. UseAction skips the _inv call for this event to match.
  RegisterUse(
      "use_housekey", kRoom,
      [this] {
        Del({"obj_housedoor_use_key", "obj_housedoor_drag", kKey, "anm_housedoor_touch_door"});
      },
      {},
      [this] {
        O("anm_housedoor_touch_key").SetAlpha(1);
        O("obj_housedoor_clk_housekey").SetInput(true);
        O("spr_courtyard_door_key").SetAlpha(1);
        Del({"anm_housedoor_use_key", "spr_courtyard_flowerpot_key"});
      });

  // The three events share one hint place, because the same object takes the clicks for each lump
  // in turn. The index is captured by value since the handlers outlive the loop.
  for (size_t i = 0; i < kLumps.size(); ++i) {
    hint[kLumps[i].element] = {"click", kRoom, "zz_housedoor", "gzz_courtyard_housedoor", "", "", kFlowerpotPlace};
    Subscribe(
        kLumps[i].element, [this, i] { FlowerpotHandler(static_cast<int>(i)); }, kRoom);
  }

  hint["clk_housekey"] = {
      "click", kRoom, "zz_housedoor", "gzz_courtyard_housedoor", "", "", "obj_housedoor_clk_housekey"};
  // The click is subscribed in two rooms: here it opens the way into the house and removes the
  // door's gate, and in the square it shows the house as open and removes its remark place.
  Subscribe(
      "clk_housekey",
      [this] {
        O("grm_courtyard_inhouse").SetInput(true).SetActive(true).SetVisible(true);
        O("spr_courtyard_door_open").SetAlpha(1);
        if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().GrmEventLightOn("grm_courtyard_inhouse_focus");
        Del({"obj_housedoor_clk_housekey", "gzz_courtyard_housedoor", "obj_courtyard_door_closed"});
      },
      kRoom);
  Subscribe(
      "clk_housekey",
      [this] {
        O("spr_square_house_open").SetAlpha(1);
        Del({"obj_square_house_bbt"});
      },
      kSquare);

  hint["clk_lantern"] = {"click", kRoom, "zz_lantern", "gzz_courtyard_lantern", "", "", "obj_lantern_clk_lantern"};
  Subscribe(
      "clk_lantern",
      [this] {
        O("spr_lantern_door_open").SetAlpha(1);
        Input("spr_lantern_lamp");
        O("spr_courtyard_lantern_cover_2").SetAlpha(1);
        Del({"obj_lantern_clk_lantern", "spr_lantern_door_closed", "spr_courtyard_lantern_cover_1"});
        // The open door is one of kLanternSteps, so the state of the last two items has to be
        // worked out again.
        LanternInput();
      },
      kRoom);

  Subscribe(
      "clk_putgnomeback",
      [this] {
        O("obj_gardengnomes_gardengnomes_2").SetAlpha(1);
        O("spr_courtyard_gnomes_gnome_1").SetAlpha(1);
        Del({"obj_gardengnomes_clk_gardengnome", "spr_gardengnomes_gnomes_bl_2", "anm_gardengnomes_use_gnome",
             "spr_courtyard_gnomes_gnome_1_fallen"});
      },
      kRoom);

  Subscribe(
      "opn_courtyard",
      [this] {
        if (auto* map = Mod<int_map_impl>("int_map_impl")) map->OpenRoom(kRoom);
      },
      kInstant);
  Subscribe(
      "opn_lantern", [this] { Del({kReflection}); }, kRoom);

  // The knife and the gnome are declared by the scenes that hand them out, which load before this
  // module: their drops are bound here.
  if (R().scene().Exists("inv_knife"))
    O("inv_knife").SetHandler(rt::InputEvent::Drop, SafeHandler([this](const rt::Pointer& p) { use_knife(p); }));
  if (R().scene().Exists("inv_gardengnome"))
    O("inv_gardengnome").SetHandler(rt::InputEvent::Drop, SafeHandler([this](const rt::Pointer& p) {
                                      use_gardengnome(p);
                                    }));
}

void rm_courtyard::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv, true);
}

void rm_courtyard::Open() { opn_courtyard(); }

// Acts on the first visit and returns at once on later ones. The flag is set before the handlers,
// the remark and the tutorial, so they find the event already done.
void rm_courtyard::opn_courtyard() {
  if (Done("opn_courtyard")) return;
  cmn().SetEventDone("opn_courtyard");
  cmn().CallEventHandler("opn_courtyard");
  cmn().ShowBbt("courtyard_open");
  cmn().TutorialShow("tutor_10", 0, 450, 384, {TutorialArrow{-310, 220, 2.6}});
}

// ------------------------------------------------------------------------------ takes

void rm_courtyard::LanternInput() {
  if (!Done("use_hieroglyph")) return;
  bool rest = true;
  for (const char* e : kLanternSteps) rest = rest && Done(e);
  // Items already taken are passed over, as there is nothing left to switch on.
  for (const LastTake& t : kLanternLast)
    if (!Done(t.element)) Input(t.object, rest || !Done(t.other));
}

// Removes what belongs to a taken object: its glow, its shadows and its counterpart in the room.
// It also opens whatever depends on the take, so it has to work both in play and on a replay.
void rm_courtyard::TakeCleanup(const std::string& e) {
  if (e == "get_lamp") {
    Del({"gfx_lantern_lamp", "spr_courtyard_lantern_bulb"});
  } else if (e == "get_medallionheart") {
    Del({"gfx_lantern_medallionheart", "spr_lantern_medallionheart_sh", "spr_courtyard_lantern_medalion"});
  } else if (e == "get_coins") {
    Del({"gfx_lantern_coins", "spr_lantern_coins_sh", "spr_lantern_coins_sh_2", "spr_courtyard_lantern_coins"});
  } else if (e == "get_button2" || e == "get_razor") {
    if (e == "get_button2") Del({"gfx_lantern_button2", "spr_lantern_button2_sh", "spr_courtyard_lantern_button"});
    else Del({"gfx_lantern_razor", "spr_lantern_razor_sh", "spr_courtyard_lantern_razor"});
    // Either item can be the second one, so both branches share this test. The gate is switched
    // off and hidden once the lantern is empty.
    if (Done("get_button2") && Done("get_razor")) O("gzz_courtyard_lantern").SetActive(false).SetVisible(false);
  }
  // One side is made a std::string so that the text is compared; two const char pointers would
  // compare addresses.
  if (const TakeRow* row = FindTake(e); row && row->zz == std::string("zz_lantern")) LanternInput();
  if (e == "get_screwdriver") {
    O("obj_gardengnomes_clk_gardengnome").SetInput(true);
    Del({"gfx_gardengnomes_screwdriver", "spr_gardengnomes_screwdriver_sh"});
  } else if (e == "get_valve") {
    Del({"gfx_gardengnomes_valve", "gzz_courtyard_gardengnomes", "spr_courtyard_gnomes_valve"});
  }
}

// Closes the close-up after a successful take that empties it: the valve for the gnomes, the
// second of button and razor for the lantern. The flags are read after the base call so that the
// item just taken can count. After the button alone, get_razor is not done and the lantern stays
// open.
void rm_courtyard::Take(const std::string& element) {
  if (!level1_room::Take(element)) return;
  const bool lantern_empty = Done("get_button2") && Done("get_razor");
  if (element == "get_valve" || ((element == "get_button2" || element == "get_razor") && lantern_empty)) {
    if (common* c = Common()) c->CloseSubRoom();
  }
}

// ------------------------------------------------------------------------------ uses

void rm_courtyard::UseAction(const Use& use, const std::string& room, std::function<void()> after) {
  // Callers pass use as a temporary that is gone when the animation ends, so the callback keeps
  // its own copy of the name.
  const std::string e = use.element;
  if (e != "use_housekey") cmn().CallEventHandler(e + "_inv", room);
  cmn().CallEventHandler(e + "_beg", room);
  cmn().Lock(1);
  Snd(use.sound);
  PlayAnim(use.anim, [this, e, room, after] {
    cmn().Lock(0);
    cmn().SetEventDone(e);
    cmn().CallEventHandler(e + "_end", room);
    if (after) after();
  });
}

// A drop on the room's gate opens the close-up and leaves the item unused; the player then drops
// it again on the place inside. When ready is false the place is not queried at all, which matters
// because the begin handler has deleted it after the use.
void rm_courtyard::GateOrPlace(const std::string& item, const std::string& gate, const std::string& zz,
                               const std::string& place, bool ready, const Use& use) {
  if (cmn().ApplyObj(item, gate)) return cmn().GotoSubRoom(zz);
  if (ready && cmn().ApplyObj(item, place)) return UseAction(use, kRoom);
  cmn().WrongApply();
}

// One item serves two rooms, so the lantern's gate and place are tried first, then the statue's.
// The lantern place also waits for opn_lanternend, the end of the reflection video.
void rm_courtyard::use_knife(const rt::Pointer&) {
  const std::string knife = "inv_knife";
  std::optional<std::string> button;
  if (!Done("use_tongs")) {
    // A returned name means the place for the tongs is not accepted yet. In that case a drop
    // inside the statue close-up points to the returned object and still ends in WrongApply.
    if (auto* impl = Mod<common_impl>("common_impl"))
      button = impl->CheckScrollSubroomHintPos("zz_statuepieces", 2, "obj_statuepieces_use_tongs");
  }
  if (cmn().ApplyObj(knife, "gzz_courtyard_lantern")) return cmn().GotoSubRoom("zz_lantern");
  if (!Done("use_knife") && Done("opn_lanternend") && cmn().ApplyObj(knife, "obj_lantern_use_knife"))
    return UseAction({"use_knife", "aud_knife", "anm_lantern_use_knife"}, kRoom);
  if (cmn().ApplyObj(knife, "gzz_square_statuepieces")) return cmn().GotoSubRoom("zz_statuepieces");
  if (!Done("use_tongs") && !button && cmn().ApplyObj(knife, "obj_statuepieces_use_tongs")) {
    return UseAction(
        {"use_tongs", "assets/levels/level1/rm_square/audio/aud_getmosaicpart", "anm_statuepieces_use_sticks"}, kSquare,
        [this] { GetMosaic(); });
  }
  if (button && Common() && Common()->GetCurrentSubRoom() == "zz_statuepieces") {
    if (auto* impl = Mod<common_impl>("common_impl")) impl->HintShowPlace(*button);
  }
  cmn().WrongApply();
}

// Fills a temporary binding table from the square's own Bind and calls its get_mosaic handler with
// a made-up pointer on the mosaic, as if it had been clicked. If the module or the handler is
// absent, the base take is used directly, without this class's override.
void rm_courtyard::GetMosaic() {
  // The square's own take shows the mosaic and hands it out.
  if (auto square = R().modules().Shared(kSquare)) {
    rt::Bindings table(*square);
    square->Bind(table);
    if (const rt::Handler* fn = table.Find("get_mosaic")) {
      (*fn)(rt::Pointer{"spr_statuepieces_mosaic", {}, ""});
      return;
    }
  }
  level1_room::Take("get_mosaic");
}

void rm_courtyard::use_hieroglyph(const rt::Pointer&) {
  GateOrPlace("inv_hieroglyph", "gzz_courtyard_lantern", "zz_lantern", "obj_lantern_use_hieroglyph",
              !Done("use_hieroglyph"), {"use_hieroglyph", "aud_hierogliph", "anm_lantern_use_hieroglyph"});
}

void rm_courtyard::use_gardengnome(const rt::Pointer&) {
  GateOrPlace("inv_gardengnome", "gzz_courtyard_gardengnomes", "zz_gardengnomes", "obj_gardengnomes_use_gardengnome",
              !Done("use_gardengnome"), {"use_gardengnome", "aud_usegnom", "anm_gardengnomes_use_gnome"});
}

void rm_courtyard::use_wrench(const rt::Pointer&) {
  const std::string item = "inv_wrench";
  // The gate is tried before the readiness test, so the wrench can open the close-up even while it
  // cannot be used there.
  if (cmn().ApplyObj(item, "gzz_courtyard_gardengnomes")) return cmn().GotoSubRoom("zz_gardengnomes");
  // The valve it frees closes the gnomes for good: the wrench waits for the gnome and the screwdriver.
  const bool ready = !Done("use_wrench") && Done("use_gardengnome") && Done("get_screwdriver");
  if (!ready || !cmn().ApplyObj(item, "obj_gardengnomes_use_wrench")) return cmn().WrongApply();
  // The valve is shown before the animation starts, and the callback takes it as soon as the
  // animation ends, so the player need not click it.
  O("spr_gardengnomes_valve").SetAlpha(1);
  UseAction({"use_wrench", "aud_wrench", "anm_gardengnomes_use_wrench"}, kRoom, [this] { get_valve(); });
}

// Does not use UseAction, because the event ends in another place: the cut plays in the close-up,
// CloseSubRoom triggers the Close hook, and flowerpot_fall then plays in the room, releases the
// lock and calls the end handlers. The done flag must be set before CloseSubRoom, since the hook
// tests it.
void rm_courtyard::use_spoke(const rt::Pointer&) {
  const std::string item = "inv_spoke";
  if (cmn().ApplyObj(item, "gzz_courtyard_flowerpot")) return cmn().GotoSubRoom("zz_flowerpot");
  if (Done("use_spoke") || !cmn().ApplyObj(item, "obj_flowerpot_use_spoke")) return cmn().WrongApply();
  cmn().CallEventHandler("use_spoke_inv", std::string(kRoom));
  cmn().CallEventHandler("use_spoke_beg", std::string(kRoom));
  cmn().Lock(1);
  Snd("aud_scissors");
  auto end = [this] {
    // The lock holds on through the zoom back and the fall in the room.
    cmn().SetEventDone("use_spoke");
    if (common* c = Common()) c->CloseSubRoom();
  };
  if (!R().scene().Exists("anm_flowerpot_use_scissors")) return end();
  R().clock().PlaySequence("anm_flowerpot_use_scissors", "", false, Safe(end));
}

// Hides the standing pot first so that it is not drawn together with the falling one. The end
// handlers delete both animations, so they have to wait until the fall has played.
void rm_courtyard::flowerpot_fall() {
  O("anm_courtyard_flowerpot").SetAlpha(0);
  PlayAnim("anm_courtyard_flowerpot_fall", [this] {
    cmn().Lock(0);
    cmn().CallEventHandler("use_spoke_end", std::string(kRoom));
    cmn().CallEventHandler("use_spoke_preloc", std::string(kRoom));
  });
}

// Swaps the resting key for a separate drag sprite. Its input is switched off too, so the hidden
// key cannot be picked up a second time; use_housekey restores it if the drop misses.
void rm_courtyard::start_drag_key() {
  if (common* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  Snd("aud_drag_key");
  R().input().StartDrag(kKeyDrag);
  O(kKey).SetAlpha(0).SetInput(false);
  O(kKeyDrag).SetAlpha(1);
}

void rm_courtyard::use_housekey(const rt::Pointer&) {
  // The keyhole's input is switched on by the third lump's handler, so testing it here refuses the
  // key until the dirt is cleared away.
  if (!Done("use_housekey") && R().scene().Exists(kKeyhole) && O(kKeyhole).Input() &&
      cmn().ApplyObj(kKeyDrag, kKeyhole)) {
    O(kKeyDrag).SetAlpha(0);
    return UseAction({"use_housekey", "aud_insert_key_2", "anm_housedoor_use_key"}, kRoom);
  }
  cmn().WrongApply();
  // A successful use deletes the resting key, so it is looked up before being shown again.
  if (R().scene().Exists(kKey)) O(kKey).SetAlpha(1).SetInput(true);
  O(kKeyDrag).SetAlpha(0);
}

// ------------------------------------------------------------------------------ clicks

void rm_courtyard::clk_lantern(int) {
  if (Done("clk_lantern")) return;
  cmn().Lock(1);
  Snd("aud_clk_light");
  // Both fades last equally long, so one of them carries the end callback. The event is marked
  // done there and not at the click; until then the lock stands in for the flag.
  FadeHalf("spr_lantern_door_closed", 1, 0);
  FadeHalf("spr_lantern_door_open", 0, 1, [this] {
    cmn().Lock(0);
    cmn().SetEventDone("clk_lantern");
    cmn().CallEventHandler("clk_lantern");
  });
}

void rm_courtyard::clk_putgnomeback(int) {
  if (Done("clk_putgnomeback")) return;
  cmn().Lock(1);
  Snd("aud_risegnom");
  FadeHalf("anm_gardengnomes_use_gnome", 1, 0);
  FadeHalf("obj_gardengnomes_gardengnomes_2", 0, 1, [this] {
    cmn().Lock(0);
    cmn().SetEventDone("clk_putgnomeback");
    cmn().CallEventHandler("clk_putgnomeback");
    cmn().ShowBbt("gardengnomes_put_gnome_back");
  });
}

void rm_courtyard::clk_housekey(int) {
  // The key must be in the lock before it can be turned, so this click depends on use_housekey.
  if (Done("clk_housekey") || !Done("use_housekey")) return;
  cmn().Lock(1);
  Snd("aud_rotate_key_2");
  PlayAnim("anm_housedoor_touch_key", [this] {
    cmn().Lock(0);
    cmn().SetEventDone("clk_housekey");
    cmn().CallEventHandler("clk_housekey");
    if (common* c = Common()) c->CloseSubRoom();
  });
}

// Slides one lump aside in the close-up and leaves the final state to FlowerpotHandler. Index 0
// moves from (-116, 208) to (-171, 248); index 1 is refused until clk_flowerpot1 is done.
void rm_courtyard::FlowerpotClick(int index) {
  const Lump& l = kLumps[static_cast<size_t>(index)];
  // Only the next lump in order moves; a stale binding does nothing.
  if (Done(l.element) || (index > 0 && !Done(kLumps[static_cast<size_t>(index - 1)].element))) return;
  cmn().Lock(1);
  Snd("aud_clk_brolenflower");
  const std::string element = l.element;
  auto end = [this, element] {
    cmn().Lock(0);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element);
  };
  // A missing lump still counts as moved, so the lock is released and the next one can be reached.
  if (!R().scene().Exists(l.lump)) return end();
  O(l.lump).Animate(rt::Prop::Pos, {rt::Key{0, 0, {l.start.x, l.start.y}}, rt::Key{0.5, 0, {l.end.x, l.end.y}}},
                    Safe(end));
}

// Puts the lump and its room sprite at their final points, which changes nothing visible for the
// lump after the slide but is needed on a replay. It then rebinds the shared place to the next
// click: index 0 leads to clk_flowerpot2 and index 1 to clk_flowerpot3. After index 2 the place is
// deleted and the paper and keyhole are switched on.
void rm_courtyard::FlowerpotHandler(int index) {
  const Lump& l = kLumps[static_cast<size_t>(index)];
  O(l.lump).SetPos(l.end.x, l.end.y);
  O(l.room_sprite).SetPos(l.room_point.x, l.room_point.y);
  if (index < 2) {
    if (!R().scene().Exists(kFlowerpotPlace)) return;
    const rt::Handler next = index == 0 ? SafeHandler([this](const rt::Pointer&) { clk_flowerpot2(); })
                                        : SafeHandler([this](const rt::Pointer&) { clk_flowerpot3(); });
    O(kFlowerpotPlace).SetHandler(rt::InputEvent::Release, next);
    return;
  }
  O("obj_housedoor_get_paper").SetInput(true);
  O(kKeyhole).SetInput(true);
  Del({kFlowerpotPlace, "obj_housedoor_use_key_1"});
}

// ------------------------------------------------------------------------------ touch places

void rm_courtyard::Remark(const std::string& text, const std::string& anim, const std::string& sound,
                          std::function<void()> at_end) {
  Touch(sound, text, anim, [this, anim, at_end](rt::Callback done) {
    Sequence(anim, Safe([done, at_end] {
               done();
               if (at_end) at_end();
             }));
  });
}

// Here n counts from 1: 2 gives "obj_housedoor_use_spoke", while 0 or 4 gives an empty text and
// the door still rattles. The value comes from the touched object's "n" data.
void rm_courtyard::touch_house_door(int n) {
  static const char* const kTexts[] = {"obj_housedoor_find_key", "obj_housedoor_use_spoke", "obj_housedoor_use_key"};
  Remark(n >= 1 && n <= 3 ? kTexts[n - 1] : "", "anm_housedoor_touch_door", "aud_xx_handle");
}

void rm_courtyard::touch_house_door_scene(const rt::Pointer& p) {
  touch_house_door(static_cast<int>(rt::Num(O(p.object).Data("n"))));
}

void rm_courtyard::touch_stone() { Remark("obj_lantern_use_knife", "anm_lantern_touch_stone", "aud_xx_tile"); }
void rm_courtyard::touch_turtle() { Remark("obj_lantern_use_hieroglyph", "anm_lantern_touch_turtle", "aud_turtle"); }
void rm_courtyard::touch_gnome() {
  Remark("obj_gardengnomes_use_gardengnome", "anm_gardengnomes_touch_gnome", "aud_xx_gnom");
}
void rm_courtyard::touch_valve() {
  Remark("obj_gardengnomes_use_wrench", "anm_gardengnomes_touch_valve", "aud_xx_valve");
}

// The animation replaces the pot while it plays, so one is hidden as the other is shown and the
// end swaps them back. The use_spoke begin handler deletes the animation, hence the test both here
// and in the callback.
void rm_courtyard::touch_flowerpot() {
  if (!R().scene().Exists("anm_flowerpot_touch_pot")) return;
  O("anm_flowerpot_touch_pot").SetAlpha(1);
  O("obj_flowerpot_pot").SetAlpha(0);
  Remark("obj_housedoor_use_spoke", "anm_flowerpot_touch_pot", "aud_xx_flower", [this] {
    if (R().scene().Exists("anm_flowerpot_touch_pot")) O("anm_flowerpot_touch_pot").SetAlpha(0);
    O("obj_flowerpot_pot").SetAlpha(1);
  });
}

void rm_courtyard::open_lantern_note() { cmn().ShowNote("spr_lantern_note", {1}); }

void RegisterLevel1Yard(rt::ModuleRegistry& registry) {
  Register<rm_courtyard>(registry, rm_courtyard::kPath, rm_courtyard::kRoom);
}

}  // namespace game
