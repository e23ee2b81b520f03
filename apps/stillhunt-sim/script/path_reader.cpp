/*
 * Turns tokens into object paths, member references and class names. A path written as a bare word
 * is walked character by character by PathScanner, which consumes a root and then child steps up
 * to the end of the word. A quoted object name is a token of its own, and its child steps come
 * from the word joined to it. Bad syntax leaves through TokenCursor::fail, which throws, so code
 * after a failed check can rely on that check.
 */
#include "apps/stillhunt-sim/script/path_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "apps/stillhunt-sim/script/numbers.hpp"

namespace sim {
namespace {

bool is_identifier_start(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool is_identifier_char(char c) {
  return is_identifier_start(c) || (c >= '0' && c <= '9');
}

// Walks one word of a path; failures name the whole word and the spot.
class PathScanner {
 public:
  // The scanner keeps a view of the word and a reference to the cursor, so both must outlive it.
  // The cursor serves only to report failures; its position is not moved.
  PathScanner(const TokenCursor& cursor, std::string_view word) : cursor_(cursor), word_(word) {}

  bool done() const { return pos_ == word_.size(); }
  bool take(char c) {
    if (done() || word_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // A wrong first character leaves pos_ where it was, and that is how failure is detected. In
  // "Gun.2x" the field name fails at "2x", since a digit may follow but not start an identifier.
  std::string identifier(std::string_view expected) {
    const std::size_t start = pos_;
    if (!done() && is_identifier_start(word_[pos_])) {
      while (!done() && is_identifier_char(word_[pos_])) ++pos_;
    }
    if (pos_ == start) fail_here(expected);
    return std::string(word_.substr(start, pos_ - start));
  }

  int index(std::string_view expected) {
    const std::size_t start = pos_;
    while (!done() && word_[pos_] >= '0' && word_[pos_] <= '9') ++pos_;
    if (pos_ == start) fail_here(expected);
    const IntegerResult parsed = parse_integer(word_.substr(start, pos_ - start));
    // Two limits are checked: the status catches what 64 bits cannot hold, the comparison what
    // int32 cannot. "Gun#3000000000" parses but exceeds 2147483647, so it is refused. No test for
    // negatives is needed, as only digits were collected.
    if (parsed.status != IntegerParse::ok ||
        parsed.value > std::numeric_limits<std::int32_t>::max()) {
      cursor_.fail(fmt::format("in the path \"{}\": {} \"{}\" is out of range (0 to {})", word_,
                               expected, word_.substr(start, pos_ - start),
                               std::numeric_limits<std::int32_t>::max()));
    }
    return static_cast<int>(parsed.value);
  }

  [[noreturn]] void fail_here(std::string_view expected) const {
    const std::string found =
        done() ? std::string("the end of the path") : fmt::format("\"{}\"", word_.substr(pos_));
    cursor_.fail(fmt::format("in the path \"{}\": expected {}, found {}", word_, expected, found));
  }

 private:
  const TokenCursor& cursor_;
  std::string_view word_;
  std::size_t pos_ = 0;
};

// Consumes the rest of the word, so it also refuses trailing characters: "/2/0" gives {2, 0},
// while the "x" in "Gun#1x" fails for want of a '/'.
void read_children(PathScanner& scanner, std::vector<int>& children) {
  while (!scanner.done()) {
    if (!scanner.take('/')) scanner.fail_here("'/' and a child index");
    children.push_back(scanner.index("a child index after '/'"));
  }
}

}  // namespace

bool is_identifier(std::string_view text) {
  // The empty test comes first because front() needs at least one character.
  if (text.empty() || !is_identifier_start(text.front())) return false;
  for (const char c : text) {
    if (!is_identifier_char(c)) return false;
  }
  return true;
}

Path read_path(TokenCursor& cursor) {
  constexpr std::string_view expected = "an object path (CLASS, CLASS#N, CLASS.FIELD or \"NAME\")";
  const Token& token = cursor.next(expected);
  Path path;
  if (token.kind == Token::Kind::text) {
    if (token.text.empty()) cursor.fail_expected("a non-empty object name", &token);
    path.root = NameRoot{token.text};
    // Only a word touching the closing quote continues the path. After a blank, next_joined
    // returns nullptr and the next token is left for the caller.
    if (const Token* rest = cursor.next_joined()) {
      // The kind is tested before front() because a joined text token may be empty.
      if (rest->kind != Token::Kind::word || rest->text.front() != '/') {
        cursor.fail(fmt::format("expected a blank or '/' and a child index after {}, found {}",
                                describe(&token), describe(rest)));
      }
      PathScanner scanner(cursor, rest->text);
      read_children(scanner, path.children);
    }
    return path;
  }

  PathScanner scanner(cursor, token.text);
  std::string class_name = scanner.identifier("a class name or a quoted object name");
  // The character after the class name picks the root. "Hud.icons[3]/0" becomes a FieldRoot with
  // class Hud, field icons and index 3, then child 0. '#' and '.' exclude each other here, so
  // "Gun#1.ammo" is refused by read_children, though read_member accepts it.
  if (scanner.take('#')) {
    path.root = ClassRoot{std::move(class_name), scanner.index("an instance number after '#'")};
  } else if (scanner.take('.')) {
    FieldRoot field{std::move(class_name), scanner.identifier("a field name after '.'"), {}};
    if (scanner.take('[')) {
      field.index = scanner.index("a list index after '['");
      if (!scanner.take(']')) scanner.fail_here("']' after the list index");
    }
    path.root = std::move(field);
  } else {
    path.root = ClassRoot{std::move(class_name), {}};
  }
  read_children(scanner, path.children);
  return path;
}

MemberRef read_member(TokenCursor& cursor, std::string_view expected) {
  const std::string word = cursor.word(expected);
  const std::string_view w = word;
  const std::size_t dot = w.find('.');
  const auto bad = [&] { cursor.fail(fmt::format("expected {}, found \"{}\"", expected, word)); };
  // The split is at the first '.', so in "A.b.c" the member part is "b.c", which is no identifier
  // and fails.
  if (dot == std::string::npos || !is_identifier(w.substr(dot + 1))) bad();
  std::string_view head = w.substr(0, dot);
  std::optional<int> instance;
  if (const std::size_t hash = head.find('#'); hash != std::string_view::npos) {
    const std::string_view digits = head.substr(hash + 1);
    int n = 0;
    // Nine digits at most keep the sum below within int: the largest result is 999999999.
    const bool all_digits =
        !digits.empty() && digits.size() <= 9 &&
        std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!all_digits) bad();
    for (const char ch : digits) n = n * 10 + (ch - '0');
    instance = n;
    // "Gun#2.ammo" has by now given instance 2, and the head shrinks to "Gun" for the identifier
    // check.
    head = head.substr(0, hash);
  }
  if (!is_identifier(head)) bad();
  return MemberRef{std::string(head), std::string(w.substr(dot + 1)), instance};
}

std::string read_class(TokenCursor& cursor) {
  const std::string word = cursor.word("a class name");
  if (!is_identifier(word)) cursor.fail(fmt::format("expected a class name, found \"{}\"", word));
  return word;
}

}  // namespace sim
