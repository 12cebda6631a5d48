/*
 * Plays a hidden-object scene in two layers: tools are clicked into a panel and used on places in
 * the picture, and the parts they uncover are dragged to their own places. Each use or placement
 * marks its own element done and then calls that element's handler, which sets the finished look
 * of the step. InitSteps registers those handlers and fills actions_, which the record check and
 * the replay reset also walk, so it must run before the snapshots of the step objects are taken.
 * Dragging switches the panel's input off, and the end of a drop gives it back to the tools still
 * waiting. When the six parts are placed, CheckWin closes the scene.
 */
#include "game/levels/level2/ho_townlayout/ho_townlayout.h"

#include <set>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/ho_townlayout/audio/";
// Both sounds live in the audio folder of ho_stuff, so that scene's assets must stay available to
// this one.
constexpr const char* kDropSound = "assets/levels/level2/ho_stuff/audio/aud_dropstuff";
constexpr const char* kDragSound = "assets/levels/level2/ho_stuff/audio/aud_dragstuff";
constexpr const char* kGlow = "inv_agonysymbol_star_light";
constexpr const char* kPaint = "use_lvl2hopaint";
constexpr const char* kBrush = "use_lvl2hobrush";
constexpr const char* kTower = "use_lvl2hotower";
constexpr const char* kGuard = "use_lvl2hoguard";
// The loose wall's two shadows are hidden while it is dragged, shown again after a miss and
// deleted once it is placed.
constexpr const char* kWallShadow = "spr_townlayout_wall_2_shadow";
constexpr const char* kWallShadow2 = "spr_townlayout_wall_2_shadow_2";
// Shared by the lens motion and the lens step, so that a played use and a rebuilt scene end at the
// same angle.
constexpr double kOculusAngle = -0.989999;
// How long the room stays locked after a placement that does not win the scene.
constexpr double kPlacementBlock = 0.2;

std::string Obj(const std::string& tail) { return "spr_townlayout_" + tail; }
std::string Anim(const std::string& tool) { return "anm_townlayout_use_" + tool; }
}  // namespace

// Row order is the order of the panel and of tasks_sh. Knife and paint are marked as having no
// shadow, so Init takes no shadow snapshot for them.
const std::vector<ho_townlayout::Tool>& ho_townlayout::Tools() {
  static const std::vector<Tool> kTools = {{"scissors", "use_lvl2hoscissors", "aud_scissors", Motion::Frames, true},
                                           {"brush", "use_lvl2hobrush", "aud_brush", Motion::Frames, true},
                                           {"lense", "use_lvl2holense", "aud_lens", Motion::Lense, true},
                                           {"compasses", "use_lvl2hocompasses", "aud_calipers", Motion::Frames, true},
                                           {"knife", "use_lvl2hoknife", "aud_knife", Motion::Frames, false},
                                           {"ship", "use_lvl2hoship", "aud_ship", Motion::Ship, true},
                                           {"paint", "use_lvl2hopaint", "aud_tube", Motion::Frames, false}};
  return kTools;
}

// Each row names the part, its element, the object that is dragged and the object it hangs on at
// home. The tower is dragged by its uncoloured form. The guard is dragged as the very object that
// stays in the scene, so its step must not delete it.
const std::vector<ho_townlayout::Part>& ho_townlayout::Parts() {
  static const std::vector<Part> kParts = {
      {"arch", "use_lvl2hoarch", "spr_townlayout_arch_2", "spr_townlayout_arch_paper"},
      {"grate", "use_lvl2hograte", "spr_townlayout_grate_2", "ho_townlayout"},
      {"tower", "use_lvl2hotower", "spr_townlayout_tower_uncolor", "ho_townlayout"},
      {"wall", "use_lvl2howall", "spr_townlayout_wall_2", "obj_townlayout_envelope"},
      {"window", "use_lvl2howindow", "spr_townlayout_window_2", "ho_townlayout"},
      {"guard", "use_lvl2hoguard", "spr_townlayout_guard", "ho_townlayout"}};
  return kParts;
}

// Gives a pointer into the static table, or null for an unknown name, which callers must test
// before use.
const ho_townlayout::Tool* ho_townlayout::FindTool(const std::string& tool) const {
  for (const Tool& t : Tools())
    if (tool == t.tool) return &t;
  return nullptr;
}

