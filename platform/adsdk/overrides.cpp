/*
 * Turns the words that follow `ads` in a script command into one typed override or one error
 * message. parse_override chooses a parser by the first word and hands it the whole span, command
 * word included. Each parser checks the word count before it reads its arguments, so the later
 * indexing stays in range. Nothing is applied here: the caller gets a value to act on or a text to
 * report.
 */
#include "platform/adsdk/overrides.hpp"

#include <charconv>
#include <cmath>

namespace adsdk {
namespace {

// Leaves value empty, which keeps the rule that a result holds either an override or an error.
ParsedOverride fail(std::string message) {
  return {std::nullopt, std::move(message)};
}

// Built by appending: g++ 12 at -O3 reports a false -Wrestrict overlap inside
// std::string when a literal is prepended to a temporary ("'" + std::string(...)).
std::string quoted(std::string_view word) {
  std::string text;
  text.reserve(word.size() + 2);
  text += '\'';
  text += word;
  text += '\'';
  return text;
}

// Checks the number of words after the command word.
std::optional<std::string> arity(std::span<const std::string_view> words, std::size_t wanted,
                                 std::string_view usage) {
  // The span still holds the command word, hence the extra one: `fill banner yes` has three words
  // for a wanted count of 2. An empty result means the count is right.
  if (words.size() == wanted + 1) return std::nullopt;
  return "ads " + std::string(words[0]) + ": expected `ads " + std::string(usage) + "`";
}

ParsedOverride parse_fill(std::span<const std::string_view> words) {
  if (auto e = arity(words, 2, "fill banner|interstitial|rewarded yes|no")) return fail(*e);
  const auto format = parse_ad_format(words[1]);
  // The consent dialog is an AdFormat too, but this command does not steer it, so it is refused
  // like an unknown word.
  if (!format || *format == AdFormat::ConsentDialog) {
    return fail("ads fill: unknown format " + quoted(words[1]) +
                " (expected banner, interstitial or rewarded)");
  }
  if (words[2] != "yes" && words[2] != "no") {
    return fail("ads fill: expected yes or no, got " + quoted(words[2]));
  }
  return {FillOverride{*format, words[2] == "yes"}, {}};
}

ParsedOverride parse_latency(std::span<const std::string_view> words) {
  if (auto e = arity(words, 1, "latency SECONDS")) return fail(*e);
  const std::string_view text = words[1];
  double seconds = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars stops at the first character it cannot use, so the end must be checked as well:
  // `0.5s` parses as 0.5 but leaves the s and is refused.
  const bool whole = ec == std::errc() && end == text.data() + text.size();
  // from_chars also accepts `nan`, which would slip through both range comparisons because they
  // are false for it. Both limits, 0 and kMaxLatency, are allowed.
  if (!whole || !std::isfinite(seconds) || seconds < 0.0 || seconds > kMaxLatency) {
    // The 3600 in this text is written out by hand and has to follow kMaxLatency.
    return fail("ads latency: expected seconds from 0 to 3600, got " + quoted(text));
  }
  return {LatencyOverride{seconds}, {}};
}

ParsedOverride parse_outcome(std::span<const std::string_view> words) {
  if (auto e = arity(words, 1, "rewarded-outcome granted|closed-early|fails-to-play")) {
    return fail(*e);
  }
  if (words[1] == "granted") return {RewardedOutcomeOverride{RewardedOutcome::Granted}, {}};
  if (words[1] == "closed-early") {
    return {RewardedOutcomeOverride{RewardedOutcome::ClosedEarly}, {}};
  }
  if (words[1] == "fails-to-play") {
    return {RewardedOutcomeOverride{RewardedOutcome::FailsToPlay}, {}};
  }
  return fail("ads rewarded-outcome: unknown outcome " + quoted(words[1]) +
              " (expected granted, closed-early or fails-to-play)");
}

ParsedOverride parse_applies(std::span<const std::string_view> words) {
  if (auto e = arity(words, 1, "consent-applies yes|no|unknown")) return fail(*e);
  const auto applies = parse_gdpr_applies(words[1]);
  // An empty result means the word was not recognised; `unknown` is a proper answer with its own
  // value.
  if (!applies) {
    return fail("ads consent-applies: expected yes, no or unknown, got " + quoted(words[1]));
  }
  return {ConsentAppliesOverride{*applies}, {}};
}

ParsedOverride parse_status(std::span<const std::string_view> words) {
  if (auto e = arity(words, 1,
                     "consent-status unknown|denied|do-not-track|potential-whitelist|consented")) {
    return fail(*e);
  }
  const auto status = parse_consent_status(words[1]);
  if (!status) {
    return fail("ads consent-status: unknown status " + quoted(words[1]) +
                " (expected unknown, denied, do-not-track, potential-whitelist or consented)");
  }
  return {ConsentStatusOverride{*status}, {}};
}

}  // namespace

// Words are matched exactly, case included. An empty span is answered first because words[0] is
// read right after.
ParsedOverride parse_override(std::span<const std::string_view> words) {
  constexpr std::string_view kCommands =
      "fill, latency, rewarded-outcome, consent-applies, consent-status or close";
  if (words.empty()) return fail("ads: expected one of " + std::string(kCommands));
  const std::string_view command = words[0];
  if (command == "fill") return parse_fill(words);
  if (command == "latency") return parse_latency(words);
  if (command == "rewarded-outcome") return parse_outcome(words);
  if (command == "consent-applies") return parse_applies(words);
  if (command == "consent-status") return parse_status(words);
  if (command == "close") {
    if (auto e = arity(words, 0, "close")) return fail(*e);
    return {CloseOverride{}, {}};
  }
  return fail("ads: unknown word " + quoted(command) + " (expected " + std::string(kCommands) +
              ")");
}

}  // namespace adsdk
