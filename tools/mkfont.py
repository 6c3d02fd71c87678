#!/usr/bin/python3
"""Builds "ABC Sans Serif", the program's TCVN3 font, from Liberation Sans 2.

Liberation Sans has Arial's metrics, which the window's sizes were made for,
and every Vietnamese letter.  The program draws TCVN3 text in this face as
the code points of the same value as its bytes (bytes 0xA0-0xFF become
U+00A0-U+00FF), as every TCVN3 font expects.  This font answers those code points with
the Vietnamese letters that TCVN3 puts at the bytes: U+00B8 draws 'á' because
TCVN3 stores 'á' as 0xB8.  ASCII stays as it is.

The OS/2 table declares Latin-1 only.  A font that declares the Vietnamese code
page is realised as VIETNAMESE_CHARSET under a Vietnamese system locale when
asked for DEFAULT_CHARSET, and code page 1258 then garbles fourteen of the
TCVN3 bytes.

The font keeps only the glyphs it maps (and the parts of composite glyphs), so
it stays small.  The output is the same byte for byte on every run: the
timestamps are the source's and no name record changes with the build.

Usage: mkfont.py SOURCE.ttf OUTPUT.ttf [--bold]
Run it with the system Python that has fontTools (Debian python3-fonttools).

Licence: the SIL Open Font License 1.1 allows modified versions under a name
that does not use the Reserved Font Name ("Liberation"), keeping the copyright
notice and the licence (name records 0, 13 and 14 are kept from the source;
the trademark and description records, which name the original, are not).
"""

import argparse
import sys

from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

FAMILY = "ABC Sans Serif"
POSTSCRIPT = "ABCSansSerif"

# Bytes 0xA0-0xFF of TCVN 5712:1993.  The VN3 set (TCVN3) uses 75 of them; the
# rest are the VN1 capitals with tone marks and the five combining tone marks,
# mapped too so that a stray byte still draws its letter.
TCVN3_HIGH = [
    0x00A0, 0x0102, 0x00C2, 0x00CA, 0x00D4, 0x01A0, 0x01AF, 0x0110,  # A0
    0x0103, 0x00E2, 0x00EA, 0x00F4, 0x01A1, 0x01B0, 0x0111, 0x1EB0,  # A8
    0x0300, 0x0309, 0x0303, 0x0301, 0x0323, 0x00E0, 0x1EA3, 0x00E3,  # B0
    0x00E1, 0x1EA1, 0x1EB2, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EAF, 0x1EB4,  # B8
    0x1EAE, 0x1EA6, 0x1EA8, 0x1EAA, 0x1EA4, 0x1EC0, 0x1EB7, 0x1EA7,  # C0
    0x1EA9, 0x1EAB, 0x1EA5, 0x1EAD, 0x00E8, 0x1EC2, 0x1EBB, 0x1EBD,  # C8
    0x00E9, 0x1EB9, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EBF, 0x1EC7, 0x00EC,  # D0
    0x1EC9, 0x1EC4, 0x1EBE, 0x1ED2, 0x0129, 0x00ED, 0x1ECB, 0x00F2,  # D8
    0x1ED4, 0x1ECF, 0x00F5, 0x00F3, 0x1ECD, 0x1ED3, 0x1ED5, 0x1ED7,  # E0
    0x1ED1, 0x1ED9, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EDB, 0x1EE3, 0x00F9,  # E8
    0x1ED6, 0x1EE7, 0x0169, 0x00FA, 0x1EE5, 0x1EEB, 0x1EED, 0x1EEF,  # F0
    0x1EE9, 0x1EF1, 0x1EF3, 0x1EF7, 0x1EF9, 0x00FD, 0x1EF5, 0x1ED0,  # F8
]
assert len(TCVN3_HIGH) == 96

# Name records kept from the source: copyright, version, manufacturer, its URL
# and the licence with its URL.
KEPT_NAME_IDS = {0, 5, 8, 11, 13, 14}


def byte_mapping(source_cmap):
    """Code point -> glyph name: ASCII as is, 0xA0-0xFF to the TCVN3 letters."""
    mapping = {}
    for code in range(0x20, 0x7F):
        mapping[code] = source_cmap[code]
    for offset, letter in enumerate(TCVN3_HIGH):
        glyph = source_cmap.get(letter)
        if glyph is None:
            sys.exit(f"mkfont: the source font has no glyph for U+{letter:04X}")
        mapping[0xA0 + offset] = glyph
    return mapping


def replace_cmap(font, mapping):
    table = cmap_format_4(4)
    table.platformID, table.platEncID, table.language = 3, 1, 0
    table.cmap = dict(mapping)
    font["cmap"].tables = [table]


def subset(font, codes):
    options = Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.recalc_timestamp = False
    options.layout_features = []
    # GDI draws with TrueType hinting; keep the instructions.
    options.hinting = True
    options.drop_tables += ["FFTM", "MATH", "GSUB", "GPOS", "GDEF"]
    subsetter = Subsetter(options=options)
    subsetter.populate(unicodes=sorted(codes))
    subsetter.subset(font)


def rename(font, bold):
    style = "Bold" if bold else "Regular"
    name = font["name"]
    name.names = [r for r in name.names
                  if r.platformID == 3 and r.nameID in KEPT_NAME_IDS]
    full = FAMILY + (" Bold" if bold else "")
    postscript = POSTSCRIPT + ("-Bold" if bold else "")
    for name_id, text in ((1, FAMILY), (2, style), (3, f"Oskadel: {full}"),
                          (4, full), (6, postscript)):
        name.setName(text, name_id, 3, 1, 0x409)
    name.names.sort(key=lambda r: (r.platformID, r.platEncID, r.langID, r.nameID))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--bold", action="store_true",
                        help="name the face Bold (give the bold source font)")
    args = parser.parse_args()

    font = TTFont(args.source, recalcTimestamp=False)
    mapping = byte_mapping(font.getBestCmap())
    replace_cmap(font, mapping)
    subset(font, mapping.keys())
    # The subsetter rebuilds the cmap from the kept code points; make sure the
    # result is exactly the mapping (one Windows Unicode BMP subtable).
    replace_cmap(font, {code: font["cmap"].getBestCmap()[code] for code in mapping})

    os2 = font["OS/2"]
    os2.ulCodePageRange1 = 1  # Latin-1 only
    os2.ulCodePageRange2 = 0
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = max(mapping)
    rename(font, args.bold)

    font.save(args.output, reorderTables=True)


if __name__ == "__main__":
    main()
