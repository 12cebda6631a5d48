#pragma once
// A runtime with the interface loaded, and stand-in widgets that write every call they get to the
// trace ("fake <module> <call>"), so tests can read what the facade forwarded and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/registry.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "runtime/runtime.h"
#include "tests/game/data_options.h"

namespace interface_test {

// Cuts the zeros std::to_string pads with: 0.25 becomes "0.250000" and then "0.25", while 10
// becomes "10.000000", "10." and then "10". The decimal point stops the cut, so a whole number
// keeps its own zeros. Bools print as 1 and 0, and anything beyond six decimals is lost.
inline std::string Num(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

class Fake : public game::CustomWidget {
 public:
  using WidgetCore::Init;
  void Init(double z) override { Note("Init " + Num(z)); }
  void Destroy() override { Note("Destroy"); }

 protected:
  void Note(const std::string& call) const { R().trace().Line("fake " + Name() + " " + call); }
};

// A widget whose API is a plain Show and Hide (task header, info and reset buttons).
template <class Api>
class FakeShowHide : public Fake, public Api {
 public:
  void Show() override { Note("Show"); }
  void Hide() override { Note("Hide"); }
};
using FakeTaskHeader = FakeShowHide<game::TaskHeaderApi>;
using FakeInfo = FakeShowHide<game::ButtonInfoApi>;
using FakeReset = FakeShowHide<game::ButtonResetApi>;

// Three toast panels whose busy flags the test sets; what a name does is the test's own.
class FakeToastPanels : public Fake, public game::AchievApi {
 public:
  // Numbers go through Num, so panel 2 is written as "2" and not as "2.000000".
  void HideAnim(const std::string& event, int panel) override { Note("HideAnim " + event + " " + Num(panel)); }
  void AchMouseEnter(int panel, bool tutor) override { Note("AchMouseEnter " + Num(panel) + " " + Num(tutor)); }
  void AchMouseLeave(int panel, bool tutor) override { Note("AchMouseLeave " + Num(panel) + " " + Num(tutor)); }
  void AchMouseEnterSet(int panel) override { Note("AchMouseEnterSet " + Num(panel)); }
  // Panels count from 1. Anything outside 1 to 3 is reported as not busy, and the range test comes
  // first, so the array is never read out of bounds.
  bool IsPanelBusy(int panel) const override { return panel >= 1 && panel <= 3 && busy[panel - 1]; }
  void GotoAchievements() override { Note("GotoAchievements"); }
  void GotoCollectable() override { Note("GotoCollectable"); }
  bool busy[3] = {false, false, false};
};

// Besides the trace it remembers the auto-hide setting, because the facade reads that back.
class FakeInventory : public Fake, public game::InventoryApi {
 public:
  void ShowObject(const std::string& item) override { Note("ShowObject " + item); }
  void Show(bool over) override { Note("Show " + Num(over)); }
  // A missing argument is written as "none", so a test can tell it from an explicit false, which
  // is written as 0.
  void Hide(std::optional<bool> over) override { Note("Hide " + (over ? Num(*over) : "none")); }
  // The force flag is recorded but has no effect on the stored value.
  void SetAutohide(bool on, bool force) override {
    autohide = on;
    Note("SetAutohide " + Num(on) + " " + Num(force));
  }
  bool GetAutohide() const override { return autohide; }
  // The object name is quoted so that an empty one still shows, as ''. A given callback runs at
  // once, after the line is written, so whatever it traces comes later; an empty callback is
  // skipped.
  void AddObject(const std::string& item, const std::string& object, rt::Callback fn) override {
    Note("AddObject " + item + " from '" + object + "'");
    if (fn) fn();
  }
  void DeleteObject(const std::string& item) override { Note("DeleteObject " + item); }
  void ShowForTaskHeader() override { Note("ShowForTaskHeader"); }
  void HideForTaskHeader() override { Note("HideForTaskHeader"); }
  // Starts on; a test that needs an open bar has to switch it off.
  bool autohide = true;
};

class FakeLock : public Fake, public game::ButtonLockApi {
 public:
  void SetLock(bool on) override { Note("SetLock " + Num(on)); }
};

class FakeTaskPanel : public Fake, public game::TaskPanelApi {
 public:
  // The rows are copied into shown before the line is written, so a test can look at the whole
  // records and not just their text.
  void Show(const std::vector<game::TaskRecord>& tasks, bool header, bool stage) override {
    shown = tasks;
    Note("Show " + Rows(tasks) + " " + Num(header) + " " + Num(stage));
  }
  void ShowForTaskHeader(const std::vector<game::TaskRecord>& tasks) override {
    shown = tasks;
    Note("ShowForTaskHeader " + Rows(tasks));
  }
  void CompleteTask(const std::string& id, const std::string& object) override {
    Note("CompleteTask " + id + " " + object);
  }
  // "id:count[*]" per row, * for a marked one.
  static std::string Rows(const std::vector<game::TaskRecord>& tasks) {
    // A coin row with count 2 and a marked lamp row with count 1 give "coin:2,lamp:1*". An empty
    // list gives an empty string.
    std::string out;
    for (const auto& t : tasks) out += (out.empty() ? "" : ",") + t.name + ":" + Num(t.count) + (t.marked ? "*" : "");
    return out;
  }
  // Holds the rows of the latest Show or ShowForTaskHeader; hiding the panel does not clear it.
  std::vector<game::TaskRecord> shown;
  void Hide(bool header) override { Note("Hide " + Num(header)); }
  void HideForTaskHeader() override { Note("HideForTaskHeader"); }
  void ShowHoHint() override {
    Note("ShowHoHint");
    // A panel that finds a task to point at asks for the hint's effect.
    if (points_at_task) R().bus().Send(game::Command_Effect_ShowHoHint, {{"hint", rt::Value::array()}});
  }
  // Off by default, so a hint request is recorded without sending the effect command.
  bool points_at_task = false;
  void SetTaskMark(const std::string& id, int mark) override { Note("SetTaskMark " + id + " " + Num(mark)); }
};

class FakeItemPanel : public Fake, public game::ItemPanelApi {
 public:
  // The list is kept because HoItems hands it back to the facade. A test may also fill ho_items
  // directly and skip this call.
  void Show(const rt::Value& items, bool stage) override {
    ho_items = items;
    Note("Show " + Num(items.size()) + " " + Num(stage));
  }
  void Hide() override { Note("Hide"); }
  void DeleteObject(const std::string& item) override { Note("DeleteObject " + item); }
  // Returns a reference to the stored list, so a later Show or a direct change is seen through it.
  const rt::Value& HoItems() const override { return ho_items; }
  bool AlreadyHide() const override { return already_hide; }
  void ShowHoHint() override { Note("ShowHoHint"); }
  // Just records the attempt: this panel completes no scene by itself, whatever is left in its
  // list.
  void TryCompleteHo() override { Note("TryCompleteHo"); }
  rt::Value ho_items = rt::Value::array();
  bool already_hide = false;
};

// The looks do not derive from Fake and so have no Note. They write their lines by hand and must
// keep the same "fake <module> <call>" form, or Calls() would leave them out.
class FakeTaskPanelLook : public game::WidgetImpl, public game::TaskPanelLookApi {
 public:
  // The question is traced too, which lets a test see that the doors were checked and where in the
  // order of calls.
  bool IsAllPanelDoorsItmUsed(const std::string& room) const override {
    R().trace().Line("fake " + Name() + " IsAllPanelDoorsItmUsed " + room);
    return doors_used;
  }
  bool doors_used = false;
};

class FakeItemPanelLook : public game::WidgetImpl, public game::ItemPanelLookApi {
 public:
  // Nothing is animated; the line keeps all four arguments, with use_items as 1 or 0.
  void HoItemContourFindAnim(const std::string& object, const std::string& item, int countdown,
                             bool use_items) override {
    R().trace().Line("fake " + Name() + " HoItemContourFindAnim " + object + " " + item + " " + Num(countdown) + " " +
                     Num(use_items));
  }
  void HoItemColorFindAnim(const std::string& object, const std::string& item, int item_num, int countdown) override {
    R().trace().Line("fake " + Name() + " HoItemColorFindAnim " + object + " " + item + " " + Num(item_num) + " " +
                     Num(countdown));
  }
};

// Reloads the way the skip button does: the full time is its recharge of 10 s times the
// multiplier, and the reload timer runs the share of it still to go.
class FakeSkip : public Fake, public game::ButtonSkipApi {
 public:
  void Show() override { Note("Show"); }
  void Hide() override { Note("Hide"); }
  // With share 0.5 and multiplier 2 the full time is 10 * 2 = 20 s and the timer runs for 10 s.
  // The timer object is created on the first reload and started again on later ones, so repeated
  // reloads do not pile up timers.
  void Reload(double share, double mult) override {
    Note("Reload " + Num(share) + " " + Num(mult));
    const double full = kRecharge * mult;
    SetReloadTimeFull(full);
    if (!R().scene().Exists(kReloadTimer)) R().scene().Create(kReloadTimer, "", rt::Kind::Timer);
    O(kReloadTimer).TimerStart(share * full);
  }
  static constexpr double kRecharge = 10;
};

class FakeHint : public Fake, public game::ButtonHintApi {
 public:
  void Show() override { Note("Show"); }
  void Hide() override { Note("Hide"); }
  void Reload(double share) override { Note("Reload " + Num(share)); }
  // A fixed share that tests can look for wherever the hint's time is passed on or saved.
  double GetTime() const override { return 0.25; }
};

class FakeDialog : public Fake, public game::DialogApi {
 public:
  // The extra parameters are ignored, so a test cannot check them through the trace.
  void Show(const std::string& text, double x, double y, const rt::Value&) override {
    Note("Show " + text + " " + Num(x) + " " + Num(y));
  }
  void Hide(const rt::Value&) override { Note("Hide"); }
};

class FakeVideo : public Fake, public game::DialogVideoApi {
 public:
  void Show(const std::string& video, int block, rt::Callback, double delay) override {
    Note("Show " + video + " " + Num(block) + " " + Num(delay));
  }
  void Hide() override { Note("Hide"); }
  // The text argument is left out of the line; what can be checked is the parameter value.
  void ShowSubtitle(const std::string&, const rt::Value& p) override { Note("ShowSubtitle " + p.dump()); }
  void HideSubtitle() override { Note("HideSubtitle"); }
  void SkipClick() override { Note("SkipClick"); }
};

class FakeDialogHo : public Fake, public game::DialogHoApi {
 public:
  void Show(const std::string& won) override { Note("Show " + won); }
  void MouseDown() override { Note("MouseDown"); }
};

class FakeComplexInv : public Fake, public game::ComplexInvApi {
 public:
  void Show(const std::string& item) override { Note("Show " + item); }
  void Hide() override { Note("Hide"); }
  bool IsOnScreen() const override { return on_screen; }
  // The name is fixed, whatever item was shown last and whether or not on_screen is set.
  std::string GetCurrentName() const override { return "inv_complex_box"; }
  bool on_screen = false;
};

class FakeTutorial : public Fake, public game::TutorialApi {
 public:
  // Leaves no line, unlike GetTutorialActive, so polling it does not disturb the expected calls.
  bool IsActive() const override { return active; }
  // Written as the text, the block flag, "x,y" and the arrows as JSON.
  void Show(const std::string& text, bool block, rt::Vec2 pos, const rt::Value& arrows) override {
    Note("Show " + text + " " + Num(block) + " " + Num(pos.x) + "," + Num(pos.y) + " " + arrows.dump());
  }
  void Hide() override { Note("Hide"); }
  void ForceShowEnd() override { Note("ForceShowEnd"); }
  void ForceHideEnd() override { Note("ForceHideEnd"); }
  bool GetTutorialActive() override {
    Note("GetTutorialActive");
    return active;
  }
  void MouseDown(const std::string& id) override { Note("MouseDown " + id); }
  // Show and Hide leave this alone; a test that needs an active tutorial sets it.
  bool active = false;
};

class FakeGuide : public Fake, public game::StrategyGuideApi {
 public:
  void Show(int page) override { Note("Show " + std::to_string(page)); }
  void Hide() override { Note("Hide"); }
  bool isActive() const override { return active; }
  // Not touched by Show or Hide either, so the test decides whether the guide counts as open.
  bool active = false;
};

class FakeMap : public Fake, public game::MapApi {
 public:
  void Show() override { Note("Show"); }
  void Close() override { Note("Close"); }
};

// A look whose constants come from its scene object's data ("direction", "position", grid keys).
class FakeLook : public game::WidgetImpl {
 public:
  // A key that is absent or not a number leaves its constant unset instead of making it 0, so a
  // test can tell a missing value from a real zero. The line is written after the constants are in
  // place.
  void Init() override {
    auto read = [this](const char* key) -> std::optional<double> {
      const rt::Value v = O(Name()).Data(key);
      if (v.is_number()) return v.get<double>();
      return std::nullopt;
    };
    SetConstants({.DIRECTION = read("direction"), .POSITION = read("position")});
    R().trace().Line("fake " + Name() + " Init");
  }
  void WideScreenUpdate() override { R().trace().Line("fake " + Name() + " WideScreenUpdate"); }
};

// The factory makes a new T each time it runs, so state that a test set on one instance does not
// carry over to another.
template <class T>
void RegisterFake(rt::ModuleRegistry& reg, const std::string& path, const std::string& name) {
  reg.Register(path, name, [] { return std::make_shared<T>(); });
}

using game_data::Opts;

// The interface alone, loaded the way the core's start-up loads it.
class UiTest : public ::testing::Test {
 protected:
  // The game's modules are registered first, so stand-ins that a test registers in its SetUp
  // take the place of the real widgets.
  UiTest() : rt(Opts()) { game::RegisterModules(rt.modules()); }
  void SetUp() override {
    ui = dynamic_cast<game::interface*>(rt.modules().Load(game::interface::kPath));
    ASSERT_NE(ui, nullptr);
    ui->Init();
  }

  // Calls written by the stand-ins since the last look, in order.
  std::vector<std::string> Calls() {
    // Taking the new lines also consumes them, including those without the "fake " prefix, so a
    // test that needs other trace lines must read them before calling this.
    std::vector<std::string> out;
    for (const auto& line : rt.trace().TakeNew())
      if (line.rfind("fake ", 0) == 0) out.push_back(line.substr(5));
    return out;
  }
  rt::Obj O(const std::string& name) { return rt.O(name); }

  // Holds the module registry and the scene, so pointers taken from it must not be used once the
  // fixture is gone.
  rt::Runtime rt;
  // Borrowed from the runtime's modules and never deleted here; null until SetUp has run.
  game::interface* ui = nullptr;
};

}  // namespace interface_test
