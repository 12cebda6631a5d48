/*
 * Draws the chapter map from two sources: the shared rows in game().map_rooms and the saved
 * progress in State(). CreateRooms comes first; opening, blocking and counting rooms then change
 * the rows and the press handlers. ShowAnim turns both sources into marks, so a row changed while
 * the map is open gets its new mark at the next opening. A press on an open location goes through
 * ClkMapRoom, which closes the map before it starts the journey. Both fades report their end to
 * int_map under the event id they were given.
 */
#include "game/interface/int_map_impl.h"

#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/interface/int_map.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kOpenSound = "assets/levels/common/audio/aud_mapopen";
constexpr const char* kCloseSound = "assets/levels/common/audio/aud_map_close";
constexpr const char* kLevels[] = {"level1", "level2", "level3", "level4"};
constexpr const char* kLegend[] = {"text_int_map_all_task_fulfilled", "spr_int_map_all_task_fulfilled",
                                   "text_int_map_task_to_fulfill",    "spr_int_map_task_to_fulfill",
                                   "text_int_map_collectibles",       "spr_int_map_collectibles"};
// The hover handlers compute their times from the 0.1 above normal size, so a change here needs
// the same change there.
constexpr double kHoverScale = 1.1;
}  // namespace

// ------------------------------------------------------------------------------ look protocol

void int_map_impl::Init() {
  SetConstants({.DIRECTION = 0});
  // Forgetting the marked room makes the next PlaceMarker attach the marker even if the player is
  // in the same room as before.
  marker_room_.clear();
  diary_open_ = false;
  // Each chapter's picture, with its locations, hangs under the look only in its own level.
  for (const char* level : kLevels) {
    const std::string picture = std::string(kBack) + "_" + level;
    if (R().scene().Exists(picture)) R().scene().Detach(picture);
  }
  O(kBack).SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { CloseLd(); }));
}

void int_map_impl::Bind(rt::Bindings& b) {
  b.Add("CloseLd", &int_map_impl::CloseLd);
  b.Add("ShowDiary", &int_map_impl::ShowDiary);
  b.Add("MouseEnterBack", &int_map_impl::MouseEnterBack);
  b.Add("MouseLeaveBack", &int_map_impl::MouseLeaveBack);
  b.Add("MouseClkBtnDiary", &int_map_impl::ArrowClick);
  b.Add("MouseEnterBtnDiary", &int_map_impl::ArrowEnter);
  b.Add("MouseLeaveBtnDiary", &int_map_impl::ArrowLeave);
}

void int_map_impl::ShowAnim(const std::string& event_id) {
  auto* impl = Mod<common_impl>("common_impl");
  if (impl) impl->is_in_map = 1;
  if (auto* ui = Mod<interface>("interface")) ui->AddIntToList(int_map::kRoot);
  if (auto* gi = Mod<interface_impl>("interface_impl")) gi->DialogHintHide();

  const int task = rt::ReadInt(rt::At(State(), "global_task_first")).value_or(0);
  if (task > 0) {
    O(kGlobalTask).SetStringId("str_global_task_" + std::to_string(task));
  } else {
    O(kGlobalTask).SetStringId("").SetText("");
  }

  O(int_map::kRoot).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {SHOW_ANIM_TIME, 0, {1}}}, Safe([this, event_id] {
                              if (auto* map = Mod<int_map>(int_map::kRoot)) map->EventAnimEnd(event_id);
                            }));
  cmn().PlayAudio("snd", kOpenSound);

  PlaceMarker();
  StartDiaryGlow();
  const bool marks = ShowsProgressMarks();
  for (const char* legend : kLegend) O(legend).SetAlpha(marks ? 1 : 0);
  MarkRooms(marks);
}

void int_map_impl::HideAnim(const std::string& event_id) {
  if (auto* ui = Mod<interface>("interface")) {
    ui->RemoveIntFromList(int_map::kRoot);
    // A location's tooltip goes with the map: its leave will not come once the look is gone.
    ui->PopupHide();
  }
  // Cleared as the fade out begins. ClkMapRoom wants a 1 here, so a location pressed on the
  // vanishing map starts no journey.
  if (auto* impl = Mod<common_impl>("common_impl")) impl->is_in_map = 0;
  cmn().PlayAudio("snd", kCloseSound);
  O(int_map::kRoot).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {SHOW_ANIM_TIME, 0, {0}}}, Safe([this, event_id] {
                              if (auto* map = Mod<int_map>(int_map::kRoot)) map->EventAnimEnd(event_id);
                            }));
}

// ------------------------------------------------------------------------------ opening

