// Builds the look-test pictures. Texts use a code-page 8 x 16 console font from the
// system when one is installed, so the check shows real letters over the pictures.
#include "tools/asset_gen/preview.h"

#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/asset_gen/pictures.h"
#include "tools/asset_gen/ship_render.h"

namespace assetgen {

namespace {

constexpr int kScreenW = 1280, kScreenH = 720;
// Top-left of the 800 × 600 playfield inside the 1280 × 720 screen. It matches the frame
// PlayfieldCheck draws from (240, 60) to (1040, 660).
constexpr int kFieldLeft = 240, kFieldTop = 60;
const char* const kFontPath = "/usr/share/consolefonts/cp865-8x16.psf.gz";

// The 256 glyphs of a PSF1 font, 16 bytes each; empty when the font cannot be read.
std::vector<unsigned char> LoadFont() {
  std::ifstream in(kFontPath, std::ios::binary);
  const std::vector<unsigned char> gz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A gzip stream starts with bytes 0x1F 0x8B and a 10-byte header, and ends with an 8-byte
  // trailer. Anything shorter, or with other leading bytes, gives the empty font.
  if (gz.size() < 18 || gz[0] != 0x1F || gz[1] != 0x8B) return {};
  std::size_t at = 10;
  // Flag bit 4 marks an extra field, preceded by its two-byte little-endian length. Flag bit 8
  // marks a zero-terminated file name.
  if (gz[3] & 4) at += 2 + gz[at] + 256 * gz[at + 1];
  if (gz[3] & 8) while (at < gz.size() && gz[at++] != 0) {}
  unsigned char* raw = nullptr;
  std::size_t size = 0;
  LodePNGDecompressSettings settings;
  lodepng_decompress_settings_init(&settings);
  // The last 8 bytes are the gzip trailer, not deflate data, so they are left out of the inflate.
  if (lodepng_inflate(&raw, &size, gz.data() + at, gz.size() - at - 8, &settings) != 0) return {};
  std::vector<unsigned char> psf(raw, raw + size);
  // The inflated buffer is copied into the vector and then released with std::free.
  std::free(raw);
  // A PSF1 header is four bytes: two magic bytes, a mode byte and the bytes per glyph. Only
  // 16-byte glyphs are accepted, and only the first 256 glyphs after the header are kept.
  if (psf.size() < 4 + 256 * 16 || psf[0] != 0x36 || psf[1] != 0x04 || psf[3] != 16) return {};
  return std::vector<unsigned char>(psf.begin() + 4, psf.begin() + 4 + 256 * 16);
}

// A 1280 × 720 mock-up screen. Its canvas is public so that pictures can be drawn on it directly.
class Screen {
 public:
  // Every pixel is set to opaque black, so later Over calls blend onto a solid screen.
  Screen() : canvas(kScreenW, kScreenH), font_(LoadFont()) {
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) canvas.Set(x, y, {0, 0, 0}, 1);
  }
  void Text(int row, int column, const std::string& text, std::uint32_t color) {
    const Rgb c = Hex(color);
    // Rows and columns are 1-based text cells of 8 × 16 pixels. For example, row 3, column 80
    // starts at pixel (632, 32).
    int x0 = (column - 1) * 8;
    const int y0 = (row - 1) * 16;
    for (unsigned char ch : text) {
      for (int y = 0; y < 16; ++y) {
        // Without a font, each character becomes a solid block six pixels wide, filling rows 3 to
        // 12, so the layout can still be judged.
        const unsigned bits = font_.empty() ? (y > 2 && y < 13 ? 0x7E : 0) : font_[ch * 16 + y];
        for (int x = 0; x < 8; ++x)
          if (bits & (0x80 >> x)) canvas.Set(x0 + x, y0 + y, c, 1);
      }
      x0 += 8;
    }
  }
  // Both corners are inclusive, so a frame from x to x + 31 exactly edges a 32-pixel cell.
  void Box(int x0, int y0, int x1, int y1, std::uint32_t color, bool filled) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (filled || x == x0 || x == x1 || y == y0 || y == y1) canvas.Set(x, y, Hex(color), 1);
  }
  // A sheet's cells lie side by side in one row, and cell n starts at x = n × kShipCell.
  void Cell(const Canvas& sheet, int cell, int left, int top) {
    for (int y = 0; y < kShipCell; ++y)
      for (int x = 0; x < kShipCell; ++x)
        canvas.Over(left + x, top + y, sheet.color(cell * kShipCell + x, y), sheet.alpha(cell * kShipCell + x, y));
  }
  Canvas canvas;

