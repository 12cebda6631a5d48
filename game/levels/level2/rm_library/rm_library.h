#pragma once
// `rm_library`: the chapter 2 library ("assets/levels/level2/rm_library/mod_library"), the hub of
// the chapter's second half. Six close-ups: the stair (which opens the shelves once mended), the
// girl in the armchair (healed, she starts the dialog `stranger3`), the secret passage to the
// underpass, the shelves (scrolling sideways; the drug box, the music box, the fire and the
// book-swap puzzle `zz_shelves`), the town layout (the dragon opens `ho_townlayout`) and the door
// to the second floor (both figurines open `mg_ondoor`). The first visit plays a video and Laila's
// dialog. The room keeps no state of its own beyond the puzzle's record: the progress flags and
// the scene hold it all.
#include <functional>
#include <string>
#include <vector>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level2/rm_library/shelves.h"

namespace game {

class rm_library : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_library/mod_library";
  static constexpr const char* kRoom = "rm_library";
  static constexpr const char* kNearLibrary = "rm_nearlibrary";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_librari_env";

  // A character dialog of the room: its objects, its phrases and the step its end runs.
  struct Phrase {
    const char* video;
    const char* bbt;
    const char* voice;
    double time;
  };
  struct Dialog {
    const char* id;  // "laila", "stranger3"
    const char* figure;
    const char* hands;
    const char* face;
    const char* timer;
    const char* end_phase;
    std::vector<Phrase> phrases;
  };

  rm_library();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

  // The shelves' book-swap puzzle, reached by the reset and skip buttons as "zz_shelves".
  minigame_table* MiniGame(const std::string& key) override;
  shelves zz_shelves{*this};
  void FocusBook(const rt::Pointer& p) { zz_shelves.FocusBook(Number(p), 1); }
  void UnFocusBook(const rt::Pointer& p) { zz_shelves.FocusBook(Number(p), 0); }
  void ChooseBook(const rt::Pointer& p) { zz_shelves.ChooseBook(Number(p)); }
  void OpenMg() { zz_shelves.OpenMg(); }

  // Takes from the dialog figures' hands.
  void get_lvl2seal();
  void get_book();
  // Takes in the close-ups.
  void get_hammer();
  void get_agonysymbol();
  void get_arrow();
  void get_rune12();
  void get_nippers();
  void get_lvl2valve();
  void get_spirit();
  void get_bandages();
  void get_regenerationelixir();
  void get_glue();
  void get_raker();
  void get_burningsplinter();
  // Drops of the items.
  void use_piecesofwood();
  void use_straightnails();
  void use_hourglass();
  void use_spirit();
  void use_bandages();
  void use_regenerationelixir();
  void use_agonymedallion();
  void use_lvl2seal();
  void use_book();
  void use_splinter();
  void use_boxlever();
  void use_dragon22();
  void use_boyfigurine();
  void use_agonyresidentfigurine();
  void clk_lvl2seal();
  // Touch places; the stair's, the door's and the books' pass their number as data "n".
  void touch_stair(const rt::Pointer& p);
  void touch_secondfloor_door(const rt::Pointer& p);
  void touch_book(const rt::Pointer& p);
  void touch_drugbox();
  void touch_musicbox();
  void touch_secret_door();
  void touch_armchair();
  void open_shelves_note();
  void close_shelves_note();
  // The dialog bar's skip button.
  void skip_dlg_laila();
  void skip_dlg_stranger3();

  // The lip-sync video of the phrase playing, "" when none.
  std::string dlg_lipsync;
  // The steps of a close-up that ends for good with the last of them: its gate goes only then.
  static const std::vector<const char*>& GirlSteps();
  static const std::vector<const char*>& ShelvesSteps();

 private:
  int Number(const rt::Pointer& p) const;
  void Sub(const std::string& key, std::function<void()> fn, const std::string& room);
  void Init_Subroom();
  void RegisterDialogTakes();
  void RegisterTakes();
  void RegisterUses();
  void RegisterClicks();
  void RoomAmbience();
  void Play(const std::string& obj, rt::Callback done = {});
  bool AllDone(const std::vector<const char*>& steps) const;
  // The end of a step of the girl's or the shelves' close-up: the gate goes with the last one.
  void GirlGateRule();
  void ShelvesGateRule();
  // A take of a close-up that closes it when nothing is left in it.
  void TakeIn(const std::string& element, const std::vector<const char*>& steps);
  // The drop test of a shelves item: its gate counts only once the stair is mended; the seal,
  // the book and the splinter count only while their place is in view.
  DropAt DroppedOnShelves(const std::string& item, const std::string& place, bool ready, bool view_test);
  bool Busy(const std::string& element);
  void Finish(const std::string& element);

  // First visit and dialogs.
  void opn_library();
  void opn_library_map();
  void opn_library_end();
  void dialog_laila_beg();
  void show_dialog_stranger3();
  void dialog_stranger3_beg();
  void DialogBeg(const Dialog& d);
  void PhraseStart(const Dialog& d, size_t i);
  void PhraseNext(const Dialog& d, size_t i);
  void Giving(const Dialog& d);
  void DialogEnd(const Dialog& d);
  void SkipDialog(const Dialog& d);
  void DialogTake(const std::string& element, const char* figure, const char* held, bool seal);
  void Figurine(const std::string& element, const std::string& other, const std::string& sprite);

  const Dialog* dialog_ = nullptr;  // the dialog whose bar is open
  size_t phrase_ = 0;
  bool dialog_ending_ = false;  // its end is under way: nothing may end it twice
  std::vector<std::string> busy_;
};

}  // namespace game
