#pragma once
// `int_map_impl`: the look of the chapter map. Besides drawing the map it keeps the chapter's map
// rows up to date (`map_rooms` of `game`) and holds the diary, two pages at a time, whose pages
// live in profile_state per progress type.
#include <array>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_map_impl : public WidgetImpl, public MapRoomsApi, public DiaryApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_map_impl";
  static constexpr const char* kLook = "int_map_impl";
  static constexpr double SHOW_ANIM_TIME = 0.3;
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  // Positions of a map row.
  enum Field { kOpen = 0, kDone = 1, kTasks = 2, kBlocked = 3, kCollect = 4 };

  static constexpr const char* kBack = "spr_int_map_back";
  static constexpr const char* kHere = "spr_int_map_here";
  static constexpr const char* kGlobalTask = "txt_int_map_global_task_txt";
  static constexpr const char* kClose = "obj_int_map_impl_close";
  static constexpr const char* kBtnBack = "obj_int_map_impl_btn_back";
  static constexpr const char* kBtnBackFocus = "spr_int_map_impl_btn_back_focus";
  static constexpr const char* kDiaryBack = "spr_int_map_diary_back";
  static constexpr const char* kDiary = "obj_int_map_diary";
  static constexpr const char* kDiaryGlow = "spr_int_map_note_txt_glow";
  static constexpr const char* kPageEffect = "spr_int_map_effect_add_page";
  static constexpr const char* kPageEffectTarget = "spr_int_button_map_map";

  // Pictures of the task mark and the hero marker.
  static constexpr const char* kMarkUnknown = "assets/interface/resources/map/unknown";
  static constexpr const char* kMarkBlocked = "assets/interface/resources/map/blocked";
  static constexpr const char* kMarkDone = "assets/interface/resources/map/task_check";
  static constexpr const char* kMarkTask = "assets/interface/resources/map/task";
  static constexpr const char* kHeroine = "assets/interface/resources/map/jill";
  static constexpr const char* kPrince = "assets/interface/resources/map/prince";

  void Init() override;
  void Bind(rt::Bindings& b) override;
  void WideScreenUpdate() override {}
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;

  // ---- Map rows (a room must be a key of map_rooms; another is traced and ignored)
  // Takes the level's map picture; every location answers a press with the closed-room text.
  void CreateRooms(const std::string& level) override;
  void OpenRoom(const std::string& room) override;
  void BlockRoom(const std::string& room) override;
  void DecreaseRoomTasks(const std::string& room) override;
  void AddRoomCollectible(const std::string& room) override;
  // A press on an open, unblocked location: closes the map and travels there.
  void ClkMapRoom(const std::string& room);
  // The map's own way out, and the one that other parts use.
  void CloseLd() override;
  void MouseEnterMapIcon(const std::string& room);
  void MouseLeaveMapIcon(const std::string& room);
  void MouseEnterBack();
  void MouseLeaveBack();

  // ---- Diary
  void AddDiarypage(int index) override;
  void ShowDiary();
  void HideDiary();
  // Fills the spread of the current page and fades it in.
  void SetDiary();
  // "left" or "right".
  void MouseClkBtnDiary(const std::string& side);
  void MouseEnterBtnDiary(const std::string& side);
  void MouseLeaveBtnDiary(const std::string& side);

  // The location the hero marker stands on ("" before the first opening of the level).
  const std::string& MarkerRoom() const { return marker_room_; }
  bool DiaryOpen() const { return diary_open_; }

  // Scene names of a location's parts.
  static std::string Picture(const std::string& room) { return "spr_int_map_" + room; }
  static std::string Holder(const std::string& room) { return "obj_int_map_" + room; }

 private:
  // Scene handlers of the arrows, which name their side in their data `param`.
  void ArrowClick(const rt::Pointer& p);
  void ArrowEnter(const rt::Pointer& p);
  void ArrowLeave(const rt::Pointer& p);
  std::array<int, 5>* Row(const std::string& room, const char* op);
  // Progress marks (legend, collectables, all done, work waiting) are shown in this game mode.
  bool ShowsProgressMarks() const;
  void PlaceMarker();
  void StartDiaryGlow();
  void MarkRooms(bool marks);
  void SetPage(const std::string& side, int number, int id);
  void HidePage(const std::string& side);
  // Binds the releases of the close and back buttons to the diary's close or the map's.
  void BindCloseButtons(bool to_diary);
  // The diary of the progress type in use ("std" or "ext"); "" for another type.
  std::string DiaryType() const;
  rt::Value& DiaryField(const std::string& field, const std::string& type);
  // The diary's page ids, a damaged list read as empty.
  rt::Value& DiaryNotes(const std::string& type);
  int DiaryInt(const std::string& field, const std::string& type);
  void StartPageFlight();
  void FadeFocus(const std::string& focus, bool in);

  std::string marker_room_;
  bool diary_open_ = false;
};

}  // namespace game
