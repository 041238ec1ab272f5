#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the small TrueType faces that test_glyph_map loads, each showing one way a face names
# its glyphs. Needs Debian's python3-fonttools; run it in this folder.
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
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


def build(path, family, glyphs, cmap, names=True, symbol=False, full_range=None, cff=False):
    """glyphs: names in glyph order after .notdef; cmap: code point -> glyph name; full_range: a
    glyph name that a UCS-4 charmap before the (3,1) one gives every character of Unicode; cff:
    an OpenType CFF face, whose glyph names may be longer than a TrueType 'post' table allows."""
    order = [".notdef"] + glyphs
    fb = FontBuilder(1000, isTTF=not cff)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    if symbol:
        # Only a Windows symbol charmap, as old symbol faces have: codes 0xF020 to 0xF0FF.
        from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
        table = cmap_format_4(4)
        table.platformID, table.platEncID, table.language = 3, 0, 0
        table.cmap = dict(cmap)
        fb.font["cmap"].tables = [table]
    if full_range:
        # Format 13 maps a range to one glyph: all of Unicode in one group, which a walk of the
        # charmap visits character by character. FreeType prefers this UCS-4 charmap; Qt takes
        # the last Unicode one, (3,1).
        from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
        table = CmapSubtable.newSubtable(13)
        table.platformID, table.platEncID, table.language = 0, 4, 0
        table.cmap = {c: full_range for c in range(0x110000)}
        fb.font["cmap"].tables = [t for t in fb.font["cmap"].tables if t.platformID == 3] + [table]
        fb.font["cmap"].tables.sort(key=lambda t: (t.platformID, t.platEncID))
    if cff:
        pens = {}
        for i, g in enumerate(order):
            pen = T2CharStringPen(500 + 20 * i, None)
            if g not in (".notdef", "space"):
                pen.moveTo((50, 0))
                pen.lineTo((50, 600))
                pen.lineTo((450, 600))
                pen.lineTo((450, 0))
                pen.closePath()
            pens[g] = pen.getCharString()
        fb.setupCFF(family.replace(" ", ""), {"FullName": family}, pens, {})
    else:
        fb.setupGlyf({g: (empty() if g in (".notdef", "space") else box(500 + 20 * i)) for i, g in enumerate(order)})
    fb.setupHorizontalMetrics({g: (500 + 20 * i, 50) for i, g in enumerate(order)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost(keepGlyphNames=names and not cff)
    fb.save(path)


# An ordinary text face: its charmap says what a glyph is, whatever the name (the superscript two
# is named after the digit, the no-break space after the space, the soft hyphen "minus"), also
# for a stray unknown name (glyph7 at 'b') or one of another letter (alpha at 'd').
build("GlyphetTestText.ttf", "Glyphet Test Text",
      ["space", "a", "glyph7", "alpha", "two.superior", "uni0020", "minus"],
      {0x20: "space", 0x61: "a", 0x62: "glyph7", 0x64: "alpha", 0xB2: "two.superior", 0xA0: "uni0020",
       0xAD: "minus"})
# A font-encoded face behind a Unicode charmap, as TeX's fonts are: Greek names at 'a' to 'c'
# contradict the charmap, so names alone decide, and each hostile name gives nothing. CFF, for
# the names longer than 127 bytes.
encoded = {
    "a": "alpha", "b": "beta", "c": "gamma",
    "d": "uniD800", "e": "u110000", "f": "uE000", "g": "uniFFFE", "h": "uni000A",  # no characters
    "i": "uni202E", "j": "uni2066", "k": "uni200B", "l": "uniFEFF", "m": "uni00AD",  # invisible
    "n": "uni2028", "o": "uni2029", "p": "uni061C", "q": "uni202D",
    "r": "a_a_a_a_a", "s": "a_b_c_d",  # five characters are too many, four are not
    "t": "uni0041_" + "x" * 119 + "_uni0042",  # cut at 127 bytes it would read as "A"
    "u": "uni" + "0045" * 31 + "Z",  # cut, 31 E's
    "v": "glyph7", "w": "Omega_Delta", "x": "parenlefttp", "y": "radicalex",
}
build("GlyphetTestEncoded.otf", "Glyphet Test Encoded", ["space"] + list(encoded.values()),
      {0x20: "space", **{ord(k): v for k, v in encoded.items()}}, cff=True)
# The bytes in a (3,1) charmap that the face's UCS-4 charmap, which FreeType prefers, contradicts:
# each unnamed glyph sends the map looking for its character through all of Unicode.
build("GlyphetTestFullRange.ttf", "Glyphet Test Full Range",
      ["space"] + ["glyph%d" % i for i in range(1, 27)] + ["filler"],
      {0x20: "space", **{0x60 + i: "glyph%d" % i for i in range(1, 27)}}, full_range="filler")
# Greek letters at the symbol codes of 'a' and 'b', and an unknown name at 'c', whose symbol
# charmap says nothing.
build("GlyphetTestSymbol.ttf", "Glyphet Test Symbol",
      ["space", "alpha", "beta", "glyph9"],
      {0xF020: "space", 0xF061: "alpha", 0xF062: "beta", 0xF063: "glyph9"}, symbol=True)
# The text face's charmap, but no glyph names at all (a version 3 'post' table).
build("GlyphetTestUnnamed.ttf", "Glyphet Test Unnamed",
      ["space", "a", "alpha"],
      {0x20: "space", 0x61: "a", 0x62: "alpha"}, names=False)
