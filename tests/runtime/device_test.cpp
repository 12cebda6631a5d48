// The phone and tablet services: web addresses, the platform's own dialog and the call record.
#include "runtime/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player.h"

namespace {

using Lines = std::vector<std::string>;

// A fresh Device for each address keeps the records apart: opened_urls holds one entry or none,
// and TakeCalls gives exactly one line. A refused address leaves a line too, "open_url refused",
// which does not repeat the address.
TEST(Device, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://games.example/pc/1", true},
      {"http://games.example/a?b=c", true},
      {"https://", false},  // no host
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"str_moregames_img_1_pc_ce", false},  // a string id that resolved to itself
      {"https://games.example/a b", false},  // a blank
      {"https://games.example/\n", false},
      {"HTTPS://games.example", false},
      {"", false},
  };
  for (const Case& c : cases) {
    rt::Device d;
    EXPECT_EQ(d.OpenUrl(c.address), c.opened) << c.address;
    EXPECT_EQ(d.opened_urls.size(), c.opened ? 1u : 0u) << c.address;
    EXPECT_EQ(d.TakeCalls(), (Lines{c.opened ? std::string("open_url ") + c.address : "open_url refused"}));
  }
}

TEST(Device, ADialogClosesBeforeItsTriggerRunsAndAnswersOnce) {
  rt::Device d;
  EXPECT_FALSE(d.AnswerDialog(true)) << "no dialog";
  std::string seen;
  rt::DeviceDialog dlg;
  dlg.name = "downloaderror";
  // The trigger looks at d.Dialog() while it runs, so seen records the order: "open" would mean
  // that the dialog was still up when its trigger was called.
  dlg.accept = [&] { seen = d.Dialog() ? "open" : "accepted after closing"; };
  dlg.reject = [&] { seen = "rejected"; };
  d.ShowDialog(dlg);
  ASSERT_NE(d.Dialog(), nullptr);
  EXPECT_TRUE(d.AnswerDialog(true));
  EXPECT_EQ(seen, "accepted after closing");
  // The second answer finds no dialog, so reject does not run and no further line joins the record
  // compared below.
  EXPECT_FALSE(d.AnswerDialog(false)) << "answered once";
  EXPECT_EQ(seen, "accepted after closing");
  EXPECT_EQ(d.TakeCalls(), (Lines{"dialog downloaderror", "dialog_accept downloaderror"}));
  // TakeCalls empties the record as it hands it over.
  EXPECT_TRUE(d.TakeCalls().empty()) << "only new calls";
}

// The player's "device" command sets the answers and shows what the game asked.
TEST(PlayerDevice, SetsAnswersAndRefusesBadValues) {
  // One player runs all the lines, so settings add up. The refused lines come after the accepted
  // ones, and the checks below show that they changed nothing: platform is still "android" after
  // "amiga" was refused.
  player::Player p(rt::Options{}, nullptr);
  std::string answer, error;
  struct Case {
    const char* line;
    bool ok;
  };
  const Case cases[] = {
      {"device internet off", true},
      {"device rated on", true},
      {"device tablet on", true},
      {"device platform android", true},
      {"device expansion download", true},
      {"device internet maybe", false},
      {"device platform amiga", false},
      {"device expansion ../x", false},
      {"device nothing 1", false},
      {"device calls extra", false},
      {"device", false},
  };
  for (const Case& c : cases) EXPECT_EQ(p.RunLine(c.line, &answer, &error), c.ok) << c.line << ": " << error;
  const rt::Device& d = p.runtime().device();
  EXPECT_FALSE(d.internet);
  EXPECT_EQ(d.rating_state, "rated");
  EXPECT_TRUE(d.tablet);
  EXPECT_EQ(d.platform, "android");
  EXPECT_EQ(d.expansion_state, "download");

  ASSERT_TRUE(p.RunLine("device dialog", &answer, &error));
  EXPECT_EQ(answer, "none");
  // With no dialog up the command still succeeds; only its answer says that there was nothing to
  // accept.
  ASSERT_TRUE(p.RunLine("device accept", &answer, &error));
  EXPECT_EQ(answer, "no dialog");
  // These go straight to the device, as a game's call would. The answer holds these two lines
  // alone, so the settings made above are not part of the call record.
  p.runtime().device().Request("feedback");
  p.runtime().device().OpenLink("forum");
  ASSERT_TRUE(p.RunLine("device calls", &answer, &error));
  EXPECT_EQ(answer, "feedback\nlink forum");
}

}  // namespace
