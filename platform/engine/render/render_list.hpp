#pragma once
// The world's enabled mesh renderers, kept in buckets of one mesh and one
// material as renderers are enabled and disabled. A bucket is one instanced
// draw; a frame walks the buckets, never the scene's objects, and looks up
// nothing by name.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/world.hpp"
#include "platform/engine/core/world_system.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh.hpp"
#include "platform/engine/render/mesh_key.hpp"

namespace engine {

class Camera;
class Light;
class MapDisplay;
class MeshRenderer;

using MeshId = std::uint32_t;

class RenderList : public WorldSystem {
 public:
  explicit RenderList(World&) {}

  struct Bucket {
    MeshId mesh = 0;
    MaterialRef material;  // kept alive while anything draws with it
    std::vector<MeshRenderer*> members;
  };

  void add(MeshRenderer& renderer);
  void remove(MeshRenderer& renderer);
  // Moves a listed renderer to the bucket of its current mesh and material.
  void resort(MeshRenderer& renderer);

  void add(Camera& camera);
  void remove(Camera& camera);
  void add(Light& light);
  void remove(Light& light);
  // Enabled cameras and lights in active objects, in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  void add(MapDisplay& map);
  void remove(MapDisplay& map);
  const std::vector<MapDisplay*>& maps() const { return maps_; }
  // The first listed camera marked main, if any.
  Camera* main_camera() const;
  // The first listed directional light, if any: the sun.
  Light* sun() const;

  const std::vector<Bucket>& buckets() const { return buckets_; }
  std::size_t renderer_count() const { return renderers_; }

  // Distinct meshes seen since the last scene load, by id (0, 1, 2, ...).
  std::size_t mesh_count() const { return meshes_.size(); }
  const Mesh& mesh(MeshId id) const { return meshes_[id]; }
  const MeshBounds& bounds(MeshId id) const { return bounds_[id]; }
  // Changes whenever mesh ids are handed out afresh (a scene load): whoever
  // keeps buffers by mesh id drops them then.
  std::uint64_t mesh_epoch() const { return epoch_; }

  // Meshes of the old scene go (their terrain and vertex data with them);
  // renderers that survived the load are sorted in again.
  void scene_unloaded() override;

 private:
  struct BucketKey {
    MeshId mesh;
    const Material* material;
    bool operator==(const BucketKey&) const = default;
  };
  struct BucketKeyHash {
    std::size_t operator()(const BucketKey& k) const {
      return std::hash<const void*>{}(k.material) * 31U + k.mesh;
    }
  };

  MeshId intern(const Mesh& mesh);
  void take_out(MeshRenderer& renderer);

  std::vector<Bucket> buckets_;
  std::unordered_map<BucketKey, std::uint32_t, BucketKeyHash> bucket_of_;
  std::vector<Mesh> meshes_;
  std::vector<MeshBounds> bounds_;
  std::unordered_map<MeshKey, MeshId, MeshKeyHash> mesh_ids_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MapDisplay*> maps_;
  std::size_t renderers_ = 0;
  std::uint64_t epoch_ = 0;
};

}  // namespace engine
