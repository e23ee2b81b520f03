#pragma once
// A name that lives for the whole program: a string literal, or text interned
// once. Scheduled calls and routines carry one so that scheduling never
// allocates in steady-state frames.

#include <string_view>

namespace engine {

class Label {
 public:
  constexpr Label() = default;
  template <std::size_t N>
  constexpr Label(const char (&literal)[N]) : text_(literal, N - 1) {}
  // Interns the text (one allocation the first time a text is seen).
  static Label intern(std::string_view text);

  constexpr std::string_view view() const { return text_; }
  friend bool operator==(Label a, Label b) { return a.text_ == b.text_; }

 private:
  constexpr explicit Label(std::string_view stable) : text_(stable) {}
  std::string_view text_;
};

}  // namespace engine
