#include "game/levels/menu/menu.h"

#include "game/shared/common.h"
#include "game/shared/interface/interface.h"

namespace game {


const std::vector<std::string>& menu::Rooms() {
  static const std::vector<std::string> kRooms = {"rm_intro", "rm_menu"};
  return kRooms;
}

bool menu::Entry(const std::string& op, const std::vector<std::string>& args) {
  if (op != "Start") return false;
  Start(args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
  return true;
}

void menu::Start(std::optional<std::string> param) {
  common* c = Common();
  if (!c) return;
  // The window stack carries every dialog of the menu; the plain dialog serves the messages.
  if (auto* ui = Mod<interface>("interface")) {
    ui->WidgetAdd(InterfaceWidget_Window);
    ui->WidgetAdd(InterfaceWidget_Dialog);
  }
  game().progress_names.clear();
  game().relations.emplace();
  c->MenuLoad(param, Rooms());
  c->ProjectSet();
}

}  // namespace game
