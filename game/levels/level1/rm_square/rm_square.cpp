// The square itself: its hooks, the first visit and the first click, the statuette, the step
// patterns its close-ups share and the scene helpers.
#include "game/levels/level1/rm_square/rm_square.h"

#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/rm_square/audio/";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";

const char* const kHudWidgets[] = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                                   InterfaceWidget_BtnMenu, InterfaceWidget_BtnMap};

// The close-up gates that the first click binds, with the end point each passes.
struct GateRow {
  const char* gate;
  const char* zz;
  rt::Vec2 end;
};
const GateRow kGates[] = {{"gzz_square_showcase", "zz_showcase", {650, 320}},
                          {"gzz_square_statuepieces", "zz_statuepieces", {310, 330}},
                          {"gzz_square_gate", "zz_gate", {512, 330}},
                          {"gzz_square_squaregates", "zz_squaregates", {325, 285}},
                          {"gzz_square_car", "zz_car", {550, 384}},
                          {"gzz_square_cartrunk", "zz_cartrunk", {714, 380}}};
}  // namespace

void rm_square::Bind(rt::Bindings& b) {
  b.Add("clk_squarefirst", &rm_square::clk_squarefirst);
  b.Add("get_collectable", &rm_square::get_collectable);
  // car and trunk
  b.Add("get_carkey", &rm_square::get_carkey);
  b.Add("get_cosmeticsbag", &rm_square::get_cosmeticsbag);
  b.Add("get_strawberry", &rm_square::get_strawberry);
  b.Add("get_amuletcaduceus", &rm_square::get_amuletcaduceus);
  b.Add("use_medallionheart", &rm_square::use_medallionheart);
  b.Add("use_glovecompartmentkey", &rm_square::use_glovecompartmentkey);
  b.Add("use_carkey", &rm_square::use_carkey);
  b.Add("clk_medallionheart", &rm_square::clk_medallionheart);
  b.Add("clk_compartmentbutton", &rm_square::clk_compartmentbutton);
  b.Add("clk_carkey", &rm_square::clk_carkey);
  b.Add("touch_heart_bag", &rm_square::touch_heart_bag);
  b.Add("touch_compartment", &rm_square::touch_compartment);
  b.Add("touch_car_trunk", &rm_square::touch_car_trunk);
  // mail machine, showcase and gates
  b.Add("get_clip", &rm_square::get_clip);
  b.Add("get_jack", &rm_square::get_jack);
  b.Add("get_knife", &rm_square::get_knife);
  b.Add("use_coins", &rm_square::use_coins);
  b.Add("use_amulethouse", &rm_square::use_amulethouse);
  b.Add("use_amulettree", &rm_square::use_amulettree);
  b.Add("use_diamondring", &rm_square::use_diamondring);
  b.Add("use_lamp", &rm_square::use_lamp);
  b.Add("use_metalworkingsaw", &rm_square::use_metalworkingsaw);
  b.Add("use_gatekey", &rm_square::use_gatekey);
  b.Add("clk_suit", &rm_square::SceneClick<&rm_square::clk_suit>);
  b.Add("clk_oldlamp", &rm_square::SceneClick<&rm_square::clk_oldlamp>);
  b.Add("clk_gatekey", &rm_square::clk_gatekey);
  b.Add("show_newspaper_note", &rm_square::show_newspaper_note);
  b.Add("hide_note", &rm_square::hide_note);
  b.Add("touch_box_cover", &rm_square::touch_box_cover);
  b.Add("touch_cover_1", &rm_square::touch_cover_1);
  b.Add("touch_cover_2", &rm_square::touch_cover_2);
  b.Add("touch_glass_showcase", &rm_square::touch_glass_showcase);
  b.Add("touch_gate", &rm_square::touch_gate);
  b.Add("touch_square_gate", &rm_square::touch_square_gate);
  // statue
  b.Add("get_gatekey", &rm_square::get_gatekey);
  b.Add("get_button1", &rm_square::get_button1);
  b.Add("get_mosaic", &rm_square::get_mosaic);
  b.Add("use_wire", &rm_square::use_wire);
  b.Add("clk_openstatuedoor", &rm_square::SceneClick<&rm_square::clk_openstatuedoor>);
  b.Add("clk_unravelstatuenote1", &rm_square::clk_unravelstatuenote1);
  b.Add("open_statue_note", &rm_square::open_statue_note);
  b.Add("close_statue_note", &rm_square::close_statue_note);
  b.Add("touch_statue_mosaic", &rm_square::touch_statue_mosaic);
}