const ho_townlayout::Part* ho_townlayout::FindPart(const std::string& part) const {
  for (const Part& p : Parts())
    if (part == p.part) return &p;
  return nullptr;
}

void ho_townlayout::Bind(rt::Bindings& b) {
  b.Add("ItemFound", &ho_townlayout::Pressed);
  b.Add("start_drag_event", &ho_townlayout::DragStarted);
  b.Add("StartDragItemsOnHo", &ho_townlayout::PartLifted);
  // The wall has its own lift handler because its shadows have to be hidden before the common drag
  // start.
  b.Add("StartDragItemWallOnHo", &ho_townlayout::WallLifted);
  // Each tool's and each part's drop has its own handler name; each finds its row by the object.
  for (const Tool& t : Tools()) b.Add(std::string("use_") + t.tool, &ho_townlayout::ToolDropped);
  for (const Part& p : Parts()) b.Add(std::string("use_") + p.part, &ho_townlayout::PartDropped);
}

rt::Value* ho_townlayout::Record() { return ho::SceneRecord(*this, kElement); }

// ------------------------------------------------------------------------------ life

void ho_townlayout::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  use_ho_items = true;
  // The thirteen step elements, seven tools and then six parts. The tool order differs from
  // Tools(): the paint stands ahead of the brush, which cannot be used until the paint is done.
  ho_hint_progress_names = {"use_lvl2hocompasses", "use_lvl2hoknife",    "use_lvl2holense", "use_lvl2hopaint",
                            "use_lvl2hobrush",     "use_lvl2hoscissors", "use_lvl2hoship",  "use_lvl2hoarch",
                            "use_lvl2hograte",     "use_lvl2hotower",    "use_lvl2howall",  "use_lvl2howindow",
                            "use_lvl2hoguard"};

  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kLibraryGate, "", "", ""};
  // Acts only on a finished scene: the reward goes to the inventory and the way in from the
  // library is removed. The glow is lit only where that object exists.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kReward, kWinPicture);
                        if (R().scene().Exists(kGlow)) O(kGlow).SetAlpha(1);
                        R().scene().Delete(kLibraryGate);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart("townlayout", true);
                      }),
                      kRoom);
  // Fills actions_, which the snapshot loop at the end of Init reads; run later, it would leave
  // that loop nothing to take.
  InitSteps();

  tasks_sh.clear();
  array_name_item.clear();
  for (const Tool& t : Tools()) tasks_sh.push_back(t.shadow ? 1 : 0);
  for (const char* tool : {"brush", "compasses", "knife", "lense", "paint", "scissors", "ship"})
    array_name_item.push_back(tool);
  // These snapshots cover what finding and using a tool changes: the object in the scene, its
  // shadow where the table has one, the panel item and the two extra objects ending in _1 and _2.
  for (const Tool& t : Tools()) {
    start_.Take(R(), SceneObject(t.tool));
    if (t.shadow) start_sh_.Take(R(), SceneObject(t.tool) + "_shadow");
    start_items_.Take(R(), PanelItem(t.tool));
    start_items2_.Take(R(), SceneObject(t.tool) + "_1");
    start_items2_.Take(R(), SceneObject(t.tool) + "_2");
  }
  // Several steps can name the same object, as brush, paint and tower all do with tower_uncolor.
  // The set makes sure that each is taken once.
  std::set<std::string> taken;
  for (const auto& [element, objects] : actions_)
    for (const std::string& name : objects)
      if (taken.insert(name).second) start_actions_.Take(R(), name);
}

