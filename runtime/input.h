#pragma once
// Input addressed to objects by name. The pointer goes to the centre of the addressed object; an
// object drawn above it that takes input and covers that point receives the event instead (so a
// screen-wide blocker stops clicks as it would on a screen).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/scene.h"

namespace rt {

class Runtime;

// OffScreen: the object addressed by name lies wholly off the screen, where no pointer reaches.
enum class Delivery { Delivered, NoHandler, Blocked, NoInput, Missing, OffScreen };
const char* DeliveryName(Delivery d);

struct Outcome {
  Delivery result = Delivery::Missing;
  std::string receiver;  // who got it (the blocker when blocked)
};

class Input {
 public:
  explicit Input(Runtime& rt) : rt_(rt) {}

  // A press by name is the press at the point it lands on: an object that drags is carried off by
  // the first move (MoveTo) and dropped by the release where the pointer stands (ReleaseHere).
  Outcome Press(const std::string& name);
  Outcome Release(const std::string& name);
  Outcome Click(const std::string& name);  // press then release
  Outcome Enter(const std::string& name);
  Outcome Leave(const std::string& name);
  Outcome DragStart(const std::string& name);
  Outcome DragMove(const std::string& name, Vec2 pos);
  // Moves the dragged object over target's centre and calls its drop handler.
  Outcome Drop(const std::string& name, const std::string& target);

  // The pointer by position, as a mouse or a finger moves. A drag in progress follows the pointer;
  // the first move while a press by position holds an object that drags starts its drag there.
  // Without a drag the topmost object under the pointer is hovered (its leave and enter handlers
  // run as the pointer crosses into another) and the answer is Delivered with no receiver.
  Outcome MoveTo(Vec2 pos);
  // A press or release where the pointer stands: the topmost object there that takes input gets
  // it (Missing with no receiver when nothing is there). A release during a drag drops the dragged
  // object at the pointer onto the topmost object under it.
  Outcome PressHere();
  Outcome ReleaseHere();

  // Pointer position on the screen and in the (zoomed) scene.
  Vec2 Pointer() const { return pointer_; }
  void SetPointer(Vec2 p) { pointer_ = p; }
  Vec2 PointerInScene() const;
  void SetZoom(double scale, Vec2 offset) {
    zoom_ = scale;
    zoom_offset_ = offset;
  }
  double Zoom() const { return zoom_; }

  // Calls fn once at the next release, wherever it happens.
  void WaitRelease(Callback fn) { wait_release_.push_back(std::move(fn)); }
  bool Pressed() const { return pressed_; }
  // The button goes up with nothing dragged to drop: only what waits for the release hears it.
  void Lift() { RunReleaseWaits(); }
  // The next release (with nothing dragged) goes to `name` wherever it happens, even once name no
  // longer takes input: a press that takes away what it landed on keeps its release from what
  // lies beneath.
  void HoldRelease(const std::string& name) { release_to_ = name; }

  // Where a press by name lands: the centre of the object's part on the screen; none when it lies
  // wholly off it. An object without an area is taken at its position.
  std::optional<Vec2> OnScreen(const std::string& name) const;

  // Drag state kept by the platform.
  void StartDrag(const std::string& name);
  void StopDrag() { dragged_.clear(); }
  // The drag ends without the player's drop (his finger is gone): the dragged object is let go
  // where it was picked up, onto nothing, so that it goes home as a missed drop does and cannot
  // land on what lies under the pointer. Its drop handler runs even under a paused level. Missing
  // when nothing is dragged.
  Outcome CancelDrag();
  const std::string& Dragged() const { return dragged_; }
  // Whether dragged was dropped onto target: the drop point lies in target's rectangle, or the
  // two rectangles overlap; `within` (when given) must hold the target.
  bool ApplyObject(const std::string& dragged, const std::string& target, const std::string& within = "") const;

  // Cursors by id, loaded from files.
  void LoadCursor(int id, const std::string& file) { cursors_[id] = file; }
  void SetCursor(int id) { cursor_ = id; }
  int Cursor() const { return cursor_; }
  bool CursorLoaded(int id) const { return cursors_.count(id) != 0; }

  // Text edits: typing goes to the focused one; the key 13 (Enter) runs its Enter handler. With
  // select_all its whole text is selected: the first key typed replaces it.
  void Focus(const std::string& name, bool select_all = false);
  // Whether the edit's whole text is still selected (no key has replaced it).
  bool Selected(const std::string& name) const;
  const std::string& Focused() const { return focused_; }
  // Whether a text edit holds the focus: typing and backspace reach it.
  bool HasFocus() const;
  bool Type(const std::string& text);
  // False only without a focused edit; an empty edit takes the key and stays empty.
  bool Backspace();
  // False without a focused object or without its Enter handler.
  bool EnterKey();

  // Multi-touch and the touch block of the platform.
  bool multitouch = true;

  void Reset();

 private:
  // `at_pointer`: the event happens where the pointer stands; else at the centre of the part of the
  // object on the screen. `held`: the release HoldRelease kept for name, delivered whatever lies
  // above it or its input.
  Outcome Deliver(const std::string& name, InputEvent e, const std::string& target = "", bool at_pointer = false,
                  bool held = false);
  bool HeldRelease(Outcome* out);
  Outcome BeginDrag(const std::string& name, bool at_pointer);
  // A press that reached name while the button is down: an object that drags is held for the
  // first move to carry off.
  void HoldIfDrags(const std::string& name);
  // Runs the leave and enter handlers as the object under the pointer changes.
  void Hover();
  void CallOwn(const std::string& name, InputEvent e);
  void RunReleaseWaits();
  Runtime& rt_;
  Vec2 pointer_{512, 384};
  double zoom_ = 1;
  Vec2 zoom_offset_{0, 0};
  bool pressed_ = false;
  std::vector<Callback> wait_release_;
  std::string dragged_;
  std::string release_to_;  // HoldRelease's object
  // Where the drag began: the pointer, and the dragged object's place in the world.
  Vec2 drag_pointer_{0, 0};
  Vec2 drag_from_{0, 0};
  // The object that drags which a press by position holds, until a move starts its drag.
  std::string held_;
  std::string hovered_;
  std::map<int, std::string> cursors_;
  int cursor_ = 0;
  std::string focused_;
};

}  // namespace rt
