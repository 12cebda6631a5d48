// The chest of chapter 3: its amulets, its takes, its opening and closing (in `inventory3`), and
// its ring puzzle (`lvl3chest`).
#include "game/levels/level3/inventory3_chest.h"

#include <charconv>
#include <numbers>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/level3/inventory3.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
// Every path, sprite and element name in this code is matched as plain text, so a renamed asset
// has to be renamed here as well.
constexpr const char* kAudio = "assets/levels/level3/inv_complex/inv_lvl3chest/audio/";
std::string Sound(const char* file) { return std::string(kAudio) + file; }
constexpr const char* kOpenChest = "spr_complex_lvl3chest_open";
constexpr const char* kChestIcon = "inv_lvl3chest";
constexpr const char* kChestGlow = "inv_lvl3chest_star_light";
constexpr const char* kRoomEnv = "assets/levels/common/audio/audio3/aud_";

// The three amulets in their numbering: placed sprite n is amulet n.
struct AmuletRow {
  const char* use;
  const char* take;  // where the amulet is found
  const char* item;
  const char* place;
};
constexpr AmuletRow kAmulets[] = {
    {"use_dragonflyamulet", "get_dragonflyamulet", "inv_dragonflyamulet", "obj_complex_lvl3chest_use_dragonflyamulet"},
    {"use_spideramulet1", "get_spideramulet1", "inv_spideramulet1", "obj_complex_lvl3chest_use_spideramulet1"},
    {"use_spideramulet2", "get_spideramulet2", "inv_spideramulet2", "obj_complex_lvl3chest_use_spideramulet2"},
};
// What the opened chest holds, in the order a closing takes it.
constexpr const char* kChestItems[] = {"beautybag", "supervisorsbadge", "supervisorsphoto"};

// Builds one animation key, the value v at time t in seconds, for the key lists given to Animate.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
}  // namespace

// ------------------------------------------------------------------------------ the chest

void inventory3::Init_lvl3chest() { complex_lvl3chest.Init_lvl3chest(); }

// Hands out a pointer to the module's own member, so the caller must not delete it; any other key
// gives null.
minigame_table* inventory3::MiniGame(const std::string& key) {
  return key == lvl3chest::kKey ? &complex_lvl3chest : nullptr;
}

// Wires the chest's names to their handlers. PlaceAmulet raises "_inv", "_beg" and "_end" events
// for an amulet, and TakeFromChest raises the event that TookFromChest is subscribed to, so the
// element names must agree on both sides.
void inventory3::RegisterChest() {
  // The callbacks run long after this loop, so they capture n by value and look the row up again
  // at n - 1.
  for (int n = 1; n <= 3; ++n) {
    const AmuletRow& a = kAmulets[n - 1];
    Hint(a.use, "use", lvl3chest::kName, "", a.item, a.place);
    AddUsePhases(
        a.use, lvl3chest::kPanel,
        [this, n] {
          RemoveItem(kAmulets[n - 1].item);
          ChestGlow(n);
        },
        [this, n] { Del(kAmulets[n - 1].place); }, [this, n] { AmuletPlaced(n); });
  }
  for (const char* thing : kChestItems) {
    const std::string element = std::string("get_") + thing;
    Hint(element, "get", lvl3chest::kName, std::string("spr_complex_lvl3chest_") + thing);
    cmn().AddSubscriber(element, Safe([this, element] { TookFromChest(element); }));
  }
  // The level load queues a started puzzle too: only a won one opens the chest.
  cmn().AddSubscriber(lvl3chest::kElement, Safe([this] {
                        if (!Done(lvl3chest::kElement)) return;
                        InputOn(kOpenChest);
                        Del(lvl3chest::kGame);
                      }),
                      lvl3chest::kPanel);
}

