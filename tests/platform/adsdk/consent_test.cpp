// Consent: whether the rules apply, the user's status, and the dialog.

#include <gtest/gtest.h>

#include "tests/platform/adsdk/recorder.hpp"

namespace adsdk {
namespace {

using namespace adsdk::testing;

// Drives the consent side of an AdNetwork through direct calls and through steering words, and
// checks the events a Recorder collects. Whether the rules apply changes at once and sends
// nothing, whereas a granted status and the dialog's steps wait for the next advance. The dialog
// has to be loaded, given time to arrive, and then shown, which open_dialog does for the tests
// that need it on screen.
class Consent : public ::testing::Test {
 protected:
  Consent() : recorder(network) { set_up_units(network); }

  // Leaves the loaded and shown events in the recorder, so tests that compare the full list of
  // names must count them. A failed ASSERT here returns from this helper only; the calling test
  // goes on.
  void open_dialog() {
    network.load_consent_dialog();
    network.advance(0.5);
    network.show_consent_dialog();
    network.advance(0.0);
    ASSERT_TRUE(network.showing(AdFormat::ConsentDialog));
  }

  AdNetwork network;
  Recorder recorder;
};

TEST_F(Consent, RulesAreUnknownUntilForcedOrSteered) {
  EXPECT_EQ(network.is_gdpr_applicable(), GdprApplies::Unknown);
  EXPECT_EQ(network.current_consent_status(), ConsentStatus::Unknown);
  network.force_gdpr_applicable();
  EXPECT_EQ(network.is_gdpr_applicable(), GdprApplies::Yes);
  // The first case steers to no after the force above, so a steering word has to override an
  // earlier force. Each answer is read without an advance in between.
  const std::pair<const char*, GdprApplies> cases[] = {
      {"consent-applies no", GdprApplies::No},
      {"consent-applies unknown", GdprApplies::Unknown},
      {"consent-applies yes", GdprApplies::Yes},
  };
  for (const auto& [line, applies] : cases) {
    ASSERT_TRUE(words(network, line));
    EXPECT_EQ(network.is_gdpr_applicable(), applies) << line;
  }
  // Gives any queued event a chance to arrive, so the empty recorder proves that none was sent.
  network.advance(0.0);
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(Consent, ForcingAfterUnknownMakesTheRulesApply) {
  ASSERT_TRUE(words(network, "consent-applies unknown"));
  network.force_gdpr_applicable();
  EXPECT_EQ(network.is_gdpr_applicable(), GdprApplies::Yes);
}

TEST_F(Consent, DialogLoadsShowsAndClosesWhenConsentIsGranted) {
  open_dialog();
  EXPECT_TRUE(network.screen().consent.showing);
  network.grant_consent();
  // The grant is only queued so far. The advance below applies it, sending the status change
  // before the dismissal.
  EXPECT_EQ(network.current_consent_status(), ConsentStatus::Unknown);
  network.advance(0.0);
  EXPECT_EQ(recorder.names(),
            (std::vector<std::string>{"consent dialog loaded", "consent dialog shown",
                                      "consent status changed", "consent dialog dismissed"}));
  EXPECT_EQ(network.current_consent_status(), ConsentStatus::Consented);
  ASSERT_EQ(recorder.status_changes.size(), 1u);
  EXPECT_EQ(recorder.status_changes[0].old_status, ConsentStatus::Unknown);
  EXPECT_EQ(recorder.status_changes[0].new_status, ConsentStatus::Consented);
  EXPECT_TRUE(recorder.status_changes[0].can_collect_personal_info);
  EXPECT_EQ(recorder.status_changes[0].unit, kBannerUnit);
  EXPECT_FALSE(network.showing(AdFormat::ConsentDialog));
}

TEST_F(Consent, RevokeDeniesAndSendsNothingWhenNothingChanges) {
  network.grant_consent();
  network.revoke_consent();
  // Denied to denied is no change, so three calls give two events: unknown to consented, then
  // consented to denied. No dialog is open, so nothing is dismissed either.
  network.revoke_consent();
  network.advance(0.0);
  ASSERT_EQ(recorder.status_changes.size(), 2u);
  EXPECT_EQ(recorder.status_changes[1].old_status, ConsentStatus::Consented);
  EXPECT_EQ(recorder.status_changes[1].new_status, ConsentStatus::Denied);
  EXPECT_FALSE(recorder.status_changes[1].can_collect_personal_info);
  EXPECT_EQ(recorder.count("consent dialog dismissed"), 0);
}

TEST_F(Consent, DialogMustBeLoadedAndIsUsedUpByShowing) {
  // Nothing has been loaded yet. The same error must come back at the end, after one load has been
  // shown and closed, which proves that a load serves a single showing.
  network.show_consent_dialog();
  network.advance(0.0);
  ASSERT_EQ(recorder.names(), std::vector<std::string>{"consent dialog failed"});
  EXPECT_EQ(recorder.seen[0].error, "consent dialog not loaded");

  open_dialog();
  network.show_consent_dialog();
  network.advance(0.0);
  EXPECT_EQ(recorder.seen.back().error, "consent dialog already showing");
  ASSERT_TRUE(words(network, "close"));
  network.advance(0.0);
  network.show_consent_dialog();
  network.advance(0.0);
  EXPECT_EQ(recorder.seen.back().error, "consent dialog not loaded");
}

TEST_F(Consent, CloseDismissesTheDialogWithoutAnAnswer) {
  open_dialog();
  ASSERT_TRUE(words(network, "close"));
  network.advance(0.0);
  EXPECT_EQ(recorder.seen.back().name, "consent dialog dismissed");
  EXPECT_TRUE(recorder.status_changes.empty());
  EXPECT_EQ(network.current_consent_status(), ConsentStatus::Unknown);
}

TEST_F(Consent, StatusWordSetsTheStatusWithItsEvent) {
  // The order matters: the status starts as unknown and each entry differs from the one before, so
  // each sends exactly one event. With unknown first, the first step would send nothing and the
  // check for a recorded change would fail.
  const std::pair<const char*, ConsentStatus> cases[] = {
      {"consent-status do-not-track", ConsentStatus::DoNotTrack},
      {"consent-status potential-whitelist", ConsentStatus::PotentialWhitelist},
      {"consent-status consented", ConsentStatus::Consented},
      {"consent-status denied", ConsentStatus::Denied},
      {"consent-status unknown", ConsentStatus::Unknown},
  };
  for (const auto& [line, status] : cases) {
    ASSERT_TRUE(words(network, line));
    network.advance(0.0);
    EXPECT_EQ(network.current_consent_status(), status) << line;
    ASSERT_FALSE(recorder.status_changes.empty());
    EXPECT_EQ(recorder.status_changes.back().new_status, status) << line;
  }
  EXPECT_EQ(recorder.status_changes.size(), std::size(cases));
  // The last case already left the status at unknown, so setting it again must keep the count at
  // five.
  ASSERT_TRUE(words(network, "consent-status unknown"));
  network.advance(0.0);
  EXPECT_EQ(recorder.status_changes.size(), std::size(cases));
}

TEST_F(Consent, OperationsBeforeInitialiseFail) {
  // Built without set_up_units, so it was never initialised. The show also reports that, not a
  // missing dialog, so the initialise check has to come first.
  AdNetwork fresh;
  Recorder rec(fresh);
  fresh.load_consent_dialog();
  fresh.show_consent_dialog();
  fresh.advance(1.0);
  ASSERT_EQ(rec.seen.size(), 2u);
  for (const Seen& s : rec.seen) {
    EXPECT_EQ(s.name, "consent dialog failed");
    EXPECT_EQ(s.error, "not initialised");
  }
}

}  // namespace
}  // namespace adsdk
