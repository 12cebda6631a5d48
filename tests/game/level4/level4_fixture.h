#pragma once
// The bonus chapter as the platform runs it: a booted game with one profile, switched into
// "level4", optionally from a save with some "ext" steps done beside a won main story.
#include <string>
#include <vector>

#include "game/levels/level4/inventory4.h"
#include "game/levels/level4/level4.h"
#include "tests/game/chapter_fixture.h"

namespace level4_test {

class Level4Test : public chapter_test::ChapterTest {
 protected:
  Level4Test() : ChapterTest("level4") {}
  rt::Value& Ext() { return rt.State()["progress"]["ext"]; }
  bool ExtDone(const std::string& e) { return rt::Num(rt::At(rt::At(Ext(), e), "done")) == 1; }
  // The saved progress before the chapter loads: the main story won and these "ext" steps done.
  void SavedExt(const std::vector<std::string>& done, const std::string& room = "") {
    rt::Value& std_rec = Std();
    std_rec["common"]["gamewin"] = true;
    std_rec["common"]["chapter"] = "level3";
    std_rec["win_finale"] = {{"done", 1}, {"start", 1}};
    rt::Value& ext = Ext();
    for (const std::string& e : done) ext[e] = {{"done", 1}, {"start", 1}};
    if (!room.empty()) ext["common"]["currentroom"] = room;
    rt.profiles().SaveAll();
  }
  game::inventory4& Inv() { return *rt.modules().Get<game::inventory4>("inventory4"); }
  void Open(const std::string& item) { OpenComplex(item); }
  void Press(const std::string& name) {
    rt.input().Press(name);
    rt.Settle();
  }
};

}  // namespace level4_test
