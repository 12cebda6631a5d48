/*
 * Keeps a saved shard table, the list of finds and the objects on screen in step through a
 * two-stage search in the dark. A press runs through Pressed into ItemFound, which checks it
 * against the record and then either enters a find or hands a shard to TakeShard. The record is
 * looked up anew on each use, while the member `stage` is a working copy that DrawScene and Stage
 * refresh and TakeShard relies on. Load repairs or resets the record before PreOpen draws from it,
 * and in a replay PreOpen restores the objects and the fields before drawing. FollowDark runs
 * beside all this as a timer loop until StopFollow ends it.
 */
#include "game/levels/level3/ho_introubledwater/ho_introubledwater.h"

#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kShatterSound = "assets/levels/level3/ho_introubledwater/audio/aud_shatter";
constexpr const char* kShardName = "shard";
constexpr const char* kShardsGetName = "shards_get";

// States of a shard.
constexpr int kHidden = 0;
// Its covering object has been found, so the shard itself now accepts a press.
constexpr int kUncovered = 1;
constexpr int kTakenEarly = 2;  // taken in stage 1: placed, not counted on the panel
constexpr int kTaken = 3;       // taken in stage 2: counted on the row "shards"

// Entry 0 starts at 12 because no shard has been taken early yet, and entry 1 holds one state per
// shard, with shard 1 at index 0.
rt::Value FreshState() {
  rt::Value states = rt::Value::array();
  for (int i = 0; i < ho_introubledwater::kShards; ++i) states.push_back(kHidden);
  return rt::Value::array({ho_introubledwater::kShards, states});
}
}  // namespace

// The order here is the order of the rows on the stage 1 panel. Nothing in the table ties a row to
// a shard: that number comes with the press, from the data of the pressed object.
const std::array<ho_introubledwater::Task, ho_introubledwater::kShards>& ho_introubledwater::Tasks() {
  static const std::array<Task, kShards> kTasks = {{{"clock", true},
                                                    {"jar", false},
                                                    {"turtle", true},
                                                    {"snail", false},
                                                    {"fish", true},
                                                    {"ship", false},
                                                    {"skull", true},
                                                    {"octopus", true},
                                                    {"basrelief", true},
                                                    {"fan", true},
                                                    {"helmet", false},
                                                    {"urchin", false}}};
  return kTasks;
}

// Entry 0 belongs to shard 1. TakeShard glides to these places and DrawScene sets them directly,
// so a shard taken before a reload stands exactly where its glide would have ended.
const std::array<ho_introubledwater::ShardPos, ho_introubledwater::kShards>& ho_introubledwater::ShardsPos() {
  static const std::array<ShardPos, kShards> kPos = {{{{938, 486}, {405, 212}, 0.86},
                                                      {{207, 583}, {519, 240}, 0},
                                                      {{69, 271}, {452, 229}, 0.32},
                                                      {{70, 541}, {479, 247}, -3.08},
                                                      {{400, 561}, {466, 228}, -0.44},
                                                      {{907, 303}, {522, 246}, 2.26},
                                                      {{538, 69}, {459, 212}, 0},
                                                      {{931, 92}, {450, 236}, -0.8},
                                                      {{666, 608}, {519, 215}, 0},
                                                      {{278, 83}, {423, 206}, 0},
                                                      {{247, 452}, {511, 250}, -2.67},
                                                      {{735, 64}, {484, 210}, 0}}};
  return kPos;
}

// Shard 2 goes from (207, 583) to (519, 240), which is about 464 pixels and so takes about 0.93 s.
// The index is not checked, so i must be 1 to 12.
double ho_introubledwater::TravelTime(int i) {
  const ShardPos& p = ShardsPos()[static_cast<size_t>(i - 1)];
  return kTravelPerPixel * std::hypot(p.assembled.x - p.scattered.x, p.assembled.y - p.scattered.y);
}

void ho_introubledwater::Bind(rt::Bindings& b) {
  // The name "ItemFound" is bound to Pressed, because a press arrives as a pointer and must first
  // be turned into a task name and a shard number.
  b.Add("ItemFound", &ho_introubledwater::Pressed);
  b.Add("light_down", &ho_introubledwater::light_down);
  b.Add("light_up", &ho_introubledwater::light_up);
}

rt::Value* ho_introubledwater::Record() { return ho::SceneRecord(*this, kElement); }

int ho_introubledwater::CurrentStage() { return ho::ShownStage(Record(), kStages); }

