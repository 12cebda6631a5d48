#pragma once
// What the achievements and collectables rooms share: shown over a chapter, they take the heads-up
// widgets' input and fade the five that stand over the room; leaving, they give both back.
#include <array>
#include <initializer_list>
#include <string>

#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game::showcase {

// The widgets a showcase room fades out over a chapter and back in when it is left.
inline constexpr std::array<const char*, 5> kFaded = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
                                                      InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap,
                                                      InterfaceWidget_BtnMenu};
// The widgets whose input a showcase room gives back as it closes in a chapter.
inline constexpr std::array<const char*, 7> kInputBack = {
    InterfaceWidget_Achiev,   InterfaceWidget_Bonus,  InterfaceWidget_Inventory, InterfaceWidget_BtnHint,
    InterfaceWidget_BtnGuide, InterfaceWidget_BtnMap, InterfaceWidget_BtnMenu};
// The inventory's look, which keeps its own input apart from its widget's root.
inline constexpr const char* kInventoryLook = "int_inventory_impl";

template <class List>
void SetInput(GameModule& m, const List& ids, bool on) {
  if (auto* ui = m.R().modules().Get<interface>("interface"))
    for (const char* id : ids) ui->WidgetSetInput(id, on);
  if (m.R().scene().Exists(kInventoryLook)) m.R().O(kInventoryLook).SetInput(on);
}

inline void FadeWidgets(GameModule& m, bool visible) {
  if (auto* ui = m.R().modules().Get<interface>("interface"))
    for (const char* id : kFaded) ui->WidgetSetVisible(id, visible, true);
}

// Shown over a chapter, not from the extras room.
inline bool InChapter(const GameModule& m) { return !m.cmn().is_inmenunow; }

// The close over a chapter: the room's input, which a complex item closed on the way in may have
// left locked, and the heads-up widgets' input come back.
inline void GiveBackInput(GameModule& m) {
  m.cmn().Lock(0);
  SetInput(m, kInputBack, true);
}

// The exit: from the extras room back there; over a chapter back to the chapter's room (traced
// with `who` when none is recorded).
void Leave(GameModule& m, const std::string& who);

// A fade of an object's alpha from where it stands.
inline void FadeAlpha(rt::Obj o, double to, double seconds, int interp = 0) {
  const double from = o.Alpha();
  o.Animate(rt::Prop::Alpha, {{0, interp, {from}}, {seconds, interp, {to}}});
}

}  // namespace game::showcase
