// The soak's program: gtest's tests, or with --make-saves DIR the walkthrough saves the soak starts
// from, made once into DIR (CTest runs it before the soak; SOAK_SAVES=DIR then points the runs at it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "soak.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--make-saves") == 0) {
    std::string error;
    if (!soak::MakeWalkthroughSaves(TEST_DATA_DIR, argv[2], &error)) {
      std::fprintf(stderr, "soak: the walkthrough saves were not made: %s\n", error.c_str());
      return 1;
    }
    std::printf("soak: walkthrough saves made in %s\n", argv[2]);
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
