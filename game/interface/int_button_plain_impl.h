#pragma once
// The looks of the menu, map, guide and lock buttons. None is anchored to a screen edge.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class PlainButtonLook : public WidgetImpl {
 public:
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  void Init() override;
  virtual void MouseEnterAnim();
  virtual void MouseLeaveAnim();

 protected:
  explicit PlainButtonLook(std::string kind) : kind_(std::move(kind)) {}
  std::string Area() const { return "obj_int_button_" + kind_; }
  // The press: the logic's MouseDown, then the click sound.
  virtual void Press();
  void ClickSound() const;
  const std::string& Kind() const { return kind_; }

 private:
  std::string kind_;
};

class int_button_menu_impl : public PlainButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_menu_impl";
  static constexpr const char* kLook = "int_button_menu_impl";
  int_button_menu_impl() : PlainButtonLook("menu") {}
};

class int_button_guide_impl : public PlainButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_guide_impl";
  static constexpr const char* kLook = "int_button_guide_impl";
  int_button_guide_impl() : PlainButtonLook("guide") {}
};

// The map button: its press closes an open close-up and complex item and, once in chapter 1 of
// the main story, offers the map tip before the map opens; its hover slides its two pictures.
class int_button_map_impl : public PlainButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_map_impl";
  static constexpr const char* kLook = "int_button_map_impl";
  static constexpr const char* kDiary = "spr_int_button_map_diary";
  static constexpr const char* kMap = "spr_int_button_map_map";
  int_button_map_impl() : PlainButtonLook("map") {}
  void MouseDown();
  void MouseEnterAnim() override;
  void MouseLeaveAnim() override;

 protected:
  void Press() override { MouseDown(); }

 private:
  void MapTutorial();
};

class int_button_lock_impl : public PlainButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_lock_impl";
  static constexpr const char* kLook = "int_button_lock_impl";
  static constexpr double BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;
  int_button_lock_impl() : PlainButtonLook("lock") {}
  // Binds the click area, then moves it onto the bar's picture.
  void Init() override;
  void LockAnim(bool lock, const std::string& event_id);
  void MouseEnterAnim() override;
  void MouseLeaveAnim() override;

 protected:
  void Press() override { LdMouseDown(); }

 private:
  void LdMouseDown();
  void FadeFocus(bool in);
};

}  // namespace game
