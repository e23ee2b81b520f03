#include "frontend/window.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "frontend/image_file.hpp"
#include "platform/adsdk/host/ad_network_host.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/render_state.hpp"

namespace frontend {

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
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
  SDL_GL_SetSwapInterval(1);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGuiIO& io = ImGui::GetIO();
  if (ImFont* f =
          io.Fonts->AddFontFromFileTTF("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 48.f))
    io.FontDefault = f;
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->gl_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!w->scene_->init()) {
    error = "cannot build the scene shaders";
    return nullptr;
  }
  w->audio_.open();
  w->last_ticks_ = SDL_GetTicks64();
  return w;
}

Window::~Window() {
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

bool Window::frame(engine::World& world) {
  engine::Input& in = world.input();
  input_.begin_frame(in);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) open = false;
    input_.handle(e, in, ImGui::GetIO().WantCaptureMouse);
  }
  input_.end_frame(in);

  // Measured step, clamped so a stall (a dragged window, a breakpoint) cannot
  // throw the simulation forward by seconds.
  const std::uint64_t now = SDL_GetTicks64();
  const float dt = std::min(0.1f, static_cast<float>(now - last_ticks_) / 1000.f);
  last_ticks_ = now;
  world.run_frame(dt);
  audio_.pump(world);

  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  world.system<engine::RenderState>().screen_size = {static_cast<float>(w), static_cast<float>(h)};
  scene_->draw(world, w, h);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ui_.draw(world, w, h);
  map_->draw(world, w, h);
  if (adsdk::AdNetworkHost* host = adsdk::AdNetworkHost::live())
    if (adsdk::AdNetwork* network = host->get()) ads_.draw(*network, w, h);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (!screenshot_path_.empty()) {
    screenshot_failed_ = !save_screenshot(screenshot_path_);
    screenshot_path_.clear();
  }
  SDL_GL_SwapWindow(window_);
  return open;
}

bool Window::save_screenshot(const std::string& path) const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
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