// Registers the thirteen steps. A step's function sets a final state instead of continuing from
// the motion, so it gives the same picture after a played use and when a loaded level is rebuilt
// without one.
void ho_townlayout::InitSteps() {
  actions_.clear();
  const std::string room = kRoom;
  // Ties an element to its hint, its list of objects and its handler. The list must name what the
  // function changes, because a replay restores only the objects listed.
  auto step = [this, room](const std::string& element, std::vector<std::string> objects, std::function<void()> fn) {
    for (const Tool& t : Tools())
      if (element == t.element)
        game().hint[element] = hint_record{"use", kExitRoom, kRoom, kLibraryGate, "", PanelItem(t.tool), Place(t.tool)};
    // An element belongs to either a tool or a part, so only one of the two loops writes the hint.
    // The tower's hint names the coloured tower and not the uncoloured form that is dragged.
    for (const Part& p : Parts())
      if (element == p.element)
        game().hint[element] = hint_record{
            "use",        kExitRoom, kRoom, kLibraryGate, "", p.part == std::string("tower") ? Obj("tower") : p.dragged,
            Place(p.part)};
    actions_.emplace_back(element, std::move(objects));
    // The done test lets the handler be called for a step not yet made without changing the scene.
    cmn().AddSubscriber(element, Safe([this, element, fn] {
                          if (cmn().IsEventDone(element)) fn();
                        }),
                        room);
  };
  auto del = [this](std::initializer_list<std::string> names) {
    for (const std::string& n : names) R().scene().Delete(n);
  };

  step("use_lvl2hobrush", {Place("brush"), Anim("brush"), Obj("tower_uncolor"), Obj("tower"), Obj("color")},
       [this, del] {
         del({Place("brush"), Anim("brush")});
         // The form can be lifted only while the tower still has to be placed.
         O(Obj("tower_uncolor")).SetAlpha(1).SetInput(!cmn().IsEventDone(kTower));
         O(Obj("tower")).SetAlpha(1);
         O(Obj("color")).SetAlpha(1);
       });
  step("use_lvl2hocompasses", {Place("compasses"), Anim("compasses"), Obj("guard"), Obj("circle")}, [this, del] {
    del({Place("compasses"), Anim("compasses")});
    // A placed guard stays where it stands, whichever step a loaded level replays first.
    O(Obj("guard")).SetAlpha(1).SetInput(!cmn().IsEventDone(kGuard));
    O(Obj("circle")).SetAlpha(1);
  });
  step("use_lvl2hoknife", {Place("knife"), Anim("knife"), "obj_townlayout_envelope"}, [this, del] {
    del({Place("knife"), Anim("knife")});
    // The envelope is the wall's home, and opening it to input belongs to the knife alone.
    O("obj_townlayout_envelope").SetAlpha(1).SetInput(true);
  });
  step("use_lvl2holense",
       {Place("lense"), Obj("oculars_lense"), Obj("window_2"), Obj("oculars"), Obj("oculars_shadow")}, [this, del] {
         del({Place("lense")});
         O(Obj("oculars_lense")).SetAlpha(1);
         // The window step deletes the loose window, so when both steps are done it may already be
         // gone.
         if (R().scene().Exists(Obj("window_2"))) O(Obj("window_2")).SetInput(true);
         // Position and angle equal the last keyframes in PlayToolMotion. Stopping the animations
         // first keeps a running one from moving the oculars off again.
         O(Obj("oculars")).StopAnims().SetPos(714, 550).SetAngle(kOculusAngle);
         O(Obj("oculars_shadow")).StopAnims().SetPos(710, 560).SetAngle(kOculusAngle);
       });
  step("use_lvl2hopaint", {Place("paint"), Anim("paint"), Anim("brush"), Place("brush"), Obj("tower_uncolor")},
       [this, del] {
         del({Place("paint"), Anim("paint")});
         if (R().scene().Exists(Anim("brush"))) O(Anim("brush")).SetAlpha(1);
         // The brush's place takes input only from here on, matching the paint test in UseTool.
         if (R().scene().Exists(Place("brush"))) O(Place("brush")).SetInput(true);
         // Only before the brush: the scene is the same whichever of the two a replay runs first.
         if (!cmn().IsEventDone(kBrush)) O(Obj("tower_uncolor")).SetAlpha(0);
       });
  step("use_lvl2hoscissors", {Place("scissors"), Anim("scissors"), Obj("arch_paper")}, [this, del] {
    del({Place("scissors"), Anim("scissors")});
    O(Obj("arch_paper")).SetAlpha(1).SetInput(true);
  });
  step("use_lvl2hoship", {Place("ship"), Obj("grate_2"), Obj("ship_2b"), Obj("boat")}, [this, del] {
    del({Place("ship")});
    if (R().scene().Exists(Obj("grate_2"))) O(Obj("grate_2")).SetInput(true);
    O(Obj("ship_2b")).SetAlpha(1);
    // The same end point as the boat's last keyframe in PlayToolMotion; change both together.
    O(Obj("boat")).StopAnims().SetPos(517, 487);
  });

  // Arch, grate, wall and window share one pattern: the loose piece is deleted and a separate
  // finished object, already in position, is made visible.
  step("use_lvl2hoarch", {Place("arch"), Obj("arch_2"), Obj("arch")}, [this, del] {
    del({Place("arch"), Obj("arch_2")});
    O(Obj("arch")).SetAlpha(1);
  });
  step("use_lvl2hograte", {Place("grate"), Obj("grate_2"), Obj("grate")}, [this, del] {
    del({Place("grate"), Obj("grate_2")});
    O(Obj("grate")).SetAlpha(1);
  });
  // The tower rides on its uncoloured form until placed; the form goes, the tower stays.
  step("use_lvl2hotower", {Place("tower"), Obj("tower_uncolor"), Obj("tower")}, [this, del] {
    // Moved to the room before its parent form is deleted, so that it does not go with it. The
    // position set below is therefore one in the room.
    O(Obj("tower")).Attach(kRoom);
    del({Place("tower"), Obj("tower_uncolor")});
    O(Obj("tower")).SetInput(false).SetPos(699, 124);
  });
  step("use_lvl2howall", {Place("wall"), Obj("wall_2"), kWallShadow, kWallShadow2, Obj("wall")}, [this, del] {
    del({Place("wall"), Obj("wall_2"), kWallShadow, kWallShadow2});
    O(Obj("wall")).SetAlpha(1);
  });
  step("use_lvl2howindow", {Place("window"), Obj("window_2"), Obj("window")}, [this, del] {
    del({Place("window"), Obj("window_2")});
    O(Obj("window")).SetAlpha(1);
  });
  step("use_lvl2hoguard", {Place("guard"), Obj("guard"), Obj("guard_shadow")}, [this, del] {
    del({Place("guard")});
    // The dragged guard is itself the finished object: it is moved to its exact spot and loses its
    // input, so it cannot be lifted again.
    O(Obj("guard")).SetInput(false).SetPos(424, 306);
    O(Obj("guard_shadow")).SetAlpha(1);
  });
}

