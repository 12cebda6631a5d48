/*
 * Runs the room where the chapter opens: an intro video on the first entry, then the office door
 * and the glass case with their takes, item drops and clicks. Init registers each element under
 * its name, with its hint and the callbacks that change the scene. The handlers listed in Bind
 * later pass the same name to Take, UseAction or ClickAction, so the two spellings must agree.
 * Progress is read back through Done, and the elements unlock one another: a finished step gives
 * input to the object that the next one needs.
 */
#include "game/levels/level4/rm_lvl4throneroom/rm_lvl4throneroom.h"

#include <algorithm>

#include "game/interface/interface_impl.h"
#include "game/levels/level4/rm_kingspath/rm_kingspath.h"
#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kDoor = "zz_officedoor";
constexpr const char* kCase = "zz_glasscase";
constexpr const char* kLockpickPlace = "obj_officedoor_use_lockpick";
constexpr const char* kScrewdriverPlace = "obj_glasscase_use_lvl4screwdriver";
constexpr const char* kLilyPlace = "obj_glasscase_use_fleurdelis";
constexpr const char* kLily = "obj_glasscase_lily";
constexpr const char* kLilyClick = "obj_glasscase_clk_fleurdelis";
constexpr const char* kBox = "obj_glasscase_little_box";
constexpr const char* kCoatOfArms = "spr_glasscase_royalcoatofarms1";
constexpr const char* kCaseTouch = "anm_glasscase_case_touch";
constexpr const char* kCaseTouchStaff = "anm_glasscase_case_touch_2";
constexpr const char* kTakeCrystal = "aud_takecrystal";
constexpr const char* kIntroMusic = "assets/levels/level4/rm_lvl4throneroom/audio/aud_lvl4intro_mus";
constexpr const char* kIntroVoice = "assets/levels/level4/rm_lvl4throneroom/audio/aud_lvl4intro_voc";
// Everything the glass case holds; its gate goes with the last of them.
const char* const kCaseTakes[] = {"get_preciousstaff", "get_lvl4matches", "get_royalcoatofarms1",
                                  "get_lvl4gear3",     "get_deskhandle",  "get_lvl4lamp2"};

rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }

// The mitten's three places: its element, room, close-up, gate, place and take animation.
struct MittenPlace {
  const char* element;
  const char* room;
  const char* zz;
  const char* gate;
  const char* place;
  const char* anim;
};
// The order is fixed by number: place n is entry n - 1 here and in mitten_beg, MittenAt picks the
// lamp part by the same n, and use_mitten treats 3 as the last try. A new or moved entry must be
// changed in those places too.
const MittenPlace kMitten[] = {
    {"use_mittencase", rm_lvl4throneroom::kRoom, kCase, rm_lvl4throneroom::kCaseGate, "obj_glasscase_use_mitten",
     "anm_glasscase_lamp_get"},
    {"use_mittenchair", "rm_study", "zz_lvl4armchair", "gzz_study_lvl4armchair", "obj_lvl4armchair_use_mitten",
     "anm_lvl4armchair_lamp_get"},
    {"use_mittenking", rm_kingspath::kRoom, "zz_kingstatue", rm_kingspath::kStatueGate, "obj_kingstatue_use_mitten",
     "anm_kingstatue_use_mitten"},
};
// Builds names such as "use_mitten_beg2" from "beg" and 2. InitUses registers callbacks under
// these names and MittenAt asks for them, so both go through this function.
std::string MittenKey(const char* phase, int n) { return std::string("use_mitten_") + phase + std::to_string(n); }

// Calls a handler that another module lists in its binding table (a room this one has no header
// of); traced when that module or handler is missing.
void CallBound(GameModule& self, const std::string& module, const std::string& handler) {
  if (rt::Module* m = self.R().modules().Get(module)) {
    rt::Bindings table(*m);
    // The module fills a table made just for this call, so the handler is found under the name the
    // module itself gives it. The handler gets a default Pointer, since no pointer event led here.
    m->Bind(table);
    if (const rt::Handler* fn = table.Find(handler)) {
      (*fn)(rt::Pointer{});
      return;
    }
  }
  self.R().trace().Warn("[ rm_lvl4throneroom ] no handler " + handler + " of " + module);
}
}  // namespace

