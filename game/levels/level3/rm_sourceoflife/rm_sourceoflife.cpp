/*
 * Runs the spring room from its set-up to its exit. Init resets the passing state and registers
 * the subscribers and drops, PreOpen dresses the scene from the saved progress, Open plays the
 * first visit's video and moves on to the fight, and PreClose undoes what would outlast the room.
 * The saved record decides what is shown, while the members hold just what is under way: the
 * video, the shaking glasses and the touches whose end is still owed. The subscribers from Init
 * must be in place before a step raises its event.
 */
#include "game/levels/level3/rm_sourceoflife/rm_sourceoflife.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/widget.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kHidingZz = "zz_hidingplace";
constexpr const char* kGuardsEnd = "obj_sourceoflife_guards_end";
constexpr const char* kGlassesPlace = "obj_sourceoflife_use_mysteryglasses";
constexpr const char* kTimer = "tmr_sourceoflife_timer";
constexpr const char* kBoxTouch = "anm_hidingplace_box_touch";
constexpr const char* kFlowerTouch = "anm_sourceoflife_flower_touch";
constexpr const char* kFragment2 = "spr_spring2_picturefragment24";
constexpr const char* kIris2 = "anm_sourceoflife_iris_2";
constexpr const char* kSpring2Zz = "zz_spring2";
const char* const kBlockedByFight[] = {"rm_wingswishstreet", "rm_agonianhome", "rm_infrontoftower", "rm_vitalitytower",
                                       "rm_kingsroad"};
}  // namespace

rm_sourceoflife::rm_sourceoflife() : chapter_room(kRoom, kAudio) {}

void rm_sourceoflife::Bind(rt::Bindings& b) {
  b.Add("get_crownamulet2", &rm_sourceoflife::get_crownamulet2);
  b.Add("get_bagofchemicals", &rm_sourceoflife::get_bagofchemicals);
  b.Add("get_pliers", &rm_sourceoflife::get_pliers);
  b.Add("get_silverpollen", &rm_sourceoflife::get_silverpollen);
  // The bound name and the progress element differ here: this one works on "get_picturefragment2",
  // and `get_moonflower44` works on "get_moonflower4".
  b.Add("get_picturefragment24", &rm_sourceoflife::get_picturefragment24);
  b.Add("get_livingwatercapsule", &rm_sourceoflife::get_livingwatercapsule);
  b.Add("get_moonflower44", &rm_sourceoflife::get_moonflower44);
  b.Add("get_collectable", &rm_sourceoflife::get_collectable);
  b.Add("use_clubsamulet", &rm_sourceoflife::use_clubsamulet);
  b.Add("use_rubbergloves", &rm_sourceoflife::use_rubbergloves);
  b.Add("use_neonlamp", &rm_sourceoflife::use_neonlamp);
  b.Add("use_purifyingpotion", &rm_sourceoflife::use_purifyingpotion);
  b.Add("use_mysteryglasses", &rm_sourceoflife::use_mysteryglasses);
  b.Add("clk_removebushes1", &rm_sourceoflife::clk_removebushes1);
  b.Add("clk_removebushes2", &rm_sourceoflife::clk_removebushes2);
  b.Add("clk_openedbox", &rm_sourceoflife::clk_openedbox);
  b.Add("touch_card_box", &rm_sourceoflife::touch_card_box);
  b.Add("touch_flower", &rm_sourceoflife::touch_flower);
}

// ------------------------------------------------------------------------------ life

void rm_sourceoflife::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& hiding = sub->Define(kHidingZz);
  hiding.Close = Safe([this] { cmn().HideNote(0); });
}

void rm_sourceoflife::Init() {
  // Passing state starts afresh, so a video that was cut off cannot block the next first visit.
  // Pending touch ends are dropped here without being run; PreClose is the place that runs them.
  lense_pos = 0;
  first_visit_ = false;
  purifying_ = false;
  touch_ends_.clear();
  Init_Subroom();
  InitTakes();
  InitUses();
  InitClicks();
  cmn().AddSubscriber("opn_sourceoflife", Safe([this] {
                        MapOpen();
                        if (auto* map = Mod<MapRoomsApi>("int_map_impl"))
                          for (const char* r : kBlockedByFight) map->BlockRoom(r);
                      }));
  // Items declared by the inventory's scene whose drops this room takes.
  BindDrop("inv_clubsamulet", [this] { use_clubsamulet(); });
  // The drops enter the same methods that Bind registers, so both ways in pass the same checks.
  BindDrop("inv_purifyingpotion", [this] { use_purifyingpotion(); });
  BindDrop(kGlasses, [this] { use_mysteryglasses(); });
}