void ho_townlayout::Load() {
  if (!ho::InReplay(*this)) CheckRecord();
}

void ho_townlayout::CheckRecord() {
  rt::Value* rec = Record();
  // Only a scene in progress is checked. One not started has no finds to compare, and a finished
  // one keeps its record.
  if (!rec || !cmn().IsEventStart(kElement) || cmn().IsEventDone(kElement)) return;
  std::set<std::string> seen;
  bool sound = true;
  // A found tool is {item, object} of one of the seven, and stands in one of the two lists once.
  auto check = [&](const char* key, bool used) {
    const rt::Value& list = rt::At(*rec, key);
    // A list that is absent counts as empty, while a value of another type makes the record
    // unsound.
    if (list.is_null()) return;
    if (!list.is_array()) {
      sound = false;
      return;
    }
    for (const rt::Value& f : list) {
      const std::string item = rt::Str(rt::At(f, "item"));
      const Tool* tool = nullptr;
      for (const Tool& t : Tools())
        if (item == PanelItem(t.tool)) tool = &t;
      // The set is shared by both calls, so a tool listed twice fails whether it repeats in one
      // list or appears in both.
      if (!tool || rt::Str(rt::At(f, "object")) != SceneObject(tool->tool) || !seen.insert(item).second ||
          cmn().IsEventDone(tool->element) != used) {
        sound = false;
        return;
      }
    }
  };
  // Used tools belong in the first list and waiting ones in the second. A knife under found while
  // use_lvl2hoknife is not done therefore starts the scene over.
  check("found", true);
  check("found_items_for_use", false);
  if (sound) return;
  R().trace().Line("[ ho_townlayout ] saved finds of win_townlayout do not agree; the scene starts over");
  // The steps are cleared together with the lists, parts included; a kept step would show a part
  // placed in a scene that has no finds.
  common* c = Common();
  for (const auto& [element, objects] : actions_)
    if (rt::Value* r = c ? c->ElementRecord(*prg().current, element) : nullptr) {
      (*r)["done"] = 0;
      (*r)["start"] = 0;
    }
  (*rec)["start"] = 0;
  (*rec)["found"] = rt::Value::array();
  (*rec)["found_items_for_use"] = rt::Value::array();
  (*rec)["unmark"] = rt::Value::object();
}

