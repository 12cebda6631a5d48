// The leave sweep's program: sweep_tests PLATFORM CHAPTER PART PARTS [SAVES]: part PART of PARTS of
// the chapter's walkthrough cuts, on a copy of SAVES (the saves the chapter before left; none for
// chapter 1). On "android" (in hardcore mode, as its chain plays) the back key; on "pc" (casual)
// closing the game and the main menu; on "step" (the desktop's chain in a cheater build) the step
// key of the cheat panel; on "reentry" (the Android chain) every hidden-object scene left in the
// middle of each stage by every way out and entered again.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sweep.h"

int main(int argc, char** argv) {
  if (argc < 5 || argc > 6) {
    std::fprintf(stderr, "usage: sweep_tests PLATFORM|step|reentry CHAPTER PART PARTS [SAVES]\n");
    return 2;
  }
  sweep::Options o;
  const char* data = std::getenv("DATA_DIR");
  o.data_dir = data && *data ? data : TEST_DATA_DIR;
  o.platform = argv[1];
  // "step": the desktop's chain in a cheater build, the step key at every cut.
  o.step = o.platform == "step";
  if (o.step) o.platform = "pc";
  // "reentry": the hardcore Android chain, the scenes left and entered again at every stage.
  o.reentry = o.platform == "reentry";
  if (o.reentry) o.platform = "android";
  o.game_mode = o.platform == "android" ? "hardcore" : "casual";
  o.chapter = std::atoi(argv[2]);
  o.part = std::atoi(argv[3]);
  o.parts = std::atoi(argv[4]);
  if (argc == 6) o.saves_from = argv[5];
  if ((o.platform != "android" && o.platform != "pc") || o.chapter < 1 || o.chapter > 4 || o.parts < 1 || o.part < 0 ||
      o.part >= o.parts) {
    std::fprintf(stderr, "sweep_tests: bad chapter or part\n");
    return 2;
  }
  try {
    return sweep::Sweep(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sweep_tests: %s\n", e.what());
  }
  return 1;
}
