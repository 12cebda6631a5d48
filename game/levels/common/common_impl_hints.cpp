// The hint engine: which step of the story can be taken at a place, and what to point at for it.
#include "game/levels/common/common_impl.h"

#include <memory>
#include "game/shared/common.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"

namespace game {

namespace {

constexpr const char* kComplexRoom = "int_complex_inv";

// The first entry of an exception list for the element; only the first one counts.
template <class T>
const T* FirstEntry(const std::vector<std::pair<std::string, T>>& list, const std::string& element) {
  for (const auto& [name, value] : list)
    if (name == element) return &value;
  return nullptr;
}

}  // namespace

const rt::Value* common_impl::HintProgress() const {
  common* c = Common();
  if (!c) return nullptr;
  // The flags' progress type; outside a chapter the saved one, if it names a known type.
  std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress")));
  if (type != "std" && type != "ext" && type != "secret") return nullptr;
  const rt::Value& tree = rt::At(rt::At(State(), "progress"), type);
  return tree.is_object() ? &tree : nullptr;
}

bool common_impl::HintElementDone(const std::string& element) const {
  const rt::Value* tree = HintProgress();
  return tree && rt::Num(rt::At(rt::At(*tree, element), "done")) != 0;
}

bool common_impl::HintPartnerDone(const std::string& element) const {
  // A name without a progress record (level data that breaks its own lists) is not done.
  const rt::Value* tree = HintProgress();
  return tree && progress_element::Done(rt::At(*tree, element));
}

bool common_impl::IsHintAvailable(const std::string& element) const {
  const GameData& g = game();
  const std::string* blocker = FirstEntry(g.progress_blockeduse, element);
  const bool unblocked = !blocker || HintPartnerDone(*blocker);
  if (common::GetObjectPrefix(element).value_or("") != "use") return unblocked;
  if (const int* parts = FirstEntry(g.progress_multyobj, element)) {
    const std::string subject = common::GetObjectName(element).value_or("");
    for (int k = 1; k <= *parts; ++k)
      if (!HintPartnerDone("get_" + subject + std::to_string(k))) return false;
    return unblocked;
  }
  const std::string* partner = FirstEntry(g.progress_multyuse, element);
  const std::string get = "get_" + common::GetObjectName(element).value_or("");
  return HintPartnerDone(partner ? *partner : get) && unblocked;
}

std::optional<std::string> common_impl::FindCurrentHintPlace(const std::string& place) const {
  const GameData& g = game();
  const std::string kind = common::GetObjectPrefix(place).value_or("");
  const bool by_zz = kind == "zz" || kind == "inv";
  auto candidate = [&](const std::string& e) -> const hint_record* {
    auto it = g.hint.find(e);
    if (it == g.hint.end() || (by_zz ? it->second.zz : it->second.room) != place) return nullptr;
    return HintElementDone(e) ? nullptr : &it->second;
  };
  // The first open step of the place decides, unless it is blocked: then the earliest use that
  // can already be done is offered.
  for (const std::string& e : g.progress_names) {
    if (!candidate(e)) continue;
    if (IsHintAvailable(e)) return e;
    break;
  }
  for (const std::string& e : g.progress_names)
    if (candidate(e) && common::GetObjectPrefix(e).value_or("") == "use" && IsHintAvailable(e)) return e;
  return std::nullopt;
}

std::optional<std::string> common_impl::NextStoryStep() const {
  const GameData& g = game();
  for (const std::string& e : g.progress_names)
    if (g.hint.count(e) && !HintElementDone(e)) return e;
  return std::nullopt;
}

void common_impl::CheckRoomState(const std::string& element, const std::string& here, bool scrolling) {
  auto it = game().hint.find(element);
  if (it == game().hint.end()) return;
  const hint_record& rec = it->second;
  if (here == rec.zz) {
    CheckHintType(element, scrolling);
  } else if (common::GetObjectPrefix(here).value_or("") == "zz") {
    HintShowPlace("obj_int_frame_subroom_button");
  } else {
    HintShowPlace(rec.zz_gate);
  }
}

void common_impl::CheckHintType(const std::string& element, bool scrolling) {
  auto it = game().hint.find(element);
  if (it == game().hint.end()) return;
  // A copy: showing the hint may run chapter code that rewrites the record.
  const hint_record rec = it->second;
  auto* ui = Mod<interface>("interface");
  const int orient = scrolling ? GetScrollSubroomOrient(rec.zz) : 0;
  // In a scrolling close-up a place scrolled away is reached through the frame's scroll button.
  auto scroll_button = [&](const std::string& place) {
    if (!scrolling) return false;
    std::optional<std::string> button = CheckScrollSubroomHintPos(rec.zz, orient, place);
    if (!button) return false;
    HintShowPlace(*button);
    return true;
  };
  auto reload = [&] {
    if (ui && !hold_hint_reload_) ui->ButtonHintReload(1);
  };
  // A hint that points at nothing (its place is gone) is not spent.
  if (rec.type == "get") {
    if (scroll_button(rec.get_obj)) return;
    if (HintShowPlace(rec.get_obj, element)) reload();
  } else if (rec.type == "use") {
    if (scroll_button(rec.use_place)) return;
    const bool item = common::GetObjectPrefix(rec.inv_obj).value_or("") == "inv";
    if (ui && item && ui->InventoryAutoHideGet()) {
      save_autohide = 1;
      autohide_off_by_hint_ = true;
      ui->InventoryAutoHideSet(false);
      ui->InventoryOpen();
    } else {
      // Auto-hide that an earlier hint turned off and has not yet turned back on still is owed.
      save_autohide = autohide_off_by_hint_ ? 1 : 0;
    }
    const bool bar_object = rec.inv_obj.size() >= 4 && rec.inv_obj.compare(0, 2, "in") == 0 && rec.inv_obj[3] == '_';
    if (bar_object) {
      HintShowAnim(rec.inv_obj);
      RestoreAutohideWithoutMarker(rec.inv_obj);
    } else {
      HintShowPlace(rec.inv_obj, "", true);
    }
    if (HintShowPlace(rec.use_place, element)) reload();
  } else if (rec.type == "click" || rec.type == "clk" || rec.type == "win") {
    if (scroll_button(rec.use_place)) return;
    if (HintShowPlace(rec.use_place, element)) reload();
  }
}

void common_impl::RestoreAutohideWithoutMarker(const std::string& item) {
  // The marker's end turns auto-hide back on. An item that is not in the bar gets no marker, so
  // the bar would stay open with auto-hide off for good: restore it after the marker's time.
  if (save_autohide != 1 || show_hint.items.count(item)) return;
  R().clock().After(kItemMarkerLife, Safe([this] {
                      if (save_autohide == 1) RestoreAutohide();
                    }));
}

// ------------------------------------------------------------------------------ hint button

namespace {

constexpr const char* kHintSound = "assets/levels/common/audio/aud_use_hint";
constexpr const char* kFrameClose = "obj_int_frame_subroom_button";
constexpr const char* kWindowClose = "btn_int_complex_inv_impl_close";

std::string KindOf(const std::string& name) { return common::GetObjectPrefix(name).value_or(""); }

ho_scene* SceneModule(rt::Runtime& rt, const std::string& scene) {
  return dynamic_cast<ho_scene*>(FindModule(rt, scene));
}

}  // namespace

void common_impl::MarkHoHint(const std::string& scene, const char* field) {
  common* c = Common();
  const std::string type = rt::Str(rt::At(State(), "currentprogress"));
  if (!c || (type != "std" && type != "ext" && type != "secret")) return;
  rt::Value* rec = c->ElementRecord(type, "win_" + common::GetObjectName(scene).value_or(""));
  if (rec && rec->is_object()) (*rec)[field] = 1;
}

void common_impl::ButtonHint_Click(bool hint_state) {
  auto* ui = Mod<interface>("interface");
  const int mode = GameMode();
  const bool allowed = mode < 2 || (mode == 3 && rt::Num(Custom("use_hint"), 1) == 1);
  if (!allowed || !hint_state) {
    if (ui) ui->DialogShow(allowed ? "str_hardcore_notready" : "str_hardcore_hint", 512, 384);
    return;
  }
  const std::string shown = GetCurrentRoom(R());
  if (KindOf(shown) == "ho") {
    const rt::Value& pairs = rt::At(rt::At(game().extra, common::GetObjectName(shown).value_or("")), "double_hint");
    const bool pair_hint = pairs.is_array() && !pairs.empty();
    // A pair hint with nothing left to point at (its objects no longer take input) is neither
    // spent nor counted as a hint used.
    std::vector<std::string> targets;
    if (pair_hint) {
      targets = HoDoubleHintTargets();
      if (targets.empty()) {
        R().trace().Line("[ common_impl ] hint: no object of the scene's pairs takes input; the hint is kept");
        return;
      }
    }
    PlayAudio("snd", kHintSound);
    HideComplexItem();
    // Nor is a panel's hint that finds nothing to point at, not even the scene's own next step
    // (or whose comets still show).
    const int marks = hint_marks_;
    auto panel_hint = std::make_shared<bool>(false);
    // Undone however the search ends, so that no later message reaches a finished press.
    struct Watch {
      common_impl& impl;
      uint64_t id;
      ~Watch() {
        impl.R().bus().Unsubscribe(id);
        impl.hold_hint_reload_ = false;
      }
    } watch{*this, R().bus().Subscribe(Command_Effect_ShowHoHint,
                                       [panel_hint](const std::string&, const rt::Value&) { *panel_hint = true; })};
    hold_hint_reload_ = true;
    if (pair_hint) {
      ShowHoPair(targets);
    } else if (ui) {
      ui->TaskPanelHoHintShow();
      auto* items = dynamic_cast<ItemPanelApi*>(R().modules().Get("int_itempanel"));
      if (items && !items->AlreadyHide()) ui->ItemPanelHoHintShow();
    }
    if (!pair_hint && !*panel_hint && hint_marks_ == marks) {
      R().trace().Line("[ common_impl ] hint: nothing to point at in " + shown + "; the hint is kept");
      return;
    }
    MarkHoHint(shown, "is_hint");
    MarkHoHint(shown, "clk_hint");
    if (ui) ui->ButtonHintReload(1);
    return;
  }

  PlayAudio("snd", kHintSound);
  const std::string zz = cmn().current_zz.value_or("");
  const std::string here = zz.empty() ? shown : zz;
  const bool scrolling =
      !zz.empty() && R().scene().Exists("obj_" + common::GetObjectName(zz).value_or("") + "_background");
  const std::optional<std::string> found = FindCurrentHintPlace(here);
  const std::string complex = ui ? ui->GetCurrentComplexInv() : "";
  auto has_zz = [this](const std::string& e) {
    auto it = game().hint.find(e);
    return it != game().hint.end() && !it->second.zz.empty();
  };

  if (found && complex.empty()) {
    if (has_zz(*found)) CheckRoomState(*found, here, scrolling);
    else CheckHintType(*found);
    return;
  }
  if (!complex.empty()) {
    if (std::optional<std::string> inside = FindCurrentHintPlace(complex)) {
      CheckHintType(*inside);
    } else if (found) {
      HintShowPlace(kWindowClose);
    } else if (std::optional<std::string> next = NextStoryStep()) {
      const hint_record rec = game().hint.at(*next);
      if (rec.room == kComplexRoom) {
        PointAtClosedComplexItem(rec);
      } else if (KindOf(here) == "rm" || KindOf(here) == "mg") {
        HideComplexItem();
        DialogHintShow(rec.room);
      }
    }
    return;
  }
  if (!zz.empty() && FindCurrentHintPlace(shown)) {
    HintShowPlace(kFrameClose);
    return;
  }

  const std::optional<std::string> next = NextStoryStep();
  if (!next) return;
  const hint_record rec = game().hint.at(*next);
  const std::string logical = Common() ? Common()->GetCurrentRoom() : "";
  if (logical == rec.room || zz == rec.zz || logical == rec.zz) {
    if (!rec.zz.empty()) CheckRoomState(*next, here);
    else if (here == rec.room) CheckHintType(*next);
    else if (KindOf(here) == "rm" || KindOf(here) == "mg") DialogHintShow(rec.room);
    else HintShowPlace(kFrameClose);
    HideComplexItem();
  } else if (rec.room == kComplexRoom) {
    PointAtClosedComplexItem(rec);
  } else if (show_hint.dialog.empty()) {
    show_hint.dialog = *next;
    DialogHintShow(rec.room);
    HideComplexItem();
  }
}

void common_impl::PointAtClosedComplexItem(const hint_record& rec) {
  if (auto* look = dynamic_cast<WidgetImpl*>(R().modules().Get("int_inventory_impl"))) look->ShowAnim("show");
  HintShowAnim(rec.zz_gate);
  HintShowPlace(rec.zz_gate);
}

void common_impl::DialogHintShow(const std::string& room) {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->DialogHintShow(room);
}

void common_impl::HoHint_NoObjects() {
  const std::string scene = GetCurrentRoom(R());
  ho_scene* module = SceneModule(R(), scene);
  if (!module) return;
  for (const std::string& e : module->ho_hint_progress_names) {
    if (cmn().IsEventDone(e)) continue;
    auto it = game().hint.find(e);
    if (it != game().hint.end() && !it->second.zz.empty()) CheckRoomState(e, scene);
    else CheckHintType(e);
    return;
  }
}

void common_impl::ShowHoPair(const std::vector<std::string>& targets) {
  if (!targets.empty()) HintShowPlace(targets[0]);
  if (targets.size() > 1) HintShowPlace(targets[1], "", true);
}

bool common_impl::HoDoubleHintShow() {
  const std::vector<std::string> targets = HoDoubleHintTargets();
  ShowHoPair(targets);
  return !targets.empty();
}

std::vector<std::string> common_impl::HoDoubleHintTargets() {
  const std::string scene = GetCurrentRoom(R());
  const rt::Value& pairs = rt::At(rt::At(game().extra, common::GetObjectName(scene).value_or("")), "double_hint");
  if (!pairs.is_array() || pairs.empty()) return {};
  auto object = [&](size_t i, size_t side) {
    const rt::Value& pair = pairs[i];
    return pair.is_array() && pair.size() > side ? rt::Str(pair[side]) : std::string();
  };
  ho_scene* module = SceneModule(R(), scene);
  if (module && !module->changed_name.empty() && !module->changed_name.front().empty()) {
    // An object turned up and not yet matched: only its partner is shown.
    const std::string& turned = module->changed_name.front();
    for (size_t i = 0; i < pairs.size(); ++i) {
      if (object(i, 0) == turned) return {object(i, 1)};
      if (object(i, 1) == turned) return {object(i, 0)};
    }
    return {};
  }
  auto takes_input = [this](const std::string& name) {
    return !name.empty() && R().scene().Exists(name) && O(name).Input();
  };
  const size_t n = pairs.size();
  const size_t start = static_cast<size_t>(R().random().Int(1, static_cast<int>(n))) - 1;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (start + k) % n;
    const std::string first = object(i, 0), second = object(i, 1);
    if (!takes_input(first) || !takes_input(second)) continue;
    if (second == first) return {first};
    return {first, second};
  }
  return {};
}

}  // namespace game