// Decides whether the chest icon still glows once amulet n leaves the bar. The other two count as
// placed, or as waiting when found but not yet used. With n = 1, amulet 2 placed and amulet 3 not
// found, waiting is 0 and placed is 1, so the glow goes out; had amulet 3 been found, waiting
// would be 1 and the glow would stay.
void inventory3::ChestGlow(int n) {
  int waiting = 0, placed = 0;
  for (int m = 1; m <= 3; ++m) {
    if (m == n) continue;
    const AmuletRow& a = kAmulets[m - 1];
    if (Done(a.use)) ++placed;
    else if (Done(a.take)) ++waiting;
  }
  // With the third amulet the glow stays until the chest leaves the bar.
  if (waiting == 0 && placed < 2) Alpha(kChestGlow, 0);
}

// Counts amulet n through Done like the others, so its use must be recorded before this runs;
// PlaceAmulet calls SetEventDone ahead of the "_end" event for that reason. The mechanism takes
// input only when all three uses are done.
void inventory3::AmuletPlaced(int n) {
  Alpha(lvl3chest::Amulet(n), 1);
  bool all = true;
  for (const AmuletRow& a : kAmulets) all = all && Done(a.use);
  if (all) InputOn(lvl3chest::kGame);
}

void inventory3::opn_lvl3chest() {
  auto* impl = Mod<common_impl>("common_impl");
  auto* ui = Mod<interface>("interface");
  if (!impl || !ui) return;
  // With a complex item already open, the chest is shown without drawing the board here; Opened
  // draws it later, because drawn_ is still false.
  if (!ui->GetCurrentComplexInv().empty()) {
    impl->ShowComplexItem(lvl3chest::kName);
    return;
  }
  // The window on its way in or out takes no second opening.
  auto* window = Mod<int_complex_inv>(int_complex_inv::kRoot);
  if (window && window->GetState() != "hidden") return;
  if (common* c = Common(); c && c->IsInSubRoom()) c->CloseSubRoom();
  // The board is drawn before the window appears, so the player does not see the pictures of an
  // earlier state.
  complex_lvl3chest.PrepareOpening();
  impl->ShowComplexItem(lvl3chest::kName);
}

void inventory3::inv_complex_lvl3chest_open() { complex_lvl3chest.Opened(); }

// Takes n from 1 to 3. The dragged item must overlap its own place in the chest; otherwise the
// drop counts as a wrong use and nothing changes.
void inventory3::PlaceAmulet(int n) {
  const AmuletRow& a = kAmulets[n - 1];
  if (!cmn().ObjIntersectCheck(a.item, a.place)) {
    cmn().WrongApply();
    return;
  }
  const std::string element = a.use;
  // A second drop during the animation is not a second placing.
  if (Done(element) || !Begin(element)) return;
  // True when the other two amulets are already in, which makes this one the last and starts the
  // mechanism.
  bool others = true;
  for (int m = 1; m <= 3; ++m)
    if (m != n) others = others && Done(kAmulets[m - 1].use);
  cmn().CallEventHandler(element + "_inv", lvl3chest::kPanel);
  cmn().CallEventHandler(element + "_beg", lvl3chest::kPanel);
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("aud_insectamulet"));
  // Runs after the function has returned, hence the copies of element and others. The event is
  // recorded before "_end" is raised, and Lock(0) here pairs with the Lock(1) above, so each path
  // below must end in this callback.
  auto placed = [this, element, others] {
    End(element);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element + "_end", lvl3chest::kPanel);
    // The mechanism is up before the input comes back.
    if (others) complex_lvl3chest.Wake();
    cmn().Lock(0);
  };
  if (!others) {
    Fade(lvl3chest::Amulet(n), 0, 1, 0.3, placed);
    return;
  }
  // The last amulet chains two fades: its own for 0.3 seconds, then the jewel's for 0.5. The use
  // is recorded and the input returned only after the second.
  Fade(
      lvl3chest::Amulet(n), 0, 1, 0.3,
      [this, placed] {
        cmn().PlayAudio("snd", Sound("aud_chestmechactive"));
        Fade(lvl3chest::kJewelOn, 0, 1, 0.5, placed);
      },
      0.6);
}

void inventory3::use_dragonflyamulet() { PlaceAmulet(1); }
void inventory3::use_spideramulet1() { PlaceAmulet(2); }
void inventory3::use_spideramulet2() { PlaceAmulet(3); }

