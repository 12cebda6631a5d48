/*
 * Plays a hidden-object scene as a chain of 14 finds laid out over the pages of a diary. The stage
 * reached lives in the scene's saved record; page, task panel, voice line and input are worked out
 * from it, so the scene can be left and reopened in between. PreOpen settles the exit and draws,
 * Open then starts the cover or a voice line still owed, and Stage begins a given stage. A press
 * runs through ItemPressed and ItemFound to HoTaskFind. For a replay the record is reset and the
 * objects return from snapshots taken in Init.
 */
#include "game/levels/level1/ho_balcony/ho_balcony.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/ho_balcony/audio/";
constexpr const char* kTurnAnim = "anm_balcony_turn_page";
constexpr const char* kTimer = "tmr_balcony_timer";
constexpr const char* kTutorial = "tutor_18";
constexpr const char* kReward = "inv_amulethouse";
constexpr const char* kDiary = "inv_hodiary";
constexpr const char* kWinPicture = "spr_balcony_win";
constexpr const char* kStreetGate = "gho_street_balcony";
constexpr const char* kPendantShadow = "spr_balcony_pendant_sh";
constexpr double kVoiceFade = 0.5;
constexpr double kCoverFade = 1;
constexpr double kRowDelay = 0.3;
constexpr int kPages = 6;

std::string Page(int p) { return "obj_balcony_page_" + std::to_string(p); }
}  // namespace

// Row n - 1 describes stage n: its task, its page, and whether the stage begins by turning to that
// page. Stage 5 is "birds", which turns to page 2; stages 6 and 7 stay there. DrawScene repeats
// the page limits as numbers, so both must change together.
const std::vector<ho_balcony::StageRow>& ho_balcony::StageRows() {
  static const std::vector<StageRow> kRows = {
      {"name", 0, false},   {"rich", 1, true},   {"clouds", 1, false},  {"star", 1, false},  {"birds", 2, true},
      {"castle", 2, false}, {"gear", 2, false},  {"whirpool", 3, true}, {"world", 3, false}, {"king", 3, false},
      {"family", 4, true},  {"magic", 4, false}, {"rabbit", 4, false},  {"pendant", 5, true}};
  return kRows;
}

void ho_balcony::Bind(rt::Bindings& b) { b.Add("ItemFound", &ho_balcony::ItemPressed); }

rt::Value* ho_balcony::Record() { return ho::SceneRecord(*this, kElement); }

// The record keeps a pair, the current stage first and kStages second. Without a record or a
// readable number the answer is 1. kStages + 1 is valid and means that the last task was found, so
// callers check the upper bound before indexing StageRows.
int ho_balcony::CurrentStage() {
  const rt::Value* rec = Record();
  const rt::Value& s = rec ? rt::At(*rec, "stage") : rt::Null();
  // A saved stage outside 1 .. 15 picks no row: it is taken as the first.
  const int stage = s.is_array() && !s.empty() ? rt::ReadInt(s[0]).value_or(1) : 1;
  if (stage < 1 || stage > kStages + 1) {
    R().trace().Line("[ ho_balcony ] saved stage " + std::to_string(stage) + " is out of range; stage 1 is used");
    return 1;
  }
  return stage;
}

// Voice lines count from 1 and the list from 0: k = 3 reads flags[2]. A missing record or a list
// too short reads as not played.
int ho_balcony::VoiceFlag(int k) {
  const rt::Value* rec = Record();
  const rt::Value& flags = rec ? rt::At(*rec, "voice_played") : rt::Null();
  if (!flags.is_array() || k < 1 || static_cast<size_t>(k) > flags.size()) return 0;
  return static_cast<int>(rt::Num(flags[static_cast<size_t>(k - 1)]));
}

// A missing or short list is first padded with zeros up to kVoices, so the write at k - 1 stays
// inside it and earlier flags are kept.
void ho_balcony::SetVoiceFlag(int k) {
  rt::Value* rec = Record();
  if (!rec || k < 1 || k > kVoices) return;
  rt::Value& flags = (*rec)["voice_played"];
  if (!flags.is_array()) flags = rt::Value::array();
  while (flags.size() < static_cast<size_t>(kVoices)) flags.push_back(0);
  flags[static_cast<size_t>(k - 1)] = 1;
}

// voice_ keeps the latest line so that PreClose can stop it. PreOpen resets it to 0, which
// StopVoice ignores as out of range.
void ho_balcony::StartVoice(int k) {
  if (k < 1 || k > kVoices) return;
  cmn().PlayAudio("voc", Voice(k));
  voice_ = k;
}

void ho_balcony::StopVoice(int k) {
  if (k >= 1 && k <= kVoices) R().sound().Stop(Voice(k), kVoiceFade);
}