// ------------------------------------------------------------------------------ life

void rm_square::Init() {
  room_objname = kRoom;
  Init_Subroom();
  InitCar();
  InitMailmachine();
  InitStatue();

  cmn().AddSubscriber("clk_squarefirst", Safe([this] {
    Del({"obj_square_firstclick", "spr_square_back_2"});
    Input("obj_square_house_bbt");
    On("gzz_square_mailmachine");
    for (const char* name : {"spr_bonus_1", "spr_bonus_2", "obj_col_1"})
      if (R().scene().Exists(name)) O(name).SetInput(true).SetZ(95);
    for (const GateRow& row : kGates) {
      if (!R().scene().Exists(row.gate)) continue;
      const std::string sender = std::string(row.gate).substr(4), zz = row.zz;
      const rt::Vec2 end = row.end;
      O(row.gate).SetHandler(rt::InputEvent::Press, SafeHandler([this, sender](const rt::Pointer&) {
        cmn().GotoSubRoomMDown(sender);
      }));
      O(row.gate).SetHandler(rt::InputEvent::Release, SafeHandler([this, sender, zz, end](const rt::Pointer&) {
        cmn().GotoSubRoomMUp(sender, zz, end);
      }));
    }
  }), kRoom);
  cmn().AddSubscriber("beg_level1", Safe([this] {
    if (auto* map = Mod<MapRoomsApi>("int_map_impl")) map->OpenRoom(kRoom);
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(1);
  }));
}

void rm_square::Init_Subroom() {
  auto* sr = Mod<subroom>("subroom");
  if (!sr) return;
  subroom_table& car = sr->Define("zz_car");
  car.Open = Safe([this] {
    if (!Done("get_carkey")) cmn().TutorialShow("tutor_3", 0, 512, 220, {{-100, 200, 2.3}});
  });
  car.Close = Safe([this] { cmn().HideNote(0); });

  subroom_table& trunk = sr->Define("zz_cartrunk");
  trunk.PreOpen = Safe([this] {
    if (!TutorialMode()) cmn().SetEventDone("opn_cartrunk");
  });
  trunk.Open = Safe([this] { CartrunkOpen(); });
  trunk.Close = Safe([this] {
    if (Done("clk_carkey")) cmn().TutorialShow("tutor_5", 0, 350, 284, {{300, 140, -2.3}});
  });

  subroom_table& statue = sr->Define("zz_statuepieces");
  statue.Open = Safe([this] {
    if (!Done("use_wire")) cmn().PlayAudio("env", kStatueEnv);
    if (!Done("tutor_1")) {
      O("obj_tutorial_tutor_1").SetPos(-310, -330);
      cmn().TutorialShow("tutor_1", 0, 310, 330, {{0, -230, 0}});
    }
  });
  statue.PreClose = Safe([this] {
    if (Done("use_wire")) return;
    cmn().StopAllEnv(kEnv);
    cmn().PlayAudio("env", kEnv);
  });
  statue.Close = Safe([this] {
    cmn().HideNote(0);
    PointNoteHints();
  });
  std::weak_ptr<rt::Module> self = weak_from_this();
  statue.Scroll = [this, self](const std::string&) {
    if (self.lock()) PointNoteHints();
  };

  subroom_table& mail = sr->Define("zz_mailmachine");
  mail.Close = Safe([this] { cmn().HideNote(0); });

  subroom_table& showcase = sr->Define("zz_showcase");
  showcase.PreOpen = Safe([this] {
    if (!Done("opn_showcase")) cmn().Lock(1);
  });
  showcase.Open = Safe([this] { ShowcaseFirstOpening(); });
}

void rm_square::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  if (!Done("beg_level1")) {
    cmn().Lock(1);
    if (auto* ui = Mod<interface>("interface")) {
      for (const char* w : kHudWidgets) {
        ui->WidgetSetVisible(w, false);
        ui->WidgetSetInput(w, false);
      }
    }
    O(kRoom).SetColor(0, 0, 0);
  }
  if (cmn().IsCollectableAvailible(1)) AnimMorphObject();
}

void rm_square::Open() { opn_square(); }

void rm_square::get_collectable() { cmn().GetCollectable(1); }

void rm_square::hide_note() { cmn().HideNote(1); }

