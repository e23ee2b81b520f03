/*
 * Runs the world frame by frame and is the gate through which outside input reaches it. The
 * constructor hooks the store, the world's observers and the debug log, so what happens during a
 * frame flows through emit() into the transcript. Each feed function first notes its event for the
 * record and then changes the input state, which the next step() runs with. Taps queue a release
 * that step() feeds before a later frame. Log lines are numbered and filtered on arrival for the
 * log conditions.
 */
#include "apps/stillhunt-sim/session.hpp"

#include <fmt/format.h>

#include <cmath>

#include "apps/stillhunt-sim/script/printer.hpp"
#include "platform/engine/components/audio_system.hpp"
#include "platform/engine/log/log.hpp"

namespace sim {

// The callbacks set here capture this, so the session must stay at one address; the destructor
// takes them off again.
Session::Session(const SessionConfig& config, engine::IntStore& store, const Extensions& extensions,
                 TranscriptWriter* transcript, RecordWriter* record)
    : config_(config),
      extensions_(extensions),
      transcript_(transcript),
      record_(record),
      store_(store),
      world_(config.seed) {
  // The world gets the session's own store_, not the caller's store, so that the observer set next
  // can report changes.
  world_.set_store(&store_);
  store_.set_observer([this](std::string_view key, std::int32_t value) {
    emit(StoreEvent{std::string(key), value});
  });
  auto& obs = world_.observers();
  obs.active = [this](const engine::SceneObject& g, bool active) {
    emit(ActiveEvent{g.name(), active});
  };
  obs.call = [this](const engine::SceneObject& g, std::string_view operation) {
    emit(CallEvent{g.name(), std::string(operation)});
  };
  obs.scene = [this](int index) { emit(SceneEvent{index}); };
  log_sink_ = engine::debug_log().add_sink([this](std::string_view line) {
    take_log_line(line);
    emit(LogEvent{std::string(line)});
  });
  // The bound is turned into a frame number once, and step() compares the world's frame count with
  // it.
  if (config_.max_seconds) frame_limit_ = frames_for(*config_.max_seconds);
}

void Session::take_earlier_log_lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    take_log_line(line);
    emit(LogEvent{line});
  }
}

// Also prunes what was kept so far, so it may be called after lines have come in. An empty set
// still counts as a filter and keeps nothing.
void Session::keep_log_lines_matching(std::set<std::string, std::less<>> texts) {
  wanted_lines_ = std::move(texts);
  std::erase_if(kept_lines_,
                [this](const LoggedLine& l) { return !wanted_lines_->contains(l.text); });
}

// The number advances for dropped lines too, so numbers and cursor stay in step. With only "b"
// wanted, logging a, b, c keeps one line, numbered 1, and lines_logged() is 3.
void Session::take_log_line(std::string_view line) {
  const std::uint64_t number = lines_logged_++;
  if (wanted_lines_ && !wanted_lines_->contains(line)) return;
  kept_lines_.push_back({number, std::string(line)});
}

std::optional<std::uint64_t> Session::find_log_line(std::string_view line) const {
  for (const LoggedLine& l : kept_lines_)
    if (l.number >= log_cursor_ && l.text == line) return l.number;
  return std::nullopt;
}

// Kept lines are in ascending order of number, so dropping from the front can stop at the first
// one at or after the cursor. Moving the cursor back later does not bring dropped lines back.
void Session::set_log_cursor(std::uint64_t at) {
  log_cursor_ = at;
  while (!kept_lines_.empty() && kept_lines_.front().number < log_cursor_) kept_lines_.pop_front();
}

// The debug log outlives the session and the callbacks hold this, so they are detached before the
// members are destroyed.
Session::~Session() {
  engine::debug_log().remove_sink(log_sink_);
  world_.observers() = {};
  store_.set_observer({});
}

// ---------------------------------------------------------------------------
// Frames

std::int64_t Session::frames_for(double seconds) const {
  // The small margin keeps 0.5 s at 60 fps at 30 frames despite rounding.
  const double frames = std::ceil(seconds * config_.fps - 1e-6);
  // Zero or negative seconds give 0 frames. At 60 fps, 0.51 s is 30.6 frames and becomes 31.
  return frames <= 0 ? 0 : static_cast<std::int64_t>(frames);
}

// A quit is tested before the bound, so it wins when both hold. In either case no frame runs and
// no release is fed. Releases go in just before run_frame so that this very frame sees them.
Session::FrameEnd Session::step() {
  if (world_.quit_requested()) return FrameEnd::quit;
  if (frame_limit_ && static_cast<std::int64_t>(frame()) >= *frame_limit_) return FrameEnd::limit;
  feed_due_releases();
  world_.run_frame(static_cast<float>(1.0 / config_.fps));
  // Headless, sound goes to the audio system's recording, which keeps every
  // voice for the tests that read it; nothing in a run reads it, so it is
  // emptied each frame and a long run does not grow with its sounds.
  if (auto* audio = world_.find_system<engine::AudioSystem>()) audio->recording().clear();
  return FrameEnd::ran;
}