// The pointer leads into the record itself, so writing through it changes the saved state.
rt::Value* ho_introubledwater::StateTable() {
  rt::Value* rec = Record();
  if (!rec || !rec->contains("state")) return nullptr;
  rt::Value& t = (*rec)["state"];
  // Only the shape is checked here. The numbers inside may still be out of range, which is why
  // their readers go through ReadInt with limits.
  if (!t.is_array() || t.size() != 2 || !t[1].is_array() || t[1].size() != kShards) return nullptr;
  return &t;
}

// A damaged table, a bad index or a state outside 0 to 3 all read as hidden, so such a shard
// cannot be taken.
int ho_introubledwater::ShardState(int i) {
  const rt::Value* t = StateTable();
  if (!t || i < 1 || i > kShards) return kHidden;
  return rt::ReadInt((*t)[1][static_cast<size_t>(i - 1)], kHidden, kTaken).value_or(kHidden);
}

// Does nothing without a usable table or with a bad index. Neither the new state nor the step from
// the old one is checked: the callers have tested the old state already.
void ho_introubledwater::SetShardState(int i, int s) {
  rt::Value* t = StateTable();
  if (!t || i < 1 || i > kShards) return;
  (*t)[1][static_cast<size_t>(i - 1)] = s;
}

// ------------------------------------------------------------------------------ life

void ho_introubledwater::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  stage = 1;
  following_ = light_held_ = complete_on_open_ = false;
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kSourceGate, "", "", ""};

  // This handler is registered without a room and the next one with kRoom. Both test the state of
  // the event first, so each acts only in its own phase: this one once the event is done, the
  // other at its start.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->InventoryComplexItemAdd(kReward, kWinPicture);
                        // The gate is made opaque, pressable and active together, and only if it
                        // exists at that moment.
                        if (R().scene().Exists(kSpring2Gate))
                          O(kSpring2Gate).SetAlpha(1).SetInput(true).SetActive(true);
                        R().scene().Delete(kSourceGate);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart(kName, false);
                      }),
                      kRoom);

  // The snapshots have to be taken here, before PreOpen, ItemFound or TakeShard deletes a shadow,
  // because a replay rebuilds the scene from them.
  for (const Task& t : Tasks()) {
    start_.Take(R(), Object(t.name));
    if (t.shadow) start_sh_.Take(R(), Shadow(t.name));
  }
  start_.Take(R(), kShardsGet);
  // The fly objects and shadows are captured but the shards are not: DrawScene sets a shard's
  // place, angle and input from the record each time.
  for (int i = 1; i <= kShards; ++i) start_.Take(R(), ShardFly(i));
  for (int i = 1; i <= kShards; ++i) start_shards_sh_.Take(R(), ShardShadow(i));
}

void ho_introubledwater::MakeFields() {
  // Resets the stage and the shard table only. CheckRecord clears the finds and the other fields
  // itself.
  rt::Value* rec = Record();
  if (!rec) return;
  ho::SetStartStage(*rec, kStages);
  (*rec)["state"] = FreshState();
}

void ho_introubledwater::Load() {
  rt::Value* rec = Record();
  if (!rec) return;
  // When LoadStartStage returns false the saved fields are kept and have to pass CheckRecord; when
  // it returns true the shard table is made new to go with the start stage.
  if (!ho::LoadStartStage(*this, *rec, kStages)) return CheckRecord();
  (*rec)["state"] = FreshState();
}

