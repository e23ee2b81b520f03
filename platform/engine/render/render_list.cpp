#include "platform/engine/render/render_list.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/render/map_display.hpp"
#include "platform/engine/render/render_components.hpp"

namespace engine {
namespace {

// Members a new bucket has room for; an animal has about as many parts of one material.
constexpr std::size_t kBucketStartCapacity = 8;

}  // namespace

void MeshRenderer::on_enable() {
  world().system<RenderList>().add(*this);
}

void MeshRenderer::on_disable() {
  if (RenderList* list = world().find_system<RenderList>()) list->remove(*this);
}

void MeshRenderer::refresh() {
  if (bucket_ == kNotListed) return;
  world().system<RenderList>().resort(*this);
}

bool Camera::may_see(glm::vec3 eye, glm::vec3 point, float distance) const {
  return may_see(eye, transform().forward(), point, distance);
}

bool Camera::may_see(glm::vec3 eye, glm::vec3 forward, glm::vec3 point, float distance) const {
  // The camera keeps no aspect ratio, so the cone takes the widest phone
  // screen's corner, and a margin for a camera that turns fast between the
  // test and the drawing of the frame.
  constexpr float kWidestAspect = 2.4f;
  constexpr float kMargin = glm::radians(20.f);
  constexpr float kNear = 4.f;  // metres: a body this close may reach into view from beside
  if (distance < kNear) return true;
  if (field_of_view != cone_fov_) {  // worked out again only when the lens changes
    const float tan_half = std::tan(glm::radians(field_of_view) * 0.5f);
    const float half =
        std::atan(tan_half * std::sqrt(1.f + kWidestAspect * kWidestAspect)) + kMargin;
    cone_fov_ = field_of_view;
    cone_cos_ = half < glm::pi<float>() ? std::cos(half) : -2.f;  // -2: everything is in
  }
  return glm::dot(point - eye, forward) >= cone_cos_ * distance;
}

void Camera::on_enable() {
  world().system<RenderList>().add(*this);
}

void Camera::on_disable() {
  if (RenderList* list = world().find_system<RenderList>()) list->remove(*this);
}

void Light::on_enable() {
  world().system<RenderList>().add(*this);
}

void Light::on_disable() {
  if (RenderList* list = world().find_system<RenderList>()) list->remove(*this);
}

void MapDisplay::on_enable() {
  world().system<RenderList>().add(*this);
}

void MapDisplay::on_disable() {
  if (RenderList* list = world().find_system<RenderList>()) list->remove(*this);
}

void RenderList::add(MapDisplay& map) {
  if (std::find(maps_.begin(), maps_.end(), &map) == maps_.end()) maps_.push_back(&map);
}

void RenderList::remove(MapDisplay& map) {
  std::erase(maps_, &map);
}

void RenderList::add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}

void RenderList::remove(Camera& camera) {
  std::erase(cameras_, &camera);
}

void RenderList::add(Light& light) {
  if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}

void RenderList::remove(Light& light) {
  std::erase(lights_, &light);
}

Camera* RenderList::main_camera() const {
  for (Camera* c : cameras_)
    if (c->main) return c;
  return nullptr;
}

Light* RenderList::sun() const {
  for (Light* l : lights_)
    if (l->type == Light::Type::Directional) return l;
  return nullptr;
}

MeshId RenderList::intern(const Mesh& mesh) {
  const MeshKey key = mesh_key(mesh);
  if (auto it = mesh_ids_.find(key); it != mesh_ids_.end()) return it->second;
  const auto id = static_cast<MeshId>(meshes_.size());
  meshes_.push_back(mesh);
  bounds_.push_back(mesh_bounds(mesh));
  mesh_ids_.emplace(key, id);
  return id;
}

void RenderList::add(MeshRenderer& r) {
  if (r.bucket_ != MeshRenderer::kNotListed) return;
  r.listed_key_ = mesh_key(r.mesh);
  const MeshId mesh = intern(r.mesh);
  const BucketKey key{mesh, r.material.get()};
  auto it = bucket_of_.find(key);
  if (it == bucket_of_.end()) {
    const auto index = static_cast<std::uint32_t>(buckets_.size());
    if (!spare_keys_.empty()) {
      auto node = std::move(spare_keys_.back());
      spare_keys_.pop_back();
      node.key() = key;
      node.mapped() = index;
      it = bucket_of_.insert(std::move(node)).position;
    } else {
      it = bucket_of_.emplace(key, index).first;
    }
    std::vector<MeshRenderer*> members;
    if (!spare_members_.empty()) {
      members = std::move(spare_members_.back());
      spare_members_.pop_back();
      members.clear();
    }
    // Room for a whole animal's parts from the start: a bucket of one animal's own material
    // would otherwise grow 1, 2, 4, 8 as its parts come back into view, each step allocating.
    members.reserve(kBucketStartCapacity);
    buckets_.push_back({mesh, r.material, std::move(members)});
  }
  Bucket& b = buckets_[it->second];
  r.bucket_ = it->second;
  r.slot_ = static_cast<std::uint32_t>(b.members.size());
  b.members.push_back(&r);
  ++renderers_;
}

void RenderList::take_out(MeshRenderer& r) {
  const std::uint32_t bi = r.bucket_;
  assert(bi < buckets_.size());
  Bucket& b = buckets_[bi];
  // Swap-remove: the last member takes the gap.
  MeshRenderer* last = b.members.back();
  b.members[r.slot_] = last;
  last->slot_ = r.slot_;
  b.members.pop_back();
  r.bucket_ = MeshRenderer::kNotListed;
  --renderers_;
  if (!b.members.empty()) return;
  // An empty bucket goes, so that no draw is planned for it and its material is let go.
  if (auto node = bucket_of_.extract(BucketKey{b.mesh, b.material.get()}); !node.empty())
    spare_keys_.push_back(std::move(node));
  spare_members_.push_back(std::move(b.members));
  const auto moved = static_cast<std::uint32_t>(buckets_.size() - 1);
  if (bi != moved) {
    buckets_[bi] = std::move(buckets_[moved]);
    bucket_of_[BucketKey{buckets_[bi].mesh, buckets_[bi].material.get()}] = bi;
    for (MeshRenderer* m : buckets_[bi].members) m->bucket_ = bi;
  }
  buckets_.pop_back();
}

void RenderList::remove(MeshRenderer& r) {
  if (r.bucket_ == MeshRenderer::kNotListed) return;
  take_out(r);
}

void RenderList::resort(MeshRenderer& r) {
  if (r.bucket_ == MeshRenderer::kNotListed) return;
  take_out(r);
  add(r);
}

void RenderList::scene_unloaded() {
  std::vector<MeshRenderer*> kept;
  for (const Bucket& b : buckets_) kept.insert(kept.end(), b.members.begin(), b.members.end());
  for (MeshRenderer* r : kept) r->bucket_ = MeshRenderer::kNotListed;
  buckets_.clear();
  bucket_of_.clear();
  meshes_.clear();
  bounds_.clear();
  mesh_ids_.clear();
  renderers_ = 0;
  ++epoch_;
  for (MeshRenderer* r : kept) add(*r);
}

}  // namespace engine
