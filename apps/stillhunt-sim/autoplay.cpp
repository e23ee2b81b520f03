#include "apps/stillhunt-sim/autoplay.hpp"

#include <fmt/format.h>

#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "apps/stillhunt-sim/autoplay_hunt.hpp"
#include "apps/stillhunt-sim/session.hpp"
#include "game/common/progress_keys.hpp"
#include "game/level/game_controller.hpp"
#include "game/menu/menu_manager.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/log/log.hpp"
#include "platform/kit/player/player_state.hpp"

namespace sim {
namespace {

using game::GameController;
using game::MenuManager;

// The level controller's panels by index.
enum LevelPanel : int { kPlayHud = 1, kFailedPanel = 3, kCompletePanel = 4, kSaveLifePanel = 5 };

constexpr int kMenuScene = 0;
constexpr int kLevelScene = 1;

bool shown(const engine::Handle<engine::SceneObject>& h) {
  const engine::SceneObject* g = h.get();
  return g != nullptr && g->active_in_hierarchy();
}

bool panel_shown(const std::vector<engine::Handle<engine::SceneObject>>& panels, int i) {
  return static_cast<std::size_t>(i) < panels.size() && shown(panels[static_cast<std::size_t>(i)]);
}

// The one started controller of its class in the world, or nullptr.
template <class T>
T* live(engine::World& world) {
  return world.find_object_of_type<T>();
}

struct Attempt {
  int level = 0;  // one-based
  int kills = 0;
  AttemptOutcome outcome = AttemptOutcome::lost;
};

class Bot {
 public:
  Bot(Session& session, const BotPlan& plan)
      : s_(session),
        plan_(plan),
        out_(plan.out != nullptr ? *plan.out : std::cout),
        hunter_(session) {}

  StepOutcome run() {
    for (number_ = 1; number_ <= plan_.attempts; ++number_) {
      started_ = s_.world().clock().unscaled_time();
      const bool via_menu = s_.world().current_scene() == kMenuScene;
      if (via_menu)
        if (StepOutcome o = through_menu(); o.ended) return o;
      Attempt a;
      if (StepOutcome o = play(a); o.ended) return o;
      out_ << fmt::format("level {} kills {} coins {} outcome {}\n", a.level, a.kills,
                          game::Progress(s_.world().store()).get(game::Key::Coins),
                          outcome_name(a.outcome));
      out_.flush();
      if (StepOutcome o = leave(a, via_menu); o.ended) return o;
    }
    engine::log_line(fmt::format("autoplay: {} attempts in {:.0f} s of simulated time",
                                 plan_.attempts, s_.world().clock().unscaled_time()));
    return StepOutcome::go_on();
  }

 private:
  // One frame, unless the run is out of time or the attempt has stalled.
  StepOutcome frame() {
    if (s_.world().clock().unscaled_time() - started_ > plan_.attempt_seconds)
      return StepOutcome::failed(
          fmt::format("autoplay: attempt {} went {} s of simulated time without a kill ({})",
                      number_, plan_.attempt_seconds, doing_));
    if (const auto end = s_.step(); end != Session::FrameEnd::ran) return s_.stopped(end, 0);
    return StepOutcome::go_on();
  }

  template <class Done>
  StepOutcome wait(Done done, std::string doing) {
    doing_ = std::move(doing);
    while (!done())
      if (StepOutcome o = frame(); o.ended) return o;
    return StepOutcome::go_on();
  }

  // A button of a panel: the operation it is bound to, through the runner's
  // call, so that a record of the run carries it.
  StepOutcome press(std::string_view cls, std::string_view op) {
    StepOutcome o = s_.run(Statement{0, Call{MemberRef{std::string(cls), std::string(op)}, {}}});
    if (o.ended) o.message = fmt::format("autoplay: attempt {}: {}", number_, o.message);
    return o;
  }

  StepOutcome press_then_frame(std::string_view cls, std::string_view op) {
    if (StepOutcome o = press(cls, op); o.ended) return o;
    return frame();
  }