// Compares the stage, the shard table and the finds with each other, since each can be in range
// alone and still contradict the others. A finished scene is left as it is.
void ho_introubledwater::CheckRecord() {
  rt::Value* rec = Record();
  if (!rec || cmn().IsEventDone(kElement)) return;
  const std::optional<int> cur = ho::SavedStage(*rec, kStages);
  // The fallback to 1 only gives the tests below a number to work with; without a valid stage
  // `sound` is already false.
  const int st = cur.value_or(1);
  bool sound = cur && StateTable();
  // The shards: every state 0 to 3, the count of those not taken in stage 1, none taken in
  // stage 2 before stage 2.
  int counts[kTaken + 1] = {0, 0, 0, 0};
  // May be null, but each use below stands behind `sound`, which is false in that case.
  const rt::Value* table = StateTable();
  for (int i = 1; sound && i <= kShards; ++i) {
    const std::optional<int> v = rt::ReadInt((*table)[1][static_cast<size_t>(i - 1)], kHidden, kTaken);
    sound = v.has_value();
    if (v) ++counts[*v];
  }
  // With three shards taken early entry 0 must be 9. An unreadable entry compares unequal and
  // fails too.
  sound = sound && rt::ReadInt((*table)[0], 0, kShards) == kShards - counts[kTakenEarly];
  // Stage 2 begins only after all twelve objects are found, so from then on no shard may still be
  // hidden.
  sound = sound && (st >= 2 || counts[kTaken] == 0) && (st == 1 || counts[kHidden] == 0);
  // The finds: one per object found (so one per shard uncovered), one per shard taken in stage 2,
  // or the assembled shards when none was left for stage 2.
  const rt::Value& found = rt::At(*rec, "found");
  // Missing finds are accepted only for an untouched record: stage 1 with all twelve shards
  // hidden.
  if (sound && !(found.is_null() && st == 1 && counts[kHidden] == kShards)) {
    sound = found.is_array();
    int objects = 0, shards = 0;
    bool assembled = false;
    for (size_t k = 0; sound && k < found.size(); ++k) {
      const std::string task = rt::Str(rt::At(found[k], "task"));
      const std::string object = rt::Str(rt::At(found[k], "object"));
      // A find on the shards' row must name either the assembled group or the fly object of a
      // shard whose state is kTaken. Shards taken early leave no find at all.
      if (task == kShardsTask) {
        int fly = 0;
        for (int i = 1; i <= kShards; ++i)
          if (object == ShardFly(i)) fly = i;
        if (object == kShardsGet) assembled = true;
        else if (fly != 0 && ShardState(fly) == kTaken) ++shards;
        else sound = false;
        continue;
      }
      bool known = false;
      for (const Task& t : Tasks()) known = known || (task == t.name && object == Object(t.name));
      sound = known;
      ++objects;
    }
    // For example, with all objects found, four shards taken early and three taken in stage 2,
    // there must be 12 object finds and 3 shard finds.
    sound = sound && objects == kShards - counts[kHidden] && shards == counts[kTaken];
    // The assembled group can be a find only if all twelve shards were taken early, and that one
    // find ends the last stage.
    sound = sound && (!assembled || (counts[kTakenEarly] == kShards && st == kStages + 1));
    // Past the last stage every shard, or the assembled group, has been taken.
    if (sound && st == kStages + 1) sound = counts[kUncovered] == 0 && (assembled || counts[kTaken] > 0);
    // A second stage still running needs something left to press: an uncovered shard, or the whole
    // group when every shard went early.
    if (sound && st == kStages) sound = counts[kUncovered] > 0 || counts[kTakenEarly] == kShards;
  }
  if (sound) return;
  R().trace().Line(
      "[ ho_introubledwater ] saved record of win_introubledwater is out of range or does not agree; the scene starts "
      "over");
  // Everything compared above is reset together; leaving the old finds beside a new table would
  // fail the same check at the next load.
  MakeFields();
  (*rec)["start"] = 0;
  (*rec)["found"] = rt::Value::array();
  (*rec)["unmark"] = rt::Value::object();
}

void ho_introubledwater::PreOpen() {
  complete_on_open_ = false;
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
    // In the story the objects' shadows never show.
    for (const Task& t : Tasks())
      if (t.shadow) R().scene().Delete(Shadow(t.name));
  } else {
    // Objects and fields must be renewed before DrawScene, which reads the record and acts on the
    // restored objects.
    CreateNewObjects();
    MakeFields();
    stage = 1;
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  // Runs before the list is opened, so that `stage` and the shards already match the record when
  // the panel appears.
  DrawScene();
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // Its lists done before the scene was last left, the completion waits until the way in has
  // ended, so that the dialog's way out is not asked for during this change.
  if (ho::OpenStageList(
          *this, kElement, kName, kStages, [this] { return CurrentStage(); }, [this] { return stages_task(); }))
    complete_on_open_ = true;
}

void ho_introubledwater::Open() { ho::ShowWaitingCompletion(*this, complete_on_open_); }

