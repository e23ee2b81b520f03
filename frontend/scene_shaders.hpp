#pragma once
// GLSL sources of the scene passes: the sun's shadow depth, the lit and fogged
// instanced meshes, and the sky behind them. Kept apart from the renderer so
// each reads as one piece. The mesh pass's sources start below the version
// line, which the renderer writes with the quality level's defines.

namespace frontend::shaders {

// Per vertex: position (0), normal (1), colour (2). Per instance: the world
// matrix in locations 3 to 6.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 3) in mat4 a_model;
uniform mat4 u_light_vp;
void main() { gl_Position = u_light_vp * (a_model * vec4(a_pos, 1.0)); })";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {})";

// The mesh pass comes in two forms: with VERTEX_FOG defined (the low
// quality level) the fog factor is worked out per vertex and interpolated.
// The sun's depth-map coordinate is always per vertex: the sun's projection is
// orthographic, so it is affine in the world position and interpolates exactly.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_color;
layout(location = 3) in mat4 a_model;
uniform mat4 u_view_proj;
uniform mat4 u_light_vp;
uniform vec3 u_camera;
uniform float u_fog_density;
out vec3 v_normal;
out vec3 v_world;
out vec3 v_color;
out vec3 v_shadow;
#ifdef VERTEX_FOG
out float v_fog;
#endif
void main() {
  vec4 w = a_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = mat3(a_model) * a_normal;
  v_color = a_color;
  // Offset along the normal (the side the camera sees) against acne on
  // surfaces that face the sun at a slant.
  vec3 n = normalize(v_normal);
  if (dot(n, u_camera - w.xyz) < 0.0) n = -n;
  vec4 p = u_light_vp * vec4(w.xyz + n * 0.06, 1.0);
  v_shadow = p.xyz / p.w * 0.5 + 0.5;
#ifdef VERTEX_FOG
  v_fog = exp(-u_fog_density * length(w.xyz - u_camera));
#endif
  gl_Position = u_view_proj * w;
})";

inline constexpr const char* kMeshFragment = R"(
in vec3 v_normal;
in vec3 v_world;
in vec3 v_color;
in vec3 v_shadow;
#ifdef VERTEX_FOG
in float v_fog;
#endif
uniform vec4 u_color;
uniform int u_unlit;
uniform vec3 u_sun_dir;      // the way the sunlight travels
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform vec3 u_camera;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform sampler2DShadow u_shadow;
out vec4 frag;

float sunlit() {
  vec3 s = v_shadow;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  // One lookup: with a linear filter the map blends four depth tests, which
  // softens the edge enough; with a nearest filter it is one test.
  return texture(u_shadow, vec3(s.xy, s.z - 0.0015));
}

void main() {
  vec3 c = u_color.rgb * v_color;
  if (u_unlit == 0) {
    vec3 n = normalize(v_normal);
    // Shapes need not agree on winding: light the side the camera sees.
    if (dot(n, u_camera - v_world) < 0.0) n = -n;
    float d = max(dot(n, -u_sun_dir), 0.0);
    if (d > 0.0) d *= sunlit();
    vec3 ambient = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
    c = c * (ambient + u_sun_color * d);
  }
  if (u_fog != 0) {
#ifdef VERTEX_FOG
    float f = v_fog;
#else
    float f = exp(-u_fog_density * length(v_world - u_camera));
#endif
    c = mix(u_fog_color, c, clamp(f, 0.0, 1.0));
  }
  frag = vec4(c, u_color.a);
})";

// One triangle that covers the screen; each pixel finds its view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
})";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inv_view_proj;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform int u_fog;
uniform vec3 u_fog_color;
out vec4 frag;
void main() {
  vec4 a = u_inv_view_proj * vec4(v_ndc, -1.0, 1.0);
  vec4 b = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
  vec3 ray = normalize(b.xyz / b.w - a.xyz / a.w);
  float up = clamp(ray.y, -1.0, 1.0);
  vec3 c = mix(u_horizon, u_zenith, pow(clamp(up, 0.0, 1.0), 0.6));
  // Below the horizon the far ground is lost in haze.
  vec3 haze = u_fog != 0 ? u_fog_color : u_horizon;
  c = mix(c, haze, clamp(1.0 - up * 6.0, 0.0, 1.0) * (u_fog != 0 ? 0.85 : 0.4));
  float s = dot(ray, -u_sun_dir);
  c += u_sun_color * (smoothstep(0.9985, 0.9992, s) * 1.5 + pow(max(s, 0.0), 64.0) * 0.35);
  frag = vec4(c, 1.0);
})";

}  // namespace frontend::shaders