// Moves one item from the chest to the bar. When the other two are already taken, the chest icon
// goes too. The element itself is left out of the test, so the result does not depend on whether
// it has been recorded yet.
void inventory3::TookFromChest(const std::string& element) {
  bool others = true;
  for (const char* thing : kChestItems)
    if (element != std::string("get_") + thing) others = others && Done(std::string("get_") + thing);
  if (others) RemoveItem(kChestIcon);
  // Cuts the four characters of "get_": "get_beautybag" becomes "beautybag", which gives
  // "inv_beautybag" and "spr_complex_lvl3chest_beautybag".
  const std::string thing = element.substr(4);
  const std::string sprite = "spr_complex_lvl3chest_" + thing;
  AddItem("inv_" + thing, sprite);
  Del("gfx_complex_lvl3chest_" + thing);
  Del(sprite + "_sh");
}

// Answers whether the item was taken by this call. The event is recorded before its handler is
// called, so a repeated call stops at the Done test and cannot add the item twice.
bool inventory3::TakeFromChest(const std::string& element) {
  // Only the opened chest gives its items, each once.
  if (!Done(lvl3chest::kElement) || Done(element)) return false;
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element, lvl3chest::kPanel);
  return true;
}

void inventory3::TakeFromChestAndClose(const std::string& element) {
  if (!TakeFromChest(element)) return;
  cmn().PlayAudio("snd", kTakeSound);
  // The window stays open while an item is left. After the last take it closes, and the close
  // handler then finds nothing to collect.
  for (const char* thing : kChestItems)
    if (!Done(std::string("get_") + thing)) return;
  CloseWindow();
}

void inventory3::get_beautybag() { TakeFromChestAndClose("get_beautybag"); }
void inventory3::get_supervisorsbadge() { TakeFromChestAndClose("get_supervisorsbadge"); }
void inventory3::get_supervisorsphoto() { TakeFromChestAndClose("get_supervisorsphoto"); }

void inventory3::inv_complex_lvl3chest_close() {
  // A win under way is recorded first, so that its items are not left in the chest.
  complex_lvl3chest.Closing();
  if (!Done(lvl3chest::kElement)) return;
  // Looks for leftovers first, so that the take sound plays once for all of them and not at all
  // for an empty chest.
  bool left = false;
  for (const char* thing : kChestItems) left = left || !Done(std::string("get_") + thing);
  if (!left) return;
  cmn().PlayAudio("snd", kTakeSound);
  // The window is closing already: the takes run for it at once and close nothing.
  for (const char* thing : kChestItems) TakeFromChest(std::string("get_") + thing);
}

void inventory3::ClickPartOf(const rt::Pointer& p) {
  // "spr_complex_lvl3chest_part_<ring>_<part>"
  static const std::string kPrefix = "spr_complex_lvl3chest_part_";
  // Names of other objects are ignored, so any click may be passed in.
  if (p.object.rfind(kPrefix, 0) != 0) return;
  const std::string rest = p.object.substr(kPrefix.size());
  const size_t cut = rest.find('_');
  if (cut == std::string::npos) return;
  int ring = 0, ind = 0;
  const char* end = rest.data() + rest.size();
  // Both numbers must fill their whole piece of the name: "2_3" gives ring 2 and part 3, while
  // "2_" or "2_3x" is dropped. Their range is not tested here, since ClickPart does that through
  // Valid.
  const auto a = std::from_chars(rest.data(), rest.data() + cut, ring);
  const auto b = std::from_chars(rest.data() + cut + 1, end, ind);
  if (a.ec == std::errc() && a.ptr == rest.data() + cut && b.ec == std::errc() && b.ptr == end)
    complex_lvl3chest.ClickPart(ring, ind);
}

// ------------------------------------------------------------------------------ the puzzle's state

void lvl3chest::Init_lvl3chest() {
  // Only the flags in memory are cleared. The board lives in the progress record and is not
  // touched.
  drawn_ = false;
  shown_ = false;
  busy_ = false;
  winning_ = false;
}

bool lvl3chest::Won() const { return host_.cmn().IsEventDone(kElement); }

