#pragma once
// Opening a web page outside the game: the store links of the menu. Only http and https
// URLs are ever handed to an opener.

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace game {

// True for an absolute http or https URL with a host, printable ASCII only, at most
// kMaxUrlLength characters. Anything else (another scheme, blanks, control characters, a
// leading '-' that a program could take for an option) is refused.
inline constexpr std::size_t kMaxUrlLength = 2048;
bool is_web_url(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // The URL has passed is_web_url. Failures are logged, never thrown.
  virtual void open(const std::string& url) = 0;
};

// Headless runs: the request goes to the debug log (and so to the transcript) as
// "open url <url>"; nothing leaves the process.
class LogUrlOpener : public UrlOpener {
 public:
  void open(const std::string& url) override;
};

// The window program: runs the desktop's opener program with the URL as its one argument,
// found on PATH and started without a shell, so nothing in the URL is interpreted. The
// child is reaped without waiting, at later opens and when the opener goes.
class DesktopUrlOpener : public UrlOpener {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  void open(const std::string& url) override;

 private:
  void reap();
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace game
