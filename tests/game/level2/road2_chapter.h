#pragma once
// Chapter 2's road for the shared road body: the level's lists, the steps without a hint record
// with where the player meets each, and the complex items another step hands out.
#include <map>
#include <string>
#include <vector>

#include "tests/game/common/road_walk.h"
#include "tests/game/level2/level2_fixture.h"

namespace level2_test {

struct Chapter2 : road_walk::LevelRoad<game::level2> {
  // Steps without a hint record: where the player meets each and what there takes the input. A
  // step with no object is done by entering `stand`; `zz` is opened through `gate` first.
  static const std::vector<road_walk::Entry>& Entries() {
    static const std::vector<road_walk::Entry> kEntries = {
        {"beg_level2", "rm_lvl2camera", "", "", ""},
        // The chapter's tutorials: seen or declined with the tutorials, nothing to play.
        {"tutor_19", "", "", "", ""},
        {"tutor_20", "", "", "", ""},
        {"tutor_21", "", "", "", ""},
        {"tutor_22", "", "", "", ""},
        {"tutor_23", "", "", "", ""},
        // First visits: entering the room does it.
        {"opn_corridor", "rm_corridor", "", "", ""},
        {"opn_securityguardstation", "rm_securityguardstation", "", "", ""},
        {"opn_lvl2square", "rm_lvl2square", "", "", ""},
        {"opn_nearlibrary", "rm_nearlibrary", "", "", ""},
        {"opn_library", "rm_library", "", "", ""},
        {"opn_underpass", "rm_underpass", "", "", ""},
        {"opn_secondfloor", "rm_secondfloor", "", "", ""},
        // The key machine, entered from the guard station, and the gargoyle's fireflies in its
        // close-up: won by their skips.
        {"win_key", "rm_securityguardstation", "", "", "gmg_securityguardstation_key"},
        {"win_gargoyle", "rm_securityguardstation", "gzz_securityguardstation_gargoyle", "zz_gargoyle", ""},
        // Played inside the old-books scene, which its own tests play.
        {"clk_oldbookskeys", "", "", "", ""},
    };
    return kEntries;
  }
  // Complex items that no take of their own name hands out.
  static const std::map<std::string, std::string>& ComplexGivers() {
    static const std::map<std::string, std::string> kGivers = {{"inv_fardel", "win_stuff"},
                                                               {"inv_bookwithsecret", "win_oldbooks"}};
    return kGivers;
  }
};

using Road2Walk = road_walk::RoadWalk<Level2Test, Chapter2>;

}  // namespace level2_test
