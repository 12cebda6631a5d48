// The pier itself: its hooks and hint records, the takes, the clicks and openers, the touch
// places and the scene helpers. The item uses are in mg_pier_uses.cpp.
#include "game/levels/level1/mg_pier/mg_pier.h"

#include <array>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/mg_pier/audio/";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
constexpr const char* kBoatNote = "spr_oldboat_note";
constexpr const char* kBoatNoteSmall = "spr_oldboat_note_small";

// A close-up that its takes empty: the last of them closes it and its gate goes.
struct Group {
  // The name must match the zz column of kHints, and the gate must equal what GateOf builds from
  // it.
  const char* zz;
  const char* gate;
  // The store fills all four slots, so loops go by the array's length and skip null entries; they
  // can't count on a terminator.
  std::array<const char*, 4> takes;  // nullptr ends the list
  bool delete_gate;                  // else the gate becomes inactive and invisible
};
// An element belongs to at most one group, because GroupOf stops at the first match.
constexpr std::array<Group, 3> kGroups = {{
    {"zz_oldboat", "gzz_pier_oldboat", {"get_bars", "get_bucketwithwater", "get_elephant", nullptr}, false},
    {"zz_store",
     "gzz_pier_store",
     {"get_glovecompartmentkey", "get_bucket", "get_woodenfigurine", "get_cashregisterhandle"},
     true},
    {"zz_bushes", "gzz_pier_bushes", {"get_gear2", "get_gear4", "get_pioneerspade", nullptr}, true},
}};

struct TakeRow {
  const char* element;
  // The inventory item. Two rows share inv_gear, and InitTakes wires these by hand.
  const char* item;
  const char* from;  // the object that flies into the bar
  // Scene objects that TakeEnd removes along with the take, such as the glow, the shadow and the
  // small copy in the wide view. Unused slots are nullptr.
  std::array<const char*, 3> deletes;
};
// get_elephant has no row: its take leaves a note behind and has its own subscribers in InitTakes.
constexpr std::array<TakeRow, 10> kTakes = {{
    {"get_bucketwithwater", "inv_bucketwithwater", "spr_oldboat_bucket", {"anm_oldboat_bucket", nullptr, nullptr}},
    {"get_bars", "inv_bars", "obj_oldboat_bars", {"spr_pier_boat_twigs", nullptr, nullptr}},
    {"get_glovecompartmentkey",
     "inv_glovecompartmentkey",
     "spr_store_glovecompartmentkey",
     {"gfx_store_glovecompartmentkey", "spr_store_glovecompartmentkey_sh", "spr_pier_store_key"}},
    {"get_cashregisterhandle",
     "inv_cashregisterhandle",
     "spr_store_cashregisterhandle",
     {"gfx_store_cashregisterhandle", "spr_store_cashregisterhandle_sh", "spr_pier_store_handle"}},
    {"get_bucket", "inv_bucket", "spr_store_bucket", {"gfx_store_bucket", nullptr, nullptr}},
    {"get_woodenfigurine",
     "inv_woodenfigurine",
     "spr_store_woodenfigurine",
     {"gfx_store_woodenfigurine", "spr_store_woodenfigurine_sh", "spr_pier_store_figurine"}},
    {"get_gear2",
     "inv_gear",
     "spr_bushes_gear24",
     {"gfx_bushes_gear24", "spr_bushes_gear24_sh", "spr_pier_bushes_gear2"}},
    {"get_mysteriouspaper",
     "inv_mysteriouspaper",
     "spr_bushes_mysteriouspaper",
     {"gfx_bushes_mysteriouspaper", "spr_bushes_mysteriouspaper_sh", "spr_pier_bushes_paper"}},
    {"get_pioneerspade",
     "inv_pioneerspade",
     "spr_bushes_pioneerspade",
     {"gfx_bushes_pioneerspade", "spr_bushes_pioneerspade_sh", "spr_pier_bushes_shovel"}},
    {"get_gear4",
     "inv_gear",
     "spr_bushes_gear44",
     {"gfx_bushes_gear44", "spr_bushes_gear44_sh", "spr_pier_bushes_gear4"}},
}};