rm_lvl4throneroom::rm_lvl4throneroom() : chapter_room(kRoom, kAudio) {}

// Two handler names differ from the elements they take: get_lvl4gear33 takes get_lvl4gear3, and
// get_lvl4lamp23 takes get_lvl4lamp2. Done and the hints use the element names.
void rm_lvl4throneroom::Bind(rt::Bindings& b) {
  b.Add("use_lockpick", &rm_lvl4throneroom::use_lockpick);
  b.Add("use_lvl4screwdriver", &rm_lvl4throneroom::use_lvl4screwdriver);
  b.Add("use_fleurdelis", &rm_lvl4throneroom::use_fleurdelis);
  b.Add("use_mitten", &rm_lvl4throneroom::use_mitten);
  b.Add("get_royalnecklace", &rm_lvl4throneroom::get_royalnecklace);
  b.Add("get_preciousstaff", &rm_lvl4throneroom::get_preciousstaff);
  b.Add("get_lvl4matches", &rm_lvl4throneroom::get_lvl4matches);
  b.Add("get_royalcoatofarms1", &rm_lvl4throneroom::get_royalcoatofarms1);
  b.Add("get_lvl4gear33", &rm_lvl4throneroom::get_lvl4gear33);
  b.Add("get_deskhandle", &rm_lvl4throneroom::get_deskhandle);
  b.Add("get_lvl4lamp23", &rm_lvl4throneroom::get_lvl4lamp23);
  b.Add("clk_fleurdelis", &rm_lvl4throneroom::clk_fleurdelis);
  b.Add("clk_little_box", &rm_lvl4throneroom::clk_little_box);
  b.Add("touch_lamp", &rm_lvl4throneroom::touch_lamp);
  b.Add("touch_plate", &rm_lvl4throneroom::touch_plate);
  b.Add("touch_case_cover", &rm_lvl4throneroom::touch_case_cover);
}

// ------------------------------------------------------------------------------ life

