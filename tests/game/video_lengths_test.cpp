// The story's full-screen videos as scene data gives their lengths: each one lasts past the delay
// after which the video dialog offers its skip, so a player meets the skip, and each names a video
// that lies beside the module whose scene declares it (or below it), so a misspelt path shows here
// instead of playing for the platform's default length.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/files.h"

namespace {

namespace fs = std::filesystem;

// The delay the video dialog waits before it offers the skip of a story video.
constexpr double kSkipDelay = 3.5;

TEST(VideoLengths, EveryStoryVideoOutlastsItsSkipDelayAndLiesBesideItsModule) {
  const fs::path root = fs::path(TEST_DATA_DIR);
  int videos = 0;
  for (const auto& e : fs::recursive_directory_iterator(root / "assets" / "levels")) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || !name.ends_with(".scene.json")) continue;
    rt::Value doc;
    std::string why;
    ASSERT_EQ(rt::ReadJsonFile(e.path(), doc, &why), rt::DocStatus::Ok) << e.path() << ": " << why;
    if (!doc.is_object() || !doc.contains("videos")) continue;
    const std::string folder = fs::relative(e.path().parent_path(), root).generic_string() + "/";
    ASSERT_TRUE(doc["videos"].is_object()) << e.path();
    for (const auto& [resource, length] : doc["videos"].items()) {
      ++videos;
      EXPECT_TRUE(resource.starts_with(folder) && resource.find("/vid_") != std::string::npos)
          << resource << " declared in " << folder;
      ASSERT_TRUE(length.is_number()) << resource;
      EXPECT_GT(length.get<double>(), kSkipDelay + 1) << resource << ": its skip would hardly show";
    }
  }
  EXPECT_GT(videos, 0) << "no scene file declares a video's length";
}

}  // namespace
