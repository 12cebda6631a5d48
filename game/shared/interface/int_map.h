#pragma once
// `int_map`: the chapter map, a full-screen overlay over the chapter. The logic opens and closes
// it; its look `int_map_impl` draws the locations and holds the map's rows and the diary.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_map : public WidgetCore, public MapApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_map";
  static constexpr const char* kRoot = "int_map";
  static constexpr const char* kLook = "int_map_impl";
  // Catches presses while the map fades in or out.
  static constexpr const char* kInput = "int_map_input";

  using WidgetCore::Init;
  // Loads the look, hangs the root under the interface at pos_z and takes the look off again.
  void Init(double pos_z) override;
  void Destroy() override { UnsubscribeAll(); }
  // Attaches the look and fades the map in; nothing while it is open or opening.
  void Show() override;
  // Fades the map out; nothing while it is not open or opening.
  void Close() override;
  void EventAnimEnd(const std::string& event_id) override;

 private:
  // is_in_map of the game services (0 when they are not loaded).
  int InMap() const;
  void SetInMap(int value) const;
};

}  // namespace game
