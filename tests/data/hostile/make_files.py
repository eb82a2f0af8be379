#!/usr/bin/env python3
# Writes the hostile picture files beside this script: each small, each claiming far more
# than it holds or being a format the game does not read. Run it again only to remake them.
import struct
import zlib
from pathlib import Path

here = Path(__file__).resolve().parent


def chunk(kind, data, length=None):
    size = len(data) if length is None else length
    return struct.pack('>I', size) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, depth, colour, *chunks):
    ihdr = chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, depth, colour, 0, 0, 0))
    return b'\x89PNG\r\n\x1a\n' + ihdr + b''.join(chunks)


def jpeg_segment(marker, body):
    return bytes([0xFF, marker]) + struct.pack('>H', len(body) + 2) + body


files = {
    # 16-bit PNM: stb_image read it at twice its buffer's size.
    'pnm16.png': b'P5 4096 4096 65535\n',
    # Radiance HDR header of 16384 x 4096: 16 bytes a pixel while decoding.
    'radiance.png': b'#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4096 +X 16384\n',
    # RLE TGA of 6168 x 6168: each run packet repeats one pixel 128 times.
    'rle.tga': struct.pack('<BBBHHBHHHHBB', 0, 0, 10, 0, 0, 0, 0, 0, 6168, 6168, 24, 0)
               + b'\xff\x10\x20\x30' * 20 + b'\x00\x00',
    # PNG whose IDAT chunk claims 2 GiB.
    'idat2gib.png': png(16, 16, 8, 6, struct.pack('>I', 0x80000000) + b'IDAT' + b'\x78\x9c\x00\x00\x00\x00\x00\x00'),
    # 16-bit RGBA PNG of 16384 x 4096: 512 MiB of raw pixels.
    'deep16.png': png(16384, 4096, 16, 6, chunk(b'IDAT', b'\x78\x9c\x63\x60\x00\x00\x00\x00'), chunk(b'IEND', b'')),
    # 1 x 1 PNG whose pixel data inflates to 64 KiB: decoders that keep inflating past the
    # size the header implies can be made to inflate gigabytes.
    'inflates.png': png(1, 1, 8, 6, chunk(b'IDAT', zlib.compress(b'\0' * 65536, 9)), chunk(b'IEND', b'')),
    # JPEG whose Huffman table counts add up to 272 (at most 256 fit).
    'dht272.jpg': b'\xff\xd8'
                  + jpeg_segment(0xDB, b'\x00' + bytes(range(1, 65)))
                  + jpeg_segment(0xC0, struct.pack('>BHHB', 8, 8, 8, 1) + b'\x01\x11\x00')
                  + jpeg_segment(0xC4, b'\x00' + bytes([17] * 16) + bytes(range(64)))
                  + b'\xff\xd9',
    # Baseline JPEG header of 65500 x 65500.
    'huge.jpg': b'\xff\xd8' + jpeg_segment(0xC0, struct.pack('>BHHB', 8, 65500, 65500, 1) + b'\x01\x11\x00') + b'\xff\xd9',
    # 30-byte BMP of 12028 x 286 at 4 bits a pixel: all its rows are missing.
    'short.bmp': b'BM' + struct.pack('<IHHIIiiHH', 0x0BEBFDC6, 0x1000, 0x61, 0, 56, 12028, 286, 1, 4),
    # GIF, a format the game does not read.
    'tiny.gif': b'GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;',
}
for name, data in files.items():
    assert len(data) < 300, name
    (here / name).write_bytes(data)
