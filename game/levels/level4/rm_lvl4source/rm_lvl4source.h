#pragma once
// `rm_lvl4source`: the source, the last room of the bonus chapter ("assets/levels/level4/
// rm_lvl4source/mod_lvl4source"), entered from the woods. The first click brings the father's first
// dialog (the puzzle part held out) and gives the four gates their close-ups: the spring (the
// fishing rod, then the vial of magic water that ends the chapter), the way to the forest glade
// (the snake, the scrolls and the slide puzzle `zz_waytoforestglade` that opens the way to the
// glade), the stash in two stages (the flower and mosaic puzzles) and the king (the pattern's box
// and the steaming cup that leads to the second dialog, the decoder solution held out).
#include <memory>
#include <string>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level4/rm_lvl4source/lvl4stash.h"
#include "game/levels/level4/rm_lvl4source/lvl4stash2.h"
#include "game/levels/level4/rm_lvl4source/waytoforestglade.h"

namespace game {

class rm_lvl4source : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_lvl4source/mod_lvl4source";
  static constexpr const char* kRoom = "rm_lvl4source";
  static constexpr const char* kAudio = "assets/levels/level4/rm_lvl4source/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_lvl4source_env";
  static constexpr const char* kWayEnv = "assets/levels/common/audio/audio4/aud_waytoforestglade_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_11_mus";
  static constexpr const char* kOutro = "assets/levels/level4/rm_lvl4source/vid_lvl4outro";
  static constexpr const char* kSpringGate = "gzz_lvl4source_lvl4spring";
  static constexpr const char* kWayGate = "gzz_lvl4source_waytoforestglade";
  static constexpr const char* kKingGate = "gzz_lvl4source_king";
  static constexpr const char* kStashGate = "gzz_lvl4source_lvl4stash";
  static constexpr const char* kDialog1 = "obj_lvl4source_dialog_father1";
  static constexpr const char* kDialog2 = "obj_lvl4source_dialog_father2";
  static constexpr int kGlobalTask = 18;

  rm_lvl4source();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  minigame_table* MiniGame(const std::string& key) override;

  // --- takes
  void get_spoiledfish();
  void get_mandrakeroot22();
  void get_trianglebutton();
  void get_healingtouchleaves();
  void get_lvl4pliers();
  void get_wick();
  void get_lvl4scoop();
  void get_needle();
  void get_smokegenerator();
  void get_snakepoison();
  void get_hornwithgunpowder();
  void get_lvl4fishdevice();
  void get_blueherbs();
  void get_codedscroll();
  // --- uses
  void use_lvl4fishingrod();
  void use_weedkiller();
  void use_mosaicpart22();
  void use_beemedallion();
  void use_poisonflask();
  void use_lvl4bucket();
  void use_codedscroll();
  void use_decodersolution();
  void use_pattern();
  void use_steamingcup();
  void use_magicwatervial();
  // --- clicks and touches
  void clk_beemedallion();
  void touch_snake1();
  void touch_snake2();
  void touch_weed();
  void touch_box();
  void touch_box_king();
  void touch_mandrake();
  // --- the father
  void clk_lvl4sourcefirst();
  void skip_dlg_father1();
  void skip_dlg_father2();
  void get_puzzlepart() { TakeFromHand(1); }
  void get_decodersolution() { TakeFromHand(2); }

  const std::string room_objname = kRoom;
  // The lip-sync video of the phrase being spoken, "" when none.
  std::string dlg_lipsync;

  // The close-up puzzles, reached by the skip and reset buttons under their close-ups' names.
  waytoforestglade zz_waytoforestglade{*this};
  std::unique_ptr<lvl4stash> zz_lvl4stash;
  std::unique_ptr<lvl4stash2> zz_lvl4stash2;

 private:
  enum class Dialog { None, Fading, Phrase1, Phrase2, Giving, Closing, Skipping, Ended };
  struct Talk {
    int n;
    const char* object;
    const char* timer;
    const char* hand;
    const char* cloak;
    const char* end_key;
    const char* after;
  };
  static const Talk& Father(int n);

  void Init_Subroom();
  int SlideOf(const rt::Pointer& p) const;
  void FocusSlideIn(const rt::Pointer& p);
  void FocusSlideOut(const rt::Pointer& p);
  void ClickSlide(const rt::Pointer& p);
  // The stash's flowers, their links' cancel buttons and the mosaic's tiles name their numbers in
  // their data: "n" a flower or a tile, "a" and "b" the pair of a cancel button.
  int DataOf(const rt::Pointer& p, const char* key, int most) const;
  void ChoseFlower(const rt::Pointer& p);
  void FocusFlowerIn(const rt::Pointer& p);
  void FocusFlowerOut(const rt::Pointer& p);
  void CancelLine(const rt::Pointer& p);
  void FocusLineIn(const rt::Pointer& p);
  void FocusLineOut(const rt::Pointer& p);
  void ClickMosaic(const rt::Pointer& p);
  void FocusMosaicIn(const rt::Pointer& p);
  void FocusMosaicOut(const rt::Pointer& p);
  void InitTakes();
  void InitUses();
  void InitFather();
  void BindGates();
  void EnvReset();
  void opn_lvl4source();
  void StashTakes();
  bool StashSpent() const;
  // The king's gate goes once the cup woke him and nothing is left in his close-up.
  bool KingSpent() const;
  void KingGateRule();
  void TakeFromKing(const std::string& element);
  // The use pattern of one close-up place: true when the drop is on the place and ready.
  bool UseAt(const std::string& item, const std::string& gate, const std::string& zz, const std::string& place,
             bool ready);

  // --- the dialogs
  void DialogTimer(int n, double seconds, std::function<void()> next);
  void HandOut(int n, rt::Callback done = {});
  void dialog_father1_beg();
  void dialog_father2_beg();
  void Father2Phrase2();
  void Father2Give();
  void DialogEnd(int n);
  void AfterDialog(int n);
  void SkipDialog(int n);
  // Ends the dialog under way at once, as leaving the room does.
  void EndTalk();
  // The replay of a take from the father's hand: a step taken while he speaks ends his dialog.
  void HandTaken(int n);
  void TakeFromHand(int n);
  void KingClosed();

  // --- the finale
  void PlayOutro(bool live);
  void OutroEnded(bool live);

  Dialog dialog_ = Dialog::None;
  int talking_ = 0;  // the dialog under way, 0 for none
  bool taking_ = false;
  bool outro_ = false;
  bool finished_look_ = false;
};

}  // namespace game
