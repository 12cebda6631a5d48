#pragma once
// The presses at a hidden-object scene's result dialog: once the dialog stands, every heads-up
// button (the map, the hint, the menu, the guide, the bar, the lock, the counter) and every gate of
// the scene is pressed where it is drawn, each in a copy of the game, the map's press followed by
// a journey from the map. None may take the press while the dialog stands, and once the player has
// put away what came up and closed the dialog, the scene's reward must be in the bar as it is
// after the dialog's own close.
#include <functional>
#include <string>

namespace player {
class Player;
}
namespace rt {
class Runtime;
}

namespace sweep {

// Runs the body in a forked copy of the game (its saves copied apart, named `name`) and answers
// what it answered; an answer starting with '\x01' says the copy ended otherwise.
using Fork = std::function<std::string(const std::string& name, const std::function<std::string()>& body)>;

// Whether a result dialog may come up after this cut: a hidden-object scene shown, no dialog
// standing yet.
bool ResultDialogMayCome(rt::Runtime& r);

// Waits for the result dialog to stand and presses there, each press in its own fork: "-" when no
// dialog came up, "" when every press held, else the faults, one a line.
std::string ResultDialogPresses(player::Player& p, const Fork& fork);

}  // namespace sweep
