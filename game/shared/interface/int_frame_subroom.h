#pragma once
// `int_frame_subroom`: the border around an open close-up. It zooms with the close-up on the same
// key lists, and a press on its close button or edge strips leaves it only as
// Event_FrameSubroom_Click, which the core answers by closing the close-up.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_frame_subroom : public WidgetCore, public FrameSubroomApi {
 public:
  static constexpr const char* kRoot = "int_frame_subroom";
  static constexpr const char* kShortName = "frame_subroom";
  static constexpr const char* kStripTop = "obj_int_frame_subroom_top";
  static constexpr const char* kStripBot = "obj_int_frame_subroom_bot";
  static constexpr const char* kStripLeft = "obj_int_frame_subroom_left";
  static constexpr const char* kStripRight = "obj_int_frame_subroom_right";

  using WidgetCore::Init;

  void Init(double pos_z) override;
  void Destroy() override {}
  // Sizes the frame for a close-up of frame_w x frame_h: strips on its edges, bordered picture.
  void Construct(double frame_w, double frame_h, const rt::Value& extended) override;
  // Zoom in on the close-up's own keys; the frame takes input once its alpha animation ends.
  void Show(const KeyList& alpha, const KeyList& pos, const KeyList& scale) override;
  // Zoom out; the frame goes inactive once its alpha animation ends.
  void Hide(const KeyList& alpha, const KeyList& pos, const KeyList& scale) override;
  void BlockClose(bool flag) override { block = flag; }
  void EventAnimEnd(const std::string& event_id) override;

  // A close request: Event_FrameSubroom_Click unless closing is blocked.
  void ButtonCloseClick();
  void FieldCloseMouseEnter();
  void FieldCloseMouseLeave();

  bool block = false;

 private:
  void Zoom(const std::string& event_id, const KeyList& alpha, const KeyList& pos, const KeyList& scale);
};

}  // namespace game
