# Writes the sample skin's frame images (RGBA PNGs) into the current folder.
import struct, zlib

def png(path, w, h, pixel):
    raw = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        c = kind + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))

def framed(w, h, r, outline, light, dark, face, transparent_corners=True):
    def pixel(x, y):
        # cut corners one pixel deep, transparent
        if transparent_corners and (x in (0, w - 1)) and (y in (0, h - 1)):
            return (0, 0, 0, 0)
        if x == 0 or y == 0 or x == w - 1 or y == h - 1:
            return outline + (255,)
        if x == 1 or y == 1:
            return light + (255,)
        if x == w - 2 or y == h - 2:
            return dark + (255,)
        return face + (255,)
    return pixel

png('button.png', 7, 7, framed(7, 7, 1, (40, 60, 90), (110, 150, 210), (26, 40, 70), (52, 84, 136)))
png('field.png', 5, 5, framed(5, 5, 1, (40, 60, 90), (20, 24, 32), (60, 70, 90), (30, 36, 48), False))
png('panel.png', 5, 5, framed(5, 5, 1, (90, 120, 170), (40, 50, 70), (10, 14, 20), (22, 28, 40)))
png('tab.png', 7, 7, framed(7, 7, 1, (40, 60, 90), (100, 130, 190), (26, 40, 70), (44, 70, 112)))