bool ho_balcony::Japanese() {
  auto* impl = Mod<common_impl>("common_impl");
  return impl && impl->Port().ios_lang() == "ja";
}

void ho_balcony::RowFontSize(double size) {
  if (R().scene().Exists(kFirstRow)) O(kFirstRow).SetFontSize(size);
}

// ------------------------------------------------------------------------------ life

void ho_balcony::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kDefaultExit;
  change_stage_anim_type = "alp";
  game().hint[kElement] = hint_record{"win", "int_complex_inv", kRoom, kDiary, "", "", ""};

  // Two subscribers share this element. This one acts only once the element is done, the next one
  // once it is started, so each tests its own condition.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) {
                          ui->InventoryItemAdd(kReward, kWinPicture);
                          ui->InventoryItemRemove(kDiary);
                        }
                        R().scene().Delete(kStreetGate);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart("balcony", false);
                        const rt::Value* rec = Record();
                        const rt::Value& found = rec ? rt::At(*rec, "found") : rt::Null();
                        if (!found.is_array()) return;
                        for (const rt::Value& f : found) {
                          const std::string object = rt::Str(rt::At(f, "object"));
                          if (object.empty()) continue;
                          R().scene().Delete(object);
                          R().scene().Delete(object + "_sh");
                        }
                      }),
                      kRoom);
  cmn().AddSubscriber(kCoverElement, Safe([this] {
                        R().scene().Delete(kCover);
                        R().scene().Delete(kCoverVideo);
                      }),
                      kRoom);

  // Snapshot order: the magic object sits between the rabbit and the pendant.
  for (const char* task : {"name", "rich", "clouds", "star", "birds", "castle", "gear", "whirpool", "world", "king",
                           "family", "rabbit", "magic", "pendant"})
    start_.Take(R(), TaskObject(task));
  // CreateNewObjects puts these copies back for a replay, so they must be taken before a find or
  // the opening of the cover deletes the originals.
  start_sh_.Take(R(), kPendantShadow);
  cover_.Take(R(), kCover);
  cover_.Take(R(), kCoverVideo);
}

void ho_balcony::Load() {
  rt::Value* rec = Record();
  if (!rec) return;
  // A replay starts over each time and returns before the exit room is touched. Otherwise only a
  // record without a stage is filled, so saved progress survives.
  auto fresh = [rec] {
    (*rec)["stage"] = rt::Value::array({1, kStages});
    (*rec)["voice_played"] = rt::Value::array();
    for (int k = 0; k < kVoices; ++k) (*rec)["voice_played"].push_back(0);
  };
  if (ho::InReplay(*this)) {
    fresh();
    return;
  }
  if (!rec->contains("stage")) fresh();
  if (!rt::At(*rec, "exitroom").is_string()) (*rec)["exitroom"] = kDefaultExit;
}

// Tries the room saved in the record, then the exit in the relations, then kDefaultExit. The saved
// name must be both a loaded module and a scene object; the relations' exit is refused only when
// empty or the scene itself.
std::string ho_balcony::ExitRoom() {
  const rt::Value* rec = Record();
  const std::string saved = rec ? rt::Str(rt::At(*rec, "exitroom")) : "";
  // The scene itself is no way out (a click on the diary inside the scene), nor is a name that
  // picks no room of the level.
  const bool usable = !saved.empty() && saved != kRoom && R().modules().Loaded(saved) && R().scene().Exists(saved);
  if (usable) return saved;
  if (!saved.empty()) R().trace().Line("[ ho_balcony ] exit room '" + saved + "' is no room; the scene keeps its own");
  const std::string kept = game().relations ? rt::Str(rt::At((*game().relations)[kRoom], "exitroom")) : "";
  return kept.empty() || kept == kRoom ? kDefaultExit : kept;
}

// Points the gate at the exit chosen for this visit. The handlers run later, so exit and label are
// captured by value, and common_impl is looked up again at each hover instead of keeping impl.
void ho_balcony::BindChapterGate(const std::string& exit) {
  const std::string gate = std::string("grm_") + kExitGate;
  if (!R().scene().Exists(gate)) return;
  const std::string label = common::GetObjectName(exit).value_or(exit);
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl) return;
  auto bind = [&](rt::InputEvent e, const char* handler, auto fn) {
    R().scene().SetHandler(gate, e, rt::BoundHandler{SafeHandler(fn), "common_impl", handler});
  };
  bind(rt::InputEvent::Press, "GotoRoomMDown", [this](const rt::Pointer&) { cmn().GotoRoomMDown(kExitGate); });
  bind(rt::InputEvent::Release, "GotoRoomMUp",
       [this, exit](const rt::Pointer&) { cmn().GotoRoomMUp(kExitGate, exit); });
  bind(rt::InputEvent::Enter, "GateMouseEnter", [this, label](const rt::Pointer&) {
    if (auto* i = Mod<common_impl>("common_impl")) i->GateMouseEnter(kExitGate, "CURSOR_DOWN", label);
  });
  bind(rt::InputEvent::Leave, "GateMouseLeave", [this](const rt::Pointer&) {
    if (auto* i = Mod<common_impl>("common_impl")) i->GateMouseLeave(kExitGate);
  });
  O(gate).SetInput(true);
}

