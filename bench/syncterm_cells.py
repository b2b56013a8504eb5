#!/usr/bin/python3
"""syncterm_cells.py FONT_ANSI.png FONT_RIP.png < PAIRS

The share of the RIP screen's cells that SyncTERM draws alike in ANSI mode and in RIP mode.
FONT_ANSI.png and FONT_RIP.png are SyncTERM's drawings, in the two modes, of the glyphs 0x20 to
0xFF in white on black from the top left, 80 to a row: the two 8 by 8 fonts differ on some of
them. Each line of PAIRS is "ANSI.png RIP.png NAME"; for each, one line "SHARE FONT NAME" is
printed: SHARE is the percentage of alike cells among the cells of the screen's 43 whole rows
that are not left out (the 44th shows only 6 of its 8 pixel rows, and SyncTERM's RIP mode
draws its text otherwise than its ANSI mode on most art, whatever the RIP file holds), FONT the number of cells left out because they differ only by the fonts (the
same glyph in the same two colours, drawn in each mode's own font).
"""
import sys

import numpy as np
from PIL import Image

CELL = 8
COLS, ROWS = 80, 43
FIRST_GLYPH = 0x20


def pixels(path):
    return np.asarray(Image.open(path).convert('RGB'), dtype=np.uint32)


def packed(image):
    rgb = image[:ROWS * CELL, :COLS * CELL]
    return (rgb[:, :, 0] << 16) | (rgb[:, :, 1] << 8) | rgb[:, :, 2]


def cell(screen, row, col):
    return screen[row * CELL:(row + 1) * CELL, col * CELL:(col + 1) * CELL]


def font_masks(path):
    """The lit pixels of each glyph, by glyph."""
    screen = packed(pixels(path))
    masks = {}
    for glyph in range(FIRST_GLYPH, 256):
        at = glyph - FIRST_GLYPH
        masks[glyph] = cell(screen, at // COLS, at % COLS) != 0
    return masks


def glyphs_of(block, masks):
    """The glyphs (of `masks`, those the fonts draw differently), with a foreground and another
    background, that draw this cell's pixels."""
    colours = np.unique(block)
    if len(colours) > 2:
        return set()
    found = set()
    for glyph, mask in masks.items():
        for fg in colours:
            for bg in colours:
                if fg != bg and np.array_equal(np.where(mask, fg, bg), block):
                    found.add((glyph, int(fg), int(bg)))
    return found


def measure(ansi, rip, ansi_font, rip_font):
    alike = font_only = total = 0
    for row in range(ROWS):
        for col in range(COLS):
            a, r = cell(ansi, row, col), cell(rip, row, col)
            if np.array_equal(a, r):
                alike += 1
                total += 1
            elif glyphs_of(a, ansi_font) & glyphs_of(r, rip_font):
                font_only += 1
            else:
                total += 1
    return 100.0 * alike / total if total else 100.0, font_only


def main(argv):
    if len(argv) != 2:
        sys.stderr.write('usage: syncterm_cells.py FONT_ANSI.png FONT_RIP.png < PAIRS\n')
        return 2
    ansi_font, rip_font = font_masks(argv[0]), font_masks(argv[1])
    differ = {g for g in ansi_font if not np.array_equal(ansi_font[g], rip_font[g])}
    ansi_font = {g: m for g, m in ansi_font.items() if g in differ}
    rip_font = {g: m for g, m in rip_font.items() if g in differ}
    sys.stderr.write('syncterm_cells: the two fonts differ on %d glyphs\n' % len(differ))
    for line in sys.stdin:
        ansi_png, rip_png, name = line.rstrip('\n').split(' ', 2)
        ansi, rip = packed(pixels(ansi_png)), packed(pixels(rip_png))
        share, font_only = measure(ansi, rip, ansi_font, rip_font)
        print('%.2f %d %s' % (share, font_only, name))
        sys.stdout.flush()
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