bool int_map_impl::ShowsProgressMarks() const {
  // Modes 1 and 2 hide the marks, mode 3 hides them when its tasks setting is 0, and other values,
  // including a missing mode read as 0, show them.
  const int mode = rt::ReadInt(rt::At(State(), "gamemode")).value_or(0);
  if (mode == 1 || mode == 2) return false;
  if (mode == 3 && rt::Num(rt::At(rt::At(State(), "custom_gamemode"), "tasks"), 1) == 0) return false;
  return true;
}

void int_map_impl::PlaceMarker() {
  const bool prince = rt::Str(rt::At(State(), "currentprogress")) == "ext";
  O(kHere).SetPicture(prince ? kPrince : kHeroine);
  common* c = Common();
  if (!c) return;
  const auto& rows = game().map_rooms;
  // Inside a scene or a mini-game off the map the marker stands where the player came from.
  std::string room = c->GetCurrentRoom();
  if (!rows.count(room)) room = c->GetPrevRoom();
  // An unchanged room needs no new attachment. If neither the current nor the previous room is on
  // the map, the marker stays where it was.
  if (!rows.count(room) || room == marker_room_) return;
  if (!R().scene().Exists(Holder(room))) return;
  O(kHere).Attach(Holder(room)).SetVisible(true);
  // Recorded only after the attach, so a room whose holder is not in the scene is tried again at
  // the next opening.
  marker_room_ = room;
}

void int_map_impl::MarkRooms(bool marks) {
  auto* impl = Mod<common_impl>("common_impl");
  const rt::Value& found = rt::At(State(), "collect_found");
  for (const auto& [room, row] : game().map_rooms) {
    const std::string picture = Picture(room);
    O(picture).SetAlpha(row[kOpen] == 0 ? 0.25 : 1);

    const rt::Value& entry = rt::At(found, room);
    // Without a table of finds every room counts as complete. With one, a row of 3 needs an entry
    // of exactly 3; a missing entry leaves the room incomplete.
    const bool all_found = !found.is_object() || (entry.is_number() && rt::Num(entry) == row[kCollect]);
    const bool collect = row[kOpen] != 0 && !all_found && row[kCollect] != 0 && marks;
    O(picture + "_collect").SetAlpha(collect ? 1 : 0);

    // The order decides between states that overlap: closed beats blocked, blocked beats done. The
    // unknown and blocked marks appear even when progress marks are off; a done room then falls
    // through to the last case and shows nothing.
    const char* mark = kMarkTask;
    double alpha = 1;
    if (row[kOpen] == 0) {
      mark = kMarkUnknown;
    } else if (row[kBlocked] == 1) {
      mark = kMarkBlocked;
    } else if (row[kDone] == 1 && marks) {
      mark = kMarkDone;
    } else if (!(marks && impl && impl->FindCurrentHintPlace(room))) {
      alpha = 0;
    }
    O(picture + "_task").SetPicture(mark).SetAlpha(alpha);
  }
}

// ------------------------------------------------------------------------------ rows

std::array<int, 5>* int_map_impl::Row(const std::string& room, const char* op) {
  // Looks up with find because indexing would add the unknown room to the map. The pointer leads
  // into the shared row, so callers change it in place and must check for null.
  auto& rows = game().map_rooms;
  auto it = rows.find(room);
  if (it != rows.end()) return &it->second;
  R().trace().Warn(std::string("[ int_map_impl ] ") + op + ": '" + room + "' is no room of the map");
  return nullptr;
}

// Must run before OpenRoom: it gives every location the closed-room answer, which would replace
// the travel handler of a room already opened.
void int_map_impl::CreateRooms(const std::string& level) {
  const std::string picture = std::string(kBack) + "_" + level;
  if (R().scene().Exists(picture)) O(picture).Attach(kLook);
  else R().trace().Warn("[ int_map_impl ] CreateRooms: no map picture '" + picture + "'");
  for (const auto& [room, row] : game().map_rooms) {
    (void)row;
    const std::string loc = Picture(room);
    O(loc).SetHandler(rt::InputEvent::Press,
                      SafeHandler([this](const rt::Pointer&) { cmn().ShowBbt("wrong_map_clk"); }));
  }
}

// Opening also lifts a block, since it clears kBlocked and binds the press that BlockRoom removed.
void int_map_impl::OpenRoom(const std::string& room) {
  std::array<int, 5>* row = Row(room, "OpenRoom");
  if (!row) return;
  (*row)[kOpen] = 1;
  (*row)[kBlocked] = 0;
  const std::string loc = Picture(room);
  O(loc).SetHandler(rt::InputEvent::Press, SafeHandler([this, room](const rt::Pointer&) { ClkMapRoom(room); }));
  O(loc).SetHandler(rt::InputEvent::Enter, SafeHandler([this, room](const rt::Pointer&) { MouseEnterMapIcon(room); }));
  O(loc).SetHandler(rt::InputEvent::Leave, SafeHandler([this, room](const rt::Pointer&) { MouseLeaveMapIcon(room); }));
  O(loc).SetAlpha(1);
  O(loc + "_icon").SetAlpha(1);
}

