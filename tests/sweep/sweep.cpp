#include "sweep.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "player/game_queries.h"
#include "player/player.h"
#include "tests/game/common/closeup_covers.h"
#include "tests/game/common/done_steps.h"
#include "tests/game/common/fork_copy.h"
#include "tests/game/common/hud_clear.h"
#include "tests/game/common/script_lines.h"
#include "tests/soak/soak.h"
#include "tests/sweep/by_aim.h"
#include "tests/sweep/chapter_end.h"
#include "tests/sweep/map_walk.h"
#include "tests/sweep/pause_leave.h"
#include "tests/sweep/reentry.h"
#include "tests/sweep/result_dialog.h"
#include "tests/sweep/step_key.h"
#include "tests/sweep/step_load.h"
#include "game/levels/level3/inventory3_chest.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level3/mg_finale/mg_finale.h"

namespace sweep {

namespace fs = std::filesystem;

namespace {

using soak::InBar;
using soak::Live;

// The longest a full-screen video playing then is waited out, in seconds of game time.
constexpr double kVideoBound = 90;
// The longest a forked leave may take, in seconds of real time.
constexpr unsigned kChildSeconds = 300;

using script_lines::StartsWith;

std::string Tail(const std::string& name) { return game::common::GetObjectName(name).value_or(""); }

using script_lines::ReadLines;

// Whether a "when" line's condition holds for the platform and game mode the sweep plays in.
bool Holds(const std::string& condition, const Options& o) {
  bool negate = !condition.empty() && condition[0] == '!';
  std::stringstream words(negate ? condition.substr(1) : condition);
  bool any = false;
  for (std::string w; std::getline(words, w, ',');) any = any || w == o.platform || w == o.game_mode;
  return any != negate;
}

// The line as it runs: the condition of a "when" line taken off (empty when it does not hold).
std::string Runs(const std::string& line, const Options& o) {
  if (!StartsWith(line, "when ")) return line;
  const std::vector<std::string> words = player::SplitWords(line);
  if (words.size() < 3 || !Holds(words[1], o)) return "";
  const size_t at = line.find(words[2], 5 + words[1].size());
  return line.substr(at);
}

// A line's words as it runs, an "expect" taken off.
std::vector<std::string> Words(const std::string& line, const Options& o) {
  std::vector<std::string> w = player::SplitWords(Runs(line, o));
  if (!w.empty() && w[0] == "expect") w.erase(w.begin());
  return w;
}

// A player on the scene data with its profiles in `saves`, as the sweep plays.
std::unique_ptr<player::Player> NewPlayer(const Options& o, const fs::path& saves) {
  rt::Options ro;
  ro.data_dir = o.data_dir;
  ro.saves_dir = saves;
  ro.platform = o.platform;
  ro.cheater = o.step;
  auto p = std::make_unique<player::Player>(ro);
  p->SetTraceStream(nullptr);
  player::InstallGameQueries(*p);
  p->SetGameMode(o.game_mode);
  return p;
}

// ------------------------------------------------------------------------------ one leave

// What the player had when he left: where he stood and what was done.
struct Before {
  std::string room, zz;
  std::string complex;  // the complex item's window open over the room ("inv_complex_<item>")
  std::set<std::string> done;
  std::set<std::string> found;  // what the hidden-object scene stood in had found
  std::string type, last;       // the chapter's progress record and its last step
  std::string heading;          // the room a room change under way leads to
  rt::Vec2 pointer;             // where the pointer stood, on the screen
};

// The objects found so far in the hidden-object scene the player stands in, from its record.
std::set<std::string> FoundInScene(rt::Runtime& r) {
  std::set<std::string> found;
  const std::string room = game::GetCurrentRoom(r);
  if (!StartsWith(room, "ho_")) return found;
  const rt::Value& list = rt::At(rt::At(done_steps::Progress(r), "win_" + Tail(room)), "found");
  if (list.is_array())
    for (const rt::Value& f : list) found.insert(f.dump());
  return found;
}

// Where the player stands now and what he has done: what a leave or a trip is held to.
Before BeforeNow(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  auto* ui = r.modules().Get<game::interface>("interface");
  return Before{game::GetCurrentRoom(r),
                c ? c->GetCurrentSubRoom() : "",
                ui ? ui->GetCurrentComplexInv() : "",
                done_steps::Of(r),
                FoundInScene(r),
                rt::Str(rt::At(r.State(), "currentprogress")),
                c ? c->Game_().progress_names.back() : "",
                c ? c->GetCurrentRoom() : "",
                r.input().Pointer()};
}

// The leave itself; answers the player that goes on (a new one after closing), or sets `why`.
player::Player* DoLeave(const Variant& v, const Options& o, player::Player& p,
                        std::unique_ptr<player::Player>& restarted, std::string* why) {
  rt::Runtime& r = p.runtime();
  switch (v.leave) {
    case Leave::BackKey: {
      r.SendPlatform(rt::msg::kBackKey, rt::Value::object());
      // A window the key brought up (the options over a room) goes with the key again.
      for (int i = 0; i < 3; ++i) {
        r.Advance(2, kFrame);
        auto* stack = r.modules().Get<game::int_window>("int_window");
        if (!stack || stack->Stack().empty()) break;
        r.SendPlatform(rt::msg::kBackKey, rt::Value::object());
      }
      return &p;
    }
    case Leave::Close: {
      r.SendPlatform(rt::msg::kApplicationClosing, rt::Value::object());
      restarted = NewPlayer(o, r.options().saves_dir);
      Do(*restarted, "start");
      restarted->runtime().Advance(11, kFrame);
      soak::Continue(restarted->runtime());
      return restarted.get();
    }
    case Leave::Menu: {
      // The menu button, and the options dialog's way to the main menu, once they take the click
      // (a video or a scene's end may hold them for a while).
      for (int tries = 0; tries < 60 && !r.modules().Get("menu"); ++tries) {
        if (r.scene().Exists("dialog_options_button_left") &&
            Do(p, "click dialog_options_button_left") == "delivered") {
          r.Advance(12, kFrame);
        } else if (Do(p, "click obj_int_button_menu") != "delivered") {
          // A tutorial's offer is declined and a complex item open over the game closed first, as
          // the player does.
          // So is a scene's result dialog, which holds the screen.
          for (const char* b :
               {"obj_int_tutorial_buttons_right", "obj_int_tutorial_buttons_center", "obj_int_dialog_ho_button"})
            if (Live(r, b)) Do(p, std::string("click ") + b);
          auto* ui = r.modules().Get<game::interface>("interface");
          auto* impl = r.modules().Get<game::common_impl>("common_impl");
          if (ui && impl && !ui->GetCurrentComplexInv().empty()) r.Call([&] { impl->HideComplexItem(); }, "sweep");
          r.Advance(1, kFrame);
        } else {
          r.Advance(1, kFrame);
        }
      }
      if (!r.modules().Get("menu")) {
        *why = "the menu button does not lead to the main menu within a minute";
        return nullptr;
      }
      soak::Continue(r);
      return &p;
    }
    case Leave::Pause:
      break;  // its own check: PauseLeave
    case Leave::Counter:
    case Leave::ResultDialog:
    case Leave::Walk:
      // No leaves of the game: each is tried by itself.
      break;
  }
  return nullptr;
}

}  // namespace

void AnswerDialogs(player::Player& p) {
  rt::Runtime& r = p.runtime();
  for (int round = 0; round < 6; ++round) {
    auto* stack = r.modules().Get<game::int_window>("int_window");
    if (!stack || stack->Stack().empty()) return;
    std::string button;
    for (const std::string& obj : r.scene().InputObjects()) {
      if (!StartsWith(obj, "obj_int_dialog_") && !StartsWith(obj, "dialog_")) continue;
      if (obj.find("_button") == std::string::npos) continue;
      // The options window (a back key's, once the sequence it waited for ended) is left by its
      // resume button: the others lead out of the game.
      if (StartsWith(obj, "dialog_options_") && obj != "dialog_options_button_right") continue;
      if (button.empty() || obj.find("_button_center") != std::string::npos) button = obj;
    }
    if (button.empty()) return;
    Do(p, "click " + button);
    r.Advance(3, kFrame);
  }
}

namespace {

// The gate that opens the close-up `zz` of `room`: named after it, or leading to it by its data
// (a gate may lead on to a later stage's close-up); "" when none takes the click.
std::string GateOf(rt::Runtime& r, const std::string& room, const std::string& zz) {
  const std::string named = "gzz_" + Tail(room) + "_" + Tail(zz);
  if (Live(r, named)) return named;
  for (const std::string& gate : r.scene().InputObjects("gzz_"))
    if (Live(r, gate) && rt::Str(r.O(gate).Data("zz")) == zz) return gate;
  return "";
}

// Back where the player stood: his room, the close-up he had open while a gate still opens it,
// and the complex item he had open, by a click on its bar item.
void StandAgain(player::Player& p, const Before& b) {
  rt::Runtime& r = p.runtime();
  // A back key that waited for the lock acts as it comes off: its close-up is still closing.
  r.Advance(1, kFrame);
  game::common* c = game::CurrentCommon(r);
  if (!c) return;
  // A scene or a mini-game the game went on into is where the player now is, and so is the room
  // a way out he had taken was leading him to.
  const std::string shown = game::GetCurrentRoom(r);
  const std::string heading = StartsWith(b.heading, "rm_") ? b.heading : b.room;
  if (shown != b.room && shown != heading && StartsWith(shown, "rm_")) {
    r.Call([&] { c->Cmn_().GotoRoom(heading); }, "sweep goto room");
    r.Settle(5);
    c = game::CurrentCommon(r);
    if (!c) return;
  }
  if (!b.zz.empty() && c->GetCurrentSubRoom() != b.zz && game::GetCurrentRoom(r) == b.room &&
      !GateOf(r, b.room, b.zz).empty()) {
    r.Call([&] { c->Cmn_().GotoSubRoom(b.zz); }, "sweep close-up");
    r.Settle(3);
  }
  static const std::string kComplex = "inv_complex_";
  auto* ui = r.modules().Get<game::interface>("interface");
  if (!StartsWith(b.complex, kComplex) || !ui || ui->GetCurrentComplexInv() == b.complex) return;
  const std::string item = "inv_" + b.complex.substr(kComplex.size());
  if (!InBar(r, item) || !Live(r, item)) return;
  Do(p, "click " + item);
  r.Advance(1, kFrame);
}

// The soft-lock check once the dialogs are answered: "" when the hint search offers a step that
// can be taken. It is asked from a room: from inside a scene or a mini-game it cannot lead the
// player elsewhere.
std::string HintSign(player::Player& p) {
  AnswerDialogs(p);
  if (!StartsWith(game::GetCurrentRoom(p.runtime()), "rm_")) return "";
  const std::string sign = soak::SoftLockSign(p.runtime());
  return sign.empty() ? "" : "soft-lock: " + sign;
}

// The checks after a leave: "" when all hold, else the first fault.
// `finish`, when given, plays on to the chapter's end in place of the hint search's check (which
// moves the player to the place it offers, off the walkthrough's road).
std::string AfterLeave(player::Player& p, const Before& b, const std::set<std::string>& owed,
                       const std::string& ref_sign, const std::function<std::string()>& finish) {
  rt::Runtime& r = p.runtime();
  if (std::string f = Fault(r); !f.empty()) return f;
  if (!InChapter(r))
    return "the game does not stand in the chapter after the leave ('" + game::GetCurrentRoom(r) + "')";
  if (std::string f = Unlocked(r); !f.empty()) return f;
  // A scene's end window hands out the scene's item as it closes, from its scene: standing over
  // any other room it hands out nothing.
  if (auto* won = r.modules().Get<game::int_dialog_ho>(game::int_dialog_ho::kRoot);
      won && won->GetPhase() != game::int_dialog_ho::Phase::Hidden && !StartsWith(game::GetCurrentRoom(r), "ho_"))
    return "a scene's end window stands over " + game::GetCurrentRoom(r);
  const std::set<std::string> now = done_steps::Of(r);
  for (const std::string& e : b.done)
    if (!now.count(e)) return "lost " + e + ", done before the leave";
  StandAgain(p, b);
  // A back key that waited for a sequence's lock opens the options once it comes off: the player
  // resumes from them.
  if (r.scene().Exists("dialog_options_button_right") && r.LevelPaused() &&
      Do(p, "click dialog_options_button_right") == "delivered")
    r.Advance(1, kFrame);
  RunOn(r);
  const std::set<std::string> later = done_steps::Of(r);
  if (game::GetCurrentRoom(r) == b.room) {
    const std::set<std::string> found = FoundInScene(r);
    for (const std::string& f : b.found)
      if (!found.count(f) && !later.count("win_" + Tail(b.room)))
        return b.room + " lost what it had found: " + f + " (" + std::to_string(found.size()) + " of " +
               std::to_string(b.found.size()) + " kept)";
  }
  // A puzzle's or a scene's win the player earned runs; a take or a use cut short may be played
  // again, as long as its item is still at hand.
  for (const std::string& e : owed) {
    if (later.count(e)) continue;
    if (StartsWith(e, "win_")) return e + " is not done, which the game finished by itself without the leave";
    game::common* c = game::CurrentCommon(r);
    if (!c) break;
    const auto rec = c->Game_().hint.find(e);
    if (rec != c->Game_().hint.end() && rec->second.type == "use" && StartsWith(rec->second.inv_obj, "inv_") &&
        !InBar(r, rec->second.inv_obj))
      return e + " is not done and " + rec->second.inv_obj + " is not in the bar";
  }
  if (std::string f = Fault(r); !f.empty()) return f;
  if (finish) return finish();
  // A sign the game shows at this point without a leave is not the leave's.
  if (std::string sign = HintSign(p); !sign.empty() && sign != ref_sign) return sign;
  return "";
}

// A puzzle under way where the player stands: a mini-game, or a close-up whose puzzle has started
// and is not won. The walkthrough's moves there follow the puzzle's own state (the pieces as they
// lie, the turns a tap gave, things that move by themselves), which a leave changes, so the rest is
// played on from everywhere else. So is a hidden-object scene: opened again it draws anew from the
// runtime's random source, and the later puzzles that follow its draws (the door's falling
// symbols) fall out of the walkthrough's step.
bool InPuzzle(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  const std::string shown = game::GetCurrentRoom(r);
  if (!c || StartsWith(shown, "mg_") || StartsWith(shown, "ho_")) return true;
  if (!c->IsInSubRoom()) return false;
  const std::string zz = c->GetCurrentSubRoom();
  const rt::Value& progress = done_steps::Progress(r);
  for (const auto& [e, rec] : c->Game_().hint)
    if (StartsWith(e, "win_") && rec.zz == zz && rt::At(rt::At(progress, e), "start") == rt::Value(1) &&
        rt::At(rt::At(progress, e), "done") != rt::Value(1))
      return true;
  return false;
}

// The puzzles of the chapter that have started and are not won.
std::set<std::string> Started(rt::Runtime& r) {
  std::set<std::string> started;
  const rt::Value& progress = done_steps::Progress(r);
  if (!progress.is_object()) return started;
  for (const auto& [name, record] : progress.items())
    if (StartsWith(name, "win_") && rt::At(record, "start") == rt::Value(1) && rt::At(record, "done") != rt::Value(1))
      started.insert(name);
  return started;
}

// ------------------------------------------------------------------------------ forks

// Runs `body` in a forked copy of the process with its own copy of the saves; answers what it
// wrote, or why it ended otherwise.
template <class Body>
std::string Forked(const fs::path& saves, const fs::path& own, Body body) {
  return fork_copy::Run(saves, own, kChildSeconds, body);
}

// Where the walkthrough stands as it plays an action: the room shown, the close-up and the
// complex item open, and the last room it walked before a scene or mini-game. Recorded once over
// the whole walkthrough, so the rest of it can be played on from any cut.
struct Place {
  std::string shown, zz, complex, room;
  std::string zone;  // the close-up's puzzle zone ("gzz_<close-up>_mmg") while its puzzle is up
  std::string note;  // the note open over it
};
// By the line of each action; and what the walkthrough has done at its end, by progress type.
struct Places : std::map<size_t, Place> {
  std::map<std::string, std::set<std::string>> done;
};

std::string Str(const Place& w) {
  return w.shown + "\t" + w.zz + "\t" + w.complex + "\t" + w.room + "\t" + w.zone + "\t" + w.note;
}

std::string NoteNow(rt::Runtime& r) {
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  return impl ? impl->GetCurrentNote() : "";
}

// A close-up's puzzle zone: the player clicks it to bring the puzzle up, whose board then takes the
// input ("obj_<close-up>_game").
std::string Zone(rt::Runtime& r, const std::string& zz) {
  const std::string zone = "gzz_" + Tail(zz) + "_mmg";
  return zz.empty() || !r.scene().Exists(zone) ? "" : zone;
}
bool ZoneUp(rt::Runtime& r, const std::string& zz) {
  const std::string board = "obj_" + Tail(zz) + "_game";
  return r.scene().Exists(board) && r.O(board).Input();
}

Place PlaceNow(rt::Runtime& r, const std::string& room) {
  game::common* c = game::CurrentCommon(r);
  auto* ui = r.modules().Get<game::interface>("interface");
  const std::string zz = c ? c->GetCurrentSubRoom() : "";
  const std::string zone = Zone(r, zz);
  return {game::GetCurrentRoom(r),
          zz,
          ui ? ui->GetCurrentComplexInv() : "",
          room,
          !zone.empty() && ZoneUp(r, zz) ? zone : "",
          NoteNow(r)};
}

// The walkthrough played once, in a forked copy, to learn where it stands at each action.
Places RecordPlaces(player::Player& p, const std::vector<std::string>& script,
                    const std::vector<std::pair<size_t, std::string>>& cuts, const fs::path& saves,
                    const fs::path& work) {
  const std::string out = Forked(saves, work / "places", [&] {
    std::string text, error;
    size_t next = 0;
    std::string room;
    for (const auto& cut : cuts) {
      if (!p.RunLines(script, next, cut.first, &error)) break;
      const std::string shown = game::GetCurrentRoom(p.runtime());
      if (StartsWith(shown, "rm_")) room = shown;
      text += std::to_string(cut.first) + "\t" + Str(PlaceNow(p.runtime(), room)) + "\n";
      if (!p.RunLines(script, cut.first, cut.first + 1, &error)) break;
      next = cut.first + 1;
    }
    if (p.RunLines(script, next, script.size(), &error))
      for (const auto& [type, progress] : rt::At(p.runtime().State(), "progress").items())
        if (progress.is_object())
          for (const auto& [name, record] : progress.items())
            if (name != "common" && record.is_object() && rt::At(record, "done") == rt::Value(1))
              text += "done\t" + type + "\t" + name + "\n";
    return text;
  });
  Places places;
  std::stringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    f.resize(7);
    if (f[0] == "done") places.done[f[1]].insert(f[2]);
    else if (!f[0].empty() && f[0][0] != '\x01') places[std::stoul(f[0])] = {f[1], f[2], f[3], f[4], f[5], f[6]};
  }
  return places;
}

// The player goes back where the walkthrough stands for its next action, when a leave put him
// elsewhere: into the room, the scene or mini-game by its gate, the close-up by its gate, the
// complex item by its bar item. Only ways a player has are taken, rooms apart: the map and the
// gates lead there, so the room is entered straight.
void GoTo(player::Player& p, const Place& want) {
  rt::Runtime& r = p.runtime();
  for (double t = 0; TopLocked(r) && t < kLockBound; t += 0.25) r.Advance(0.25, kFrame);
  game::common* c = game::CurrentCommon(r);
  auto* ui = r.modules().Get<game::interface>("interface");
  if (!c || !ui || TopLocked(r)) return;
  const Place now = PlaceNow(r, "");
  if (now.shown == want.shown && now.zz == want.zz && now.complex == want.complex && now.zone == want.zone &&
      now.note == want.note)
    return;
  // A complex item open over the room is closed first, as the player closes it.
  if (!ui->GetCurrentComplexInv().empty() && ui->GetCurrentComplexInv() != want.complex)
    if (auto* impl = r.modules().Get<game::common_impl>("common_impl")) {
      r.Call([&] { impl->HideComplexItem(); }, "sweep close the complex item");
      r.Advance(1, kFrame);
    }
  const std::string shown = game::GetCurrentRoom(r);
  const bool scene = StartsWith(want.shown, "mg_") || StartsWith(want.shown, "ho_");
  const std::string room = scene ? want.room : want.shown;
  if (shown != want.shown && StartsWith(room, "rm_") && shown != room) {
    if (c->IsInSubRoom()) {
      Do(p, "click obj_int_frame_subroom_button");
      r.Advance(1.5, kFrame);
    }
    r.Call([&] { c->Cmn_().GotoRoom(room); }, "sweep goto room");
    r.Settle(5);
    c = game::CurrentCommon(r);
    if (!c) return;
  }
  if (scene && game::GetCurrentRoom(r) != want.shown) {
    const std::string tail = "_" + Tail(want.shown);
    for (const std::string& gate : r.scene().InputObjects("g" + want.shown.substr(0, 2) + "_"))
      if (gate.size() > tail.size() && gate.compare(gate.size() - tail.size(), tail.size(), tail) == 0 &&
          Live(r, gate)) {
        Do(p, "click " + gate);
        r.Settle(5);
        break;
      }
    c = game::CurrentCommon(r);
    if (!c) return;
  }
  // Out of a close-up the walkthrough does not stand in, by its close button.
  if (c->IsInSubRoom() && c->GetCurrentSubRoom() != want.zz && Live(r, "obj_int_frame_subroom_button")) {
    Do(p, "click obj_int_frame_subroom_button");
    r.Advance(1.5, kFrame);
  }
  if (!want.zz.empty() && c->GetCurrentSubRoom() != want.zz && game::GetCurrentRoom(r) == want.shown) {
    const std::string gate = GateOf(r, want.shown, want.zz);
    if (!gate.empty()) {
      Do(p, "click " + gate);
      r.Settle(3);
    }
  }
  // The puzzle the player had up in the close-up, brought up again by its zone.
  if (!want.zone.empty() && c->GetCurrentSubRoom() == want.zz && Live(r, want.zone) && !ZoneUp(r, want.zz)) {
    Do(p, "click " + want.zone);
    r.Advance(1.5, kFrame);
  }
  // The note he had open, opened again by what shows it in the close-up (a paper, a note).
  if (!want.note.empty() && NoteNow(r).empty() && c->GetCurrentSubRoom() == want.zz && !want.zz.empty()) {
    const std::string tail = "_" + Tail(want.zz) + "_";
    for (const std::string& obj : r.scene().InputObjects())
      if (NoteNow(r).empty() && obj.find(tail) != std::string::npos &&
          (obj.find("note") != std::string::npos || obj.find("paper") != std::string::npos) && Live(r, obj)) {
        // A scrolling close-up opens again at its start: the player scrolls to the paper first.
        if (auto* impl = r.modules().Get<game::common_impl>("common_impl"))
          if (auto button = impl->CheckScrollSubroomHintPos(want.zz, impl->GetScrollSubroomOrient(want.zz), obj)) {
            Do(p, "press " + *button);
            r.Advance(2, kFrame);
          }
        Do(p, "click " + obj);
        r.Advance(1.5, kFrame);
      }
  }
  static const std::string kComplex = "inv_complex_";
  ui = r.modules().Get<game::interface>("interface");
  if (StartsWith(want.complex, kComplex) && ui && ui->GetCurrentComplexInv() != want.complex) {
    const std::string item = "inv_" + want.complex.substr(kComplex.size());
    if (auto* bar = r.modules().Get<game::int_inventory>("int_inventory"); bar && InBar(r, item)) {
      r.Call([&] { bar->ShowObject(item); }, "sweep scroll the bar");
      r.Advance(1, kFrame);
      Do(p, "click " + item);
      r.Advance(1, kFrame);
    }
  }
}

// The rest of the walkthrough played on from line `start`, its answers not held to the script's (a
// leave may change when things happen): "" when the chapter reaches its last step with no script
// error on the way.
std::string PlayOn(player::Player& p, const Options& o, const std::vector<std::string>& script, size_t start,
                   const Before& b, const Places& places) {
  rt::Runtime& r = p.runtime();
  const char* mode = std::getenv("SWEEP_PLAY_ON");
  const bool verbose = mode && std::string(mode).find("verbose") != std::string::npos;
  auto words = [&](size_t i) { return Words(script[i], o); };
  // A window the leave brought up (the back key's options, once a sequence let them come) is put
  // away first, as the player does; the pointer stands where he left it (a game started again
  // has it at its default place).
  AnswerDialogs(p);
  Do(p, "move " + std::to_string(b.pointer.x) + " " + std::to_string(b.pointer.y));
  static const std::set<std::string> kActs = {"click", "drag", "drop", "press", "release", "move", "type", "key"};
  size_t placed = script.size();  // the action whose place the player was last taken to
  for (size_t i = start; i < script.size() && !p.QuitRequested(); ++i) {
    // Back where the walkthrough plays its next action, once for each action.
    if (const std::vector<std::string> w = words(i); !w.empty() && kActs.count(w[0]))
      if (auto at = places.lower_bound(i); at != places.end() && at->first != placed) {
        placed = at->first;
        if (verbose) std::fprintf(stderr, "  place of line %zu: %s\n", at->first + 1, Str(at->second).c_str());
        // The walkthrough had won the mini-game it leaves here; out of step after the leave (its
        // moves follow the runtime's draws, which the leave changed), the player takes the skip a
        // player has in the other game modes.
        if (const std::string shown = game::GetCurrentRoom(r); StartsWith(shown, "mg_") && at->second.shown != shown)
          if (rt::At(rt::At(rt::At(rt::At(r.State(), "progress"), b.type), "win_" + Tail(shown)), "done") !=
              rt::Value(1))
            if (auto* m = dynamic_cast<game::minigame_table*>(r.modules().Get(shown))) {
              for (double t = 0; TopLocked(r) && t < kLockBound; t += 0.25) r.Advance(0.25, kFrame);
              r.Call([&] { m->Skip(); }, "sweep skip");
              RunOn(r);
              if (verbose) std::fprintf(stderr, "  %s skipped\n", shown.c_str());
            }
        GoTo(p, at->second);
      }
    // The bar may stand scrolled elsewhere than on the walkthrough's road: the player scrolls it
    // to the item he wants.
    const std::vector<std::string> w = words(i);
    if (w.size() >= 2 && (w[0] == "click" || w[0] == "drag") && StartsWith(w[1], "inv_"))
      if (auto* bar = r.modules().Get<game::int_inventory>("int_inventory"))
        if (!Live(r, w[1]) || r.scene().HitAbove(r.scene().WorldPos(w[1]), "") != w[1]) {
          r.Call([&] { bar->ShowObject(w[1]); }, "sweep scroll the bar");
          r.Advance(1, kFrame);
        }
    // So may a scrolling close-up: the player scrolls it to what he presses, or, before a drag, to
    // the place he drops on.
    const std::vector<std::string> next = i + 1 < script.size() ? words(i + 1) : w;
    std::string target;
    if (!w.empty() && w[0] == "drag" && next.size() >= 3 && next[0] == "drop") {
      target = next[2];
    } else if (w.size() >= 2 && (w[0] == "click" || w[0] == "press" || w[0] == "drag") && w[1] != "=" &&
               !StartsWith(w[1], "inv_") && !StartsWith(w[1], "obj_int_") && r.scene().Exists(w[1])) {
      const rt::Rect at = r.scene().WorldRect(w[1]);
      const rt::Vec2 mid{at.x + at.w / 2, at.y + at.h / 2};
      // Scrolled out of view, or covered where it stands.
      if (!r.display().ScreenRect().Contains(mid) || r.scene().HitAbove(mid, "") != w[1]) target = w[1];
    }
    if (!target.empty() && r.scene().Exists(target))
      if (auto* c = game::CurrentCommon(r); c && c->IsInSubRoom())
        if (auto* impl = r.modules().Get<game::common_impl>("common_impl")) {
          const std::string zz = c->GetCurrentSubRoom();
          if (auto button = impl->CheckScrollSubroomHintPos(zz, impl->GetScrollSubroomOrient(zz), target)) {
            Do(p, "press " + *button);
            r.Advance(2, kFrame);
          }
        }
    // The final battle's balls follow the runtime's seeded draws, and so do the walkthrough's
    // recorded shots: after a leave they fall out of step. Once the battle stands at another stage
    // than the walkthrough's, the player plays it by aim, and the walkthrough goes on after it.
    static const std::string kStage = ".win_finale.state.stage = ";
    if (const std::string line = Runs(script[i], o); StartsWith(line, "expect state progress.") &&
                                                     line.find(kStage) != std::string::npos &&
                                                     game::GetCurrentRoom(r) == game::mg_finale::kRoom) {
      const rt::Value want = rt::Value::parse(line.substr(line.find(kStage) + kStage.size()), nullptr, false);
      const rt::Value& rec = rt::At(rt::At(r.State(), "progress"), b.type);
      if (rt::At(rt::At(rt::At(rec, game::mg_finale::kElement), "state"), "stage") != want) {
        if (!PlayBattle(p, b.type)) return "the final battle is not won when played by aim";
        RunOn(r);
        while (i + 1 < script.size() && script[i].find(".win_finale.done = 1") == std::string::npos) ++i;
        if (verbose) std::fprintf(stderr, "the battle played by aim; on from line %zu\n", i + 1);
      }
    }
    // A piece the walkthrough presses where it lay may lie elsewhere after the leave (a drag the
    // leave cut short put it back): the player presses it where it lies.
    if (w.size() >= 5 && w[0] == "press" && w[1] == "=" && w[3] == "to" && Live(r, w[4]) &&
        r.scene().HitAbove(r.input().PointerInScene(), "") != w[4]) {
      const rt::Rect at = r.scene().WorldRect(w[4]);
      Do(p, "move " + std::to_string(at.x + at.w / 2) + " " + std::to_string(at.y + at.h / 2));
    }
    // A note opened again shows its first page: the player turns to the page the walkthrough
    // clicks.
    if (w.size() >= 2 && w[0] == "click" && r.scene().Exists(w[1]) && !Live(r, w[1]))
      if (const size_t at = w[1].rfind("_page_"); at != std::string::npos)
        for (int turn = 0; turn < 4 && !Live(r, w[1]); ++turn)
          for (int n = 1; n <= 9; ++n)
            if (const std::string page = w[1].substr(0, at + 6) + std::to_string(n); page != w[1] && Live(r, page)) {
              Do(p, "click " + page);
              r.Advance(1, kFrame);
              break;
            }
    // The chest's rings turn with the time since its opening, which a leave changes: the player
    // plays them by aim, and the walkthrough goes on after their win.
    if (Runs(script[i], o).find("click spr_complex_lvl3chest_") != std::string::npos &&
        rt::Num(rt::At(rt::At(rt::At(rt::At(r.State(), "progress"), "std"), game::lvl3chest::kElement), "done")) != 1) {
      const bool won = PlayChest(p);
      if (verbose) std::fprintf(stderr, "the chest played by aim: %s\n", won ? "won" : "not won");
      if (won) {
        while (i + 1 < script.size() && script[i].find("win_lvl3chest.done = 1") == std::string::npos) ++i;
        continue;
      }
    }
    const std::string a = Do(p, script[i]);
    if (verbose) {
      game::common* c = game::CurrentCommon(r);
      std::fprintf(stderr, "%zu %s -> %s [%s %s]\n", i + 1, script[i].c_str(), a.c_str(),
                   game::GetCurrentRoom(r).c_str(), c ? c->GetCurrentSubRoom().c_str() : "");
    }
  }
  for (const std::string& line : r.trace().Lines())
    if (soak::IsFault(line)) return "on the rest of the walkthrough: fault: " + line;
  const rt::Value& progress = rt::At(rt::At(r.State(), "progress"), b.type);
  const std::string room = game::GetCurrentRoom(r);
  if (rt::At(rt::At(progress, b.last), "done") != rt::Value(1))
    return "the rest of the walkthrough does not reach " + b.last + " (stands in '" + room + "')";
  // Every step the walkthrough has done at its end is done: the chapter was played, not walked past.
  if (const auto steps = places.done.find(b.type); steps != places.done.end())
    for (const std::string& e : steps->second)
      if (rt::At(rt::At(progress, e), "done") != rt::Value(1))
        return "the rest of the walkthrough reaches " + b.last + " without " + e + " (stands in '" + room + "')";
  return "";
}

// The chapter played to its end after a leave. The walkthrough goes on after the cut's action, or,
// when the leave cut short a take or use, from the start of the action (its pointer moves and
// drag), as the player plays it again; when that does not reach the end, the other way is tried
// too (a press whose release the leave took away is pressed again).
std::string Finish(player::Player& p, const Options& o, const std::vector<std::string>& script, size_t from, size_t cut,
                   const std::set<std::string>& owed, const Before& b, const Places& places, const fs::path& work) {
  const std::set<std::string> done = done_steps::Of(p.runtime());
  const bool again = std::any_of(owed.begin(), owed.end(), [&](const std::string& e) { return !done.count(e); });
  const size_t first = again ? from : cut + 1, second = again ? cut + 1 : from;
  std::string what =
      Forked(fs::current_path() / "saves", work / "finish", [&] { return PlayOn(p, o, script, first, b, places); });
  if (what.empty()) return "";
  if (what[0] == '\x01') return "on the rest of the walkthrough: " + what.substr(1);
  if (first != second && PlayOn(p, o, script, second, b, places).empty()) return "";
  return what;
}

std::string Join(const std::set<std::string>& s) {
  std::string out;
  for (const std::string& e : s) out += e + "\n";
  return out;
}

std::set<std::string> Split(const std::string& s) {
  std::set<std::string> out;
  std::stringstream in(s);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.insert(line);
  return out;
}

// The rest of the walkthrough after the pause, held to its answers. A sound the cut's action
// started has played out over the pause (only a video's sounds pause under the options): the
// questions about sounds before the next action are left out.
std::string PlayOnAfterPause(player::Player& p, const std::vector<std::string>& script, size_t from) {
  size_t i = from;
  while (i < script.size() && Action(script[i], "").empty()) ++i;
  std::vector<std::string> rest = script;
  for (size_t k = from; k < i; ++k)
    if (StartsWith(rest[k], "expect sounds ")) rest[k] = "# " + rest[k];
  std::string failed;
  if (!p.RunLines(rest, from, rest.size(), &failed)) return "the walkthrough after the pause: " + failed;
  return "";
}

// Whether the walkthrough lets the button go after line `at`: its next action is a new press,
// not the release, drop or drag that ends the one held.
bool LetsGoAfter(const std::vector<std::string>& script, size_t at, const Options& o) {
  for (size_t i = at + 1; i < script.size(); ++i) {
    const std::vector<std::string> w = Words(script[i], o);
    if (w.empty()) continue;
    if (w[0] == "press" || w[0] == "click") return true;
    if (w[0] == "release" || w[0] == "drop" || w[0] == "drag") return false;
  }
  return false;
}

// How long the walkthrough waits after line `at` before its next action, in seconds, the run-on
// at most (a settle waits that long).
double WaitAfter(const std::vector<std::string>& script, size_t at, const Options& o) {
  double waited = 0;
  for (size_t i = at + 1; i < script.size() && waited < kRunOn; ++i) {
    const std::vector<std::string> w = Words(script[i], o);
    if (w.empty()) continue;
    if (!Action(Runs(script[i], o), "").empty()) break;
    if (w[0] == "settle" || (w[0] == "wait" && w.size() > 1 && w[1] == "settle")) return kRunOn;
    if (w[0] == "wait" && w.size() > 1) waited += std::strtod(w[1].c_str(), nullptr);
  }
  return std::min(waited, kRunOn);
}

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The first script line after which the level played on from a pause stands otherwise than the
// level played on without it: "" when none does.
std::string PauseDivergence(player::Player& p, const std::string& platform, bool lets_go,
                            const std::vector<std::string>& script, size_t from, const fs::path& saves,
                            const fs::path& work) {
  const char* keys = std::getenv("SWEEP_DIFF_KEYS");
  auto serial = [&](const std::map<std::string, std::string>& m) {
    std::string out;
    for (const auto& [k, v] : m)
      if (!keys || StartsWith(k, keys)) out += k + "\t" + v + "\n";
    return out;
  };
  auto parse = [](const std::string& s) {
    std::map<std::string, std::string> m;
    for (const std::string& line : SplitLines(s))
      if (const size_t tab = line.find('\t'); tab != std::string::npos) m[line.substr(0, tab)] = line.substr(tab + 1);
    return m;
  };
  // The walkthrough played on from `from` to `upto` in a fork, with or without the pause first;
  // `each` answers for every line played (by its index), and the answers are joined.
  auto play = [&](bool paused, size_t upto, const std::function<std::string(size_t)>& each) {
    return Forked(saves, work / (paused ? "diff_paused" : "diff_ref"), [&]() -> std::string {
      if (paused && PauseLeave(p, platform, lets_go) != "") return "";
      std::string out, error;
      for (size_t i = from; i < upto && p.RunLines(script, i, i + 1, &error); ++i) out += each(i);
      return out;
    });
  };
  auto hashes = [&](bool paused) {
    return SplitLines(play(paused, script.size(), [&](size_t) {
      return std::to_string(std::hash<std::string>{}(serial(LevelSnapshot(p.runtime())))) + "\n";
    }));
  };
  // The whole snapshot after line `at` (an index).
  auto snapshot = [&](bool paused, size_t at) {
    return play(paused, at + 1, [&](size_t i) { return i == at ? serial(LevelSnapshot(p.runtime())) : ""; });
  };
  const std::vector<std::string> ref = hashes(false), got = hashes(true);
  for (size_t k = 0; k < ref.size() && k < got.size(); ++k)
    if (ref[k] != got[k])
      return "after line " + std::to_string(from + k + 1) + " (" + script[from + k] +
             "): " + SnapshotDiff(parse(snapshot(false, from + k)), parse(snapshot(true, from + k)));
  return "";
}

// ------------------------------------------------------------------------------ the counter's trip

// The trip to the achievements room by the flower counter, on the platform's wide screen (the
// desktop's 1920 x 1080, a tablet's 1280 x 800), tried once a cut: at the first moment within 4 s of
// the action that a cover is up over the chapter (a full-screen video, a dialog, a note, the map, a
// window, the screen lock), or the action's room change or flight is under way, and the counter in
// the right margin takes the press. Nothing of the chapter may then stand over the achievements room. A counter drawn
// under the cover must not take it; one drawn above it (over the map) may, and then the trip must
// leave the chapter as it stood without it: the same steps done and the same places taking presses.
const Variant kTrip{Leave::Counter, 4};
constexpr double kTripStep = 0.25;

// The cover over the chapter: the topmost object of the interface or the platform that takes the
// whole field's presses (a full-screen video, a dialog's or a note's backdrop, the map, a window's
// dark back, the screen lock); "" when none is up.
std::string CoverNow(rt::Runtime& r) {
  const rt::Scene& scene = r.scene();
  std::string top;
  for (const rt::Object* o : scene.DrawOrder()) {
    if (o->name == rt::Scene::kScreen || !scene.TakesInput(o->name) || scene.IsDescendant(o->name, rt::Scene::kLevel))
      continue;
    const rt::Rect w = scene.WorldRect(o->name);
    // (A picture scaled to the field may fall short of it by a fraction of a pixel.)
    if (w.x <= 1 && w.y <= 1 && w.x + w.w >= 1023 && w.y + w.h >= 767) top = o->name;
  }
  return top;
}

}  // namespace