void ho_townlayout::PreOpen() {
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    // Restores the objects before the panel is built further down, so that a replay begins with
    // the tools back in the picture.
    CreateNewObjects();
    // A win leaves this sequence run through, so a replay sets it back to its first frame.
    R().clock().StopSequence(kWinAnim);
    O(kWinAnim).SetFrame(0);
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // A scene already under way skips this and keeps its finds.
  if (!cmn().IsEventStart(kElement)) cmn().InitHo("townlayout");

  auto* impl = Mod<interface_impl>("interface_impl");
  if (!impl) return;
  rt::Value panel = rt::Value::array();
  for (const Tool& t : Tools()) impl->ItemPanelItemAdd(panel, t.tool, 0, SceneObject(t.tool));
  // A scene already won opens on the completion dialog in place of the panel.
  if (!cmn().IsEventDone(kElement)) {
    impl->ItemPanelShow(panel);
  } else if (auto* services = Mod<common_impl>("common_impl")) {
    services->DialogHo_Show();
  }
}

void ho_townlayout::PreClose() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ItemPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_townlayout::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ tools

void ho_townlayout::Pressed(const rt::Pointer& p) { ItemFound(rt::Str(O(p.object).Data("tool"))); }

// Takes the tool's table name, such as knife. An unknown tool, a missing object or one whose input
// is off is traced and changes nothing.
void ho_townlayout::ItemFound(const std::string& tool) {
  const Tool* t = FindTool(tool);
  const std::string object = SceneObject(tool);
  if (!t || !R().scene().Exists(object) || !O(object).Input()) {
    R().trace().Line("[ ho_townlayout ] ItemFound: no tool '" + tool + "' to find");
    return;
  }
  // Switched off before the find is recorded, so that a second click fails the test above.
  O(object).SetInput(false);
  R().scene().Delete(object + "_shadow");
  cmn().HoItemFind(object, 1);
}

// True for a tool that has been found and not yet used, which is what its presence in
// found_items_for_use means. No record or no list gives false.
bool ho_townlayout::checkFindObject(const std::string& name) {
  const rt::Value* rec = Record();
  const rt::Value& waiting = rec ? rt::At(*rec, "found_items_for_use") : rt::Null();
  if (!waiting.is_array()) return false;
  for (const rt::Value& f : waiting)
    if (rt::Str(rt::At(f, "item")) == PanelItem(name)) return true;
  return false;
}

void ho_townlayout::DragStarted(const rt::Pointer& p) {
  (void)p;
  start_drag_event();
}

// Switches off the panel tools for the length of a drag, whether a tool or a part is being moved.
// end_drag_event undoes it.
void ho_townlayout::start_drag_event() {
  for (const std::string& tool : array_name_item)
    if (R().scene().Exists(PanelItem(tool))) O(PanelItem(tool)).SetInput(false);
}

void ho_townlayout::end_drag_event() {
  for (const std::string& tool : array_name_item) {
    const Tool* t = FindTool(tool);
    // Input returns only to tools that are found and still unused. Callers mark a used tool done
    // before calling this, so it stays off.
    if (!t || cmn().IsEventDone(t->element) || !checkFindObject(tool)) continue;
    if (R().scene().Exists(PanelItem(tool))) O(PanelItem(tool)).SetInput(true);
  }
}

void ho_townlayout::ToolDropped(const rt::Pointer& p) {
  const std::string prefix = "itm_townlayout_";
  // Turns itm_townlayout_knife into knife. A name without the prefix goes on unchanged, and
  // UseTool looks it up as it is.
  UseTool(p.object.rfind(prefix, 0) == 0 ? p.object.substr(prefix.size()) : p.object);
}

