/*
 * Keeps the end room's name among the game's extra values. The chapter counts as finished when
 * that name is set and the last entry of progress_names is done; until then GotoChapterEnd returns
 * at once.
 */
#include "game/shared/chapter_end.h"

#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kEndRoom = "chapter_end_room";
}

void SetChapterEndRoom(common& c, const std::string& room) { c.Game_().extra[kEndRoom] = room; }

std::string ChapterEndRoom(common& c) { return rt::Str(rt::At(c.Game_().extra, kEndRoom)); }

bool ChapterFinished(common& c) {
  const auto& names = c.Game_().progress_names;
  return !ChapterEndRoom(c).empty() && !names.empty() && c.Cmn_().IsEventDone(names.back());
}

void GotoChapterEnd(common& c) {
  if (!ChapterFinished(c)) return;
  if (c.IsInSubRoom()) c.CloseSubRoom();
  c.GotoRoom(ChapterEndRoom(c));
}

}  // namespace game
