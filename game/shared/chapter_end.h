#pragma once
// A chapter's end once its last element is done: the room whose entry plays the end and hands the
// story over. A step of the cheat panel marks that element as a load finds it, so both go there.
#include <string>

namespace game {

class common;

// Set by the chapter's level at its start ("" or unset outside a chapter).
void SetChapterEndRoom(common& c, const std::string& room);
std::string ChapterEndRoom(common& c);
// The running chapter's last element is done: its end is due.
bool ChapterFinished(common& c);
// Enters the end room (out of a close-up first), whose entry plays the end.
void GotoChapterEnd(common& c);

}  // namespace game