  StepOutcome steer_ads(std::string words) {
    AdsControl c;
    for (std::size_t at = 0; at < words.size();) {
      const std::size_t end = std::min(words.find(' ', at), words.size());
      c.words.push_back(words.substr(at, end - at));
      at = end + 1;
    }
    StepOutcome o = s_.run(Statement{0, std::move(c)});
    if (o.ended) o.message = fmt::format("autoplay: attempt {}: {}", number_, o.message);
    return o;
  }

  // The menu: privacy notice, shop, an owned weapon, the level panel, start.
  StepOutcome through_menu() {
    if (StepOutcome o =
            wait([&] { return live<MenuManager>(s_.world()) != nullptr; }, "waiting for the menu");
        o.ended)
      return o;
    // One frame after the load, so that the menu's start-up has run.
    if (StepOutcome o = frame(); o.ended) return o;
    const auto menu = [&] { return live<MenuManager>(s_.world()); };
    if (menu() == nullptr) return StepOutcome::failed("autoplay: the menu went away");
    if (panel_shown(menu()->Panels, game::kPrivacyPanel))
      if (StepOutcome o = press_then_frame("MenuManager", "AgreePrivacypolicy"); o.ended) return o;
    if (StepOutcome o = press_then_frame("MenuManager", "Play"); o.ended) return o;
    // The shop opens on the selected weapon; browse on to an owned one.
    for (std::size_t i = 0; menu() != nullptr && i < menu()->Guns.size(); ++i) {
      if (shown(menu()->Selectbtn)) break;
      if (StepOutcome o = press_then_frame("MenuManager", "Nextveh"); o.ended) return o;
    }
    if (menu() == nullptr || !shown(menu()->Selectbtn))
      return StepOutcome::failed("autoplay: the shop offers no owned weapon to select");
    if (StepOutcome o = press_then_frame("MenuManager", "Selectweapon"); o.ended) return o;
    if (StepOutcome o = press_then_frame("MenuManager", "Playweapon"); o.ended) return o;
    if (StepOutcome o = press("MenuManager", "PlayLevel"); o.ended) return o;
    return wait([&] { return s_.world().current_scene() == kLevelScene; },
                "waiting for the level to load");
  }

  GameController* controller() { return game::GameController::_instance.get(); }

  // From the intro's start button to the end of the attempt.
  StepOutcome play(Attempt& a) {
    if (StepOutcome o = wait(
            [&] {
              GameController* gc = controller();
              return gc != nullptr && shown(gc->Startbtn);
            },
            "waiting for the start button");
        o.ended)
      return o;
    const engine::Handle<GameController> gc_handle = controller();
    // One-based, which is the kill goal: held at the 32-bit limit like the goal, for a
    // stored level index at the limit.
    a.level = controller()->kill_goal();
    if (StepOutcome o = press("GameController", "StartGame"); o.ended) return o;
    hunter_.begin(*controller());
    doing_ = "hunting";
    bool died = false, answered = false, watched = false, declined = false, failed_video = false;
    const bool holding = plan_.climb_to && a.level > *plan_.climb_to;
    for (;;) {
      GameController* gc = gc_handle.get();
      if (gc == nullptr) {
        // Only a granted video reloads the level by itself.
        if (!watched) return StepOutcome::failed("autoplay: the level went away mid-attempt");
        a.outcome = AttemptOutcome::video_granted;
        return StepOutcome::go_on();
      }
      // Each kill is progress: the stall bound counts from the last one.
      if (gc->Enemieskilled != a.kills) started_ = s_.world().clock().unscaled_time();
      a.kills = gc->Enemieskilled;
      if (panel_shown(gc->Panels, kCompletePanel)) {
        a.outcome = AttemptOutcome::won;
        break;
      }
      if (panel_shown(gc->Panels, kFailedPanel)) {
        a.outcome = failed_video                          ? AttemptOutcome::video_failed
                    : plan_.video == VideoAnswer::decline ? AttemptOutcome::lost
                                                          : AttemptOutcome::skipped;
        break;
      }
      if (watched && !declined && shown(gc->videoerror)) {
        // The video could not play: turn the offer down.
        failed_video = declined = true;
        if (StepOutcome o = press("GameController", "SkipVideo"); o.ended) return o;
      } else if (!answered && panel_shown(gc->Panels, kSaveLifePanel)) {
        answered = true;
        hunter_.release();
        if (StepOutcome o = answer_offer(watched, declined); o.ended) return o;
      } else if (gc->Enemieskilled >= gc->kill_goal()) {
        hunter_.release();  // the goal is reached: the level completes by itself
      } else if (!died && panel_shown(gc->Panels, kPlayHud)) {
        if (holding || (plan_.die && gc->Enemieskilled >= gc->kill_goal() - 1)) {
          died = true;
          hunter_.release();
          if (StepOutcome o = die(*gc); o.ended) return o;
        } else {
          hunter_.act(*gc);
        }
      } else {
        hunter_.release();
      }
      if (StepOutcome o = frame(); o.ended) return o;
    }
    hunter_.release();
    return StepOutcome::go_on();
  }

