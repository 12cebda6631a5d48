#pragma once
// What every chapter's element list must keep: each element once; each use after the take of its
// item (or the element named for it in the multi-use list, or its numbered parts); each blocker
// before what it blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace chapter_test {

inline size_t PosIn(const std::vector<std::string>& names, const std::string& e) {
  return static_cast<size_t>(std::find(names.begin(), names.end(), e) - names.begin());
}

inline void ExpectElementOrder(const std::vector<std::string>& names,
                               const std::vector<std::pair<std::string, std::string>>& multyuse,
                               const std::vector<std::pair<std::string, int>>& multyobj,
                               const std::vector<std::pair<std::string, std::string>>& blocked) {
  auto listed = [&](const std::string& e) { return PosIn(names, e) < names.size(); };
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no element twice";
  std::map<std::string, std::string> partner;
  for (const auto& [use, e] : multyuse) {
    EXPECT_TRUE(listed(use)) << use;
    EXPECT_TRUE(listed(e)) << e;
    partner.emplace(use, e);
  }
  const std::map<std::string, int> parts(multyobj.begin(), multyobj.end());
  for (const std::string& e : names) {
    if (e.rfind("use_", 0) != 0) continue;
    const std::string subject = e.substr(4);
    std::vector<std::string> before;
    if (auto p = partner.find(e); p != partner.end()) {
      before = {p->second};
    } else if (auto n = parts.find(e); n != parts.end()) {
      for (int k = 1; k <= n->second; ++k) before.push_back("get_" + subject + std::to_string(k));
    } else {
      before = {"get_" + subject};
    }
    for (const std::string& b : before) {
      ASSERT_TRUE(listed(b)) << e << " needs " << b;
      EXPECT_LT(PosIn(names, b), PosIn(names, e)) << b << " before " << e;
    }
  }
  for (const auto& [e, blocker] : blocked) {
    ASSERT_TRUE(listed(e) && listed(blocker)) << e;
    EXPECT_LT(PosIn(names, blocker), PosIn(names, e)) << blocker << " before " << e;
  }
}

}  // namespace chapter_test
