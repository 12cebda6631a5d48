// Registration list of chapter 2's hidden-object scenes.
#include "game/levels/level2/ho_oldbooks/ho_oldbooks.h"
#include "game/levels/level2/ho_stuff/ho_stuff.h"
#include "game/levels/level2/ho_townlayout/ho_townlayout.h"

namespace game {

// The scene names are written out as literals here, where the room lists pass kRoom, so a renamed
// scene has to be changed here by hand.
void RegisterLevel2Ho(rt::ModuleRegistry& registry) {
  Register<ho_stuff>(registry, ho_stuff::kPath, "ho_stuff");
  Register<ho_townlayout>(registry, ho_townlayout::kPath, "ho_townlayout");
  Register<ho_oldbooks>(registry, ho_oldbooks::kPath, "ho_oldbooks");
}

}  // namespace game
