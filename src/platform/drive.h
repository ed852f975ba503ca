#pragma once
// The one drive C: that the program sees. Its root is a host folder ("/" in production).
#include <string>

namespace korvanti {

class Drive {
 public:
  explicit Drive(std::string host_root = "/") : host_root_(std::move(host_root)) {}
  const std::string& HostRoot() const { return host_root_; }

 private:
  std::string host_root_;
};

}  // namespace korvanti
