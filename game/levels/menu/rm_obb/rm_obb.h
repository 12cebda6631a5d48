#pragma once
// The expansion-file download room of Android: asks the platform whether the expansion file is
// there, shows a processing animation, a state text and a progress bar while the platform
// downloads it, and goes on to the intro room once it is there. A failed download ends in the
// platform's failure dialog, whose either button quits the application.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/shared/module.h"

namespace game {

class rm_obb : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_obb/mod_obb";
  static constexpr const char* kBack = "spr_obb_bg";
  static constexpr const char* kHub = "obj_obb_hub";
  static constexpr const char* kProgress = "obj_obb_progress";
  static constexpr const char* kBar = "obj_obb_progress_bar";
  static constexpr const char* kFill = "grd_obb_progress_bar_fill";
  static constexpr const char* kBarText = "txt_obb_progress_bar";
  static constexpr const char* kStateText = "txt_obb_progress_download";
  static constexpr const char* kProcess = "anm_obb_process";
  static constexpr const char* kText = "txt_obb_progress";
  static constexpr const char* kTextTimer = "tmr_obb_progress";
  static constexpr const char* kFailureDialog = "downloaderror";
  static constexpr double kFillEmpty = -393;
  static constexpr double kFillFull = -130;
  static constexpr double kFadeTime = 0.6;
  static constexpr double kQuickFrom = 0.2;
  static constexpr double kQuickTime = 0.2;
  static constexpr double kTextFade = 0.4;
  static constexpr double bar_time = 0.1;

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // Handlers of the platform's download messages.
  void OnStateChange(const rt::Value& params);
  void OnProgress(const rt::Value& params);
  void OnComplete();
  // The bar for progress of total; a progress above its total changes nothing.
  void SetBar(double total, double progress);
  // The downloader's failure states.
  static bool IsFailure(int state_code) { return state_code >= 15 && state_code <= 19; }

  std::string need_download_obb = "ready";
  bool show = false;
  bool Subscribed(const std::string& msg) const;

 private:
  void Trace(const std::string& step, const std::string& detail = "") const;
  void Subscribe(std::optional<uint64_t>& flag, const char* msg, std::function<void(const rt::Value&)> handler);
  void Unsubscribe(std::optional<uint64_t>& flag);
  void ShowStep();
  void ErrorStep();
  void EndProcess();
  void HideStep();
  void QuickHideStep();
  void EndStep();
  void Failure(const std::string& state_text, const std::string& state_code);
  void FailureAnswered();
  bool DevBuild() const;

  std::optional<uint64_t> sub_state_, sub_progress_, sub_complete_;
  bool failure_shown_ = false;
};

}  // namespace game
