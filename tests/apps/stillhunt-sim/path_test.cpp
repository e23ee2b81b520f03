/*
 * Checks object paths on their own, outside any command. Good texts are parsed, compared with the
 * expected path and printed again; bad ones must fail with a message that says what was expected
 * and where the path went wrong. Both tests walk a table and call parse_path, and the first also
 * uses the printer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/stillhunt-sim/script/parser.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"

namespace sim {
namespace {

// Unlike the command round trip, this one compares text, so a row must be written just as the
// printer writes it.
TEST(Paths, ReadEveryRootFormAndChildSteps) {
  struct Case {
    std::string text;
    Path path;
  };
  // AI#12/3/0 is instance 12 of AI, then child 3, then child 0 of that one. Inside quotes the
  // signs . # and / lose their meaning, so "a.b#c/0" is a single object name with no children.
  const std::vector<Case> cases = {
      {"AdManager", {ClassRoot{"AdManager", {}}, {}}},
      {"AdManager/1", {ClassRoot{"AdManager", {}}, {1}}},
      {"AI#0", {ClassRoot{"AI", 0}, {}}},
      {"AI#12/3/0", {ClassRoot{"AI", 12}, {3, 0}}},
      {"_Private_1", {ClassRoot{"_Private_1", {}}, {}}},
      {"GameController.Startbutton", {FieldRoot{"GameController", "Startbutton", {}}, {}}},
      {"MenuManager.Levels[0]/0", {FieldRoot{"MenuManager", "Levels", 0}, {0}}},
      {"MenuManager.Levels[10]", {FieldRoot{"MenuManager", "Levels", 10}, {}}},
      {"\"Main Panel\"", {NameRoot{"Main Panel"}, {}}},
      {"\"Main Panel\"/2/1", {NameRoot{"Main Panel"}, {2, 1}}},
      {"\"a.b#c/0\"", {NameRoot{"a.b#c/0"}, {}}},
  };
  for (const Case& c : cases) {
    const auto result = parse_path(c.text);
    ASSERT_TRUE(result.ok()) << c.text << ": " << result.error().message;
    EXPECT_EQ(result.value(), c.path) << c.text;
    EXPECT_EQ(to_string(c.path), c.text);
  }
}

// An instance number and a field cannot be joined in a path: after AI#1 only a child step may
// follow, so .field is refused. A sign is refused too, which keeps instance numbers and child
// indexes from being negative.
TEST(Paths, RejectMalformedPathsSayingWhere) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"", "path: expected an object path (CLASS, CLASS#N, CLASS.FIELD or \"NAME\"), found end"},
      {"3D", "in the path \"3D\": expected a class name or a quoted object name, found \"3D\""},
      {"AI#", "in the path \"AI#\": expected an instance number after '#', found the end"},
      {"AI#-1", "expected an instance number after '#', found \"-1\""},
      {"AI#x", "expected an instance number after '#', found \"x\""},
      {"AI#99999999999", "instance number after '#' \"99999999999\" is out of range"},
      {"AI.", "expected a field name after '.', found the end of the path"},
      {"Menu.Levels[", "expected a list index after '[', found the end of the path"},
      {"Menu.Levels[1", "expected ']' after the list index, found the end of the path"},
      {"Menu.Levels[a]", "expected a list index after '[', found \"a]\""},
      {"Menu.Levels[1]x", "expected '/' and a child index, found \"x\""},
      {"Menu.a.b", "expected '/' and a child index, found \".b\""},
      {"AI#1.field", "expected '/' and a child index, found \".field\""},
      {"AdManager/", "expected a child index after '/', found the end of the path"},
      {"AdManager//1", "expected a child index after '/', found \"/1\""},
      {"AdManager/-1", "expected a child index after '/', found \"-1\""},
      {"Foo-bar", "expected '/' and a child index, found \"-bar\""},
      {"\"\"", "expected a non-empty object name"},
      {"\"Panel\"x", "expected a blank or '/' and a child index after the text \"Panel\""},
      {"\"Panel\"/x", "expected a child index after '/', found \"x\""},
      {"\"Panel\"\"x\"", "after the text \"Panel\", found the text \"x\""},
      {"AI AI", "path: expected the end of the line, found \"AI\""},
  };
  for (const Case& c : cases) {
    // The 9 is a number no default would be likely to give, so the check below proves that the
    // caller's line reaches the error.
    const auto result = parse_path(c.text, 9);
    // Must stop on an unexpected success, since error() is read next.
    ASSERT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.error().line, 9);
    EXPECT_NE(result.error().message.find(c.fragment), std::string::npos)
        << c.text << "\n  gave: " << result.error().message;
  }
}

}  // namespace
}  // namespace sim
