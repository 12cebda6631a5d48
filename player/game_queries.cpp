#include "player/game_queries.h"

#include <string>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "runtime/value.h"

namespace player {
namespace {

// The items in the bar in order, each "shown" or "scrolled out" of its window, one a line.
std::string InventoryAnswer(rt::Runtime& r) {
  const auto* bar = r.modules().Get<game::int_inventory>("int_inventory");
  if (!bar) return "no inventory";
  const auto& items = bar->Objects();
  if (items.empty()) return "empty";
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    const int at = static_cast<int>(i);
    const bool shown = at >= bar->WindowStart() && at < bar->WindowStart() + bar->WindowSize();
    text += (i ? "\n" : "") + items[i].name + (shown ? " shown" : " scrolled out");
  }
  return text;
}

// Puts an item into the bar as a room hands it out, for a prepared save whose room is not there to
// replay its take: a complex item stays one that opens on its click.
std::string GiveAnswer(rt::Runtime& r, const std::string& item) {
  auto* bar = r.modules().Get<game::int_inventory>("int_inventory");
  auto* ui = r.modules().Get<game::interface>("interface");
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  if (!bar || !ui || !impl) return "no inventory";
  if (item.rfind("inv_", 0) != 0 || !r.scene().Exists(item)) return "no item " + item;
  for (const auto& e : bar->Objects())
    if (e.name == item) return "already in the bar";
  if (r.scene().Exists("inv_complex_" + item.substr(4))) impl->InventoryComplexItemAdd(item, "");
  else ui->InventoryItemAdd(item);
  return "given";
}

// The chapter's global task: its number, the text id and the text ("(no text)" when the string
// tables lack it).
std::string TaskAnswer(rt::Runtime& r) {
  const auto task = rt::ReadInt(rt::At(r.State(), "global_task_first"));
  if (!task) return "none";
  const std::string id = "str_global_task_" + std::to_string(*task);
  return std::to_string(*task) + " " + id + (r.strings().Has(id) ? ": " + r.strings().Get(id) : " (no text)");
}

// Whether anything of the object shows: it and every parent above it have some alpha.
bool Opaque(const rt::Scene& scene, const rt::Object& o) {
  for (const rt::Object* at = &o; at; at = at->parent.empty() ? nullptr : scene.Find(at->parent))
    if (at->alpha <= 0) return false;
  return true;
}

// The texts a player reads now: the black bar's line and every dialog text drawn, each as
// "NAME [STRING_ID]: TEXT" ("NAME STRING_ID (no text)" when the tables lack the id), one a line.
std::string TextsAnswer(rt::Runtime& r) {
  const rt::Scene& scene = r.scene();
  std::string text;
  for (const rt::Object* o : scene.DrawOrder()) {
    if (o->kind != rt::Kind::Text) continue;
    const bool bar = o->name == game::int_blackbartext::kText;
    if (!bar && o->name.find("dialog") == std::string::npos) continue;
    if (!scene.EffectivelyVisible(o->name) || !Opaque(scene, *o)) continue;
    // The text as shown: a string id's text is looked up as it is drawn.
    const std::string shown = rt::Str(scene.GetProp(o->name, "text"));
    if (shown.empty()) continue;
    const bool untranslated = !o->extra().string_id.empty() && !r.strings().Has(o->extra().string_id);
    text += (text.empty() ? "" : "\n") + o->name + (o->extra().string_id.empty() ? "" : " " + o->extra().string_id) +
            (untranslated ? " (no text)" : ": " + shown);
  }
  return text.empty() ? "none" : text;
}

}  // namespace

void InstallGameQueries(Player& p) {
  p.SetRoomQuery([&p] { return game::GetCurrentRoom(p.runtime()); });
  p.SetGameQuery("inventory", [&p] { return InventoryAnswer(p.runtime()); });
  p.SetGameQuery("task", [&p] { return TaskAnswer(p.runtime()); });
  p.SetGameQuery("texts", [&p] { return TextsAnswer(p.runtime()); });
  p.SetGameCommand("give", [&p](const std::string& item) { return GiveAnswer(p.runtime(), item); });
}

}  // namespace player
