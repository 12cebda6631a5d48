/*
 * Drives one room with four close-ups (a window, an award board, a cabinet and a dressing table)
 * whose items lead on to two mini-games. Init registers the hints, takes, uses and clicks together
 * with the changes a finished step makes to the scene, and the bound handlers check an action and
 * play its animation. Progress is read back from step flags through Done, and one step's changes
 * often enable the input of the next object. The first visit runs Ruby's dialog, tracked by
 * dialog_running_ and dlg_lipsync, and DialogOut closes that visit by calling its event handlers.
 */
#include "game/levels/level3/rm_agonianhome/rm_agonianhome.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_agonianhome/audio/";
constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_5_mus";
constexpr const char* kVoice = "assets/levels/level3/rm_agonianhome/audio/aud_ruby_5_voc";
constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
// This sound and the flower's are full paths because they lie in other rooms' audio folders, not
// under kAudio.
constexpr const char* kDrawerSound = "assets/levels/level2/rm_secondfloor/audio/aud_xx_drawer";
constexpr const char* kFlowerSound = "assets/levels/level3/rm_wingswishstreet/audio/aud_xx_blue_flower";

constexpr const char* kWindow = "zz_lvl3window";
constexpr const char* kWindowGate = "gzz_agonianhome_lvl3window";
constexpr const char* kBoard = "zz_awardboard";
constexpr const char* kBoardGate = "gzz_agonianhome_awardboard";
constexpr const char* kCabinet = "zz_lvl3cabinet";
constexpr const char* kCabinetGate = "gzz_agonianhome_lvl3cabinet";
constexpr const char* kTable = "zz_dressingtable";
constexpr const char* kTableGate = "gzz_agonianhome_dressingtable";
// Gates to the two mini-games: the tied bed sheets switch on the first, the filled dressing table
// switches on the second.
constexpr const char* kGuardsGate = "gmg_agonianhome_throughguards";
constexpr const char* kDisguiseGate = "gmg_agonianhome_disguise";

constexpr const char* kNote = "spr_lvl3cabinet_note";
// The hint points at this spr_ object, while the input and the fades work on the obj_ objects
// below.
constexpr const char* kNoteHint = "spr_lvl3cabinet_note_small_1";
constexpr const char* kSmallNote1 = "obj_lvl3cabinet_note_small_1";
constexpr const char* kSmallNote2 = "obj_lvl3cabinet_note_small_2";
constexpr const char* kDialogTimer = "tmr_agonianhome_dialog_ruby2_timer";
constexpr const char* kLipsync = "vid_agonianhome_dialog_ruby2_lipsync";
constexpr const char* kCat = "vid_agonianhome_cat";
constexpr const char* kCatTouch = "vid_agonianhome_cat_touch";
constexpr const char* kFlower = "anm_awardboard_flower";
constexpr const char* kFlowerTouch = "anm_awardboard_flower_touch";

// Both DressingTableTest and Use walk this list to decide that the table is full. Another table
// item needs an entry here and a row in the table in InitUses.
const char* const kTableUses[] = {"use_supervisorsphoto", "use_beautybag", "use_supervisorsbadge"};
}  // namespace

// An item's use in a close-up: where it goes, its sound, and the picture its animation fades in
// on the dressing table.
struct rm_agonianhome::UseRow {
  // Callers fill the fields by position. The close-up comes before its gate here, as in AddHint,
  // while Dropped takes the gate first, so Use swaps the two.
  const char* element;
  const char* item;
  const char* zz;
  const char* gate;
  const char* place;
  const char* sound;
  const char* shows;  // the dressing table's picture of the item
};

rm_agonianhome::rm_agonianhome() : chapter_room(kRoom, kAudio) {}