bool lvl3chest::Playable() const {
  Cmn& c = host_.cmn();
  for (const AmuletRow& a : kAmulets)
    if (!c.IsEventDone(a.use)) return false;
  return !Won();
}

// Checks the whole shape before anything is indexed. The state is a pair: first the flags of 3, 4
// and 5 parts followed by the jewel's flag, then three amulet flags. Each flag must be 0 or 1. An
// absent "skip" passes, but one with another value fails the record.
bool lvl3chest::BoardSound(const rt::Value& rec) {
  auto flags = [](const rt::Value& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const rt::Value& f : v)
      if (!rt::ReadInt(f, 0, 1)) return false;
    return true;
  };
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_array() || state.size() != 2) return false;
  const rt::Value& energy = state[size_t{0}];
  if (!energy.is_array() || energy.size() != kRings + 1) return false;
  for (int r = 0; r < kRings; ++r)
    if (!flags(energy[static_cast<size_t>(r)], static_cast<size_t>(kParts[static_cast<size_t>(r)]))) return false;
  if (!rt::ReadInt(energy[size_t{kRings}], 0, 1) || !flags(state[size_t{1}], 3)) return false;
  const rt::Value& skip = rt::At(rec, "skip");
  return skip.is_null() || rt::ReadInt(skip, 0, 1).has_value();
}

// Tests the record again on each call. With no record or a damaged one the result is null, so the
// getters answer 0 and the setters do nothing.
rt::Value* lvl3chest::StateOf() {
  rt::Value* r = Rec();
  return r && BoardSound(*r) ? &(*r)["state"] : nullptr;
}

const rt::Value* lvl3chest::StateOf() const {
  const rt::Value* r = Rec();
  return r && BoardSound(*r) ? &rt::At(*r, "state") : nullptr;
}

// Rings and parts are numbered from 1 but stored from 0: ring 2, part 3 is read from row 1, place
// 2.
int lvl3chest::Charged(int ring, int ind) const {
  const rt::Value* s = StateOf();
  if (!s || !Valid(ring, ind)) return 0;
  return rt::ReadInt((*s)[size_t{0}][static_cast<size_t>(ring - 1)][static_cast<size_t>(ind - 1)], 0, 1).value_or(0);
}

int lvl3chest::JewelFlag() const {
  const rt::Value* s = StateOf();
  // The jewel's flag follows the three rings, at index 3 of the energy list.
  return s ? rt::ReadInt((*s)[size_t{0}][size_t{kRings}], 0, 1).value_or(0) : 0;
}

int lvl3chest::Lit(int n) const {
  const rt::Value* s = StateOf();
  if (!s || n < 1 || n > 3) return 0;
  return rt::ReadInt((*s)[size_t{1}][static_cast<size_t>(n - 1)], 0, 1).value_or(0);
}

bool lvl3chest::AllLit() const { return Lit(1) && Lit(2) && Lit(3); }

void lvl3chest::SetCharged(int ring, int ind, int v) {
  if (rt::Value* s = StateOf(); s && Valid(ring, ind))
    (*s)[size_t{0}][static_cast<size_t>(ring - 1)][static_cast<size_t>(ind - 1)] = v;
}

void lvl3chest::SetJewel(int v) {
  if (rt::Value* s = StateOf()) (*s)[size_t{0}][size_t{kRings}] = v;
}

void lvl3chest::SetLit(int n, int v) {
  if (rt::Value* s = StateOf(); s && n >= 1 && n <= 3) (*s)[size_t{1}][static_cast<size_t>(n - 1)] = v;
}

// Writes {[0,0,0], [0,0,0,0], [0,0,0,0,0], 1} and no lit amulet: all energy starts in the jewel.
// It replaces the saved board, so a caller that needs the old flags must read them first.
void lvl3chest::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value energy = rt::Value::array();
  for (int parts : kParts) energy.push_back(rt::Value::array_t(static_cast<size_t>(parts), 0));
  energy.push_back(1);
  (*r)["skip"] = 0;
  (*r)["state"] = rt::Value::array({energy, rt::Value::array({0, 0, 0})});
}

