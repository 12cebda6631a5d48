/*
 * Answers the game's platform calls from plain fields and logs them as text lines. Analytics,
 * links, requests and opened addresses also go into lists of their own. AnswerDialog closes the
 * one open dialog before running its trigger, and TakeCalls hands out the log in portions.
 */
#include "runtime/device.h"

namespace rt {

void Device::Analytics(int code, const std::string& name) {
  analytics.push_back({code, name});
  Call("analytics " + std::to_string(code) + " " + name);
}

void Device::OpenLink(const std::string& what) {
  opened_links.push_back(what);
  Call("link " + what);
}

void Device::Request(const std::string& what) {
  requests.push_back(what);
  Call(what);
  // The phone's exit call ends the application as a quit does.
  if (what == "exit") quit_requested = true;
}

bool Device::InternetConnected() {
  Call("internet_check");
  return internet;
}

bool Device::IsRated() {
  Call("rating_check");
  return rating_state == "rated";
}

bool Device::IsWebAddress(const std::string& address) {
  // Searching backwards from position 0 can match only there, so this is a case-sensitive prefix
  // test.
  const bool https = address.rfind("https://", 0) == 0;
  if (!https && address.rfind("http://", 0) != 0) return false;
  const size_t host = https ? 8 : 7;
  if (address.size() <= host || address.size() > 2048) return false;
  for (unsigned char ch : address)
    if (ch <= ' ' || ch >= 0x7f || ch == '"' || ch == '<' || ch == '>' || ch == '\\') return false;
  return true;
}

bool Device::OpenUrl(const std::string& address) {
  if (!IsWebAddress(address)) {
    Call("open_url refused");
    return false;
  }
  opened_urls.push_back(address);
  Call("open_url " + address);
  return true;
}

std::string Device::ExpansionCheck() {
  Call("expansion_check");
  return expansion_state;
}

void Device::ShowDialog(DeviceDialog dialog) {
  Call("dialog " + dialog.name);
  dialog_ = std::move(dialog);
}

bool Device::AnswerDialog(bool accept) {
  if (!dialog_) return false;
  // Copied out because reset destroys the dialog; with the reset done first, a dialog shown by the
  // trigger stays open.
  std::function<void()> trigger = accept ? dialog_->accept : dialog_->reject;
  Call(std::string("dialog_") + (accept ? "accept " : "reject ") + dialog_->name);
  dialog_.reset();
  if (trigger) trigger();
  return true;
}

void Device::CloseDialog() {
  if (!dialog_) return;
  Call("dialog_close " + dialog_->name);
  dialog_.reset();
}

void Device::ShowWaitIndicator(bool on) {
  if (wait_indicator == on) return;
  wait_indicator = on;
  Call(on ? "wait_indicator on" : "wait_indicator off");
}

std::vector<std::string> Device::TakeCalls() {
  // With five lines logged and three taken, this copies the last two; calls itself keeps all five.
  std::vector<std::string> out(calls.begin() + static_cast<std::ptrdiff_t>(calls_read_), calls.end());
  calls_read_ = calls.size();
  return out;
}

}  // namespace rt