void int_map_impl::BlockRoom(const std::string& room) {
  std::array<int, 5>* row = Row(room, "BlockRoom");
  if (!row) return;
  (*row)[kBlocked] = 1;
  // Only the press goes; the hover handlers stay, and kOpen keeps its value.
  O(Picture(room)).ClearHandler(rt::InputEvent::Press);
}

void int_map_impl::DecreaseRoomTasks(const std::string& room) {
  std::array<int, 5>* row = Row(room, "DecreaseRoomTasks");
  if (!row) return;
  (*row)[kTasks] -= 1;
  // Done is set on the step to exactly 0, as in 2, 1, 0, and stays set if further calls take the
  // count below zero.
  if ((*row)[kTasks] == 0 && (*row)[kDone] == 0) (*row)[kDone] = 1;
}

void int_map_impl::AddRoomCollectible(const std::string& room) {
  if (!Row(room, "AddRoomCollectible")) return;
  rt::Value& found = State()["collect_found"];
  // MarkRooms treats a missing table as everything found, so finds are counted only where a table
  // exists. A room's first find starts from 0.
  if (!found.is_object()) return;
  found[room] = rt::ReadInt(rt::At(found, room)).value_or(0) + 1;
}

// ------------------------------------------------------------------------------ presses and hover

void int_map_impl::ClkMapRoom(const std::string& room) {
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl || impl->is_in_map != 1) return;
  common* c = Common();
  if (!c) return;
  // (The map opens only between changes; one started under it by the game closes it.)
  if (JourneyRefused(R(), "[ int_map_impl ] no journey to " + room)) return;
  const std::string current = c->GetCurrentRoom();
  // In a mini-game outside map_rooms, a press on the room the player came from ends after CloseLd,
  // while a press on another open room travels there.
  const bool off_map = !game().map_rooms.count(current);
  CloseLd();
  // From a scene or a mini-game off the map, the marked location is the way back: it only closes.
  if (off_map && room == c->GetPrevRoom()) return;
  if (room != current) cmn().GotoRoom(room);
}

void int_map_impl::CloseLd() {
  O(int_map::kRoot).SetInput(false);
  if (auto* map = Mod<int_map>(int_map::kRoot)) map->Close();
}

void int_map_impl::MouseEnterMapIcon(const std::string& room) {
  R().input().SetCursor(cursor::CURSOR_HAND);
  const std::string focus = Picture(room) + "_focus";
  FocusFadeAtFullSpeed(R(), focus, true, MOUSE_OVER_ANIM_TIME);
  const double s = O(Holder(room)).Scale().x;
  // Time follows the distance left, so a hover that interrupts a shrink keeps the same pace: scale
  // 1 takes 0.3 s, 1.05 takes 0.15 s, and anything above 1.1 is set at once.
  const double time = (0.1 - (s - 1)) * 10 * MOUSE_OVER_ANIM_TIME;
  for (const std::string& o : {focus, Holder(room)}) {
    if (time <= 0) O(o).StopAnim(rt::Prop::Scale).SetScale(kHoverScale, kHoverScale);
    else O(o).Animate(rt::Prop::Scale, {{0, 2, {s, s}}, {time, 2, {kHoverScale, kHoverScale}}});
  }
  if (auto* ui = Mod<interface>("interface")) ui->PopupShow("pop_" + common::GetObjectName(room).value_or(room));
}

void int_map_impl::MouseLeaveMapIcon(const std::string& room) {
  if (auto* ui = Mod<interface>("interface")) ui->PopupHide();
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  const std::string focus = Picture(room) + "_focus";
  FocusFadeAtFullSpeed(R(), focus, false, MOUSE_OVER_ANIM_TIME);
  const double s = O(Holder(room)).Scale().x;
  // The way back by the same rule: 1.1 takes 0.3 s, 1.05 takes 0.15 s, 1 or less is set at once.
  const double time = (s - 1) * 10 * MOUSE_OVER_ANIM_TIME;
  for (const std::string& o : {focus, Holder(room)}) {
    if (time <= 0) O(o).StopAnim(rt::Prop::Scale).SetScale(1, 1);
    else O(o).Animate(rt::Prop::Scale, {{0, 1, {s, s}}, {time, 1, {1, 1}}});
  }
}

void int_map_impl::FadeFocus(const std::string& focus, bool in) {
  R().input().SetCursor(in ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  FocusFadeAtFullSpeed(R(), focus, in, MOUSE_OVER_ANIM_TIME);
}

void int_map_impl::MouseEnterBack() { FadeFocus(kBtnBackFocus, true); }
void int_map_impl::MouseLeaveBack() { FadeFocus(kBtnBackFocus, false); }

}  // namespace game