 private:
  std::vector<unsigned char> font_;
};

// Eight player colours, indexed by player number from 0.
const std::uint32_t kPlayerColors[] = {0x00A800, 0xA800A8, 0x00A8A8, 0xA80000, 0xA85400, 0x5454FC, 0xFC5454, 0xFCFC54};

bool Save(const std::filesystem::path& path, const Canvas& canvas) {
  const auto png = EncodePng(ToRgba8(canvas, false), canvas.width(), canvas.height());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Returns true only if the stream is still good after opening and writing.
  return static_cast<bool>(out);
}

Canvas Enlarged(const std::vector<Canvas>& sheets, int zoom) {
  // Each row holds four cells, each followed by 10 pixels (the x / (kShipCell × zoom) × 10
  // offset). There is one row per sheet, with 8 pixels below it.
  const int w = 4 * kShipCell * zoom + 40, h = static_cast<int>(sheets.size()) * (kShipCell * zoom + 8);
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.Set(x, y, ((x / 12 + y / 12) & 1) ? Hex(0x505860) : Hex(0x383C44), 1);
  for (std::size_t i = 0; i < sheets.size(); ++i)
    for (int y = 0; y < kShipCell * zoom; ++y)
      for (int x = 0; x < 4 * kShipCell * zoom; ++x) {
        // Nearest-neighbour enlargement: each sheet pixel fills a zoom × zoom block.
        const int sx = x / zoom, sy = y / zoom;
        out.Over(x + (x / (kShipCell * zoom)) * 10, static_cast<int>(i) * (kShipCell * zoom + 8) + y,
                 sheets[i].color(sx, sy), sheets[i].alpha(sx, sy));
      }
  return out;
}

// The playfield in the middle of a round of eight: ships, chaser and turn frames, texts.
Canvas PlayfieldCheck(const Canvas& background, const std::vector<Canvas>& sheets) {
  Screen s;
  s.canvas.Draw(background, kFieldLeft, kFieldTop);
  // The playfield's frame, around the 800 × 600 picture placed at kFieldLeft, kFieldTop.
  s.Box(240, 60, 1040, 660, 0xFCFCFC, false);
  s.Text(3, 80, "2/5", 0xFCFCFC);
  s.Text(4, 76, "SELVANOZIRPA", kPlayerColors[2]);
  s.Text(43, 76, "VALIKKO (ESC)", 0xCCCCCC);
  const int places[8][2] = {{3, 32}, {3, 118}, {43, 32}, {43, 118}, {3, 52}, {3, 98}, {43, 52}, {43, 98}};
  const char* names[8] = {"ACE: 3", "BEA:-1", "CID: 0", "DOT: 2", "EVE: 1", "FOX: 4", "GUS: 0", "HAL: 5"};
  for (int p = 0; p < 8; ++p) s.Text(places[p][0], places[p][1], names[p], kPlayerColors[p]);
  // Ships all over the field, on the planet too, some chasing (white frame).
  for (int i = 0; i < 20; ++i) {
    // Scatters the ships: i = 1 lands at (463, 241). Coordinates stay within 270..989 and 90..629.
    const int x = 270 + (i * 193) % 720, y = 90 + (i * 151) % 540;
    // Cycles through the sheets, and with i % 4 through the four cells of each sheet.
    const int sheet = i % static_cast<int>(sheets.size());
    s.Cell(sheets[static_cast<std::size_t>(sheet)], i % 4, x, y);
    // Every third ship gets a white frame on its cell edge. Ships with i % 5 == 1 get a two-pixel
    // frame in a player colour just outside the cell.
    if (i % 3 == 0) s.Box(x, y, x + 31, y + 31, 0xFFFFFF, false);
    if (i % 5 == 1) {
      const std::uint32_t c = kPlayerColors[i % 8];
      s.Box(x - 3, y - 3, x + 34, y + 34, c, false);
      s.Box(x - 2, y - 2, x + 33, y + 33, c, false);
    }
  }
  s.Text(22, 78, "Ace HYYTYI!", kPlayerColors[0]);
  // The escaped byte is drawn with its code-page glyph. Text reads characters as unsigned char, so
  // bytes above 127 still index the font table correctly.
  s.Text(18, 72, "My\x94s Gus on", kPlayerColors[6]);
  s.Text(24, 64, "Voittaja saa 3 pistetta!", 0xFFFFFF);
  s.Text(21, 75, "KIERROS 2/5", 0xFFFFFF);
  s.Text(26, 71, "Valitkaa zirpa: Bea", 0xFFFFFF);
  return s.canvas;
}