// Plays the motion that the tool's row selects and passes the callback to exactly one animation,
// so that it runs once. UseTool relies on it to unlock the room.
void ho_townlayout::PlayToolMotion(const Tool& t, rt::Callback done) {
  if (t.motion == Motion::Frames) {
    R().clock().PlaySequence(Anim(t.tool), "", false, std::move(done));
  } else if (t.motion == Motion::Lense) {
    O(Obj("oculars_lense")).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
    // Held at the start until 0.3, while the lens fades in, and moved from there to 0.6. The
    // shadow and both angles keep the same timing.
    O(Obj("oculars")).Animate(rt::Prop::Pos, {{0, 0, {673, 488}}, {0.3, 0, {673, 488}}, {0.6, 0, {714, 550}}});
    O(Obj("oculars_shadow")).Animate(rt::Prop::Pos, {{0, 0, {678, 497}}, {0.3, 0, {678, 497}}, {0.6, 0, {710, 560}}});
    O(Obj("oculars_shadow")).Animate(rt::Prop::Angle, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {kOculusAngle}}});
    // Carries the callback because it ends at 0.6, together with the longest of the other tracks.
    O(Obj("oculars")).Animate(rt::Prop::Angle, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {kOculusAngle}}}, std::move(done));
  } else {
    // Same timing as the lens: the fade runs to 0.3, then the boat moves until 0.6 and reports the
    // end.
    O(Obj("ship_2b")).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
    O(Obj("boat"))
        .Animate(rt::Prop::Pos, {{0, 0, {469, 459}}, {0.3, 0, {469, 459}}, {0.6, 0, {517, 487}}}, std::move(done));
  }
}

void ho_townlayout::UseTool(const std::string& tool) {
  const Tool* t = FindTool(tool);
  if (!t) {
    R().trace().Line("[ ho_townlayout ] no tool '" + tool + "' to use");
    return;
  }
  const std::string item = PanelItem(tool), place = Place(tool);
  // The brush is refused until the paint has been used; the other tools have no such condition
  // here.
  const bool ready = tool != "brush" || cmn().IsEventDone(kPaint);
  // The overlap test comes last, after both objects are known to exist.
  if (cmn().IsEventDone(t->element) || !R().scene().Exists(item) || !R().scene().Exists(place) || !ready ||
      !cmn().ApplyObj(item, place)) {
    // The panel flies the tool back.
    cmn().WrongApply();
    // A refused drop ends the drag too; without this the waiting tools would stay without input.
    end_drag_event();
    return;
  }
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", std::string(kAudio) + t->sound);
  cmn().HoItemUse(tool);
  const std::string element = t->element;
  // Set before the motion starts, so the tool counts as used from the drop onwards and
  // end_drag_event below leaves it off.
  cmn().SetEventDone(element);
  // The step's handler waits for the end of the motion, because it deletes the place and the
  // animated object.
  PlayToolMotion(*t, Safe([this, element] {
    cmn().Lock(0);
    cmn().CallEventHandler(element, std::string(kRoom));
  }));
  end_drag_event();
}

// ------------------------------------------------------------------------------ parts

void ho_townlayout::PartLifted(const rt::Pointer& p) {
  // Without its own part name the object's name is cut after the prefix: spr_townlayout_arch_2
  // gives arch_2, the tail StartDragItemsOnHo expects, and not the table name arch.
  StartDragItemsOnHo(rt::Str(O(p.object).Data("part"), p.object.substr(std::string("spr_townlayout_").size())));
}

void ho_townlayout::WallLifted(const rt::Pointer& p) {
  (void)p;
  StartDragItemWallOnHo();
}

void ho_townlayout::StartDragItemsOnHo(const std::string& obj_name) {
  const std::string object = Obj(obj_name);
  bool known = false;
  // Compares the full object name with the dragged column, so only the six loose parts can be
  // lifted this way.
  for (const Part& part : Parts()) known = known || object == part.dragged;
  if (!known || !R().scene().Exists(object)) {
    R().trace().Line("[ ho_townlayout ] StartDragItemsOnHo: no part '" + obj_name + "'");
    return;
  }
  start_drag_event();
  cmn().PlayAudio("snd", kDragSound);
  // Read before the part moves to the transporter, while it still hangs on its home; UsePart sets
  // it again after hanging the part back there.
  drag_from_[object] = O(object).Pos();
  O(object).Attach(rt::Scene::kTransporter);
}

void ho_townlayout::StartDragItemWallOnHo() {
  // Hidden before the lift. UsePart shows both again if the wall misses its place.
  O(kWallShadow).SetAlpha(0);
  O(kWallShadow2).SetAlpha(0);
  StartDragItemsOnHo("wall_2");
}

