/*
 * Turns one stamped event into one line of JSON and appends it to a stream. transcript_line writes
 * the stamp first, then add_event picks the branch for the event's type and adds that type's
 * fields in source order, so key order never depends on data. ObjectText collects the text, with
 * keys and strings going through json_string and doubles through json_number. TranscriptWriter
 * adds the line break and counts lines.
 */
#include "apps/stillhunt-sim/script/transcript.hpp"
#include <algorithm>

#include <fmt/format.h>

#include <cassert>

#include "apps/stillhunt-sim/script/json_text.hpp"
#include "apps/stillhunt-sim/script/overloaded.hpp"

namespace sim {
namespace {

// Builds one flat JSON object by appending. Empty text means that no member has been added yet, so
// the first add_raw writes the opening brace and later ones a comma: frame 3, then index 2, gives
// {"frame":3,"index":2 until finish() closes it.
class ObjectText {
 public:
  // The json argument goes in as it stands, so it must already be valid JSON; the typed add
  // functions see to that.
  void add_raw(std::string_view key, std::string_view json) {
    text_ += text_.empty() ? "{" : ",";
    text_ += json_string(key);
    text_ += ':';
    text_ += json;
  }
  // Named by type: a string literal would otherwise convert to bool first.
  void add_text(std::string_view key, std::string_view value) { add_raw(key, json_string(value)); }
  void add_int(std::string_view key, std::int64_t value) { add_raw(key, fmt::format("{}", value)); }
  void add_bool(std::string_view key, bool value) { add_raw(key, value ? "true" : "false"); }
  void add_number(std::string_view key, double value) { add_raw(key, json_number(value)); }

  // Callable on an rvalue only, because it moves the text out and leaves the builder spent. At
  // least one member must have been added, since the opening brace comes with the first.
  std::string finish() && { return std::move(text_) + "}"; }

 private:
  std::string text_;
};

// Used only inside an assert, which vanishes when NDEBUG is defined; the attribute stops the
// unused-function warning then.
[[maybe_unused]] bool is_reserved_key(std::string_view key) {
  return key == "frame" || key == "time" || key == "game_time" || key == "event";
}

// Overloaded has a branch for each alternative of TranscriptEvent, so a new event type without a
// branch here fails to compile.
void add_event(ObjectText& out, const TranscriptEvent& event) {
  std::visit(
      Overloaded{
          [&](const LogEvent& e) {
            out.add_text("event", "log");
            out.add_text("line", e.line);
          },
          [&](const StoreEvent& e) {
            out.add_text("event", "store");
            out.add_text("key", e.key);
            out.add_int("value", e.value);
          },
          [&](const SceneEvent& e) {
            out.add_text("event", "scene");
            out.add_int("index", e.index);
          },
          [&](const ActiveEvent& e) {
            out.add_text("event", "active");
            out.add_text("object", e.object);
            out.add_bool("active", e.active);
          },
          [&](const CallEvent& e) {
            out.add_text("event", "call");
            out.add_text("object", e.object);
            out.add_text("operation", e.operation);
          },
          [&](const AdEvent& e) {
            out.add_text("event", "ad");
            out.add_text("what", e.what);
            out.add_text("unit", e.unit);
          },
          [&](const CustomEvent& e) {
            out.add_text("event", e.event);
            // A custom field named like a stamp key would make the line ambiguous.
            assert(std::none_of(e.fields.begin(), e.fields.end(),
                                [](const TranscriptField& f) { return is_reserved_key(f.key); }));
            for (const TranscriptField& field : e.fields) {
              std::visit(Overloaded{
                             [&](std::int64_t v) { out.add_int(field.key, v); },
                             [&](double v) { out.add_number(field.key, v); },
                             [&](bool v) { out.add_bool(field.key, v); },
                             [&](const std::string& v) { out.add_text(field.key, v); },
                         },
                         field.value);
            }
          },
      },
      event);
}

}  // namespace

// The builder is moved from on return, so nothing may be added after finish().
std::string transcript_line(const TranscriptStamp& stamp, const TranscriptEvent& event) {
  ObjectText out;
  out.add_int("frame", stamp.frame);
  out.add_number("time", stamp.time);
  out.add_number("game_time", stamp.game_time);
  add_event(out, event);
  return std::move(out).finish();
}

// The stream's state is not checked here; a caller learns of a failed write from ok().
void TranscriptWriter::write(const TranscriptStamp& stamp, const TranscriptEvent& event) {
  out_ << transcript_line(stamp, event) << '\n';
  ++lines_;
}

}  // namespace sim