// The bound names follow the methods, but two steps are stored under shorter names:
// get_moonflower14 plays the step get_moonflower1, and use_picturefragment44 plays
// use_picturefragment. Tests with Done must use the step's name.
void rm_agonianhome::Bind(rt::Bindings& b) {
  b.Add("get_wedge", &rm_agonianhome::get_wedge);
  b.Add("get_lvl3stone", &rm_agonianhome::get_lvl3stone);
  b.Add("get_mask", &rm_agonianhome::get_mask);
  b.Add("get_paperknife", &rm_agonianhome::get_paperknife);
  b.Add("get_bedsheets", &rm_agonianhome::get_bedsheets);
  b.Add("get_mechanichorse", &rm_agonianhome::get_mechanichorse);
  b.Add("get_moonflower14", &rm_agonianhome::get_moonflower14);
  b.Add("use_glasscutter", &rm_agonianhome::use_glasscutter);
  b.Add("use_tiedbedsheets", &rm_agonianhome::use_tiedbedsheets);
  b.Add("use_lvl3medal", &rm_agonianhome::use_lvl3medal);
  b.Add("use_cabinetkey", &rm_agonianhome::use_cabinetkey);
  b.Add("use_picturefragment44", &rm_agonianhome::use_picturefragment44);
  b.Add("use_supervisorsphoto", &rm_agonianhome::use_supervisorsphoto);
  b.Add("use_beautybag", &rm_agonianhome::use_beautybag);
  b.Add("use_supervisorsbadge", &rm_agonianhome::use_supervisorsbadge);
  b.Add("show_note", &rm_agonianhome::show_note);
  b.Add("clk_lvl3cabinetnote", &rm_agonianhome::clk_lvl3cabinetnote);
  b.Add("touch_awardboard", &rm_agonianhome::touch_awardboard);
  b.Add("touch_cabinet_drawer", &rm_agonianhome::touch_cabinet_drawer);
  b.Add("touch_makeup", &rm_agonianhome::touch_makeup);
  b.Add("touch_makeup2", &rm_agonianhome::touch_makeup2);
  b.Add("touch_flower", &rm_agonianhome::touch_flower);
  b.Add("touch_cat", &rm_agonianhome::touch_cat);
  b.Add("skip_dlg_ruby2", &rm_agonianhome::skip_dlg_ruby2);
  b.Add("get_collectable", &rm_agonianhome::get_collectable);
}

// ------------------------------------------------------------------------------ life

void rm_agonianhome::Init_Subroom() {
  // Without the subroom module the room goes on, just without these close hooks.
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  sub->Define(kCabinet).Close = Safe([this] {
    // While the note is open, show_note has its hint on the large note. Closing the cabinet puts
    // the note away and, if the step is not done, moves the hint back to the small one.
    cmn().HideNote(0);
    if (!Done("clk_lvl3cabinetnote")) game().hint["clk_lvl3cabinetnote"].use_place = kNoteHint;
  });
  sub->Define(kBoard).Close = Safe([this] { cmn().HideNote(0); });
}

void rm_agonianhome::Init() {
  // Both dialog marks are reset first: a dialog_running_ left true would make opn_agonianhome
  // return at once and the first visit would not start.
  dlg_lipsync.clear();
  dialog_running_ = false;
  Init_Subroom();
  InitTakes();
  InitUses();
  InitClicks();
  // These handlers are called from DialogOut once Ruby has faded out, so deleting her object here
  // cannot cut the dialog short.
  cmn().AddSubscriber("opn_agonianhome", Safe([this] { MapOpen(); }));
  cmn().AddSubscriber("opn_agonianhome", Safe([this] { Del({kDialog}); }), Room());
  cmn().AddSubscriber("opn_agonianhome", Safe([this] { Del({"obj_wingswishstreet_girls_bbt"}); }),
                      "rm_wingswishstreet");
}

// The visit is marked done before the dialog starts, and opn_agonianhome returns at once for a
// done visit. A done visit with current_dialog still set therefore has nobody left to clear it, so
// it is cleared here.
void rm_agonianhome::Load() {
  // A save made while Ruby spoke would refuse every item use for good: the dialog never resumes.
  if (Done("opn_agonianhome") && rt::Str(rt::At(State(), "current_dialog")) == kDialog) {
    R().trace().Warn("[ rm_agonianhome ] the saved dialog with Ruby had ended; cleared");
    State()["current_dialog"] = "";
  }
}

void rm_agonianhome::PreOpen() {
  // The stop comes before both sounds are started, so it cannot cut off the cat's.
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  cmn().PlayAudio("env", kCatEnv);
  // The first visit stays locked while the black screen lifts.
  if (!Done("opn_agonianhome")) cmn().Lock(1);
  if (cmn().IsCollectableAvailible(kStatuette)) MorphStatuette(kStatuette);
}

void rm_agonianhome::Open() { opn_agonianhome(); }

// ------------------------------------------------------------------------------ takes

