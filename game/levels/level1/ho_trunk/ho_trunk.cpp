/*
 * Runs a search for listed items, beside three things that react to a touch without being finds.
 * Init registers the win and rucksack reactions and snapshots the items, their panel pictures and
 * their shadows; PreOpen uses those snapshots only in a replay, then builds the panel from the
 * item table. A press on an item passes through ItemPressed to ItemFound, which checks it against
 * the same table and reports it. The zipper works once and is recorded as an event, while the ball
 * and the kettle share React and can be touched again.
 */
#include "game/levels/level1/ho_trunk/ho_trunk.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/ho_trunk/audio/";
constexpr const char* kZipperZone = "obj_trunk_zipper_touch";
constexpr const char* kZipperAnim = "anm_trunk_zipper_touch";
constexpr const char* kNote = "spr_trunk_note";
constexpr const char* kPhoto = "obj_trunk_photo";
constexpr const char* kRucksack = "clk_openrucksack";
constexpr const char* kTutorial = "tutor_6";
// The frame of the zipper animation that shows the rucksack open.
constexpr int kRucksackOpenFrame = 60;
}  // namespace

// The flag marks items whose shadow is a separate sprite: mug has spr_trunk_mug_sh, radio has
// none. PreOpen hands the rows to the panel in this order.
const std::vector<ho_trunk::Row>& ho_trunk::Rows() {
  static const std::vector<Row> kRows = {{"radio", false}, {"binoculars", false}, {"flashlight", true},
                                         {"mug", true},    {"hacksaw", true},     {"apple", true},
                                         {"shoe", false},  {"spoon", true},       {"compass", true},
                                         {"flint", true},  {"shovel", false},     {"flask", false}};
  return kRows;
}

void ho_trunk::Bind(rt::Bindings& b) {
  // Bound to ItemPressed, which turns the pressed object into an item name; ItemFound itself takes
  // that name.
  b.Add("ItemFound", &ho_trunk::ItemPressed);
  b.Add("touch_ball", &ho_trunk::touch_ball);
  b.Add("touch_kettle", &ho_trunk::touch_kettle);
  b.Add("touch_zipper", &ho_trunk::touch_zipper);
  b.Add("CloseNote", &ho_trunk::CloseNote);
}

// ------------------------------------------------------------------------------ life

void ho_trunk::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  if (game().relations) (*game().relations)[kRoom]["exitroom"] = kExitRoom;
  game().hint[kElement] = hint_record{"win", kExitRoom, kRoom, "gho_square_trunk", "", "", ""};

  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kReward, kWinPicture);
                        // The square's part of the win, although the trunk is still shown.
                        R().scene().Delete("gho_square_trunk");
                        R().scene().Delete("spr_square_ho_trunk_stuff");
                      }));
  // Shadows are objects of their own, so the recorded finds are walked to remove the shadow of
  // each item found earlier.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventStart(kElement)) return;
                        if (auto* impl = Mod<common_impl>("common_impl")) impl->ProcessHoStart("trunk", false);
                        common* c = Common();
                        const rt::Value* rec =
                            c && prg().current ? c->ElementRecord(*prg().current, kElement) : nullptr;
                        const rt::Value& found = rec ? rt::At(*rec, "found") : rt::Null();
                        if (!found.is_array()) return;
                        for (const rt::Value& f : found) {
                          const std::string object = rt::Str(rt::At(f, "object"));
                          // The record holds scene names, so spr_trunk_mug gives spr_trunk_mug_sh.
                          // An empty name is skipped, as it would leave only the suffix.
                          if (!object.empty()) R().scene().Delete(object + "_sh");
                        }
                      }),
                      kRoom);
  // Sets the opened state outright, so the result is the same whether or not the zipper animation
  // has just played.
  cmn().AddSubscriber(kRucksack, Safe([this] {
                        O(kZipperAnim).SetFrame(kRucksackOpenFrame);
                        O(kPhoto).SetInput(true);
                        R().scene().Delete(kZipperZone);
                      }));

  // One flag per row in table order, 1 for a separate shadow; the first four rows give 0, 0, 1, 1.
  // Clearing first keeps a repeated Init from growing the list.
  tasks_sh.clear();
  for (const Row& row : Rows()) tasks_sh.push_back(row.shadow ? 1 : 0);
  for (const Row& row : Rows()) {
    start_.Take(R(), SceneObject(row.item));
    start_items_.Take(R(), PanelPicture(row.item));
    if (row.shadow) start_sh_.Take(R(), Shadow(row.item));
  }
}

