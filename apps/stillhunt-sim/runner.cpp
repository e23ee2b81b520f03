/*
 * Carries one run from its options to an exit status. run first checks what can be wrong with the
 * option mix, the record, the script and the scene index. It then opens the store and the output
 * files, plays a replay, a script, the autoplay or bare frames in one Session, and closes the
 * store once the session is gone. A failed save or write takes the place of the run's own status.
 */
#include "apps/stillhunt-sim/runner.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "apps/stillhunt-sim/record.hpp"
#include "apps/stillhunt-sim/replay.hpp"
#include "apps/stillhunt-sim/script/name_check.hpp"
#include "apps/stillhunt-sim/script/parser.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "apps/stillhunt-sim/script/transcript.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "game/ads/ad_settings_file.hpp"
#include "game/menu/store_links.hpp"
#include "game/scenes/class_catalog.hpp"
#include "game/scenes/scene_registry.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/engine/store/data_dir.hpp"
#include "platform/engine/store/sqlite_store.hpp"

namespace sim {
namespace {

// The lines the script's log and nolog conditions look for.
std::set<std::string, std::less<>> log_condition_texts(const Script& script) {
  std::set<std::string, std::less<>> texts;
  const auto take = [&texts](const Condition& c) {
    if (const auto* l = std::get_if<Logged>(&c)) texts.insert(l->line);
    if (const auto* n = std::get_if<NotLogged>(&c)) texts.insert(n->line);
  };
  // The result goes to keep_log_lines_matching, so a further command type with a log condition has
  // to be added to this loop.
  for (const Statement& st : script.statements) {
    if (const auto* u = std::get_if<Until>(&st.command)) take(u->condition);
    if (const auto* e = std::get_if<Expect>(&st.command)) take(e->condition);
  }
  return texts;
}

constexpr std::string_view kProgram = "stillhunt-sim";

// Keeps a log sink for as long as the run needs it.
class SinkGuard {
 public:
  // The id 0 stands for no sink, which is what an empty function gives; the destructor then has
  // nothing to remove.
  explicit SinkGuard(engine::Log::Sink sink)
      : id_(sink ? engine::debug_log().add_sink(std::move(sink)) : 0) {}
  ~SinkGuard() {
    if (id_ != 0) engine::debug_log().remove_sink(id_);
  }
  SinkGuard(const SinkGuard&) = delete;
  SinkGuard& operator=(const SinkGuard&) = delete;