void rm_sourceoflife::PreOpen() {
  // Until the fight is won the room node is coloured (0, 0, 0), which is black; afterwards it gets
  // (1, 1, 1).
  const bool fought = Done("win_fight");
  O(Room()).SetColor(fought ? 1 : 0, fought ? 1 : 0, fought ? 1 : 0);
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // This lock is paired with the Lock(0) in opn_sourceoflife, reached through Open. Both sides
  // test the same element, so keep the two conditions alike or the screen stays locked.
  if (!Done("opn_sourceoflife")) cmn().Lock(1);
  SetFragmentHint();
  if (Done("get_mysteryglasses") && !Done("use_mysteryglasses")) StartJiggle();
  if (!fought && FightStage() == 5) Alpha(kGuardsEnd, 1);
  if (cmn().IsCollectableAvailible(kStatuette)) MorphStatuette(kStatuette);
  // The potion's step starts this sequence when its video ends; a later visit has to start it
  // again.
  if (Done("use_purifyingpotion") && Exists(kIris2)) R().clock().PlaySequence(kIris2, "", true);
}

void rm_sourceoflife::Open() { opn_sourceoflife(); }

void rm_sourceoflife::PreClose() {
  StopJiggle();
  // Nothing of this room waits in the next one.
  while (!touch_ends_.empty()) {
    // A copy: ending the touch erases the entry that holds its name.
    const std::string anim = touch_ends_.begin()->first;
    // EndTouch erases the entry it is given, and that is what brings this loop to its end.
    EndTouch(anim);
  }
}

// The fight's current stage from its saved record (1 to 6, 6 once won); a damaged record is traced
// and read as the fight's start.
int rm_sourceoflife::FightStage() const {
  const rt::Value& rec = rt::At(rt::At(rt::At(State(), "progress"), "std"), "win_fight");
  if (!rec.is_object() || !rec.contains("stage")) return 1;
  const rt::Value& stage = rt::At(rec, "stage");
  // The stage is the first element of a pair: a pair beginning with 5 gives 5. One beginning with
  // 7, or an array of one element, gives no value and takes the warning path. A record without a
  // stage was already read as 1, without a warning.
  const std::optional<int> current =
      stage.is_array() && stage.size() == 2 ? rt::ReadInt(stage[0], 1, 6) : std::optional<int>{};
  if (!current) {
    R().trace().Warn("[ rm_sourceoflife ] damaged stage of win_fight " + stage.dump() + ": read as its start");
    return 1;
  }
  return *current;
}

// The guards' attack, then straight into the fight. Runs once: a second entry during the video
// (or after it) starts nothing.
void rm_sourceoflife::opn_sourceoflife() {
  if (Done("opn_sourceoflife")) return;
  // The entry's lock goes in any case: the video covers the screen from here on.
  cmn().Lock(0);
  if (first_visit_) return;
  first_visit_ = true;
  cmn().PlayFullscreenVideo(kAttackVideo, Safe([this] {
                              // The flag is cleared on the first run, so a second call of this
                              // callback does nothing.
                              if (!first_visit_ || Done("opn_sourceoflife")) return;
                              first_visit_ = false;
                              // The element is marked done before its handler is called, so
                              // subscribers that ask Done get the new answer.
                              cmn().SetEventDone("opn_sourceoflife");
                              cmn().CallEventHandler("opn_sourceoflife");
                              cmn().GotoRoom("ho_fight");
                              cmn().ShowBbt("sourceoflife_open");
                            }),
                            kAudio + std::string("aud_guardsattack_mus"), kAudio + std::string("aud_guardsattack_voc"));
}

