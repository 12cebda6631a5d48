// The subscriber queue's operations, room navigation, close-ups and object names.
#include <algorithm>
#include <array>

#include "game/levels/common/common_impl.h"
#include "game/shared/chapter_end.h"
#include "game/shared/common.h"
#include "game/shared/drag_cut.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"

namespace game {

// ------------------------------------------------------------------------------ queue

void common::InitSubscribers() {
  Cmn_().subscribers.clear();
  Cmn_().event_queue.Clear();
  Cmn_().queue_ready = true;
}

void common::AddSubscriber(const std::string& key, std::function<void()> func, const std::string& room) {
  Cmn_().AddSubscriber(key, std::move(func), room);
}

void common::AddSubscribersToQueue(const std::string& key) { Cmn_().AddSubscribersToQueue(key); }

void common::CallRoomEventHandlers(const std::string& room) { Cmn_().ExecuteQueue(room); }

void common::CallEventHandler(const std::string& key, std::optional<std::string> room) {
  Cmn_().CallEventHandler(key, std::move(room));
}

// ------------------------------------------------------------------------------ navigation

namespace {
// A touch tooltip shown over the scene goes with any change of place.
void HidePortPopup(common_impl* impl, interface* iface) {
  if (!impl || !impl->Port().active_popup) return;
  impl->Port().active_popup = false;
  if (iface) iface->PopupHide();
}
}  // namespace

void common::GotoRoom(const std::string& room_name, int need_fade, bool dontsave) {
  CutDrag(R());
  // The close-up goes with the room it covers: nothing of it follows the player.
  if (subroom* s = Subroom(); s && !s->GetStaying().empty()) CloseSubRoom();
  const std::string shown = game::GetCurrentRoom(R());
  if (!Cmn_().is_inmenunow && !dontsave) {
    prev_room_ = GetObjectPrefix(shown).value_or("") == "zz" ? current_room_ : shown;
    current_room_ = room_name;
    const std::string type = rt::Str(rt::At(State(), "currentprogress"));
    if (!type.empty()) ProgressCommonMutable(type)["currentroom"] = room_name;
    CallRoomEventHandlers(room_name);
  }
  interface* iface = Interface();
  if (iface) iface->CheaterUpdateRoom(room_name);

  common_impl* impl = Impl();
  if (impl) {
    impl->Port().GrmLightOn(room_name);
    impl->Port().VideoResizeInRoom(room_name);
  }
  R().bus().Send(rt::msg::kZoomReset);
  if (impl) impl->Port().Scale(1, room_name);
  HidePortPopup(impl, iface);

  if (impl) impl->GotoRoom(room_name, need_fade, dontsave);
  if (auto* r = Room()) r->Switch(room_name);
}

void common::GotoStartRoom(const std::string& start_room) {
  const std::string type = rt::Str(rt::At(State(), "currentprogress"));
  std::string saved = rt::Str(rt::At(ProgressCommon(type), "currentroom"));
  // A saved room that the level does not hold would leave the player nowhere.
  const auto& rooms = Game_().room_names;
  if (!saved.empty() && std::find(rooms.begin(), rooms.end(), saved) == rooms.end()) {
    R().trace().Line("[ common ] saved room '" + saved + "' is not a room of this level");
    saved.clear();
  }
  // A chapter whose last step is done (by a cheat step, say) plays its end again: saved anywhere
  // else it would stand there for good with nothing left to do.
  if (ChapterFinished(*this) && saved != ChapterEndRoom(*this)) {
    saved = ChapterEndRoom(*this);
    R().trace().Line("[ common ] the chapter's last step is done: its end plays in " + saved);
  }
  GotoRoom(saved.empty() ? start_room : saved, 0);
}

void common::GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start, std::optional<rt::Vec2> end) {
  CutDrag(R());
  rt::Vec2 end_point{512, 384};
  if (auto it = Game_().zz_end_pos.find(zz); it != Game_().zz_end_pos.end()) end_point = it->second;
  else if (end) end_point = *end;

  const std::string shown = game::GetCurrentRoom(R());
  if (GetObjectPrefix(shown).value_or("") == "zz") prev_subroom_ = shown;

  // The close-up frame reads it while the close-up opens.
  Cmn_().current_zz = zz;
  interface* iface = Interface();
  if (iface) iface->CheaterUpdateSubroom(zz);

  const rt::Vec2 start_point = start ? *start : R().input().PointerInScene();

  common_impl* impl = Impl();
  R().bus().Send(rt::msg::kZoomReset);
  if (impl) {
    impl->Port().TapDown(0.5);
    impl->Port().Scale(0);
  }
  HidePortPopup(impl, iface);
  if (impl) impl->GotoSubRoom(zz, start, end);

  subroom* s = Subroom();
  bool taken = s && s->Open(zz, start_point, end_point);
  // A request the manager ignores leaves the open close-up as it was; one that is going away
  // is not current any more, or the room below would refuse every drop once it has gone.
  if (!taken) {
    const std::string staying = s ? s->GetStaying() : "";
    Cmn_().current_zz = staying.empty() ? std::nullopt : std::optional<std::string>(staying);
  }
}

void common::CloseSubRoom() {
  CutDrag(R());
  common_impl* impl = Impl();
  if (impl) {
    impl->Port().TapDown(0.5);
    impl->Port().Scale(1);
  }
  HidePortPopup(impl, Interface());
  if (auto* s = Subroom()) s->Close();
  Cmn_().current_zz.reset();
}

// ------------------------------------------------------------------------------ names and utilities

std::optional<std::string> common::GetObjectName(const std::string& name) {
  auto pos = name.find('_');
  if (pos == std::string::npos) return std::nullopt;
  return name.substr(pos + 1);
}

std::optional<std::string> common::GetObjectPrefix(const std::string& name) {
  auto pos = name.find('_');
  if (pos == std::string::npos) return std::nullopt;
  return name.substr(0, pos);
}

rt::Value common::GetObjParamsForSet(const std::string& object) const {
  if (!R().scene().Exists(object)) return rt::Value();
  static const char* const kProps[] = {"x",       "y",       "z",       "alpha", "visible", "active",    "input",
                                       "picture", "scale_x", "scale_y", "angle", "text",    "string_id", "frame"};
  rt::Value out = rt::Value::object();
  for (const char* p : kProps) {
    rt::Value v = R().scene().GetProp(object, p);
    if (!v.is_null()) out[p] = v;
  }
  return out;
}

void common::LogTrace(int level, const std::string& text) const {
  static const std::array<const char*, 5> kTags = {"[ cmn.UNKNOWN ]", "[ cmn.INFO ]   ", "[ cmn.MESSAGE ]",
                                                   "[ cmn.WARNING ]", "[ cmn.ERROR ]  "};
  if (!logging_ || level < 1 || level > 5 || level == 2) return;
  R().trace().Line(std::string(kTags[level - 1]) + " || " + text);
}

bool common::ApplyObj(const std::string& dragged, const std::string& target) const {
  // A drag cut short lands on nothing, however near its target the piece was taken.
  if (DragCut(R())) return false;
  const std::string within = IsInSubRoom() ? GetCurrentSubRoom() : game::GetCurrentRoom(R());
  return R().input().ApplyObject(dragged, target, within);
}

}  // namespace game
