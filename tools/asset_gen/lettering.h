// The title's own letter shapes: each letter is a few straight strokes on a 4 x 6 grid
// with cut corners, laid out as a word and measured as a distance field, which gives
// clean edges, outlines, depth and glow at any size.
#pragma once

#include <string>
#include <vector>

#include "tools/asset_gen/ship_shapes.h"

namespace assetgen {

struct WordLayout {
  double left = 0, top = 0;  // top-left of the first letter's grid, pixels
  double unit = 10;          // pixels per grid step
  double stroke = 11;        // stroke thickness, pixels
  double gap = 8;            // extra space between letters, pixels
  double slant = 0.18;       // rightward lean per pixel of height
};

class Word {
 public:
  // Throws std::invalid_argument for a letter the title does not need.
  Word(const std::string& text, const WordLayout& layout);
  // Signed distance from the pixel point to the letters' edge: negative inside.
  double Distance(double x, double y) const;
  double Width() const;                       // of the upright letters, strokes included
  double Height() const;                      // strokes included
  static double Width(const std::string& text, const WordLayout& layout);

 private:
  struct Segment {
    Pt a, b;
  };
  WordLayout layout_;
  std::vector<Segment> segments_;  // in upright pixel space
  double width_ = 0;
};

}  // namespace assetgen