 private:
  int id_;
};

std::optional<std::string> read_file(const std::string& path, std::string& why) {
  std::error_code ec;
  // Asked first because some platforms open a directory for reading without an error, and strerror
  // would then have nothing to explain. If the query itself fails, the answer is false and the
  // open below reports the trouble.
  if (std::filesystem::is_directory(path, ec)) {
    why = "it is a directory";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  // A read error of the underlying file shows as a failed stream, never as a throw.
  text << in.rdbuf();
  if (in.bad()) {
    why = "read error";
    return std::nullopt;
  }
  // An empty file gives an empty string: inserting no characters marks only text as failed.
  return std::move(text).str();
}

std::string read_stream(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

bool was_given(const RunSetup& s, std::string_view name) {
  return std::find(s.given.begin(), s.given.end(), name) != s.given.end();
}

// The record fixes the options that shape the run; asking for others is a mistake.
std::string take_header(RunSetup& s, const RecordHeader& h) {
  Options& o = s.options;
  const auto conflict = [](std::string_view option, const auto& asked, const auto& recorded) {
    return fmt::format("{}: {} {} conflicts with the record's {}", kProgram, option, asked,
                       recorded);
  };
  // All four checks come before the first assignment, so a conflict leaves the options as they
  // were. --fps 30 against a recorded 60 gives "--fps 30 conflicts with the record's 60", while
  // --fps 60 passes.
  if (was_given(s, "--seed") && o.seed != h.seed) return conflict("--seed", o.seed, h.seed);
  if (was_given(s, "--fps") && o.fps != h.fps) return conflict("--fps", o.fps, h.fps);
  if (was_given(s, "--scene") && o.scene != h.scene) return conflict("--scene", o.scene, h.scene);
  if (was_given(s, "--ads") && o.ads != h.ads) return conflict("--ads", o.ads, h.ads);
  o.seed = h.seed;
  o.fps = h.fps;
  o.scene = h.scene;
  o.ads = h.ads;
  return {};
}

// An empty string means the options fit together. A time bound alone is enough to run, since
// run_bare ends only at the limit or on a quit.
std::string check_usage(const RunSetup& s) {
  const Options& o = s.options;
  if (o.replay && o.script) return "--replay plays its record and takes no script";
  if (o.replay && o.autoplay) return "--replay and --autoplay cannot be combined";
  if (o.autoplay && o.script) return "--autoplay plays on its own and takes no script";
  if (!o.script && !o.replay && !o.autoplay && !o.max_seconds)
    return "nothing to run: give a SCRIPT (or - for standard input), --replay FILE, --autoplay "
           "or --max-seconds S";
  return {};
}

StepOutcome run_script(Session& session, const Script& script) {
  for (const Statement& st : script.statements)
    if (StepOutcome o = session.run(st); o.ended) return o;
  return StepOutcome::go_on();
}

// No script: frames until the bound, which is then the normal end.
StepOutcome run_bare(Session& session) {
  // Loops without a count of its own; check_usage lets no bare run through without max_seconds.
  for (;;) {
    const Session::FrameEnd end = session.step();
    if (end == Session::FrameEnd::limit) return StepOutcome::end(0);
    if (end == Session::FrameEnd::quit) return session.stopped(end, 0);
  }
}

// The path stays with the stream for the message about a failed write at the end of the run.
struct Output {
  std::ofstream file;
  std::string path;
};

bool open_output(Output& out, const std::optional<std::string>& path, std::ostream& err,
                 std::string_view what) {
  if (!path) return true;
  out.path = *path;
  out.file.open(*path, std::ios::binary | std::ios::trunc);
  if (out.file) return true;
  err << fmt::format("{}: cannot write the {} {}: {}\n", kProgram, what, *path,
                     std::strerror(errno));
  return false;
}

}  // namespace

std::vector<std::string> given_options(std::span<const std::string> args) {
  std::vector<std::string> names;
  for (const std::string& a : args) {
    if (a == "--") break;
    // Turns --fps=30 into --fps; without an equals sign find gives npos and substr keeps the whole
    // argument.
    if (a.size() > 2 && a.starts_with("--")) names.push_back(a.substr(0, a.find('=')));
  }
  return names;
}

// setup is taken by value because the defaults and the record's header are written into it.
int run(RunSetup setup) {
  std::ostream& err = setup.errors != nullptr ? *setup.errors : std::cerr;
  std::istream& in = setup.input != nullptr ? *setup.input : std::cin;
  Options& o = setup.options;
  if (!setup.register_scenes) setup.register_scenes = game::register_scenes;
  if (!setup.register_classes) setup.register_classes = game::register_classes;
  const auto usage = [&err](std::string_view message) {
    err << kProgram << ": " << message << "\nRun with --help for the options.\n";
    return exit_usage;
  };

  if (std::string why = check_usage(setup); !why.empty()) return usage(why);
  if (o.autoplay && !setup.extensions.autoplay)
    return usage("--autoplay is not available in this build");

  std::optional<Recording> recording;
  // The record is read before the scene check and the session, as its header replaces seed, fps,
  // scene and ads.
  if (o.replay) {
    std::string why;
    const auto text = read_file(*o.replay, why);
    if (!text) return usage(fmt::format("cannot read the record {}: {}", *o.replay, why));
    auto read = read_recording(*text);
    if (!read) {
      err << fmt::format("{}: record {}: {}\n", kProgram, *o.replay, to_string(read.error()));
      return exit_usage;
    }
    recording = std::move(read).value();
    if (std::string conflict = take_header(setup, recording->header); !conflict.empty()) {
      err << conflict << '\n';
      return exit_usage;
    }
  }

  Script script;
  if (o.script) {
    std::string why;
    std::optional<std::string> text;
    if (o.script_from_stdin())
      text = read_stream(in);
    else
      text = read_file(*o.script, why);
    if (!text) return usage(fmt::format("cannot read the script {}: {}", *o.script, why));
    ParsedScript parsed = parse_script(*text);
    // Every bad line at once, in line order: the lines that did not parse, and
    // among those that did, what this build cannot serve or no class has.
    std::vector<ScriptError> errors = std::move(parsed.errors);
    for (ScriptError& e : unserved_statements(setup.extensions, parsed.script))
      errors.push_back(std::move(e));
    engine::ClassCatalog classes;
    setup.register_classes(classes);
    for (ScriptError& e : check_names(parsed.script, classes)) {
      // A line the build cannot serve is reported once.
      const bool seen = std::any_of(errors.begin(), errors.end(),
                                    [&](const ScriptError& x) { return x.line == e.line; });
      // errors grows in this loop, so of two unknown names on one line only the first is reported.
      if (!seen) errors.push_back(std::move(e));
    }
    std::stable_sort(errors.begin(), errors.end(),
                     [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
    for (const ScriptError& e : errors) err << to_string(e) << '\n';
    if (!errors.empty()) return exit_usage;
    script = std::move(parsed.script);
  }

  {
    // A throwaway registry answers whether the scene exists before the store is opened; the
    // session's world gets its own registration further down.
    engine::SceneRegistry probe;
    setup.register_scenes(probe);
    if (probe.find(o.scene) == nullptr)
      return usage(fmt::format("--scene {}: this build has no scene with that index", o.scene));
  }

  // Declared outside the session's block, so that what the store logs while closing still reaches
  // err.
  SinkGuard echo(o.quiet ? engine::Log::Sink()
                         : [&err](std::string_view line) { err << line << '\n'; });

  const auto dir = engine::resolve_data_dir(
      o.data_dir ? std::optional<std::filesystem::path>(*o.data_dir) : std::nullopt);
  engine::StoreOpenResult opened = engine::SqliteStore::open(dir);
  if (!opened) {
    err << kProgram << ": " << opened.error << '\n';
    return opened.exit_status;
  }

  Output transcript_out, record_out;
  // Opening empties an existing file, so it waits until options, script and store have passed. A
  // record being replayed is already in memory by now.
  if (!open_output(transcript_out, o.transcript, err, "transcript") ||
      !open_output(record_out, o.record, err, "record"))
    return exit_usage;
  std::optional<TranscriptWriter> transcript;
  if (o.transcript) transcript.emplace(transcript_out.file);
  // The options hold the values taken from a replayed record by now, so the new header repeats
  // them.
  std::optional<RecordWriter> record;
  if (o.record)
    record.emplace(record_out.file, RecordHeader{kRecordVersion, o.seed, o.fps, o.scene, o.ads});

  StepOutcome outcome;
  {
    // The session is handed the store and both writers by reference or pointer, so its block ends
    // before the store is closed and the writers are checked. A null pointer means no transcript
    // or record.
    Session session(SessionConfig{o.seed, o.fps, o.max_seconds, o.ads}, *opened.store,
                    setup.extensions, transcript ? &*transcript : nullptr,
                    record ? &*record : nullptr);
    // Only a script's log conditions look back at the log; a replay, the
    // autoplay and a bare run keep none of it.
    session.keep_log_lines_matching(log_condition_texts(script));
    session.take_earlier_log_lines(opened.notices);
    setup.register_scenes(session.world().scenes());
    // The user's settings.ini: ad units and store pages. Headless, pages are logged, not opened.
    game::use_ad_settings_file(session.world(), dir);
    session.world().system<game::StoreLinks>().load_settings(dir);
    // A hook that ends the run keeps the scene from loading; the record still gets its end line.
    for (const SessionHook& hook : setup.extensions.setup) {
      outcome = hook(session);
      if (outcome.ended) break;
    }
    if (!outcome.ended) {
      session.world().load_scene_now(o.scene);
      // check_usage has ruled out combinations, so at most one of these is asked for.
      if (recording)
        outcome = replay(session, *recording);
      else if (o.script)
        outcome = run_script(session, script);
      else if (o.autoplay)
        outcome = setup.extensions.autoplay(session);
      else
        outcome = run_bare(session);
    }
    // Written whatever the outcome, and inside the block because the frame count comes from the
    // session.
    if (record) record->finish(session.frame());
  }
  // Writes of the last commands land now; the store logs the details of a failure.
  const bool saved = opened.store->close();

  if (!outcome.message.empty()) err << outcome.message << '\n';
  // Lost progress outranks the run's own status; after it come the transcript and the record.
  if (!saved) {
    err << kProgram << ": some progress could not be saved\n";
    return engine::kExitDataDirUnusable;
  }
  // Without the flush, text still in the buffer could fail after ok() was asked.
  if (transcript) transcript->flush();
  if (transcript && !transcript->ok()) {
    err << fmt::format("{}: writing the transcript {} failed\n", kProgram, transcript_out.path);
    return exit_usage;
  }
  if (record && !record->ok()) {
    err << fmt::format("{}: writing the record {} failed\n", kProgram, record_out.path);
    return exit_usage;
  }
  return outcome.status;
}

}  // namespace sim
