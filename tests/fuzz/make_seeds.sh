#!/usr/bin/env bash
# Writes the fuzz target's small seed pictures into seeds/ with ImageMagick: PNG, BMP and
# JPEG in the variants their decoders take different paths for. Run it again only to
# remake them; the game's own pictures and the hostile files are seeds too.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p seeds
src=(-size 12x10 gradient:'#ff0000-#0000ff' -depth 8)
alpha=(-size 12x10 gradient:'#ff000080-#0000ffff' -depth 8)
convert "${src[@]}" PNG24:seeds/rgb.png
convert "${alpha[@]}" PNG32:seeds/rgba.png
convert "${alpha[@]}" PNG64:seeds/rgba16.png
convert "${src[@]}" PNG48:seeds/rgb16.png
convert "${src[@]}" -colorspace Gray -depth 16 seeds/grey16.png
convert "${src[@]}" -colorspace Gray -define png:bit-depth=2 -define png:color-type=0 seeds/grey2.png
convert "${src[@]}" -colors 5 PNG8:seeds/palette.png
convert "${alpha[@]}" -colors 5 PNG8:seeds/palette_alpha.png
convert "${src[@]}" -interlace PNG PNG24:seeds/interlaced.png
convert "${src[@]}" -type TrueColor BMP3:seeds/rgb24.bmp
convert "${alpha[@]}" -type TrueColorAlpha BMP:seeds/rgba32.bmp
convert "${src[@]}" -colors 5 -type Palette BMP3:seeds/palette8.bmp
convert "${src[@]}" -monochrome BMP3:seeds/mono.bmp
convert "${src[@]}" -quality 90 seeds/baseline.jpg
convert "${src[@]}" -quality 90 -interlace JPEG seeds/progressive.jpg
convert "${src[@]}" -colorspace Gray seeds/grey.jpg
convert "${src[@]}" -colorspace CMYK seeds/cmyk.jpg
convert "${src[@]}" -sampling-factor 2x2 -define jpeg:restart-interval=1 seeds/restarts.jpg
