// Why a picture file gave no image. Kept apart from the loader so that the error state,
// which names failed pictures in its report, does not depend on reading them.
#pragma once

namespace rt {

enum class ImageFileProblem {
  kMissing,      // no such file, a folder, or a link to no file
  kUndecodable,  // no picture this program can read (or the file cannot be read at all)
  kTooLarge,     // the file or the picture its header describes is over the limits
};

// "missing", "not a picture the game can read", "too large".
inline const char* ImageFileProblemText(ImageFileProblem problem) {
  switch (problem) {
    case ImageFileProblem::kMissing: return "missing";
    case ImageFileProblem::kUndecodable: return "not a picture the game can read";
    case ImageFileProblem::kTooLarge: return "too large";
  }
  return "not a picture the game can read";
}

}  // namespace rt
