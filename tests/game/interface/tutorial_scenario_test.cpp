#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "player/player.h"

namespace interface_test {
namespace {

// A stand-in chapter 1 for the tutorial scenario: it adds the tutorial bubble as the chapters do
// and opens one room, "rm_yard", whose sign triggers a tutorial step with its highlight, as the
// chapters' rooms trigger theirs. The answers go through the game services' tutorial flow.
class TutorialChapter : public game::GameModule {
 public:
  bool Entry(const std::string& op, const std::vector<std::string>& args) override {
    if (op != "Start") return false;
    if (auto* ui = Mod<game::interface>("interface")) {
      ui->WidgetAdd(game::InterfaceWidget_Window);
      ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
    }
    game().room_names = {"rm_yard"};
    game().progress_names = {"tutor_enable"};
    for (int n = 1; n <= 18; ++n) game().progress_names.push_back("tutor_" + std::to_string(n));
    game().relations.emplace();
    if (!R().scene().Exists("rm_yard")) R().scene().Create("rm_yard", rt::Scene::kLevel);
    Common()->LevelLoad(Name(), "std", "rm_yard", args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
    return true;
  }
};

class Yard : public game::GameModule {
 public:
  void Init() override {
    for (const char* name : {"obj_yard_sign", "obj_tutorial_tutor_6"})
      if (!R().scene().Exists(name)) R().scene().Create(name, "rm_yard");
    O("obj_yard_sign").SetPos(600, 500).SetInputRect({-30, -30, 60, 60});
    O("obj_yard_sign").SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                                    cmn().TutorialShow("tutor_6", 0, 512, 450, {{0, 120, 3.14}});
                                  }));
    O("obj_tutorial_tutor_6").SetPos(300, 600).SetInputRect({-40, -40, 80, 80}).SetInput(false);
    O("obj_tutorial_tutor_6").SetHandler(rt::InputEvent::Press, [](const rt::Pointer&) {});
  }
};

void RegisterTutorialChapter(rt::ModuleRegistry& reg) {
  game::RegisterModules(reg);
  game::Register<TutorialChapter>(reg, "assets/levels/level1/mod_level1", "level1");
  game::Register<Yard>(reg, "assets/levels/level1/rm_yard/mod_yard", "rm_yard");
}

// The tutorial walk-through script, played by the player over the stand-in chapter.
TEST(TutorialScenario, AStepChainsAndTheSkipEndsTheChapterTutorials) {
  rt::Options opts;
  opts.data_dir = TEST_DATA_DIR;
  opts.cheater = true;  // the function key F1 opens the chapter
  player::Player p(opts, RegisterTutorialChapter);
  p.SetRoomQuery([&p] { return game::GetCurrentRoom(p.runtime()); });
  const std::string script = std::string(TEST_DATA_DIR) + "/tests/scenarios/chapter/tutorial.txt";
  std::ifstream in(script);
  ASSERT_TRUE(in) << script;
  std::ostringstream out, err;
  EXPECT_EQ(p.RunScript(in, out, err, "tutorial.txt"), 0) << err.str() << "\n" << out.str();
}

}  // namespace
}  // namespace interface_test