void rm_square::opn_square() {
  if (Done("beg_level1")) return;
  cmn().Lock(0);
  cmn().SetEventDone("beg_level1");
  cmn().CallEventHandler("beg_level1");
  cmn().PlayFullscreenVideo(
      "assets/levels/level1/rm_square/vid_intro", Safe([this] {
        O(kRoom).SetColor(1, 1, 1);
        if (auto* ui = Mod<interface>("interface")) {
          for (const char* w : kHudWidgets) {
            ui->WidgetSetVisible(w, true, true);
            ui->WidgetSetInput(w, true);
          }
        }
        cmn().ShowBbt("square_open");
        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
      }),
      std::string(kAudio) + "aud_intro_mus", std::string(kAudio) + "aud_intro_voc");
}

void rm_square::clk_squarefirst() {
  // One video: a second click while it plays is not a second first click.
  if (Done("clk_squarefirst") || first_click_running_) return;
  first_click_running_ = true;
  cmn().PlayFullscreenVideo("assets/levels/level1/rm_square/vid_conversion", Safe([this] {
                              first_click_running_ = false;
                              cmn().SetEventDone("clk_squarefirst");
                              cmn().CallEventHandler("clk_squarefirst");
                              cmn().ShowBbt("square_after_conversion_vid");
                              cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_4_mus");
                              cmn().TutorialShow("tutor_enable");
                            }),
                            std::string(kAudio) + "aud_conversion_mus");
}

void rm_square::AnimMorphObject() {
  const std::string a = "spr_col_1_1", b = "spr_col_1_2";
  if (!R().scene().Exists(a) || !R().scene().Exists(b)) return;
  O(a).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  O(b).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  // 5 s of the first look, 0.3 s cross-fade, 4.7 s of the second, 0.3 s back: 10.3 s a cycle.
  O(b).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {5, 0, {0}}, {5.3, 0, {1}}, {10, 0, {1}}, {10.3, 0, {0}}});
  O(a).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {5, 0, {1}}, {5.3, 0, {0}}, {10, 0, {0}}, {10.3, 0, {1}}},
               Safe([this] {
                 if (cmn().IsCollectableAvailible(1)) AnimMorphObject();
               }));
}

bool rm_square::TutorialMode() const {
  const int mode = static_cast<int>(rt::Num(rt::At(State(), "gamemode")));
  return mode == 0 || (mode == 3 && rt::Num(rt::At(rt::At(State(), "custom_gamemode"), "tutorial")) == 1);
}

// ------------------------------------------------------------------------------ step patterns

void rm_square::AddHint(const std::string& element, const std::string& type, const std::string& zz,
                        const std::string& object, const std::string& item) {
  hint_record h;
  h.type = type;
  h.room = kRoom;
  h.zz = zz;
  h.zz_gate = "gzz_square_" + zz.substr(3);
  if (type == "get") h.get_obj = object;
  else h.use_place = object;
  h.inv_obj = item;
  game().hint[element] = h;
}

void rm_square::AddTake(const std::string& element, const std::string& from, std::function<void()> room,
                        std::function<void()> instant_extra, bool complex) {
  const std::string item = "inv_" + element.substr(4);
  cmn().AddSubscriber(element, Safe([this, item, from, instant_extra, complex] {
    if (complex) {
      if (auto* impl = Mod<common_impl>("common_impl")) impl->InventoryComplexItemAdd(item, from);
    } else if (auto* ui = Mod<interface>("interface")) {
      ui->InventoryItemAdd(item, from);
    }
    if (instant_extra) instant_extra();
  }));
  cmn().AddSubscriber(element, Safe(std::move(room)), kRoom);
}

void rm_square::AddUse(const std::string& element, const std::string& place, std::function<void()> end,
                       std::vector<std::string> beg_deletes, std::function<void()> beg_extra) {
  const std::string item = "inv_" + element.substr(4);
  auto beg = Safe([this, place, beg_deletes, beg_extra] {
    R().scene().Delete(place);
    for (const std::string& n : beg_deletes) R().scene().Delete(n);
    if (beg_extra) beg_extra();
  });
  auto inv = Safe([this, item] {
    if (auto* ui = Mod<interface>("interface")) ui->InventoryItemRemove(item);
  });
  auto fin = Safe(std::move(end));
  cmn().AddSubscriber(element, beg, kRoom);
  cmn().AddSubscriber(element, inv);
  cmn().AddSubscriber(element, fin, kRoom);
  cmn().AddSubscriber(element + "_beg", beg, kRoom);
  cmn().AddSubscriber(element + "_inv", inv);
  cmn().AddSubscriber(element + "_end", fin, kRoom);
}

