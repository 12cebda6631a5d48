#pragma once
// The pause leave: the options opened over the chapter (desktop: the menu button; Android: the back
// key, and the app sent to the background and back), a minute away with the pointer moving about,
// then the resume. The level must stand exactly as it stood. On Android also the app sent to the
// background in the middle of a sequence's screen lock: the overlay must take its tap above the
// lock, and the level wait under it and then reach the end it reaches without the pause.
#include <map>
#include <string>

#include "tests/sweep/result_dialog.h"

namespace player {
class Player;
}
namespace rt {
class Runtime;
}

namespace sweep {

// What the level holds, by object (the windows over it left out) and the profile state.
std::map<std::string, std::string> LevelSnapshot(rt::Runtime& r);
// The first difference of two snapshots, or "".
std::string SnapshotDiff(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after);

// Answers "" when the level stood still and came back as it was, "-" when no pause can be had
// here (the desktop's menu button takes no click, a press is held), else the fault. `lets_go`:
// the press held now is followed by a new one, so the button goes up in between.
std::string PauseLeave(player::Player& p, const std::string& platform, bool lets_go);

// Android: the app sent to the background in the middle of the first stretch of the screen lock
// that the cut's action sets going (coming on within `within` seconds), away a while, back, and the
// overlay tapped where it is drawn. Answers "" when the overlay stood over the lock to take the
// tap, the level and its sounds stayed paused under it while the app was away and after it came
// back, and a moment past the lock's end the level (its objects, timers, sounds, videos and the
// profile state) stood as in a copy left alone; "-" when no lock comes on (or a press is held);
// else the fault. `at` receives when the app went away, in seconds after the cut.
std::string PauseInLock(player::Player& p, const Fork& fork, double within, double* at);

}  // namespace sweep
