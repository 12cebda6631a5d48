#include "tests/sweep/chapter_end.h"

#include <vector>

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "tests/sweep/sweep.h"

namespace sweep {

namespace {

// The longest the end may take once the step is pressed, full-screen videos included, in seconds
// of game time.
constexpr double kEndBound = 120;
// The story's last chapters end in their win; the others hand over to the next chapter.
constexpr int kMainStoryEnd = 3;
// The most presses of the step key tried on to the last element (a walkthrough may leave a step
// or two of the chapter undone).
constexpr int kMostSteps = 3;

rt::Value& Records(rt::Runtime& r, const std::string& type) { return r.State()["progress"][type]; }

bool Done(rt::Runtime& r, const std::string& type, const std::string& element) {
  return rt::At(rt::At(Records(r, type), element), "done") == rt::Value(1);
}

// The first of the chapter's elements not done, "" when all are.
std::string FirstLeft(rt::Runtime& r, const std::string& type, const std::vector<std::string>& names) {
  for (const std::string& e : names)
    if (!Done(r, type, e)) return e;
  return "";
}

// The chapter's end has come: the next chapter's level runs, or the story of the progress is won.
bool Ended(rt::Runtime& r, int chapter, const std::string& type) {
  if (chapter < kMainStoryEnd) return r.modules().Get("level" + std::to_string(chapter + 1)) != nullptr;
  return rt::At(rt::At(Records(r, type), "common"), "gamewin") == rt::Value(true);
}

}  // namespace

bool LastSteps::Due(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  if (!c || r.modules().Get("menu")) return false;
  const auto& names = c->Game_().progress_names;
  if (names.empty() || c->Cmn_().IsEventDone(names.back())) return false;
  std::string key = c->GetCurrentRoom();
  int left = 0;
  for (const std::string& e : names)
    if (!c->Cmn_().IsEventDone(e)) {
      if (++left > kMostSteps) return false;
      key += " " + e;
    }
  return tried_.insert(key).second;
}

std::string StepToEnd(player::Player& p, int chapter, double delay,
                      const std::function<player::Player*(std::string* why)>& restart) {
  rt::Runtime& r = p.runtime();
  game::common* c = game::CurrentCommon(r);
  if (!c) return "";
  const std::string type = rt::Str(rt::At(r.State(), "currentprogress"));
  const std::vector<std::string> names = c->Game_().progress_names;
  const std::string last = names.back();
  const std::string level = "level" + std::to_string(chapter);
  r.trace().Clear();
  r.Advance(delay, kFrame);
  const std::string stood = c->GetCurrentRoom();
  for (int press = 0; press < kMostSteps && !Done(r, type, last); ++press) {
    const std::string first = FirstLeft(r, type, names);
    r.SendPlatform(rt::msg::kPanelKey, rt::Value{{"key", 81}});
    // The step waits for a sequence under way; a puzzle it skips is done by its win.
    for (double t = 0; FirstLeft(r, type, names) == first && t < kEndBound; t += 0.25) r.Advance(0.25, kFrame);
    if (FirstLeft(r, type, names) == first) return "the step key does not get " + first + " done";
  }
  if (!Done(r, type, last)) return "the step key does not reach " + last;
  player::Player* now = &p;
  std::string how;
  if (restart) {
    // The save as the player leaves it: everything done, the room he stood in (unless the chapter
    // has handed over already).
    rt::Value& common = Records(r, type)["common"];
    if (rt::Str(rt::At(common, "chapter")) == level) common["currentroom"] = stood;
    r.profiles().SaveAll();
    std::string why;
    now = restart(&why);
    if (!now) return "after a restart on the save: " + why;
    how = "after a restart on the save in " + stood + ": ";
  }
  rt::Runtime& after = now->runtime();
  for (double t = 0; !Ended(after, chapter, type) && t < kEndBound; t += 0.5) after.Advance(0.5, kFrame);
  if (std::string f = Fault(after); !f.empty()) return how + f;
  if (!Ended(after, chapter, type)) {
    const std::string end = chapter < kMainStoryEnd ? "level" + std::to_string(chapter + 1) + " does not start"
                                                    : "the story of '" + type + "' is not won";
    return how + last + " stepped, " + end + " (stands in '" + game::GetCurrentRoom(after) + "')";
  }
  return "";
}

}  // namespace sweep