void lvl3chest::CheckBoard() {
  rt::Value* r = Rec();
  if (!r) {
    R().trace().Line("[ complex_lvl3chest ] no progress record '" + std::string(kElement) + "'");
    return;
  }
  // A won record is left as it is, whatever its state holds.
  if (Won()) return;
  if (!r->contains("state")) {
    StartConditions();
    return;
  }
  if (BoardSound(*r)) return;
  R().trace().Line("[ complex_lvl3chest ] the saved board of the rings is out of range; starting afresh");
  StartConditions();
}

// ------------------------------------------------------------------------------ opening and closing

void lvl3chest::PrepareOpening() {
  CheckBoard();
  // When the puzzle cannot be played, drawn_ stays false and the pictures are left alone.
  if (!Playable()) return;
  DrawPictures();
  drawn_ = true;
}

void lvl3chest::Opened() {
  if (!Playable() || shown_ || winning_) return;
  if (!drawn_) PrepareOpening();
  Cmn& c = host_.cmn();
  c.PlayAudio("env", kChestEnv, true);
  const bool dead = CheckInput();
  c.MiniGameShow(std::string(kName));
  // Set before CheckWin, which clears it again when a win starts. In the other order the puzzle
  // would count as shown during its win sequence.
  shown_ = true;
  // A board solved before its win was recorded wins now; a dead end resets first.
  if (!dead) CheckWin();
}

void lvl3chest::FinishWin() {
  if (winning_ || busy_) return;
  // Opened ends with the win test itself, so nothing more is needed on this path.
  if (!shown_) return Opened();
  CheckWin();
}

void lvl3chest::Wake() {
  // A chest closed while its third amulet went in wakes at its next opening.
  auto* ui = host_.Mod<interface>("interface");
  if (!ui || ui->GetCurrentComplexInv() != kPanel) return;
  // Gives a record without a board its start state, so that the drawing below finds the jewel
  // charged.
  CheckBoard();
  DrawScene();
  host_.cmn().MiniGameShow(std::string(kName));
  host_.cmn().PlayAudio("env", kChestEnv, true);
  drawn_ = true;
  shown_ = true;
}

void lvl3chest::Closing() {
  // Nothing of the puzzle runs on behind the closed window: the next opening draws the saved
  // board again (a dead end then resets, a solved board wins). An amulet still going in is not
  // the puzzle's: it ends as it would.
  if (drawn_ || shown_ || winning_) StopPuzzle();
  // The callbacks that clear busy_ belong to the timer and fades just stopped. Left true, it would
  // block every click after the next opening.
  busy_ = false;
  drawn_ = false;
  if (winning_) {
    // The win is not lost to the close.
    Win_end(false);
  }
  // After a win this returns at once: CheckWin has already cleared shown_ and hidden the buttons,
  // and Win_end has restored the ambience.
  if (!shown_) return;
  shown_ = false;
  if (Won()) return;
  Cmn& c = host_.cmn();
  c.MiniGameHide(std::string(kName));
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
  EndRoomAmbience();
}

// Each object is looked up before use, because the mechanism is deleted after a win. Pictures may
// stop half faded; the next drawing sets them from the record.
void lvl3chest::StopPuzzle() {
  if (R().scene().Exists(kTimer)) R().O(kTimer).TimerStop();
  for (int ring = 1; ring <= kRings; ++ring) {
    if (R().scene().Exists(Circle(ring))) R().O(Circle(ring)).StopAnim(rt::Prop::Angle);
    for (int k = 1; k <= kParts[static_cast<size_t>(ring - 1)]; ++k)
      if (R().scene().Exists(Part(ring, k))) R().O(Part(ring, k)).StopAnim(rt::Prop::Alpha);
  }
  for (const std::string& name : {std::string(kJewelOn), Amulet(1) + "_win", Amulet(2) + "_win", Amulet(3) + "_win"})
    if (R().scene().Exists(name)) R().O(name).StopAnim(rt::Prop::Alpha);
  if (R().scene().Exists(kGame)) R().O(kGame).StopAnim(rt::Prop::Alpha);
}

