/*
 * Runs a hidden-object scene from one fixed item table. Init takes snapshots of the objects that
 * finds remove. PreOpen then either opens the story visit or rebuilds the scene from those
 * snapshots for a replay, and fills the item panel. A press goes through ItemPressed to ItemFound,
 * which checks it before the shared find code counts it. Story progress sits in the saved record
 * of the win element, which Load checks unless a replay runs. A scene entered already won shows no
 * panel; PreOpen leaves a flag that Open passes on to the waiting completion.
 */
#include "game/levels/level4/ho_carriage/ho_carriage.h"

#include <set>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

// The order here is the order on the panel and in tasks_sh. The flag decides whether Init looks
// for a shadow to snapshot, so a row with a shadow object needs true or a replay cannot bring that
// shadow back.
const std::vector<ho_carriage::Row>& ho_carriage::Rows() {
  static const std::vector<Row> kRows = {{"comb", true},   {"lamp", false},       {"axe", true},     {"gloves", false},
                                         {"crown", false}, {"brush", false},      {"feather", true}, {"pincenez", true},
                                         {"armor", true},  {"binoculars", false}, {"sword", false},  {"fan", false},
                                         {"dagger", false}};
  return kRows;
}

void ho_carriage::Bind(rt::Bindings& b) { b.Add("ItemFound", &ho_carriage::ItemPressed); }

// ------------------------------------------------------------------------------ life

void ho_carriage::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  complete_on_open_ = false;
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, kRoomGate, "", "", ""};

  // Both handlers hang on the same element, so each asks first for the state it serves: this one
  // for the win, the next for the start.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kReward, kWinPicture);
                        // The scene cannot be entered again.
                        R().scene().Delete(kRoomGate);
                      }));
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart(kName, false);
                      }),
                      kRoom);

  // Cleared first, so that a second Init still leaves one entry per row.
  tasks_sh.clear();
  for (const Row& row : Rows()) tasks_sh.push_back(row.shadow ? 1 : 0);
  for (const Row& row : Rows()) {
    start_.Take(R(), SceneObject(row.item));
    start_items_.Take(R(), PanelPicture(row.item));
    if (row.shadow) start_sh_.Take(R(), Shadow(row.item));
  }
}

void ho_carriage::Load() {
  if (!ho::InReplay(*this)) CheckRecord();
}

// A record already won is left alone, since a full list of finds is right there. Otherwise one bad
// entry discards all finds.
void ho_carriage::CheckRecord() {
  common* c = Common();
  rt::Value* rec = c && prg().current ? c->ElementRecord(*prg().current, kElement) : nullptr;
  if (!rec || !rec->is_object() || cmn().IsEventDone(kElement)) return;
  const rt::Value& found = rt::At(*rec, "found");
  // No list at all counts as no finds yet. With thirteen rows, up to 12 finds can stand without a
  // win; 13 would leave nothing to click and no win to come.
  bool sound = found.is_null() || (found.is_array() && found.size() < Rows().size());
  std::set<std::string> seen;
  for (size_t k = 0; sound && k < found.size(); ++k) {
    const std::string item = rt::Str(rt::At(found[k], "item"));
    bool known = false;
    for (const Row& row : Rows())
      known = known || (item == PanelPicture(row.item) && rt::Str(rt::At(found[k], "object")) == SceneObject(row.item));
    // Both names of an entry must belong to the same row: "itm_carriage_comb" with
    // "spr_carriage_comb" passes, with "spr_carriage_axe" it does not. The insert fails for an
    // item seen before, which ends the loop as unsound.
    sound = known && seen.insert(item).second;
  }
  if (sound) return;
  R().trace().Line("[ ho_carriage ] saved finds of win_carriage do not agree; the scene starts over");
  (*rec)["start"] = 0;
  (*rec)["found"] = rt::Value::array();
  (*rec)["unmark"] = rt::Value::object();
}

void ho_carriage::PreOpen() {
  complete_on_open_ = false;
  if (!ho::InReplay(*this)) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    // The objects must be back before the panel is filled below, because its entries refer to them
    // by name.
    CreateNewObjects();
    ho::ReplayHintButton(*this, true);
    ho::BindReplayGate(*this, kExitGate);
  }
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // Only a scene not yet started is set up here; one left halfway keeps its start.
  if (!cmn().IsEventStart(kElement)) cmn().InitHo(kName);

  auto* impl = Mod<interface_impl>("interface_impl");
  if (!impl) return;
  // The list skips the items found; the first seven of the rest can be clicked.
  rt::Value panel = rt::Value::array();
  for (const Row& row : Rows()) impl->ItemPanelItemAdd(panel, row.item, 0, SceneObject(row.item));
  if (!cmn().IsEventDone(kElement)) {
    impl->ItemPanelShow(panel);
  } else {
    // Won before the scene was last left: the completion waits until the way in has ended, so
    // that the dialog's way out is not asked for during this change.
    complete_on_open_ = true;
  }
}

void ho_carriage::Open() { ho::ShowWaitingCompletion(*this, complete_on_open_); }

// The flag is dropped so that a completion still waiting cannot carry over into the next visit.
void ho_carriage::PreClose() {
  complete_on_open_ = false;
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ItemPanelHide();
  ho::SceneClose(*this, kExitGate);
}

void ho_carriage::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ finds

void ho_carriage::ItemPressed(const rt::Pointer& p) { ItemFound(rt::Str(O(p.object).Data("item"))); }

void ho_carriage::ItemFound(const std::string& item) {
  bool known = false;
  for (const Row& row : Rows()) known = known || item == row.item;
  const std::string object = SceneObject(item);
  // Only an item on the panel (its object takes input) is found, and only once.
  if (!known || !R().scene().Exists(object) || !O(object).Input()) {
    R().trace().Line("[ ho_carriage ] ItemFound: '" + item + "' is not to find now");
    return;
  }
  // Called for every item found, with or without a shadow in its row.
  R().scene().Delete(Shadow(item));
  cmn().HoItemFind(object, 1);
}

// ------------------------------------------------------------------------------ replay

void ho_carriage::CreateNewObjects() {
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  // A missing picture comes back under the scene's item hub, where the snapshot found it.
  start_items_.RestoreMissing(R());
}

}  // namespace game
