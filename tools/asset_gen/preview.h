// Look-test pictures for whoever tunes the artwork: the ship sheets enlarged, and the
// background and title composed the way the game shows them, with frames and texts.
#pragma once

#include <string>

namespace assetgen {

// Writes the previews into `folder`; returns a process exit code.
int WritePreviews(const std::string& folder);

}  // namespace assetgen
