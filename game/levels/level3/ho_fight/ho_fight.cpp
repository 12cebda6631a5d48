/*
 * Runs a hidden-object scene in which finished lists of pictograms are answered by exchanges of
 * blows. The recorded stage decides what is shown: stages 1 to 4 ask for pictograms and stage
 * kStages for the glasses, and DrawScene and stages_task rebuild scene and list from it. Stage
 * plays the exchange that leads into a stage, and ExchangeEnded then gives out the new list or
 * lets the guards fall and the glasses appear. These steps share exchange_ and visit_, so that a
 * callback outliving its visit does nothing. A replay runs on its own progress with objects
 * captured in Init.
 */
#include "game/levels/level3/ho_fight/ho_fight.h"

#include <algorithm>
#include <set>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAttackUs = "assets/levels/level3/ho_fight/audio/aud_attakus";
constexpr const char* kWeAttack = "assets/levels/level3/ho_fight/audio/aud_weattak";
constexpr const char* kGuardsFallSound = "assets/levels/level3/ho_fight/audio/aud_badguysfall";
constexpr const char* kGlassesTask = "glasses";
constexpr double kFallTime = 1;
}  // namespace

const ho_fight::Exchange& ho_fight::ExchangeOf(int stage) {
  // One entry for each of the stages 2 to 5: the sound, the attacker's animation, the defender's,
  // then the idle animations of the two in the same order.
  static const std::array<Exchange, 4> kExchanges = {{
      {kAttackUs, "anm_fight_guard_2_attack", "anm_fight_lead_defend_1", "anm_fight_guard_2", "anm_fight_lead"},
      {kWeAttack, "anm_fight_lead_attack_1", "anm_fight_guard_2_defence", "anm_fight_lead", "anm_fight_guard_2"},
      {kAttackUs, "anm_fight_guard_1_attack", "anm_fight_lead_defend_2", "anm_fight_guard_1", "anm_fight_lead"},
      {kWeAttack, "anm_fight_lead_attack_2", "anm_fight_guard_1_defence", "anm_fight_lead", "anm_fight_guard_1"},
  }};
  // Stage 2 reads entry 0 and stage 5 entry 3. The clamp keeps other numbers inside the table too:
  // 1 is read as 2.
  return kExchanges[static_cast<size_t>(std::clamp(stage, 2, kStages) - 2)];
}

const std::array<const char*, 3>& ho_fight::Fighters() {
  static const std::array<const char*, 3> kFighters = {"obj_fight_guard_1", "obj_fight_guard_2", "obj_fight_lead"};
  return kFighters;
}

const std::array<const char*, 3>& ho_fight::Idles() {
  static const std::array<const char*, 3> kIdles = {"anm_fight_guard_1", "anm_fight_guard_2", "anm_fight_lead"};
  return kIdles;
}

const std::array<const char*, 8>& ho_fight::Actions() {
  static const std::array<const char*, 8> kActions = {
      "anm_fight_guard_1_attack", "anm_fight_guard_1_defence", "anm_fight_guard_2_attack", "anm_fight_guard_2_defence",
      "anm_fight_lead_attack_1",  "anm_fight_lead_attack_2",   "anm_fight_lead_defend_1",  "anm_fight_lead_defend_2"};
  return kActions;
}

const std::array<const char*, 5>& ho_fight::ReopenedRooms() {
  static const std::array<const char*, 5> kRooms = {"rm_wingswishstreet", "rm_agonianhome", "rm_infrontoftower",
                                                    "rm_vitalitytower", "rm_kingsroad"};
  return kRooms;
}

// ItemFound leads to SymbolPressed, which first turns the pressed object into a pictogram number.
void ho_fight::Bind(rt::Bindings& b) {
  b.Add("ItemFound", &ho_fight::SymbolPressed);
  b.Add("GlassesFound", &ho_fight::GlassesFound);
}

rt::Value* ho_fight::Record(const std::string& type) { return ho::SceneRecord(*this, kElement, type); }