bool rm_agonianhome::AwardBoardEmptied() const {
  // The flower counts under its step name get_moonflower1, not under the name of its handler.
  return Done("get_moonflower1") && Done("get_mask") && Done("get_paperknife");
}

// The two items come free separately: the key opens the drawer with the sheets, while the picture
// fragments and then the note free the horse. Either can be the last one taken.
bool rm_agonianhome::CabinetEmptied() const { return Done("get_mechanichorse") && Done("get_bedsheets"); }

// The award board and the cabinet switch off only with the last thing they hold for the road:
// the moon flower or the horse taken early leaves the rest reachable.
void rm_agonianhome::BoardRule() {
  // All three board takes call this rule, so their order does not matter. With the mask and the
  // knife gone the gate stays on; the flower taken third switches it off.
  if (AwardBoardEmptied() && Exists(kBoardGate)) O(kBoardGate).SetActive(false).SetAlpha(0);
}

void rm_agonianhome::CabinetRule() {
  if (CabinetEmptied() && Exists(kCabinetGate)) O(kCabinetGate).SetActive(false).SetAlpha(0);
}

void rm_agonianhome::InitTakes() {
  // The arguments of a hint run: step, kind of action, close-up, the gate that leads to it, and
  // the place to point at. Uses add the inventory item at the end.
  AddHint("get_wedge", "get", kWindow, kWindowGate, "spr_lvl3window_wedge");
  AddTake("get_wedge", "spr_lvl3window_wedge", [this] {
    // The cleanup removes the glow and shadow in the close-up and also the room's own picture of
    // the wedge, which would otherwise still show the item as lying there.
    Del({"gfx_lvl3window_wedge", "spr_lvl3window_wedge_sh", "spr_agonianhome_window_wedge"});
  });
  AddHint("get_lvl3stone", "get", kWindow, kWindowGate, "spr_lvl3window_lvl3stone");
  AddTake("get_lvl3stone", "spr_lvl3window_lvl3stone", [this] { Del({"gfx_lvl3window_lvl3stone"}); });

  AddHint("get_mask", "get", kBoard, kBoardGate, "spr_awardboard_mask");
  AddTake(
      "get_mask", "spr_awardboard_mask",
      [this] {
        Del({"gfx_awardboard_mask", "spr_awardboard_mask_sh", "spr_agonianhome_board_mask"});
        BoardRule();
      },
      {}, true);
  AddHint("get_paperknife", "get", kBoard, kBoardGate, "spr_awardboard_paperknife");
  AddTake(
      "get_paperknife", "spr_awardboard_paperknife",
      [this] {
        Del({"gfx_awardboard_paperknife", "spr_awardboard_paperknife_sh", "spr_agonianhome_board_knife"});
        BoardRule();
      },
      {}, true);
  AddHint("get_moonflower1", "get", kBoard, kBoardGate, "spr_awardboard_moonflower14");
  // The inventory item is named outright here, since inv_moonflower cannot be formed from
  // get_moonflower1 by swapping the prefix.
  AddTake(
      "get_moonflower1", "inv_moonflower", "spr_awardboard_moonflower14",
      [this] {
        Del({"gfx_awardboard_moonflower14", kFlower, "spr_awardboard_moonflower14_sh", "fx_awardboard_p_flower",
             "spr_agonianhome_board_flower"});
        BoardRule();
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("moonflower", 4); });

  AddHint("get_bedsheets", "get", kCabinet, kCabinetGate, "spr_lvl3cabinet_bedsheets");
  AddTake(
      "get_bedsheets", "spr_lvl3cabinet_bedsheets",
      [this] {
        Del({"gfx_lvl3cabinet_bedsheets"});
        CabinetRule();
      },
      {}, true);
  AddHint("get_mechanichorse", "get", kCabinet, kCabinetGate, "spr_lvl3cabinet_mechanichorse");
  AddTake(
      "get_mechanichorse", "spr_lvl3cabinet_mechanichorse",
      [this] {
        Del({"gfx_lvl3cabinet_mechanichorse", "spr_lvl3cabinet_mechanichorse_sh", "spr_agonianhome_horse"});
        CabinetRule();
      },
      [this] { MapTask(); });
}

void rm_agonianhome::TakeOnBoard(const std::string& element) {
  // Take is asked first, so a take that does not go through leaves the close-up open even when the
  // board's flags are all set.
  if (Take(element) && AwardBoardEmptied()) CloseSubRoom();
}

