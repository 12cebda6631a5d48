#pragma once
// `mg_libraryentrance`: the library door's mechanism before the library
// ("assets/levels/level2/mg_libraryentrance/mod_libraryentrance"). Twelve figurines stand in two
// rows of six places (1 to 6 above, 7 to 12 below, left to right); figurine n belongs at place n
// and two figurines change places at each move. A blue light between two neighbouring places
// comes on when both hold their own figurines and the light's chain reaches a row end. The
// arrangement and the lights live in the element record "win_libraryentrance" of the progress
// type in use; a replay from the extras room runs on "secret".
#include <array>
#include <functional>
#include <string>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_libraryentrance : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mg_libraryentrance/mod_libraryentrance";
  static constexpr const char* kRoom = "mg_libraryentrance";
  static constexpr const char* kElement = "win_libraryentrance";
  static constexpr const char* kHome = "rm_nearlibrary";
  static constexpr const char* kHomeEnv = "assets/levels/common/audio/audio2/aud_nearlibrary_env";
  static constexpr const char* kHomeGate = "gmg_nearlibrary_libraryentrance";
  static constexpr const char* kSquare = "rm_lvl2square";
  static constexpr const char* kBoard = "obj_libraryentrance_game";
  static constexpr const char* kFly = "obj_libraryentrance_game_fly";
  static constexpr const char* kTimer = "tmr_libraryentrance_timer";
  static constexpr int kPlaces = 12;
  static constexpr int kLights = 10;

  // The figurine standing at each place at the start, places 1 to 12.
  static constexpr std::array<int, kPlaces> kStartState = {1, 11, 10, 9, 8, 6, 7, 5, 4, 3, 2, 12};
  static const std::array<const char*, kLights>& LightNames();
  // A light's number (1 to 10) by its name, 0 for a name not in the list.
  static int FindIndexLight(const std::string& name);
  // The two places a light joins.
  static std::array<int, 2> LightPlaces(int light);
  static std::string Figurine(int n) { return "spr_libraryentrance_figurine_" + std::to_string(n); }
  static std::string Light(int light);

  static rt::Value StartState();
  static rt::Value SolvedState();
  // Whether a record read back from a save holds an arrangement the door can show: every
  // figurine once at the twelve places, ten light flags of 0 or 1, `skip` 0 or 1.
  static bool ValidRecord(const rt::Value& rec);

  mg_libraryentrance();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void FocusFigurine(int figurine, int inout);
  void ChooseFigurine(int figurine);

  // The working arrangement: the figurine at a place, and the place of a figurine (0 if none).
  int At(int place);
  int FindIndex(int figurine);
  bool Lit(int light);
  int Selected() const { return selected_figure_; }

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  void DrawScene();
  void AnmGears();
  void SelectAnim(int figurine, bool on);
  void SwitchAnim(int a, int b);
  void CheckLight_Out();
  void CheckLight();
  void LightOn(int light);
  bool Home(int light);
  void CheckWin();
  void Win();
  void WinEnd();
  void FlyTo(int figurine, int from_place, int to_place);
  void ToLayer(int figurine, bool upper);
  void RunTimer(double seconds, std::function<void()> then);
  void Sound(const std::string& name);
  void BoardInput(bool on);
  rt::Value& Board() { return Rec()["state"]; }
  rt::Value& Lights() { return Rec()["lights"]; }
  int Arg(const rt::Pointer& p) const;
  void OnFocusIn(const rt::Pointer& p);
  void OnFocusOut(const rt::Pointer& p);
  void OnChoose(const rt::Pointer& p);

  int selected_figure_ = 0;
  bool in_fly_ = false;  // a swap's figurines fly
  bool busy_ = false;    // a win under way
};

}  // namespace game
