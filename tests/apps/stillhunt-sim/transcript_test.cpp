/*
 * Pins the exact text of transcript lines, since runs are compared by their transcripts byte for
 * byte. transcript_line joins a stamp and one event into a JSON object, and TranscriptWriter puts
 * such lines on a stream, counts them and reports a failed stream. The last two tests cover the
 * JSON forms of strings and numbers.
 */
#include "apps/stillhunt-sim/script/transcript.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "apps/stillhunt-sim/script/json_text.hpp"

namespace sim {
namespace {

TEST(Transcript, EachEventWritesItsKeysInTheFixedOrder) {
  const TranscriptStamp stamp{7, 7.0 / 60, 0.05};
  // Times carry six decimals, so 7 / 60 becomes 0.116667. The head ends in a comma because the
  // event key comes next for each kind.
  const std::string head = R"({"frame":7,"time":0.116667,"game_time":0.050000,)";
  const std::vector<std::pair<TranscriptEvent, std::string>> cases = {
      {LogEvent{"Done"}, R"("event":"log","line":"Done"})"},
      {StoreEvent{"Coins", -500}, R"("event":"store","key":"Coins","value":-500})"},
      {SceneEvent{1}, R"("event":"scene","index":1})"},
      {ActiveEvent{"Loading", false}, R"("event":"active","object":"Loading","active":false})"},
      {CallEvent{"GameController", "timezero"},
       R"("event":"call","object":"GameController","operation":"timezero"})"},
      {AdEvent{"request interstitial", "0123abcd"},
       R"("event":"ad","what":"request interstitial","unit":"0123abcd"})"},
      {CustomEvent{"shot",
                   {{"weapon", std::int64_t{3}},
                    {"distance", 12.25},
                    {"hit", true},
                    {"target", std::string("AI#1")}}},
       R"("event":"shot","weapon":3,"distance":12.250000,"hit":true,"target":"AI#1"})"},
      {CustomEvent{"tick", {}}, R"("event":"tick"})"},
  };
  for (const auto& [event, tail] : cases) EXPECT_EQ(transcript_line(stamp, event), head + tail);
}

TEST(Transcript, WriterEndsEachLineAndCountsThem) {
  std::ostringstream out;
  TranscriptWriter writer(out);
  writer.write({0, 0, 0}, SceneEvent{0});
  // The line break inside the text is escaped, which keeps one event on one line. The largest
  // signed 64-bit frame and the time 1e6 must come out in full digits, without an exponent.
  writer.write({std::numeric_limits<std::int64_t>::max(), 1e6, 2.5}, LogEvent{"a\nb"});
  EXPECT_TRUE(writer.ok());
  EXPECT_EQ(writer.lines_written(), 2u);
  EXPECT_EQ(
      out.str(),
      "{\"frame\":0,\"time\":0.000000,\"game_time\":0.000000,\"event\":\"scene\",\"index\":0}\n"
      "{\"frame\":9223372036854775807,\"time\":1000000.000000,\"game_time\":2.500000,"
      "\"event\":\"log\",\"line\":\"a\\nb\"}\n");
}

TEST(Transcript, WriterReportsAFailedStream) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  TranscriptWriter writer(out);
  writer.write({0, 0, 0}, SceneEvent{0});
  EXPECT_FALSE(writer.ok());
}

TEST(JsonText, EscapesQuotesBackslashesControlsAndBadBytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\dir\\", R"("C:\\dir\\")"},
      {"a\nb\rc\td\be\ff", R"("a\nb\rc\td\be\ff")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
      {"/ stays", R"("/ stays")"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA6\x8C",
       "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA6\x8C\""},
      {"bad \xFF byte", R"("bad \ufffd byte")"},
      {"cut \xC3", R"("cut \ufffd")"},
      {"overlong \xC0\xAF", R"("overlong \ufffd\ufffd")"},
      {"surrogate \xED\xA0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
      {"too high \xF4\x90\x80\x80", R"("too high \ufffd\ufffd\ufffd\ufffd")"},
      {"stray \x80 continuation", R"("stray \ufffd continuation")"},
  };
  for (const auto& [raw, json] : cases) EXPECT_EQ(json_string(raw), json);
}

TEST(JsonText, NumbersAreFixedAndAlwaysValidJson) {
  // Plain fixed printing would give -0.000000 for -0.0 and -1e-9, so a result that rounds to zero
  // must lose its sign. JSON has no infinity or NaN, hence null.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "0.000000"},
      {-0.0, "0.000000"},
      {-1e-9, "0.000000"},
      {1.0 / 3, "0.333333"},
      {2.0 / 3, "0.666667"},
      {-12.5, "-12.500000"},
      {1e15, "1000000000000000.000000"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(json_number(value), text) << value;
}

}  // namespace
}  // namespace sim
