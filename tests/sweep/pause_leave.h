#pragma once
// The pause leave: the options opened over the chapter (desktop: the menu button; Android: the back
// key, and the app sent to the background and back), a minute away with the pointer moving about,
// then the resume. The level must stand exactly as it stood.
#include <map>
#include <string>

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

}  // namespace sweep