void ho_balcony::PreOpen() {
  if (!ho::InReplay(*this)) {
    const std::string exit = ExitRoom();
    if (rt::Value* rec = Record()) (*rec)["exitroom"] = exit;
    if (game().relations) (*game().relations)[kRoom]["exitroom"] = exit;
    BindChapterGate(exit);
    if (common* c = Common()) c->SetPreviousRoom(exit);
    cmn().StartTimePassing(kRoom);
  } else {
    // The objects must be back before DrawScene sets alpha and input on them, and the stage must
    // be 1 again by then, or the page of the previous run would be drawn.
    CreateNewObjects();
    if (rt::Value* rec = Record()) {
      (*rec)["stage"] = rt::Value::array({1, kStages});
      (*rec)["voice_played"] = rt::Value::array();
      for (int k = 0; k < kVoices; ++k) (*rec)["voice_played"].push_back(0);
    }
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  voice_ = 0;
  DrawScene();
  cmn().PlayAudio("mus", kMusic, true);
  if (!cmn().IsEventStart(kElement)) cmn().InitHo("balcony");
  std::vector<TaskRecord> tasks = stages_task();
  if (!cmn().IsEventDone(kElement) && CurrentStage() <= kStages) {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelShow(tasks);
  } else if (auto* services = Mod<common_impl>("common_impl")) {
    // The last task was found before the scene was last left.
    services->DialogHo_Show();
  }
}

void ho_balcony::Open() {
  if (common* c = Common(); c && c->IsInSubRoom()) c->CloseSubRoom();
  const int s = CurrentStage();
  if (s == 1) {
    if (!cmn().IsEventDone(kCoverElement)) {
      stage_1();
      // Done as the cover starts to open: a game left meanwhile resumes with it gone.
      cmn().SetEventDone(kCoverElement);
    } else {
      // The cover was opened on an earlier visit, so no video end will enable the first object; it
      // is done here.
      O(TaskObject("name")).SetInput(true);
    }
  }
  // The line of a stage whose start never ran (raised, then left before it began), and the
  // second stage's tip with it.
  if (s >= 2 && s <= kStages - 1 && VoiceFlag(s - 1) == 0) {
    SetVoiceFlag(s - 1);
    StartVoice(s - 1);
    if (s == 2) StageTwoTutorial();
  }
}

void ho_balcony::PreClose() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  StopVoice(voice_);
  if (ho::SceneClose(*this, kExitGate) && cmn().IsEventDone(kElement)) cmn().ShowBbt("balcony_win");
}

void ho_balcony::Close() { RowFontSize(18); }

void ho_balcony::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ stages

bool ho_balcony::Stage(int k) {
  if (k == 1) {
    stage_1();
    return true;
  }
  if (k < 2 || k > kStages) return false;
  StageStart(k);
  return true;
}

void ho_balcony::stage_1() {
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_journal");
  O(kCover).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kCoverFade, 0, {0}}});
  // The end of the video unlocks the room and gives the first object its input. If it never came,
  // stage 1 could not be played, which is why a replay restores the cover video too.
  R().clock().VideoPlay(kCoverVideo, false, Safe([this] {
                          cmn().Lock(0);
                          cmn().CallEventHandler(kCoverElement);
                          O(TaskObject("name")).SetInput(true);
                        }));
}

void ho_balcony::StageStart(int n) {
  if (n == 2) {
    SetVoiceFlag(1);
    StartVoice(1);
  }
  std::vector<TaskRecord> tasks = stages_task();
  if (n == 2) StageTwoTutorial();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  if (n >= 3 && n <= kStages - 1) {
    SetVoiceFlag(n - 1);
    StopVoice(n - 2);
    StartVoice(n - 1);
  } else if (n == kStages) {
    StopVoice(kVoices);
  }
  const StageRow& row = StageRows()[static_cast<size_t>(n - 1)];
  if (row.turns) ChangePage(row.page, row.task);
}

void ho_balcony::StageTwoTutorial() {
  if (!ho::InReplay(*this)) cmn().TutorialShow(kTutorial, 0, 512, 450, {TutorialArrow{0, 120, 3.14}});
}

