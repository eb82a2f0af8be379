// Stroke definitions and the distance field of the title lettering.
#include "tools/asset_gen/lettering.h"

#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// One title letter: polylines in grid steps, with x growing rightward and y growing downward from
// the top (0) to the baseline (6).
struct Glyph {
  char letter;
  double width;  // grid steps between the outermost stroke centres
  std::vector<std::vector<Pt>> strokes;
};

const std::vector<Glyph>& Glyphs() {
  static const std::vector<Glyph> glyphs = {
      {'S', 4, {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
      {'E', 4, {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'L', 4, {{{0, 0}, {0, 6}, {4, 6}}}},
      {'V', 4, {{{0, 0}, {0, 3.2}, {2, 6}, {4, 3.2}, {4, 0}}}},
      {'A', 4, {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 3.8}, {4, 3.8}}}},
      {'N', 4, {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'O', 4, {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'Z', 4, {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
      {'I', 2, {{{1, 0}, {1, 6}}, {{0, 0}, {2, 0}}, {{0, 6}, {2, 6}}}},
      {'R', 4, {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
      {'P', 4, {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
  };
  return glyphs;
}

// A linear search over the eleven letters in the table. Any other character, lower case included,
// throws.
const Glyph& GlyphFor(char c) {
  for (const Glyph& g : Glyphs())
    if (g.letter == c) return g;
  throw std::invalid_argument(std::string("no title letter for '") + c + "'");
}

constexpr double kGridHeight = 6;

// Projects (x, y) onto line ab and clamps t to [0, 1], so points past an end measure to that end.
// A zero-length segment (len2 = 0) measures to a.
double SegmentDistance(Pt a, Pt b, double x, double y) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double len2 = ex * ex + ey * ey;
  double t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double dx = x - (a.x + ex * t), dy = y - (a.y + ey * t);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Word::Word(const std::string& text, const WordLayout& layout) : layout_(layout) {
  // Stroke centres start half a stroke in from left and top, so the outer edge of each stroke, not
  // its centre line, touches the layout's top-left corner.
  double x = layout.left + layout.stroke / 2;
  const double y = layout.top + layout.stroke / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& g = GlyphFor(text[i]);
    for (const auto& stroke : g.strokes)
      for (std::size_t k = 1; k < stroke.size(); ++k)
        segments_.push_back({{x + stroke[k - 1].x * layout.unit, y + stroke[k - 1].y * layout.unit},
                             {x + stroke[k].x * layout.unit, y + stroke[k].y * layout.unit}});
    // With the default layout, a letter 4 steps wide advances 40 + 11 + 8 = 59 pixels.
    x += g.width * layout.unit + layout.stroke + layout.gap;
  }
  // The static overload repeats this advance sum, so the two must stay in step.
  width_ = Width(text, layout);
}

double Word::Width(const std::string& text, const WordLayout& layout) {
  // Starting at -gap drops the gap after the last letter, so "SE" with the default layout is 2 ×
  // 59 − 8 = 110 pixels wide.
  double w = -layout.gap;
  for (char c : text) w += GlyphFor(c).width * layout.unit + layout.stroke + layout.gap;
  return w;
}

double Word::Width() const { return width_; }
// With the default layout this is 6 × 10 + 11 = 71 pixels.
double Word::Height() const { return kGridHeight * layout_.unit + layout_.stroke; }

double Word::Distance(double x, double y) const {
  // Lean: the higher a point, the further right its letter stands.
  const double bottom = layout_.top + Height();
  // Shifts the sample point left by slant times its height above the bottom, so the upright
  // segments answer for slanted letters. At the top of a default word, 71 pixels up, the shift is
  // 0.18 × 71 ≈ 12.8 pixels.
  const double ux = x - layout_.slant * (bottom - y);
  // An empty word has no segments, so the result stays near 1e30, which reads as far outside.
  double best = 1e30;
  for (const Segment& s : segments_) {
    // Cheap rejection before the exact distance: most segments are far away.
    const double minX = (s.a.x < s.b.x ? s.a.x : s.b.x) - best, maxX = (s.a.x > s.b.x ? s.a.x : s.b.x) + best;
    // A segment's distance is at least its horizontal gap to ux, so a segment whose x span,
    // widened by the best distance so far, misses ux cannot win. The skip never changes the
    // result.
    if (ux < minX || ux > maxX) continue;
    const double d = SegmentDistance(s.a, s.b, ux, y);
    if (d < best) best = d;
  }
  // Distance to the nearest centre line minus half the stroke turns the strokes into solid bands:
  // negative inside and zero on the edge.
  return best - layout_.stroke / 2;
}

}  // namespace assetgen
