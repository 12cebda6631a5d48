/*
 * Runs the throne room's play outside Thorvald's dialog: entry videos, and the takes, item uses,
 * clicks and touches in its three close-ups. Bind exposes methods by name, while Init registers
 * callbacks that bring the scene to each action's finished state; the methods check whether an
 * action may run and then play its animation. Progress lives in named event flags read through
 * Done, and these flags decide which places accept items, when a close-up shuts and when its gate
 * goes. PreOpen must run before Open, since it takes the input lock that Open gives back.
 */
#include "game/levels/level3/rm_throneroom/rm_throneroom.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
// Close-ups and their gates are used in pairs, but AddHint takes the close-up first while Dropped
// takes the gate first. Both are plain strings, so a swapped pair would still compile.
constexpr const char* kThrone = "zz_throne";
constexpr const char* kThroneGate = "gzz_throneroom_throne";
constexpr const char* kOffice = "zz_officeroom";
constexpr const char* kOfficeGate = "gzz_throneroom_officeroom";
constexpr const char* kShowcase = "zz_lvl3showcase";
constexpr const char* kShowcaseGate = "gzz_throneroom_lvl3showcase";
constexpr const char* kToOffice = "grm_throneroom_advisorsoffice";
constexpr const char* kCover = "anm_throne_cover_touch";
constexpr const char* kStar = "spr_throne_lvl3star";
constexpr const char* kKeys = "obj_officeroom_bunchofkeys";
constexpr const char* kKeysClick = "obj_officeroom_clk_bunchofkeys";
constexpr const char* kPliersPlace = "obj_officeroom_use_pliers";
constexpr const char* kStuckKey = "anm_officeroom_key_touch";
constexpr const char* kCupPlace = "obj_lvl3showcase_use_kingcup";
constexpr const char* kHorsePlace = "obj_lvl3showcase_use_mechanichorse";
constexpr const char* kStardust = "spr_lvl3showcase_stardust";
constexpr const char* kFragment = "spr_lvl3showcase_picturefragment34";
constexpr const char* kKey = "spr_lvl3showcase_thorvaldskey";
constexpr const char* kShowcaseTouch = "anm_lvl3showcase_showcase_touch";
constexpr const char* kBoxTouch = "anm_lvl3showcase_box_touch";
constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_7_mus";
constexpr const char* kFirstVideo = "assets/levels/level3/rm_throneroom/vid_kingandscott";

// Builds a key with a single value, for alpha or Y. Position keys need two values, so UseEagle
// writes those out as rt::Key.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
std::string EaglePlace(int n) { return "obj_throne_use_goldeneagle" + std::to_string(n); }
std::string Eagle(int n) { return "spr_throne_eagle_" + std::to_string(n); }
}  // namespace

rm_throneroom::rm_throneroom() : chapter_room(kRoom, kAudio) {}

void rm_throneroom::Bind(rt::Bindings& b) {
  b.Add("get_mourningflower", &rm_throneroom::get_mourningflower);
  b.Add("get_lvl3star", &rm_throneroom::get_lvl3star);
  b.Add("get_bunchofkeys", &rm_throneroom::get_bunchofkeys);
  b.Add("get_stardust", &rm_throneroom::get_stardust);
  b.Add("get_picturefragment34", &rm_throneroom::get_picturefragment34);
  b.Add("get_thorvaldskey", &rm_throneroom::get_thorvaldskey);
  b.Add("get_code", &rm_throneroom::get_code);
  b.Add("use_goldeneagle1", &rm_throneroom::use_goldeneagle1);
  b.Add("use_goldeneagle2", &rm_throneroom::use_goldeneagle2);
  b.Add("use_pliers", &rm_throneroom::use_pliers);
  b.Add("use_mechanichorse", &rm_throneroom::use_mechanichorse);
  b.Add("use_kingcup", &rm_throneroom::use_kingcup);
  b.Add("clk_bunchofkeys", &rm_throneroom::clk_bunchofkeys);
  b.Add("touch_throne", &rm_throneroom::touch_throne);
  b.Add("touch_stuck_key", &rm_throneroom::touch_stuck_key);
  b.Add("touch_showcase", &rm_throneroom::touch_showcase);
  b.Add("touch_showcase_box", &rm_throneroom::touch_showcase_box);
  b.Add("skip_dlg_thorvald", &rm_throneroom::skip_dlg_thorvald);
}

