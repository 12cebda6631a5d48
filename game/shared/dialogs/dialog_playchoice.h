#pragma once
// The play-choice dialog, controller "playchoice": a tile per progress type ("std", and "ext"
// once the main story is won) that starts, continues or asks to reset it.
#include <string>

#include "game/shared/dialogs/dialogs.h"

namespace game {

class dialog_playchoice : public CoreDialog {
 public:
  using CoreDialog::CoreDialog;

  void Open(const std::string& param, std::optional<rt::Vec2> start) override;
  bool HasClose() const override { return true; }
  void Close() override;
  // "center": Close; "play" / "reset" with the progress type; other ids do nothing.
  void ButtonMouseDown(const std::string& button, const std::string& param) override;

  void Play(const std::string& prg);
  void Reset(const std::string& prg);

  // The progress type whose reset was asked for ("" until the first request).
  std::string resetprogress;

 private:
  void LayOut(bool two_tiles);
  void FillTile(const std::string& type);
};

}  // namespace game