// Gives nullptr for an element without a row, which TakeEnd accepts: get_elephant passes through
// it with nothing to delete from the table.
const TakeRow* FindTake(const std::string& element) {
  for (const TakeRow& t : kTakes)
    if (element == t.element) return &t;
  return nullptr;
}

// Gives nullptr for an element in no group, such as get_mysteriouspaper; the callers then leave
// both the close-up and the gate alone. The null test on t must come first, because a std::string
// can't be compared with a null pointer.
const Group* GroupOf(const std::string& element) {
  for (const Group& g : kGroups)
    for (const char* t : g.takes)
      if (t && element == t) return &g;
  return nullptr;
}

// The hint records: element, type, the object hinted (get_obj or use_place), the item, the close-up.
struct HintRow {
  const char* element;
  const char* type;
  const char* object;
  // Empty for hints that need no item, the takes and clicks.
  const char* item;
  // Empty when the place is in the room itself, as with use_slingshot2; GateOf then gives an empty
  // gate.
  const char* zz;
};
constexpr std::array<HintRow, 25> kHints = {{
    {"get_bucketwithwater", "get", "spr_oldboat_bucket", "", "zz_oldboat"},
    {"get_elephant", "get", "spr_oldboat_elephant", "", "zz_oldboat"},
    {"get_bars", "get", "obj_oldboat_bars", "", "zz_oldboat"},
    {"get_glovecompartmentkey", "get", "spr_store_glovecompartmentkey", "", "zz_store"},
    {"get_cashregisterhandle", "get", "spr_store_cashregisterhandle", "", "zz_store"},
    {"get_bucket", "get", "spr_store_bucket", "", "zz_store"},
    {"get_woodenfigurine", "get", "spr_store_woodenfigurine", "", "zz_store"},
    {"get_gear2", "get", "spr_bushes_gear24", "", "zz_bushes"},
    {"get_mysteriouspaper", "get", "spr_bushes_mysteriouspaper", "", "zz_bushes"},
    {"get_pioneerspade", "get", "spr_bushes_pioneerspade", "", "zz_bushes"},
    {"get_gear4", "get", "spr_bushes_gear44", "", "zz_bushes"},
    {"use_prunersboat", "use", "obj_oldboat_use_pruners", "inv_pruners", "zz_oldboat"},
    {"use_prunersbush", "use", "obj_bushes_use_pruners", "inv_pruners", "zz_bushes"},
    {"use_fishingrod", "use", "obj_oldboat_use_fishingrod", "inv_fishingrod", "zz_oldboat"},
    {"use_bucket", "use", "obj_oldboat_use_bucket", "inv_bucket", "zz_oldboat"},
    {"use_anchor", "use", "obj_store_use_anchor", "inv_anchor", "zz_store"},
    {"use_fish", "use", "obj_store_use_fish", "inv_fish", "zz_store"},
    {"use_seal2", "use", "obj_bushes_use_seal2", "inv_seal2", "zz_bushes"},
    {"use_seal1", "use", "obj_bushes_use_seal1", "inv_seal1", "zz_bushes"},
    {"use_repellentspray", "use", "obj_bushes_use_repellentspray", "inv_repellentspray", "zz_bushes"},
    {"use_seagull", "use", "obj_doorhouse_use_seagull22", "inv_seagull", "zz_doorhouse"},
    {"use_gear", "use", "obj_strangemechanism_use_gear44", "inv_gear", "zz_strangemechanism"},
    {"use_slingshot2", "use", "obj_pier_use_slingshot", "inv_slingshot2", ""},
    {"clk_seagull", "click", "obj_doorhouse_clk_seagull", "", "zz_doorhouse"},
    {"clk_anchor", "click", "obj_store_clk_anchor", "", "zz_store"},
}};

// The close-up gates that the first click binds (the store's waits for the pelican's jump).
constexpr std::array<const char*, 4> kPlainGates = {"oldboat", "bushes", "doorhouse", "strangemechanism"};

}  // namespace

mg_pier::mg_pier() : level1_room(kRoom, kAudio) {}