void ho_introubledwater::PreClose() {
  // A completion still waiting is dropped on leaving; the next PreOpen works it out again.
  complete_on_open_ = false;
  StopFollow();
  // A light held while the scene goes would leave the zoomed view unable to pan.
  if (light_held_) light_up();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_introubledwater::HoComplete() {
  // Nothing is left to search by the light.
  StopFollow();
  ho::SceneComplete(*this, kRoom, kExitGate);
}

// ------------------------------------------------------------------------------ lists

std::vector<TaskRecord> ho_introubledwater::stages_task() {
  std::vector<TaskRecord> list;
  // The list follows the stage in the record, not the member `stage`. Past the second stage it
  // stays empty.
  const int st = CurrentStage();
  if (st == 1) {
    for (const Task& t : Tasks()) interface::TaskPanelTaskAdd(list, t.name, 1, 0, {{Object(t.name)}});
  } else if (st == kStages) {
    const rt::Value* table = StateTable();
    // With four shards taken early the row asks for 8. The number is not lowered by shards taken
    // in stage 2, so the groups below include those as well and leave out only the early ones.
    const int left = table ? rt::ReadInt((*table)[0], 0, kShards).value_or(0) : 0;
    if (left > 0) {
      std::vector<std::vector<std::string>> groups;
      for (int i = 1; i <= kShards; ++i)
        if (ShardState(i) != kTakenEarly) groups.push_back({Shard(i)});
      interface::TaskPanelTaskAdd(list, kShardsTask, left, 0, groups);
    } else {
      interface::TaskPanelTaskAdd(list, kShardsTask, 1, 0, {{kShardsGet}});
      // Building the list also makes the group pressable; ItemFound refuses the group while its
      // input is off.
      if (R().scene().Exists(kShardsGet)) O(kShardsGet).SetInput(true);
    }
  }
  return list;
}

bool ho_introubledwater::Stage(int k) {
  if (k == 1) return true;
  if (k != kStages) return false;
  // A list ending while the scene is left changes nothing: the next entry shows the shards' row.
  if (ho::RefusedDuringRoomChange(*this, "stage_2")) return true;
  // From here on TakeShard counts shards on the panel. If the change was refused above, the member
  // keeps its old value until DrawScene reads the record again.
  stage = kStages;
  std::vector<TaskRecord> tasks = stages_task();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  return true;
}

// ------------------------------------------------------------------------------ finds

void ho_introubledwater::Pressed(const rt::Pointer& p) {
  const std::string name = rt::Str(O(p.object).Data("task"));
  // A missing or bad number becomes 0, which ItemFound refuses for objects and single shards and
  // ignores for the assembled group.
  const int i = rt::ReadInt(O(p.object).Data("shard"), 1, kShards).value_or(0);
  ItemFound(name, i);
}

// Handles three kinds of press, each tested for its stage or state, for an existing object and for
// its input. A refused press only writes a trace line.
void ho_introubledwater::ItemFound(const std::string& name, int i) {
  auto refuse = [&] {
    R().trace().Line("[ ho_introubledwater ] ItemFound: '" + name + "' " + std::to_string(i) + " is not to find now");
  };
  if (name == kShardName) {
    if (i < 1 || i > kShards || ShardState(i) != kUncovered || !R().scene().Exists(Shard(i)) || !O(Shard(i)).Input())
      return refuse();
    return TakeShard(i);
  }
  if (name == kShardsGetName) {
    if (CurrentStage() != kStages || !R().scene().Exists(kShardsGet) || !O(kShardsGet).Input()) return refuse();
    // Input goes off before the find is entered, so a second press on the group is refused.
    O(kShardsGet).SetInput(false);
    return cmn().HoTaskFind(kShardsGet, kShardsTask);
  }
  bool known = false;
  for (const Task& t : Tasks()) known = known || name == t.name;
  const std::string object = Object(name);
  if (!known || i < 1 || i > kShards || CurrentStage() != 1 || !R().scene().Exists(object) || !O(object).Input())
    return refuse();
  O(object).SetInput(false);
  // A shard is uncovered once and never goes back.
  if (ShardState(i) == kHidden) {
    // The state and the find below change in the same call, because CheckRecord expects one object
    // find for each shard that is no longer hidden.
    SetShardState(i, kUncovered);
    if (R().scene().Exists(Shard(i))) O(Shard(i)).SetInput(true);
  }
  R().scene().Delete(Shadow(name));
  cmn().HoTaskFind(object, name, 1);
}

void ho_introubledwater::TakeShard(int i) {
  R().scene().Delete(ShardShadow(i));
  O(Shard(i)).SetInput(false);
  // Decides by the member `stage`, which must therefore match the record whenever shards can be
  // pressed.
  if (stage == kStages) {
    SetShardState(i, kTaken);
    // The find is entered under the name of the fly object, not of the shard, and CheckRecord
    // looks for exactly that name.
    cmn().HoTaskFind(ShardFly(i), kShardsTask);
  } else {
    SetShardState(i, kTakenEarly);
    // An early shard lowers the number stage 2 will ask for, from 12 to 11 for the first one, and
    // enters no find.
    if (rt::Value* t = StateTable()) (*t)[0] = std::max(0, rt::ReadInt((*t)[0], 0, kShards).value_or(0) - 1);
  }
  cmn().PlayAudio("snd", kShatterSound);
  const ShardPos& p = ShardsPos()[static_cast<size_t>(i - 1)];
  const double t = TravelTime(i);
  // The state is already stored at this point, so a missing shard object loses only its glide.
  if (!R().scene().Exists(Shard(i))) return;
  // Move and turn share the same time, so the shard reaches its angle just as it arrives.
  O(Shard(i)).Animate(rt::Prop::Pos, {{0, 0, {p.scattered.x, p.scattered.y}}, {t, 0, {p.assembled.x, p.assembled.y}}});
  O(Shard(i)).Animate(rt::Prop::Angle, {{0, 0, {0}}, {t, 0, {p.angle}}});
}

void ho_introubledwater::light_down() {
  // Remembered so that PreClose can send the release if the scene is left while the light is held.
  light_held_ = true;
  R().bus().Send(rt::msg::kMove, {{"move", false}});
}

void ho_introubledwater::light_up() {
  light_held_ = false;
  R().bus().Send(rt::msg::kMove, {{"move", true}});
}

// ------------------------------------------------------------------------------ rebuild

void ho_introubledwater::DrawScene() {
  // Brings the working copy back in line with the record at each entry.
  stage = CurrentStage();
  for (int i = 1; i <= kShards; ++i) {
    const std::string shard = Shard(i);
    if (!R().scene().Exists(shard)) continue;
    const int s = ShardState(i);
    const ShardPos& p = ShardsPos()[static_cast<size_t>(i - 1)];
    // A glide still running would go on moving the shard away from the place set below, so both
    // animations stop first.
    O(shard).StopAnim(rt::Prop::Pos).StopAnim(rt::Prop::Angle).SetInput(s == kUncovered);
    if (s == kTakenEarly || s == kTaken) {
      O(shard).SetPos(p.assembled.x, p.assembled.y).SetAngle(p.angle);
      R().scene().Delete(ShardShadow(i));
    } else {
      // Hidden and uncovered shards lie in the same place; they differ only in the input set
      // above.
      O(shard).SetPos(p.scattered.x, p.scattered.y).SetAngle(0);
    }
  }
  FollowDark();
}

// The light follows the pointer while the scene is shown and unsolved; leaving or finishing the
// scene ends the loop.
void ho_introubledwater::FollowDark() {
  // Without the timer the light stays where it is. The trace line appears only if the light was
  // already following, so a scene that starts without a timer says nothing.
  if (!R().scene().Exists(kDarkTimer)) {
    if (following_) R().trace().Line("[ ho_introubledwater ] no timer '" + std::string(kDarkTimer) + "' for the light");
    following_ = false;
    return;
  }
  following_ = true;
  const rt::Vec2 at = R().input().PointerInScene();
  // Both layers get the same whole-pixel position, so the light stays aligned with the dark around
  // it.
  const double x = std::floor(at.x), y = std::floor(at.y);
  for (const char* o : {kDark, kLight})
    if (R().scene().Exists(o)) O(o).SetPos(x, y);
  // Each end of the timer calls FollowDark again, about every 0.01 s. The flag is tested once
  // more, so an end arriving after StopFollow does not start the loop anew.
  O(kDarkTimer).SetDuration(kFollowTime).OnEnd(Safe([this] {
    if (following_) FollowDark();
  }));
  O(kDarkTimer).TimerStart(kFollowTime);
}

void ho_introubledwater::StopFollow() {
  // The flag alone would end the loop at the next tick; stopping the timer ends it at once.
  following_ = false;
  if (R().scene().Exists(kDarkTimer)) O(kDarkTimer).TimerStop();
}

// Brings back what the story or an earlier replay deleted: the objects' shadows removed by PreOpen
// and ItemFound, and the shards' shadows removed by TakeShard.
void ho_introubledwater::CreateNewObjects() {
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  start_shards_sh_.RestoreMissing(R());
}

}  // namespace game
