/*
 * Answers and records requests to hand files to the user without touching the disk. Record decides
 * each answer and logs it, failures included; Delivered filters that log.
 */
#include "runtime/device_files.h"

namespace rt {

bool DeviceFiles::Record(const char* kind, const std::string& path) {
  // An empty path fails even while writable is true.
  const bool ok = writable && !path.empty() && failing.count(path) == 0;
  requests_.push_back({kind, path, ok});
  return ok;
}

bool DeviceFiles::CopyPicture(const std::string& path) { return Record("picture", path); }
bool DeviceFiles::CopySound(const std::string& path) { return Record("sound", path); }
bool DeviceFiles::InstallScreensaver(const std::string& path) { return Record("screensaver", path); }

std::vector<std::string> DeviceFiles::Delivered() const {
  std::vector<std::string> out;
  for (const DocumentRequest& r : requests_)
    if (r.ok) out.push_back(r.path);
  return out;
}

}  // namespace rt