// Drops the three characters of "zz_": "zz_oldboat" becomes "gzz_pier_oldboat". A name that isn't
// empty needs at least three characters, or substr throws.
std::string mg_pier::GateOf(const std::string& zz) { return zz.empty() ? "" : "gzz_pier_" + zz.substr(3); }

std::string mg_pier::LiveGate(const std::string& zz) const {
  // Gates lead nowhere before the first click. The store's also needs opn_store, so after
  // clk_pierfirst alone "zz_oldboat" gives its gate while "zz_store" still gives an empty name.
  const bool leads = Done("clk_pierfirst") && (zz != "zz_store" || Done("opn_store"));
  return leads ? GateOf(zz) : "";
}

// These are handler names, which can differ from the event names used for progress: get_gear24 is
// bound here, while its row in kTakes is called get_gear2.
void mg_pier::Bind(rt::Bindings& b) {
  b.Add("get_elephant", &mg_pier::get_elephant);
  b.Add("get_glovecompartmentkey", &mg_pier::get_glovecompartmentkey);
  b.Add("get_cashregisterhandle", &mg_pier::get_cashregisterhandle);
  b.Add("get_bucket", &mg_pier::get_bucket);
  b.Add("get_woodenfigurine", &mg_pier::get_woodenfigurine);
  b.Add("get_gear24", &mg_pier::get_gear24);
  b.Add("get_mysteriouspaper", &mg_pier::get_mysteriouspaper);
  b.Add("get_pioneerspade", &mg_pier::get_pioneerspade);
  b.Add("get_gear44", &mg_pier::get_gear44);
  b.Add("get_bars", &mg_pier::get_bars);
  b.Add("get_bucketwithwater", &mg_pier::get_bucketwithwater);
  b.Add("use_pruners", &mg_pier::use_pruners);
  b.Add("use_fishingrod", &mg_pier::use_fishingrod);
  b.Add("use_bucket", &mg_pier::use_bucket);
  b.Add("use_anchor", &mg_pier::use_anchor);
  b.Add("use_fish", &mg_pier::use_fish);
  b.Add("use_seal1", &mg_pier::use_seal1);
  b.Add("use_seal2", &mg_pier::use_seal2);
  b.Add("use_repellentspray", &mg_pier::use_repellentspray);
  b.Add("use_seagull22", &mg_pier::use_seagull22);
  b.Add("use_gear44", &mg_pier::use_gear44);
  b.Add("use_slingshot", &mg_pier::use_slingshot);
  b.Add("clk_pierfirst", &mg_pier::clk_pierfirst);
  b.Add("clk_seagull", &mg_pier::clk_seagull);
  b.Add("clk_anchor", &mg_pier::clk_anchor);
  b.Add("show_boat_note", &mg_pier::show_boat_note);
  b.Add("hide_note", &mg_pier::hide_note);
  b.Add("touch_bench_chest", &mg_pier::touch_bench_chest);
  b.Add("touch_pelican", &mg_pier::touch_pelican);
  b.Add("touch_twigs", &mg_pier::touch_twigs);
  b.Add("touch_ants", &mg_pier::touch_ants);
  b.Add("touch_mech_gear", &mg_pier::touch_mech_gear);
  b.Add("touch_seagull_lock", &mg_pier::touch_seagull_lock);
  b.Add("touch_bush_chest", &mg_pier::touch_bush_chest);
  b.Add("touch_bush_thorns", &mg_pier::touch_bush_thorns);
}

// ------------------------------------------------------------------------------ life

void mg_pier::Init() {
  room_objname = kRoom;
  // A mark left over from a video that never reached its end would make clk_pierfirst ignore every
  // later click.
  running_.clear();
  Init_Subroom();
  // The close-up and its gate go before the object and the item, which isn't the order of the
  // fields in HintRow.
  for (const HintRow& h : kHints) AddHint(h.element, h.type, h.zz, GateOf(h.zz), h.object, h.item);
  InitTakes();
  InitUses();
  InitClicks();
}