  StepOutcome answer_offer(bool& watched, bool& declined) {
    doing_ = "answering the save-life offer";
    const char* steer = nullptr;
    if (plan_.video == VideoAnswer::grant) steer = "rewarded-outcome granted";
    if (plan_.video == VideoAnswer::fail) steer = "rewarded-outcome fails-to-play";
    if (steer == nullptr) {
      declined = true;
      return press("GameController", "SkipVideo");
    }
    if (StepOutcome o = steer_ads(steer); o.ended) return o;
    watched = true;
    return press("GameController", "WatchVideo");
  }

  // The player's own damage path, with all the hit points it has left.
  StepOutcome die(GameController& gc) {
    doing_ = "dying";
    const engine::SceneObject* rig = gc.playerpos.empty() ? nullptr : gc.playerpos[0].get();
    const kit::PlayerState* player = rig ? rig->get_component<kit::PlayerState>() : nullptr;
    if (player == nullptr) return StepOutcome::failed("autoplay: the level has no player");
    StepOutcome o = s_.run(Statement{0, DamagePlayer{player->hitPoints}});
    if (o.ended) o.message = fmt::format("autoplay: attempt {}: {}", number_, o.message);
    return o;
  }

  // The end panel's button; a granted video has reloaded the level already.
  StepOutcome leave(const Attempt& a, bool via_menu) {
    if (a.outcome == AttemptOutcome::video_granted) return StepOutcome::go_on();
    const char* op = via_menu ? "MainMenu" : a.outcome == AttemptOutcome::won ? "Next" : "Restart";
    if (StepOutcome o = press("GameController", op); o.ended) return o;
    // The load lands at the end of the next frame.
    return frame();
  }

  Session& s_;
  const BotPlan& plan_;
  std::ostream& out_;
  Hunter hunter_;
  int number_ = 0;        // the attempt, from 1
  double started_ = 0.0;  // unscaled time of its start or of its last kill
  std::string doing_;     // for the message when it runs out of time
};

}  // namespace

std::string_view outcome_name(AttemptOutcome outcome) {
  switch (outcome) {
    case AttemptOutcome::won:
      return "won";
    case AttemptOutcome::lost:
      return "lost";
    case AttemptOutcome::video_granted:
      return "video-granted";
    case AttemptOutcome::video_failed:
      return "video-failed";
    case AttemptOutcome::skipped:
      return "skipped";
  }
  return "lost";
}

StepOutcome autoplay(Session& session, const BotPlan& plan) {
  return Bot(session, plan).run();
}

BotPlan bot_plan(const Options& options) {
  BotPlan plan;
  plan.attempts = options.levels.value_or(1);
  plan.die = options.autoplay_die;
  plan.climb_to = options.autoplay_climb;
  // The option parser admits only these words.
  if (options.autoplay_video == "grant") plan.video = VideoAnswer::grant;
  if (options.autoplay_video == "fail") plan.video = VideoAnswer::fail;
  if (options.autoplay_video == "skip") plan.video = VideoAnswer::skip;
  return plan;
}

void add_autoplay(Extensions& extensions, const Options& options) {
  extensions.autoplay = [plan = bot_plan(options)](Session& session) {
    return autoplay(session, plan);
  };
}

}  // namespace sim