void lvl3chest::EndRoomAmbience() {
  // Without a current room name there is no ambience to build, and the sound is left as it is.
  const std::string place = common::GetObjectName(GetCurrentRoom(R())).value_or("");
  if (place.empty()) return;
  const std::string env = kRoomEnv + place + "_env";
  host_.cmn().StopAllEnv(env);
  host_.cmn().PlayAudio("env", env, true);
}

// ------------------------------------------------------------------------------ the board

void lvl3chest::DrawPictures() {
  // The running fade is stopped first, or it would go on changing the alpha just set.
  auto alpha = [this](const std::string& name, double a) {
    if (R().scene().Exists(name)) R().O(name).StopAnim(rt::Prop::Alpha).SetAlpha(a);
  };
  alpha(kJewelOn, JewelFlag());
  for (int ring = 1; ring <= kRings; ++ring)
    for (int k = 1; k <= kParts[static_cast<size_t>(ring - 1)]; ++k) alpha(Part(ring, k), Charged(ring, k));
  for (int n = 1; n <= 3; ++n) alpha(Amulet(n) + "_win", Lit(n));
  auto input = [this](const std::string& name, bool on) {
    if (R().scene().Exists(name)) R().O(name).SetInput(on);
  };
  input(kJewel, JewelFlag() == 1);
  // A charged part of kind 0 is drawn lit but takes no click.
  for (int ring = 1; ring <= kRings; ++ring)
    for (int k = 1; k <= kParts[static_cast<size_t>(ring - 1)]; ++k)
      input(Part(ring, k), Charged(ring, k) == 1 && buttons[static_cast<size_t>(ring - 1)][static_cast<size_t>(k - 1)]);
  for (int ring = 1; ring <= kRings; ++ring) RotateCircle(ring, sides[static_cast<size_t>(ring - 1)]);
}

void lvl3chest::DrawScene() {
  DrawPictures();
  CheckInput();
}

void lvl3chest::RotateCircle(int num, int side) {
  const std::string ring = Circle(num);
  if (!R().scene().Exists(ring)) return;
  // Every drawing turns the ring from angle 0 again.
  R().O(ring).StopAnim(rt::Prop::Angle).SetAngle(0);
  // Goes from 0 to a full turn in 8 seconds, to minus a full turn for ring 2. Both ends look the
  // same, so a repeat shows no jump.
  R().O(ring).Animate(rt::Prop::Angle, {K(0, 0), K(speed, 2 * std::numbers::pi * side)}, {}, true);
}

// Sets the inputs and notes whether anything can still be clicked. With the jewel spent and the
// only charge in part 2 of ring 2, which is of kind 0, nothing can, and unless all amulets are lit
// that is a dead end.
bool lvl3chest::CheckInput() {
  bool any = false;
  auto input = [this, &any](const std::string& name, bool on) {
    any = any || on;
    if (R().scene().Exists(name)) R().O(name).SetInput(on);
  };
  input(kJewel, JewelFlag() == 1);
  for (int ring = 1; ring <= kRings; ++ring)
    for (int k = 1; k <= kParts[static_cast<size_t>(ring - 1)]; ++k)
      input(Part(ring, k), Charged(ring, k) == 1 && buttons[static_cast<size_t>(ring - 1)][static_cast<size_t>(k - 1)]);
  if (any || AllLit()) return false;
  // A dead end: the energy left blinks in its dead parts, then the board starts again.
  busy_ = true;
  host_.cmn().Lock(1);
  for (int ring = 1; ring <= kRings; ++ring)
    for (int k = 1; k <= kParts[static_cast<size_t>(ring - 1)]; ++k)
      if (Charged(ring, k))
        Animate(Part(ring, k), rt::Prop::Alpha, {K(0, 1), K(0.3, 1), K(0.5, 0), K(0.7, 1), K(0.9, 0), K(1.1, 1)});
  // Fires as the last blink key is reached. In a dead end the jewel is always spent, so ResetBoard
  // takes its longer path, whose own timer clears busy_ and returns the input.
  Timer(1.1, [this] { ResetBoard(); });
  return true;
}

