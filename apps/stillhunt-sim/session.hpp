#pragma once
// One headless run: the world, its fixed-step frame loop, everything that is
// fed into it from outside (keys, touch buttons and axes, the mouse, script
// changes), the captured log and the transcript. Command and condition
// handlers work through this class only, so that whatever they feed is also
// recorded for a replay.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "apps/stillhunt-sim/extensions.hpp"
#include "apps/stillhunt-sim/record.hpp"
#include "apps/stillhunt-sim/reporting_store.hpp"
#include "apps/stillhunt-sim/script/transcript.hpp"
#include "platform/engine/core/input.hpp"
#include "platform/engine/core/world.hpp"

namespace sim {

struct SessionConfig {
  std::uint64_t seed = 1;
  int fps = 60;
  std::optional<double> max_seconds;  // unscaled; bounds the whole run
  std::string ads = "normal";         // the ad network's profile, for the module that reads it
};

class Session {
 public:
  // The store, the extensions and the optional writers must outlive the session.
  Session(const SessionConfig& config, engine::IntStore& store, const Extensions& extensions,
          TranscriptWriter* transcript = nullptr, RecordWriter* record = nullptr);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::World& world() { return world_; }
  const engine::World& world() const { return world_; }
  const SessionConfig& config() const { return config_; }

  // ---- Frames ------------------------------------------------------------
  enum class FrameEnd { ran, limit, quit };
  // Runs one frame of 1/fps unscaled seconds, unless the run is at its bound
  // or the game asked to quit.
  FrameEnd step();
  // Runs n frames; the bound or a quit ends the run (the bound as a failure
  // naming the script line).
  StepOutcome run_frames(std::int64_t n, int line);
  // Frames in this many unscaled seconds, rounded up.
  std::int64_t frames_for(double seconds) const;
  std::uint64_t frame() const { return world_.clock().frame(); }
  // The outcome of a run that stopped in step(): the bound as a failure, or the quit status.
  StepOutcome stopped(FrameEnd why, int line) const;

  // ---- What comes in from outside: seen from the next frame on -------------
  void feed_key(engine::Key key, bool held);
  // Down in the next frame, up in the one after.
  void tap_key(engine::Key key);
  void feed_button(std::string_view name, bool held);
  void tap_button(std::string_view name);
  void feed_axis(std::string_view name, float value);
  void feed_mouse_button(int button, bool held);
  // Down in the next frame, up in the one after.
  void tap_mouse_button(int button);
  void feed_pointer(glm::vec2 pixels);
  // A command that changes the world's state directly (store set, set, call):
  // recorded so that a replay makes the same change before the same frame.
  void note_outside_change(const Command& command);

  // ---- Commands and conditions, by name ------------------------------------
  StepOutcome run(const Statement& statement);
  // Unknown conditions do not hold; scripts are checked for them up front.
  ConditionCheck check(const Condition& condition);

  // ---- Log ---------------------------------------------------------------
  // Lines are numbered from 0 as they are logged. Only the lines that a log
  // condition can still need are kept: those at or after the cursor, and,
  // once keep_log_lines_matching has been called, only those equal to one of
  // its texts. A long run thus keeps no more than its script can look at.
  void keep_log_lines_matching(std::set<std::string, std::less<>> texts);
  // Lines logged so far, kept or not.
  std::uint64_t lines_logged() const { return lines_logged_; }
  // The number of the first kept line at or after the cursor equal to line.
  std::optional<std::uint64_t> find_log_line(std::string_view line) const;
  // Lines logged before the session began (the store's start-up reports), taken
  // in as if logged now: for the log conditions and the transcript. They reached
  // the log's sinks already, so they are not written to them again.
  void take_earlier_log_lines(const std::vector<std::string>& lines);
  // Where the next "log" condition starts looking; lines before it are dropped.
  std::uint64_t log_cursor() const { return log_cursor_; }
  void set_log_cursor(std::uint64_t at);
  // Lines held in memory now.
  std::size_t log_lines_kept() const { return kept_lines_.size(); }

  // ---- Transcript -------------------------------------------------------------
  // Stamped with the frame that ran last.
  void emit(const TranscriptEvent& event);

 private:
  struct Release {
    std::uint64_t before_frame;
    std::optional<engine::Key> key;
    std::string button;
    int mouse = -1;  // a mouse button's release, when not a key's or button's
  };
  void note(const RecordedEvent& event);
  void feed_due_releases();

  SessionConfig config_;
  const Extensions& extensions_;
  TranscriptWriter* transcript_;
  RecordWriter* record_;
  ReportingStore store_;
  // After the store: the world holds a pointer to it.
  engine::World world_;
  std::optional<std::int64_t> frame_limit_;
  std::vector<Release> releases_;
  struct LoggedLine {
    std::uint64_t number;
    std::string text;
  };
  void take_log_line(std::string_view line);
  std::deque<LoggedLine> kept_lines_;
  std::optional<std::set<std::string, std::less<>>> wanted_lines_;
  std::uint64_t lines_logged_ = 0;
  std::uint64_t log_cursor_ = 0;
  int log_sink_ = 0;
};

}  // namespace sim
