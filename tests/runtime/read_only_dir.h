#pragma once
// Makes a directory unwritable while it lives. Modes stop an ordinary user; root, whom they do
// not stop, meanwhile runs as "nobody" (the effective id alone, so that it can come back).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

class ReadOnlyDir {
 public:
  explicit ReadOnlyDir(const std::filesystem::path& dir) : dir_(dir) {
    namespace fs = std::filesystem;
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.is_regular_file()) fs::permissions(e.path(), readable, fs::perm_options::add);
    fs::permissions(dir_, readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    if (::geteuid() == 0) as_nobody_ = ::seteuid(kNobody) == 0;
  }
  ~ReadOnlyDir() {
    if (as_nobody_ && ::seteuid(0) != 0) ADD_FAILURE() << "could not become root again";
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  }
  ReadOnlyDir(const ReadOnlyDir&) = delete;
  ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

  // False when writes would still succeed (root that could not change its id).
  bool Holds() const { return ::geteuid() != 0; }

 private:
  static constexpr uid_t kNobody = 65534;
  std::filesystem::path dir_;
  bool as_nobody_ = false;
};

}  // namespace test_support