// Besides building the list, this enables the object to find and sizes the first panel row. Stage
// 1 and stages that turn a page are left out: their objects get input from the cover's end, Open,
// ChangePage or DrawScene. Past the last stage the list is empty.
std::vector<TaskRecord> ho_balcony::stages_task() {
  const bool ja = Japanese();
  if (ja) RowFontSize(20);
  std::vector<TaskRecord> list;
  const int s = CurrentStage();
  if (s < 1 || s > kStages) return list;
  const std::string task = StageRows()[static_cast<size_t>(s - 1)].task;
  interface::TaskPanelTaskAdd(list, task, 1, 0, {{TaskObject(task)}});
  // The size is applied 0.3 s later, after the caller has received the list and can hand it to the
  // panel. Japanese text keeps size 20 whatever size is asked for.
  auto row_size_later = [this, ja](double size) {
    if (!R().scene().Exists(kTimer)) return;
    O(kTimer).OnEnd(Safe([this, ja, size] { RowFontSize(ja ? 20 : size); }));
    O(kTimer).TimerStart(kRowDelay);
  };
  if (s == 2) {
    row_size_later(17);
  } else if (s == 3) {
    O(TaskObject(task)).SetInput(true);
    row_size_later(18);
  } else if (!StageRows()[static_cast<size_t>(s - 1)].turns && s != 1) {
    O(TaskObject(task)).SetInput(true);
  }
  if (ja) RowFontSize(20);
  return list;
}

void ho_balcony::ChangePage(int page, const std::string& task) {
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_turnpageho");
  R().clock().PlaySequence(kTurnAnim, "", false, Safe([this, task] {
                             cmn().Lock(0);
                             O(TaskObject(task)).SetInput(true);
                           }));
  // The new page stays invisible for 0.3 s, then fades in until 0.7 s. The page before it is not
  // hidden here; DrawScene does that at the next opening.
  O(Page(page)).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.7, 0, {1}}});
}

void ho_balcony::DrawScene() {
  const int s = CurrentStage();
  // Only the diary's open page shows (the cover's page stays as it lies): the pages turned
  // before it, shown while the scene was played, go as they do at a load.
  auto pages = [this](int shown) {
    O(Page(shown)).SetAlpha(1);
    for (int p = 1; p < kPages; ++p)
      if (p != shown) O(Page(p)).SetAlpha(0);
  };
  // The limits are the stages that turn a page in StageRows: stage 9 falls under s >= 8 and shows
  // page 3.
  if (s >= 14) pages(5);
  else if (s >= 11) pages(4);
  else if (s >= 8) pages(3);
  else if (s >= 5) pages(2);
  else if (s >= 2) pages(1);
  else pages(0);
  // Reopening runs no page turn, so the object of a turning stage gets its input here. Past the
  // last stage row is null, since s - 1 would lie outside the table.
  const StageRow* row = s <= kStages ? &StageRows()[static_cast<size_t>(s - 1)] : nullptr;
  if (row && row->turns) O(TaskObject(row->task)).SetInput(true);
}

// ------------------------------------------------------------------------------ finds

void ho_balcony::ItemPressed(const rt::Pointer& p) { ItemFound(rt::Str(O(p.object).Data("task"))); }

void ho_balcony::ItemFound(const std::string& task) {
  bool known = false;
  for (const StageRow& row : StageRows()) known = known || task == row.task;
  const std::string object = TaskObject(task);
  if (!known || !R().scene().Exists(object)) {
    R().trace().Line("[ ho_balcony ] ItemFound: no task '" + task + "' in the diary");
    return;
  }
  R().scene().Delete("spr_balcony_" + task + "_sh");
  // Input goes off before the find is reported, so a second press on the object cannot report it
  // again.
  O(object).SetInput(false);
  cmn().HoTaskFind(object, task, 2);
}

// ------------------------------------------------------------------------------ replay

void ho_balcony::CreateNewObjects() {
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  // Every replay opens the cover anew. The replay progress holds only the scenes' own records, so
  // the cover's is made here: without it the cover opened in an earlier replay stays gone and the
  // first stage waits for its video for ever.
  if (common* c = Common()) {
    rt::Value* rec = c->ElementRecord(ho::kReplay, kCoverElement);
    if (!rec) {
      rt::Value& progress = State()["progress"];
      auto records = progress.is_object() ? progress.find(ho::kReplay) : progress.end();
      if (progress.is_object() && records != progress.end() && records->is_object()) rec = &(*records)[kCoverElement];
    }
    if (rec) *rec = progress_element::Fresh();
  }
  cover_.RestoreMissing(R());
}

}  // namespace game