rt::Value* ho_fight::Record() { return prg().current ? Record(*prg().current) : nullptr; }

int ho_fight::CurrentStage(const std::string& type) { return ho::ShownStage(Record(type), kStages); }

int ho_fight::CurrentStage() { return prg().current ? CurrentStage(*prg().current) : 1; }

// ------------------------------------------------------------------------------ life

void ho_fight::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  cur_progress = "std";
  // Emptied before it is filled, so a second Init does not list the tasks twice.
  tasks_img.clear();
  for (int n = 1; n <= kSymbols; ++n) tasks_img.push_back(SymbolTask(n));
  visit_ = 0;
  exchange_ = 0;
  complete_on_open_ = false;
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kSourceGate, "", "", ""};

  // Two handlers share this event: the first acts once the win is recorded, the second, registered
  // for kRoom, when the event counts as started.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->InventoryComplexItemAdd(kReward, kWinPicture);
                        if (auto* map = Mod<MapRoomsApi>("int_map_impl"))
                          for (const char* r : ReopenedRooms()) map->OpenRoom(r);
                        if (R().scene().Exists(kSourceGuardsEnd)) O(kSourceGuardsEnd).SetAlpha(1);
                        R().scene().Delete(kSourceGate);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart(kName, false);
                      }),
                      kRoom);

  // Captured before play changes anything: a find switches its object off and the glasses' shadow
  // is deleted, while CreateNewObjects needs the starting state for a replay.
  for (int n = 1; n <= kSymbols; ++n) start_.Take(R(), Symbol(n));
  start_.Take(R(), kGlasses);
  for (int n = 1; n <= kSymbols; ++n) start_items_.Take(R(), Picture(n));
  start_sh_.Take(R(), kGlassesShadow);
}

void ho_fight::Load() {
  rt::Value* rec = Record();
  if (rec && !ho::LoadStartStage(*this, *rec, kStages)) CheckRecord();
}

// Tests whether the saved stage and the list of finds agree, and starts the scene over if they do
// not. sound turns false at the first contradiction, and the later tests cannot set it back. A
// finished scene is not tested.
void ho_fight::CheckRecord() {
  rt::Value* rec = Record();
  if (!rec || cmn().IsEventDone(kElement)) return;
  const std::optional<int> cur = ho::SavedStage(*rec, kStages);
  bool sound = cur.has_value();
  const int st = cur.value_or(1);
  // The finds: every pictogram of the stages before the current one, some of the current
  // stage's (never all three: the last one raises the stage), the glasses only past stage 5.
  const rt::Value& found = rt::At(*rec, "found");
  // A missing list is accepted in stage 1, where nothing need have been found yet; in a later
  // stage it is a contradiction.
  if (sound && !(found.is_null() && st == 1)) {
    sound = found.is_array();
    std::set<int> symbols;
    bool glasses = false;
    for (size_t k = 0; sound && k < found.size(); ++k) {
      const std::string task = rt::Str(rt::At(found[k], "task"));
      const std::string object = rt::Str(rt::At(found[k], "object"));
      if (task == kGlassesTask) {
        sound = object == kGlasses && !glasses;
        glasses = true;
        continue;
      }
      int n = 0;
      for (int i = 1; i <= kSymbols; ++i)
        if (task == SymbolTask(i)) n = i;
      // insert reports false for a number already in the set, so a pictogram listed twice fails
      // just like an unknown task or a wrong object.
      sound = n != 0 && object == Symbol(n) && symbols.insert(n).second;
    }
    for (int n = 1; sound && n <= kSymbols; ++n) {
      const bool was = symbols.count(n) == 1;
      // The first half demands the pictograms of earlier stages, the second forbids those of later
      // ones, and the current stage passes either way. At st = 3 a pictogram of stage 2 must be in
      // the set and one of stage 4 must not.
      sound = (StageOf(n) >= st || was) && (StageOf(n) <= st || !was);
    }
    if (sound && st <= 4) {
      int in_stage = 0;
      for (int n : symbols) in_stage += StageOf(n) == st ? 1 : 0;
      sound = in_stage < kPerStage;
    }
    // The glasses are the last find, so they belong to stage kStages + 1 alone; at kStages itself
    // they must still be missing.
    sound = sound && glasses == (st == kStages + 1);
  }
  if (sound) return;
  R().trace().Line("[ ho_fight ] saved record of win_fight is out of range or does not agree; the scene starts over");
  ho::RestartStages(*rec, kStages);
}

