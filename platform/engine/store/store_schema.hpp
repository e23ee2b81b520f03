#pragma once
// What makes a file ours: its name, its one table, and the two header numbers
// that say which program wrote it and in which layout.

#include <cstdint>

namespace engine {

inline constexpr const char* kStoreFileName = "progress.db";
inline constexpr const char* kStoreLockFileName = "progress.db.lock";

// The ASCII codes of "SHNT" read as one big-endian 32-bit number.
inline constexpr int32_t kStoreApplicationId = 0x53484E54;
// Layout version; a file with any other value was written by a different
// version of the game and is not read.
inline constexpr int32_t kStoreUserVersion = 1;

inline constexpr const char* kStoreCreateTable =
    "CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT";

}  // namespace engine