void rm_lvl4throneroom::Init() {
  intro_running_ = false;
  InitTakes();
  InitUses();
  // IntroEnded calls this event before it calls ShowGlobalTask, so the task number is set ahead of
  // the request to show it.
  cmn().AddSubscriber("beg_level4", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
  // The lockpick comes out of the hairpin, an item of the inventory's own scene.
  BindDrop("inv_lockpick", [this] { use_lockpick(); });
}

void rm_lvl4throneroom::Load() {
  // A player who turned the tutorials off sees none of this chapter's; only records the chapter
  // keeps are written.
  if (!State().value("lvl1_tutor_skip", false)) return;
  // The list works as a filter: a tutorial missing from it is passed over. With tutor_27 and
  // tutor_29 listed, tutor_28 gets no done mark.
  const std::vector<std::string>& names = game().progress_names;
  rt::Value& ext = State()["progress"]["ext"];
  for (const char* t : {"tutor_27", "tutor_28", "tutor_29"})
    if (std::find(names.begin(), names.end(), t) != names.end()) ext[t]["done"] = 1;
}

void rm_lvl4throneroom::PreOpen() {
  // The dark start is undone by LightAfterFirstVisit in IntroEnded. Open marks beg_level4 done, so
  // the test has to run here, before Open.
  if (!Done("beg_level4")) DarkFirstVisit();
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

void rm_lvl4throneroom::Open() { opn_lvl4throneroom(); }

void rm_lvl4throneroom::opn_lvl4throneroom() {
  if (Done("beg_level4")) return;
  // The event is marked before the video starts, so a later Open returns at once and the intro is
  // not played again.
  cmn().SetEventDone("beg_level4");
  cmn().Lock(0);
  // This must be set before the video is started: IntroEnded returns without doing anything while
  // the flag is down.
  intro_running_ = true;
  cmn().PlayFullscreenVideo(kIntro, Safe([this] { IntroEnded(); }), kIntroMusic, kIntroVoice);
}

void rm_lvl4throneroom::IntroEnded() {
  // The video's end and its skip both come here; the chapter begins once.
  if (!intro_running_) return;
  intro_running_ = false;
  LightAfterFirstVisit();
  cmn().ShowBbt("lvl4throneroom_open");
  cmn().CallEventHandler("beg_level4");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().PlayAudio("mus", kMusic, false);
}

// ------------------------------------------------------------------------------ takes

bool rm_lvl4throneroom::CaseSpent() const {
  // The list holds element names, not handler names. The necklace is absent from it because it
  // hangs at the door and has no bearing on the case.
  return std::all_of(std::begin(kCaseTakes), std::end(kCaseTakes), [this](const char* e) { return Done(e); });
}

void rm_lvl4throneroom::InitTakes() {
  // The six case takes share this rule, so the player may empty the case in whatever order: with
  // five of them done it does nothing, with six it deletes the gate. The callbacks hold it by
  // value because they outlive this method.
  auto case_rule = [this] {
    if (CaseSpent()) R().scene().Delete(kCaseGate);
  };
  AddHint("get_royalnecklace", "get", kDoor, kDoorGate, "spr_officedoor_royalnecklace");
  AddTake("get_royalnecklace", "spr_officedoor_royalnecklace", [this] {
    Del({"gfx_officedoor_royalnecklace", "spr_officedoor_royalnecklace_sh", "spr_officedoor_royalnecklace_bl",
         "spr_lvl4throneroom_door_necklace"});
    // The necklace hung over the lock: the lockpick reaches it only now, so the door's gate,
    // which the lockpick deletes, can no longer take the necklace with it.
    Input(kLockpickPlace);
  });
  AddHint("get_preciousstaff", "get", kCase, kCaseGate, "spr_glasscase_preciousstaff");
  AddTake("get_preciousstaff", "spr_glasscase_preciousstaff", [this, case_rule] {
    // The cover has two touch animations, one for the time before this take and one for after.
    // touch_case_cover chooses between them by Done("get_preciousstaff"), so the swap here and the
    // choice there must stay in step.
    Del({"gfx_glasscase_preciousstaff", kCaseTouchStaff, "spr_lvl4throneroom_case_staff"});
    // The cover's touch takes clicks only once it shows.
    Alpha(kCaseTouch, 1);
    Input(kCaseTouch);
    case_rule();
  });
  AddHint("get_lvl4matches", "get", kCase, kCaseGate, "spr_glasscase_lvl4matches");
  AddTake(
      "get_lvl4matches", "spr_glasscase_lvl4matches",
      [this, case_rule] {
        Del({"gfx_glasscase_lvl4matches", "spr_glasscase_lvl4matches_sh", "spr_lvl4throneroom_matches"});
        case_rule();
      },
      [this] { Alpha("inv_firelesscandle_star_light", 1); });
  AddHint("get_royalcoatofarms1", "get", kCase, kCaseGate, kCoatOfArms);
  AddTake(
      "get_royalcoatofarms1", kCoatOfArms,
      [this, case_rule] {
        // The box over the coat of arms goes with it. clk_little_box tests that both objects
        // exist, so a call after this take does nothing.
        Del({"gfx_glasscase_royalcoatofarms1", "spr_glasscase_royalcoatofarms1_sh", "spr_lvl4throneroom_amulet", kBox});
        case_rule();
      },
      [this] { MapTask(); });
  AddHint("get_lvl4gear3", "get", kCase, kCaseGate, "spr_glasscase_lvl4gear33");
  // This form names the inventory item apart from the element: the element is get_lvl4gear3, the
  // item inv_lvl4gear. The last callback hands over part 3 through GetMultyObject.
  AddTake(
      "get_lvl4gear3", "inv_lvl4gear", "spr_glasscase_lvl4gear33",
      [this, case_rule] {
        Del({"gfx_glasscase_lvl4gear33", "spr_glasscase_lvl4gear33_sh", "spr_lvl4throneroom_gear"});
        case_rule();
      },
      [this] {
        MapTask();
        // The star is lit here only if this part completes the set. With part 1 done and part 2
        // still missing, this take leaves it alone.
        if (Done("get_lvl4gear1") && Done("get_lvl4gear2")) Alpha("inv_splitpart_star_light", 1);
      },
      [this] { cmn().GetMultyObject("lvl4gear", 3); });
  AddHint("get_deskhandle", "get", kCase, kCaseGate, "spr_glasscase_deskhandle");
  AddTake("get_deskhandle", "spr_glasscase_deskhandle", [this, case_rule] {
    Del({"gfx_glasscase_deskhandle", "spr_glasscase_deskhandle_sh", "spr_lvl4throneroom_handle"});
    case_rule();
  });
  AddHint("get_lvl4lamp2", "get", kCase, kCaseGate, "spr_glasscase_lvl4lamp23");
  AddTake(
      "get_lvl4lamp2", "inv_lvl4lamp", "spr_glasscase_lvl4lamp23",
      [this, case_rule] {
        Del({"gfx_glasscase_lvl4lamp23", "spr_lvl4throneroom_lamp"});
        case_rule();
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("lvl4lamp", 3); });
}

void rm_lvl4throneroom::TakeFromCase(const std::string& element) {
  // Take is tested first, so a call in which it returns false cannot close the close-up, even when
  // the case is already empty.
  if (Take(element) && CaseSpent()) CloseSubRoom();
}

void rm_lvl4throneroom::get_royalnecklace() { Take("get_royalnecklace"); }

void rm_lvl4throneroom::get_preciousstaff() {
  // The test is needed here because the sprite is made visible before Take is called: without it,
  // a repeated call would touch the sprite of an item already taken.
  if (Done("get_preciousstaff")) return;
  Alpha("spr_glasscase_preciousstaff", 1);
  TakeFromCase("get_preciousstaff");
}

void rm_lvl4throneroom::get_lvl4matches() { TakeFromCase("get_lvl4matches"); }
void rm_lvl4throneroom::get_royalcoatofarms1() { TakeFromCase("get_royalcoatofarms1"); }
void rm_lvl4throneroom::get_lvl4gear33() { TakeFromCase("get_lvl4gear3"); }
void rm_lvl4throneroom::get_deskhandle() { TakeFromCase("get_deskhandle"); }

void rm_lvl4throneroom::get_lvl4lamp23() {
  if (Done("get_lvl4lamp2")) return;
  // MittenAt calls this handler after the use at the case. The callbacks of that use delete the
  // lamp's animations, so the lamp's own sprite is shown here for the take.
  Alpha("spr_glasscase_lvl4lamp23", 1);
  TakeFromCase("get_lvl4lamp2");
}

// ------------------------------------------------------------------------------ uses

void rm_lvl4throneroom::InitUses() {
  AddHint("use_lockpick", "use", kDoor, kDoorGate, kLockpickPlace, "inv_lockpick");
  // In the uses below, the first callback removes the drop place when the use begins, so the item
  // can't be dropped there twice; the second leaves the scene as it should look after the
  // animation.
  AddUse(
      "use_lockpick", [this] { Del({kLockpickPlace}); },
      [this] {
        // The lock's gate replaces the door's: the close-up is finished, and from now on the way
        // leads to the lock itself.
        On(kDoorlockGate);
        Alpha(kDoorlockGate, 1);
        Del({kDoorGate});
      });
  AddHint("use_lvl4screwdriver", "use", kCase, kCaseGate, kScrewdriverPlace, "inv_lvl4screwdriver");
  AddUse(
      "use_lvl4screwdriver",
      [this] {
        Del({kScrewdriverPlace, "anm_glasscase_touch_plate"});
      },
      [this] {
        // First link of a chain: the screwdriver gives the box its input, a click on the box in
        // clk_little_box gives the coat of arms its input, and then that can be taken.
        Input(kBox);
        Del({"anm_glasscase_use_screwdriver", "spr_lvl4throneroom_case_cover_1"});
      });
  AddHint("use_fleurdelis", "use", kCase, kCaseGate, kLilyPlace, "inv_fleurdelis");
  AddUse(
      "use_fleurdelis", [this] { Del({kLilyPlace}); },
      [this] {
        Alpha(kLily, 1);
        // With the lily in its slot, the next step is a click on it. clk_fleurdelis checks
        // Done("use_fleurdelis") as well, so a click before this use has no effect.
        Input(kLilyClick);
        Alpha("spr_lvl4throneroom_case_lily", 1);
      });

  // The mitten leaves the bar with the last of its three uses, in whatever order they come.
  const std::vector<std::vector<const char*>> mitten_beg = {
      {"obj_glasscase_use_mitten", "anm_glasscase_lamp"},
      {"obj_lvl4armchair_use_mitten", "anm_lvl4armchair_lamp_touch", "anm_lvl4armchair_lamp",
       "gfx_lvl4armchair_lvl4lamp13"},
      {"obj_kingstatue_use_mitten", "anm_kingstatue_lamp", "anm_kingstatue_lamp_touch"}};
  for (int n = 1; n <= 3; ++n) {
    const MittenPlace& m = kMitten[n - 1];
    AddHint(m.element, "use", m.zz, m.gate, m.place, "inv_mitten");
    // AddHint is not told a room, so it is set afterwards in the record: places 2 and 3 lie
    // outside this room.
    game().hint[m.element].room = m.room;
    // This use is left out of the test, so the result does not depend on whether it is already
    // marked done. For n = 3 with places 1 and 2 done the mitten is removed; for n = 1 with only
    // place 2 done, k = 3 stops the loop and it stays.
    auto inv = [this, n] {
      for (int k = 1; k <= 3; ++k)
        if (k != n && !Done(kMitten[k - 1].element)) return;
      RemoveItem("inv_mitten");
    };
    // The list is copied into the callback because mitten_beg is local to this method and is gone
    // by the time the callback runs.
    auto beg = [this, names = mitten_beg[n - 1]] {
      for (const char* o : names) R().scene().Delete(o);
    };
    auto end = [this, anim = std::string(m.anim)] { R().scene().Delete(anim); };
    // MittenAt passes the same four names in the same order, the last one empty. A change to one
    // list must be made in the other.
    AddUseAt(m.element, m.room, {MittenKey("inv", n), MittenKey("beg", n), MittenKey("end", n), ""}, inv, beg, end);
  }

  AddHint("clk_fleurdelis", "click", kCase, kCaseGate, kLilyClick);
  AddClick("clk_fleurdelis", [this] {
    Del({kLilyClick});
    // The gear and the desk handle receive their input here, since they lie behind the glass that
    // this click opens.
    Input("spr_glasscase_lvl4gear33");
    Input("spr_glasscase_deskhandle");
    // These are the end values of the fades in clk_fleurdelis: the second glass is fully shown,
    // and the objects that faded to 0 are deleted.
    Alpha("spr_glasscase_glass_2", 1);
    Alpha("spr_lvl4throneroom_case_open", 1);
    Del({kCaseTouch, "spr_glasscase_glass_1", "spr_glasscase_glass_lock", "spr_glasscase_glass_lock_sh_1",
         "spr_glasscase_glass_lock_sh_2", "spr_lvl4throneroom_case_cover_2", "spr_lvl4throneroom_case_cover_3",
         "spr_lvl4throneroom_case_slot"});
  });
}

void rm_lvl4throneroom::use_lockpick() {
  // The last argument holds the lockpick back until the necklace is taken; finishing the use
  // sooner would delete the door's gate with the necklace still behind it.
  if (Dropped("inv_lockpick", kDoorGate, kDoor, kLockpickPlace, Done("get_royalnecklace")) != DropAt::Place) return;
  UseAction(
      "use_lockpick", "aud_useharpin",
      [this](rt::Callback done) {
        Alpha("anm_officedoor_use_lockpick", 1);
        Sequence("anm_officedoor_use_lockpick", std::move(done));
      },
      [this] {
        // The close-up belongs to this room, so it is closed before the game moves on to
        // mg_doorlock.
        CloseSubRoom();
        cmn().GotoRoom("mg_doorlock");
      });
}

void rm_lvl4throneroom::use_lvl4screwdriver() {
  if (Dropped("inv_lvl4screwdriver", kCaseGate, kCase, kScrewdriverPlace, true) != DropAt::Place) return;
  UseAction("use_lvl4screwdriver", "aud_usescrewdriwer", [this](rt::Callback done) {
    Alpha("anm_glasscase_use_screwdriver", 1);
    Sequence("anm_glasscase_use_screwdriver", std::move(done));
  });
}

void rm_lvl4throneroom::use_fleurdelis() {
  if (Dropped("inv_fleurdelis", kCaseGate, kCase, kLilyPlace, true) != DropAt::Place) return;
  UseAction("use_fleurdelis", "aud_fleurdelis", [this](rt::Callback done) { Fade(kLily, 0, 1, 0.3, std::move(done)); });
}

void rm_lvl4throneroom::use_mitten() {
  for (int n = 1; n <= 3; ++n) {
    const MittenPlace& m = kMitten[n - 1];
    // One item has three possible places, so they are tried in turn. Gate or Place ends the
    // search, and Wrong passes on to the next. The last argument is true just for n = 3, when no
    // further place is left to try.
    switch (Dropped("inv_mitten", m.gate, m.zz, m.place, true, n == 3)) {
      case DropAt::Gate:
        return;
      case DropAt::Place:
        MittenAt(n, m.element, m.anim);
        return;
      case DropAt::Wrong:
        break;
    }
  }
}

void rm_lvl4throneroom::MittenAt(int n, const std::string& element, const std::string& anim) {
  UseAction(
      element, {MittenKey("inv", n), MittenKey("beg", n), MittenKey("end", n), ""}, kTakeCrystal,
      [this, anim](rt::Callback done) {
        Alpha(anim, 1);
        Sequence(anim, std::move(done));
      },
      [this, n] {
        // Each place's lamp part is taken by the room it lies in.
        if (n == 1) get_lvl4lamp23();
        else if (n == 2) CallBound(*this, "rm_study", "get_lvl4lamp13");
        else if (auto* path = Mod<rm_kingspath>(rm_kingspath::kRoom)) path->get_lvl4lamp33();
      });
}

// ------------------------------------------------------------------------------ clicks and touches

void rm_lvl4throneroom::clk_fleurdelis() {
  if (!Done("use_fleurdelis")) return;
  ClickAction("clk_fleurdelis", "aud_clk_delis", [this](rt::Callback done) {
    // The lily shrinks to 0.9 and back by time 0.3, and then the case opens. Shadow 2 and the
    // cover's touch fade in the first half; the lock, its other shadow and the old glass fade in
    // the second half while the new glass appears. The old glass's fade, one of the longest,
    // carries done, so the click ends at about 0.3 + 1 = 1.3.
    Keys(kLily, rt::Prop::Scale, {K(0, 1), K(0.15, 0.9), K(0.3, 1)}, Safe([this, done] {
           Keys("spr_glasscase_glass_lock_sh_2", rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
           Keys(kCaseTouch, rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
           for (const char* o : {"spr_glasscase_glass_lock_sh_1", "spr_glasscase_glass_lock"})
             Keys(o, rt::Prop::Alpha, {K(0, 1), K(0.5, 1), K(1, 0)});
           Keys("spr_glasscase_glass_2", rt::Prop::Alpha, {K(0, 0), K(0.5, 0), K(1, 1)});
           Keys("spr_glasscase_glass_1", rt::Prop::Alpha, {K(0, 1), K(0.5, 1), K(1, 0)}, done);
         }));
  });
}

// The box that the screwdriver's plate hid holds the coat of arms: a click opens it.
void rm_lvl4throneroom::clk_little_box() {
  if (!Exists(kBox) || !Exists(kCoatOfArms) || !O(kBox).Input()) return;
  // Input goes off before the fade, so a second click fails the test above; the lock covers the
  // rest of the scene until the callback lifts it.
  O(kBox).SetInput(false);
  cmn().Lock(1);
  Snd("aud_xx_compartment");
  Fade(kBox, 1, 0, 0.3, Safe([this] {
         cmn().Lock(0);
         Input(kCoatOfArms);
       }));
}

void rm_lvl4throneroom::touch_lamp() {
  // The sound belongs to the study, so it is named by its full path. The drop place and the
  // animation given here are deleted together when the mitten's use at the case begins.
  Touch("assets/levels/level4/rm_study/audio/aud_xx_crystal", "obj_glasscase_use_mitten", "anm_glasscase_lamp");
}

void rm_lvl4throneroom::touch_plate() {
  Touch("aud_xx_compartment", "obj_glasscase_use_lvl4screwdriver", "anm_glasscase_touch_plate");
}

void rm_lvl4throneroom::touch_case_cover() {
  Touch("assets/levels/level3/rm_throneroom/audio/aud_xx_covershowcase", "obj_glasscase_use_fleurdelis",
        Done("get_preciousstaff") ? kCaseTouch : kCaseTouchStaff);
}

}  // namespace game
