#pragma once
// Outcome of an operation on outside input: success, or a message that says
// what was wrong, fit to show a person as it is.

#include <string>
#include <utility>

namespace adsdk {

class Status {
 public:
  static Status success() { return Status(); }
  static Status failure(std::string message) { return Status(std::move(message)); }

  bool ok() const { return message_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : message_(std::move(message)) {
    if (message_.empty()) message_ = "failed";
  }
  std::string message_;
};

}  // namespace adsdk