// ------------------------------------------------------------------------------ life

void rm_throneroom::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  // A note still shown when the showcase has closed vanishes with it.
  sub->Define(kShowcase).Close = Safe([this] { cmn().HideNote(0); });
}

void rm_throneroom::Init() {
  dlg_lipsync.clear();
  // None also makes PreClose return early, so leaving the room without a dialog touches neither
  // the voice nor the interface.
  dialog_ = Dialog::None;
  code_taking_ = false;
  Init_Subroom();
  InitTakes();
  InitUses();
  InitDialog();
  // opn_throneroom() calls this handler before it starts the video, so the task is already set
  // when the video's callback shows it.
  cmn().AddSubscriber("opn_throneroom", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
  // The items used here take their drops here, whichever scene declared them.
  BindDrop("inv_goldeneagle1", [this] { use_goldeneagle1(); });
  BindDrop("inv_goldeneagle2", [this] { use_goldeneagle2(); });
  BindDrop("inv_pliers", [this] { use_pliers(); });
  BindDrop("inv_mechanichorse", [this] { use_mechanichorse(); });
  BindDrop("inv_kingcup", [this] { use_kingcup(); });
}

// True for one entry: the room was seen, the horse is taken and the appearance is not yet marked.
// opn_throneroomaftermechanichorse sets that last flag before its video, so the next check gives
// false.
bool rm_throneroom::AppearanceDue() const {
  return Done("opn_throneroom") && Done("get_mechanichorse") && !Done("opn_throneroomaftermechanichorse");
}

void rm_throneroom::PreOpen() {
  // The first visit starts black, so the room does not show before the video. The callback in
  // opn_throneroom restores the colour.
  if (!Done("opn_throneroom")) O(Room()).SetColor(0, 0, 0);
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // The entry that plays a video takes no input until the video starts.
  if (!Done("opn_throneroom") || AppearanceDue()) {
    cmn().Lock(1);
    // Remembers that this entry took the lock, so Open releases it once and leaves the lock alone
    // on ordinary entries.
    entry_lock_ = true;
  }
}

void rm_throneroom::Open() {
  if (entry_lock_) {
    entry_lock_ = false;
    cmn().Lock(0);
  }
  // The first visit wins even if the horse is already taken: AppearanceDue needs opn_throneroom
  // done, so Thorvald then waits for the following entry.
  if (!Done("opn_throneroom")) opn_throneroom();
  else if (AppearanceDue()) opn_throneroomaftermechanichorse();
}

void rm_throneroom::opn_throneroom() {
  // Marked before the video, so a later entry does not play the first visit again.
  cmn().SetEventDone("opn_throneroom");
  cmn().CallEventHandler("opn_throneroom");
  auto* impl = Mod<common_impl>("common_impl");
  // Ends the opening whether or not a video played. The room's music waits until here because the
  // video is given a music track of its own.
  auto after = Safe([this] {
    cmn().ShowBbt("throneroom_open");
    O(Room()).SetColor(1, 1, 1);
    if (auto* ui = Mod<interface_impl>("interface_impl")) ui->ShowGlobalTask();
    cmn().PlayAudio("mus", kMusic);
  });
  // Without the module no video would ever call back, so the ending runs at once; otherwise the
  // room would stay black.
  if (!impl) return after();
  impl->PlayFullscreenVideo(kFirstVideo, after, std::string(kAudio) + "aud_kingandscott_mus",
                            std::string(kAudio) + "aud_kingandscott_voc");
}

// ------------------------------------------------------------------------------ takes

void rm_throneroom::InitTakes() {
  // Shared by both throne takes, so whichever comes second deletes the gate. With just the flower
  // taken, the gate stays for the star. The takes capture this lambda by copy because the local
  // one ends with InitTakes.
  auto throne_spent = [this] {
    if (Done("get_mourningflower") && Done("get_lvl3star")) R().scene().Delete(kThroneGate);
  };
  AddHint("get_mourningflower", "get", kThrone, kThroneGate, "spr_throne_mourningflower");
  AddTake("get_mourningflower", "spr_throne_mourningflower", [this, throne_spent] {
    Del({"gfx_throne_mourningflower", "spr_throne_mourningflower_sh", "spr_throneroom_throne_flower"});
    throne_spent();
  });
  AddHint("get_lvl3star", "get", kThrone, kThroneGate, kStar);
  AddTake("get_lvl3star", kStar, [this, throne_spent] {
    Del({"gfx_throne_lvl3star", "spr_throne_lvl3star_sh", "spr_throneroom_throne_star"});
    throne_spent();
  });
  AddHint("get_bunchofkeys", "get", kOffice, kOfficeGate, kKeys);
  AddTake(
      "get_bunchofkeys", kKeys, [this] { Del({"gfx_officeroom_bunchofkeys"}); },
      [this] { Alpha("inv_bagofchemicals_star_light", 1); });
  AddHint("get_stardust", "get", kShowcase, kShowcaseGate, kStardust);
  AddTake("get_stardust", kStardust, [this] {
    Del({"gfx_lvl3showcase_stardust", "spr_lvl3showcase_stardust_sh", "spr_throneroom_case_bag"});
    HideShowcaseWhenSpent();
  });
  // The progress flag is get_picturefragment3, although the bound method and the sprite carry 34.
  // ShowcaseSpent tests this same flag, so the names must change together or the showcase would
  // never count as empty.
  AddHint("get_picturefragment3", "get", kShowcase, kShowcaseGate, kFragment);
  AddTake(
      "get_picturefragment3", "inv_picturefragment", kFragment,
      [this] {
        Del({"gfx_lvl3showcase_picturefragment34", "spr_lvl3showcase_picturefragment34_sh",
             "spr_throneroom_case_picture"});
        HideShowcaseWhenSpent();
      },
      {}, [this] { cmn().GetMultyObject("picturefragment", 4); });
  AddHint("get_thorvaldskey", "get", kShowcase, kShowcaseGate, kKey);
  AddTake(
      "get_thorvaldskey", kKey,
      [this] {
        Del({"gfx_lvl3showcase_thorvaldskey", "spr_throneroom_case_key"});
        HideShowcaseWhenSpent();
      },
      [this] { MapTask(); });
}

// Closes the close-up when this take succeeds and the other item is already gone. Flower first:
// the star's flag is not set, so the view stays open; the star then closes it. A refused take
// closes nothing.
void rm_throneroom::TakeFromThrone(const std::string& element, const std::string& other) {
  if (Take(element) && Done(other)) CloseSubRoom();
}

// Reached by its bound name and from the end of clk_bunchofkeys. The guard stops a second call
// from showing the keys again after they are taken.
void rm_throneroom::get_bunchofkeys() {
  if (Done("get_bunchofkeys")) return;
  Alpha(kKeys, 1);
  Take("get_bunchofkeys");
}

void rm_throneroom::get_stardust() {
  if (Take("get_stardust") && ShowcaseSpent()) CloseSubRoom();
}

void rm_throneroom::get_picturefragment34() {
  if (Take("get_picturefragment3") && ShowcaseSpent()) CloseSubRoom();
}

// Unlike the other two showcase takes, this one closes the view whatever is left inside. The gate
// stays until all three are taken, so the player can come back for the rest.
void rm_throneroom::get_thorvaldskey() {
  if (Take("get_thorvaldskey")) CloseSubRoom();
}

// The key's take would hide the showcase for good; the stardust (and the fragment) may still lie in
// it, so it goes only with the last of the three.
bool rm_throneroom::ShowcaseSpent() const {
  return Done("get_thorvaldskey") && Done("get_stardust") && Done("get_picturefragment3");
}

void rm_throneroom::HideShowcaseWhenSpent() {
  // All three showcase takes call this, so it returns early until the last flag is set. The gate
  // is switched off and made invisible here, not deleted as the throne's gate is.
  if (!ShowcaseSpent() || !Exists(kShowcaseGate)) return;
  O(kShowcaseGate).SetActive(false).SetAlpha(0);
}

// ------------------------------------------------------------------------------ uses

void rm_throneroom::InitUses() {
  for (int n = 1; n <= 2; ++n) {
    const std::string element = "use_goldeneagle" + std::to_string(n);
    // 3 - n gives the other eagle: 1 leads to 2, and 2 leads to 1.
    const std::string other = "use_goldeneagle" + std::to_string(3 - n);
    AddHint(element, "use", kThrone, kThroneGate, EaglePlace(n), "inv_goldeneagle" + std::to_string(n));
    AddUse(
        element, [this, n] { R().scene().Delete(EaglePlace(n)); },
        [this, n, other] {
          Alpha(Eagle(n), 1);
          Alpha("spr_throneroom_throne_eagle_" + std::to_string(n), 1);
          if (!Done(other)) return;
          // Reached once both eagles are placed, in either order; after the first one the handler
          // has already returned.
          Input(kStar, true);
          // Matches the last position key in UseEagle, so the cover ends in the same place with or
          // without the animation. Stopping the animation first keeps it from moving the cover
          // again.
          if (Exists(kCover)) O(kCover).StopAnim(rt::Prop::Pos).SetPos(8, -79);
          if (Exists("spr_throneroom_throne_cover")) O("spr_throneroom_throne_cover").SetPos(669, 232);
        });
  }

  AddHint("use_pliers", "use", kOffice, kOfficeGate, kPliersPlace, "inv_pliers");
  AddUse(
      "use_pliers",
      [this] {
        Del({kPliersPlace, kStuckKey});
      },
      [this] {
        // The keys come out with the click that lets the pliers in; the door goes only after them.
        if (Done("get_bunchofkeys")) R().scene().Delete(kOfficeGate);
        LightGate(kToOffice);
        Alpha(kToOffice, 1);
        Alpha("spr_throneroom_office_open", 1);
      });

  AddHint("use_mechanichorse", "use", kShowcase, kShowcaseGate, kHorsePlace, "inv_mechanichorse");
  AddUse(
      "use_mechanichorse", [this] { R().scene().Delete(kHorsePlace); },
      [this] {
        Input("obj_lvl3showcase_box", true);
        Alpha("spr_lvl3showcase_box_open", 1);
        Alpha("spr_throneroom_case_box_open", 1);
        Del({kBoxTouch, "spr_throneroom_case_box_closed"});
      });

  AddHint("use_kingcup", "use", kShowcase, kShowcaseGate, kCupPlace, "inv_kingcup");
  AddUse(
      "use_kingcup", [this] { R().scene().Delete(kCupPlace); },
      [this] {
        Input(kStardust, true);
        Input(kFragment, true);
        // The horse's place gets its input with the cup, in step with use_mechanichorse, which
        // refuses the horse until use_kingcup is done.
        Input(kHorsePlace, true);
        // The opening animation had set spr_lvl3showcase_showcase to alpha 0. It is shown again
        // here because that animation is deleted just below.
        for (const char* shown :
             {"spr_lvl3showcase_showcase_front_2", "spr_throneroom_case_open", "spr_lvl3showcase_showcase"})
          Alpha(shown, 1);
        Del({"spr_throneroom_case_closed", "spr_throneroom_case_closed_2", kShowcaseTouch,
             "spr_lvl3showcase_showcase_front", "anm_lvl3showcase_showcase_open"});
      });

  AddHint("clk_bunchofkeys", "clk", kOffice, kOfficeGate, kKeysClick);
  AddClick("clk_bunchofkeys", [this] {
    Del({kKeysClick, "anm_officeroom_clk_bunchofkeys", "spr_throneroom_office_keys"});
    // The click prepares the next step: the pliers' place takes input and the stuck key appears,
    // matching the clk_bunchofkeys check in use_pliers.
    Input(kPliersPlace, true);
    Alpha(kStuckKey, 1);
  });
}

void rm_throneroom::UseEagle(int n) {
  const std::string element = "use_goldeneagle" + std::to_string(n);
  const std::string other = "use_goldeneagle" + std::to_string(3 - n);
  if (Dropped("inv_goldeneagle" + std::to_string(n), kThroneGate, kThrone, EaglePlace(n), !Done(element)) !=
      DropAt::Place)
    return;
  const std::string eagle = Eagle(n);
  // Read at the moment of the drop and captured, so the choice of animation does not depend on
  // flags that change while it plays.
  const bool opens = Done(other);
  UseAction(element, "aud_eagle", [this, eagle, opens](rt::Callback done) {
    // The first eagle just fades in over 0.3 seconds and finishes the action.
    if (!opens) return Keys(eagle, rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, std::move(done));
    // Only the second eagle moves the cover off the star.
    Keys(eagle, rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Snd("aud_openthrone");
           // The eagle is fully visible at 0.3 seconds and holds until 0.6, then the cover slides
           // for 1 second, about 1.6 in all. Passing done here makes the action wait for the
           // cover.
           Keys(kCover, rt::Prop::Pos, {rt::Key{0, 0, {0, 0}}, rt::Key{1, 0, {8, -79}}}, done);
         }));
  });
}

