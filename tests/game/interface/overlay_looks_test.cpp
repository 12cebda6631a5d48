#include <gtest/gtest.h>

#include "interface_fixture.h"

namespace interface_test {
namespace {

// The overlays are not edge-anchored: on a 1366 x 768 screen their looks keep their place, and
// only the video dialog's skip button follows the right edge when wide screen is on.
TEST_F(UiTest, OverlayLooksKeepTheirPlaceOnAWideScreen) {
  ui->WidgetAdd(game::InterfaceWidget_Pause, 1800);
  ui->WidgetAdd(game::InterfaceWidget_BlackBarText, 1500);
  ui->WidgetAdd(game::InterfaceWidget_Dialog);
  ui->WidgetAdd(game::InterfaceWidget_DialogVideo, 300);
  ui->WidgetAdd(game::InterfaceWidget_DialogHo, 260);
  const char* looks[] = {"int_pause_impl", "int_blackbartext_impl", "int_dialog_impl", "int_dialog_video_impl",
                         "int_dialog_ho_impl"};
  std::vector<double> before;
  for (const char* look : looks) before.push_back(O(look).X());

  rt.display().widescreen = true;
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1366}, {"height", 768}});
  ASSERT_EQ(rt.display().app_w, 1366);
  for (const char* look : looks) ui->WideScreenUpdate(std::string(look).substr(4, std::string(look).size() - 9));
  for (size_t i = 0; i < std::size(looks); ++i) EXPECT_EQ(O(looks[i]).X(), before[i]) << looks[i];
  EXPECT_EQ(O("obj_int_dialog_video_skip").X(), 636);
}

}  // namespace
}  // namespace interface_test
