#pragma once
// What the hidden-object scenes of every chapter share: the replay snapshot of their scene objects,
// the replay's exit gate and hint button, and the bookkeeping of a win and of leaving a scene in chapter play.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "game/shared/module.h"
#include "runtime/scene.h"

namespace game::ho {

inline constexpr const char* kHoMusic = "assets/levels/common/audio/aud_ho_mus";
inline constexpr const char* kReplay = "secret";

// Copies of scene objects as they stood when taken, to bring a replayed scene back.
class SceneSnapshot {
 public:
  // Records the object with all its properties and its parent; a missing one is traced and left out.
  void Take(rt::Runtime& r, const std::string& name);
  // Resets every recorded object, creating those that are gone.
  void RestoreAll(rt::Runtime& r) const;
  // Creates only the recorded objects that are gone.
  void RestoreMissing(rt::Runtime& r) const;
  // Resets one recorded object (created when gone); false when it was not recorded.
  bool Restore(rt::Runtime& r, const std::string& name) const;
  size_t Size() const { return snaps_.size(); }

 private:
  std::vector<rt::Snapshot> snaps_;
};

// The progress type in use is the extras room's replay.
bool InReplay(const GameModule& m);

// A replayed scene's exit gate "grm_<sender>": no press action, the release asks whether to
// leave the challenge, the hover shows the "extra" pop-up with the way-back cursor.
void BindReplayGate(GameModule& m, const std::string& sender);
// The gate takes no input (a won or left replay).
void ReplayGateOff(GameModule& m, const std::string& sender);
// The hint button of a replay takes input and fades in (on), or loses it and fades out.
void ReplayHintButton(GameModule& m, bool on);

// The win of a scene in chapter play: held achievement pop-ups, the time achievements, the
// no-hint achievements at the first win without hint, and the played mark.
void ChapterWin(GameModule& m, const std::string& scene_room);
// A scene's list complete: in chapter play its win (ChapterWin); in a replay its exit gate goes off
// and the played mark is set.
void SceneComplete(GameModule& m, const std::string& scene_room, const std::string& exit_gate);
// The played mark that unlocks the scene's replay, set once.
void MarkPlayed(GameModule& m, const std::string& scene_room);
// Opening a scene in chapter play: its visit's time runs, the way back leads to exit_room and the
// scene's ambience replaces the room's.
void ChapterOpen(GameModule& m, const std::string& scene_room, const std::string& exit_room, const std::string& env);
// Closing a scene: its music stops; in chapter play it is left as ChapterLeave says, in a replay
// its exit gate and hint button go off. True in chapter play.
bool SceneClose(GameModule& m, const std::string& exit_gate);
// Leaving a scene in chapter play: the visit's time is kept, the inventory takes input again, the
// held pop-ups show and the scene's rebuild waits for its next entry (QueueEntryRebuild).
void ChapterLeave(GameModule& m);
// A started scene's handlers that its entry runs after a level load (its element's, bound to the
// scene: they take away what was found) are queued again for its next entry, each once: a scene
// left and entered again in the same level stands as a load of the save shows it, and nothing it
// found takes a press again.
void QueueEntryRebuild(GameModule& m);
// A win or a change of room asked for while a change of room runs is refused: the request is traced
// as "[ <module> ] <what>: a room change is under way; refused" and the caller goes on without it.
// From the scene's own Open hook (own_entry) the ending entry does not count, only a change waiting
// after it. True when refused.
bool RefusedDuringRoomChange(GameModule& m, const std::string& what, bool own_entry = false);
// The opening list of a staged scene in its PreOpen: its first opening starts its record
// (InitHo(name)); while a stage is left the current stage's list goes to the task panel (false).
// When every stage was done before the scene was last left nothing shows and the answer is true:
// the completion waits for the scene's Open (ShowWaitingCompletion), once the way in has ended.
bool OpenStageList(GameModule& m, const std::string& element, const std::string& name, int stages,
                   const std::function<int()>& stage, const std::function<std::vector<TaskRecord>()>& list);
// A scene whose lists were done before it was last left shows its completion dialog from its
// Open hook, once the way in has ended (`waiting` is cleared); refused while another change waits.
void ShowWaitingCompletion(GameModule& m, bool& waiting);
// The scene's record of `element` in the progress type `type` (default: the one in use); nullptr
// while the core or the record is missing, or the record is not a table.
rt::Value* SceneRecord(const GameModule& m, const std::string& element,
                       const std::optional<std::string>& type = std::nullopt);
// The current stage of a saved record's "stage" pair {current, last}: current 1 to stages + 1
// and last the scene's stage count; nullopt when the pair is damaged.
std::optional<int> SavedStage(const rt::Value& rec, int stages);
// The stage a scene shows from its record: the current one of its pair, 1 when the record or its
// stage is missing or out of range (1 to stages + 1).
int ShownStage(const rt::Value* rec, int stages);
// The start stage pair {1, stages} written into a staged scene's record.
void SetStartStage(rt::Value& rec, int stages);
// A staged scene's record at level load: in a replay, or when the record has no stage pair yet,
// the pair starts at the first stage (SetStartStage) and the answer is true; a saved pair of
// chapter play stays as it is (false), for the scene to check.
bool LoadStartStage(const GameModule& m, rt::Value& rec, int stages);
// A staged record started over: the first stage, nothing found, nothing marked.
void RestartStages(rt::Value& rec, int stages);

// ---- scenes of one task a stage: on a picture stage the panel's picture is dragged onto its
// place, on a find stage an object is clicked.
struct StageTask {
  std::string task;
  std::string object;                 // the object clicked, or the place the picture is dragged onto
  std::string picture;                // the panel's picture on a picture stage, "" on a find stage
  double marker_x = 0, marker_y = 0;  // where the place's marker shows on a picture stage
};
// A saved record of chapter play whose stage pair is damaged or whose finds are not the tasks of
// the stages before the current one, in stage order, is traced and started over; once the
// scene's element is done the record stays as it is.
void CheckStageFinds(GameModule& m, rt::Value& rec, const std::string& element, const std::vector<StageTask>& stages);
// The task panel's list of a stage (empty past the last): its object takes input; a picture stage
// gives the hint both its place and its picture (the "double_hint" of game().extra[scene]) and
// fades the marker in at the place.
std::vector<TaskRecord> StageTaskList(GameModule& m, const std::string& scene, int stage,
                                      const std::vector<StageTask>& stages, const std::string& marker);
// A replayed scene of such stages back as it started: `objects` reset (made again where gone),
// `shadows` made again where gone, and each picture stage's picture reset from `pictures` into the
// task panel's row `hub`.
void RestoreStages(GameModule& m, const SceneSnapshot& objects, const SceneSnapshot& shadows,
                   const SceneSnapshot& pictures, const std::vector<StageTask>& stages, const std::string& hub);
// Leaving a scene on a picture stage: the shown picture leaves the task panel's row, which every
// scene shares; the next showing puts it back.
void DetachStagePicture(GameModule& m, int stage, const std::vector<StageTask>& stages);
// The stage operation "stage_<k>": stage 1's list is the opening's; a later stage's list goes to
// the task panel unless a change of room runs (the next entry shows it). False for a stage the
// scene does not have.
bool ChangeStage(GameModule& m, int k, int stages, const std::function<std::vector<TaskRecord>()>& list);

// Plays a frame animation once from its first frame, shown; a missing one ends at once, so that
// nothing waits on it with the input locked.
void PlayOnce(GameModule& m, const std::string& name, std::function<void()> done = {});
// Shows a frame animation looping from its first frame (a missing one is left out).
void PlayLoop(GameModule& m, const std::string& name);
// Leaves a frame animation stopped on `frame` of its function `seq` (held to the function's
// frames); without such a function on `frame` of the whole animation. A missing one is left out.
void StopOnFrame(rt::Runtime& r, const std::string& name, const std::string& seq, int frame);
// Hides a frame animation, stopped at its first frame.
void StopAnim(GameModule& m, const std::string& name);
// Fades an object's alpha; a missing object ends at once.
void Fade(GameModule& m, const std::string& name, double from, double to, double time, std::function<void()> end = {});
// The end of a mini-game won in chapter play: the no-skip mark and its achievement count at the
// first win without a skip, the played mark that unlocks the replay, then the held pop-ups show.
void MiniGameWon(GameModule& m, const std::string& element);

}  // namespace game::ho