void mg_pier::Init_Subroom() {
  auto* sr = Mod<subroom>("subroom");
  if (!sr) return;
  // Leaving the boat also puts away its note, which would otherwise stay over the room.
  sr->Define("zz_oldboat").Close = Safe([this] { cmn().HideNote(0); });
  subroom_table& bushes = sr->Define("zz_bushes");
  bushes.PreOpen = Safe([this] {
    // The ants are heard only until the spray has been used. PreClose makes the same test, so the
    // pier's ambience is restored just when it was replaced.
    if (!Done("use_repellentspray")) cmn().PlayAudio("env", kAntsEnv);
  });
  bushes.PreClose = Safe([this] {
    if (!Done("use_repellentspray")) PierEnv();
  });
}

void mg_pier::PreOpen() { PierEnv(); }

void mg_pier::Open() { opn_pier(); }

void mg_pier::opn_pier() {
  // Open can run on later visits; the text and the task appear only the first time.
  if (Done("opn_pier")) return;
  cmn().SetEventDone("opn_pier");
  // Raised before ShowGlobalTask, because the subscriber in InitClicks is what sets the current
  // task.
  cmn().CallEventHandler("opn_pier");
  cmn().ShowBbt("pier_open");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
}

// Answers from the done events, so a take has to be marked done before this is asked. A close-up
// without a group is never emptied.
bool mg_pier::Emptied(const std::string& zz) const {
  for (const Group& g : kGroups) {
    if (zz != g.zz) continue;
    for (const char* t : g.takes)
      if (t && !Done(t)) return false;
    return true;
  }
  return false;
}

// ------------------------------------------------------------------------------ takes

void mg_pier::InitTakes() {
  for (const TakeRow& t : kTakes) {
    // Copied into strings that the lambdas can hold by value, since they run long after this loop.
    const std::string element = t.element, item = t.item, from = t.from;
    auto end = [this, element] { TakeEnd(element); };
    if (item == "inv_gear") {
      // Both gear parts fill the one item; its parts show as they arrive.
      cmn().AddSubscriber(element, Safe([this, from] {
                            if (auto* ui = Mod<interface>("interface"))
                              ui->InventoryItemAdd("inv_gear", from, Safe([this] { cmn().GetMultyObject("gear", 4); }));
                          }),
                          kInstant);
      cmn().AddSubscriber(element, Safe(end), kRoom);
      continue;
    }
    // The basket in the bar has its next piece now.
    auto extra = element == "get_bars" ? std::function<void()>([this] { Alpha("inv_holeybasket_star_light", 1); })
                                       : std::function<void()>();
    AddTake(element, from, end, extra, element == "get_mysteriouspaper");
  }

  // The elephant fades out of the boat and leaves the note behind.
  auto inv = Safe([this] { AddItem("inv_elephant", "spr_oldboat_elephant"); });
  // Split from the ending so that the glow and the small paper vanish as soon as the fade begins,
  // while the rest waits until it is over.
  auto mid = Safe([this] { Del({"gfx_oldboat_elephant", "spr_pier_boat_paper_2"}); });
  auto end = Safe([this] {
    // The note left in the boat takes input only now, when the elephant that covered it is gone.
    Del({"obj_oldboat_elephant"});
    Alpha(kBoatNoteSmall, 1);
    Input(kBoatNoteSmall, true);
    Alpha("spr_pier_boat_paper_3", 1);
    TakeEnd("get_elephant");
  });
  // The three pieces are subscribed twice. Under get_elephant they run as one event; under the
  // _inv, _mid and _end names get_elephant() can raise each at its own moment. Both sets share the
  // same callbacks, so a change reaches both.
  cmn().AddSubscriber("get_elephant", inv, kInstant);
  cmn().AddSubscriber("get_elephant", mid, kRoom);
  cmn().AddSubscriber("get_elephant", end, kRoom);
  cmn().AddSubscriber("get_elephant_inv", inv, kInstant);
  cmn().AddSubscriber("get_elephant_mid", mid, kRoom);
  cmn().AddSubscriber("get_elephant_end", end, kRoom);
}

void mg_pier::TakeEnd(const std::string& element) {
  if (const TakeRow* t = FindTake(element))
    for (const char* d : t->deletes)
      if (d) R().scene().Delete(d);
  // The second gear part can't be taken until the spade is out of the way.
  if (element == "get_pioneerspade") Input("spr_bushes_gear44", true);
  const Group* g = GroupOf(element);
  // The gate stays until the last take of its group. With get_gear2 and get_pioneerspade done,
  // finishing get_gear4 empties zz_bushes and its gate is deleted.
  if (!g || !Emptied(g->zz)) return;
  if (g->delete_gate) R().scene().Delete(g->gate);
  else Off(g->gate);
}