void lvl3chest::Glow(const std::string& name, double from, double to, double seconds, rt::Callback end) {
  if (R().scene().Exists(name)) R().O(name).StopAnim(rt::Prop::Alpha);
  Animate(name, rt::Prop::Alpha, {K(0, from), K(seconds, to)}, std::move(end));
}

void lvl3chest::Settled(bool win_test) {
  // Cleared before CheckInput, which sets it again for a dead end; clearing it afterwards would
  // let clicks into the blinking.
  busy_ = false;
  const bool dead = CheckInput();
  const bool won = !dead && win_test && CheckWin();
  if (!dead && !won) host_.cmn().Lock(0);
}

void lvl3chest::ClickJewell() {
  if (!shown_ || busy_ || winning_ || JewelFlag() != 1) return;
  Cmn& c = host_.cmn();
  busy_ = true;
  c.Lock(1);
  c.PlayAudio("snd", Sound("aud_clk_bluestone"));
  // The record changes before the fades begin, so a window closed halfway keeps the whole move.
  SetJewel(0);
  for (int k = 1; k <= kParts[0]; ++k) {
    SetCharged(1, k, 1);
    Glow(Part(1, k), 0, 1, 0.3);
  }
  // The jewel charges ring 1 only and cannot light an amulet, so no win test is asked for.
  Glow(kJewelOn, 1, 0, 0.3, [this] { Settled(false); });
}

// Tests the overlap at this moment, so the answer depends on how far the rings have turned. If
// several parts overlap, the lowest number wins.
int lvl3chest::Target(const std::string& from, int ring) const {
  const int count = ring > kRings ? 3 : kParts[static_cast<size_t>(ring - 1)];
  for (int k = 1; k <= count; ++k) {
    const std::string name = ring > kRings ? Amulet(k) : Part(ring, k);
    if (R().scene().Exists(name) && R().scene().Overlap(from, name)) return k;
  }
  return 0;
}

void lvl3chest::ClickPart(int ring, int ind) {
  // The ring and part come from an object's name, so Valid must pass before the tables are
  // indexed.
  if (!Valid(ring, ind) || !shown_ || busy_ || winning_) return;
  const int kind = buttons[static_cast<size_t>(ring - 1)][static_cast<size_t>(ind - 1)];
  if (kind == 0 || Charged(ring, ind) != 1) return;
  // Where the energy goes: ring 4 stands for the amulets.
  int first = 0, second = 0;
  // Part 1 of ring 3 is of kind 3, so first is 4, the amulets, and second is ring 2. If it lies
  // over amulet 2 and part 4 of ring 2, both light and the clicked part goes dark.
  switch (kind) {
    case 1:
      first = ring + 1;
      break;
    case 2:
      first = ring - 1;
      break;
    case 3:
      first = ring + 1;
      second = ring - 1;
      break;
  }
  if (first < 1) return;
  const std::string glow = Part(ring, ind);
  const int to = Target(glow, first);
  // With no target in the main direction the click does nothing and the energy stays. The second
  // direction of kind 3 is optional and never stops the move.
  if (!to) return;
  const int also = second >= 1 ? Target(glow, second) : 0;
  Cmn& c = host_.cmn();
  busy_ = true;
  c.Lock(1);
  c.PlayAudio("snd", Sound("aud_clk_arrow"));
  SetCharged(ring, ind, 0);
  // Energy sent into a charged part or a lit amulet is lost.
  if (first > kRings) {
    if (!Lit(to)) {
      SetLit(to, 1);
      c.PlayAudio("snd", Sound("aud_insectbecomesblue"));
      Glow(Amulet(to) + "_win", 0, 1, 0.3);
    }
  } else if (!Charged(first, to)) {
    SetCharged(first, to, 1);
    Glow(Part(first, to), 0, 1, 0.3);
  }
  if (also && !Charged(second, also)) {
    SetCharged(second, also, 1);
    Glow(Part(second, also), 0, 1, 0.3);
  }
  // An amulet may have lit, so the win test follows when the clicked part has faded.
  Glow(glow, 1, 0, 0.3, [this] { Settled(true); });
}