std::optional<rt::Vec2> CounterTab(rt::Runtime& r) {
  if (!Live(r, kCounter)) return std::nullopt;
  const rt::Rect c = r.scene().WorldRect(kCounter);
  const double edge = 1024 + 0.5 * (r.display().app_w - 1024);
  const double x0 = c.x, x1 = std::min(c.x + c.w, edge);
  if (x1 - x0 < 4) return std::nullopt;
  return rt::Vec2{(x0 + x1) / 2, c.y + c.h / 2};
}

namespace {

// What the last action has still under way without a cover: a room change, or an item or a find
// flying over the field (in the transporter layer); "" when nothing.
std::string UnderWay(rt::Runtime& r) {
  if (auto* rooms = r.modules().Get<game::room>("room"); rooms && rooms->Busy()) return "the room change";
  // (An item flying out of an open complex item: the trip closes the window, which the player
  // opens again from the bar by hand.)
  if (auto* ui = r.modules().Get<game::interface>("interface"); ui && !ui->GetCurrentComplexInv().empty()) return "";
  const rt::Object* layer = r.scene().Find(rt::Scene::kTransporter);
  return layer && !layer->children.empty() ? layer->children.front() + "'s flight" : "";
}

// What stands over the achievements room once the trip has reached it: a full-screen video or a
// cut scene of the chapter, or a cover; "" when the room is seen.
std::string OverAchievements(rt::Runtime& r) {
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  if (impl && (impl->video_inprogress || impl->CutScenePlaying())) return "a full-screen video";
  return CoverNow(r);
}

}  // namespace

