/*
 * Sets up the menu level when it receives the "Start" operation. Entry unpacks the arguments and
 * passes them to Start, which builds the widgets, fills the shared game state with the replayable
 * element names and then lets MenuLoad open a room. That order matters: by the time a room opens,
 * the interface and the names are already in place. Both name lists are built on first use and
 * handed out by reference.
 */
#include "game/levels/menu/menu.h"

#include "game/interface/interface_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"

namespace game {

// The strings match the names that RegisterLevelsMenu gives the modules, so a room renamed there
// must be renamed here too.
const std::vector<std::string>& menu::Rooms() {
  static const std::vector<std::string> kRooms = {"rm_intro",   "rm_obb",          "rm_menu",
                                                  "rm_extra",   "rm_achievements", "rm_collectable",
                                                  "rm_credits", "rm_moregames",    "rm_sequel"};
  return kRooms;
}

// Start copies this list into progress_names. The entries are plain strings, so a misspelt one
// still compiles.
const std::vector<std::string>& menu::ReplayElements() {
  static const std::vector<std::string> kElements = {
      // chapter 1 scenes
      "win_trunk", "opn_balcony", "win_balcony", "use_homill", "use_hostorm", "use_hoknight", "use_hobow", "use_hobat",
      "use_hobird", "use_honecklace", "use_hohilt", "use_hodeer", "use_howing", "use_hoscissors", "use_honumber",
      "win_inpicture",
      // chapter 2 scenes
      "win_stuff", "use_lvl2hocompasses", "use_lvl2hoknife", "use_lvl2holense", "use_lvl2hopaint", "use_lvl2hobrush",
      "use_lvl2hoscissors", "use_lvl2hoship", "use_lvl2hoarch", "use_lvl2hograte", "use_lvl2hotower", "use_lvl2howall",
      "use_lvl2howindow", "use_lvl2hoguard", "win_townlayout", "clk_oldbookskeys", "win_oldbooks",
      // chapter 3 scenes
      "win_lvl3door", "win_fight", "win_introubledwater",
      // bonus chapter scenes
      "win_fathersnotes", "win_carriage", "opn_herbalist", "win_herbalist", "use_lvl4hoacorn1", "use_lvl4hoacorn2",
      "use_lvl4hoacorn3", "use_lvl4hoacorn4", "use_lvl4hotree1", "use_lvl4hotree2", "use_lvl4hotree3",
      "use_lvl4hotree4", "win_inlair",
      // mini-games of the four chapters
      "win_dollshop", "win_atcashregister", "win_mechanism", "win_key", "win_libraryentrance", "win_ondoor",
      "win_throughguards", "win_disguise", "win_makepotion", "win_finale", "win_doorlock", "win_portalrenovation",
      "win_throughwoods"};
  return kElements;
}

// Returns false for an operation it does not know. True means that "Start" was recognised, even if
// Start itself gave up early for lack of `common`.
bool menu::Entry(const std::string& op, const std::vector<std::string>& args) {
  if (op != "Start") return false;
  // No argument gives an empty optional, while {"game"} gives "game"; further arguments are
  // ignored. The explicit optional type gives both branches of the conditional a common type.
  Start(args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
  return true;
}

// Without the interface module nothing is added, the secret room included, and Start still goes
// on. Moving or inserting an add can shift the layer of the widgets that pass no z-order; those
// with a number keep theirs.
void menu::AddWidgets() {
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  // Replays run inside this level, so it carries a scene's whole play interface. Without a
  // z-order a widget takes the count of adds so far (the window stack its own default).
  ui->WidgetAdd(InterfaceWidget_Window);
  ui->WidgetAdd(InterfaceWidget_Pause, 666);
  ui->WidgetAdd(InterfaceWidget_DialogVideo);
  ui->WidgetAdd(InterfaceWidget_Effects);
  ui->WidgetAdd(InterfaceWidget_StrategyGuide);
  ui->WidgetAdd(InterfaceWidget_BtnHint, 4);
  // The hint button waits unseen until a replay shows it.
  ui->WidgetSetInput(InterfaceWidget_BtnHint, false);
  ui->WidgetSetVisible(InterfaceWidget_BtnHint, false, false);
  ui->WidgetAdd(InterfaceWidget_BtnInfo, 6);
  ui->WidgetAdd(InterfaceWidget_BtnReset, 7);
  ui->WidgetAdd(InterfaceWidget_TaskHeader, 1);
  ui->WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
  ui->WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
  ui->WidgetAdd(InterfaceWidget_Popup, 250);
  ui->WidgetAdd(InterfaceWidget_BlackBarText, 1500);
  ui->WidgetAdd(InterfaceWidget_Dialog);
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SecretroomAdd();
}

// Checks for `common` before touching anything, so a failed start leaves neither widgets nor
// changed game state behind.
void menu::Start(std::optional<std::string> param) {
  common* c = Common();
  if (!c) return;
  AddWidgets();
  game().progress_names = ReplayElements();
  game().relations.emplace();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->PopupAchievementAdd();
  c->MenuLoad(param, Rooms());
  c->ProjectSet();
}

}  // namespace game
