// The five logical sound channels and what they remember: ambience tracks that never restart,
// one music track, and the last voice line.
#include "game/levels/common/common_impl.h"
#include "game/shared/dialogs/dialogs.h"

namespace game {

void common_impl::PlayAudio(const std::string& channel, const std::string& path, int loop) {
  rt::Sound& sound = R().sound();
  if (channel == "snd") {
    sound.Play(path, "sfx", false, 0.1);
  } else if (channel == "env") {
    // A track that plays (or is paused) runs on without a gap between rooms that share it.
    if (env_.count(path)) return;
    env_[path] = 1;
    sound.Play(path, "env", true);
  } else if (channel == "mus") {
    StopAllMus();
    sound.Play(path, "soundtrack", loop != 0, 0.1);
    mus_ = path;
  } else if (channel == "vid_mus") {
    StopAllMus();
    PlaySfxTrack(R(), path);
    mus_ = path;
  } else if (channel == "voc") {
    sound.Play(path, "voice", false);
    audio.voc = path;
  }
}

void common_impl::StopAllEnv(const std::string& keep) {
  for (auto it = env_.begin(); it != env_.end();) {
    if (it->first == keep) {
      ++it;
      continue;
    }
    R().sound().Stop(it->first, 1);
    it = env_.erase(it);
  }
}

void common_impl::StopAllMus() {
  if (mus_.empty()) return;
  R().sound().Stop(mus_, 0.5);
  mus_.clear();
}

void common_impl::PauseAllEnv() {
  for (auto& [path, playing] : env_) {
    if (playing != 1) continue;
    playing = 0;
    R().sound().Stop(path, 1);
  }
}

void common_impl::UnPauseAllEnv() {
  for (auto& [path, playing] : env_) {
    if (playing != 0) continue;
    playing = 1;
    R().sound().Play(path, "env", true);
  }
}

}  // namespace game
