#include "frontend/window.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "frontend/image_file.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_state.hpp"
#include "platform/engine/ui/pointer_targets.hpp"
#include "platform/engine/ui/widgets.hpp"

namespace frontend {
namespace {

adsdk::AdNetwork* live_network() {
  if (adsdk::AdNetworkHost* host = adsdk::AdNetworkHost::live()) return host->get();
  return nullptr;
}

// Play is on while the level's look pad is up: the play HUD shows and no
// panel has replaced it.
bool look_pad_up(const engine::World& world) {
  for (const auto& g : world.objects()) {
    if (!g->active_in_hierarchy()) continue;
    if (const auto* c = g->get_component<engine::TouchControl>();
        c != nullptr && c->kind == engine::TouchControl::Kind::LookPad)
      return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
  // Fingers arrive as finger events only, never also as a synthetic mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(
      o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->gl_ = SDL_GL_CreateContext(w->window_);
  if (w->gl_ == nullptr) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  w->fps_cap_ = std::max(0, o.fps_cap);
  w->screenshot_dir_ = o.screenshot_dir;
  // Vsync where the driver honours it; the cap below holds either way.
  SDL_GL_SetSwapInterval(w->fps_cap_ > 0 ? 1 : 0);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  // ImGui only draws; the pointer router decides where input goes.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
  if (ImFont* f =
          io.Fonts->AddFontFromFileTTF("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48.f))
    io.FontDefault = f;
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->gl_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
    w->renderer_ = name;
  RenderQuality quality = pick_quality(o.quality, w->renderer_);
  if (o.render_scale > 0.f) quality.render_scale = o.render_scale;
  if (!w->scene_->init(quality)) {
    error = "cannot build the scene shaders";
    return nullptr;
  }
  w->audio_.open();
  w->last_ticks_ = SDL_GetTicks64();
  w->next_frame_ = std::chrono::steady_clock::now();
  return w;
}

Window::~Window() {
  if (window_ != nullptr) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (gl_ != nullptr) {
    scene_.reset();  // its buffers need the context
    map_.reset();    // and so does its texture
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(gl_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::set_capture(engine::World& world, bool on) {
  if (on == captured_) return;
  captured_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  if (!on) input_.release_mouse(world.input());
  // Whatever the pointer held on screen is let go when it starts to look.
  if (on) router_.release_all(world);
}

void Window::poll(engine::World& world, bool& open) {
  engine::Input& in = world.input();
  const auto to_pixels = [&](int x, int y) {
    return ImVec2(static_cast<float>(x) * pixel_scale_x_, static_cast<float>(y) * pixel_scale_y_);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    const InputMapper::Mode mode{captured_, !play_ || ads_.modal()};
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // A pad plugged in while the game runs works at once.
        SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          focused_ = false;
          set_capture(world, false);
          router_.release_all(world);
          in.touch().release_all();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focused_ = true;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F12 && e.key.repeat == 0 && !screenshot_dir_.empty()) {
          char name[32];
          std::snprintf(name, sizeof name, "/stillhunt-%03d.png", ++screenshots_taken_);
          screenshot_path_ = screenshot_dir_ + name;
        }
        // Escape frees the pointer in play; the level itself has no use for it.
        if (e.key.keysym.sym == SDLK_ESCAPE && captured_) {
          freed_ = true;
          set_capture(world, false);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || captured_ || e.button.button != SDL_BUTTON_LEFT)
          break;
        if (const auto r =
                router_.down(world, ads_, PointerRouter::kMouse, to_pixels(e.button.x, e.button.y));
            play_ && !ads_.modal() &&
            (r == PointerRouter::Reached::Nothing || r == PointerRouter::Reached::PlayView)) {
          // A click on the view takes the pointer back; it does not fire.
          router_.release_all(world);
          freed_ = false;
          set_capture(world, true);
          continue;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        router_.up(world, ads_, live_network(), PointerRouter::kMouse,
                   to_pixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || captured_) break;
        router_.move(world, PointerRouter::kMouse, to_pixels(e.motion.x, e.motion.y));
        {
          const ImVec2 p = to_pixels(e.motion.x, e.motion.y);
          hovered_ad_ = ads_.at(p);
          hovered_ = hovered_ad_ == AdOverlay::Target::None ? router_.widget_at(world, p)
                                                            : engine::Handle<engine::SceneObject>();
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const ImVec2 p(e.tfinger.x * static_cast<float>(drawable_w_),
                       e.tfinger.y * static_cast<float>(drawable_h_));
        const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) router_.down(world, ads_, id, p);
        if (e.type == SDL_FINGERMOTION) router_.move(world, id, p);
        if (e.type == SDL_FINGERUP) router_.up(world, ads_, live_network(), id, p);
        break;
      }
      default:
        break;
    }
    input_.handle(e, in, mode);
  }
}

// Menu steps from the keyboard or a pad: move the focus between the buttons a
// player can reach, press the focused one. While a full-screen ad or the
// consent dialog is up, accept presses its main button.
void Window::navigate(engine::World& world) {
  const std::vector<Nav> steps = input_.take_nav();
  if (steps.empty()) return;
  if (ads_.modal()) {
    for (Nav n : steps)
      if (n == Nav::Accept)
        if (adsdk::AdNetwork* network = live_network())
          AdOverlay::activate(ads_.primary(), *network);
    return;
  }
  const glm::vec2 screen{static_cast<float>(drawable_w_), static_cast<float>(drawable_h_)};
  const auto buttons = engine::reachable_buttons(world, screen);
  if (std::find(buttons.begin(), buttons.end(), focus_) == buttons.end()) focus_.reset();
  for (Nav n : steps) {
    if (n == Nav::Accept) {
      if (engine::SceneObject* g = focus_.get())
        if (auto* b = g->get_component<engine::Button>()) b->press();
      continue;
    }
    const glm::vec2 dir = n == Nav::Up     ? glm::vec2(0.f, 1.f)
                          : n == Nav::Down ? glm::vec2(0.f, -1.f)
                          : n == Nav::Left ? glm::vec2(-1.f, 0.f)
                                           : glm::vec2(1.f, 0.f);
    if (auto next = engine::next_focus(buttons, focus_, dir, screen); next.alive()) focus_ = next;
  }
}

bool Window::frame(engine::World& world) {
  SDL_GL_GetDrawableSize(window_, &drawable_w_, &drawable_h_);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  pixel_scale_x_ = ww > 0 ? static_cast<float>(drawable_w_) / static_cast<float>(ww) : 1.f;
  pixel_scale_y_ = wh > 0 ? static_cast<float>(drawable_h_) / static_cast<float>(wh) : 1.f;
  const ImVec2 screen(static_cast<float>(drawable_w_), static_cast<float>(drawable_h_));
  router_.set_screen(screen);
  ads_.layout(live_network(), drawable_w_, drawable_h_);

  const bool play = look_pad_up(world);
  if (play && !play_) freed_ = false;  // each return to play takes the pointer
  play_ = play;
  set_capture(world, play_ && !ads_.modal() && !freed_ && focused_);

  engine::Input& in = world.input();
  input_.begin_frame(in);
  bool open = true;
  poll(world, open);
  navigate(world);
  input_.end_frame(in, router_.pad_move(), router_.take_look());

  // Measured step, clamped so a stall (a dragged window, a breakpoint) cannot
  // throw the simulation forward by seconds.
  const std::uint64_t now = SDL_GetTicks64();
  const float dt = std::min(0.1f, static_cast<float>(now - last_ticks_) / 1000.f);
  last_ticks_ = now;
  world.run_frame(dt);
  audio_.pump(world);

  const int w = drawable_w_, h = drawable_h_;
  world.system<engine::RenderState>().screen_size = {static_cast<float>(w), static_cast<float>(h)};
  scene_->draw(world, w, h);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // The world's frame may have brought up an overlay or changed the panels.
  ads_.layout(live_network(), w, h);
  ui_.draw(world, w, h, captured_ ? engine::Handle<engine::SceneObject>() : hovered_, focus_);
  map_->draw(world, w, h);
  if (adsdk::AdNetwork* network = live_network()) ads_.draw(*network, hovered_ad_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (!screenshot_path_.empty()) {
    screenshot_failed_ = !save_screenshot(screenshot_path_);
    if (screenshot_failed_)
      std::fprintf(stderr, "stillhunt: cannot write %s\n", screenshot_path_.c_str());
    screenshot_path_.clear();
  }
  SDL_GL_SwapWindow(window_);
  wait_for_frame_slot();
  return open;
}

// Sleeps until the next frame is due at the cap's rate. A frame that ran late
// starts the count again from now rather than rushing to catch up.
void Window::wait_for_frame_slot() {
  if (fps_cap_ <= 0) return;
  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<clock::duration>(
      std::chrono::duration<double>(1.0 / static_cast<double>(fps_cap_)));
  next_frame_ += period;
  const auto now = clock::now();
  if (next_frame_ < now) {
    next_frame_ = now;
    return;
  }
  std::this_thread::sleep_until(next_frame_);
}

bool Window::save_screenshot(const std::string& path) const {
  const int w = drawable_w_, h = drawable_h_;
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  // GL reads bottom row first; files start at the top.
  std::vector<unsigned char> rows(px.size());
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  for (int y = 0; y < h; ++y)
    std::copy_n(&px[static_cast<std::size_t>(h - 1 - y) * stride], stride, &rows[y * stride]);
  return write_image(path, w, h, rows);
}

}  // namespace frontend
