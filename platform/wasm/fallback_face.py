"""Makes the browser program's fallback face: the glyphs of DejaVu Sans for
the Latin, Greek and Cyrillic characters that the controls' face (Tahoma)
lacks, such as the whole Greek alphabet. Qt draws a character its face lacks
with the first face that has it; DejaVu Sans comes first by name, so pasted
text in these scripts is drawn as Qt's own copy of DejaVu Sans drew it,
without that copy's 0.76 MB.

Usage: fallback_face.py DEJAVU_SANS TAHOMA... OUTPUT

A character counts as lacking when one of the TAHOMA faces (regular, bold)
lacks it.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The scripts' blocks, with the combining marks they are written with.
BLOCKS = (
    (0x0000, 0x024F), (0x0250, 0x02AF), (0x02B0, 0x02FF), (0x0300, 0x036F),
    (0x0370, 0x03FF), (0x0400, 0x04FF), (0x0500, 0x052F), (0x1C80, 0x1C8F),
    (0x1D00, 0x1DBF), (0x1E00, 0x1EFF), (0x1F00, 0x1FFF), (0x2C60, 0x2C7F),
    (0x2DE0, 0x2DFF), (0xA640, 0xA69F), (0xA720, 0xA7FF), (0xAB30, 0xAB6F),
)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.strip())
    source, faces, output = argv[1], argv[2:-1], argv[-1]
    present = None
    for face in faces:
        cmap = set(TTFont(face).getBestCmap())
        present = cmap if present is None else present & cmap
    wanted = {c for first, last in BLOCKS for c in range(first, last + 1)} - present
    options = subset.Options()
    # The face's own claims of the scripts it writes stay, so that Qt offers
    # it as a fallback for them as before; hinting and layout stay as drawn.
    options.prune_unicode_ranges = False
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted & set(font.getBestCmap())))
    subsetter.subset(font)
    subset.save_font(font, output, options)


if __name__ == "__main__":
    main(sys.argv)
