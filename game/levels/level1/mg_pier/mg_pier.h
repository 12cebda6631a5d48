#pragma once
// `mg_pier`: the pier of chapter 1 ("assets/levels/level1/mg_pier/mod_pier"), a room named like a
// mini-game. Five close-ups (the old boat, the store with the pelican and the chest, the bushes
// with the ants, the thorns and the sealed chest, the fisherman's locked door and the strange
// mechanism), a slingshot shot in the room view, and the gear step that leads into the chapter's
// final mechanism. It keeps no state of its own: the progress flags rebuild the scene at every
// level load. It shows no mini-game buttons and has no skip or reset.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/levels/level1/level1_room.h"

namespace game {

class mg_pier : public level1_room {
 public:
  mg_pier();
  static constexpr const char* kPath = "assets/levels/level1/mg_pier/mod_pier";
  static constexpr const char* kRoom = "mg_pier";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_pier_env";
  static constexpr const char* kAntsEnv = "assets/levels/common/audio/aud_ants_env";
  static constexpr const char* kVideo = "assets/levels/level1/mg_pier/vid_2_water_vision";

  std::string room_objname;

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  // ---- takes (the scene binds them to the objects the player clicks)
  void get_elephant();
  void get_glovecompartmentkey() { TakeAndClose("get_glovecompartmentkey"); }
  void get_cashregisterhandle() { TakeAndClose("get_cashregisterhandle"); }
  void get_bucket() { TakeAndClose("get_bucket"); }
  void get_woodenfigurine() { TakeAndClose("get_woodenfigurine"); }
  void get_gear24() { TakeAndClose("get_gear2"); }
  void get_mysteriouspaper() { TakeAndClose("get_mysteriouspaper"); }
  void get_pioneerspade() { TakeAndClose("get_pioneerspade"); }
  void get_gear44() { TakeAndClose("get_gear4"); }
  // Run by the pier at the end of the boat's pruners and bucket uses.
  void get_bars() { TakeAndClose("get_bars"); }
  void get_bucketwithwater();

  // ---- drops of the items
  void use_pruners(const rt::Pointer& p);
  void use_fishingrod(const rt::Pointer& p);
  void use_bucket(const rt::Pointer& p);
  void use_anchor(const rt::Pointer& p);
  void use_fish(const rt::Pointer& p);
  void use_seal1(const rt::Pointer&) { UseSeal(1); }
  void use_seal2(const rt::Pointer&) { UseSeal(2); }
  void use_repellentspray(const rt::Pointer& p);
  void use_seagull22(const rt::Pointer& p);
  void use_gear44(const rt::Pointer& p);
  void use_slingshot(const rt::Pointer& p);

  // ---- clicks
  void clk_pierfirst();
  void opn_store();
  void clk_seagull();
  void clk_anchor();
  // The boat's note: the small note opens it, a click on it closes it.
  void show_boat_note();
  void hide_note();

  // ---- touch places
  void touch_bench_chest();
  void touch_pelican();
  void touch_twigs();
  void touch_ants();
  void touch_mech_gear();
  void touch_seagull_lock();
  void touch_bush_chest();
  void touch_bush_thorns();

  // A close-up whose every take is done.
  bool Emptied(const std::string& zz) const;

 private:
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitClicks();
  void opn_pier();

  // The room-view gate of a close-up ("zz_store" gives "gzz_pier_store").
  static std::string GateOf(const std::string& zz);
  // The gate of a close-up once it leads there (the first click, for the store the pelican too);
  // "" before.
  std::string LiveGate(const std::string& zz) const;
  void TakeAndClose(const std::string& element);
  void TakeEnd(const std::string& element);
  // The phase keys of a use ("use_pruners_inv1" ...): the pier's two pruners uses and its
  // slingshot use carry keys of their own.
  struct Phases {
    std::string inv, beg, end;
  };
  static Phases PhasesOf(const std::string& prefix, const std::string& n = "");
  // Under the element: beg, inv ("instant"), end; under each phase key its own handler.
  void RegisterUse(const std::string& element, const Phases& keys, std::function<void()> inv, std::function<void()> beg,
                   std::function<void()> end);
  // What follows a use's animation: after the lock is off, right after the element is marked done,
  // and after its end key.
  struct UseHooks {
    std::function<void()> unlocked, marked, after;
  };
  // Plays a use under its own phase keys: inv and beg, the lock and sound, `play` until it calls
  // its end; then the lock off, the element done and its end key, with the hooks between.
  void PierUse(const std::string& element, const Phases& keys, const std::string& sound,
               std::function<void(rt::Callback)> play, UseHooks hooks = {});
  // The drop test of a use in one close-up; true when it may play.
  bool DropPlays(const std::string& item, const std::string& zz, const std::string& place, bool ready);
  void UseSeal(int n);
  void ChestOpens();
  void GearInsert(rt::Callback done);
  void SlingshotShot(rt::Callback done);
  void StoreGateOpens();
  // A remark of an obstacle: `before` as it starts, `after` when its animation has ended.
  void Remark(const std::string& text, const std::string& sound, const std::string& anim,
              std::function<void()> before = {}, std::function<void()> after = {});
  void RemarkSwap(const std::string& text, const std::string& sound, const std::string& touch, const std::string& idle);
  // A frame animation's named sequence (a missing object ends at once).
  void PlayNamed(const std::string& obj, const std::string& seq, rt::Callback done = {});
  void Loop(const std::string& obj);
  void PierEnv();

  // Steps under way: a second start during the animation plays nothing twice.
  std::set<std::string> running_;
};

// Registers the pier.
void RegisterLevel1Pier(rt::ModuleRegistry& registry);

}  // namespace game
