/*
 * Runs the keypad lock on a state kept in the element's record as [counter, [four entries]]: the
 * counter is the next position to fill, 1 to 5, and 0 marks an empty entry. Load replaces an
 * unusable state, DrawScene rebuilds the display from it, and PushButton stores an entry, slides
 * the digits and hands over to CheckWin. CheckWin then goes on to the next position, to Wrong or
 * to Win. From an accepted press until one of these finishes, checking_ and the input lock keep
 * further presses out.
 */
#include "game/levels/level1/rm_fishermanshouse/zz_firstaidkit.h"

#include <string>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/module.h"

namespace game {

namespace {
constexpr const char* kRoom = "rm_fishermanshouse";
constexpr const char* kZz = "zz_firstaidkit";
constexpr const char* kGate = "gzz_fishermanshouse_firstaidkit";
constexpr const char* kKeypad = "obj_firstaidkit_game";
constexpr const char* kDisplay = "obj_firstaidkit_code";
constexpr const char* kPanel = "spr_firstaidkit_open_lock";
constexpr const char* kDoor = "obj_firstaidkit_open_door";
constexpr const char* kDigits = "assets/levels/level1/rm_fishermanshouse/zz_firstaidkit/";
constexpr const char* kAudio = "assets/levels/level1/rm_fishermanshouse/audio/";

// Buttons and digits are numbered from 1 in the scene, while the arrays of entries and slots start
// at 0.
std::string Button(int n) { return "obj_firstaidkit_button_" + std::to_string(n); }
std::string Digit(int i) { return "spr_firstaidkit_code_number_" + std::to_string(i); }

// An animation whose object is gone ends at once: no lock waits for it.
void Animate(GameModule& m, const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done = {}) {
  if (!m.R().scene().Exists(obj)) {
    m.R().trace().Warn("[ rm_fishermanshouse ] no object '" + obj + "' to animate");
    if (done) done();
    return;
  }
  m.O(obj).Animate(prop, std::move(keys), std::move(done));
}
}  // namespace

// Points into the stored record, so writing through it changes the saved state. It is null when
// there is no common module, record or "state" key, and callers have to test for that.
rt::Value* firstaidkit_lock::State() const {
  common* c = room_.Common();
  if (!c) return nullptr;
  rt::Value* rec = c->ElementRecord("std", kElement);
  if (!rec || !rec->is_object() || !rec->contains("state")) return nullptr;
  return &(*rec)["state"];
}

// The upper limit is kEntries + 1, because a full code leaves the counter one past the last
// position. A missing or unreadable counter counts as 1.
int firstaidkit_lock::Counter() const {
  const rt::Value* s = State();
  return s ? rt::ReadInt((*s)[0], 1, kEntries + 1).value_or(1) : 1;
}

std::array<int, firstaidkit_lock::kEntries> firstaidkit_lock::Entries() const {
  std::array<int, kEntries> out{};
  if (const rt::Value* s = State())
    for (int i = 0; i < kEntries; ++i) out[i] = rt::ReadInt((*s)[1][i], 0, kButtons).value_or(0);
  return out;
}

void firstaidkit_lock::SetState(int counter, const std::array<int, kEntries>& entries) {
  if (rt::Value* s = State()) *s = rt::Value::array({counter, rt::Value(entries)});
}

bool firstaidkit_lock::Matches() const { return Entries() == right_code; }

// The position must be 1 to kEntries; it is not checked here, so callers make sure a next position
// exists.
void firstaidkit_lock::PointHint(int position) {
  auto& hint = room_.game().hint;
  auto it = hint.find(kElement);
  if (it != hint.end()) it->second.use_place = Button(right_code[static_cast<size_t>(position - 1)]);
}

// ------------------------------------------------------------------------------ life

void firstaidkit_lock::Init_firstaidkit() {
  right_code = kCode;
  nums_pos = {rt::Vec2{-65, 41}, rt::Vec2{-45, 45}, rt::Vec2{-24, 50}, rt::Vec2{-3, 55}};
  checking_ = false;
  // The hint starts at the first button of the code; PointHint later changes only its place.
  room_.game().hint[kElement] = hint_record{"click", kRoom, kZz, kGate, "", "", Button(right_code[0])};
  room_.cmn().AddSubscriber(kElement, room_.Safe([this] {
    // Win sets the done flag before it fires this event, so the door is shown open only for a lock
    // that is really won.
    if (!room_.cmn().IsEventDone(kElement)) return;
    rt::Scene& scene = room_.R().scene();
    if (scene.Exists(kDoor)) room_.O(kDoor).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
    if (scene.Exists("spr_fishermanshouse_first_open")) room_.O("spr_fishermanshouse_first_open").SetAlpha(1);
    for (const char* gone : {kKeypad, kPanel, "obj_fishermanshouse_first_closed"}) scene.Delete(gone);
  }),
                            kRoom);
}

void firstaidkit_lock::StartConditions() {
  common* c = room_.Common();
  rt::Value* rec = c ? c->ElementRecord("std", kElement) : nullptr;
  if (!rec) return;
  (*rec)["state"] = rt::Value::array({1, rt::Value::array({0, 0, 0, 0})});
}

bool firstaidkit_lock::StateSound(const rt::Value& state) {
  if (!state.is_array() || state.size() != 2 || !state[1].is_array() || state[1].size() != kEntries) return false;
  const auto counter = rt::ReadInt(state[0], 1, kEntries + 1);
  if (!counter) return false;
  for (int i = 0; i < kEntries; ++i) {
    const auto e = rt::ReadInt(state[1][i], 0, kButtons);
    if (!e) return false;
    // Entries before the counter must equal the code and the rest must be 0. With counter 3,
    // entries 1 and 2 are compared with the code and entries 3 and 4 must be 0. A wrong digit
    // saved before its check therefore fails here, and Load starts the lock afresh.
    const bool stored = i + 1 < *counter;
    if (stored ? *e != kCode[static_cast<size_t>(i)] : *e != 0) return false;
  }
  return true;
}

void firstaidkit_lock::Load() {
  common* c = room_.Common();
  rt::Value* rec = c ? c->ElementRecord("std", kElement) : nullptr;
  if (!rec) return;
  if (!rec->is_object() || !rec->contains("state")) return StartConditions();
  if (!StateSound((*rec)["state"])) {
    room_.R().trace().Line("[ rm_fishermanshouse ] Load: the saved code lock state " + (*rec)["state"].dump() +
                           " is out of range; starting afresh");
    StartConditions();
  }
}

// ------------------------------------------------------------------------------ play

void firstaidkit_lock::DrawScene() {
  const int counter = Counter();
  const auto entries = Entries();
  // With four entries stored there is no next button to point at, so the keypad's input goes off
  // and CheckWin decides.
  if (counter <= kEntries) PointHint(counter);
  else if (room_.R().scene().Exists(kKeypad)) room_.O(kKeypad).SetInput(false);
  for (int i = 1; i <= kEntries; ++i) {
    if (!room_.R().scene().Exists(Digit(i))) continue;
    rt::Obj d = room_.O(Digit(i));
    d.StopAnims();
    if (i < counter) {
      // Digits are aligned to the last slot. With counter 3, digit 1 gets slot 4 - 3 + 1 = 2 and
      // digit 2 gets slot 3, leaving slots 0 and 1 empty.
      const rt::Vec2 slot = nums_pos[static_cast<size_t>(kEntries - counter + i)];
      d.SetPicture(kDigits + std::to_string(entries[static_cast<size_t>(i - 1)])).SetPos(slot.x, slot.y).SetAlpha(1);
    } else {
      d.SetAlpha(0);
    }
  }
}

void firstaidkit_lock::PushButton(int n) {
  // One press at a time, only while entering, only a button of the keypad.
  if (checking_ || n < 1 || n > kButtons || room_.cmn().IsEventDone(kElement) ||
      !room_.cmn().IsEventDone("use_paperwithhint") || !State())
    return;
  const int p = Counter();
  if (p > kEntries) return;
  checking_ = true;
  room_.cmn().Lock(1);
  room_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_pushthebutton");
  auto entries = Entries();
  // The entry and the new counter are stored before the animation, because CheckWin reads them
  // from the state when it ends.
  entries[static_cast<size_t>(p - 1)] = n;
  SetState(p + 1, entries);
  const rt::Vec2 last = nums_pos[kEntries - 1];
  if (room_.R().scene().Exists(Digit(p)))
    room_.O(Digit(p)).SetPicture(kDigits + std::to_string(n)).SetPos(last.x, last.y);
  // Earlier digits move down one slot to free the last one for the new digit. For p = 3, digit 1
  // goes from slot 2 to 1 and digit 2 from slot 3 to 2.
  for (int i = 1; i < p; ++i) {
    const rt::Vec2 from = nums_pos[static_cast<size_t>(kEntries - p + i)];
    const rt::Vec2 to = nums_pos[static_cast<size_t>(kEntries - 1 - p + i)];
    Animate(room_, Digit(i), rt::Prop::Pos, {{0, 0, {from.x, from.y}}, {0.3, 0, {to.x, to.y}}});
  }
  // The new digit's fade lasts as long as the slides, 0.3, and its end starts the check that
  // releases the lock.
  Animate(room_, Digit(p), rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}}, room_.Safe([this, p] { CheckWin(p); }));
}

