#pragma once
// Shapes of the scenery that the engine's primitives do not give: rocks
// shaped by noise and clumps of grass blades. Unit sized (about 1 m), to be
// scaled per prop, so every prop of a kind shares one mesh and draws
// instanced.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/render/mesh.hpp"

namespace game {

// A lump about 1 m across and 0.65 m high, its flat base a little below y = 0
// so it sits in the ground. Shaded darker towards the base.
engine::TriangleListMesh rock_shape(std::uint32_t seed);

// A clump of thin blades about 1 m high, darker at the root.
engine::TriangleListMesh grass_shape(std::uint32_t seed);

}  // namespace game