void rm_square::AddClick(const std::string& element, std::function<void()> room) {
  cmn().AddSubscriber(element, Safe(std::move(room)), kRoom);
}

void rm_square::Take(const std::string& element) {
  if (Done(element)) return;
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element);
  cmn().PlayAudio("snd", kTakeSound);
}

rm_square::DropAt rm_square::Dropped(const std::string& item, const std::string& zz, const std::string& place,
                                     bool condition) {
  const std::string gate = "gzz_square_" + zz.substr(3);
  if (Subroom().empty() && R().scene().Exists(gate) && O(gate).Active() && O(gate).Visible() &&
      cmn().ApplyObj(item, gate)) {
    cmn().GotoSubRoom(zz);
    return DropAt::Gate;
  }
  if (Subroom() == zz && R().scene().Exists(place) && condition && cmn().ApplyObj(item, place)) return DropAt::Place;
  cmn().WrongApply();
  return DropAt::Wrong;
}

void rm_square::UseAction(const std::string& element, const std::string& sound,
                          std::function<void(rt::Callback)> play, std::function<void()> after) {
  // A use already under way (a second drop during its animation) is not played twice.
  if (Done(element) || !running_.insert(element).second) return;
  cmn().CallEventHandler(element + "_inv");
  cmn().CallEventHandler(element + "_beg");
  cmn().Lock(1);
  if (!sound.empty()) Snd(sound);
  play(Safe([this, element, after] {
    running_.erase(element);
    cmn().Lock(0);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element + "_end");
    if (after) after();
  }));
}

void rm_square::ClickAction(const std::string& element, const std::string& sound,
                            std::function<void(rt::Callback)> play, std::function<void()> then) {
  if (Done(element) || !running_.insert(element).second) return;
  cmn().Lock(1);
  Snd(sound);
  play(Safe([this, element, then] {
    running_.erase(element);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element);
    then();
  }));
}

void rm_square::Touch(const std::string& sound, const std::string& bbt, const std::string& anim) {
  cmn().Lock(1);
  Snd(sound);
  cmn().ShowBbt(bbt);
  Sequence(anim, "", Safe([this] { cmn().Lock(0); }));
}

// ------------------------------------------------------------------------------ scene helpers

void rm_square::Fade(const std::string& obj, double from, double to, double seconds, rt::Callback done) {
  Keys(obj, rt::Prop::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}}, std::move(done));
}

void rm_square::Keys(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done) {
  if (!R().scene().Exists(obj)) {
    R().trace().Warn("[ rm_square ] no object '" + obj + "' to animate");
    if (done) done();
    return;
  }
  O(obj).Animate(prop, std::move(keys), std::move(done));
}

void rm_square::Sequence(const std::string& obj, const std::string& seq, rt::Callback done) {
  if (!R().scene().Exists(obj)) {
    R().trace().Warn("[ rm_square ] no frame animation '" + obj + "' to play");
    if (done) done();
    return;
  }
  R().clock().PlaySequence(obj, seq, false, std::move(done));
}

void rm_square::Snd(const std::string& name) {
  cmn().PlayAudio("snd", name.find('/') == std::string::npos ? std::string(kAudio) + name : name);
}

void rm_square::Del(std::initializer_list<const char*> names) {
  for (const char* n : names) R().scene().Delete(n);
}

void rm_square::Alpha(const std::string& obj, double a) {
  if (R().scene().Exists(obj)) O(obj).StopAnim(rt::Prop::Alpha).SetAlpha(a);
}

void rm_square::Input(const std::string& obj, bool on) {
  if (R().scene().Exists(obj)) O(obj).SetInput(on);
}

void rm_square::On(const std::string& obj) {
  if (R().scene().Exists(obj)) O(obj).SetVisible(true).SetActive(true).SetInput(true);
}

void rm_square::Off(const std::string& obj) {
  if (R().scene().Exists(obj)) O(obj).SetActive(false).SetVisible(false);
}

bool rm_square::Done(const std::string& element) const { return cmn().IsEventDone(element); }

std::string rm_square::Subroom() const {
  common* c = Common();
  return c ? c->GetCurrentSubRoom() : std::string();
}

void rm_square::CloseSubRoom() {
  if (common* c = Common()) c->CloseSubRoom();
}

void rm_square::LightGate(const std::string& focus) {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().GrmEventLightOn(focus);
}

}  // namespace game