void rm_agonianhome::TakeInCabinet(const std::string& element) {
  if (Take(element) && CabinetEmptied()) CloseSubRoom();
}

void rm_agonianhome::get_moonflower14() {
  // The sprite is made opaque before the take, whatever alpha it had, because the flower on the
  // board is also drawn by the separate looping animation kFlower.
  Alpha("spr_awardboard_moonflower14", 1);
  if (Take("get_moonflower1") && AwardBoardEmptied()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_agonianhome::DressingTableTest() {
  // Runs in the closing changes of each table step, so the items may come in any order. After the
  // photo and the bag it returns at the missing badge; with the badge done it switches the
  // disguise gate on and deletes the table's gate.
  for (const char* e : kTableUses)
    if (!Done(e)) return;
  if (Exists(kDisguiseGate)) O(kDisguiseGate).SetActive(true).SetVisible(true).SetAlpha(1).SetInput(true);
  Del({kTableGate});
}

void rm_agonianhome::InitUses() {
  AddHint("use_glasscutter", "use", kWindow, kWindowGate, "obj_lvl3window_use_glasscutter", "inv_glasscutter");
  AddUse(
      "use_glasscutter", [this] { Del({"obj_lvl3window_use_glasscutter"}); },
      [this] {
        // The hole makes two things reachable: the stone, and the place where the tied sheets go.
        // Without these calls the window could not be carried further.
        Input("spr_lvl3window_lvl3stone");
        Input("obj_lvl3window_use_tiedbedsheets");
        Alpha("spr_agonianhome_window_hole", 1);
        Del({"anm_lvl3window_use_glasscutter"});
      });

  AddHint("use_tiedbedsheets", "use", kWindow, kWindowGate, "obj_lvl3window_use_tiedbedsheets", "inv_tiedbedsheets");
  AddUse(
      "use_tiedbedsheets", [this] { Del({"obj_lvl3window_use_tiedbedsheets"}); },
      [this] {
        // The way past the guards opens before the window's gate is deleted. From then on the
        // window close-up has no gate in the room, so nothing needed may still be lying in it.
        On(kGuardsGate);
        Alpha(kGuardsGate, 1);
        Alpha("spr_agonianhome_window_sheets", 1);
        Alpha("spr_lvl3window_sheets", 1);
        Del({kWindowGate});
      });

  AddHint("use_lvl3medal", "use", kBoard, kBoardGate, "obj_awardboard_use_lvl3medal", "inv_lvl3medal");
  AddUse(
      "use_lvl3medal", [this] { Del({"obj_awardboard_use_lvl3medal"}); },
      [this] {
        Input("spr_awardboard_paperknife");
        // The panel is set to (-116, 19), the point where the animation in use_lvl3medal ends.
        // Change the two together, or the panel will jump when the step finishes.
        if (Exists("obj_awardboard_medals")) O("obj_awardboard_medals").StopAnims().SetPos(-116, 19);
        for (const char* o : {"spr_awardboard_medal_sh", "spr_agonianhome_board_medal", "spr_awardboard_medal"})
          Alpha(o, 1);
        if (Exists("spr_agonianhome_board_cover")) O("spr_agonianhome_board_cover").SetPos(849, 226);
      });

  AddHint("use_cabinetkey", "use", kCabinet, kCabinetGate, "obj_lvl3cabinet_use_cabinetkey", "inv_cabinetkey");
  AddUse(
      "use_cabinetkey", [this] { Del({"obj_lvl3cabinet_use_cabinetkey"}); },
      [this] {
        // The drawer is made opaque again because use_cabinetkey hides it behind its own
        // animation, and it now rests at (0, 0) instead of the closed (-70, -34).
        if (Exists("obj_lvl3cabinet_drawer"))
          O("obj_lvl3cabinet_drawer").StopAnims().SetAlpha(1).SetInput(true).SetPos(0, 0);
        for (const char* o : {"spr_lvl3cabinet_bedsheets", "spr_agonianhome_drawer_open", "spr_lvl3cabinet_drawer_key"})
          Alpha(o, 1);
        // The sheets lie in the drawer: they are taken once it is open.
        Input("spr_lvl3cabinet_bedsheets");
        Del({"anm_lvl3cabinet_use_cabinetkey"});
      });

  AddHint("use_picturefragment", "use", kCabinet, kCabinetGate, "obj_lvl3cabinet_use_picturefragment44",
          "inv_picturefragment");
  AddUse(
      "use_picturefragment", [this] { Del({"obj_lvl3cabinet_use_picturefragment44"}); },
      [this] {
        // Next link of the cabinet's chain: the small note accepts clicks from here on, and
        // reading it frees the horse. The picture's x of -76 is where its slide in
        // use_picturefragment44 ends.
        Input(kSmallNote1);
        if (Exists("spr_lvl3cabinet_picture")) O("spr_lvl3cabinet_picture").StopAnims().SetX(-76);
        Alpha("spr_lvl3cabinet_picture_part", 1);
        Alpha("spr_agonianhome_picture_2", 1);
        Del({"spr_agonianhome_picture_1"});
      });

  // The dressing table: each place goes with the remark that asks for its item.
  struct TableRow {
    const char *element, *place, *shows, *touch;
  };
  // The last column is the remark's animation, deleted together with the place once the item lies
  // there. The photo has none, hence the empty string tested below.
  const TableRow table[] = {
      {"use_supervisorsphoto", "obj_dressingtable_use_supervisorsphoto", "spr_dressingtable_photo", ""},
      {"use_beautybag", "obj_dressingtable_use_beautybag", "spr_dressingtable_makeup",
       "anm_dressingtable_makeup_touch"},
      {"use_supervisorsbadge", "obj_dressingtable_use_supervisorsbadge", "spr_dressingtable_badge",
       "anm_dressingtable_stuff_touch"}};
  for (const TableRow& t : table) {
    // Copies are made because the lambdas registered below are kept and run after this loop and
    // its table are gone.
    const std::string e = t.element, p = t.place, s = t.shows, touch = t.touch;
    // Cutting the first four characters drops "use_", so use_beautybag gives inv_beautybag. A new
    // row must keep this pairing of names.
    AddHint(e, "use", kTable, kTableGate, p, "inv_" + e.substr(4));
    AddUse(
        e,
        [this, p, touch] {
          R().scene().Delete(p);
          if (!touch.empty()) R().scene().Delete(touch);
        },
        [this, s] {
          Alpha(s, 1);
          DressingTableTest();
        });
  }
}

// A dressing-table item shows on the table; the third goes on into the disguise.
void rm_agonianhome::Use(const UseRow& row) {
  // Anything but a drop on the right place ends here, and so does a step already done, through the
  // last argument.
  if (Dropped(row.item, row.gate, row.zz, row.place, !Done(row.element)) != DropAt::Place) return;
  // The callers pass a temporary row that is gone when Use returns, so the animation's lambda
  // holds its own copy of the name.
  const std::string shows = row.shows;
  UseAction(
      row.element, row.sound,
      [this, shows](rt::Callback done) {
        // The picture fades in over 0.3 and is held until 0.5 before done is called, so the step
        // does not close the instant it appears.
        Keys(shows, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.5, 0, {1}}}, done);
      },
      [this] {
        // The step just played must already count as done here, or the third item would not pass
        // the loop. The first two items return and leave the table open for the rest.
        for (const char* e : kTableUses)
          if (!Done(e)) return;
        cmn().GotoRoom("mg_disguise");
        CloseSubRoom();
      });
}

