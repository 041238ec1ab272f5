#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the small TrueType faces that test_glyph_map loads, each showing one way a face names
# its glyphs. Needs Debian's python3-fonttools; run it in this folder.
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(width):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 600))
    pen.lineTo((width - 50, 600))
    pen.lineTo((width - 50, 0))
    pen.closePath()
    return pen.glyph()


def empty():
    return TTGlyphPen(None).glyph()


def build(path, family, glyphs, cmap, names=True, symbol=False):
    """glyphs: names in glyph order after .notdef; cmap: code point -> glyph name."""
    order = [".notdef"] + glyphs
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    if symbol:
        # Only a Windows symbol charmap, as old symbol faces have: codes 0xF020 to 0xF0FF.
        from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
        table = cmap_format_4(4)
        table.platformID, table.platEncID, table.language = 3, 0, 0
        table.cmap = dict(cmap)
        fb.font["cmap"].tables = [table]
    fb.setupGlyf({g: (empty() if g in (".notdef", "space") else box(500 + 20 * i)) for i, g in enumerate(order)})
    fb.setupHorizontalMetrics({g: (500 + 20 * i, 50) for i, g in enumerate(order)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost(keepGlyphNames=names)
    fb.save(path)


# Names that the glyph list knows, one it does not (glyph7) and a private-use one, in an
# ordinary text face: the names win, the unknown and private-use ones fall back on the charmap.
build("GlyphetTestText.ttf", "Glyphet Test Text",
      ["space", "a", "glyph7", "uniE000", "alpha"],
      {0x20: "space", 0x61: "a", 0x62: "glyph7", 0x63: "uniE000", 0x64: "alpha"})
# Greek letters at the symbol codes of 'a' and 'b', and an unknown name at 'c', whose symbol
# charmap says nothing.
build("GlyphetTestSymbol.ttf", "Glyphet Test Symbol",
      ["space", "alpha", "beta", "glyph9"],
      {0xF020: "space", 0xF061: "alpha", 0xF062: "beta", 0xF063: "glyph9"}, symbol=True)
# The text face's charmap, but no glyph names at all (a version 3 'post' table).
build("GlyphetTestUnnamed.ttf", "Glyphet Test Unnamed",
      ["space", "a", "alpha"],
      {0x20: "space", 0x61: "a", 0x62: "alpha"}, names=False)
