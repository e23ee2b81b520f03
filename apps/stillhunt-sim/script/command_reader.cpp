/*
 * Turns the tokens of one script line into a Command. read_command looks the first word up in a
 * table and hands the cursor to the matching reader, which takes the operands in the order they
 * are written. A reader returns only on success; a wrong token goes to the cursor's fail
 * functions, which do not come back. The cursor's context holds the words that led to the current
 * operand, so it is set before the operands are read.
 */
#include "apps/stillhunt-sim/script/command_reader.hpp"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "apps/stillhunt-sim/script/condition_reader.hpp"
#include "apps/stillhunt-sim/script/path_reader.hpp"
#include "apps/stillhunt-sim/script/view_command_reader.hpp"

namespace sim {
namespace {

using Reader = Command (*)(TokenCursor&);

// The end of the line means a tap, so "key NAME" gives tap and "key NAME down" gives down. A
// quoted "down" has the right text but the wrong kind and is refused.
PressAction read_press_action(TokenCursor& c) {
  const Token* token = c.peek();
  if (token == nullptr) return PressAction::tap;
  const Token& word = c.next("down or up");
  if (word.kind == Token::Kind::word && word.text == "down") return PressAction::down;
  if (word.kind == Token::Kind::word && word.text == "up") return PressAction::up;
  c.fail_expected("down, up or the end of the line", &word);
}

Command read_frames(TokenCursor& c) {
  return Frames{c.count("a frame count")};
}
Command read_run(TokenCursor& c) {
  return RunFor{c.non_negative("seconds to run")};
}
Command read_until(TokenCursor& c) {
  Until cmd{read_condition(c)};
  // read_condition has extended the context with its own kind word, for example to "until scene";
  // what follows belongs to until again.
  c.set_context("until");
  // A line that ends here keeps default_until_seconds. "until scene 2 within 5" gives SceneIs{2}
  // and 5 seconds.
  if (const Token* token = c.peek()) {
    const Token& within = c.next("within");
    if (within.kind != Token::Kind::word || within.text != "within") {
      c.fail_expected("\"within\" or the end of the line after the condition", token);
    }
    cmd.within_seconds = c.non_negative("seconds after \"within\"");
  }
  return cmd;
}
Command read_expect(TokenCursor& c) {
  return Expect{read_condition(c)};
}
Command read_call(TokenCursor& c) {
  Call cmd{read_member(c, "CLASS.OPERATION"), {}};
  // An absent argument stays empty rather than becoming 0, because check_names compares its
  // presence with what the operation takes.
  if (c.peek() != nullptr) cmd.argument = c.integer("the operation's argument");
  return cmd;
}
Command read_set(TokenCursor& c) {
  SetField cmd;
  cmd.field = read_member(c, "CLASS.FIELD");
  cmd.value = read_value_or_vector(c, "the new value");
  return cmd;
}
Command read_key(TokenCursor& c) {
  KeyInput cmd;
  cmd.name = c.name("a key name");
  cmd.action = read_press_action(c);
  return cmd;
}
Command read_button(TokenCursor& c) {
  ButtonInput cmd;
  cmd.name = c.name("a button name");
  cmd.action = read_press_action(c);
  return cmd;
}
Command read_axis(TokenCursor& c) {
  AxisInput cmd;
  cmd.name = c.name("an axis name");
  cmd.value = c.number("the axis value");
  return cmd;
}
Command read_store(TokenCursor& c) {
  const Token& verb = c.next("\"set\"");
  if (verb.kind != Token::Kind::word || verb.text != "set") c.fail_expected("\"set\"", &verb);
  c.set_context("store set");
  StoreSet cmd;
  cmd.key = c.name("a store key");
  cmd.value = c.integer("the value to store");
  return cmd;
}
Command read_ads(TokenCursor& c) {
  AdsControl cmd;
  // Read outside the loop so that a bare "ads" fails and words is never returned empty.
  cmd.words.push_back(c.name("words for the ad network"));
  while (c.peek() != nullptr) cmd.words.push_back(c.name("a word"));
  return cmd;
}
// Each shot of a hit is landed one after another within one frame, so the
// count bounds that frame's work; a thousand is far past any animal's hit points.
constexpr int kMaxShotsPerHit = 1000;

Command read_hit(TokenCursor& c) {
  Hit cmd;
  cmd.path = read_path(c);
  // The peeked token is kept because count moves the cursor past it and the range message still
  // has to point at it. Without a count, shots stays 1; 1000 is accepted and 1001 refused.
  if (const Token* token = c.peek(); token != nullptr) {
    cmd.shots = c.count("the number of shots");
    if (cmd.shots > kMaxShotsPerHit) {
      c.fail_expected(fmt::format("the number of shots from 0 to {}", kMaxShotsPerHit), token);
    }
  }
  return cmd;
}
Command read_damage(TokenCursor& c) {
  const Token& who = c.next("\"player\"");
  if (who.kind != Token::Kind::word || who.text != "player") c.fail_expected("\"player\"", &who);
  return DamagePlayer{c.non_negative("the hit points of damage")};
}

// The size has to match the rows: with too few rows the last entries would be empty words with
// null readers. A new command also needs its word in the message at the end of read_command.
constexpr std::array<std::pair<std::string_view, Reader>, 19> readers{{
    {"frames", read_frames},
    {"run", read_run},
    {"until", read_until},
    {"expect", read_expect},
    {"call", read_call},
    {"set", read_set},
    {"key", read_key},
    {"button", read_button},
    {"axis", read_axis},
    {"store", read_store},
    {"ads", read_ads},
    {"hit", read_hit},
    {"damage", read_damage},
    {"pointer", read_pointer},
    {"mouse", read_mouse},
    {"orientation", read_orientation},
    {"place", read_place},
    {"activate", read_activate},
    {"deactivate", read_deactivate},
}};

}  // namespace

Command read_command(TokenCursor& cursor) {
  const Token& first = cursor.next("a command");
  if (first.kind == Token::Kind::word) {
    for (const auto& [word, reader] : readers) {
      if (first.text != word) continue;
      cursor.set_context(std::string(word));
      Command command = reader(cursor);
      // Readers stop after their last operand, so leftovers are caught here: "frames 10 20" reads
      // 10 and then fails on 20.
      cursor.expect_end();
      return command;
    }
  }
  // A quoted first token lands here too, even when its text spells a command.
  cursor.fail(fmt::format(
      "unknown command {}; expected frames, run, until, expect, call, set, key, button, axis, "
      "store, ads, hit, damage, pointer, mouse, orientation, place, activate or deactivate",
      describe(&first)));
}

}  // namespace sim