void rm_agonianhome::use_supervisorsphoto() {
  Use({"use_supervisorsphoto", "inv_supervisorsphoto", kTable, kTableGate, "obj_dressingtable_use_supervisorsphoto",
       "aud_photo", "spr_dressingtable_photo"});
}

void rm_agonianhome::use_beautybag() {
  Use({"use_beautybag", "inv_beautybag", kTable, kTableGate, "obj_dressingtable_use_beautybag", "aud_beautybag",
       "spr_dressingtable_makeup"});
}

void rm_agonianhome::use_supervisorsbadge() {
  Use({"use_supervisorsbadge", "inv_supervisorsbadge", kTable, kTableGate, "obj_dressingtable_use_supervisorsbadge",
       "aud_caretakersbadge", "spr_dressingtable_badge"});
}

void rm_agonianhome::use_glasscutter() {
  if (Dropped("inv_glasscutter", kWindowGate, kWindow, "obj_lvl3window_use_glasscutter", !Done("use_glasscutter")) !=
      DropAt::Place)
    return;
  UseAction("use_glasscutter", "aud_glasscutter", [this](rt::Callback done) {
    // The wedge still in the window flies to the bar first.
    if (!Done("get_wedge")) get_wedge();
    Alpha("anm_lvl3window_use_glasscutter", 1);
    Sequence("anm_lvl3window_use_glasscutter", done);
  });
}

