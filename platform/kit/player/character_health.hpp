#pragma once
// The character health moved to the kit's NPC side; this name stays for the
// code that still includes it from here.
#include "platform/kit/npc/character_health.hpp"
