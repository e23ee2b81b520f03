/*
 * Writes the syntax tree back as script text. The to_string overloads for commands and conditions
 * visit their variant and build the line from smaller pieces: paths, member references, names,
 * values and numbers. Quoting is decided in format_name and format_value, so that words and texts
 * keep their kind when read again. Commands that hold a condition print it through the condition
 * overload, and failure_message does the same for its report.
 */
#include "apps/stillhunt-sim/script/printer.hpp"

#include <fmt/format.h>

#include "apps/stillhunt-sim/script/lexer.hpp"
#include "apps/stillhunt-sim/script/overloaded.hpp"

namespace sim {
namespace {

// Shared by key and button input. A tap is the plain form without a suffix, so "Fire1" gives "key
// Fire1" for a tap and "key Fire1 down" for a press that is held.
std::string format_press(std::string_view verb, const std::string& name, PressAction action) {
  switch (action) {
    case PressAction::tap:
      return fmt::format("{} {}", verb, format_name(name));
    case PressAction::down:
      return fmt::format("{} {} down", verb, format_name(name));
    case PressAction::up:
      return fmt::format("{} {} up", verb, format_name(name));
  }
  // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
  // warn when a new enumerator is not handled.
  return {};
}

// The operators carry their own trailing blank, and equality is an empty string because it is
// written without an operator. Callers therefore put nothing between this word and the value.
std::string compare_word(Compare compare) {
  switch (compare) {
    case Compare::equal:
      return "";
    case Compare::less:
      return "< ";
    case Compare::greater:
      return "> ";
    case Compare::less_equal:
      return "<= ";
    case Compare::greater_equal:
      return ">= ";
  }
  return {};
}

// Follows the same three forms as format_press, but the button is printed directly and not passed
// through format_name.
std::string format_mouse(const MouseInput& c) {
  switch (c.action) {
    case PressAction::tap:
      return fmt::format("mouse {}", c.button);
    case PressAction::down:
      return fmt::format("mouse {} down", c.button);
    case PressAction::up:
      return fmt::format("mouse {} up", c.button);
  }
  return {};
}

}  // namespace

std::string format_number(double value) {
  // The plain "{}" format ignores the locale, so the decimal point is always '.', as the number
  // syntax requires.
  return fmt::format("{}", value);
}

// Texts are quoted even when they look like something else: the text true prints as "true" in
// quotes and the flag prints bare. TokenCursor::value tells them apart by those quotes. A point
// becomes three numbers with blanks between them.
std::string format_value(const Value& value) {
  return std::visit(Overloaded{
                        [](double number) { return format_number(number); },
                        [](bool flag) { return std::string(flag ? "true" : "false"); },
                        [](const std::string& text) { return quote_text(text); },
                        [](const Point3& p) {
                          return fmt::format("{} {} {}", format_number(p.x), format_number(p.y),
                                             format_number(p.z));
                        },
                    },
                    value);
}

// "Fire1" stays bare and "Mouse X" is quoted because of its blank. An empty name needs quotes to
// be visible as a word at all, and '#' matters only in front, so "a#b" stays bare.
std::string format_name(std::string_view name) {
  bool bare = !name.empty() && name.front() != '#';
  for (const char c : name) {
    // The cast matters where char is signed: bytes of non-ASCII characters would be negative
    // there, fall below 0x20 and force quotes.
    if (c == ' ' || c == '"' || static_cast<unsigned char>(c) < 0x20) bare = false;
  }
  return bare ? std::string(name) : quote_text(name);
}

std::string to_string(AdFormat format) {
  switch (format) {
    case AdFormat::banner:
      return "banner";
    case AdFormat::interstitial:
      return "interstitial";
    case AdFormat::rewarded:
      return "rewarded";
    case AdFormat::consent:
      return "consent";
  }
  return {};
}

// Prints the root, then the child steps. ClassRoot Gun with instance 2 and children {0, 3} gives
// "Gun#2/0/3"; without an instance it gives "Gun/0/3". A NameRoot is quoted whatever it holds,
// since read_path takes a bare word for a class.
std::string to_string(const Path& path) {
  std::string out =
      std::visit(Overloaded{
                     [](const ClassRoot& root) {
                       return root.instance ? fmt::format("{}#{}", root.class_name, *root.instance)
                                            : root.class_name;
                     },
                     [](const FieldRoot& root) {
                       std::string text = root.class_name + "." + root.field;
                       if (root.index) text += fmt::format("[{}]", *root.index);
                       return text;
                     },
                     [](const NameRoot& root) { return quote_text(root.name); },
                 },
                 path.root);
  // No blank may come before the '/': after a quoted name, read_path accepts child steps only from
  // a word joined to it.
  for (const int child : path.children) out += fmt::format("/{}", child);
  return out;
}

// Instance 2 of Gun with member ammo gives "Gun#2.ammo", the form read_member splits again; an
// unset instance leaves out the '#' part.
std::string to_string(const MemberRef& member) {
  if (member.instance)
    return member.class_name + "#" + std::to_string(*member.instance) + "." + member.member;
  return member.class_name + "." + member.member;
}

// Each condition starts with its keyword, and flags select between two words, such as active and
// inactive. An alternative of the variant that no lambda accepts does not compile, so a new
// condition has to be given its printed form here.
std::string to_string(const Condition& condition) {
  return std::visit(
      Overloaded{
          [](const StoreIs& c) { return fmt::format("store {} {}", format_name(c.key), c.value); },
          [](const ActiveIs& c) {
            return fmt::format("{} {}", c.active ? "active" : "inactive", to_string(c.path));
          },
          [](const TextIs& c) {
            return fmt::format("text {} {}", to_string(c.path), quote_text(c.text));
          },
          [](const SliderIs& c) {
            return fmt::format("slider {} {}", to_string(c.path), format_number(c.value));
          },
          [](const FieldIs& c) {
            // The last two fields touch on purpose, because compare_word brings its own blank: the
            // result is "field Player.health >= 50" or, for equality, "field Player.health 50".
            return fmt::format("field {} {}{}", to_string(c.field), compare_word(c.compare),
                               format_value(c.value));
          },
          [](const Logged& c) { return "log " + quote_text(c.line); },
          [](const NotLogged& c) { return "nolog " + quote_text(c.line); },
          [](const TimescaleIs& c) { return "timescale " + format_number(c.value); },
          [](const SceneIs& c) { return fmt::format("scene {}", c.index); },
          [](const CountIs& c) { return fmt::format("count {} {}", c.class_name, c.count); },
          [](const Near& c) {
            // The order is path, x, y, z, then the distance, so the last of the four numbers is
            // the radius around the point.
            return fmt::format("near {} {} {} {} {}", to_string(c.path), format_number(c.point.x),
                               format_number(c.point.y), format_number(c.point.z),
                               format_number(c.distance));
          },
          [](const AdIs& c) {
            return fmt::format("ad {} {}", to_string(c.format), c.showing ? "showing" : "hidden");
          },
      },
      condition);
}

// Works like the condition overload. Optional parts are appended only when set, so an absent
// argument or yaw leaves no trailing blank.
std::string to_string(const Command& command) {
  return std::visit(
      Overloaded{
          [](const Frames& c) { return fmt::format("frames {}", c.count); },
          [](const RunFor& c) { return "run " + format_number(c.seconds); },
          [](const Until& c) {
            // The time limit is written out every time, as in "until timescale 1 within 5".
            return fmt::format("until {} within {}", to_string(c.condition),
                               format_number(c.within_seconds));
          },
          [](const Expect& c) { return "expect " + to_string(c.condition); },
          [](const Call& c) {
            std::string text = "call " + to_string(c.operation);
            if (c.argument) text += fmt::format(" {}", *c.argument);
            return text;
          },
          [](const SetField& c) {
            return fmt::format("set {} {}", to_string(c.field), format_value(c.value));
          },
          [](const KeyInput& c) { return format_press("key", c.name, c.action); },
          [](const ButtonInput& c) { return format_press("button", c.name, c.action); },
          [](const AxisInput& c) {
            return fmt::format("axis {} {}", format_name(c.name), format_number(c.value));
          },
          [](const StoreSet& c) {
            return fmt::format("store set {} {}", format_name(c.key), c.value);
          },
          [](const AdsControl& c) {
            std::string text = "ads";
            for (const std::string& word : c.words) {
              text += ' ';  // appended apart: g++ 12 -O3 misreads " " + string as -Wrestrict
              text += format_name(word);
            }
            return text;
          },
          [](const Hit& c) { return fmt::format("hit {} {}", to_string(c.path), c.shots); },
          [](const DamagePlayer& c) { return "damage player " + format_number(c.hit_points); },
          [](const PointerInput& c) {
            return fmt::format("pointer {} {}", format_number(c.x), format_number(c.y));
          },
          [](const MouseInput& c) { return format_mouse(c); },
          [](const OrientationSet& c) {
            return std::string(c.portrait ? "orientation portrait" : "orientation landscape");
          },
          [](const Place& c) {
            // The at form wins when it is set, and point and yaw are then not printed. Otherwise
            // point is dereferenced without a test, so a Place must hold at least one of the two.
            if (c.at) return fmt::format("place {} at {}", to_string(c.path), to_string(*c.at));
            std::string text =
                fmt::format("place {} {} {} {}", to_string(c.path), format_number(c.point->x),
                            format_number(c.point->y), format_number(c.point->z));
            // Yaw is a fourth number after the point: "place Player 1 0 2.5 90" turns to 90, while
            // "place Player 1 0 2.5" leaves yaw unset.
            if (c.yaw) text += fmt::format(" {}", format_number(*c.yaw));
            return text;
          },
          [](const SetActive& c) {
            return fmt::format("{} {}", c.active ? "activate" : "deactivate", to_string(c.path));
          },
      },
      command);
}

std::string failure_message(int line, const Condition& condition, std::string_view found) {
  return fmt::format("line {}: expected {}, found {}", line, to_string(condition), found);
}

}  // namespace sim
