/*
 * Builds the whole menu screen in code and hands the menu controller the handles it works with
 * later. build_menu_canvas creates the Canvas, then passes a small builder to one function per
 * panel, and each adds its texts and buttons under its own panel. Buttons carry the name of an
 * operation, which ties them to MenuManager, except for the video notice, whose button calls a
 * DismissNotice. Creation order matters twice: it sets the panel indices and decides what draws on
 * top. MenuManager::start uses the labels, level buttons and sprite names set here, so the build
 * has to come first.
 */
#include "game/menu/menu_canvas.hpp"

#include <string>

#include "game/content/weapons.hpp"
#include "game/menu/dismiss_notice.hpp"
#include "game/menu/menu_manager.hpp"
#include "game/menu/ui_builder.hpp"

namespace game {

namespace {

using engine::UiRect;
using ui::ButtonDesc;
namespace palette = ui::palette;
namespace size = ui::size;

constexpr int kUiLayer = 5;
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Places a box by its centre, counted in pixels from the middle of the parent, with x to the right
// and y upwards. A 300 wide button shifted by -180 covers -330 to -30.
UiRect at_centre(glm::vec2 size_px, glm::vec2 shift_px) {
  return UiRect::centred(kCentre, size_px, shift_px);
}

// Carries the world and the menu through the panel functions. It holds references only and lives
// for the one build_menu_canvas call.
struct Builder {
  engine::World& world;
  MenuManager& menu;