void ho_trunk::PreOpen() {
  const bool replay = ho::InReplay(*this);
  if (!replay) {
    ho::ChapterOpen(*this, kRoom, kExitRoom, kEnv);
  } else {
    // The items must be back before the panel below is built, since its entries refer to them by
    // scene name.
    CreateNewObjects();
    ho::ReplayHintButton(*this, true);
    // The zipper takes no presses in a replay, so the rucksack event is left as chapter play
    // recorded it.
    O(kZipperZone).SetInput(false);
    ho::BindReplayGate(*this, kExitGate);
  }
  cmn().PlayAudio("mus", ho::kHoMusic, true);
  // Skipped once the win event has started, so a scene entered again midway is not set up from the
  // beginning.
  if (!cmn().IsEventStart(kElement)) cmn().InitHo("trunk");

  auto* impl = Mod<interface_impl>("interface_impl");
  // Without the interface module neither the panel nor the completion dialog is shown.
  if (!impl) return;
  rt::Value panel = rt::Value::array();
  for (const Row& row : Rows()) impl->ItemPanelItemAdd(panel, row.item, 0, SceneObject(row.item));
  if (!cmn().IsEventDone(kElement)) {
    impl->ItemPanelShow(panel);
  } else if (auto* services = Mod<common_impl>("common_impl")) {
    // A won scene entered again goes straight to its completion.
    services->DialogHo_Show();
  }
}

// The tutorial belongs to chapter play only.
void ho_trunk::Open() {
  if (ho::InReplay(*this)) return;
  cmn().TutorialShow(kTutorial, 0, 512, 450, {TutorialArrow{0, 120, 3.14}});
}

void ho_trunk::PreClose() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ItemPanelHide();
  ho::SceneClose(*this, kExitGate);
}

// A note may still be open when the player leaves. This path passes 0, where a press on the note
// passes 1.
void ho_trunk::Close() { cmn().HideNote(0); }

void ho_trunk::CloseNote() { cmn().HideNote(1); }

void ho_trunk::HoComplete() { ho::SceneComplete(*this, kRoom, kExitGate); }

// ------------------------------------------------------------------------------ finds

void ho_trunk::ItemPressed(const rt::Pointer& p) { ItemFound(rt::Str(O(p.object).Data("item"))); }

void ho_trunk::ItemFound(const std::string& item) {
  bool known = false;
  for (const Row& row : Rows()) known = known || item == row.item;
  if (!known) {
    R().trace().Line("[ ho_trunk ] ItemFound: no item '" + item + "' in the trunk");
    return;
  }
  const std::string object = SceneObject(item);
  // An item already taken out of the scene is ignored, so it is not reported twice.
  if (!R().scene().Exists(object)) return;
  R().scene().Delete(Shadow(item));
  // Input goes off before the find is reported, so a second press on the same item does not count
  // again.
  O(object).SetInput(false);
  cmn().HoItemFind(object, 1);
}

// ------------------------------------------------------------------------------ reactive objects

void ho_trunk::React(const std::string& zone, const std::string& anim, const std::string& sound) {
  // Plays one animation and sound per touch. The zone is deaf until the animation ends, so quick
  // presses cannot start it over.
  if (!R().scene().Exists(zone)) return;
  O(zone).SetInput(false);
  R().clock().PlaySequence(anim, "", false, Safe([this, zone] {
                             // The zone is looked up again because it may have been removed while
                             // the animation ran.
                             if (R().scene().Exists(zone)) O(zone).SetInput(true);
                           }));
  cmn().PlayAudio("snd", std::string(kAudio) + sound);
}

void ho_trunk::touch_ball() { React("obj_trunk_ball_touch", "anm_trunk_ball_touch", "aud_clk_ball"); }
void ho_trunk::touch_kettle() { React("obj_trunk_kettle_touch", "anm_trunk_kettle_touch", "aud_clk_kettle"); }

void ho_trunk::touch_zipper() {
  // Done at once: the rucksack stays open even when the game ends during the animation.
  if (cmn().IsEventDone(kRucksack)) return;
  cmn().SetEventDone(kRucksack);
  O(kZipperZone).SetInput(false);
  // When the animation ends, the room is unlocked and the note shown; then the rucksack subscriber
  // from Init fixes the open frame, enables the photo and deletes the zone.
  R().clock().PlaySequence(kZipperAnim, "", false, Safe([this] {
                             cmn().Lock(0);
                             cmn().ShowNote(kNote);
                             cmn().CallEventHandler(kRucksack);
                           }));
  // Holds the room until the callback above unlocks it, so nothing else there can be pressed while
  // the rucksack opens.
  cmn().Lock(1, LockOption::Room);
  cmn().PlayAudio("snd", std::string(kAudio) + "aud_clk_bag");
}

// ------------------------------------------------------------------------------ replay

void ho_trunk::CreateNewObjects() {
  // Covers items, shadows and panel pictures only. The zipper, the photo and the note are in none
  // of the snapshots, so a replay does not rebuild them.
  start_.RestoreAll(R());
  start_sh_.RestoreMissing(R());
  start_items_.RestoreMissing(R());
}

}  // namespace game
