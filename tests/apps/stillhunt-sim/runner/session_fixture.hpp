/*
 * Gives a test a live Session without the runner's option handling. SetUp builds the transcript
 * writer, then the session that uses it, then registers the test scenes and loads scene 0, so a
 * Probe exists before the first frame. exec and check parse one piece of text and hand it to that
 * session, which keeps its state between calls.
 */
#pragma once
// A session on the test scenes with an in-memory store and a transcript in a
// string, driven one script line at a time.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "apps/stillhunt-sim/script/parser.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "tests/apps/stillhunt-sim/runner/test_scene.hpp"

namespace sim_test {

class SessionTest : public ::testing::Test {
 protected:
  explicit SessionTest(sim::SessionConfig config = {}) : config_(config) {}

  void SetUp() override {
    transcript_ = std::make_unique<sim::TranscriptWriter>(transcript_text_);
    session_ = std::make_unique<sim::Session>(config_, store_, extensions_, transcript_.get());
    register_test_scenes(session_->world().scenes());
    session_->world().load_scene_now(0);
  }

  // Runs one script line; the line must parse.
  sim::StepOutcome exec(std::string_view line) {
    auto parsed = sim::parse_line(line, 7);
    EXPECT_TRUE(parsed.ok()) << line;
    if (!parsed.ok() || !parsed.value()) return sim::StepOutcome::error("unparsed");
    return session_->run(sim::Statement{7, *parsed.value()});
  }
  void exec_ok(std::string_view line) {
    const sim::StepOutcome o = exec(line);
    ASSERT_FALSE(o.ended) << line << ": " << o.message;
  }
  sim::ConditionCheck check(std::string_view text) {
    auto parsed = sim::parse_condition(text);
    EXPECT_TRUE(parsed.ok()) << text;
    if (!parsed.ok()) return {};
    return session_->check(parsed.value());
  }
  // Looked up anew at each call, since a scene load can replace the Probe; at throws when none is
  // live.
  Probe& probe() { return dynamic_cast<Probe&>(*session_->world().behaviours_of("Probe").at(0)); }
  std::string transcript() const { return transcript_text_.str(); }

  sim::SessionConfig config_;
  engine::MemoryStore store_;
  sim::Extensions extensions_ = sim::builtin_extensions();
  std::ostringstream transcript_text_;
  std::unique_ptr<sim::TranscriptWriter> transcript_;
  // Declared last and so destroyed first, while the store and the transcript it was given still
  // exist.
  std::unique_ptr<sim::Session> session_;
};

}  // namespace sim_test
