#pragma once
// `rm_wingswishstreet`: the start street of chapter 3 ("assets/levels/level3/rm_wingswishstreet/
// mod_wingswishstreet"). The first entry begins the chapter; the first click brings ruby, whose one
// line ends with the first picture fragment held out and the close-up gates working. The storm
// grate ("zz_stormgrate") and the wall with vines ("zz_wallwithvines") lead to the door scene; the
// bench ("zz_bench") gives the iron pipes, the cornucopia, a moon flower and a fragment; the statue
// ("zz_statueundercover") is uncovered by the sharp knife and holds the stone puzzle (the table
// `zz_statueundercover`). The moon sickle's and the sharp knife's drops are handled here for every
// place they serve.
#include <functional>
#include <string>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level3/rm_wingswishstreet/statueundercover.h"

namespace game {

class rm_wingswishstreet : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_wingswishstreet/mod_wingswishstreet";
  static constexpr const char* kRoom = "rm_wingswishstreet";
  static constexpr const char* kAudio = "assets/levels/level3/rm_wingswishstreet/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_wingswishstreet_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/audio3/aud_tarn8_24_mus";
  static constexpr const char* kDialog = "obj_wingswishstreet_dialog_ruby1";

  rm_wingswishstreet();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  minigame_table* MiniGame(const std::string& key) override;

  // --- the first click and ruby's dialog
  void clk_wingswishstreetfirst();
  void skip_dlg_ruby1();
  void get_picturefragment1();
  // --- storm grate and wall with vines
  void get_grindingstone();
  void get_crowbar();
  void get_lvl3stick2();
  void get_cabinetkey();
  void get_jarwithwater();
  void get_iteminrivermud();
  void use_boxwrench();
  void use_lvl3stick1();
  void use_jarontape();
  void use_ironpipes();
  void touch_stormgrate();
  // --- bench
  void use_crowbar();
  void get_ironpipes();
  void clk_cornucopiaclick(int n);
  void clk_cornucopiaclick1() { clk_cornucopiaclick(1); }
  void clk_cornucopiaclick2() { clk_cornucopiaclick(2); }
  void clk_cornucopiaclick3() { clk_cornucopiaclick(3); }
  void clk_cornucopiaclick4() { clk_cornucopiaclick(4); }
  void get_cornucopia();
  void get_moonflower24();
  void get_picturefragment44();
  void use_moonsickle();
  void touch_flower();
  // --- statue
  void use_sharpknife();
  void use_cornucopia();
  void use_lvl3necklace();
  void get_spideramulet1();
  void get_oldglasscutter();
  void touch_statue_cover();
  void touch_statue_hand();

  // The stone puzzle, reached by the skip and reset buttons as "zz_statueundercover".
  statueundercover zz_statueundercover{*this};
  void ChoseStone(const rt::Pointer& p) { zz_statueundercover.ChoseStone(zz_statueundercover.Number(p)); }
  void DropStone(const rt::Pointer& p) { zz_statueundercover.DropStone(zz_statueundercover.Number(p)); }
  void ShowHint() { zz_statueundercover.ShowHint(); }

  const std::string room_objname = kRoom;
  std::string dlg_lipsync;  // the lip-sync video of the line that plays, "" when none

 private:
  void Init_Subroom();
  void InitStreet();
  void InitStormgrate();
  void InitBench();
  void InitStatue();
  void opn_wingswishstreet();
  void dialog_ruby1_beg();
  void DialogGive();
  void DialogEnd();
  void DialogTimer(double seconds, std::function<void()> next);
  void AfterDialog();
  void BindGates();
  // A take that follows an action: its sprite shown, then taken.
  bool TakeShown(const std::string& element, const std::string& sprite);
  // The sickle's place `n` (1 to 4) in the room on screen: its element, place, animation, follow-up.
  void Moonsickle(int n);
  void RaiseArm();
  void ShowUp(const std::string& sprite, const std::string& other, rt::Callback done);
  // The gates of close-ups whose every step is done go; each keeps what lies behind it reachable.
  bool StormgrateSpent() const;
  bool BenchSpent() const;
  bool StatueSpent() const;
  void RemoveSpentGates();

  enum class Dialog { None, Phrase, Give, Ended };
  Dialog dialog_ = Dialog::None;
  bool fruit_moving_ = false;
};

}  // namespace game
