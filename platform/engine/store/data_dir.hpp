#pragma once
// Where the saved progress lives, and making sure that place can be used.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The data directory: the option when given and not empty, else
// $XDG_DATA_HOME/stillhunt (only an absolute value counts, as the XDG rules ask),
// else $HOME/.local/share/stillhunt, else the home directory of the user's
// account entry, else ./stillhunt when no home can be found at all.
std::filesystem::path resolve_data_dir(std::optional<std::filesystem::path> option);

// Creates the directory (and its parents) when missing; a directory created
// here gets mode 0700. Returns an empty string on success, else a clear reason.
std::string ensure_data_dir(const std::filesystem::path& dir);

}  // namespace engine