void rm_agonianhome::use_tiedbedsheets() {
  // The sheets need the hole in the glass, so a drop before the glass cutter's step is not
  // accepted even on the right place.
  const bool ready = Done("use_glasscutter") && !Done("use_tiedbedsheets");
  if (Dropped("inv_tiedbedsheets", kWindowGate, kWindow, "obj_lvl3window_use_tiedbedsheets", ready) != DropAt::Place)
    return;
  UseAction(
      "use_tiedbedsheets", "aud_tiedbedsheets",
      [this](rt::Callback done) {
        // A stone still on the sill is taken now, because this step deletes the window's gate and
        // it could not be reached afterwards.
        if (!Done("get_lvl3stone")) get_lvl3stone();
        Keys("spr_lvl3window_sheets", rt::Prop::Alpha, {{0, 0, {0}}, {0.4, 0, {1}}, {1, 0, {1}}}, done);
      },
      [this] {
        CloseSubRoom();
        cmn().GotoRoom("mg_throughguards");
      });
}

void rm_agonianhome::use_lvl3medal() {
  if (Dropped("inv_lvl3medal", kBoardGate, kBoard, "obj_awardboard_use_lvl3medal", !Done("use_lvl3medal")) !=
      DropAt::Place)
    return;
  UseAction("use_lvl3medal", "aud_medal", [this](rt::Callback done) {
    Fade("spr_awardboard_medal_sh", 0, 1, 0.3);
    // Two stages: the medal fades in by 0.3 and is held to 0.6, then the panel rises from y 114 to
    // 19. Only the second stage gets done, so the step finishes after the panel has moved.
    Keys("spr_awardboard_medal", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
           Keys("obj_awardboard_medals", rt::Prop::Pos, {{0, 0, {-116, 114}}, {0.8, 0, {-116, 19}}}, done);
         }));
  });
}

void rm_agonianhome::use_cabinetkey() {
  if (Dropped("inv_cabinetkey", kCabinetGate, kCabinet, "obj_lvl3cabinet_use_cabinetkey", !Done("use_cabinetkey")) !=
      DropAt::Place)
    return;
  UseAction("use_cabinetkey", "aud_opendrawer", [this](rt::Callback done) {
    // The still drawer is hidden so that it does not show behind the animated one. The changes
    // registered in InitUses bring it back, open.
    Alpha("obj_lvl3cabinet_drawer", 0);
    Alpha("anm_lvl3cabinet_use_cabinetkey", 1);
    Sequence("anm_lvl3cabinet_use_cabinetkey", done);
  });
}

void rm_agonianhome::use_picturefragment44() {
  // Besides the step being open, CheckMultiObject must accept the fragments for the number 4; a
  // drop before that is not taken as ready.
  const bool ready = !Done("use_picturefragment") && cmn().CheckMultiObject("picturefragment", 4);
  if (Dropped("inv_picturefragment", kCabinetGate, kCabinet, "obj_lvl3cabinet_use_picturefragment44", ready) !=
      DropAt::Place)
    return;
  UseAction("use_picturefragment", "aud_picturefragment", [this](rt::Callback done) {
    Keys("spr_lvl3cabinet_picture_part", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}},
         Safe([this, done] {
           // The picture starts sliding, from x 208 to -76, only after the fragment has faded in,
           // and done is handed to this later stage.
           Keys("spr_lvl3cabinet_picture", rt::Prop::X, {{0, 0, {208}}, {1, 0, {-76}}}, done);
         }));
  });
}

// ------------------------------------------------------------------------------ the note

void rm_agonianhome::InitClicks() {
  AddHint("clk_lvl3cabinetnote", "click", kCabinet, kCabinetGate, kNoteHint);
  AddClick("clk_lvl3cabinetnote", [this] {
    // These are the end values of the fades in clk_lvl3cabinetnote. The first small note is
    // deleted, the second takes its place, and the horse can be taken from now on.
    if (Exists(kSmallNote2)) O(kSmallNote2).StopAnims().SetAlpha(1).SetInput(true);
    Input("spr_lvl3cabinet_mechanichorse");
    Del({kSmallNote1});
  });
}