void firstaidkit_lock::CheckWin(std::optional<int> p) {
  if (room_.cmn().IsEventDone(kElement) || !State()) {
    // A press's lock ends with its check, whatever happened meanwhile.
    if (p) room_.cmn().Lock(0);
    checking_ = false;
    return;
  }
  const int counter = Counter();
  // No position means the close-up was just opened, not that a button was pressed.
  if (!p) {
    if (counter <= kEntries) return;
    // Four entries from a save: they open the lock only when they are the code.
    checking_ = true;
    room_.cmn().Lock(1);
    return Matches() ? Win() : Wrong();
  }
  const size_t at = static_cast<size_t>(*p - 1);
  // Each digit is checked as soon as it is entered, so the first wrong one resets the lock. The
  // range tests come first, so the index is not used for a position outside 1 to kEntries.
  if (*p < 1 || *p > kEntries || Entries()[at] != right_code[at]) return Wrong();
  if (counter > kEntries) return Matches() ? Win() : Wrong();
  PointHint(*p + 1);
  checking_ = false;
  room_.cmn().Lock(0);
}

void firstaidkit_lock::Wrong() {
  PointHint(1);
  // The state is reset at once, while the display blinks for 1.5; presses stay blocked until the
  // callback clears checking_ and releases the input lock.
  SetState(1, {0, 0, 0, 0});
  room_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_resetcode");
  Animate(room_, kDisplay, rt::Prop::Alpha,
          {{0, 1, {1}},
           {0.2, 1, {0}},
           {0.4, 1, {1}},
           {0.6, 1, {0}},
           {0.8, 1, {1}},
           {1, 1, {0}},
           {1.2, 1, {1}},
           {1.5, 1, {0}}},
          room_.Safe([this] {
            checking_ = false;
            room_.cmn().Lock(0);
            for (int i = 1; i <= kEntries; ++i)
              if (room_.R().scene().Exists(Digit(i))) room_.O(Digit(i)).StopAnims().SetAlpha(0).SetPicture("");
            // The blink ends at alpha 0, so the display has to be shown again.
            if (room_.R().scene().Exists(kDisplay)) room_.O(kDisplay).SetAlpha(1);
          }));
}

void firstaidkit_lock::Win() {
  // The flag comes first: it makes PushButton refuse presses and lets the subscriber from
  // Init_firstaidkit pass its test.
  room_.cmn().SetEventDone(kElement);
  room_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_open_ambry");
  for (const char* out : {kPanel, kKeypad})
    Animate(room_, out, rt::Prop::Alpha, {{0, 0, {1}}, {0.5, 0, {1}}, {1, 0, {0}}});
  Animate(room_, kDoor, rt::Prop::Alpha, {{0, 0, {0}}, {0.5, 0, {0}}, {1, 0, {1}}}, room_.Safe([this] {
    // The event runs after the door has faded in and deletes the panel and keypad, which are
    // invisible by then; input is released last.
    room_.cmn().CallEventHandler(kElement);
    room_.cmn().Lock(0);
  }));
}

}  // namespace game
