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
convert "${src[@]}" -colors 5 -type Palette -compress RLE BMP3:seeds/rle8.bmp
convert "${src[@]}" -define bmp:subtype=RGB565 BMP:seeds/rgb565.bmp
convert "${src[@]}" -colors 5 -type Palette BMP2:seeds/core4.bmp
convert "${src[@]}" -type TrueColor BMP2:seeds/core24.bmp
# ImageMagick writes neither top-down rows nor RLE4: the first is rgb24.bmp with its
# height made -10, the second a 12 x 10 file of two colours written out here.
cp seeds/rgb24.bmp seeds/topdown.bmp
printf '\xf6\xff\xff\xff' | dd of=seeds/topdown.bmp bs=1 seek=22 conv=notrunc status=none
rle4_row='\x06\x01\x00\x05\x10\x10\x10\x00\x01\x10\x00\x00'  # run, absolute, run, end of line
{
  printf 'BM\xa4\x00\x00\x00\x00\x00\x00\x00\x3e\x00\x00\x00'              # size 164, pixels at 62
  printf '\x28\x00\x00\x00\x0c\x00\x00\x00\x0a\x00\x00\x00\x01\x00\x04\x00'  # 40-byte header, 12 x 10, 4 bits
  printf '\x02\x00\x00\x00\x66\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'  # RLE4, 102 bytes
  printf '\x02\x00\x00\x00\x00\x00\x00\x00'                                # 2 colours
  printf '\x00\x00\xff\x00\xff\x00\x00\x00'                                # red, blue
  printf '\x00\x02\x03\x01'                                                # delta
  for _ in 1 2 3 4 5 6 7 8; do printf "$rle4_row"; done
  printf '\x00\x01'                                                        # end of bitmap
} >seeds/rle4.bmp
convert "${src[@]}" -quality 90 seeds/baseline.jpg
convert "${src[@]}" -quality 90 -interlace JPEG seeds/progressive.jpg
convert "${src[@]}" -colorspace Gray seeds/grey.jpg
convert "${src[@]}" -colorspace CMYK seeds/cmyk.jpg
convert "${src[@]}" -sampling-factor 2x2 -define jpeg:restart-interval=1 seeds/restarts.jpg
