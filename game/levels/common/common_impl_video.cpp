// Full-screen videos and cut scenes, shown in the video dialog. Each run keeps a number; an end
// or skip of a run that is over (or of an older run) does nothing, so a video's natural end after
// its skip never runs the trigger or the fade twice, and the fade of an old run never stops a
// video that its trigger started.
#include <algorithm>
#include <cmath>
#include <utility>

#include "game/interface/int_blackbartext_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
interface* Ui(rt::Runtime& rt) {
  return rt.modules().Get<interface>("interface");
}
// The bar's line is drawn over the video dialog; while a video or a cut scene covers the screen
// (until its object gives up its input), a press on the line belongs to the cover, or the line
// is gone before it is read.
void CoverBlackBar(rt::Runtime& rt, const std::string& cutscene) {
  const rt::Object* video = rt.scene().Find(common_impl::kVideoObject);
  const bool covered = (video && video->input) || (!cutscene.empty() && rt.scene().Exists("cs_" + cutscene));
  if (auto* look = rt.modules().Get<int_blackbartext_impl>(int_blackbartext_impl::kLook)) look->SetCovered(covered);
}
}  // namespace

void common_impl::PlayFullscreenVideo(const std::string& video, rt::Callback trigger, const std::string& music,
                                      const std::string& voice, int skip_music, double skip_delay, bool no_bars) {
  const uint64_t run = ++video_run_;
  video_stopped_ = false;
  video_inprogress = true;
  rt::Scene& scene = R().scene();
  for (const char* bar : {kVideoBarTop, kVideoBarBot}) {
    if (!scene.Exists(bar)) continue;
    const bool top = std::string(bar) == kVideoBarTop;
    O(bar).StopAnim(rt::Prop::Y).SetAlpha(no_bars ? 0 : 0.6).SetY(top ? -416 : 417);
    if (!no_bars) O(bar).Animate(rt::Prop::Y, {{0, 2, {top ? -416.0 : 417.0}}, {1, 2, {top ? -352.0 : 353.0}}});
  }
  // The object is shared by every video: a fade of the run before must not touch this one.
  O(kVideoObject).StopAnim(rt::Prop::Alpha);
  O(kVideoObject).SetPicture(video).SetPos(512, 384).SetZ(1000).SetInput(true).SetActive(true).SetAlpha(1);
  O(kVideoObject).SetScale(2.68, 2.68);
  CoverBlackBar(R(), cutscene_name_);
  if (!music.empty()) PlayAudio("vid_mus", music);
  if (!voice.empty()) PlayAudio("voc", voice);
  auto stop = [this, run, trigger, voice, skip_music](bool skipped) {
    StopFullscreenVideo(run, trigger, voice, skipped, skip_music);
  };
  if (auto* ui = Ui(R())) ui->DialogVideoShow(kVideoObject, 0, Safe([stop] { stop(true); }), skip_delay);
  R().clock().VideoPlay(kVideoObject, false, Safe([stop] { stop(false); }));
}

void common_impl::StopFullscreenVideo(uint64_t run, const rt::Callback& trigger, const std::string& voice, bool skipped,
                                      int skip_music) {
  if (run != video_run_ || video_stopped_) return;
  video_stopped_ = true;
  if (skipped) {
    if (skip_music == 1) StopAllMus();
    if (!voice.empty()) R().sound().Stop(voice, 0.5);
  }
  O(kVideoObject).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}}, Safe([this, run] {
                            // A trigger may have started the next video meanwhile; that one keeps playing.
                            if (run != video_run_) return;
                            R().clock().VideoStop(kVideoObject);
                            // A stopped video no longer covers the room under it.
                            O(kVideoObject).SetInput(false);
                            CoverBlackBar(R(), cutscene_name_);
                            video_inprogress = false;
                          }));
  if (auto* ui = Ui(R())) ui->DialogVideoHide();
  if (trigger) trigger();
}

