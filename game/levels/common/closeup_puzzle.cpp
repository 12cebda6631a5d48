/*
 * Carries a puzzle from load to recorded win through its element's progress record. StartsAfresh()
 * judges the saved board, ResumeWin() picks up a win still due, and RecordWin() books it. The
 * record is looked up anew for each use instead of being kept.
 */
#include "game/levels/common/closeup_puzzle.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

rt::Value* closeup_puzzle::Rec() const {
  common* c = host_.Common();
  return c ? c->ElementRecord(progress_, element_) : nullptr;
}

bool closeup_puzzle::StartsAfresh(bool (*sound)(const rt::Value& rec), const char* what) const {
  const rt::Value* r = Rec();
  if (!r) {
    R().trace().Line("[ " + tag_ + " ] Load: no progress record '" + element_ + "'");
    return false;
  }
  // A record without "state" is a normal first visit, so it is not traced.
  if (!r->contains("state")) return true;
  if (sound(*r)) return false;
  R().trace().Line("[ " + tag_ + " ] Load: the saved " + what + " is out of range; starting afresh");
  return true;
}

void closeup_puzzle::ResumeWin() {
  const rt::Value* r = Rec();
  // The done check keeps a win that RecordWin() has booked from running again.
  if (!r || host_.cmn().IsEventDone(element_) || !SavedSolved()) return;
  R().trace().Line("[ " + tag_ + " ] the board was saved solved; its win runs now");
  FinishWin();
}

void closeup_puzzle::Timer(const char* timer, double seconds, rt::Callback fn) {
  if (!R().scene().Exists(timer)) {
    R().trace().Line("[ " + tag_ + " ] no timer '" + std::string(timer) + "'");
    fn();
    return;
  }
  // Stopping first drops a step still pending on this timer; one timer object carries one step at
  // a time.
  R().O(timer).TimerStop();
  R().O(timer).SetDuration(seconds).OnEnd(host_.Safe(std::move(fn))).TimerStart(seconds);
}

void closeup_puzzle::Animate(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback end) {
  if (!R().scene().Exists(obj)) {
    R().trace().Line("[ " + tag_ + " ] no object '" + obj + "' to animate");
    if (end) end();
    return;
  }
  R().O(obj).Animate(prop, std::move(keys), end ? host_.Safe(std::move(end)) : rt::Callback{});
}

void closeup_puzzle::RecordWin(std::optional<std::string> room) {
  Cmn& c = host_.cmn();
  // Marked done before the handlers run, so they see the element as done.
  c.SetEventDone(element_);
  c.CallEventHandler(element_, std::move(room));
  // Read after the handlers: they may have rewritten the progress.
  const rt::Value* r = Rec();
  rt::Value& noskip = host_.State()["noskipgames"];
  // The entry in "noskipgames" makes this count once per element: a repeated win finds it and
  // skips the achievement check.
  if (r && rt::Num(rt::At(*r, "skip")) == 0 && !(noskip.is_object() && noskip.contains(element_))) {
    if (!noskip.is_object()) noskip = rt::Value::object();
    noskip[element_] = 1;
    if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->CheckAchiev("mg");
  }
}

}  // namespace game