void rm_agonianhome::show_note() {
  // The note read is the step, however it is put away.
  cmn().ShowNote(kNote, {}, "", Safe([this] { ClickDone("clk_lvl3cabinetnote"); }));
  // With the note open the hint moves to the large note. Closing the cabinet without finishing the
  // step moves it back.
  game().hint["clk_lvl3cabinetnote"].use_place = kNote;
}

void rm_agonianhome::clk_lvl3cabinetnote() {
  // Its own close plays the step; the note's gift then finds it under way.
  ClickAction("clk_lvl3cabinetnote", "", [this](rt::Callback done) {
    // The two small notes cross-fade over the same 0.5, and done hangs on just one of the fades so
    // that it is called once.
    Fade(kSmallNote1, 1, 0, 0.5);
    Fade(kSmallNote2, 0, 1, 0.5, done);
  });
  cmn().HideNote(1);
}

// ------------------------------------------------------------------------------ remarks

void rm_agonianhome::touch_awardboard() {
  // The shake starts and ends at the closed position (-116, 114). Once the medal has raised the
  // panel to y 19 these keys would throw it back down, so they fit only the time before that step.
  Touch("aud_xx_hiddenplace", "obj_awardboard_use_lvl3medal", "obj_awardboard_medals", [this](rt::Callback done) {
    Keys("obj_awardboard_medals", rt::Prop::Pos, {{0, 0, {-116, 114}}, {0.2, 0, {-117, 112}}, {0.4, 0, {-116, 114}}},
         done);
  });
}

void rm_agonianhome::touch_cabinet_drawer() {
  // The shake is tied to the closed position (-70, -34); the open drawer rests at (0, 0) and would
  // jump if it were played then.
  Touch(kDrawerSound, "obj_lvl3cabinet_use_cabinetkey", "obj_lvl3cabinet_drawer", [this](rt::Callback done) {
    Keys("obj_lvl3cabinet_drawer", rt::Prop::Pos, {{0, 0, {-70, -34}}, {0.2, 0, {-66, -32}}, {0.4, 0, {-70, -34}}},
         done);
  });
}

void rm_agonianhome::touch_makeup() {
  // The animation named here is the one InitUses deletes when the beauty bag is placed. The second
  // makeup remark is tied to the badge in the same way.
  Touch("aud_xx_makeup", "obj_dressingtable_use_beautybag", "anm_dressingtable_makeup_touch");
}

void rm_agonianhome::touch_makeup2() {
  Touch("aud_xx_makeup", "obj_dressingtable_use_supervisorsbadge", "anm_dressingtable_stuff_touch");
}

void rm_agonianhome::touch_flower() {
  Touch(kFlowerSound, "obj_awardboard_use_moonsickle", kFlowerTouch, [this](rt::Callback done) {
    // The looping flower is stopped and hidden while the touch animation plays, so that the two
    // are not drawn over each other.
    if (Exists(kFlower)) {
      R().clock().StopSequence(kFlower);
      O(kFlower).SetAlpha(0);
    }
    Alpha(kFlowerTouch, 1);
    Sequence(kFlowerTouch, Safe([this, done] {
               StopOn(kFlowerTouch, "", 0);
               Alpha(kFlowerTouch, 0);
               // The flower is looked up again because taking it deletes kFlower, which can happen
               // while the touch animation is still playing.
               if (Exists(kFlower)) {
                 O(kFlower).SetAlpha(1);
                 R().clock().PlaySequence(kFlower, "", true);
               }
               done();
             }));
  });
}

void rm_agonianhome::touch_cat() {
  Touch("aud_clk_cat", "agonianhome_cat", kCatTouch, [this](rt::Callback done) {
    // The touch video is attached to the room just for this playing and detached again in the
    // callback.
    O(kCatTouch).Attach(Room());
    if (Exists(kCat)) {
      R().clock().VideoStop(kCat);
      O(kCat).SetAlpha(0);
    }
    O(kCatTouch).SetAlpha(1);
    PlayVideo(kCatTouch, Safe([this, done] {
                if (Exists(kCatTouch)) {
                  R().clock().VideoStop(kCatTouch);
                  // Rewinding to frame 0 makes the next touch begin at the start rather than on
                  // the last frame.
                  R().clock().VideoSetFrame(kCatTouch, 0);
                  O(kCatTouch).SetAlpha(0).Detach();
                }
                if (Exists(kCat)) {
                  O(kCat).SetAlpha(1);
                  R().clock().VideoPlay(kCat, true);
                }
                done();
              }));
  });
}