// ------------------------------------------------------------------------------ win, reset, skip

bool lvl3chest::CheckWin() {
  if (!AllLit()) return false;
  // Answers true without starting a second sequence when one is running or the win is recorded.
  if (winning_ || Won()) return true;
  winning_ = true;
  shown_ = false;
  Cmn& c = host_.cmn();
  c.Lock(1);
  auto* impl = host_.Mod<common_impl>("common_impl");
  if (impl) impl->PauseAchiev(0);
  c.MiniGameHide(std::string(kName));
  c.PlayAudio("snd", Sound("aud_win_chest"));
  Animate(kGame, rt::Prop::Alpha, {K(0, 1), K(1, 1), K(1.5, 0)});
  // On the timer, not on the mechanism's own fade: the win deletes the mechanism.
  Timer(1.5, [this] { Win_end(); });
  return true;
}

void lvl3chest::Win_end(bool unlock) {
  // Reached from the timer or from Closing; the flag lets only the first of them record the win.
  if (!winning_) return;
  winning_ = false;
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  EndRoomAmbience();
  RecordWin(std::string(kPanel));
  if (unlock) host_.cmn().Lock(0);
}

// Serves both the reset button and the end of a dead end. The fades read the old flags, so they
// must come before StartConditions clears them.
void lvl3chest::ResetBoard() {
  const bool spent = JewelFlag() == 0;
  if (spent) {
    Glow(kJewelOn, 0, 1, 0.5);
    for (int ring = 1; ring <= kRings; ++ring)
      for (int k = 1; k <= kParts[static_cast<size_t>(ring - 1)]; ++k)
        if (Charged(ring, k)) Glow(Part(ring, k), 1, 0, 0.5);
  }
  for (int n = 1; n <= 3; ++n)
    if (Lit(n)) Glow(Amulet(n) + "_win", 1, 0, 0.5);
  // An unspent jewel means that no move has been made, so there is no board to restore and no lock
  // to take.
  if (!spent) {
    busy_ = false;
    return;
  }
  Cmn& c = host_.cmn();
  busy_ = true;
  c.Lock(1);
  c.PlayAudio("snd", Sound("aud_clk_arrow"));
  StartConditions();
  // The rings keep turning.
  Timer(0.5, [this] {
    busy_ = false;
    CheckInput();
    host_.cmn().Lock(0);
  });
}

void lvl3chest::Reset() {
  if (!shown_ || busy_ || winning_ || Won()) return;
  ResetBoard();
}

void lvl3chest::Skip() {
  rt::Value* r = Rec();
  if (!shown_ || busy_ || winning_ || Won() || !r) return;
  Cmn& c = host_.cmn();
  busy_ = true;
  c.Lock(1);
  c.PlayAudio("snd", Sound("aud_insectbecomesblue"));
  // The pictures fade from the board as it stood.
  if (JewelFlag()) Glow(kJewelOn, 1, 0, 0.5);
  for (int ring = 1; ring <= kRings; ++ring)
    for (int k = 1; k <= kParts[static_cast<size_t>(ring - 1)]; ++k)
      if (Charged(ring, k)) Glow(Part(ring, k), 1, 0, 0.5);
  for (int n = 1; n <= 3; ++n)
    if (!Lit(n)) Glow(Amulet(n) + "_win", 0, 1, 0.5);
  // Builds the solved board: no energy anywhere and all three amulets lit. It is saved at once, so
  // a window closed during the fades wins at its next opening.
  rt::Value energy = rt::Value::array();
  for (int parts : kParts) energy.push_back(rt::Value::array_t(static_cast<size_t>(parts), 0));
  energy.push_back(0);
  (*r)["skip"] = 1;
  (*r)["state"] = rt::Value::array({energy, rt::Value::array({1, 1, 1})});
  // Waits for the 0.5 second fades, then starts the normal win, which keeps the input locked until
  // Win_end.
  Timer(0.5, [this] {
    busy_ = false;
    CheckWin();
  });
}

}  // namespace game
