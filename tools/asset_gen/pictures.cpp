// Collects the generated pictures as PNG files.
#include "tools/asset_gen/pictures.h"

#include "tools/asset_gen/ship_render.h"

namespace assetgen {

std::vector<AssetFile> RenderAllAssets() {
  std::vector<AssetFile> files;
  // Turns each canvas into 8-bit RGBA and then PNG bytes, stored under its path relative to the
  // assets folder.
  const auto add = [&files](const std::string& path, const Canvas& canvas, bool dither) {
    files.push_back({path, EncodePng(ToRgba8(canvas, dither), canvas.width(), canvas.height())});
  };
  // The two full-screen space pictures are dithered against banding. The ship sheets use plain
  // rounding.
  add("selvano.png", RenderBackground(), true);
  add("title.png", RenderTitle(), true);
  const std::vector<ShipDesign> ships = AllShipDesigns();
  // Files are numbered from 1 in AllShipDesigns order, so reordering the designs renames the
  // files.
  for (std::size_t i = 0; i < ships.size(); ++i)
    add("alukset/a" + std::to_string(i + 1) + ".png", BuildSheet(ships[i]), false);
  return files;
}

}  // namespace assetgen
