#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

#include "platform/engine/core/routine.hpp"

namespace engine {
namespace {

// Size classes of 64 bytes up to 4 KiB; a freed frame goes on its class's free
// list and is handed out again, so routines started every frame reuse memory.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
  FreeNode* next;
};

// An empty class is refilled with a block of as many frames as it has handed out (at least
// kFirstBlock): a herd whose routines run more at once than ever before then allocates a few
// times in all, not once for every new frame, and a steady frame allocates nothing.
constexpr std::size_t kFirstBlock = 8;

// A block starts with this header, padded to kClassBytes; its frames follow, each of its
// class's size, so that every frame keeps operator new's alignment.
struct Block {
  Block* next;
};
static_assert(sizeof(Block) <= kClassBytes);

struct Pool {
  std::array<FreeNode*, kClasses> heads{};
  std::array<std::size_t, kClasses> made{};  // frames of each class carved so far
  Block* blocks = nullptr;
  std::size_t cached = 0;
  ~Pool() {
    while (blocks != nullptr) {
      Block* next = blocks->next;
      ::operator delete(static_cast<void*>(blocks));
      blocks = next;
    }
  }
};

// Constant-initialised: no first-use guard on the hot path, and, being made
// before any dynamically initialised object, it is destroyed after all of
// them, so a routine freed at program exit still finds it.
constinit Pool g_pool;

Pool& pool() {
  return g_pool;
}

std::size_t class_of(std::size_t size) {
  return (size + kClassBytes - 1) / kClassBytes;
}

// Carves a new block into frames of class c and puts them on its free list.
void refill(Pool& p, std::size_t c) {
  const std::size_t bytes = c * kClassBytes;
  const std::size_t count = std::max(kFirstBlock, p.made[c - 1]);
  auto* raw = static_cast<std::byte*>(::operator new(kClassBytes + count * bytes));
  auto* block = new (raw) Block{p.blocks};
  p.blocks = block;
  std::byte* frames = raw + kClassBytes;
  for (std::size_t i = count; i-- > 0;) {
    auto* n = reinterpret_cast<FreeNode*>(frames + i * bytes);
    n->next = p.heads[c - 1];
    p.heads[c - 1] = n;
  }
  p.made[c - 1] += count;
  p.cached += count * bytes;
}

}  // namespace

void* routine_frame_alloc(std::size_t size) {
  const std::size_t c = class_of(size);
  if (c == 0 || c > kClasses) return ::operator new(size);
  Pool& p = pool();
  if (p.heads[c - 1] == nullptr) refill(p, c);
  FreeNode* n = p.heads[c - 1];
  p.heads[c - 1] = n->next;
  p.cached -= c * kClassBytes;
  return n;
}

void routine_frame_free(void* ptr, std::size_t size) {
  const std::size_t c = class_of(size);
  if (c == 0 || c > kClasses) {
    ::operator delete(ptr);
    return;
  }
  Pool& p = pool();
  auto* n = static_cast<FreeNode*>(ptr);
  n->next = p.heads[c - 1];
  p.heads[c - 1] = n;
  p.cached += c * kClassBytes;
}

std::size_t routine_pool_cached_bytes() {
  return pool().cached;
}

}  // namespace engine
