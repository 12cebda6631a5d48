#pragma once
// Steps that close a close-up for good, against what the close-up still holds. Each chapter lists
// its closing steps in a table and runs them on its own room fixture; a closing step is played as
// early as its scene allows, once with each other step of its close-up still open:
// - the step is refused and the close-up's gate stays, so nothing still needed is shut in;
// - the hint inside the close-up names an open step whose object takes input, so it never
//   points at a place nobody can play;
// - with every other step done the step plays and the gate goes.
// The table also has to name every step that has a hint record in the close-up, so a step added
// to a close-up later is not left out of the check.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/shared/hubs.h"

namespace closeup_ends {

using Chain = std::vector<std::string>;

struct CloseUpEnd {
  std::string room, zz, gate;
  std::string step;    // the closing step, or the step that leads straight into it
  std::string object;  // what the player clicks for it, or the place its item is dropped on
  std::string item;    // the item dropped; "" for a click
  Chain allow;         // what the scene needs before the step can be played at all
  // The close-up's other steps, each chain in the order it is played; "a+b" is a step that plays
  // another with it (a use that ends in a take).
  std::vector<Chain> before = {};
  Chain finish = {};    // clicks that finish the closing after the step (a note to close)
  Chain closing = {};   // the close-up's steps that the step or the finish plays
  bool scroll = false;  // the object lies in the scrolled part of the close-up
};

// One run: a row with the steps of one chain left open from `open_from` on (`-1`: none open).
struct Case {
  const CloseUpEnd* row;
  int chain;
  int open_from;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.row->step << " " << c.chain << " " << c.open_from; }

// The elements of a step of a chain.
inline Chain Split(const std::string& step) {
  Chain out;
  size_t from = 0;
  for (size_t at = step.find('+'); at != std::string::npos; from = at + 1, at = step.find('+', from))
    out.push_back(step.substr(from, at - from));
  out.push_back(step.substr(from));
  return out;
}

inline std::vector<Case> Cases(const std::vector<CloseUpEnd>& table) {
  std::vector<Case> out;
  for (const CloseUpEnd& row : table) {
    out.push_back({&row, -1, -1});
    for (size_t c = 0; c < row.before.size(); ++c)
      for (size_t k = 0; k < row.before[c].size(); ++k) out.push_back({&row, static_cast<int>(c), static_cast<int>(k)});
  }
  return out;
}

inline std::string CaseName(const Case& c) {
  std::string name =
      c.row->step + (c.chain < 0 ? "_last" : "_before_" + Split(c.row->before[c.chain][c.open_from]).front());
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// The steps done in a case, and those left open.
inline Chain DoneIn(const Case& c) {
  Chain done = c.row->allow;
  for (size_t i = 0; i < c.row->before.size(); ++i) {
    const Chain& chain = c.row->before[i];
    const size_t n = static_cast<int>(i) == c.chain ? static_cast<size_t>(c.open_from) : chain.size();
    for (size_t k = 0; k < n; ++k)
      for (const std::string& e : Split(chain[k])) done.push_back(e);
  }
  return done;
}

inline std::set<std::string> OpenIn(const Case& c) {
  std::set<std::string> open;
  if (c.chain < 0) return open;
  const Chain& chain = c.row->before[c.chain];
  for (size_t k = static_cast<size_t>(c.open_from); k < chain.size(); ++k)
    for (const std::string& e : Split(chain[k])) open.insert(e);
  return open;
}

// Every step a row names.
inline std::set<std::string> Named(const CloseUpEnd& row) {
  std::set<std::string> all(row.allow.begin(), row.allow.end());
  for (const Chain& chain : row.before)
    for (const std::string& step : chain)
      for (const std::string& e : Split(step)) all.insert(e);
  all.insert(row.closing.begin(), row.closing.end());
  all.insert(row.step);
  return all;
}

// The check over a chapter's room fixture, which gives: Saved(done, room), Enter(), Zoom(zz),
// Click(object), Give(item), InBar(item), Use(item, target), Done(element), Exists(object),
// O(object), C() (the core), G() (the game hub) and Impl() (the hint engine).
template <class Fixture>
class CloseUpEndTest : public Fixture, public ::testing::WithParamInterface<Case> {
 protected:
  void Play(const CloseUpEnd& row) {
    if (row.scroll) {
      this->rt.Call([&] { this->Impl().ScrollSubroom(); });
      this->rt.Settle(3);
    }
    if (row.item.empty()) {
      this->Click(row.object);
      return;
    }
    if (!this->InBar(row.item)) this->Give(row.item);
    this->rt.Settle(2);
    this->Use(row.item, row.object);
  }

  void Run(const Chain& base) {
    const Case& c = this->GetParam();
    const CloseUpEnd& row = *c.row;
    Chain done = base;
    for (const std::string& e : DoneIn(c)) done.push_back(e);
    this->Saved(done, row.room);
    this->Enter();
    this->rt.Settle(3);
    ASSERT_EQ(this->C().GetCurrentRoom(), row.room);

    // The table names every step of the close-up.
    const std::set<std::string> named = Named(row);
    for (const auto& [element, record] : this->G().hint) {
      if (record.zz != row.zz) continue;
      EXPECT_TRUE(named.count(element)) << element << " of " << row.zz << " is not in the table";
    }

    ASSERT_TRUE(this->Live(row.gate)) << row.gate << " before the step";
    this->Zoom(row.zz);
    Play(row);
    const std::set<std::string> open = OpenIn(c);
    if (!open.empty()) {
      EXPECT_FALSE(this->Done(row.step)) << row.step << " played with " << *open.begin() << " still open";
      for (const std::string& e : row.closing) {
        EXPECT_FALSE(this->Done(e)) << e;
      }
      EXPECT_EQ(this->C().GetCurrentSubRoom(), row.zz) << "the close-up stays open";
      EXPECT_TRUE(this->Live(row.gate)) << row.gate << " stays";
      const std::optional<std::string> hint = this->Impl().FindCurrentHintPlace(row.zz);
      ASSERT_TRUE(hint.has_value()) << "no hint in " << row.zz;
      EXPECT_TRUE(open.count(*hint)) << "the hint names " << *hint;
      const game::hint_record& rec = this->G().hint.at(*hint);
      const std::string& place = rec.type == "get" ? rec.get_obj : rec.use_place;
      EXPECT_TRUE(this->Exists(place) && this->O(place).Input()) << "the hint's " << place << " takes no input";
      return;
    }
    EXPECT_TRUE(this->Done(row.step)) << row.step << " with every other step done";
    for (const std::string& o : row.finish) {
      this->rt.Settle(3);
      EXPECT_TRUE(this->Click(o)) << o;
    }
    this->rt.Settle(5);
    for (const std::string& e : row.closing) {
      EXPECT_TRUE(this->Done(e)) << e;
    }
    EXPECT_FALSE(this->Live(row.gate)) << row.gate << " goes with the close-up";
  }
};

}  // namespace closeup_ends