  // Makes the menu the target of the button. The operation is matched by name, so it has to agree
  // with an .op entry in MenuManager::class_info; rename both together.
  engine::SceneObject& button(engine::Transform& parent, ButtonDesc desc) {
    return ui::button(world, parent, menu, desc);
  }
  // Full-screen panel holding a centred dialog box; returns the dialog.
  engine::SceneObject& dialog(engine::SceneObject& panel, std::string name, glm::vec2 size_px) {
    // The dialog itself is created active, so switching its panel on or off is enough to show or
    // hide it with its contents.
    return ui::panel(world, panel.transform(), std::move(name), at_centre(size_px, {0.f, 0.f}),
                     palette::kDialog, true);
  }
  // Creates a full-screen panel and also registers it with the menu. The position in Panels is the
  // panel's index, so calls must come in the order of the MenuPanel enum.
  engine::SceneObject& panel(engine::Transform& canvas, std::string name, glm::vec4 background,
                             bool active) {
    engine::SceneObject& p =
        ui::panel(world, canvas, std::move(name), UiRect::fill(), background, active);
    menu.Panels.emplace_back(&p);
    return p;
  }
  // The corner buttons of the shop and level panels.
  void back_and_settings(engine::SceneObject& p) {
    // Names start with the panel's own, as in "WeaponPanel Back", which keeps the buttons of the
    // two panels apart. Both can use the same operation because MenuManager::Back looks at which
    // panel is showing.
    button(p.transform(), {.name = p.name() + " Back",
                           .label = "Back",
                           .rect = UiRect::centred({0.f, 0.f}, {220.f, 100.f}, {140.f, 80.f}),
                           .operation = "Back",
                           .background = palette::kQuiet});
    button(p.transform(), {.name = p.name() + " Settings",
                           .label = "Settings",
                           .rect = UiRect::centred({1.f, 1.f}, {260.f, 90.f}, {-160.f, -60.f}),
                           .operation = "Setting",
                           .background = palette::kQuiet,
                           .text_size = size::kBody});
  }
};

engine::Handle<engine::Text> text_of(engine::SceneObject& g) {
  return g.get_component<engine::Text>();
}

// The wallet hangs on the Canvas rather than on a panel, so it stays active while the menu moves
// between panels.
void wallet(Builder& b, engine::Transform& canvas) {
  auto& bar =
      ui::panel(b.world, canvas, "Wallet",
                UiRect::centred({0.f, 1.f}, {620.f, 90.f}, {330.f, -60.f}), palette::kBar, true);
  // Items are 120 wide and placed by their centre: "Coins" at 95 covers 35 to 155 and its number
  // at 220 covers 160 to 280, which leaves 5 pixels between them.
  const auto item = [&](std::string name, std::string words, float x, glm::vec4 color) {
    return &ui::text(b.world, bar.transform(), std::move(name), std::move(words),
                     UiRect::centred({0.f, 1.f}, {120.f, 70.f}, {x, -60.f}), size::kBody, color);
  };
  item("CoinsLabel", "Coins", 95.f, palette::kText);
  // Only the numbers are kept by the menu; the "0" is a placeholder until MenuManager::start
  // writes the saved coins, and likewise for the kills below.
  b.menu.Coinstext = text_of(*item("Coinstext", "0", 220.f, palette::kGold));
  item("KillsLabel", "Kills", 375.f, palette::kText);
  b.menu.Killstext = text_of(*item("Killstext", "0", 500.f, palette::kGold));
}

void main_panel(Builder& b, engine::Transform& canvas) {
  // This panel is created first, which gives it index 0, and it is the one that starts active.
  auto& p = b.panel(canvas, "MainPanel", palette::kClear, true);
  auto& t = p.transform();
  ui::text(b.world, t, "Title", "STILLHUNT", UiRect::centred({0.5f, 0.83f}, {1100.f, 150.f}),
           size::kTitle, palette::kGold);
  b.button(t, {.name = "PlayButton",
               .label = "Play",
               .rect = UiRect::centred({0.5f, 0.56f}, {560.f, 130.f}),
               .operation = "Play",
               .background = palette::kAccent,
               .text_size = size::kHeading});
  b.button(t, {.name = "SettingsButton",
               .label = "Settings",
               .rect = UiRect::centred({0.5f, 0.42f}, {480.f, 110.f}),
               .operation = "Setting"});
  b.button(t, {.name = "ExitButton",
               .label = "Exit",
               .rect = UiRect::centred({0.5f, 0.3f}, {480.f, 110.f}),
               .operation = "Exit",
               .background = palette::kQuiet});
  // The bottom row sits above the banner's band and the reward notice.
  const auto row = [](float x) { return UiRect::centred({0.5f, 0.f}, {360.f, 100.f}, {x, 200.f}); };
  b.button(t,
           {.name = "RateButton", .label = "Rate Us", .rect = row(-400.f), .operation = "RateUs"});
  b.button(t, {.name = "MoreButton", .label = "More Games", .rect = row(0.f), .operation = "More"});
  // Claim number 0 is the one check_claim pays with 500 coins. The label states that sum as plain
  // text, so a new amount has to be changed in both places.
  b.button(t, {.name = "CoinRewardButton",
               .label = "+500 Coins",
               .rect = row(400.f),
               .operation = "Rewards",
               .argument = 0,
               .background = palette::kAccent});
}

void weapon_panel(Builder& b, engine::Transform& canvas) {
  auto& p = b.panel(canvas, "WeaponPanel", palette::kClear, false);
  auto& t = p.transform();
  ui::text(b.world, t, "WeaponHeading", "Choose Your Weapon",
           UiRect::centred({0.5f, 0.85f}, {700.f, 100.f}), size::kHeading);
  b.back_and_settings(p);
  // Anchored in fractions of the width, so that on a 4:3 screen they keep
  // clear of the price column on the right and the stat bars on the left.
  const auto arrow = [](float x) { return UiRect::centred({x, 0.55f}, {130.f, 160.f}); };
  // On a canvas 1920 wide the arrows are centred at 672 and 1248. Their size stays in pixels; only
  // the position follows the width.
  b.button(t, {.name = "PreviousButton",
               .label = "<",
               .rect = arrow(0.35f),
               .operation = "Previousveh",
               .text_size = 80.f});
  b.button(t, {.name = "NextButton",
               .label = ">",
               .rect = arrow(0.65f),
               .operation = "Nextveh",
               .text_size = 80.f});

  // The bars all show one value, the weapon's place in the ring.
  const char* kStats[] = {"Damage", "Range", "Handling"};
  for (int i = 0; i < 3; ++i) {
    // The rows sit at 60, 0 and -60. With bars 36 high, that leaves 24 pixels between one bar and
    // the next.
    const float y = 60.f - 60.f * static_cast<float>(i);
    ui::text(b.world, t, std::string(kStats[i]) + "Label", kStats[i],
             UiRect::centred({0.f, 0.32f}, {220.f, 56.f}, {150.f, y}), size::kBody);
    // The menu gets the sliders in row order, top to bottom. The label on the left ends at 260 and
    // the bar starts at 280.
    b.menu.Weaponsspecs.emplace_back(
        &ui::bar(b.world, t, "Stat" + std::to_string(i),
                 UiRect::centred({0.f, 0.32f}, {300.f, 36.f}, {430.f, y})));
  }

  // Anchored to the middle of the right edge, so x is negative. A label at -330 covers -430 to
  // -230, and the value at -130 takes up exactly where it ends.
  const auto info = [&](std::string name, std::string words, float x, float y, glm::vec4 color) {
    return &ui::text(b.world, t, std::move(name), std::move(words),
                     UiRect::centred({1.f, 0.5f}, {200.f, 60.f}, {x, y}), size::kBody, color);
  };
  info("PriceLabel", "Price", -330.f, 150.f, palette::kText);
  b.menu.Gunpricetext = text_of(*info("Gunpricetext", "0", -130.f, 150.f, palette::kGold));
  info("AmmoLabel", "Ammo", -330.f, 80.f, palette::kText);
  b.menu.magstext = text_of(*info("magstext", "2", -130.f, 80.f, palette::kGold));

  ui::text(b.world, t, "FreeAmmoLabel", "Free ammo (video)",
           UiRect::centred({1.f, 0.5f}, {400.f, 50.f}, {-230.f, 10.f}), size::kSmall);
  // One button per entry in kWeapons, so the list grows with the weapon table. Each further row
  // takes 70 pixels down: the first is at -60, the fifth at -340.
  for (std::size_t i = 0; i < kWeapons.size(); ++i) {
    const float y = -60.f - 70.f * static_cast<float>(i);
    // Weapon i sends i + 1 because 0 already means coins; the first weapon sends 1, and
    // check_claim subtracts the 1 again. That check accepts 1 to 5, so a sixth weapon would need
    // its range widened too.
    b.button(t, {.name = "AmmoRewardButton" + std::to_string(i),
                 .label = "+5 " + std::string(kWeapons[i].short_name) + " ammo",
                 .rect = UiRect::centred({1.f, 0.5f}, {400.f, 60.f}, {-230.f, y}),
                 .operation = "Rewards",
                 .argument = static_cast<std::int32_t>(i + 1),
                 .text_size = size::kSmall});
  }

  // Above the banner's band and the reward notice.
  const UiRect buy_place = UiRect::centred({0.5f, 0.f}, {380.f, 110.f}, {0.f, 205.f});
  // Buy and Select share one rectangle, so only one of them should be showing at a time. The menu
  // holds a handle to each.
  b.menu.Buybtn = &b.button(t, {.name = "Buybtn",
                                .label = "Buy",
                                .rect = buy_place,
                                .operation = "Buyweapon",
                                .background = palette::kAccent});
  b.menu.Selectbtn = &b.button(
      t, {.name = "Selectbtn", .label = "Select", .rect = buy_place, .operation = "Selectweapon"});
  b.button(t, {.name = "PlayWeaponButton",
               .label = "Continue",
               .rect = UiRect::centred({1.f, 0.f}, {300.f, 100.f}, {-170.f, 70.f}),
               .operation = "Playweapon",
               .background = palette::kAccent});
}

void level_panel(Builder& b, engine::Transform& canvas) {
  auto& p = b.panel(canvas, "LevelPanel", palette::kClear, false);
  auto& t = p.transform();
  ui::text(b.world, t, "LevelHeading", "Select Level",
           UiRect::centred({0.5f, 0.82f}, {900.f, 110.f}), size::kHeading);
  b.back_and_settings(p);
  const char* kCaptions[] = {"Play", "Next"};
  // The two buttons are 300 wide and centred at -220 and 220, which leaves a gap of 140 around the
  // middle of the screen.
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -220.f : 220.f;
    // The first button starts the level; the second shows the one after it and starts the
    // same stored level, as SelectLevel ignores its number.
    ButtonDesc desc{.name = "LevelButton" + std::to_string(i),
                    .label = std::to_string(i + 1),
                    .rect = at_centre({300.f, 300.f}, {x, 0.f}),
                    .operation = i == 0 ? "PlayLevel" : "SelectLevel",
                    .background = i == 0 ? palette::kAccent : palette::kButton,
                    .text_size = 120.f};
    // PlayLevel takes no parameter, while SelectLevel is declared with a level number, so only the
    // second button is given an argument.
    if (i == 1) desc.argument = 1;
    // The labels "1" and "2" are placeholders. MenuManager::start replaces them through child 0 of
    // each button, so the label has to stay the button's first child and the order here has to
    // stay play, then next.
    b.menu.Levels.emplace_back(&b.button(t, desc));
    // The caption belongs to the panel, not to the button, and so does not touch the button's
    // children.
    ui::text(b.world, t, "LevelCaption" + std::to_string(i), kCaptions[i],
             at_centre({300.f, 60.f}, {x, -190.f}), size::kBody);
  }
}

void exit_panel(Builder& b, engine::Transform& canvas) {
  // MenuManager::Exit opens this without hiding the main panel, so it relies on being created
  // later to be drawn above it.
  auto& p = b.panel(canvas, "ExitPanel", palette::kDim, false);
  auto& d = b.dialog(p, "ExitDialog", {900.f, 480.f}).transform();
  ui::text(b.world, d, "ExitQuestion", "Exit the game?", at_centre({800.f, 100.f}, {0.f, 110.f}),
           size::kHeading);
  b.button(d, {.name = "ExitYes",
               .label = "Yes",
               .rect = at_centre({300.f, 110.f}, {-180.f, -100.f}),
               .operation = "Exityes",
               .background = palette::kQuiet});
  b.button(d, {.name = "ExitNo",
               .label = "No",
               .rect = at_centre({300.f, 110.f}, {180.f, -100.f}),
               .operation = "ExitNo"});
}

void loading_panel(Builder& b, engine::Transform& canvas) {
  // Has no button, so nothing on the panel itself can close it. Its background has to cover the
  // panels and the wallet created before it.
  auto& p = b.panel(canvas, "LoadingPanel", palette::kOpaque, false);
  ui::text(b.world, p.transform(), "LoadingText", "Loading...",
           at_centre({900.f, 120.f}, {0.f, 0.f}), size::kHeading);
  ui::text(b.world, p.transform(), "LoadingHint", "Stay downwind and keep quiet.",
           at_centre({1200.f, 70.f}, {0.f, -120.f}), size::kBody);
}

void settings_panel(Builder& b, engine::Transform& canvas) {
  // Opened over whichever panel is showing, which stays active beneath; closing the settings
  // therefore needs no record of where the player came from.
  auto& p = b.panel(canvas, "SettingsPanel", palette::kDim, false);
  auto& d = b.dialog(p, "SettingsDialog", {1000.f, 760.f}).transform();
  ui::text(b.world, d, "SettingsHeading", "Settings", at_centre({800.f, 90.f}, {0.f, 320.f}),
           size::kHeading);
  auto& sound = b.button(d, {.name = "Soundbtn",
                             .label = "Sound",
                             .rect = at_centre({220.f, 220.f}, {-170.f, 40.f}),
                             .operation = "Sound"});
  // MenuManager::set_sound_image requires an Image on this very object, so the component must be
  // there before the menu starts. The sprite set here is replaced at start-up if the saved sound
  // switch is 0.
  sound.add_component<engine::Image>().sprite = "sound_on";
  b.menu.Soundbtn = &sound;
  b.menu.Musicbtn = &b.button(d, {.name = "Musicbtn",
                                  .label = "Music",
                                  .rect = at_centre({220.f, 220.f}, {170.f, 40.f}),
                                  .operation = "Music"});
  b.button(d, {.name = "PrivacyButton",
               .label = "Privacy Policy",
               .rect = at_centre({460.f, 90.f}, {0.f, -170.f}),
               .operation = "ShowPrivacypolicy",
               .background = palette::kQuiet,
               .text_size = size::kBody});
  b.button(d, {.name = "SettingsBack",
               .label = "Back",
               .rect = at_centre({300.f, 90.f}, {0.f, -290.f}),
               .operation = "Settingback"});
}

void privacy_panel(Builder& b, engine::Transform& canvas) {
  // Comes after the other panels because MenuManager::start may show it over the main panel, where
  // it has to be on top.
  auto& p = b.panel(canvas, "PrivacyPanel", palette::kDim, false);
  auto& d = b.dialog(p, "PrivacyDialog", {1300.f, 760.f}).transform();
  ui::text(b.world, d, "PrivacyHeading", "Privacy", at_centre({900.f, 90.f}, {0.f, 320.f}),
           size::kHeading);
  ui::text(b.world, d, "PrivacyText",
           "Your progress is saved on this device only.\n"
           "Ads are chosen by our ad partner, which may use\n"
           "your device's advertising identifier.\n"
           "Please agree to go on.",
           at_centre({1180.f, 260.f}, {0.f, 40.f}), size::kBody);
  b.button(d, {.name = "AgreeButton",
               .label = "Agree",
               .rect = at_centre({340.f, 100.f}, {-200.f, -270.f}),
               .operation = "AgreePrivacypolicy",
               .background = palette::kAccent});
  // Both answers close the panel; only Agree saves something.
  b.button(d, {.name = "DisagreeButton",
               .label = "Disagree",
               .rect = at_centre({340.f, 100.f}, {200.f, -270.f}),
               .operation = "DisAgreePrivacypolicy",
               .background = palette::kQuiet});
}

void video_error(Builder& b, engine::Transform& canvas) {
  // Made with ui::panel directly rather than Builder::panel, so it gets no entry in Panels and the
  // indices there keep matching MenuPanel.
  auto& notice = ui::panel(b.world, canvas, "videoerror", at_centre({1000.f, 380.f}, {0.f, 0.f}),
                           palette::kDialog, false);
  auto& dismiss = notice.add_component<DismissNotice>();
  ui::text(b.world, notice.transform(), "VideoErrorText",
           "The video could not be shown.\nPlease try again later.",
           at_centre({900.f, 160.f}, {0.f, 60.f}), size::kBody);
  // The target here is the notice's own DismissNotice instead of the menu, so closing it does not
  // pass through MenuManager.
  ui::button(b.world, notice.transform(), dismiss,
             {.name = "VideoErrorOk",
              .label = "OK",
              .rect = at_centre({240.f, 90.f}, {0.f, -110.f}),
              .operation = "Dismiss"});
  // check_claim activates the notice through this handle when a reward video ends in failure.
  b.menu.videoerror = &notice;
}

}  // namespace

void build_menu_canvas(engine::World& world, MenuManager& menu) {
  auto& canvas = world.create_object("Canvas");
  canvas.set_layer(kUiLayer);
  Builder b{world, menu};
  // Indices count from the start of the list, so entries left in it would shift every panel away
  // from its MenuPanel number.
  menu.Panels.clear();
  // The wallet comes before the panels, so a panel with a solid background covers it.
  wallet(b, canvas.transform());
  // Panels in index order; later ones draw over earlier ones.
  main_panel(b, canvas.transform());
  weapon_panel(b, canvas.transform());
  level_panel(b, canvas.transform());
  exit_panel(b, canvas.transform());
  loading_panel(b, canvas.transform());
  settings_panel(b, canvas.transform());
  privacy_panel(b, canvas.transform());
  video_error(b, canvas.transform());
  // The order is fixed by set_sound_image's callers: 0 is shown while sound is on, 1 while it is
  // off.
  menu.SoundsImage = {"sound_on", "sound_off"};
}

}  // namespace game
