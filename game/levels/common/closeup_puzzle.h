#pragma once
// What the puzzles in the rooms' close-ups share besides their skip and reset: the element's
// record in the chapter's progress ("std", the bonus chapter's "ext"), delayed steps on the close-up's timer object,
// animations that never hold the input lock and the bookkeeping of a win.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/minigame_table.h"
#include "game/shared/module.h"

namespace game {

class closeup_puzzle : public minigame_table {
 public:
  // A board saved solved whose win has not run wins now (traced); a won, unsolved or busy
  // puzzle stays as it is.
  void ResumeWin() final;

 protected:
  // Whether the board the record holds is solved, so that its win is due.
  virtual bool SavedSolved() const = 0;
  // Starts the win of a solved board as the last move's end starts it, from a close-up that has
  // just opened (the puzzle's field may still be hidden); nothing when a win already runs.
  virtual void FinishWin() = 0;

  // `tag` opens the puzzle's trace lines; `timer` is the close-up's timer object.
  closeup_puzzle(GameModule& host, std::string tag, const char* element, const char* timer,
                 const char* progress = "std")
      : host_(host), tag_(std::move(tag)), element_(element), timer_(timer), progress_(progress) {}

  rt::Runtime& R() const { return host_.R(); }
  // The element's record, nullptr while the core or the record is missing.
  rt::Value* Rec() const;
  // Whether a load must start the board afresh: the record holds none, or one `sound` finds
  // damaged (traced, `what` naming the board). A missing record is traced and left alone.
  bool StartsAfresh(bool (*sound)(const rt::Value& rec), const char* what) const;
  // Runs `fn` once `seconds` are over on the timer object; without one at once (traced), so the
  // input is never left locked.
  void Timer(double seconds, rt::Callback fn) { Timer(timer_, seconds, std::move(fn)); }
  void Timer(const char* timer, double seconds, rt::Callback fn);
  // A missing object must not hold the input lock: its end comes at once (traced).
  void Animate(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback end = {});
  // The element done and its handlers called for `room` (default: the room shown); a first win
  // without a skip counts for the mini-game achievement.
  void RecordWin(std::optional<std::string> room = std::nullopt);

  GameModule& host_;

 private:
  std::string tag_;
  const char* element_;
  const char* timer_;
  const char* progress_;
};

}  // namespace game
