// The square's broken statue: a scrolling close-up with the mosaic, the electrical panel, the
// wire that ends the electricity and the note holding the gate key and a button.
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_square/rm_square.h"
#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kZz = "zz_statuepieces";
// Despite its name, this object is the opened note that open_statue_note shows.
constexpr const char* kNote = "obj_statuepieces_background_2";
constexpr const char* kSmallNote = "spr_statuepieces_note_small";
}  // namespace

// Registers the statue's steps. The panel door, the wire and the note follow one another, while
// the mosaic stands apart and joins them in NoteInput.
void rm_square::InitStatue() {
  Hint("get_mosaic", "get", kZz, "spr_statuepieces_mosaic");
  Hint("clk_openstatuedoor", "click", kZz, "spr_statuepieces_door_closed");
  Hint("use_wire", "use", kZz, "obj_statuepieces_use_wire", "inv_wire");
  Hint("clk_unravelstatuenote", "click", kZz, "spr_statuepieces_paper_2");
  // The key and the button lie inside the folded note, so both hints start at the small note;
  // open_statue_note moves them to the real objects.
  Hint("get_gatekey", "get", kZz, kSmallNote);
  Hint("get_button1", "get", kZz, kSmallNote);

  AddTake("get_mosaic", "spr_statuepieces_mosaic", [this] {
    Del({"gfx_statuepieces_mosaic", "spr_square_statuepieces_mosaic"});
    NoteInput();
  });
  AddTake("get_gatekey", "spr_statuepieces_gatekey", [this] {
    Del({"gfx_statuepieces_gatekey", "spr_statuepieces_gatekey_sh", "spr_statuepieces_note_key_sh",
         "spr_statuepieces_note_key", "spr_square_statuepieces_key"});
    // The key and the button each check for the other, so the later take switches the statue off.
    // With the button first, its handler finds no key and leaves the zone on; the key's handler
    // then finds the button done and turns it off.
    if (Done("get_button1")) Off("gzz_square_statuepieces");
  });
  AddTake("get_button1", "spr_statuepieces_button1", [this] {
    Del({"gfx_statuepieces_button1", "spr_statuepieces_button1_sh", "spr_statuepieces_note_button_sh",
         "spr_statuepieces_note_button", "spr_square_statuepieces_button"});
    if (Done("get_gatekey")) Off("gzz_square_statuepieces");
  });

  AddPlaceUse("use_wire", "obj_statuepieces_use_wire",
              [this] {
                for (const char* n :
                     {"spr_statuepieces_wire", "spr_square_statuepieces_wire", "spr_square_statuepieces_lamp_off"})
                  Alpha(n, 1);
                // The folded note becomes visible here in either case, but NoteInput lets it be
                // clicked only if the mosaic has been taken too.
                Alpha("spr_statuepieces_paper_2", 1);
                NoteInput();
                Del({"spr_statuepieces_paper_1", "anm_statuepieces_use_wire", "fx_statuepieces_electricity",
                     "fx_square_statue_electricity", "spr_square_statuepieces_paper_1"});
              },
              {"anm_statuepieces_electricity"});

  AddClick("clk_openstatuedoor", [this] {
    Alpha("spr_statuepieces_door_open", 1);
    Alpha("spr_square_statuepieces_door_open", 1);
    Input("obj_statuepieces_use_wire");
    Del({"spr_statuepieces_door_closed", "spr_square_statuepieces_door_close"});
  });
  AddClick("clk_unravelstatuenote", [this] {
    Alpha("obj_statuepieces_paper_3", 1);
    Input("obj_statuepieces_paper_3");
    Alpha("spr_square_statuepieces_paper_3", 1);
    Del({"spr_statuepieces_paper_2", "spr_square_statuepieces_paper_2"});
  });
}

// Unravelling the note leads straight into taking the gate key and the button, which closes the
// statue for good: the note waits for the mosaic, the statue's one step that can still be open.
void rm_square::NoteInput() {
  // Asked from both the mosaic's and the wire's handler, so their order does not matter. The last
  // condition keeps a note that is already unravelled from taking input again.
  if (Done("use_wire") && Done("get_mosaic") && !Done("clk_unravelstatuenote")) Input("spr_statuepieces_paper_2");
}

// ------------------------------------------------------------------------------ takes

void rm_square::get_mosaic() {
  if (Done("get_mosaic")) return;
  Alpha("spr_statuepieces_mosaic", 1);
  Take("get_mosaic");
}

void rm_square::get_gatekey() { Take("get_gatekey"); }

void rm_square::get_button1() { Take("get_button1"); }

// ------------------------------------------------------------------------------ the wire

