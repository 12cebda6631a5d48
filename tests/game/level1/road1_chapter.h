#pragma once
// Chapter 1's road for the shared road body: the level's lists, and the steps without a hint
// record with where the player meets each.
#include <string>
#include <vector>

#include "tests/game/common/road_walk.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {

struct Chapter1 : road_walk::LevelRoad<game::level1> {
  // Steps without a hint record: where the player meets each and what there takes the input. A
  // step with no object is done by entering `stand`; `zz` is opened through `gate` first.
  static const std::vector<road_walk::Entry>& Entries() {
    static const std::vector<road_walk::Entry> kEntries = {
        {"beg_level1", "rm_square", "", "", ""},
        // The chapter's tutorials and the map's: seen or declined, nothing to play.
        {"tutor_enable", "", "", "", ""},
        {"tutor_1", "", "", "", ""},
        {"tutor_2", "", "", "", ""},
        {"tutor_3", "", "", "", ""},
        {"tutor_4", "", "", "", ""},
        {"tutor_5", "", "", "", ""},
        {"tutor_6", "", "", "", ""},
        {"tutor_7", "", "", "", ""},
        {"tutor_8", "", "", "", ""},
        {"tutor_9", "", "", "", ""},
        {"tutor_10", "", "", "", ""},
        {"tutor_11", "", "", "", ""},
        {"tutor_12", "", "", "", ""},
        {"tutor_13", "", "", "", ""},
        {"tutor_14", "", "", "", ""},
        {"tutor_15", "", "", "", ""},
        {"tutor_16", "", "", "", ""},
        {"tutor_17", "", "", "", ""},
        {"tutor_18", "", "", "", ""},
        {"opn_maptutor", "", "", "", ""},
        // Listed for the replay's records; the newspaper is read, never taken.
        {"get_newspaper", "", "", "", ""},
        // First clicks into a dark or silent room.
        {"clk_squarefirst", "rm_square", "", "", "obj_square_firstclick"},
        {"clk_pierfirst", "mg_pier", "", "", "obj_pier_firstclick"},
        {"clk_fishermanshousefirst", "rm_fishermanshouse", "", "", "obj_fishermanshouse_firstclick"},
        // First openings of close-ups: their gates.
        {"opn_showcase", "rm_square", "", "", "gzz_square_showcase"},
        {"opn_cartrunk", "rm_square", "", "", "gzz_square_cartrunk"},
        {"opn_lantern", "rm_courtyard", "", "", "gzz_courtyard_lantern"},
        {"opn_firehydrant", "rm_street", "", "", "gzz_street_firehydrant"},
        // First visits: entering the room does it.
        {"opn_courtyard", "rm_courtyard", "", "", ""},
        {"opn_inhouse", "rm_inhouse", "", "", ""},
        {"opn_street", "rm_street", "", "", ""},
        {"opn_balcony", "ho_balcony", "", "", ""},
        {"opn_shop", "rm_shop", "", "", ""},
        {"opn_streetvision", "rm_street", "", "", ""},
        {"opn_streetvisionend", "rm_street", "", "", ""},
        {"opn_pier", "mg_pier", "", "", ""},
        // The pelican jumps off the store's roof at the first click on the store.
        {"opn_store", "mg_pier", "", "", "gzz_pier_store"},
        {"opn_fishermanshouse", "rm_fishermanshouse", "", "", ""},
        // The gnome set back on its stand, in its close-up.
        {"clk_putgnomeback", "rm_courtyard", "gzz_courtyard_gardengnomes", "zz_gardengnomes",
         "obj_gardengnomes_clk_gardengnome"},
        // Played inside the trunk's scene, which its own tests play.
        {"clk_openrucksack", "", "", "", ""},
    };
    return kEntries;
  }
};

using Road1Walk = road_walk::RoadWalk<Level1Test, Chapter1>;

}  // namespace level1_test