void ho_fight::PreOpen() {
  exchange_ = 0;
  complete_on_open_ = false;
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    cur_progress = "std";
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    cur_progress = "secret";
    // The objects have to be back, and the stage reset, before DrawScene below, which passes over
    // whatever does not exist.
    CreateNewObjects();
    if (rt::Value* rec = Record()) ho::SetStartStage(*rec, kStages);
    ho::ReplayHintButton(*this, true);
    const std::string gate = "grm_" + std::string(kExitGate);
    if (R().scene().Exists(gate)) O(gate).SetActive(true).SetVisible(true);
    ho::BindReplayGate(*this, kExitGate);
  }
  DrawScene();
  cmn().PlayAudio("mus", kMusic, true);
  // Its lists done before the scene was last left, the completion waits until the way in has
  // ended, so that the dialog's way out is not asked for during this change.
  if (ho::OpenStageList(
          *this, kElement, kName, kStages, [this] { return CurrentStage(); }, [this] { return stages_task(); }))
    complete_on_open_ = true;
}

void ho_fight::Open() { ho::ShowWaitingCompletion(*this, complete_on_open_); }

void ho_fight::PreClose() {
  // Callbacks still pending hold the old number and return without effect.
  ++visit_;
  complete_on_open_ = false;
  StopExchange();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_fight::Close() {
  // A replay left sets the progress back to the story first: the pictures are the visit's.
  const int stage = CurrentStage(cur_progress);
  if (stage >= kStages) return;
  // The shown pictures leave the panel's rows that every scene shares; the next showing puts
  // them back.
  for (int i = 1; i <= kPerStage; ++i) {
    // With three pictures to a stage, stage 2 gives 4, 5 and 6. From kStages on the list holds no
    // pictograms, hence the return above.
    const std::string picture = Picture(kPerStage * (stage - 1) + i);
    if (R().scene().Exists(picture)) O(picture).Detach();
  }
}

void ho_fight::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ lists

std::vector<TaskRecord> ho_fight::stages_task() {
  std::vector<TaskRecord> list;
  const int stage = CurrentStage();
  // Past kStages neither branch applies and the list stays empty, since nothing is left to find.
  if (stage >= 1 && stage <= 4) {
    for (int i = 1; i <= kPerStage; ++i) {
      const int n = kPerStage * (stage - 1) + i;
      interface::TaskPanelTaskAdd(list, SymbolTask(n), 1, 0, {{Symbol(n)}});
    }
  } else if (stage == kStages) {
    interface::TaskPanelTaskAdd(list, kGlassesTask, 1, 0, {{kGlasses}});
  }
  return list;
}

// ------------------------------------------------------------------------------ finds

void ho_fight::SymbolPressed(const rt::Pointer& p) {
  const std::optional<int> n = rt::ReadInt(O(p.object).Data("symbol"), 1, kSymbols);
  if (!n) {
    R().trace().Line("[ ho_fight ] ItemFound: '" + p.object + "' names no pictogram");
    return;
  }
  ItemFound(*n);
}

void ho_fight::ItemFound(int n) {
  // Only a pictogram of the shown list, still in the scene and taking input, counts, and once.
  if (n < 1 || n > kSymbols || StageOf(n) != CurrentStage() || !R().scene().Exists(Symbol(n)) ||
      !O(Symbol(n)).Input()) {
    R().trace().Line("[ ho_fight ] ItemFound: pictogram " + std::to_string(n) + " is not to find now");
    return;
  }
  // Switched off before the find is reported, so a second press fails the input test above even if
  // the object is still in the scene.
  O(Symbol(n)).SetInput(false);
  cmn().HoTaskFind(Symbol(n), SymbolTask(n));
}

void ho_fight::GlassesFound() {
  if (CurrentStage() != kStages || !R().scene().Exists(kGlasses) || !O(kGlasses).Input()) {
    R().trace().Line("[ ho_fight ] GlassesFound: the glasses do not lie ready");
    return;
  }
  O(kGlasses).SetInput(false);
  // The shadow goes with its glasses.
  R().scene().Delete(kGlassesShadow);
  cmn().HoTaskFind(kGlasses, kGlassesTask, 1);
}

// ------------------------------------------------------------------------------ exchanges

bool ho_fight::Stage(int k) {
  // Stage 1 has no exchange before it. False is returned only for a number outside 1 to kStages,
  // so true does not mean that something was played.
  if (k == 1) return true;
  if (k < 2 || k > kStages) return false;
  // A stage's list ending while the scene is left plays nothing: the next entry shows its list.
  if (ho::RefusedDuringRoomChange(*this, "stage_" + std::to_string(k))) return true;
  const Exchange& e = ExchangeOf(k);
  // Names the running exchange until ExchangeEnded, GlassesReady or StopExchange sets it back to
  // 0; the callbacks compare their own stage with it.
  exchange_ = k;
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", e.sound);
  ho::StopAnim(*this, e.idle_first);
  ho::StopAnim(*this, e.idle_second);
  const unsigned visit = visit_;
  ho::PlayOnce(*this, e.second);
  // The attacker's animation alone carries the callback, so its end closes the exchange, and the
  // defender's is stopped then at whatever frame it has reached.
  ho::PlayOnce(*this, e.first, [this, k, visit] { ExchangeEnded(k, visit); });
  return true;
}

void ho_fight::ExchangeEnded(int stage, unsigned visit) {
  if (visit != visit_ || exchange_ != stage) return;
  const Exchange& e = ExchangeOf(stage);
  // The list comes from the record and not from the argument, so the record has to be at the new
  // stage by now.
  std::vector<TaskRecord> tasks = stages_task();
  if (stage == kStages) {
    // The panel's slide gives the input back; so does the glasses' landing, whichever is first.
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
    // The last exchange leaves exchange_ set and its animations in place: GuardsFall takes them
    // over, and GlassesReady ends the exchange.
    return GuardsFall(visit);
  }
  exchange_ = 0;
  cmn().Lock(0);
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->TaskPanelSetNewTask(tasks);
  ho::StopAnim(*this, e.first);
  ho::StopAnim(*this, e.second);
  ho::PlayLoop(*this, e.idle_first);
  ho::PlayLoop(*this, e.idle_second);
  // During the exchange these pictograms were not yet switched on; at stage 3 they are 7, 8 and 9.
  for (int i = 1; i <= kPerStage; ++i) {
    const std::string symbol = Symbol(kPerStage * (stage - 1) + i);
    if (R().scene().Exists(symbol)) O(symbol).SetInput(true);
  }
}

void ho_fight::GuardsFall(unsigned visit) {
  const Exchange& e = ExchangeOf(kStages);
  cmn().PlayAudio("snd", kGuardsFallSound);
  ho::StopAnim(*this, e.first);
  ho::StopAnim(*this, e.second);
  ho::PlayLoop(*this, e.idle_first);
  ho::PlayLoop(*this, e.idle_second);
  // All three fighters fade, the lead too, while kGuardsEnd fades in over the same kFallTime of 1
  // s. The idle loops started above keep them moving meanwhile.
  for (const char* f : Fighters()) ho::Fade(*this, f, 1, 0, kFallTime);
  // This fade carries the chain onward to the glasses' animation and then to GlassesReady. Visit
  // and exchange are tested at both joints, as the scene may be left during either part.
  ho::Fade(*this, kGuardsEnd, 0, 1, kFallTime, [this, visit] {
    if (visit != visit_ || exchange_ != kStages) return;
    ho::PlayOnce(*this, kGlassesOut, [this, visit] { GlassesReady(visit); });
  });
}

void ho_fight::GlassesReady(unsigned visit) {
  if (visit != visit_ || exchange_ != kStages) return;
  exchange_ = 0;
  cmn().Lock(0);
  // The still glasses take over from the animation that brought them, and can be pressed from now
  // on: GlassesFound tests this same input.
  if (R().scene().Exists(kGlasses)) O(kGlasses).SetAlpha(1).SetInput(true);
  if (R().scene().Exists(kGlassesShadow)) O(kGlassesShadow).SetAlpha(1);
  ho::StopAnim(*this, kGlassesOut);
}

void ho_fight::StopExchange() {
  // The blocker of an exchange, or of the panel's slide after it, ends with the scene: the slide
  // that would lift it is cut short by the panel's hiding.
  if (R().scene().Exists(interface_impl::kTopLock) && O(interface_impl::kTopLock).Input()) cmn().Lock(0);
  if (exchange_ == 0) return;
  // Cleared before the animations are stopped, so a callback arriving in between is refused.
  exchange_ = 0;
  for (const char* a : Actions()) ho::StopAnim(*this, a);
  ho::StopAnim(*this, kGlassesOut);
  // The fades stop where they stand, with no end value set; DrawScene sets the alphas afresh on
  // the next entry.
  for (const char* f : Fighters())
    if (R().scene().Exists(f)) O(f).StopAnim(rt::Prop::Alpha);
  if (R().scene().Exists(kGuardsEnd)) O(kGuardsEnd).StopAnim(rt::Prop::Alpha);
  cmn().Lock(0);
}

// ------------------------------------------------------------------------------ rebuild

void ho_fight::DrawScene() {
  // Everything below follows from the stage alone, whatever an exchange broken off has left
  // behind.
  const int stage = CurrentStage();
  for (int n = 1; n <= kSymbols; ++n)
    if (R().scene().Exists(Symbol(n))) O(Symbol(n)).SetInput(StageOf(n) == stage);
  // From stage 5 on the guards lie beaten; the glasses wait on the ground in stage 5 only.
  const bool fallen = stage >= kStages;
  // A fade still running would overwrite the new alpha, hence the stop first. The fighters and
  // kGuardsEnd get opposite values, so one of the two is shown.
  for (const char* f : Fighters())
    if (R().scene().Exists(f)) O(f).StopAnim(rt::Prop::Alpha).SetAlpha(fallen ? 0 : 1);
  if (R().scene().Exists(kGuardsEnd)) O(kGuardsEnd).StopAnim(rt::Prop::Alpha).SetAlpha(fallen ? 1 : 0);
  if (R().scene().Exists(kGlasses)) O(kGlasses).SetAlpha(stage == kStages ? 1 : 0).SetInput(stage == kStages);
  if (R().scene().Exists(kGlassesShadow)) O(kGlassesShadow).SetAlpha(stage == kStages ? 1 : 0);
  ho::StopAnim(*this, kGlassesOut);
  // The fighters stand idle between exchanges; an exchange is never played again on entry.
  for (const char* a : Actions()) ho::StopAnim(*this, a);
  for (const char* i : Idles()) ho::PlayLoop(*this, i);
}

void ho_fight::CreateNewObjects() {
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  for (int n = 1; n <= kSymbols; ++n) {
    start_items_.Restore(R(), Picture(n));
    // Close detaches the pictures of the shown list, so a restored one is attached to its hub
    // again, if both exist.
    if (R().scene().Exists(Picture(n)) && R().scene().Exists(kPictureHub)) O(Picture(n)).Attach(kPictureHub);
  }
}

}  // namespace game
