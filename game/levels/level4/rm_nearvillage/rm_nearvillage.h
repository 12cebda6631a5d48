#pragma once
// `rm_nearvillage`: the place before the village in the bonus chapter ("assets/levels/level4/
// rm_nearvillage/mod_nearvillage"), first entered when the portal panel is won. Its empty stamp
// ("zz_emptystamp") holds the card battle, the table `zz_emptystamp`, whose win frees the war bird.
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

  rm_nearvillage();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  minigame_table* MiniGame(const std::string& key) override;

  // The card battle, reached by the skip and reset buttons as "zz_emptystamp".
  emptystamp zz_emptystamp{*this, kRoom};
  void OpenMg() { zz_emptystamp.OpenMg(); }
  // A pile or a card names its kind and number (0 for the pile) in its data "kind" and "n".
  void ChooseCard(const rt::Pointer& p);
  void OnDragMove() { zz_emptystamp.OnDrag(1); }
  void OnDragDrop() { zz_emptystamp.OnDrag(emptystamp::kDrop); }

  const std::string room_objname = kRoom;

 private:
  void Init_Subroom();
};

}  // namespace game