// The close-up is tested only after Take has accepted the element, so a refused click can't close
// it. TakeEnd handles the gate separately.
void mg_pier::TakeAndClose(const std::string& element) {
  if (!Take(element)) return;
  const Group* g = GroupOf(element);
  if (g && Emptied(g->zz)) CloseSubRoom();
}

void mg_pier::get_bucketwithwater() {
  // This sprite is the one that flies into the bar according to kTakes, so it has to be visible
  // before the take starts.
  Alpha("spr_oldboat_bucket", 1);
  TakeAndClose("get_bucketwithwater");
}

void mg_pier::get_elephant() {
  if (Done("get_elephant")) return;
  // Marked first: a second click stops at the guard above, and Emptied already counts the elephant
  // when TakeEnd runs from the _end event.
  cmn().SetEventDone("get_elephant");
  cmn().CallEventHandler("get_elephant_inv");
  cmn().CallEventHandler("get_elephant_mid");
  Snd(kTakeSound);
  // Held for the length of the fade. The callback below gives it back before the note opens, so
  // the note can be used.
  cmn().Lock(1);
  Fade(kBoatNoteSmall, 0, 1, 0.5);
  // The elephant and the small note cross-fade over the same 0.5; only this fade carries the
  // ending.
  Fade("obj_oldboat_elephant", 1, 0, 0.5, Safe([this] {
         cmn().Lock(0);
         cmn().ShowNote(kBoatNote);
         // Raised last, because its subscriber deletes the object that has just been fading.
         cmn().CallEventHandler("get_elephant_end");
       }));
}

void mg_pier::show_boat_note() { cmn().ShowNote(kBoatNote); }

void mg_pier::hide_note() { cmn().HideNote(1); }

// ------------------------------------------------------------------------------ clicks and openers

void mg_pier::InitClicks() {
  cmn().AddSubscriber("opn_pier", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(4);
                      }),
                      kInstant);

  cmn().AddSubscriber(
      "clk_pierfirst", Safe([this] {
        for (const char* name : kPlainGates) {
          // For "oldboat" this gives the gate "gzz_pier_oldboat", the sender "pier_oldboat" and,
          // below, the close-up "zz_oldboat". The handlers capture them by value, as the strings
          // end with each pass of the loop.
          const std::string gate = std::string("gzz_pier_") + name, sender = std::string("pier_") + name;
          const std::string zz = std::string("zz_") + name;
          // Gates get deleted as the room is played, by TakeEnd or by clk_seagull, so a missing
          // one is normal here.
          if (!R().scene().Exists(gate)) continue;
          O(gate).SetHandler(rt::InputEvent::Press,
                             SafeHandler([this, sender](const rt::Pointer&) { cmn().GotoSubRoomMDown(sender); }));
          O(gate).SetHandler(rt::InputEvent::Release,
                             SafeHandler([this, sender, zz](const rt::Pointer&) { cmn().GotoSubRoomMUp(sender, zz); }));
        }
        // The store's gate gets no close-up yet: its release starts the pelican's jump, and
        // StoreGateOpens later gives it the usual handlers.
        if (R().scene().Exists("gzz_pier_store"))
          O("gzz_pier_store").SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) {
                                           opn_store();
                                         }));
        // The first-click object goes once the gates have their handlers, and clk_pierfirst can't
        // be started from it again.
        Del({"obj_pier_firstclick"});
      }),
      kRoom);

  cmn().AddSubscriber("opn_store", Safe([this] {
                        // The jump animation deleted below is replaced by these two loops, which
                        // show the pelican in its new place.
                        for (const char* anim : {"anm_pier_rope_figurine", "anm_pier_pelican_sit"}) {
                          Alpha(anim, 1);
                          Loop(anim);
                        }
                        StoreGateOpens();
                        Del({"anm_pier_pelican"});
                      }),
                      kRoom);

  cmn().AddSubscriber("clk_seagull", Safe([this] {
                        Del({"obj_doorhouse_clk_seagull"});
                        LightGate("grm_pier_fishermanshouse");
                        Alpha("spr_pier_door_open", 1);
                        // The gate goes with the lock, so the door's close-up can't be opened
                        // again.
                        Del({"obj_doorhouse_lock", "spr_pier_door_lock", "gzz_pier_doorhouse"});
                      }),
                      kRoom);

  cmn().AddSubscriber("clk_anchor", Safe([this] {
                        // The bucket takes input only once the chest is open.
                        Input("spr_store_bucket", true);
                        Alpha("spr_store_chest_open", 1);
                        Alpha("spr_pier_store_box_open", 1);
                        Del({"anm_store_chest_touch", "obj_store_clk_anchor", "spr_pier_store_box_closed"});
                      }),
                      kRoom);
}