void ho_townlayout::PartDropped(const rt::Pointer& p) {
  for (const Part& part : Parts())
    if (p.object == part.dragged) return UsePart(part.part);
  R().trace().Line("[ ho_townlayout ] no part dropped as '" + p.object + "'");
}

// Places a part or sends it back. Unlike a tool it has no motion to wait for, so the handler runs
// at once.
void ho_townlayout::UsePart(const std::string& name) {
  const Part* part = FindPart(name);
  if (!part || !R().scene().Exists(part->dragged)) {
    R().trace().Line("[ ho_townlayout ] no part '" + name + "' to place");
    return;
  }
  const std::string dragged = part->dragged, element = part->element;
  // Done before the result is known: the way back needs the old parent for the saved position to
  // fit. If the home is gone, the part stays where it hangs.
  if (R().scene().Exists(part->home)) O(dragged).Attach(part->home);
  const std::string place = Place(name);
  if (cmn().IsEventDone(element) || !R().scene().Exists(place) || !cmn().ApplyObj(dragged, place)) {
    cmn().WrongApply();
    if (name == "wall") {
      O(kWallShadow).SetAlpha(1);
      O(kWallShadow2).SetAlpha(1);
    }
    // Off its place the part goes back to where its drag began.
    if (auto it = drag_from_.find(dragged); it != drag_from_.end()) O(dragged).SetPos(it->second.x, it->second.y);
    end_drag_event();
    return;
  }
  drag_from_.erase(dragged);
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", kDropSound);
  // Must come before CheckWin, which counts the placed parts by their done flags and would miss
  // this one.
  cmn().SetEventDone(element);
  CheckWin();
  // Exactly one side unlocks the room: this timer after an ordinary placement, the end of the win
  // sequence after the last one.
  if (!cmn().IsEventDone(kElement)) {
    O(kBlockTimer).OnEnd(Safe([this] { cmn().Lock(0); }));
    O(kBlockTimer).TimerStart(kPlacementBlock);
  }
  cmn().CallEventHandler(element, std::string(kRoom));
  end_drag_event();
}

// Only the six parts are counted. The tools are not tested, and the order of placement does not
// matter.
void ho_townlayout::CheckWin() {
  for (const Part& part : Parts())
    if (!cmn().IsEventDone(part.element)) return;
  // Keeps the completion from running a second time.
  if (cmn().IsEventDone(kElement)) return;
  if (rt::Value* rec = Record()) (*rec)["done"] = 1;
  // Only the story's current room is moved to the exit; a replay leaves that progress alone.
  if (!ho::InReplay(*this))
    if (common* c = Common()) c->ProgressCommonMutable("std")["currentroom"] = kExitRoom;
  HoComplete();
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_movemoon");
  // Input stays blocked until the moon has moved and the completion shows.
  R().clock().PlaySequence(kWinAnim, "", false, Safe([this] {
                             // The dialog is up before the lock is lifted, so no click reaches the
                             // finished scene in between.
                             if (auto* impl = Mod<common_impl>("common_impl")) impl->DialogHo_Show();
                             cmn().Lock(0);
                           }));
}

// ------------------------------------------------------------------------------ replay

void ho_townlayout::CreateNewObjects() {
  // Brings the scene back to the snapshots taken in Init. Tools are restored whether or not they
  // were found, the steps below only if they were done.
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  start_items_.RestoreAll(R());
  // Using the panel may have left an item on another parent, so each one still present is hung on
  // kItemsHub again.
  for (const Tool& t : Tools())
    if (R().scene().Exists(PanelItem(t.tool))) O(PanelItem(t.tool)).Attach(kItemsHub);
  start_items2_.RestoreAll(R());
  common* c = Common();
  for (const auto& [element, objects] : actions_) {
    // A step not done has not run its function, so its flags and objects need no reset.
    if (!cmn().IsEventDone(element)) continue;
    if (rt::Value* rec = c && prg().current ? c->ElementRecord(*prg().current, element) : nullptr) {
      (*rec)["done"] = 0;
      (*rec)["start"] = 0;
    }
    // An object shared by several done steps is restored more than once, each time from the same
    // snapshot.
    for (const std::string& name : objects) start_actions_.Restore(R(), name);
  }
  // Start points from an earlier drag no longer apply to the restored parts.
  drag_from_.clear();
}

}  // namespace game