Canvas TitleCheck(const Canvas& title) {
  Screen s;
  s.canvas.Draw(title, kFieldLeft, kFieldTop);
  s.Text(39, 122, "1.0", 0xFCFCFC);
  s.Text(41, 32, "Suunnittelu: Esimerkki Nimi. Kiitos ideoista ja kannustuksesta!  Peliohjeet -> Lueminut.txt.", 0xFF6600);
  return s.canvas;
}

// The ship choice: ships over a filled box in the player's colour, and owner frames.
Canvas ChoiceCheck(const std::vector<Canvas>& sheets) {
  Screen s;
  for (int row = 0; row < 4; ++row) {
    const int top = 100 + row * 140;
    // The prompt sits two text rows above its ship row. For top = 100, that is row 100 / 16 − 2 =
    // 4, at pixel y 48.
    s.Text(top / 16 - 2, 60, "Ace, valitse itsellesi alus.", kPlayerColors[row * 2]);
    for (int slot = 0; slot < 10; ++slot) {
      const int left = 440 + 50 * slot;
      // Two filled boxes per row stand behind the slots of a pair of players. For example, row 1
      // fills slots 3 and 4 in colours 2 and 3.
      if (slot == row * 3 % 10) s.Box(left - 2, top - 2, left + 34, top + 34, kPlayerColors[row * 2], true);
      if (slot == (row * 3 + 1) % 10) s.Box(left - 2, top - 2, left + 34, top + 34, kPlayerColors[row * 2 + 1], true);
      // Needs at least ten sheets, and shows cell 1 of each.
      s.Cell(sheets[static_cast<std::size_t>(slot)], 1, left, top);
      // Slot 5 gets an owner frame, drawn over the ship in colour row + 4.
      if (slot == 5) s.Box(left, top, left + 32, top + 32, kPlayerColors[row + 4], false);
    }
  }
  return s.canvas;
}

}  // namespace

int WritePreviews(const std::string& folder) {
  const std::filesystem::path dir(folder);
  std::filesystem::create_directories(dir);
  std::vector<Canvas> sheets;
  // The sheets are built once and shared by the enlarged view and both ship mock-ups.
  for (const ShipDesign& d : AllShipDesigns()) sheets.push_back(BuildSheet(d));
  const Canvas background = RenderBackground();
  const Canvas title = RenderTitle();
  bool ok = Save(dir / "ships_enlarged.png", Enlarged(sheets, 6));
  // Save is called before && ok, so one failed write does not skip the remaining previews.
  ok = Save(dir / "playfield_check.png", PlayfieldCheck(background, sheets)) && ok;
  ok = Save(dir / "title_check.png", TitleCheck(title)) && ok;
  ok = Save(dir / "choice_check.png", ChoiceCheck(sheets)) && ok;
  if (!ok) std::fprintf(stderr, "asset_gen: cannot write previews into %s\n", folder.c_str());
  return ok ? 0 : 1;
}

}  // namespace assetgen
