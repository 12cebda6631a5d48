/*
 * Ties a widget's message subscriptions to its lifetime by keeping their ids, so that one call
 * ends them all.
 */
#include "game/shared/interface/widget.h"

#include "game/shared/interface/interface.h"

namespace game {

interface* WidgetCore::Ui() const {
  return R().modules().Get<interface>("interface");
}

void WidgetCore::Subscribe(const std::string& msg, rt::BusHandler fn) {
  // weak_from_this() is still empty in a constructor, so subscribe from Init or later.
  subscriptions_.push_back(R().bus().Subscribe(msg, std::move(fn), weak_from_this()));
}

void WidgetCore::SubscribeScreenChange(const std::string& short_name) {
  Subscribe(rt::msg::kScreenChange, [this, short_name](const std::string&, const rt::Value&) {
    if (interface* ui = Ui()) ui->WideScreenUpdate(short_name);
  });
}

void WidgetCore::UnsubscribeAll() {
  for (uint64_t id : subscriptions_) R().bus().Unsubscribe(id);
  // Forgets the ended ids, so a repeated call does nothing.
  subscriptions_.clear();
}

}  // namespace game