std::string FoundTwice(rt::Runtime& r) {
  const std::string room = game::GetCurrentRoom(r);
  if (!StartsWith(room, "ho_")) return "";
  const rt::Value& list = rt::At(rt::At(done_steps::Progress(r), "win_" + Tail(room)), "found");
  std::set<std::string> seen;
  if (list.is_array())
    for (const rt::Value& f : list)
      if (!seen.insert(f.dump()).second) return f.dump();
  return "";
}

namespace {

// The places of the room that take a press where they stand: its gates and input places reached at
// their centres. With `anywhere`, every object of the level that takes input and has a press or a
// release, covered or not (a scene's finds under its result window).
std::set<std::string> Pressed(rt::Runtime& r, bool anywhere = false) {
  std::set<std::string> out;
  const rt::Scene& scene = r.scene();
  for (const std::string& name : scene.InputObjects()) {
    if (!scene.IsDescendant(name, rt::Scene::kLevel)) continue;
    if (!anywhere && !StartsWith(name, "grm_") && !StartsWith(name, "gzz_") && !StartsWith(name, "gho_") &&
        !StartsWith(name, "gmg_") && !StartsWith(name, "obj_"))
      continue;
    const rt::BoundHandler* h = scene.GetHandler(name, rt::InputEvent::Press);
    const rt::BoundHandler* h2 = scene.GetHandler(name, rt::InputEvent::Release);
    if (!(h && *h) && !(h2 && *h2)) continue;
    const rt::Rect w = scene.WorldRect(name);
    const std::string top = anywhere ? name : scene.HitAbove({w.x + w.w / 2, w.y + w.h / 2}, "");
    if (top == name || scene.IsDescendant(top, name)) out.insert(name);
  }
  return out;
}

// The trip itself, in the fork; "" when no cover was up or the cover caught the press, kTripTaken
// when all held after the trip.
constexpr const char* kTripTaken = "\x02";
std::string Trip(player::Player& p, const Options& o, const std::set<std::string>& owed, const std::string& ref_sign) {
  rt::Runtime& r = p.runtime();
  r.trace().Clear();
  if (!InChapter(r)) return "";
  r.display().widescreen = true;
  const bool tablet = o.platform != "pc";
  r.SendPlatform(rt::msg::kScreenChange, rt::Value{{"width", tablet ? 1280 : 1920}, {"height", tablet ? 800 : 1080}});
  std::string cover, moment;
  std::optional<rt::Vec2> tab;
  for (double t = 0;; t += kTripStep) {
    cover = InChapter(r) ? CoverNow(r) : "";
    // (Or the action's room change or flight still under way: the trip must wait for neither.)
    moment = cover.empty() && InChapter(r) ? UnderWay(r) : "";
    tab = CounterTab(r);
    if ((!cover.empty() || !moment.empty()) && tab && r.scene().HitAbove(*tab, "") == kCounter) break;
    if (t >= kTrip.delay) return "";
    r.Advance(kTripStep, kFrame);
  }
  const bool under = !cover.empty() && r.scene().HitAbove(*tab, cover) != kCounter;
  // Where the game stands without the trip, once it has run on.
  const std::string ref = Forked(fs::current_path() / "saves", fs::current_path() / "trip_ref", [&] {
    RunOn(r);
    return Join(Pressed(r)) + "\x03" + Join(Pressed(r, true));
  });
  const Before b = BeforeNow(r);
  Do(p, "move " + std::to_string(tab->x) + " " + std::to_string(tab->y));
  Do(p, "press");
  Do(p, "release");
  const std::string what = under ? "the counter takes a press under " + cover : "";
  auto with = [&](const std::string& fault) {
    return what.empty() ? fault : fault.empty() ? what : what + "; " + fault;
  };
  for (double t = 0; game::GetCurrentRoom(r) != "rm_achievements" && t < 10; t += 0.5) r.Advance(0.5, kFrame);
  if (game::GetCurrentRoom(r) != "rm_achievements") return what;
  r.Advance(3, kFrame);
  const std::string during = moment.empty() ? "" : ", asked during " + moment;
  if (std::string over = OverAchievements(r); !over.empty())
    return with(over + " stands over the achievements room" + during);
  for (double t = 0; game::GetCurrentRoom(r) == "rm_achievements" && t < 30; t += 1) {
    Do(p, std::string("click ") + kAchievementsExit);
    r.Advance(1, kFrame);
  }
  if (game::GetCurrentRoom(r) == "rm_achievements") return with("the achievements room's exit does not lead back");
  r.Advance(3, kFrame);
  StandAgain(p, b);
  RunOn(r);
  // Back from the trip the counter has gone home, and neither it nor a toast lies over a heads-up
  // button at any screen.
  {
    std::string hud = hud_clear::CounterOut(r);
    for (const std::string& f : hud_clear::Faults(r)) hud += (hud.empty() ? "" : "; ") + f;
    if (!hud.empty()) return with("after the trip " + hud + during);
  }
  // No leave of the game: what the game finishes by itself without the trip is done once the
  // player is back, and the room takes its presses as it does without the trip.
  const std::set<std::string> now = done_steps::Of(r);
  for (const std::string& e : owed)
    if (!now.count(e)) return with("after the trip " + e + " is not done, which the game did without it" + during);
  if (std::string twice = FoundTwice(r); !twice.empty())
    return with("after the trip " + b.room + " lists " + twice + " twice" + during);
  if (!ref.empty() && ref[0] != '\x01' && game::GetCurrentRoom(r) == b.room) {
    const size_t nl = ref.find('\x03');
    for (bool anywhere : {false, true}) {
      const std::set<std::string> without = Split(anywhere ? ref.substr(nl + 1) : ref.substr(0, nl)),
                                  with_trip = Pressed(r, anywhere);
      // (Nothing reached where it stands without the trip: a window the trip closed covered the
      // room, which the player opens again by hand.)
      if (without.empty()) continue;
      const std::string how = anywhere ? " input" : " presses";
      for (const std::string& name : without)
        if (!with_trip.count(name))
          return with("after the trip " + name + " takes no" + how + ", as it does without it" + during);
      for (const std::string& name : with_trip)
        if (!without.count(name))
          return with("after the trip " + name + " takes" + how + ", as it does not without it" + during);
    }
  }
  if (std::string after = AfterLeave(p, b, owed, ref_sign, {}); !after.empty()) return with("after the trip: " + after);
  return what.empty() ? kTripTaken : what;
}

struct Finding {
  size_t line;
  std::string action;
  Variant variant;
  std::string what;
};

const Known* KnownFor(int chapter, const std::string& action, Leave leave) {
  for (const Known& k : KnownOpen())
    if (k.chapter == chapter && k.action == action && k.leave == leave) return &k;
  return nullptr;
}

}  // namespace

