// asset_gen: writes the game's generated pictures into a folder.
//   asset_gen <assets folder>             the files the game loads
//   asset_gen --preview <folder>          enlarged ship sheets and look-test pictures
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/asset_gen/pictures.h"
#include "tools/asset_gen/preview.h"

namespace {

int WriteAll(const std::filesystem::path& folder) {
  for (const assetgen::AssetFile& file : assetgen::RenderAllAssets()) {
    const std::filesystem::path path = folder / file.path;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "asset_gen: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--preview") return assetgen::WritePreviews(argv[2]);
    if (argc == 2) return WriteAll(argv[1]);
    std::fprintf(stderr, "usage: asset_gen <assets folder> | asset_gen --preview <folder>\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "asset_gen: %s\n", e.what());
    return 1;
  }
}
