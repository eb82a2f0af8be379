// The game's pictures and where they go: the background, the title picture and the ship
// sprite sheets, each rendered from fixed seeds so every run gives the same bytes.
#pragma once

#include <string>
#include <vector>

#include "tools/asset_gen/raster.h"

namespace assetgen {

constexpr int kPictureWidth = 800;   // the playfield the background and title cover
constexpr int kPictureHeight = 600;

Canvas RenderBackground();
Canvas RenderTitle();

struct AssetFile {
  std::string path;  // relative to the assets folder, '/' separated
  std::vector<unsigned char> bytes;
};
// Every generated file: selvano.png, title.png and alukset/a1.png .. a10.png.
std::vector<AssetFile> RenderAllAssets();

}  // namespace assetgen