void common_impl::PlayCutScene(const std::string& name, const std::string& resource, std::vector<double> times,
                               rt::Callback trigger, const std::string& music, const std::string& voice,
                               int skip_music) {
  const uint64_t run = ++cutscene_run_;
  cutscene_stopped_ = false;
  cutscene_name_ = name;
  // Subtitle times are checked: only finite, ascending, not negative ones are kept.
  cutscene_times_.clear();
  for (double t : times) {
    if (!std::isfinite(t) || t < 0 || (!cutscene_times_.empty() && t < cutscene_times_.back())) break;
    cutscene_times_.push_back(t);
  }
  if (!music.empty()) PlayAudio("mus", music);
  if (!voice.empty()) PlayAudio("voc", voice);

  const std::string object = "cs_" + name;
  rt::Scene& scene = R().scene();
  // A cut scene played again before the clean-up of its last run starts from a fresh object.
  scene.Delete(object);
  rt::Object* o = scene.Create(object, "", rt::Kind::FrameAnim);
  if (!o) return;
  if (!o->extra().sequences.count(kCutSceneSequence)) {
    // The headless runtime has no frame data for run-time objects: the clip lasts past its
    // last subtitle by the platform's default clip length.
    const double length = (cutscene_times_.empty() ? 0 : cutscene_times_.back()) + rt::Clock::kDefaultVideoDuration;
    o->mutable_extra().sequences[kCutSceneSequence] =
        rt::Sequence{0, std::max(1, static_cast<int>(std::ceil(length * 25))), 25};
  }
  O(object).SetPicture(resource).SetPos(-171, 0).SetZ(1000).SetInput(true).SetActive(true);
  O(object).SetInputRect({0, 0, 1366, 768}).SetFillsScreen(true);
  CoverBlackBar(R(), cutscene_name_);
  auto stop = [this, run, trigger, object, voice, skip_music](bool skipped) {
    StopCutScene(run, trigger, object, voice, skipped, skip_music);
  };
  if (auto* ui = Ui(R())) ui->DialogVideoShow(object, 1, Safe([stop] { stop(true); }), 3.5);
  R().clock().PlaySequence(object, kCutSceneSequence, false, Safe([stop] { stop(false); }));

  if (cutscene_times_.empty() || !scene.Exists(kCutSceneTimer)) return;
  O(kCutSceneTimer).Attach(common::kTimers);
  O(kCutSceneTimer).OnEnd(Safe([this, run] { PlayCutSceneSub(run, 1); }));
  O(kCutSceneTimer).TimerStart(cutscene_times_.front());
}

void common_impl::PlayCutSceneSub(uint64_t run, size_t n) {
  if (run != cutscene_run_ || cutscene_stopped_ || n == 0 || n > cutscene_times_.size()) return;
  auto* ui = Ui(R());
  if (ui) {
    ui->DialogVideoSubtitleHide();
    ui->DialogVideoSubtitleShow("s_cs_" + cutscene_name_ + "_" + std::to_string(n));
  }
  if (n < cutscene_times_.size()) {
    O(kCutSceneTimer).OnEnd(Safe([this, run, n] { PlayCutSceneSub(run, n + 1); }));
    O(kCutSceneTimer).TimerStart(cutscene_times_[n] - cutscene_times_[n - 1]);
  }
}

void common_impl::StopCutScene(uint64_t run, const rt::Callback& trigger, const std::string& object,
                               const std::string& voice, bool skipped, int skip_music) {
  if (run != cutscene_run_ || cutscene_stopped_) return;
  cutscene_stopped_ = true;
  if (skipped) {
    if (skip_music == 1) StopAllMus();
    if (!voice.empty()) R().sound().Stop(voice, 0.5);
  }
  R().clock().StopSequence(object);
  auto* ui = Ui(R());
  if (ui) {
    ui->DialogVideoSubtitleHide();
    ui->DialogVideoHide();
  }
  if (trigger) trigger();
  // The trigger may have started another cut scene; its timer and object are its own.
  if (run != cutscene_run_) return;
  cutscene_times_.clear();
  if (!R().scene().Exists(kCutSceneTimer)) {
    R().clock().After(0.7, Safe([this, object, run] {
                        if (run != cutscene_run_) return;
                        R().scene().Delete(object);
                        CoverBlackBar(R(), cutscene_name_);
                      }));
    return;
  }
  O(kCutSceneTimer).Attach(common::kTimers);
  O(kCutSceneTimer).OnEnd(Safe([this, object, run] {
    if (run != cutscene_run_) return;
    R().scene().Delete(object);
    R().scene().Detach(kCutSceneTimer);
    CoverBlackBar(R(), cutscene_name_);
  }));
  O(kCutSceneTimer).TimerStart(0.7);
}

}  // namespace game