void rm_square::use_wire(const rt::Pointer&) {
  const std::string place = "obj_statuepieces_use_wire";
  // A place scrolled out of view counts for nothing: its scroll button gets the hint instead.
  std::optional<std::string> button;
  auto* impl = Mod<common_impl>("common_impl");
  // The button stays empty when the module is absent, another close-up is open, the place is gone
  // or no scrolling is needed; the drop is then handled as usual. A set button therefore also
  // means that impl is not null, which the next block relies on.
  if (impl && Subroom() == kZz && Exists(place)) button = impl->CheckScrollSubroomHintPos(kZz, 2, place);
  if (button && Subroom() == kZz) {
    impl->HintShowPlace(*button);
    cmn().WrongApply();
    return;
  }
  if (DroppedIn("inv_wire", kZz, place, true) != DropAt::Place) return;
  // The wire needs the panel open, so a closed door is opened first and the 2 sends
  // clk_openstatuedoor on to use_wire_end.
  if (!Done("clk_openstatuedoor")) clk_openstatuedoor(2);
  else use_wire_end();
}

void rm_square::use_wire_end() {
  UseAction(
      "use_wire", "aud_wire",
      [this](rt::Callback done) {
        // The wire appears by 0.3 and holds until 0.5 before the rest starts. From then on the
        // sequence decides when the use ends; the fades beside it carry no callback.
        Keys("spr_statuepieces_wire", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.5, 0, {1}}}, Safe([this, done] {
               if (Exists("anm_statuepieces_use_wire")) O("anm_statuepieces_use_wire").SetAlpha(1);
               Sequence("anm_statuepieces_use_wire", done);
               // The electricity and the first paper hold until 0.2 and are gone at 0.6, while the
               // second paper does the reverse over the same span, so one paper dissolves into the
               // other.
               for (const char* n : {"fx_statuepieces_electricity", "spr_statuepieces_paper_1"})
                 Keys(n, rt::Prop::Alpha, {{0, 0, {1}}, {0.2, 0, {1}}, {0.6, 0, {0}}});
               Keys("spr_statuepieces_paper_2", rt::Prop::Alpha, {{0, 0, {0}}, {0.2, 0, {0}}, {0.6, 0, {1}}});
             }));
      },
      [this] {
        // With the electricity over, the env sound is stopped and started again as the room's
        // plain kEnv.
        cmn().StopAllEnv(kEnv);
        cmn().PlayAudio("env", kEnv);
      });
}

// ------------------------------------------------------------------------------ clicks

void rm_square::clk_openstatuedoor(int n) {
  ClickAction(
      "clk_openstatuedoor", "aud_openelectricalpanel",
      [this](rt::Callback done) {
        Fade("spr_statuepieces_door_closed", 1, 0, 0.5, done);
        Fade("spr_statuepieces_door_open", 0, 1, 0.5);
      },
      [this, n] {
        if (n != 1) use_wire_end();
      });
}

// The event is registered without the trailing 1, so its handler and hint are found under
// clk_unravelstatuenote. When the papers have crossfaded the note opens by itself, with no second
// click.
void rm_square::clk_unravelstatuenote1() {
  ClickAction(
      "clk_unravelstatuenote", "assets/levels/level1/rm_street/audio/aud_clk_paper",
      [this](rt::Callback done) {
        Fade("spr_statuepieces_paper_2", 1, 0, 0.5, done);
        Fade("obj_statuepieces_paper_3", 0, 1, 0.5);
      },
      [this] { open_statue_note(); });
}

// ------------------------------------------------------------------------------ the note

void rm_square::open_statue_note() {
  // The note holds the gate key and the first button: putting it away, however, takes both.
  cmn().ShowNote(kNote, {}, "", Safe([this] {
                   get_button1();
                   get_gatekey();
                 }));
  // While the note is open, the hints point at the key and the button themselves;
  // close_statue_note turns them back through PointNoteHints.
  game().hint["get_gatekey"].get_obj = "spr_statuepieces_gatekey";
  game().hint["get_button1"].get_obj = "spr_statuepieces_button1";
}

void rm_square::close_statue_note() {
  cmn().HideNote(1);
  PointNoteHints();
}

void rm_square::PointNoteHints() {
  // A finished take keeps its hint as it is; one still open points at the small note again, since
  // its object is out of sight once the note is closed.
  for (const char* e : {"get_gatekey", "get_button1"})
    if (!Done(e)) game().hint[e].get_obj = kSmallNote;
}

void rm_square::touch_statue_mosaic() {
  Touch("aud_xx_mosaik", "obj_statuepieces_use_tongs", "anm_statuepieces_touch_mosaic");
}

}  // namespace game
