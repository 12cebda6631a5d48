/*
 * Chains callbacks instead of looping: a video's end arms the timer, and the timer's end calls
 * PlayInTurn again with the two names swapped.
 */
#include "game/levels/common/videos_in_turn.h"

namespace game {

void PlayInTurn(GameModule& m, const std::string& room, const std::string& video, const std::string& other,
                const std::string& timer) {
  rt::Runtime& r = m.R();
  if (!r.scene().Exists(video)) return;
  m.O(video).Attach(room);
  // The strings are captured by copy because the callback runs after this call has returned.
  r.clock().VideoPlay(video, false, m.Safe([&m, room, video, other, timer] {
    rt::Runtime& run = m.R();
    if (!run.scene().Exists(video)) return;
    run.scene().Detach(video);
    run.clock().VideoSetFrame(video, 0);
    if (!run.scene().Exists(timer)) return;
    const int pause = run.random().Int(2, 7);
    m.O(timer)
        .SetDuration(pause)
        .OnEnd(m.Safe([&m, room, video, other, timer] { PlayInTurn(m, room, other, video, timer); }))
        .TimerStart(pause);
  }));
}

}  // namespace game
