// Start-up of the game half: the per-level table, the jump keys, the cursors, the defaults, the
// core's dialog entries, and the hooks the core calls around rooms and close-ups.
#include "game/levels/common/common_impl.h"

#include <utility>

#include "game/interface/int_dialog_hint.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/cheater_ios/cheater_ios.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/progress_records.h"

namespace game {

namespace {

// Each row becomes one CursorLoad call in Init, its three fields passed on unchanged. Reordering
// or inserting rows shifts the ids of the cursors after them.
struct CursorEntry {
  const char* name;
  const char* path;
  int system_index;
};
// In the order that gives each cursor its id.
constexpr CursorEntry kCursors[] = {
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
    {"CURSOR_UP", "assets/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
    {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
    {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
};

// A dialog entry of the game half: Open only.
class OpenOnlyDialog : public Dialog {
 public:
  // The callback is taken by value and moved, so the dialog owns its own copy.
  explicit OpenOnlyDialog(std::function<void()> open) : open_(std::move(open)) {}
  // The name and the position are ignored; an entry built with an empty function opens nothing
  // instead of throwing.
  void Open(const std::string&, std::optional<rt::Vec2>) override {
    if (open_) open_();
  }
  bool HasButtonMouseDown() const override { return false; }

 private:
  std::function<void()> open_;
};

}  // namespace

// The order matters: the game-mode names must be set before the core's controls are bound, and the
// cursor count is zeroed before the cursors load. Without the core it returns at once and
// impl_bound is left untouched.
void common_impl::Init() {
  common* c = Common();
  if (!c) return;
  // BindCoreDialogControls walks this list at the end of the start-up to name the mode check
  // boxes, so "casual" leads to "dialog_gamemode_casual_check".
  cmn().gamemode_types = {"casual", "advanced", "hardcore", "custom"};
  c->NewGame();
  is_in_map = 0;
  // Init runs at every level start, so the count goes back to 0 before the table is loaded again.
  c->cursors_count = 0;
  for (const CursorEntry& e : kCursors) c->CursorLoad(e.name, e.path, e.system_index);
  // Key 1 gets "level1", and so on up to key 4 with "level4".
  for (int key = 1; key <= 4; ++key) c->SetCheaterKeyF(key, "level" + std::to_string(key));
  LevelDefaults();
  HintInit();
  animtime = 0.3;
  if (auto* options = c->dialog().As<dialog_options>("options")) options->slider_width = 210;

  // The callbacks capture this instance, and the module is loaded anew at every level start, so
  // the entries are added again each time.
  c->dialog().Add("custom", std::make_unique<OpenOnlyDialog>(Safe([this] { DialogCustomOpen(); })));
  c->dialog().Add("help", std::make_unique<OpenOnlyDialog>(Safe([this] { DialogHelpOpen(); })));
  // The message box keeps its own class and gains just one named action; if the entry is not a
  // dialog_common, nothing is set.
  if (auto* box = c->dialog().As<dialog_common>("common"))
    box->SetAction("ThxPlaying", Safe([this] { DialogCommonThxPlaying(); }));
  BindCoreDialogControls();
  // The custom-mode window is drawn only while the window stack shows it.
  if (R().scene().Exists("wnd_dialog_custom") && O("wnd_dialog_custom").Parent() != "int_window_hub")
    R().scene().Detach("wnd_dialog_custom");

  // The shared video, the note backdrop and the dialog bar are attached only while they are used.
  for (const char* shared : {kVideoObject, kNoteBack, kDialogBar})
    if (R().scene().Exists(shared) && O(shared).Parent() == rt::Scene::kLevel) R().scene().Detach(shared);

  if (R().device().IsMobile()) {
    // These rows lose drawing, activity and input together, so a hidden row cannot catch a touch.
    for (const char* row : {"dialog_options_fullscreen", "dialog_options_widescreen", "dialog_options_cursor"})
      O(row).SetVisible(false).SetActive(false).SetInput(false);
    O("spr_dialog_addprofile").SetY(R().device().platform == "ios" ? -200 : -120);
  }
  // The touch layer is set up: a cheater build that asks for it gets the touch-screen cheat window.
  if (R().config().cheater && R().config().cheat_window)
    if (auto* window = dynamic_cast<cheater_ios*>(R().modules().Load(cheater_ios::kPath))) window->Init();
  // Set last, so the flag turns true only after all the steps above have run.
  cmn().impl_bound = true;
}

void common_impl::BindCoreDialogControls() {
  // The core's dialog windows load before the game half: their game-half handlers are bound here.
  rt::Scene& scene = R().scene();
  // Binds one handler to one event of an object, and silently skips objects that the scene does
  // not hold.
  auto bind = [&](const std::string& object, rt::InputEvent e, const char* handler, rt::Handler fn) {
    if (!scene.Exists(object)) return;
    // An empty handler record counts as no binding. A filled one is kept unless its module tag is
    // "common_impl".
    const rt::BoundHandler* had = scene.GetHandler(object, e);
    // Scene data wins; a binding of an earlier game half is replaced.
    if (had && *had && had->module != "common_impl") return;
    // The module tag stored here is what the test above looks for at the next level start. It lets
    // the new instance replace the handler that captured the earlier one.
    scene.SetHandler(object, e, rt::BoundHandler{SafeHandler(std::move(fn)), "common_impl", handler});
  };
  bind(dialog_options::kCredits, rt::InputEvent::Press, "DialogButtonCreditsMouseDown",
       [this](const rt::Pointer&) { DialogButtonCreditsMouseDown(); });
  bind(dialog_options::kCredits, rt::InputEvent::Enter, "DialogButtonMouseEnter",
       [this](const rt::Pointer&) { DialogButtonMouseEnter("options", "credits"); });
  bind(dialog_options::kCredits, rt::InputEvent::Leave, "DialogButtonMouseLeave",
       [this](const rt::Pointer&) { DialogButtonMouseLeave("options", "credits"); });
  // The handlers run long after this loop has ended, so each lambda copies the slider name instead
  // of referring to it.
  for (const std::string& s : dialog_options::Sliders()) {
    const std::string knob = "dialog_options_" + s + "_scroll_slider";
    bind(knob, rt::InputEvent::Enter, "DialogOptionsScrollMouseEnter",
         [this, s](const rt::Pointer&) { DialogOptionsScrollMouseEnter(s); });
    bind(knob, rt::InputEvent::Leave, "DialogOptionsScrollMouseLeave",
         [this, s](const rt::Pointer&) { DialogOptionsScrollMouseLeave(s); });
  }
  // Takes the part of the name between "dialog_" and "_check": "options_" plus a box name,
  // "gamemode_casual" and the like. The handlers receive that same part, not the full object name.
  auto check = [&](const std::string& sender) {
    const std::string box = "dialog_" + sender + "_check";
    bind(box, rt::InputEvent::Enter, "DialogCheckMouseEnter",
         [this, sender](const rt::Pointer&) { DialogCheckMouseEnter(sender); });
    bind(box, rt::InputEvent::Leave, "DialogCheckMouseLeave",
         [this, sender](const rt::Pointer&) { DialogCheckMouseLeave(sender); });
  };
  for (const std::string& box : dialog_options::CheckBoxes()) check("options_" + box);
  for (const std::string& mode : cmn().gamemode_types) check("gamemode_" + mode);
  for (const std::string& sw : CustomSwitches()) check("custom_" + sw);
}

// Maps handler names to methods. The ByParam entries read `param` from the object under the
// pointer when the event fires, so one method serves many controls.
void common_impl::Bind(rt::Bindings& b) {
  BindGates(b);
  // Handlers that take the control's switch, slider or sender from its data `param`.
  b.Add("DialogCustomCheckDown", &common_impl::ByParam<&common_impl::DialogCustomCheckDown>);
  b.Add("DialogCustomScrollDown", &common_impl::ByParam<&common_impl::DialogCustomScrollDown>);
  b.Add("DialogCustomScrollDrag", &common_impl::ByParam<&common_impl::DialogCustomScrollDrag>);
  b.Add("DialogCustomScrollDrop", &common_impl::ByParam<&common_impl::DialogCustomScrollDrop>);
  b.Add("DialogCustomScrollMouseEnter", &common_impl::ByParam<&common_impl::DialogCustomScrollMouseEnter>);
  b.Add("DialogCustomScrollMouseLeave", &common_impl::ByParam<&common_impl::DialogCustomScrollMouseLeave>);
  b.Add("DialogCheckMouseEnter", &common_impl::ByParam<&common_impl::DialogCheckMouseEnter>);
  b.Add("DialogCheckMouseLeave", &common_impl::ByParam<&common_impl::DialogCheckMouseLeave>);
  b.Add("DialogOptionsScrollMouseEnter", &common_impl::ByParam<&common_impl::DialogOptionsScrollMouseEnter>);
  b.Add("DialogOptionsScrollMouseLeave", &common_impl::ByParam<&common_impl::DialogOptionsScrollMouseLeave>);
  b.Add("DialogOptionsScrollDown", &common_impl::ByParam<&common_impl::DialogOptionsScrollDown>);
  b.Add("CharacterDialogButtonMouseEnter", &common_impl::ByParam<&common_impl::CharacterDialogButtonMouseEnter>);
  b.Add("CharacterDialogButtonMouseLeave", &common_impl::ByParam<&common_impl::CharacterDialogButtonMouseLeave>);
  // HideNote takes an int, which a pointer handler cannot supply, so the name goes to the wrapper
  // that passes 1.
  b.Add("HideNote", &common_impl::HideNoteReleased);
  // ScrollSubroom takes a callback, and default arguments do not carry over to a member pointer,
  // hence the wrapper without parameters.
  b.Add("ScrollSubroom", &common_impl::ScrollSubroomClick);
  b.Add("Tutorial11_Click", &common_impl::Tutorial11_Click);
  b.Add("Tutorial15_Click", &common_impl::Tutorial15_Click);
  b.Add("DialogCustomClose", &common_impl::DialogCustomClose);
  b.Add("DialogButtonCustomMouseDown", &common_impl::DialogButtonCustomMouseDown);
  b.Add("DialogButtonCreditsMouseDown", &common_impl::DialogButtonCreditsMouseDown);
  // The method is overloaded, so the cast picks the version that takes the pointer; the name alone
  // would be ambiguous.
  b.Add("DialogButtonMouseEnter",
        static_cast<void (common_impl::*)(const rt::Pointer&)>(&common_impl::DialogButtonMouseEnter));
  b.Add("DialogButtonMouseLeave",
        static_cast<void (common_impl::*)(const rt::Pointer&)>(&common_impl::DialogButtonMouseLeave));
}

std::string common_impl::ParamOf(const rt::Pointer& p) const { return rt::Str(R().O(p.object).Data("param")); }

// ------------------------------------------------------------------------------ hooks

void common_impl::GotoRoom(const std::string& room, int need_fade, bool dontsave) {
  (void)room;
  (void)need_fade;
  (void)dontsave;
  // The overlays close in the same way whatever the room, the fade or the save flag.
  CloseRoomOverlays();
}

// Each overlay is tested on its own, so several can close in one call. A missing interface module
// skips only the steps that need it.
void common_impl::CloseRoomOverlays() {
  CloseMap();
  auto* ui = Mod<interface>("interface");
  // An empty name means that no complex item is open.
  if (ui && !ui->GetCurrentComplexInv().empty()) ui->ComplexInvHide();
  if (R().scene().Exists(int_dialog_hint::kRoot) && O(int_dialog_hint::kRoot).Input()) {
    if (auto* gi = Mod<interface_impl>("interface_impl")) gi->DialogHintHide();
  }
  if (ui && PlainDialogStands()) ui->DialogHide();
}

// The root object's input flag serves as the sign that the dialog is up; existence is tested
// first, so a scene without that object answers false.
bool common_impl::PlainDialogStands() const {
  return R().scene().Exists(int_dialog::kRoot) && O(int_dialog::kRoot).Input();
}

// Unlike GotoRoom, this hook closes nothing: overlays stay as they are when a close-up opens.
void common_impl::GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start, std::optional<rt::Vec2> end) {
  (void)zz;
  (void)start;
  (void)end;
}

void common_impl::CreateMenuProgress(const std::string& type) {
  // This is a reference into the state tree, so the records added below land in the state itself.
  rt::Value& progress = State()["progress"];
  if (!progress.is_object()) return;  // a damaged tree is not rebuilt here
  rt::Value& records = progress[type];
  // Only a missing or null entry is created. A value of another kind, such as a number, is left as
  // it is and the method stops on the next line.
  if (records.is_null()) records = rt::Value::object();
  if (!records.is_object()) return;
  for (const std::string& e : game().progress_names) EnsureElementRecord(R(), records, type, e);
}

// An unknown type is traced and dropped, so the type set before stays in use.
void common_impl::SetCurrentProgress(const std::string& type) {
  // Only the three progress types may be addressed; text from a save names nothing else.
  if (type != "std" && type != "ext" && type != "secret") {
    R().trace().Line("[ common_impl ] SetCurrentProgress: unknown progress type '" + type + "' ignored");
    return;
  }
  prg().current = type;
}

}  // namespace game
