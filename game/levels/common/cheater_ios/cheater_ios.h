#pragma once
// `cheater_ios`: the developers' cheat window for touch screens. Loaded only by a cheater build
// that asks for it, at every level start as the touch layer is set up. It restarts chapters,
// steps the progress or runs it up to a chosen element, jumps to rooms, recharges the hint,
// records both stories as won, switches the drag mode and tries the back key, and shows the
// logical current room. Its objects come with its scene data; nothing of it is saved.
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class cheater_ios : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/cheater_ios/mod_cheater_ios";
  static constexpr const char* kWindow = "wnd_dialog_cheater";
  static constexpr const char* kButtons = "wnd_dialog_cheater_button";
  static constexpr const char* kVisibleLabel = "txt_dialog_cheater_fps";
  static constexpr const char* kRoomLabel = "txt_dialog_cheater_room";
  static constexpr const char* kRoomTimer = "tmr_dialog_cheater_fps";
  static constexpr const char* kListPanel = "obj_dialog_cheater_list_full";
  static constexpr const char* kListHolder = "obj_dialog_cheater_full";
  static constexpr const char* kList = "obj_dialog_cheater_list";
  static constexpr const char* kScrollBar = "obj_dialog_cheater_scroll_full";
  static constexpr const char* kThumb = "spr_dialog_cheater_scroll";
  static constexpr const char* kKeyboard = "obj_dialog_cheater_keyboard";
  static constexpr const char* kSearch = "txt_dialog_cheater_keyboard";
  static constexpr const char* kSearchInfo = "txt_dialog_cheater_keyboard_info";
  static constexpr const char* kExample = "wnd_dialog_cheater_button_example";
  static constexpr const char* kKeyPrefix = "wnd_cheater_ios_keyboard_";
  static constexpr const char* kKeySound = "assets/levels/common/keyboard/aud_enter_name";
  static constexpr const char* kRowBack = "assets/levels/common/cheater_ios/back_list";
  static constexpr const char* kRowFont = "assets/levels/common/cheater_ios/font";
  static constexpr const char* kCheaterProfile = "Cheater";
  static constexpr double kRoomRefresh = 0.2;
  static constexpr double kTapBlock = 0.1;
  static constexpr double kListTop = -233;
  static constexpr double kRowPitch = 32;
  static constexpr int kRowsShown = 16;
  static constexpr double kThumbTravel = 474;
  static constexpr size_t kSearchMax = 15;

  void Init() override;
  void Bind(rt::Bindings& b) override;

  void CheIOS_fps();
  void CheIOS_Cheater(const std::string& word);
  // The index (1-based) or the name of the first element not done; the last one when all are.
  int CheIOS_ProgressFindIndex() const;
  std::string CheIOS_ProgressFind() const;
  void CheIOS_ProgressExecute(std::optional<int> first, int last);
  void CheIOS_progress_update();
  void CheIOS_room_update();
  void CheIOS_clk();
  void CheIOS_drag();
  void CheIOS_dragdrop();
  void CheIOS_ButtonTap(const std::string& key);
  void CheIOS_BackspaceTap();
  void CheIOS_ButtonFadeOn();
  void CheIOS_ButtonFadeOff() {}
  void example_function();
  void CheIOS_example();

  double Value() const { return value_; }

 private:
  // Scene-data entries: the word or the key's character comes from the pressed object's data.
  void OnButton(const rt::Pointer& p);
  void OnKey(const rt::Pointer& p);
  void OnBackspace(const rt::Pointer&) { CheIOS_BackspaceTap(); }
  void OnKeyRelease(const rt::Pointer&) { CheIOS_ButtonFadeOff(); }
  void OnDrag(const rt::Pointer&) { CheIOS_drag(); }
  void OnDrop(const rt::Pointer&) { CheIOS_dragdrop(); }
  void OnExample(const rt::Pointer&) { CheIOS_example(); }

  void Step();
  void ChapterKey(int code);
  void ShowButtons();
  void SetListPanel(bool shown);
  void SetKeyboard(bool shown);
  void NewList();
  void SetScrolling(int rows);
  void ScrollTo(double y);
  void Search();
  void WhiteRows();
  // The progress in use and the record of one of its elements (nullptr when it has none).
  std::string ProgressType() const;
  rt::Value* Record(const std::string& element) const;
  bool Done(const std::string& element) const;
  // Marks an element done and queues its subscribers; false when it has no record.
  bool Mark(const std::string& element);
  std::vector<int> UndoneRows() const;

  double value_ = 0;
  std::optional<std::string> last_key_;
};

}  // namespace game
