/*
 * Writes the outside events of a run as lines of text and reads such text back. RecordWriter
 * gathers one frame's events in a pending line and puts it out when an event of another frame or
 * finish arrives. read_recording lexes line by line, gives the first line to read_header and each
 * piece of a frame line to read_event, and stops at the first problem. Script commands pass
 * through the script's own printer and parser; mouse and pointer events have their syntax here.
 */
#include "apps/stillhunt-sim/record.hpp"

#include <fmt/format.h>

#include "apps/stillhunt-sim/script/lexer.hpp"
#include "apps/stillhunt-sim/script/numbers.hpp"
#include "apps/stillhunt-sim/script/overloaded.hpp"
#include "apps/stillhunt-sim/script/parser.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "apps/stillhunt-sim/script/token_cursor.hpp"
#include "platform/engine/core/input.hpp"

namespace sim {
namespace {

constexpr std::string_view kMagic = "stillhunt-sim";
constexpr std::string_view kSeparator = ";";

ScriptError bad(int line, std::string message) {
  return {line, std::move(message)};
}

bool is_word(const Token& t, std::string_view w) {
  return t.kind == Token::Kind::word && t.text == w;
}

// Both bounds are inclusive. A token of another kind, text that is no integer and a value out of
// range all give nullopt, so the caller words the message.
std::optional<std::int64_t> integer_in(const Token& t, std::int64_t lo, std::int64_t hi) {
  if (t.kind != Token::Kind::word) return std::nullopt;
  const IntegerResult r = parse_integer(t.text);
  if (r.status != IntegerParse::ok || r.value < lo || r.value > hi) return std::nullopt;
  return r.value;
}

// The seed is the one value past the int64 range.
std::optional<std::uint64_t> seed_of(const Token& t) {
  if (t.kind != Token::Kind::word || t.text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (const char c : t.text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Checks before multiplying, since unsigned arithmetic would wrap silently. With v at
    // 1844674407370955161, a digit 5 gives the limit (2^64-1-5)/10 = 1844674407370955161 and
    // passes, while a digit 6 lowers the limit to 1844674407370955160 and is refused.
    if (v > (UINT64_MAX - digit) / 10) return std::nullopt;
    v = v * 10 + digit;
  }
  return v;
}

Result<RecordHeader> read_header(const std::vector<Token>& t) {
  // stillhunt-sim record VERSION seed N fps N scene N ads NAME
  const auto fail = [](std::string what) {
    return bad(1, "not a record of stillhunt-sim: expected \"stillhunt-sim record " +
                      std::to_string(kRecordVersion) + " seed N fps N scene N ads PROFILE\", " +
                      what);
  };
  if (t.size() < 2 || !is_word(t[0], kMagic) || !is_word(t[1], "record"))
    return fail("found another first line");
  if (t.size() < 3) return fail("found no version");
  const auto version = integer_in(t[2], 0, INT32_MAX);
  if (!version) return fail("found version " + t[2].source);
  // The version is judged before the rest of the line, so a record of another version is named as
  // such even if its fields differ.
  if (*version != kRecordVersion)
    return bad(1, fmt::format("the record has version {}; this build reads version {}", *version,
                              kRecordVersion));
  // Three leading tokens and four name-value pairs make 11; the indexes up to t[10] below depend
  // on this check.
  if (t.size() != 11 || !is_word(t[3], "seed") || !is_word(t[5], "fps") ||
      !is_word(t[7], "scene") || !is_word(t[9], "ads"))
    return fail("found something else");
  RecordHeader h;
  h.version = kRecordVersion;
  const auto seed = seed_of(t[4]);
  const auto fps = integer_in(t[6], 1, 1000);
  const auto scene = integer_in(t[8], 0, INT32_MAX);
  if (!seed) return bad(1, "expected a seed from 0 to 2^64-1, found " + t[4].source);
  if (!fps) return bad(1, "expected fps from 1 to 1000, found " + t[6].source);
  if (!scene) return bad(1, "expected a scene index of 0 or more, found " + t[8].source);
  if (t[10].text.empty()) return bad(1, "expected an ads profile, found an empty text");
  h.seed = *seed;
  h.fps = static_cast<int>(*fps);
  h.scene = static_cast<int>(*scene);
  h.ads = t[10].text;
  return h;
}

// An event's tokens back in source form, so the script parser can read them.
std::string source_of(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    // A token marked joined follows the one before it without a space, so that the text splits
    // into the same tokens when it is lexed again.
    if (i > from && !tokens[i].joined) out += ' ';
    out += tokens[i].source;
  }
  return out;
}

Result<RecordedEvent> read_event(const std::vector<Token>& t, std::size_t from, std::size_t to,
                                 int line) {
  // An empty range comes from a frame number alone, two separators in a row or one at the end of
  // the line.
  if (from == to) return bad(line, "expected an event, found nothing between separators");
  const Token& first = t[from];
  if (is_word(first, "mouse")) {
    if (to - from != 3) return bad(line, "expected mouse BUTTON down|up");
    const auto b = integer_in(t[from + 1], 0, 2);
    const bool down = is_word(t[from + 2], "down");
    if (!b || (!down && !is_word(t[from + 2], "up")))
      return bad(line, "expected mouse 0, 1 or 2 and down or up, found " + source_of(t, from, to));
    return RecordedEvent{MouseFeed{static_cast<int>(*b), down}};
  }
  if (is_word(first, "pointer")) {
    std::optional<double> x, y;
    if (to - from == 3) {
      x = parse_number(t[from + 1].text);
      y = parse_number(t[from + 2].text);
    }
    if (!x || !y) return bad(line, "expected pointer X Y, found " + source_of(t, from, to));
    return RecordedEvent{PointerFeed{{static_cast<float>(*x), static_cast<float>(*y)}}};
  }
  const bool allowed = is_word(first, "key") || is_word(first, "button") ||
                       is_word(first, "axis") || is_word(first, "store") || is_word(first, "set") ||
                       is_word(first, "call") || is_word(first, "ads") ||
                       is_word(first, "orientation") || is_word(first, "place") ||
                       is_word(first, "activate") || is_word(first, "deactivate");
  if (!allowed)
    return bad(line,
               "expected an event (key, button, axis, mouse, pointer, store set, set, "
               "call, ads, orientation, place, activate, deactivate), found " +
                   describe(&first));
  auto parsed = parse_line(source_of(t, from, to), line);
  if (!parsed) return parsed.error();
  const Command& command = *parsed.value();
  // The record spells out every edge; a tap would add a release of its own.
  const auto check_press = [line](PressAction action) -> std::optional<ScriptError> {
    if (action == PressAction::tap) return bad(line, "expected down or up after a recorded press");
    return std::nullopt;
  };
  if (const auto* k = std::get_if<KeyInput>(&command)) {
    // An unknown key has to fail here, because feed_press in the replay passes over a name it
    // cannot resolve and the press would be lost without a message.
    if (!engine::key_from_name(k->name)) return bad(line, "no key named " + k->name);
    if (auto e = check_press(k->action)) return *e;
  }
  if (const auto* b = std::get_if<ButtonInput>(&command))
    if (auto e = check_press(b->action)) return *e;
  return RecordedEvent{command};
}

}  // namespace

// Coordinates use fmt's default float form, the shortest that identifies the value, so no fixed
// number of decimals cuts them.
std::string record_text(const RecordedEvent& event) {
  return std::visit(
      Overloaded{
          [](const Command& c) { return to_string(c); },
          [](const MouseFeed& m) {
            return fmt::format("mouse {} {}", m.button, m.held ? "down" : "up");
          },
          [](const PointerFeed& p) { return fmt::format("pointer {} {}", p.pixels.x, p.pixels.y); },
      },
      event);
}

// The order of the fields must match the token positions in read_header, which also expects the
// ads name as a single token.
RecordWriter::RecordWriter(std::ostream& out, const RecordHeader& h) : out_(out) {
  out_ << fmt::format("{} record {} seed {} fps {} scene {} ads {}\n", kMagic, h.version, h.seed,
                      h.fps, h.scene, format_name(h.ads));
}

void RecordWriter::note(std::uint64_t frame, const RecordedEvent& event) {
  // Two events at frame 12 build "12 key Escape down ; button Pause down"; an event at frame 13
  // first puts that line out, then starts its own. Before the first event line_ is empty and the
  // flush does nothing.
  if (frame != frame_) flush_line();
  frame_ = frame;
  line_ += line_.empty() ? fmt::format("{} ", frame) : fmt::format(" {} ", kSeparator);
  line_ += record_text(event);
}

void RecordWriter::flush_line() {
  if (line_.empty()) return;
  out_ << line_ << '\n';
  line_.clear();
}

void RecordWriter::finish(std::uint64_t frames_run) {
  // The pending line has to come first, since the reader refuses anything after the end line.
  flush_line();
  out_ << "end " << frames_run << '\n';
  // Pushes buffered text out now, so a failed write shows in ok() right after.
  out_.flush();
}

Result<Recording> read_recording(std::string_view text) {
  Recording rec;
  bool have_header = false;
  bool have_end = false;
  int line = 0;
  std::uint64_t last_frame = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    auto lexed = lex_line(raw, line);
    if (!lexed) return lexed.error();
    const std::vector<Token>& t = lexed.value();
    // A blank first line is not skipped: it reaches read_header without tokens and fails there.
    if (!have_header) {
      auto header = read_header(t);
      if (!header) return header.error();
      rec.header = header.value();
      have_header = true;
      continue;
    }
    if (t.empty()) continue;
    if (have_end) return bad(line, "expected nothing after the end line, found " + describe(&t[0]));
    if (is_word(t[0], "end")) {
      const auto n = t.size() == 2 ? integer_in(t[1], 0, INT64_MAX) : std::nullopt;
      if (!n) return bad(line, "expected end FRAMES");
      // With end 300, a last frame line of 301 passes and 302 is refused.
      const auto end = static_cast<std::uint64_t>(*n);
      // Events fed after the last frame come on the line of the frame after it.
      if (!rec.frames.empty() && end + 1 < last_frame)
        return bad(line, fmt::format("the end frame {} comes before frame {}", end, last_frame));
      rec.end_frame = end;
      have_end = true;
      continue;
    }
    // Frame 0 is refused because replay runs up to frame - 1, which would wrap around for an
    // unsigned 0.
    const auto frame = integer_in(t[0], 1, INT64_MAX);
    if (!frame) return bad(line, "expected a frame number of 1 or more, found " + describe(&t[0]));
    const auto f = static_cast<std::uint64_t>(*frame);
    if (f <= last_frame)
      return bad(line, fmt::format("frame {} does not come after frame {}", f, last_frame));
    RecordedFrame rf{f, line, {}};
    std::size_t from = 1;
    // Runs one step past the last token, so that the end of the line closes the last event as a
    // separator does. "12 key A down ; mouse 0 up" gives tokens 1 to 3 at i = 4 and tokens 5 to 7
    // at i = 8.
    for (std::size_t i = 1; i <= t.size(); ++i) {
      if (i < t.size() && !is_word(t[i], kSeparator)) continue;
      auto event = read_event(t, from, i, line);
      if (!event) return event.error();
      rf.events.push_back(std::move(event).value());
      from = i + 1;
    }
    last_frame = f;
    rec.frames.push_back(std::move(rf));
  }
  if (!have_header) return bad(1, "the record is empty");
  if (!have_end) return bad(line, "the record ends without its end line (the run did not finish)");
  return rec;
}

}  // namespace sim
