/*
 * Reads one condition for the until and expect commands. read_condition matches the kind word
 * against a table, extends the cursor's context with it and calls the reader, which fills the
 * condition's struct operand by operand. Tokens after the last operand stay unread for the caller,
 * since until may go on with "within". Whether a named class, field or object exists is not looked
 * at here.
 */
#include "apps/stillhunt-sim/script/condition_reader.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "apps/stillhunt-sim/script/path_reader.hpp"
#include "apps/stillhunt-sim/script/view_command_reader.hpp"

namespace sim {
namespace {

using Reader = Condition (*)(TokenCursor&);

Condition read_store(TokenCursor& c) {
  StoreIs cond;
  cond.key = c.name("a store key");
  cond.value = c.integer("the stored value");
  return cond;
}
Condition read_active(TokenCursor& c) {
  return ActiveIs{read_path(c), true};
}
// Shares ActiveIs with "active"; the flag holds the wanted state, so the two words differ in
// nothing else.
Condition read_inactive(TokenCursor& c) {
  return ActiveIs{read_path(c), false};
}
Condition read_text(TokenCursor& c) {
  TextIs cond;
  cond.path = read_path(c);
  cond.text = c.text("the wanted text in double quotes");
  return cond;
}
Condition read_slider(TokenCursor& c) {
  SliderIs cond;
  cond.path = read_path(c);
  cond.value = c.number("the slider value");
  return cond;
}
Condition read_field(TokenCursor& c) {
  FieldIs cond;
  cond.field = read_member(c, "CLASS.FIELD");
  // Only the member is set so far; read_field_test gets cond to complete it with the value and the
  // way to compare.
  read_field_test(c, cond);
  return cond;
}
Condition read_log(TokenCursor& c) {
  return Logged{c.text("the log line in double quotes")};
}
Condition read_nolog(TokenCursor& c) {
  return NotLogged{c.text("the log line in double quotes")};
}
Condition read_timescale(TokenCursor& c) {
  return TimescaleIs{c.number("the time scale")};
}
Condition read_scene(TokenCursor& c) {
  return SceneIs{c.count("a scene build index")};
}
Condition read_count(TokenCursor& c) {
  CountIs cond;
  cond.class_name = read_class(c);
  cond.count = c.count("the number of live behaviours");
  return cond;
}
Condition read_near(TokenCursor& c) {
  Near cond;
  cond.path = read_path(c);
  // All four numbers are required: "near PATH 1 2 3 0.5" gives the point (1, 2, 3) and a distance
  // of 0.5.
  cond.point.x = c.number("the point's X");
  cond.point.y = c.number("the point's Y");
  cond.point.z = c.number("the point's Z");
  cond.distance = c.non_negative("the distance in metres");
  return cond;
}
Condition read_ad(TokenCursor& c) {
  constexpr std::array<std::pair<std::string_view, AdFormat>, 4> formats{{
      {"banner", AdFormat::banner},
      {"interstitial", AdFormat::interstitial},
      {"rewarded", AdFormat::rewarded},
      {"consent", AdFormat::consent},
  }};
  constexpr std::string_view format_words =
      "an ad format (banner, interstitial, rewarded, consent)";
  const Token& format_token = c.next(format_words);
  AdIs cond;
  // cond.format already starts as banner, so the format alone cannot tell a match from no match;
  // this flag does.
  bool known = false;
  for (const auto& [word, format] : formats) {
    if (format_token.kind == Token::Kind::word && format_token.text == word) {
      cond.format = format;
      known = true;
    }
  }
  if (!known) c.fail_expected(format_words, &format_token);
  // The state has to be written out although AdIs starts as showing: "ad banner" alone is an
  // error.
  const Token& state = c.next("showing or hidden");
  if (state.kind == Token::Kind::word && state.text == "showing") {
    cond.showing = true;
  } else if (state.kind == Token::Kind::word && state.text == "hidden") {
    cond.showing = false;
  } else {
    c.fail_expected("showing or hidden", &state);
  }
  return cond;
}

// A new kind needs a row here, a larger array size and its word in the expected text of
// read_condition, which is kept by hand.
constexpr std::array<std::pair<std::string_view, Reader>, 13> readers{{
    {"store", read_store},
    {"active", read_active},
    {"inactive", read_inactive},
    {"text", read_text},
    {"slider", read_slider},
    {"field", read_field},
    {"log", read_log},
    {"nolog", read_nolog},
    {"timescale", read_timescale},
    {"scene", read_scene},
    {"count", read_count},
    {"near", read_near},
    {"ad", read_ad},
}};

}  // namespace

Condition read_condition(TokenCursor& cursor) {
  constexpr std::string_view expected =
      "a condition (store, active, inactive, text, slider, field, log, nolog, timescale, scene, "
      "count, near, ad)";
  const Token& kind = cursor.next(expected);
  if (kind.kind == Token::Kind::word) {
    for (const auto& [word, reader] : readers) {
      if (kind.text == word) {
        // Inside a command the kind word is appended, so "until" becomes "until scene"; with an
        // empty context it stands alone. read_until puts its own context back afterwards.
        cursor.set_context(cursor.context().empty() ? std::string(word)
                                                    : fmt::format("{} {}", cursor.context(), word));
        return reader(cursor);
      }
    }
  }
  // Both an unknown word and a quoted token end here; there is no value to return, so this call
  // has to leave the function.
  cursor.fail_expected(expected, &kind);
}

}  // namespace sim
