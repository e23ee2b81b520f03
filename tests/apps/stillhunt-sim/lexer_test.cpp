/*
 * Checks how lex_line cuts one script line into words and quoted texts, how it reports a bad text,
 * and that quote_text and lex_line undo each other. Expected tokens are built with two small
 * helpers and compared whole, so kind, decoded text, source and the joined flag all have to match.
 */
#include "apps/stillhunt-sim/script/lexer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sim {
namespace {

using Kind = Token::Kind;

struct LexCase {
  std::string line;
  std::vector<Token> tokens;
};

// A word has no escapes, so its text and source are the same. joined marks a token that touches
// the one before it, with no space between.
Token word(std::string text, bool joined = false) {
  return Token{Kind::word, text, text, joined};
}
// A quoted text carries two forms: the decoded characters, and the source as written with its
// quotes and backslashes.
Token text(std::string decoded, std::string source, bool joined = false) {
  return Token{Kind::text, std::move(decoded), std::move(source), joined};
}

TEST(Lexer, SplitsWordsTextsAndComments) {
  // A # inside a word or inside quotes does not start a comment, so 3#4 and AI#2/0 stay whole.
  // Backslashes are escapes only within quotes; a\b outside them is a plain word. x"y"z gives
  // three tokens with the last two joined, while "a" "b" gives two with neither joined.
  const std::vector<LexCase> cases = {
      {"", {}},
      {"   \t ", {}},
      {"# only a comment", {}},
      {"frames 3", {word("frames"), word("3")}},
      {"\tframes\t \t3  ", {word("frames"), word("3")}},
      {"frames 3 # three frames", {word("frames"), word("3")}},
      {"frames 3#4", {word("frames"), word("3#4")}},
      {"active AI#2/0", {word("active"), word("AI#2/0")}},
      {"log \"a # b\"", {word("log"), text("a # b", "\"a # b\"")}},
      {"log \"\"", {word("log"), text("", "\"\"")}},
      {"log \"two\\nlines\"", {word("log"), text("two\nlines", "\"two\\nlines\"")}},
      {"log \"say \\\"hi\\\"\"", {word("log"), text("say \"hi\"", "\"say \\\"hi\\\"\"")}},
      {"log \"C:\\\\dir\"", {word("log"), text("C:\\dir", "\"C:\\\\dir\"")}},
      {"log \"caf\xC3\xA9\"", {word("log"), text("caf\xC3\xA9", "\"caf\xC3\xA9\"")}},
      {"a\\b", {word("a\\b")}},
      {"\"Main Panel\"/0", {text("Main Panel", "\"Main Panel\""), word("/0", true)}},
      {"x\"y\"z", {word("x"), text("y", "\"y\"", true), word("z", true)}},
      {"\"a\" \"b\"", {text("a", "\"a\""), text("b", "\"b\"")}},
  };
  for (const LexCase& c : cases) {
    const auto result = lex_line(c.line, 1);
    ASSERT_TRUE(result.ok()) << c.line << ": " << result.error().message;
    EXPECT_EQ(result.value(), c.tokens) << c.line;
  }
}

TEST(Lexer, RejectsBadTextsWithTheirLine) {
  struct BadCase {
    std::string line;
    std::string fragment;
  };
  // In the second row the final backslash has nothing to escape, so the text stays open. In the
  // third only the second text is open, and the message quotes from there.
  const std::vector<BadCase> cases = {
      {"log \"open", "unterminated text \"open"},
      {"log \"ends in a backslash\\", "unterminated text"},
      {"log \"a\" \"b", "unterminated text \"b"},
      {"log \"tab\\t\"", "unknown escape \"\\t\""},
      {"log \"\\x41\"", "unknown escape \"\\x\""},
  };
  for (const BadCase& c : cases) {
    // A line number other than 1 shows that the error carries the number passed in and not a
    // constant.
    const auto result = lex_line(c.line, 17);
    ASSERT_FALSE(result.ok()) << c.line;
    EXPECT_EQ(result.error().line, 17) << c.line;
    EXPECT_NE(result.error().message.find(c.fragment), std::string::npos)
        << c.line << " gave: " << result.error().message;
  }
}

TEST(Lexer, QuoteTextReadsBackAsTheSameText) {
  // These hold what quoting must protect: quotes, a trailing backslash that would otherwise escape
  // the closing quote, newlines, and a leading # that would otherwise start a comment.
  for (const std::string original : {"", "plain", "a \"b\" c", "back\\slash\\", "1\n2\n", "#x"}) {
    const std::string quoted = quote_text(original);
    const auto result = lex_line(quoted, 1);
    ASSERT_TRUE(result.ok()) << quoted;
    // A single token shows that the spaces and the # did not split the text or cut it short.
    ASSERT_EQ(result.value().size(), 1u) << quoted;
    EXPECT_EQ(result.value()[0].kind, Kind::text);
    EXPECT_EQ(result.value()[0].text, original);
    EXPECT_EQ(result.value()[0].source, quoted);
  }
}

}  // namespace
}  // namespace sim
