#pragma once
// Moving an unusable store file out of the way without ever deleting or
// overwriting anything: progress.db becomes progress.db.bad-<UTC time>, with
// -1, -2 ... added when that name is taken. Its -wal, -shm and -journal files
// move along under the same new name, so the moved copy opens as a whole.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// UTC time as yyyymmddThhmmssZ.
std::string utc_stamp(std::chrono::system_clock::time_point when);

// The first name of the form <file>.bad-<stamp>[-n] for which neither that name
// nor any of its companions exists.
std::filesystem::path free_aside_name(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when);

// Moves file and whichever of its companions exist. Returns the new name
// of the main file (or of the first companion when the main file is absent), or
// an empty path with error set when something could not be moved; nothing that
// was already there is replaced in either case.
std::filesystem::path move_aside(const std::filesystem::path& file,
                                 std::chrono::system_clock::time_point when, std::string& error);

}  // namespace engine
