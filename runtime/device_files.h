#pragma once
// Files the game hands over to the user: pictures and soundtracks copied into the user's
// documents, and the screensaver installed. The headless platform writes nothing; it records
// every request with its answer. A test or the player can make the requests fail, as a full or
// read-only documents folder would.
#include <set>
#include <string>
#include <vector>

namespace rt {

struct DocumentRequest {
  std::string kind;  // "picture", "sound" or "screensaver"
  std::string path;  // the resource asked for
  bool ok = false;
};

class DeviceFiles {
 public:
  // False: every copy and install fails.
  bool writable = true;
  // Resources whose request fails even while the documents can be written.
  std::set<std::string> failing;

  // Each answers whether the file reached the user.
  bool CopyPicture(const std::string& path);
  // Sound files go through the platform's own copy for sounds.
  bool CopySound(const std::string& path);
  bool InstallScreensaver(const std::string& path);

  const std::vector<DocumentRequest>& Requests() const { return requests_; }
  // The resources that were copied or installed, in order.
  std::vector<std::string> Delivered() const;

 private:
  bool Record(const char* kind, const std::string& path);
  std::vector<DocumentRequest> requests_;
};

}  // namespace rt