// ------------------------------------------------------------------------------ the first visit

void rm_agonianhome::opn_agonianhome() {
  // dialog_running_ spans everything from the fade-in to the end of the fade-out, while
  // dlg_lipsync is set only while Ruby speaks. A skip during either fade therefore finds it empty
  // and does nothing.
  if (Done("opn_agonianhome") || dialog_running_) return;
  cmn().Lock(0);
  // Done before the dialog starts, so it plays at most once; its handlers wait for its end.
  cmn().SetEventDone("opn_agonianhome");
  dialog_running_ = true;
  // The interface stays off until DialogEnd or the skip turns it on again; both ways out have to
  // do so.
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  cmn().PlayAudio("mus", kMusic);
  // Ruby stands over the whole room and catches its clicks until she has spoken.
  if (Exists(kDialog)) O(kDialog).Attach(Room()).SetInput(true);
  Fade(kDialog, 0, 1, 0.5, Safe([this] { dialog_ruby2_beg(); }));
}

void rm_agonianhome::dialog_ruby2_beg() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsShow("agonianhome", "ruby2", 1);
  // Must be set before DialogEnd can run, since an empty dlg_lipsync makes it return at once and
  // the dialog would stay open.
  dlg_lipsync = kLipsync;
  cmn().ShowDlgBbt("dlg_ruby2_phrase_1");
  cmn().PlayAudio("voc", kVoice);
  if (Exists(kDialogTimer)) {
    // The timer's 12, not the end of the lipsync video, decides when the dialog closes.
    O(kDialogTimer).TimerStop().SetDuration(12).OnEnd(Safe([this] { DialogEnd(); })).TimerStart(12);
  }
  if (Exists(kLipsync)) PlayVideo(kLipsync);
  // Without its timer the dialog still ends.
  if (!Exists(kDialogTimer)) DialogEnd();
}

void rm_agonianhome::DialogEnd() {
  if (!dialog_running_ || dlg_lipsync.empty()) return;
  // Cleared at the very start, so a skip clicked during the 0.6 fade-out is ignored. The lock set
  // below lasts through that fade and is released in DialogOut.
  dlg_lipsync.clear();
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  cmn().Lock(1);
  State()["current_dialog"] = "";
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  Fade(kDialog, 1, 0, 0.6, Safe([this] { DialogOut(); }));
}

void rm_agonianhome::skip_dlg_ruby2() {
  // Only while Ruby speaks: the timer's end and the skip never both close the dialog.
  if (!dialog_running_ || dlg_lipsync.empty()) return;
  cmn().PlayAudio("snd", kClickSound);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  cmn().Lock(1);
  State()["current_dialog"] = "";
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  auto* impl = Mod<common_impl>("common_impl");
  // The voice and the video are cut here because a skip comes in the middle of them.
  if (impl && !impl->audio.voc.empty()) R().sound().Stop(impl->audio.voc, 1);
  // The video is stopped by the name held in dlg_lipsync, so this has to come before that name is
  // cleared.
  if (Exists(dlg_lipsync)) R().clock().VideoStop(dlg_lipsync);
  dlg_lipsync.clear();
  if (Exists(kDialogTimer)) O(kDialogTimer).TimerStop();
  if (impl) impl->CharacterDialogButtonsHide();
  // A fade on the dialog's alpha that is still running is stopped first, so it cannot work against
  // the fade-out started next.
  if (Exists(kDialog)) O(kDialog).StopAnim(rt::Prop::Alpha);
  Fade(kDialog, 1, 0, 0.6, Safe([this] { DialogOut(); }));
}

void rm_agonianhome::DialogOut() {
  // Both endings come through here, and the flag lets the unlock and the event handlers run once
  // for each dialog.
  if (!dialog_running_) return;
  dialog_running_ = false;
  cmn().Lock(0);
  // The visit was marked done without its handlers at the start; this call runs what Init
  // subscribed, including the removal of Ruby's object.
  cmn().CallEventHandler("opn_agonianhome");
  cmn().ShowBbt("agonianhome_open");
}

}  // namespace game
