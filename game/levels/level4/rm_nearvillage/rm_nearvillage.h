#pragma once
// `rm_nearvillage`: the place before the village in the bonus chapter ("assets/levels/level4/
// rm_nearvillage/mod_nearvillage"), first entered when the portal panel is won. Four close-ups: the
// carriage door (two medallions open it; the herbalist talks and hands over the first map piece),
// the carriage wheel (Heffa fed with the apple frees the rope and the thread; wheel, cover, nails and
// the hammer send the carriage off and free the map's place), the empty stamp (the leaves, the
// wooden mosaic and the card battle `zz_emptystamp`, whose win frees the war bird; the scoop frees
// the mandrake root) and the village gate (the arrow shaft, then the guard axe opens the way).
#include <string>

#include "game/levels/common/chapter_room.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level4/rm_nearvillage/emptystamp.h"

namespace game {

class rm_nearvillage : public chapter_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_nearvillage/mod_nearvillage";
  static constexpr const char* kRoom = "rm_nearvillage";
  static constexpr const char* kAudio = "assets/levels/level4/rm_nearvillage/audio/";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_nearvillage_env";
  static constexpr const char* kCarriageGate = "gzz_nearvillage_bycarriage";
  static constexpr const char* kWheelGate = "gzz_nearvillage_carriagewheel";
  static constexpr const char* kStampGate = "gzz_nearvillage_emptystamp";
  static constexpr const char* kVillageGate = "gzz_nearvillage_villagegate";
  static constexpr const char* kDialog = "obj_nearvillage_dialog_herbalist1";
  static constexpr int kGlobalTask = 17;
  static constexpr int kStatuette = 12;

  rm_nearvillage();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  minigame_table* MiniGame(const std::string& key) override;

  // The card battle, reached by the skip and reset buttons as "zz_emptystamp".
  emptystamp zz_emptystamp{*this, kRoom};
  void OpenMg() { zz_emptystamp.OpenMg(); }
  // A pile or a card names its kind and number (0 for the pile) in its data "kind" and "n".
  void ChooseCard(const rt::Pointer& p);
  void OnDragMove() { zz_emptystamp.OnDrag(1); }
  void OnDragDrop() { zz_emptystamp.OnDrag(emptystamp::kDrop); }

  // --- item uses
  void use_kingsmedallion1() { UseMedallion(1); }
  void use_kingsmedallion2() { UseMedallion(2); }
  void use_woodenmosaic22();
  void use_lvl4scoop();
  void use_apple();
  void use_carriagewheel();
  void use_lvl4nails();
  void use_wheelcover();
  void use_arrowshaft();
  void use_guardaxe();
  void use_mappiece33();
  // --- takes
  void get_fatherscoat();
  void get_arrowshaft();
  void get_warbird();
  void get_mandrakeroot12();
  void get_mosaicpart12();
  void get_wheelpart() { Take("get_wheelpart"); }
  void get_lvl4rope() { Take("get_lvl4rope"); }
  void get_thread() { Take("get_thread"); }
  void get_lvl4arrow() { Take("get_lvl4arrow"); }
  void get_mappiece1();
  void get_collectable() { cmn().GetCollectable(kStatuette); }
  // --- clicks
  void clk_opencarriage();
  void clk_removestampleaves(int number);
  void LeavesClicked() { clk_removestampleaves(1); }
  void TouchWheel1(const rt::Pointer& p);
  // --- the herbalist's first dialog
  void skip_dlg_herbalist1();
  // --- touches
  void touch_mandrake();
  void touch_stamp_box();
  void touch_arrow();
  void touch_door();
  void touch_heffa();
  void touch_carriage();
  void touch_carriage_door();
  void touch_carriage_wheel_1(int number);
  void touch_carriage_wheel_2();

  // Every step whose hint leads into the castle room is done (its scenes' wins name it too).
  bool CastleRoomSpent(const std::string& room) const;
  // Nothing the player still needs lies in the stamp or behind the wheel: their gates may go.
  bool StampSpent() const;
  bool WheelSpent() const;

  const std::string room_objname = kRoom;
  std::string dlg_lipsync;

 private:
  enum class Dialog { None, Fading, Phrase, Giving, Skipping, Ended };

  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void InitClicks();
  void opn_nearvillage();
  void UseMedallion(int n);
  void use_woodenmosaic_end();
  void AnimMorphObject() { MorphStatuette(kStatuette); }
  void StampTaken();
  void HammerPlace();
  void CarriageOut();
  // --- the dialog
  void DialogFadeIn();
  void dialog_herbalist1_beg();
  void Phrase(int n);
  void Next(int from);
  void Giving();
  void DialogEnd();
  // Ends the dialog under way at once, as leaving the room does.
  void EndTalk();
  // The replay of the piece's take: a step taken while she speaks ends her dialog.
  void MapPieceTaken();
  void DialogTimer(double seconds, std::function<void()> next);

  Dialog dialog_ = Dialog::None;
  int phrase_ = 0;
  bool carriage_leaving_ = false;
  bool leaves_running_ = false;
  bool map_taking_ = false;
};

}  // namespace game
