#include "game/levels/level1/level1_room.h"

#include "game/interface/int_map_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"

namespace game {

bool level1_room::Done(const std::string& element) const { return cmn().IsEventDone(element); }

void level1_room::Sound(const std::string& name) {
  cmn().PlayAudio("snd", name.find('/') == std::string::npos ? audio_ + name : name);
}

void level1_room::DeleteAll(std::initializer_list<const char*> names) {
  for (const char* n : names) R().scene().Delete(n);
}

void level1_room::Fade(const std::string& obj, double from, double to, double secs, std::function<void()> end) {
  if (!R().scene().Exists(obj)) {
    if (end) end();
    return;
  }
  O(obj).Animate(rt::Prop::Alpha, {rt::Key{0, 0, {from}}, rt::Key{secs, 0, {to}}}, end ? Safe(end) : rt::Callback{});
}

void level1_room::PlayAnim(const std::string& obj, std::function<void()> end) {
  if (!R().scene().Exists(obj)) {
    R().trace().Line(std::string("[ ") + Name() + " ] no animation '" + obj + "'");
    if (end) end();
    return;
  }
  O(obj).SetAlpha(1);
  R().clock().PlaySequence(obj, "", false, end ? Safe(end) : rt::Callback{});
}

void level1_room::PlayVideo(const std::string& obj, std::function<void()> end) {
  if (!R().scene().Exists(obj)) {
    R().trace().Line(std::string("[ ") + Name() + " ] no video '" + obj + "'");
    if (end) end();
    return;
  }
  O(obj).SetAlpha(1);
  R().clock().VideoPlay(obj, false, end ? Safe(end) : rt::Callback{});
}

void level1_room::Subscribe(const std::string& key, std::function<void()> fn, const std::string& room) {
  cmn().AddSubscriber(key, Safe(std::move(fn)), room);
}

void level1_room::RegisterUse(const std::string& element, const std::string& room, std::function<void()> beg,
                              std::function<void()> inv, std::function<void()> end, const std::string& prefix,
                              const std::string& suffix) {
  const std::string key = prefix.empty() ? element : prefix;
  if (beg) Subscribe(element, beg, room);
  if (inv) Subscribe(element, inv, kInstant);
  if (end) Subscribe(element, end, room);
  if (inv) Subscribe(key + "_inv" + suffix, inv, room);
  if (beg) Subscribe(key + "_beg" + suffix, beg, room);
  if (end) Subscribe(key + "_end" + suffix, end, room);
}

void level1_room::Hint(const std::string& element, const std::string& type, const std::string& room,
                       const std::string& zz, const std::string& zz_gate, const std::string& get_obj,
                       const std::string& inv_obj, const std::string& use_place) {
  game().hint[element] = hint_record{type, room, zz, zz_gate, get_obj, inv_obj, use_place};
}

void level1_room::ItemAdd(const std::string& item, const std::string& from, std::function<void()> on_arrive) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(item, from, on_arrive ? Safe(on_arrive) : rt::Callback{});
}

void level1_room::ItemRemove(const std::string& item) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemRemove(item);
}

void level1_room::MapTask() {
  if (auto* map = Mod<int_map_impl>("int_map_impl")) map->DecreaseRoomTasks(room_);
}

void level1_room::MorphStatuette(int n) {
  const std::string a = "spr_col_" + std::to_string(n) + "_1", b = "spr_col_" + std::to_string(n) + "_2";
  if (!R().scene().Exists(a) || !R().scene().Exists(b)) return;
  O(a).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  O(b).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  O(b).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {5, 0, {0}}, {5.3, 0, {1}}, {10, 0, {1}}, {10.3, 0, {0}}});
  O(a).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {5, 0, {1}}, {5.3, 0, {0}}, {10, 0, {0}}, {10.3, 0, {1}}},
               Safe([this, n] {
                 if (cmn().IsCollectableAvailible(n)) MorphStatuette(n);
               }));
}

void level1_room::CloseZoom() {
  if (common* c = Common()) c->CloseSubRoom();
}

}  // namespace game