void mg_pier::StoreGateOpens() {
  // The gate is deleted when the store has been emptied, and then there is nothing left to bind.
  if (!R().scene().Exists("gzz_pier_store")) return;
  O("gzz_pier_store").SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                                   cmn().GotoSubRoomMDown("pier_store");
                                 }));
  // Takes the place of the release handler from clk_pierfirst that called opn_store. With only
  // Press set, a click would still try to start the pelican's jump.
  O("gzz_pier_store").SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) {
                                   cmn().GotoSubRoomMUp("pier_store", "zz_store");
                                 }));
}

// The event is marked done only when the video ends, so Done alone can't stop a second click
// during it. The insert into running_ does: it reports false while the name is present.
void mg_pier::clk_pierfirst() {
  // One video: a second click while it plays is no second first click.
  if (Done("clk_pierfirst") || !running_.insert("clk_pierfirst").second) return;
  cmn().PlayFullscreenVideo(kVideo, Safe([this] {
                              running_.erase("clk_pierfirst");
                              cmn().SetEventDone("clk_pierfirst");
                              // Comes after SetEventDone, so that the subscriber binding the gates
                              // and anything asking Done agree on the state.
                              cmn().CallEventHandler("clk_pierfirst");
                              cmn().ShowBbt("pier_after_water_vid");
                              cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_15_mus");
                            }),
                            std::string(kAudio) + "aud_2_water_vision_mus", "");
}

void mg_pier::opn_store() {
  // The action finishes through done, which PlayNamed calls even if the animation is missing.
  ClickAction("opn_store", "aud_pelicanjump",
              [this](rt::Callback done) { PlayNamed("anm_pier_pelican", "play", done); });
}

void mg_pier::clk_seagull() {
  // Without the seagull in place the click does nothing, and no lock or sound is started.
  if (!Done("use_seagull")) return;
  ClickAction(
      "clk_seagull", "aud_clk_seagulls",
      [this](rt::Callback done) {
        // Two steps in a row: the seagull shrinks slightly and recovers over 0.3, then the lock
        // gives way to the animation. done is handed to the second step, so the action isn't over
        // after the press.
        Keys("spr_doorhouse_seagull", rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.95, 0.95}}, {0.3, 0, {1, 1}}},
             Safe([this, done] {
               Alpha("obj_doorhouse_lock", 0);
               Alpha("anm_doorhouse_use_seagull", 1);
               Sequence("anm_doorhouse_use_seagull", done);
             }));
      },
      [this] { CloseSubRoom(); });
}

void mg_pier::clk_anchor() {
  // The anchor has to be placed before it can be pulled.
  if (!Done("use_anchor")) return;
  ClickAction("clk_anchor", "aud_clk_anchor", [this](rt::Callback done) {
    Keys("spr_store_chest_anchor", rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.9, 0.9}}, {0.3, 0, {1, 1}}},
         Safe([this, done] {
           Fade("anm_store_chest_touch", 1, 0, 0.5);
           // The closed chest fades out as the open one fades in. Only this fade gets done, so the
           // action ends once.
           Fade("spr_store_chest_open", 0, 1, 0.5, done);
         }));
  });
}

// ------------------------------------------------------------------------------ touch places