void rm_throneroom::use_pliers() {
  // The pliers' place takes them only once the keys have broken in the lock.
  if (Dropped("inv_pliers", kOfficeGate, kOffice, kPliersPlace, !Done("use_pliers") && Done("clk_bunchofkeys")) !=
      DropAt::Place)
    return;
  UseAction(
      "use_pliers", "aud_pliers",
      [this](rt::Callback done) {
        Alpha("anm_officeroom_use_pliers", 1);
        Sequence("anm_officeroom_use_pliers", std::move(done));
      },
      [this] {
        // The player may have left the close-up while the pliers worked, so it closes only if the
        // office view is still the open one.
        if (Subroom() == kOffice) CloseSubRoom();
      });
}

void rm_throneroom::use_mechanichorse() {
  if (Dropped("inv_mechanichorse", kShowcaseGate, kShowcase, kHorsePlace,
              !Done("use_mechanichorse") && Done("use_kingcup")) != DropAt::Place)
    return;
  UseAction("use_mechanichorse", "aud_horse", [this](rt::Callback done) {
    Keys("spr_lvl3showcase_box_horse_sh", rt::Prop::Alpha, {K(0, 0), K(0.3, 1)});
    // The horse fades in, holds until 0.6 seconds, and then the open box replaces the closed one
    // over 0.5. The shadow runs alongside without a callback; done goes with the last fade.
    Keys("spr_lvl3showcase_box_horse", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Fade("spr_lvl3showcase_box_open", 0, 1, 0.5);
           Fade(kBoxTouch, 1, 0, 0.5, done);
         }));
  });
}