// A line of 0 or less means that no script line is to be named in the message.
StepOutcome Session::stopped(FrameEnd why, int line) const {
  if (why == FrameEnd::quit) return StepOutcome::end(world_.quit_requested().value_or(0));
  const std::string what = fmt::format("the run reached --max-seconds {} first",
                                       format_number(config_.max_seconds.value_or(0)));
  return StepOutcome::failed(line > 0 ? fmt::format("line {}: {}", line, what) : what);
}

// A quit asked for during the last of the n frames is not seen here, since step() tests for it on
// entry; the next step() reports it.
StepOutcome Session::run_frames(std::int64_t n, int line) {
  for (std::int64_t i = 0; i < n; ++i)
    if (const FrameEnd end = step(); end != FrameEnd::ran) return stopped(end, line);
  return StepOutcome::go_on();
}

// ---------------------------------------------------------------------------
// Input

void Session::note(const RecordedEvent& event) {
  // Input fed now takes effect in the frame about to run, so it is recorded under that frame's
  // number, one past the last one run.
  if (record_ != nullptr) record_->note(frame() + 1, event);
}

void Session::feed_due_releases() {
  const std::uint64_t next = frame() + 1;
  // In the order the taps were made, so the record lists them that way too.
  for (auto it = releases_.begin(); it != releases_.end();) {
    if (it->before_frame > next) {
      ++it;
      continue;
    }
    // Moved out before the erase, which would destroy it; the feed calls below still need its key
    // or name.
    const Release r = std::move(*it);
    it = releases_.erase(it);
    if (r.key)
      feed_key(*r.key, false);
    else if (r.mouse >= 0)
      feed_mouse_button(r.mouse, false);
    else
      feed_button(r.button, false);
  }
}

void Session::feed_key(engine::Key key, bool held) {
  note(Command{
      KeyInput{std::string(engine::key_name(key)), held ? PressAction::down : PressAction::up}});
  world_.input().set_key(key, held);
}

void Session::tap_key(engine::Key key) {
  feed_key(key, true);
  // The press belongs to frame() + 1 and the release to the frame after. A tap made after frame 10
  // is down in 11; the step that runs 11 skips the release, and the step that runs 12 feeds it.
  releases_.push_back({frame() + 2, key, {}});
}

void Session::feed_button(std::string_view name, bool held) {
  note(Command{ButtonInput{std::string(name), held ? PressAction::down : PressAction::up}});
  world_.input().touch().set_button(name, held);
}

void Session::tap_button(std::string_view name) {
  feed_button(name, true);
  releases_.push_back({frame() + 2, std::nullopt, std::string(name)});
}

void Session::feed_axis(std::string_view name, float value) {
  note(Command{AxisInput{std::string(name), value}});
  world_.input().touch().set_axis(name, value);
}

void Session::feed_mouse_button(int button, bool held) {
  note(MouseFeed{button, held});
  world_.input().set_mouse_button(button, held);
}

void Session::tap_mouse_button(int button) {
  feed_mouse_button(button, true);
  releases_.push_back({frame() + 2, std::nullopt, {}, button});
}

void Session::feed_pointer(glm::vec2 pixels) {
  note(PointerFeed{pixels});
  world_.input().set_pointer(pixels);
}

// Only records; the caller makes the change itself.
void Session::note_outside_change(const Command& command) {
  note(command);
}

// ---------------------------------------------------------------------------
// Commands, conditions, transcript

StepOutcome Session::run(const Statement& statement) {
  // The lookup uses the command's name, so a handler must be registered under exactly what
  // command_name returns.
  const std::string_view name = command_name(statement.command);
  const auto it = extensions_.commands.find(name);
  if (it == extensions_.commands.end())
    return StepOutcome::error(fmt::format("line {}: the command {} is not available in this build",
                                          statement.line, name));
  return it->second(*this, statement);
}

ConditionCheck Session::check(const Condition& condition) {
  const auto it = extensions_.conditions.find(condition_name(condition));
  if (it == extensions_.conditions.end())
    return {false, "a condition that is not available in this build"};
  return it->second(*this, condition);
}

// Without a transcript this does nothing, so callers need not test for one.
void Session::emit(const TranscriptEvent& event) {
  if (transcript_ == nullptr) return;
  const engine::Clock& clock = world_.clock();
  transcript_->write(
      {static_cast<std::int64_t>(clock.frame()), clock.unscaled_time(), clock.game_time()}, event);
}

}  // namespace sim