const std::vector<Variant>& Variants() {
  static const std::vector<Variant> v = {{Leave::BackKey, 0},   {Leave::BackKey, 0.5}, {Leave::BackKey, 1},
                                         {Leave::BackKey, 1.5}, {Leave::Close, 0},     {Leave::Close, 0.5},
                                         {Leave::Close, 1.5},   {Leave::Menu, 0}};
  return v;
}

std::string Name(Leave leave) {
  static const char* kNames[] = {
      "back key", "closing", "menu", "pause", "the counter's trip", "the result dialog", "a journey on a walk"};
  return kNames[static_cast<int>(leave)];
}

std::string Name(const Variant& v) {
  char delay[16];
  std::snprintf(delay, sizeof delay, "%g", v.delay);
  return Name(v.leave) + " +" + delay + " s";
}

std::string Do(player::Player& p, const std::string& line) { return script_lines::Run(p, line); }

bool InChapter(rt::Runtime& r) {
  if (r.modules().Get("menu")) return false;
  game::common* c = game::CurrentCommon(r);
  if (!c || c->Game_().room_names.empty() || c->Game_().progress_names.empty()) return false;
  if (c->Cmn_().IsEventDone(c->Game_().progress_names.back())) return false;
  static const std::set<std::string> kShared = {"rm_credits", "rm_achievements", "rm_collectable", "rm_extra",
                                                "rm_menu"};
  const std::string room = game::GetCurrentRoom(r);
  return !room.empty() && !kShared.count(room);
}