void mg_pier::Remark(const std::string& text, const std::string& sound, const std::string& anim,
                     std::function<void()> before, std::function<void()> after) {
  // Touch decides whether and when the lambda runs, so before is tied to the animation and not to
  // the click itself. Both hooks may be empty.
  Touch(sound, text, anim, [this, anim, before, after](rt::Callback done) {
    if (before) before();
    Sequence(anim, Safe([after, done] {
               // Runs ahead of done, so the scene is back in its resting look before the touch
               // counts as finished.
               if (after) after();
               done();
             }));
  });
}

// Used where a looping idle animation occupies the same spot as the touch animation: the idle one
// is hidden and stopped during the remark, then shown and looped again.
void mg_pier::RemarkSwap(const std::string& text, const std::string& sound, const std::string& touch,
                         const std::string& idle) {
  // The touch's pair is gone with its step: nothing to show.
  if (!Exists(idle)) return;
  Remark(
      text, sound, touch,
      [this, touch, idle] {
        Alpha(touch, 1);
        Alpha(idle, 0);
        R().clock().StopSequence(idle);
      },
      [this, touch, idle] {
        Alpha(touch, 0);
        // The touch object may have been deleted while it played, so it is looked up again before
        // its sequence is stopped.
        if (Exists(touch)) R().clock().StopSequence(touch);
        Alpha(idle, 1);
        Loop(idle);
      });
}

void mg_pier::touch_bench_chest() { Remark("obj_store_use_anchor", "aud_xx_chest_1", "anm_store_chest_touch"); }
// The pelican and the boat's twigs have idle loops, hence RemarkSwap; the other touches play over
// a still picture and use Remark.
void mg_pier::touch_pelican() {
  RemarkSwap("obj_store_use_fish", "aud_xx_pelican", "anm_store_pelican_touch", "anm_store_pelican");
}
void mg_pier::touch_twigs() {
  RemarkSwap("obj_oldboat_use_pruners", "aud_xx_bars", "anm_oldboat_bars_touch", "anm_oldboat_bars");
}
void mg_pier::touch_ants() { Remark("obj_bushes_use_repellentspray", "aud_xx_ants", "anm_bushes_insects_touch"); }
void mg_pier::touch_mech_gear() {
  Remark("obj_strangemechanism_use_gear44", "aud_xx_gear", "anm_strangemechanism_gear_touch");
}
void mg_pier::touch_seagull_lock() {
  Remark("obj_doorhouse_use_seagull22", "aud_xx_fishermandoor", "anm_doorhouse_lock_touch");
}
void mg_pier::touch_bush_chest() {
  Remark("obj_bushes_use_seal", "aud_xx_chest", "anm_bushes_chest_touch", [this] {
    // The seals jog along with the chest. Each track ends on its starting value, -87 for this one
    // and 59 for the next, so repeated touches don't shift them.
    Keys("spr_bushes_seal_1", rt::Prop::Y, {{0, 0, {-87}}, {0.15, 0, {-85}}, {0.3, 0, {-87}}});
    Keys("spr_bushes_seal_2", rt::Prop::X, {{0, 0, {59}}, {0.15, 0, {55}}, {0.3, 0, {59}}});
  });
}
void mg_pier::touch_bush_thorns() { Remark("obj_bushes_use_pruners", "aud_xx_bushes", "anm_bushes_touch_thorn"); }

// ------------------------------------------------------------------------------ scene helpers

void mg_pier::PlayNamed(const std::string& obj, const std::string& seq, rt::Callback done) {
  // A missing animation must not hold the lock: its end comes at once.
  if (!Exists(obj)) {
    R().trace().Warn("[ mg_pier ] no frame animation '" + obj + "' to play");
    // ClickAction and similar callers wait for this call; without it the action would never end.
    if (done) done();
    return;
  }
  R().clock().PlaySequence(obj, seq, false, std::move(done));
}

void mg_pier::Loop(const std::string& obj) {
  // A missing object is skipped quietly, since no caller waits for a loop to end.
  if (Exists(obj)) R().clock().PlaySequence(obj, "play", true);
}

void mg_pier::PierEnv() {
  // Ambience is stopped before the pier's own starts, so that after the bushes the ants' sound
  // doesn't run on beneath it.
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

}  // namespace game