// The fragment's record follows it: into the second spring once the scene in troubled water is
// won, gone while it cannot be reached.
void rm_sourceoflife::SetFragmentHint() {
  const std::string fragment = "get_picturefragment2";
  // The win is tested first because the gloves and the lamp are used by then too, and the second
  // branch would erase a fragment that can be reached. Between their use and the win the first
  // spring's gate is gone, so the hint goes. Before that, the entry made by InitTakes stands.
  if (Done("win_introubledwater")) {
    hint_record h;
    h.type = "get";
    h.get_obj = kFragment2;
    h.room = Room();
    h.zz = kSpring2Zz;
    h.zz_gate = kSpring2Gate;
    game().hint[fragment] = h;
  } else if (Done("use_neonlamp") && Done("use_rubbergloves")) {
    game().hint.erase(fragment);
  }
}

// ------------------------------------------------------------------------------ the glasses

void rm_sourceoflife::StartJiggle() {
  // Must come before the early return: use_mysteryglasses refuses the glasses while this place
  // takes no input.
  Input(kGlassesPlace, true);
  if (!Exists(kGlasses)) return;
  // Read before the shake begins, since the keys below and the later return to rest are both
  // measured from this y.
  lense_pos = O(kGlasses).Y();
  static constexpr double kX[] = {0, 3, -3, 3, -3, 0, 3, -3, 3, -3, 0};
  static constexpr double kDy[] = {0, 2, 4, 6, 8, 10, 8, 6, 4, 2, 0};
  std::vector<rt::Key> keys;
  // Eleven keys 0.1 apart make a shake of one second. With a resting y of 50, key 1 is (3, 48),
  // key 5 the top at (0, 40), and key 10 is (0, 50) again, equal to key 0, so a repeat joins
  // without a jump.
  for (int k = 0; k < 11; ++k) keys.push_back({0.1 * k, 0, {kX[k], lense_pos - kDy[k]}});
  O(kGlasses).Animate(rt::Prop::Pos, std::move(keys), {}, true);
  if (auto* bar = Mod<int_inventory>("int_inventory")) bar->Show(true);
}

void rm_sourceoflife::StopJiggle() {
  // The inventory's delayed start of the jiggle goes with the room.
  if (Exists(kTimer)) O(kTimer).TimerStop();
  // The same condition starts the shake in PreOpen; outside it there is nothing to put back, and
  // use_mysteryglasses has already set the used glasses at rest.
  if (!Done("get_mysteryglasses") || Done("use_mysteryglasses")) return;
  const double y_end = lense_pos;
  lense_pos = 0;
  if (auto* bar = Mod<int_inventory>("int_inventory")) bar->Hide(false);
  if (!Exists(kGlasses)) return;
  rt::Obj glasses = O(kGlasses);
  glasses.StopAnim(rt::Prop::Pos);
  // The first key is wherever the shake stopped, so the glasses glide to x 0 and their resting y
  // in 0.1 seconds and do not jump.
  glasses.Animate(rt::Prop::Pos, {{0, 0, {glasses.X(), glasses.Y()}}, {0.1, 0, {0, y_end}}});
}

// ------------------------------------------------------------------------------ touches

void rm_sourceoflife::TouchWith(const std::string& sound, const std::string& bbt, const std::string& anim) {
  Touch(sound, bbt, anim, [this, anim](rt::Callback end) {
    // Stored before the sequence starts, so that its end finds the entry however soon it comes.
    touch_ends_[anim] = std::move(end);
    Sequence(anim, Safe([this, anim] { EndTouch(anim); }));
  });
}

void rm_sourceoflife::EndTouch(const std::string& anim) {
  auto it = touch_ends_.find(anim);
  if (it == touch_ends_.end()) return;
  // The callback is taken out and the entry erased before anything else runs. If stopping the
  // sequence leads back into this method, the lookup fails and the lock is released once.
  rt::Callback end = std::move(it->second);
  touch_ends_.erase(it);
  if (Exists(anim)) R().clock().StopSequence(anim);
  if (end) end();
}

void rm_sourceoflife::touch_card_box() { TouchWith("aud_xx_case", "obj_hidingplace_use_clubsamulet", kBoxTouch); }

void rm_sourceoflife::touch_flower() {
  TouchWith("assets/levels/level3/rm_wingswishstreet/audio/aud_xx_blue_flower", "obj_sourceoflife_use_moonsickle",
            kFlowerTouch);
}

void rm_sourceoflife::get_collectable() { cmn().GetCollectable(kStatuette); }

}  // namespace game