void rm_throneroom::use_kingcup() {
  if (Dropped("inv_kingcup", kShowcaseGate, kShowcase, kCupPlace, !Done("use_kingcup")) != DropAt::Place) return;
  UseAction("use_kingcup", "aud_kingscup", [this](rt::Callback done) {
    Keys("spr_lvl3showcase_showcase_cup", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           // The closed showcase is hidden in the same step that shows the opening animation, so
           // the two do not overlap.
           for (const char* gone : {kShowcaseTouch, "spr_lvl3showcase_showcase", "spr_lvl3showcase_showcase_front"})
             Alpha(gone, 0);
           Alpha("anm_lvl3showcase_showcase_open", 1);
           Sequence("anm_lvl3showcase_showcase_open", done);
         }));
  });
}

// ------------------------------------------------------------------------------ click and touches

void rm_throneroom::clk_bunchofkeys() {
  // One click does both jobs: when the breaking animation is over, the ending takes the bunch of
  // keys.
  ClickAction(
      "clk_bunchofkeys", "aud_brokekey",
      [this](rt::Callback done) { Sequence("anm_officeroom_clk_bunchofkeys", std::move(done)); },
      [this] { get_bunchofkeys(); });
}

void rm_throneroom::touch_throne() {
  Touch("aud_xx_throne", "obj_throne_use_goldeneagle", kCover, [this](rt::Callback done) {
    for (int n = 1; n <= 2; ++n) {
      // The eagles rest at different heights, and each dips by 4 and returns as the cover shakes:
      // the first goes -154, -150, -154 within 0.4 seconds. The touch ends with the cover's
      // sequence, not with the eagles.
      const double y = n == 1 ? -154 : -134;
      if (Exists(Eagle(n))) O(Eagle(n)).Animate(rt::Prop::Y, {K(0, y), K(0.2, y + 4), K(0.4, y)});
    }
    Sequence(kCover, std::move(done));
  });
}

void rm_throneroom::touch_stuck_key() { Touch("aud_xx_brokenkey", kPliersPlace, kStuckKey); }

// The cup's handler deletes this animation and the horse's handler deletes the box's, so both
// touches belong to the time before their item is used.
void rm_throneroom::touch_showcase() { Touch("aud_xx_covershowcase", kCupPlace, kShowcaseTouch); }

void rm_throneroom::touch_showcase_box() { Touch("aud_boxwithhorse", kHorsePlace, kBoxTouch); }

}  // namespace game
