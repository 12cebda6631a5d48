/*
 * Checks how the message bus delivers: in subscription order, with the sender's parameters, and
 * predictably when a handler changes the subscriber list, sends again, throws or ends another
 * handler's owner in the middle of a send. Each test gets its own runtime and uses that runtime's
 * bus. Handlers append short tags to a shared log, and comparing the whole log catches a missing,
 * extra or misplaced call alike.
 */
#include "runtime/bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

class BusTest : public ::testing::Test {
 protected:
  static rt::Options Opts() {
    rt::Options o;
    o.data_dir = "/nonexistent-bus-test-data";
    return o;
  }
  // Must stay declared before bus_, which is a reference obtained from it; members are initialised
  // in declaration order.
  rt::Runtime rt_{Opts()};
  rt::Bus& bus_ = rt_.bus();
  std::vector<std::string> log_;

  // Returns the subscription's id. The tag is captured by value because the handler outlives this
  // call.
  uint64_t Logger(const std::string& msg, const std::string& tag) {
    return bus_.Subscribe(msg, [this, tag](const std::string&, const rt::Value&) { log_.push_back(tag); });
  }
};

TEST_F(BusTest, CallsSubscribersInOrderWithParams) {
  std::vector<rt::Value> seen;
  uint64_t a = bus_.Subscribe("m", [&](const std::string& msg, const rt::Value& p) {
    EXPECT_EQ(msg, "m");
    seen.push_back(p);
    log_.push_back("a");
  });
  uint64_t b = Logger("m", "b");
  uint64_t c = Logger("m", "c");
  Logger("other", "x");
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(bus_.SubscriberCount("m"), 3u);

  // Recording is on before the first send, so Sent() holds both messages, the one without
  // subscribers included.
  bus_.Record(true);
  bus_.Send("m", rt::Value{{"k", 7}});
  bus_.Send("nobody_listens");
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["k"], 7);
  ASSERT_EQ(bus_.Sent().size(), 2u);
  EXPECT_EQ(bus_.Sent()[1].first, "nobody_listens");

  bus_.Unsubscribe(b);
  bus_.Unsubscribe(b);       // twice is harmless
  bus_.Unsubscribe(999999);  // so is an id never given
  EXPECT_FALSE(bus_.IsSubscribed(b));
  EXPECT_TRUE(bus_.IsSubscribed(c));
  log_.clear();
  bus_.Send("m");
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "c"}));
}

TEST_F(BusTest, UnsubscribeDuringSendSkipsRemovedOnes) {
  uint64_t self = 0, later = 0;
  // The id exists only once Subscribe has returned, so the handler captures it by reference and
  // reads it when called.
  self = bus_.Subscribe("m", [&](const std::string&, const rt::Value&) {
    log_.push_back("self");
    bus_.Unsubscribe(self);
    bus_.Unsubscribe(later);
  });
  Logger("m", "middle");
  later = Logger("m", "later");

  bus_.Send("m");
  EXPECT_EQ(log_, (std::vector<std::string>{"self", "middle"}));
  log_.clear();
  bus_.Send("m");
  EXPECT_EQ(log_, (std::vector<std::string>{"middle"}));
  EXPECT_EQ(bus_.SubscriberCount("m"), 1u);
}

TEST_F(BusTest, SubscribeDuringSendWaitsForNextSend) {
  bool added = false;
  bus_.Subscribe("m", [&](const std::string&, const rt::Value&) {
    log_.push_back("first");
    if (!added) {
      added = true;
      Logger("m", "new");
    }
  });
  Logger("m", "second");

  bus_.Send("m");
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "second"}));
  log_.clear();
  bus_.Send("m");
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "second", "new"}));
}

TEST_F(BusTest, ReentrantSendFromHandler) {
  // The inner send of "a" runs to its end inside the outer one; the second handler drops itself
  // there, so the outer send must not call it any more.
  int depth = 0;
  bus_.Subscribe("a", [&](const std::string&, const rt::Value&) {
    log_.push_back("a1");
    // Only the outermost call sends again; the inner one finds depth at 1. Without this guard the
    // handler would send "a" to itself endlessly.
    if (depth++ == 0) {
      bus_.Send("b");
      bus_.Send("a");
    }
  });
  uint64_t a2 = 0;
  a2 = bus_.Subscribe("a", [&](const std::string&, const rt::Value&) {
    log_.push_back("a2");
    bus_.Unsubscribe(a2);
  });
  Logger("b", "b");

  bus_.Send("a");
  // The outer send logs a1 and b, then the inner send logs a1 and a2. By then a2 has unsubscribed,
  // so it appears once, not twice.
  EXPECT_EQ(log_, (std::vector<std::string>{"a1", "b", "a1", "a2"}));
  EXPECT_EQ(bus_.SubscriberCount("a"), 1u);
}

TEST_F(BusTest, ExceptionBecomesScriptErrorAndOthersStillRun) {
  std::vector<rt::Value> errors;
  bus_.Subscribe(rt::msg::kScriptError, [&](const std::string&, const rt::Value& p) { errors.push_back(p); });
  bus_.Subscribe("m", [](const std::string&, const rt::Value&) { throw std::runtime_error("boom"); });
  Logger("m", "after");

  bus_.Send("m");
  EXPECT_EQ(log_, (std::vector<std::string>{"after"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(rt::Str(rt::At(errors[0], "error")).find("boom"), std::string::npos);
  EXPECT_NE(rt::Str(rt::At(errors[0], "where")).find("m"), std::string::npos);

  // The bus goes on working after the error.
  bus_.Send("m");
  // The log is not cleared here, so 2 means one call per send; two errors show that the throwing
  // handler stays subscribed.
  EXPECT_EQ(log_.size(), 2u);
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(BusTest, ExpiredOwnerDropsSubscription) {
  auto owner = std::make_shared<int>(1);
  auto doomed = std::make_shared<int>(2);
  uint64_t owned = bus_.Subscribe(
      "m", [&](const std::string&, const rt::Value&) { log_.push_back("owned"); }, owner);
  // The first handler ends the owner of the third one in the middle of the send.
  bus_.Subscribe("n", [&](const std::string&, const rt::Value&) {
    log_.push_back("killer");
    // Captured by reference, so this drops the test's own pointer; a copy held in the lambda would
    // keep the owner alive.
    doomed.reset();
  });
  bus_.Subscribe(
      "n", [&](const std::string&, const rt::Value&) { log_.push_back("doomed"); }, doomed);
  Logger("m", "free");

  bus_.Send("m");
  EXPECT_EQ(log_, (std::vector<std::string>{"owned", "free"}));
  owner.reset();
  // Checked before another send: the subscription counts as gone as soon as its owner expires.
  EXPECT_FALSE(bus_.IsSubscribed(owned));
  EXPECT_EQ(bus_.SubscriberCount("m"), 1u);
  log_.clear();
  bus_.Send("m");
  bus_.Send("n");
  EXPECT_EQ(log_, (std::vector<std::string>{"free", "killer"}));
  EXPECT_EQ(bus_.SubscriberCount("n"), 1u);
}

}  // namespace
