/*
 * Turns the tokens after a command's name into a typed command, and reads the value side of a
 * field condition. Each reader takes tokens from the shared cursor in order, so the sequence of
 * calls is the grammar. Where the grammar branches, a reader peeks first and takes the token only
 * once it knows the branch. A token that does not fit ends in a ParseFailure thrown by the cursor.
 */
#include "apps/stillhunt-sim/script/view_command_reader.hpp"

#include <array>
#include <utility>

#include "apps/stillhunt-sim/script/numbers.hpp"
#include "apps/stillhunt-sim/script/path_reader.hpp"

namespace sim {
namespace {

// A null token counts as no match, so the result of peek() can be passed in even at the end of the
// line.
bool is_word(const Token* t, std::string_view w) {
  return t != nullptr && t->kind == Token::Kind::word && t->text == w;
}

}  // namespace

Command read_pointer(TokenCursor& c) {
  PointerInput cmd;
  cmd.x = c.number("the pointer's X in screen pixels");
  cmd.y = c.number("the pointer's Y in screen pixels");
  return cmd;
}

Command read_mouse(TokenCursor& c) {
  const Token& b = c.next("a mouse button (0, 1 or 2)");
  MouseInput cmd;
  // The text must be exactly one of these digits, so "01" is refused, and the subtraction below
  // gives 0, 1 or 2.
  if (b.kind != Token::Kind::word || (b.text != "0" && b.text != "1" && b.text != "2"))
    c.fail_expected("a mouse button (0, 1 or 2)", &b);
  cmd.button = b.text[0] - '0';
  // With nothing after the button, the action keeps MouseInput's default. Here t and word are the
  // same token: peeked to see that there is one, then taken.
  if (const Token* t = c.peek()) {
    const Token& word = c.next("down or up");
    if (is_word(t, "down"))
      cmd.action = PressAction::down;
    else if (is_word(t, "up"))
      cmd.action = PressAction::up;
    else
      c.fail_expected("down, up or the end of the line", &word);
  }
  return cmd;
}

Command read_orientation(TokenCursor& c) {
  const Token& t = c.next("portrait or landscape");
  if (is_word(&t, "portrait")) return OrientationSet{true};
  if (is_word(&t, "landscape")) return OrientationSet{false};
  c.fail_expected("portrait or landscape", &t);
}

// Fills either cmd.at or cmd.point, never both; the command's handler relies on one of them being
// set. A yaw is read only in the form with coordinates.
Command read_place(TokenCursor& c) {
  Place cmd;
  cmd.path = read_path(c);
  if (is_word(c.peek(), "at")) {
    c.next("at");
    cmd.at = read_path(c);
    return cmd;
  }
  Point3 p;
  p.x = c.number("the X to place at, or \"at\" and a path");
  p.y = c.number("the Y to place at");
  p.z = c.number("the Z to place at");
  cmd.point = p;
  if (c.peek() != nullptr) cmd.yaw = c.number("the yaw in degrees");
  return cmd;
}

Command read_activate(TokenCursor& c) {
  return SetActive{read_path(c), true};
}

Command read_deactivate(TokenCursor& c) {
  return SetActive{read_path(c), false};
}

// Once a second number is seen, the third is required. "1.5 2 3" gives a vector, while "1.5 within
// 3" gives 1.5 and leaves "within" for the caller.
Value read_value_or_vector(TokenCursor& c, std::string_view expected) {
  Value v = c.value(expected);
  const auto* x = std::get_if<double>(&v);
  // A vector only when a number follows: "within" after a value is until's.
  const Token* next = c.peek();
  if (x == nullptr || next == nullptr || next->kind != Token::Kind::word ||
      !parse_number(next->text))
    return v;
  Point3 p;
  p.x = *x;
  p.y = c.number("the vector's Y");
  p.z = c.number("the vector's Z");
  return p;
}

// The whole token is compared, so "<" does not match "<=" and the order of the table is free.
// Without a comparison sign, cond.compare stays as the caller set it.
void read_field_test(TokenCursor& c, FieldIs& cond) {
  constexpr std::array<std::pair<std::string_view, Compare>, 4> orders{{
      {"<", Compare::less},
      {">", Compare::greater},
      {"<=", Compare::less_equal},
      {">=", Compare::greater_equal},
  }};
  const Token* t = c.peek();
  for (const auto& [word, compare] : orders) {
    if (!is_word(t, word)) continue;
    c.next(word);
    cond.compare = compare;
    cond.value = c.number("a number to compare with");
    return;
  }
  cond.value = read_value_or_vector(c, "the field value");
}

}  // namespace sim
