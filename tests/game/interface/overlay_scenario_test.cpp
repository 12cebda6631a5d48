#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "game/shared/interface/interface.h"
#include "player/player.h"

namespace interface_test {
namespace {

// A stand-in chapter for the overlay scenario: it adds the chapter's overlay widgets in a
// chapter's order and opens one room, "rm_hall", whose objects open the plain dialog, the video
// dialog and the tutorial bubble. The tutorial chain of the game services is not here: the room
// answers the bubble's event itself, writing the answer to the trace and hiding the bubble.
class OverlayChapter : public game::GameModule {
 public:
  bool Entry(const std::string& op, const std::vector<std::string>& args) override {
    if (op != "Start") return false;
    auto* ui = Mod<game::interface>("interface");
    if (ui) {
      ui->WidgetAdd(game::InterfaceWidget_Pause, 1800);
      ui->WidgetAdd(game::InterfaceWidget_FrameSubroom, 0);
      ui->WidgetAdd(game::InterfaceWidget_Dialog);
      ui->WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
      ui->WidgetAdd(game::InterfaceWidget_Window);
      ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
      ui->PanelNotificationAdd();
    }
    game().room_names = {"rm_hall"};
    game().progress_names = {"hall_seen"};
    game().relations.emplace();
    if (!R().scene().Exists("rm_hall")) R().scene().Create("rm_hall", rt::Scene::kLevel);
    Common()->LevelLoad(Name(), "std", "rm_hall", args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
    return true;
  }
};

class Hall : public game::GameModule {
 public:
  void Init() override {
    Button("obj_hall_note", 200, [this] {
      if (auto* ui = Mod<game::interface>("interface")) ui->DialogShow("str_hall_note");
    });
    Button("obj_hall_tv", 400, [this] {
      R().scene().Create("vid_hall", "rm_hall", rt::Kind::Video);
      auto* ui = Mod<game::interface>("interface");
      if (!ui) return;
      ui->DialogVideoShow("vid_hall", 1, Safe([this] {
                            State()["hall_video"] = "skipped";
                            if (auto* u = Mod<game::interface>("interface")) u->DialogVideoHide();
                          }),
                          2);
    });
    Button("obj_hall_sign", 600, [this] {
      if (auto* ui = Mod<game::interface>("interface")) ui->TutorialShow("str_tutor_hall", true, 512, 300);
    });
    R().bus().Subscribe(
        game::ev::Event_Tutorial_Click,
        [this](const std::string&, const rt::Value& p) {
          State()["hall_tutorial"] = rt::At(p, "button_id");
          if (auto* ui = Mod<game::interface>("interface")) ui->TutorialHide();
        },
        weak_from_this());
  }

 private:
  void Button(const std::string& name, double x, std::function<void()> fn) {
    if (!R().scene().Exists(name)) R().scene().Create(name, "rm_hall");
    O(name).SetPos(x, 500).SetInputRect({-30, -30, 60, 60});
    O(name).SetHandler(rt::InputEvent::Press, SafeHandler([fn](const rt::Pointer&) { fn(); }));
  }
};

void RegisterOverlayChapter(rt::ModuleRegistry& reg) {
  game::RegisterModules(reg);
  game::Register<OverlayChapter>(reg, "assets/levels/level1/mod_level1", "level1");
  game::Register<Hall>(reg, "assets/levels/level1/rm_hall/mod_hall", "rm_hall");
}

// The overlay walk-through script, played by the player over the stand-in chapter.
TEST(OverlayScenario, PlainDialogVideoSkipAndTutorialThroughThePlayer) {
  rt::Options opts;
  opts.data_dir = TEST_DATA_DIR;
  opts.cheater = true;        // the function key F1 opens the chapter
  opts.platform = "android";  // the back key reaches the game only there
  player::Player p(opts, RegisterOverlayChapter);
  p.SetRoomQuery([&p] { return game::GetCurrentRoom(p.runtime()); });
  const std::string script = std::string(TEST_DATA_DIR) + "/tests/scenarios/chapter/overlays.txt";
  std::ifstream in(script);
  ASSERT_TRUE(in) << script;
  std::ostringstream out, err;
  EXPECT_EQ(p.RunScript(in, out, err, "overlays.txt"), 0) << err.str() << "\n" << out.str();
}

}  // namespace
}  // namespace interface_test
