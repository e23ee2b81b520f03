/*
 * Decides whether a string is a web address fit to open, and carries out the opening either as a
 * log line or by starting a desktop program. The desktop opener keeps the pid of each child it
 * started, and reap() drops those that have ended.
 */
#include "game/menu/url_opener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/log/log.hpp"

extern char** environ;

namespace game {

namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_web_url(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  std::string_view rest;
  if (starts_with_nocase(url, "https://"))
    rest = url.substr(8);
  else if (starts_with_nocase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  // The authority runs to the first '/', '?' or '#'; without a host there is no page.
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  const std::size_t at = authority.rfind('@');
  const std::string_view host_port =
      at == std::string_view::npos ? authority : authority.substr(at + 1);
  const std::string_view host = host_port.substr(0, host_port.rfind(':'));
  return !host.empty() && host.front() != ':';
}

void LogUrlOpener::open(const std::string& url) {
  engine::log_line("open url " + url);
}

DesktopUrlOpener::~DesktopUrlOpener() {
  reap();
}

void DesktopUrlOpener::open(const std::string& url) {
  reap();
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is made from rc and not from
  // errno.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    engine::log_line("cannot open " + url + ": starting " + program_ +
                     " failed: " + std::strerror(rc));
    return;
  }
  engine::log_line("open url " + url);
  children_.push_back(pid);
}

void DesktopUrlOpener::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // With WNOHANG a child still running gives 0, so its pid stays listed for a later call.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // Gone (r == pid) or not ours any more (ECHILD): either way nothing is left to wait for.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace game
