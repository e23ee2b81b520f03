#pragma once
// Keeping the C library's heap in large pages, where the system offers them.
//
// A level's animals, their components, coroutine frames, colliders and agents
// lie all over a heap of some tens of megabytes, and every frame each system
// walks its share of it once. In 4 KiB pages that is thousands of pages a
// frame, far more than the processor's address caches hold, so a good part of
// the frame goes on translating addresses (on a virtual machine, twice over).
// In 2 MiB pages the same heap is a few dozen of them. The work itself is the
// same; only the pages under it change.
//
// Call once, first thing in main, before the heap has grown: what the heap
// already holds stays where it is. It changes nothing the program computes,
// only where its memory comes from, so a program that calls it and one that
// does not give the same results.

#include <cstddef>
#include <string>

namespace engine {

struct HeapPages {
  bool large = false;        // the heap's first `reserved` bytes are advised as large pages
  std::size_t reserved = 0;  // bytes of address space set aside for the heap, touched only as used
  std::string why_not;       // when not large: the reason, in a few words
};

// Sets aside `reserve` bytes of address space at the heap's top and asks the
// system to back them with large pages as they are first used. Only the pages
// used are ever backed, so this costs address space, not memory; the heap grows
// past the reserve in ordinary pages. Does nothing (and says why) where the C
// library or the system has no such thing, under a sanitizer that replaces the
// heap, or when the environment variable STILLHUNT_HEAP_PAGES is "small" (to
// compare the two). When the heap cannot grow by the reserve in one piece, or
// the system refuses the advice, it says so too; the heap then stays in
// ordinary pages but keeps the settings made for the reserve (one arena, large
// blocks from the heap, its top kept), which change no result either.
HeapPages use_large_heap_pages(std::size_t reserve = std::size_t{512} << 20);

}  // namespace engine
