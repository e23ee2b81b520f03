// Consent operations of AdNetwork. Consent events carry the unit the network
// was initialised with.

#include "platform/adsdk/ad_network.hpp"

namespace adsdk {
namespace {

constexpr AdFormat kConsent = AdFormat::ConsentDialog;

}  // namespace

// Takes effect at once, without a queued step or an event, and works before initialise() too.
void AdNetwork::force_gdpr_applicable() {
  note("force consent rules", app_unit_);
  applies_ = GdprApplies::Yes;
}

void AdNetwork::load_consent_dialog() {
  note("load consent dialog", app_unit_);
  ++counters_[format_index(kConsent)].requests;
  // Consent has no ad unit of its own to check, so being initialised is the only condition.
  if (!initialised()) return fail_next(kConsent, app_unit_, "not initialised", false);
  const LoadDecision decision = decide_load(kConsent);
  if (decision.fill) {
    later(time() + decision.latency, [this](double) {
      consent_ready_ = true;
      ++counters_[format_index(kConsent)].fills;
      deliver(ConsentDialogLoaded{app_unit_});
    });
  } else {
    later(time() + decision.latency,
          [this, error = failure_error()](double) { load_failed(kConsent, app_unit_, error); });
  }
}

void AdNetwork::show_consent_dialog() {
  note("show consent dialog", app_unit_);
  ++counters_[format_index(kConsent)].shows;
  // The checks run inside the step, so an initialise() or a dialog load that completes after this
  // call still counts. A dialog already up is reported ahead of one not loaded.
  later(time(), [this](double) {
    if (!initialised()) return show_failed(kConsent, app_unit_, "not initialised");
    if (consent_showing_) return show_failed(kConsent, app_unit_, "consent dialog already showing");
    if (!consent_ready_) return show_failed(kConsent, app_unit_, "consent dialog not loaded");
    // Each load serves one showing; the dialog must be loaded again before it can be shown again.
    consent_ready_ = false;
    consent_showing_ = true;
    deliver(ConsentDialogShown{app_unit_});
  });
}

// Needs no dialog on screen: the status changes either way. The status is set first, so handlers
// hear of the new status before the dismissal.
void AdNetwork::grant_consent() {
  note("grant consent", app_unit_);
  later(time(), [this](double) {
    set_consent_status(ConsentStatus::Consented);
    close_consent_dialog();
  });
}

void AdNetwork::revoke_consent() {
  note("revoke consent", app_unit_);
  later(time(), [this](double) {
    set_consent_status(ConsentStatus::Denied);
    close_consent_dialog();
  });
}

void AdNetwork::set_consent_status(ConsentStatus status) {
  // Repeating the same answer sends no event, though the caller still closes an open dialog.
  if (status == consent_status_) return;
  const ConsentStatus old_status = consent_status_;
  // Stored before delivery, so a handler that reads the current status gets the new one.
  consent_status_ = status;
  deliver(ConsentStatusChanged{app_unit_, old_status, status, status == ConsentStatus::Consented});
}

void AdNetwork::close_consent_dialog() {
  // Granting or revoking without an open dialog ends here, with no dismissed event.
  if (!consent_showing_) return;
  consent_showing_ = false;
  deliver(ConsentDialogDismissed{app_unit_});
}

}  // namespace adsdk