bool TopLocked(rt::Runtime& r) {
  return r.scene().Exists(game::interface_impl::kTopLock) && r.O(game::interface_impl::kTopLock).Input();
}

std::string Unlocked(rt::Runtime& r) {
  for (double t = 0; TopLocked(r) || r.scene().InputObjects().empty(); t += 0.25) {
    if (t >= kLockBound)
      return TopLocked(r) ? std::string("obj_int_top_lock stays on (") + game::GetCurrentRoom(r) + ")"
                          : "nothing takes input (" + game::GetCurrentRoom(r) + ")";
    r.Advance(0.25, kFrame);
  }
  return "";
}

void RunOn(rt::Runtime& r) {
  r.Advance(kRunOn, kFrame);
  for (double t = 0; t < kVideoBound; t += 0.5) {
    auto* impl = r.modules().Get<game::common_impl>("common_impl");
    if (!impl || !impl->video_inprogress) break;
    r.Advance(0.5, kFrame);
  }
}

std::string Fault(rt::Runtime& r) {
  for (const std::string& line : r.trace().Lines())
    if (soak::IsFault(line)) return "fault: " + line;
  return "";
}

std::set<std::string> WordSet(const std::string& s) {
  std::set<std::string> out;
  std::stringstream in(s);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

std::string Action(const std::string& line, const std::string& last_move) {
  std::string s = line;
  if (StartsWith(s, "expect ")) {
    s = s.substr(7);
    if (const size_t eq = s.find(" = "); eq != std::string::npos) s = s.substr(0, eq);
  }
  const std::vector<std::string> w = player::SplitWords(s);
  if (w.empty()) return "";
  static const std::set<std::string> kActions = {"click", "drop", "press", "release", "key", "type", "send"};
  if (!kActions.count(w[0])) return "";
  if ((w[0] == "press" || w[0] == "release") && w.size() == 1) {
    const std::vector<std::string> m = player::SplitWords(last_move);
    return w[0] + (m.size() == 3 ? " at " + m[1] + " " + m[2] : "");
  }
  return s;
}

// The walkthrough's action at cut k is the last of a visit to `scene`: the next cut stands
// elsewhere (or there is none).
bool VisitEnds(const Places& places, const std::vector<std::pair<size_t, std::string>>& cuts, size_t k,
               const std::string& scene) {
  if (k + 1 >= cuts.size()) return true;
  auto next = places.find(cuts[k + 1].first);
  return next != places.end() && next->second.shown != scene;
}

int Sweep(const Options& o) {
  const auto started = std::chrono::steady_clock::now();
  const fs::path script_file =
      fs::path(o.data_dir) / ("tests/scenarios/level" + std::to_string(o.chapter) + "_walkthrough.txt");
  const std::vector<std::string> script = ReadLines(script_file);
  if (script.empty()) {
    std::printf("sweep: no walkthrough %s\n", script_file.c_str());
    return 1;
  }
  // The cuts: every line that plays an action, with its action; this part takes its share.
  std::vector<std::pair<size_t, std::string>> cuts;
  {
    std::string last_move;
    for (size_t i = 0; i < script.size(); ++i) {
      const std::string line = Runs(script[i], o);
      if (StartsWith(line, "move ")) last_move = line;
      if (std::string a = Action(line, last_move); !a.empty()) cuts.push_back({i, a});
    }
  }
  const size_t from = cuts.size() * static_cast<size_t>(o.part) / static_cast<size_t>(o.parts);
  const size_t to = cuts.size() * static_cast<size_t>(o.part + 1) / static_cast<size_t>(o.parts);
  std::printf("sweep: level%d, cuts %zu..%zu of %zu\n", o.chapter, from, to, cuts.size());

  const fs::path work = fs::temp_directory_path() / ("sweep-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work / "parent" / "saves", ec);
  if (!o.saves_from.empty()) fs::copy(o.saves_from, work / "parent" / "saves", fs::copy_options::recursive, ec);
  if (ec || chdir((work / "parent").c_str()) != 0) {
    std::printf("sweep: cannot prepare %s: %s\n", work.c_str(), ec.message().c_str());
    return 1;
  }
  const fs::path saves = work / "parent" / "saves";
  std::unique_ptr<player::Player> p = NewPlayer(o, "saves");

  std::vector<Finding> findings, notes;
  int leaves = 0, skipped = 0, finished = 0;
  size_t next_line = 0;
  std::string home;  // the last room the walkthrough stood in
  // One leave a cut, in turn, plays the rest of the chapter. By hand: SWEEP_LINE=N sweeps only the
  // cut after line N; SWEEP_PLAY_ON=0 plays nothing on; a value holding "verbose" prints every line
  // played on, its answer and where the player stands, one holding "all" plays on also from inside
  // a puzzle under way.
  const char* only_line = std::getenv("SWEEP_LINE");
  const char* play_on_mode = std::getenv("SWEEP_PLAY_ON");
  const bool play_on = !o.step && !o.reentry && (!play_on_mode || std::string(play_on_mode) != "0");
  const bool all = play_on_mode && std::string(play_on_mode).find("all") != std::string::npos;
  // After each pause the rest of the walkthrough plays on, held to its answers. SWEEP_PAUSE=0
  // leaves the pause out; SWEEP_PAUSE=still only checks that the level stood still; SWEEP_PAUSE=diff
  // plays on with and without the pause and names the first line after which the level stands
  // otherwise (SWEEP_DIFF_KEYS=PREFIX compares only what the snapshot names so).
  const std::string pause_mode = std::getenv("SWEEP_PAUSE") ? std::getenv("SWEEP_PAUSE") : "";
  const bool pause = pause_mode != "0" && !o.reentry;
  const bool pause_diff = pause_mode == "diff";
  const bool pause_play = pause_mode != "still" && !pause_diff;
  // SWEEP_PAUSE=lock tries the app's pause in a lock alone (Android), no leave.
  const bool lock_only = pause_mode == "lock";
  int paused = 0, unpaused = 0, paused_in_lock = 0;
  double in_lock_seconds = 0;
  // (The step sweep reads them for where a visit to a scene ends.)
  const Places places = (play_on || o.step) && !lock_only ? RecordPlaces(*p, script, cuts, saves, work) : Places{};
  // SWEEP_TRIP=0 leaves the counter's trip out; SWEEP_TRIP=only tries the trip alone, no leave.
  const char* trip_mode = std::getenv("SWEEP_TRIP");
  const bool trips = !o.reentry && (!trip_mode || std::string(trip_mode) != "0");
  const bool trip_only = trip_mode && std::string(trip_mode) == "only";
  int trips_taken = 0;
  // SWEEP_RESULT=0 leaves the result dialogs' presses out; SWEEP_RESULT=only tries them alone.
  const char* result_mode = std::getenv("SWEEP_RESULT");
  const bool result_presses =
      !o.step && !o.reentry && !trip_only && !lock_only && (!result_mode || std::string(result_mode) != "0");
  const bool result_only = result_presses && result_mode && std::string(result_mode) == "only";
  int result_dialogs = 0;
  const bool pause_in_lock = pause && o.platform == "android" && !o.step && !trip_only && !result_only;
  const size_t per_cut = static_cast<size_t>(std::count_if(Variants().begin(), Variants().end(), [&](const Variant& v) {
    return (v.leave == Leave::BackKey) == (o.platform == "android");
  }));
  LastSteps last_steps;
  // SWEEP_WALK=0 leaves the journeys asked during a walk out; SWEEP_WALK=only tries them alone.
  const char* walk_mode = std::getenv("SWEEP_WALK");
  const bool walks = !o.step && !o.reentry && (!walk_mode || std::string(walk_mode) != "0");
  const bool walk_only = walks && walk_mode && std::string(walk_mode) == "only";
  // Each room gate is walked once a chapter: the cuts before this part's only tell which.
  Walks walk_gates;
  const Fork walk_fork = [](const std::string& name, const std::function<std::string()>& body) {
    return Forked(fs::current_path() / "saves", fs::current_path() / name, body);
  };
  auto walk_before = [&](size_t line, size_t cut, bool own) {
    std::string error;
    if (!p->RunLines(script, next_line, line, &error)) {
      std::printf("sweep: the walkthrough fails: %s\n", error.c_str());
      return false;
    }
    next_line = line;
    if (InChapter(p->runtime()))
      for (const std::string& fault : walk_gates.Before(*p, o.platform, own, walk_fork))
        findings.push_back({line + 1, cuts[cut].second, {Leave::Walk, 0}, fault});
    return true;
  };
  for (size_t k = 0; walks && k < from; ++k)
    if (!walk_before(cuts[k].first, k, false)) return 1;
  SceneStarts scene_starts;
  int scene_steps = 0, visit_ends = 0;
  StageMiddles stage_middles;
  for (size_t k = from; k < to; ++k) {
    const auto& [line_no, action] = cuts[k];
    if (only_line && std::to_string(line_no + 1) != only_line) continue;
    // (Before the cut's action: the gates the player could press instead.)
    if (walks && !walk_before(line_no, k, true)) return 1;
    if (walk_only) continue;
    std::string error;
    if (o.reentry) {
      // Between the action before and this one: the scene left and entered again.
      if (!p->RunLines(script, next_line, line_no, &error)) {
        std::printf("sweep: the walkthrough fails: %s\n", error.c_str());
        return 1;
      }
      next_line = line_no;
      if (!InChapter(p->runtime()) || !stage_middles.Due(p->runtime())) continue;
      const std::string scene = game::GetCurrentRoom(p->runtime());
      std::printf("sweep: %s left and entered again before line %zu\n", scene.c_str(), line_no + 1);
      const Fork fork = [](const std::string& name, const std::function<std::string()>& body) {
        return Forked(fs::current_path() / "saves", fs::current_path() / name, body);
      };
      ++leaves;
      std::string what = Forked(saves, work / "reentry", [&] {
        std::unique_ptr<player::Player> restarted;
        return ReEnter(*p, o.platform, fork, [&](std::string* why) {
          return DoLeave({Leave::Close, 0}, o, *p, restarted, why);
        });
      });
      if (!what.empty() && what[0] == '\x01') what = what.substr(1);
      for (const std::string& fault : SplitLines(what))
        if (!fault.empty()) findings.push_back({line_no + 1, "in " + scene, {Leave::BackKey, 0}, fault});
      continue;
    }
    if (o.step) {
      // At a scene's start, before its first action, the step there replays as a load.
      if (!p->RunLines(script, next_line, line_no, &error)) {
        std::printf("sweep: the walkthrough fails: %s\n", error.c_str());
        return 1;
      }
      next_line = line_no;
      if (InChapter(p->runtime()) && scene_starts.Due(p->runtime())) {
        const std::string scene = game::GetCurrentRoom(p->runtime());
        std::printf("sweep: the step at the start of %s after line %zu\n", scene.c_str(), line_no);
        const Fork fork = [](const std::string& name, const std::function<std::string()>& body) {
          return Forked(fs::current_path() / "saves", fs::current_path() / name, body);
        };
        for (const int presses : {1, 2}) {
          std::string what = Forked(saves, work / "scene", [&] {
            std::unique_ptr<player::Player> restarted;
            return StepAsLoad(*p, presses, fork, [&](std::string* why) {
              return DoLeave({Leave::Close, 0}, o, *p, restarted, why);
            });
          });
          ++scene_steps;
          if (!what.empty() && what[0] == '\x01') what = what.substr(1);
          for (const std::string& fault : SplitLines(what))
            if (!fault.empty())
              findings.push_back({line_no, "step at the start of " + scene, {Leave::BackKey, 0}, fault});
        }
      }
      // At a visit's last moment, before the action that leaves the scene, what the player has
      // played there replays as a load; unless that action wins the scene: before a puzzle's
      // last move it stands mid-move (a piece picked up, a guard on his round), which a save
      // does not keep.
      auto wins = [&](const std::string& scene) {
        const std::string win = "win_" + Tail(scene);
        if (done_steps::Of(p->runtime()).count(win)) return false;
        const std::string ahead = Forked(saves, work / "ahead", [&] {
          p->RunLines(script, line_no, k + 1 < cuts.size() ? cuts[k + 1].first : script.size(), &error);
          return std::string(done_steps::Of(p->runtime()).count(win) ? "won" : "");
        });
        return ahead == "won";
      };
      if (const std::string scene = game::GetCurrentRoom(p->runtime());
          InChapter(p->runtime()) && (StartsWith(scene, "ho_") || StartsWith(scene, "mg_")) &&
          VisitEnds(places, cuts, k, scene) && !wins(scene)) {
        std::printf("sweep: the end of a visit to %s after line %zu\n", scene.c_str(), line_no);
        const Fork fork = [](const std::string& name, const std::function<std::string()>& body) {
          return Forked(fs::current_path() / "saves", fs::current_path() / name, body);
        };
        std::string what = Forked(saves, work / "scene", [&] {
          std::unique_ptr<player::Player> restarted;
          return LeaveAsLoad(*p, fork, [&](std::string* why) {
            return DoLeave({Leave::Close, 0}, o, *p, restarted, why);
          });
        });
        ++visit_ends;
        if (!what.empty() && what[0] == '\x01') what = what.substr(1);
        for (const std::string& fault : SplitLines(what))
          if (!fault.empty())
            findings.push_back({line_no, "the end of a visit to " + scene, {Leave::BackKey, 0}, fault});
      }
    }
    if (!p->RunLines(script, next_line, line_no + 1, &error)) {
      std::printf("sweep: the walkthrough fails: %s\n", error.c_str());
      return 1;
    }
    // The cut's action begins after the action before it (also at a part's first cut).
    const size_t group = k > 0 ? cuts[k - 1].first + 1 : 0;
    next_line = line_no + 1;
    rt::Runtime& r = p->runtime();
    if (const std::string shown = game::GetCurrentRoom(r); StartsWith(shown, "rm_")) home = shown;
    if (!InChapter(r)) {
      ++skipped;
      continue;
    }
    if (o.step) {
      // The step key in the middle of the lock the action set going (at once when none does).
      const std::string at = Forked(saves, work / "ref", [&] { return std::to_string(LockMiddle(r)); });
      const double delay = at.empty() || at[0] == '\x01' ? 0 : std::stod(at);
      std::string what = Forked(saves, work / "leave", [&] { return StepAt(*p, delay, home); });
      ++leaves;
      if (!what.empty() && what[0] == '\x01') what = what.substr(1);
      // (The finding keeps the delay; its leave kind is not read in the step sweep.)
      if (!what.empty()) findings.push_back({line_no + 1, action, {Leave::BackKey, delay}, what});
      // The step key on to the chapter's last element: its end follows, and so it does after a
      // restart on the save those steps leave.
      if (last_steps.Due(r)) {
        std::printf("sweep: the step key on to the chapter's end after line %zu\n", line_no + 1);
        for (const bool restart : {false, true}) {
          std::string end = Forked(saves, work / "end", [&] {
            std::unique_ptr<player::Player> restarted;
            std::function<player::Player*(std::string*)> again;
            if (restart) again = [&](std::string* why) { return DoLeave({Leave::Close, 0}, o, *p, restarted, why); };
            return StepToEnd(*p, o.chapter, delay, again);
          });
          if (!end.empty() && end[0] == '\x01') end = end.substr(1);
          if (!end.empty()) findings.push_back({line_no + 1, action, {Leave::BackKey, delay}, end});
        }
      }
      continue;
    }
    if (result_presses && ResultDialogMayCome(r)) {
      const Fork fork = [](const std::string& name, const std::function<std::string()>& body) {
        return Forked(fs::current_path() / "saves", fs::current_path() / name, body);
      };
      std::string what = Forked(saves, work / "result", [&] { return ResultDialogPresses(*p, fork); });
      if (!what.empty() && what[0] == '\x01') what = what.substr(1);
      if (what != "-") ++result_dialogs;
      if (what != "-")
        for (const std::string& fault : SplitLines(what))
          if (!fault.empty()) findings.push_back({line_no + 1, action, {Leave::ResultDialog, 0}, fault});
    }
    // On Android the app is also put away in the middle of the lock the action sets going (before
    // the walkthrough's next action).
    if (pause_in_lock) {
      const Fork fork = [](const std::string& name, const std::function<std::string()>& body) {
        return Forked(fs::current_path() / "saves", fs::current_path() / name, body);
      };
      const auto lock_started = std::chrono::steady_clock::now();
      std::string in_lock = Forked(saves, work / "lock_pause", [&] {
        double at = 0;
        const std::string fault = PauseInLock(*p, fork, WaitAfter(script, line_no, o), &at);
        char when[32];
        std::snprintf(when, sizeof when, "%g", at);
        return fault.empty() || fault == "-" ? fault : when + ("\n" + fault);
      });
      in_lock_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - lock_started).count();
      if (!in_lock.empty() && in_lock[0] == '\x01') in_lock = "0\n" + in_lock.substr(1);
      if (in_lock != "-") ++paused_in_lock;
      if (const size_t nl = in_lock.find('\n'); nl != std::string::npos)
        findings.push_back(
            {line_no + 1, action, {Leave::Pause, std::stod(in_lock.substr(0, nl))}, in_lock.substr(nl + 1)});
    }
    if (result_only || lock_only) continue;
    // What the game does by itself, without a leave, once the action is played.
    // (And whether a puzzle starts by itself then: a leave there puts the walkthrough's moves in
    // it out of step, as inside a puzzle under way.)
    const std::string ref = Forked(saves, work / "ref", [&] {
      const std::set<std::string> before = done_steps::Of(r), started_before = Started(r);
      RunOn(r);
      std::set<std::string> owed;
      for (const std::string& e : done_steps::Of(r))
        if (!before.count(e)) owed.insert(e);
      bool starts = false;
      for (const std::string& e : Started(r)) starts = starts || !started_before.count(e);
      return std::string(starts ? "starts" : "") + "\n" + HintSign(*p) + "\n" + Join(owed);
    });
    std::set<std::string> owed;
    std::string ref_sign;
    bool puzzle_starts = false;
    if (!ref.empty() && ref[0] != '\x01') {
      const size_t first = ref.find('\n'), second = ref.find('\n', first + 1);
      puzzle_starts = ref.compare(0, first, "starts") == 0;
      ref_sign = ref.substr(first + 1, second - first - 1);
      owed = Split(ref.substr(second + 1));
    }
    if (!ref_sign.empty()) notes.push_back({line_no + 1, action, {Leave::BackKey, 0}, ref_sign});
    size_t tried = 0;
    for (const Variant& v : Variants()) {
      // The back key is Android's; closing and the menu are tried on the desktop's chain.
      if ((v.leave == Leave::BackKey) != (o.platform == "android") || trip_only) continue;
      ++leaves;
      // One leave a cut, in turn, plays the rest of the chapter to its end.
      const bool finish = play_on && tried++ == k % per_cut && (all || (!InPuzzle(r) && !puzzle_starts));
      finished += finish ? 1 : 0;
      std::string what = Forked(saves, work / "leave", [&]() -> std::string {
        r.trace().Clear();
        r.Advance(v.delay, kFrame);
        if (!InChapter(r)) return "";
        // (A click on a bar item opens its complex item, which may not have come up yet; and the
        // walkthrough's tail may stand in the next chapter, which it does not play to its end.)
        const bool open = (!all && (InPuzzle(r) || StartsWith(action, "click inv_"))) ||
                          !r.modules().Get("level" + std::to_string(o.chapter)) ||
                          rt::Str(rt::At(rt::At(done_steps::Progress(r), "common"), "chapter")) !=
                              "level" + std::to_string(o.chapter);
        const Before b = BeforeNow(r);
        std::unique_ptr<player::Player> restarted;
        std::string why;
        player::Player* after = DoLeave(v, o, *p, restarted, &why);
        if (!after) return why;
        std::set<std::string> still_owed;
        for (const std::string& e : owed)
          if (!b.done.count(e)) still_owed.insert(e);
        std::function<std::string()> finisher;
        if (finish && !open)
          finisher = [&] { return Finish(*after, o, script, group, line_no, still_owed, b, places, work); };
        return AfterLeave(*after, b, still_owed, ref_sign, finisher);
      });
      if (!what.empty() && what[0] == '\x01') what = what.substr(1);
      if (!what.empty()) findings.push_back({line_no + 1, action, v, what});
    }
    if (pause) {
      // The options (and on Android the app's pause) for a minute: the level stands as it stood,
      // and the rest of the walkthrough plays on with the walkthrough's own answers.
      const bool lets_go = LetsGoAfter(script, line_no, o);
      std::string what = Forked(saves, work / "pause", [&]() -> std::string {
        r.trace().Clear();
        std::string fault = PauseLeave(*p, o.platform, lets_go);
        if (fault == "-") return "-";
        if (!fault.empty()) return fault;
        if (pause_play) return PlayOnAfterPause(*p, script, next_line);
        return "";
      });
      if (pause_diff && what.empty()) what = PauseDivergence(*p, o.platform, lets_go, script, next_line, saves, work);
      if (!what.empty() && what[0] == '\x01') what = what.substr(1);
      if (what == "-") ++unpaused;
      else if (!what.empty()) findings.push_back({line_no + 1, action, {Leave::Pause, 0}, what});
      else ++paused;
    }
    if (trips) {
      ++leaves;
      std::string what = Forked(saves, work / "trip", [&] { return Trip(*p, o, owed, ref_sign); });
      if (what == kTripTaken) {
        ++trips_taken;
        what.clear();
      }
      if (!what.empty() && what[0] == '\x01') what = what.substr(1);
      if (!what.empty()) findings.push_back({line_no + 1, action, kTrip, what});
    }
  }

  // What the game shows at a cut without a leave: the soft-lock check's sign, not this sweep's to
  // fail on.
  for (const Finding& f : notes)
    std::printf("note level%d line %zu `%s`, without a leave: %s\n", o.chapter, f.line, f.action.c_str(),
                f.what.c_str());
  int open = 0, known = 0;
  std::set<const Known*> shown;
  for (const Finding& f : findings) {
    const Known* k = o.step || o.reentry ? nullptr : KnownFor(o.chapter, f.action, f.variant.leave);
    if (k) {
      ++known;
      shown.insert(k);
    } else {
      ++open;
    }
    char step[32];
    std::snprintf(step, sizeof step, "step key +%g s", f.variant.delay);
    std::printf("%s level%d line %zu `%s`, %s: %s%s\n", k ? "known" : "FOUND", o.chapter, f.line, f.action.c_str(),
                o.step      ? step
                : o.reentry ? "re-entry"
                            : Name(f.variant).c_str(),
                f.what.c_str(), k ? (std::string(" [") + k->why + "]").c_str() : "");
  }
  // A known fault this part passes over and no longer shows: its entry can go.
  for (const Known& k : KnownOpen()) {
    if (o.step || o.reentry || k.chapter != o.chapter || shown.count(&k)) continue;
    if (k.leave != Leave::Pause && (k.leave == Leave::BackKey) != (o.platform == "android")) continue;
    for (size_t i = from; i < to; ++i)
      if (cuts[i].second == k.action) {
        std::printf("passes now (drop it from the known list): level%d `%s`, %s\n", k.chapter, k.action,
                    Name(k.leave).c_str());
        break;
      }
  }
  if (trips) std::printf("sweep: %d trips to the achievements room by the counter\n", trips_taken);
  if (result_presses) std::printf("sweep: presses at %d result dialogs\n", result_dialogs);
  if (walks) std::printf("sweep: journeys asked during %d walks through room gates\n", walk_gates.Walked());
  if (o.step) std::printf("sweep: %d steps at the start of a scene held to a load\n", scene_steps);
  if (o.step) std::printf("sweep: %d ends of a visit to a scene held to a load\n", visit_ends);
  if (o.reentry) std::printf("sweep: %d moments in the scenes' stages left and entered again\n", stage_middles.Tried());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "sweep: %s%s level%d part %d/%d: %d leaves at %zu cuts (%d outside the chapter, %d played on to the end), %d "
      "known, %d new, %.0f s; paused at %d cuts (%d with no pause to be had), in a lock at %d (%.0f s)\n",
      o.platform.c_str(),
      o.step      ? " step key"
      : o.reentry ? " re-entry"
                  : "",
      o.chapter, o.part, o.parts, leaves, to - from, skipped, finished, known, open, seconds, paused, unpaused,
      paused_in_lock, in_lock_seconds);
  if (chdir("/") == 0) fs::remove_all(work, ec);
  return open ? 1 : 0;
}

}  // namespace sweep
