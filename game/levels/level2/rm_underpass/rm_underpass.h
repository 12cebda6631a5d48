#pragma once
// `rm_underpass`: the last room of chapter 2 ("assets/levels/level2/rm_underpass/mod_underpass").
// It starts dark: only the splinter can be taken. The burning splinter lights three fires; the
// third lifts the dark layer and opens four close-ups without hooks: the girl's bag (two flowers
// open it on the agony resident figurine), the mushrooms (the raker uncovers the flask), the stash
// (the box lever; the dark water frees the boy figurine and the second flower) and the secret door
// (the triangular key, turned, plays the escape and hands the game over to chapter 3). The room
// keeps no state of its own beyond the element records.
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_underpass : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_underpass/mod_underpass";
  static constexpr const char* kRoom = "rm_underpass";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_underpass_env";
  static constexpr const char* kFireEnv = "assets/levels/common/audio/audio2/aud_fire_env";
  static constexpr const char* kFirstMusic = "assets/levels/common/audio/aud_tarn8_11_mus";
  static constexpr const char* kLitMusic = "assets/levels/common/audio/aud_tarn8_9_mus";
  static constexpr const char* kEscape = "assets/levels/level2/rm_underpass/vid_escape";
  static constexpr const char* kNextLevel = "level3";
  static constexpr const char* kNextRoom = "rm_wingswishstreet";
  static constexpr int kFires = 3;
  static constexpr int kStatuette = 6;

  rm_underpass();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  void use_flower1();
  void use_flower2();
  void use_raker();
  void use_flaskwithdarkwater();
  void use_triangularkey();
  void use_burningsplinter();

  void get_splinter();
  void get_agonyresidentfigurine();
  void get_flask();
  void get_boxlever() { TakeFromStash("get_boxlever"); }
  void get_boyfigurine() { TakeFromStash("get_boyfigurine"); }
  void get_flower2() { TakeFromStash("get_flower2"); }
  void get_collectable();

  void clk_flowers();
  void clk_triangularkey();

  void touch_flask();
  void touch_stash();
  void touch_secret_door();
  void touch_girlsbag(int n);

  bool Lit() const;
  bool StashEmpty() const;
  bool SplinterInProgress() const { return use_splinter_progress; }

 private:
  void touch_girlsbag_scene(const rt::Pointer& p);
  void InitTakes();
  void InitUses();
  void InitFires();
  void UseInCloseUp(const std::string& element, const std::string& gate, const std::string& zz,
                    const std::string& place, const std::string& sound, std::function<void(rt::Callback)> play);
  void TakeFromStash(const std::string& element);
  void LightFire(int n);
  void opn_underpass();
  void AnimMorphObject();
  // The escape video, whose end (or skip) hands the story over to the next chapter.
  void Escape();
  void HandOver();

  bool use_splinter_progress = false;
  bool key_turning_ = false;
  bool handed_over_ = false;
  bool escaping_ = false;
};

}  // namespace game
