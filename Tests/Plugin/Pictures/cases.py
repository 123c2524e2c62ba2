"""The table of the sweep: which images there are, and which of them may not be refused."""

import collections
import itertools
import random
from typing import NamedTuple

import syntaxes
import trial
from picture import GREYS, PALETTE

MONOCHROME1, MONOCHROME2 = GREYS


class Palette(NamedTuple):
    entries: int
    first: int
    bits: int


class Pixels(NamedTuple):
    photometric: str
    allocated: int
    stored: int
    signed: bool = False
    stray: bool = False  # The unused bits are random.
    shift: int = 0  # Of the stored bits, toward the top of the word.
    planar: bool = False
    palette: Palette = None

    @property
    def samples(self):
        return 1 if self.photometric in (*GREYS, PALETTE) else 3

    @property
    def name(self):
        words = [self.photometric.split()[0], f"{self.stored}of{self.allocated}"]
        words += [flag for flag in ("signed", "stray", "shift", "planar") if getattr(self, flag)]
        if self.palette:
            words.append("{}from{}x{}".format(*self.palette))
        return "-".join(words)


PIXELS = [
    Pixels(MONOCHROME2, 1, 1),
    Pixels(MONOCHROME2, 8, 8),
    Pixels(MONOCHROME1, 8, 8),
    Pixels(MONOCHROME2, 8, 8, signed=True),
    Pixels(MONOCHROME2, 8, 6),
    Pixels(MONOCHROME2, 8, 7, stray=True),
    Pixels(MONOCHROME2, 8, 6, shift=2),
    Pixels(MONOCHROME2, 16, 16),
    Pixels(MONOCHROME2, 16, 16, signed=True),
    Pixels(MONOCHROME1, 16, 16, signed=True),
    Pixels(MONOCHROME2, 16, 15),
    Pixels(MONOCHROME2, 16, 13, signed=True),
    Pixels(MONOCHROME2, 16, 12),
    Pixels(MONOCHROME1, 16, 12),
    Pixels(MONOCHROME2, 16, 12, signed=True),
    Pixels(MONOCHROME2, 16, 12, stray=True),
    Pixels(MONOCHROME2, 16, 12, signed=True, stray=True),
    Pixels(MONOCHROME2, 16, 12, shift=4),
    Pixels(MONOCHROME2, 16, 12, signed=True, stray=True, shift=2),
    Pixels(MONOCHROME1, 16, 10),
    Pixels(MONOCHROME2, 16, 8),
    Pixels(MONOCHROME2, 16, 8, signed=True),
    Pixels(MONOCHROME2, 32, 32),
    Pixels(MONOCHROME2, 32, 32, signed=True),
    Pixels(MONOCHROME2, 32, 24, stray=True),
    Pixels(MONOCHROME2, 32, 16),
    Pixels("RGB", 8, 8),
    Pixels("RGB", 8, 8, planar=True),
    Pixels("RGB", 8, 6, stray=True),
    Pixels("RGB", 16, 16),
    Pixels("RGB", 16, 16, planar=True),
    Pixels("RGB", 16, 12),
    Pixels("RGB", 32, 32),
    Pixels("YBR_FULL", 8, 8),
    Pixels("YBR_FULL", 8, 8, planar=True),
    Pixels("YBR_FULL", 16, 16),
    Pixels("YBR_FULL_422", 8, 8),
    Pixels("YBR_RCT", 8, 8),
    Pixels("YBR_RCT", 16, 16),
    Pixels("YBR_ICT", 8, 8),
    Pixels("YBR_ICT", 16, 12),
    Pixels(PALETTE, 8, 8, palette=Palette(256, 0, 16)),
    Pixels(PALETTE, 8, 8, palette=Palette(256, 0, 8)),
    Pixels(PALETTE, 8, 8, palette=Palette(100, 0, 16)),
    Pixels(PALETTE, 8, 8, palette=Palette(200, 20, 16)),
    Pixels(PALETTE, 8, 8, palette=Palette(101, 50, 8)),
    Pixels(PALETTE, 16, 16, palette=Palette(65536, 0, 16)),
    Pixels(PALETTE, 16, 12, palette=Palette(4096, 0, 16)),
    Pixels(PALETTE, 16, 12, stray=True, palette=Palette(4096, 0, 8)),
    Pixels(PALETTE, 16, 12, palette=Palette(1000, 1500, 16)),
]


class Size(NamedTuple):
    columns: int
    rows: int

    def __str__(self):
        return f"{self.columns}x{self.rows}"


# Each pair of pixels and syntax gets its turn with one value of each of these.
DIMENSIONS = dict(
    size=[Size(1, 1), Size(2, 2), Size(3, 3), Size(1, 9), Size(10, 1),
          Size(16, 8), Size(33, 17), Size(46, 35), Size(64, 64), Size(131, 77)],
    frames=[1, 2, 3],
    content=["smooth", "noise"],
    # One fragment a frame or several, and the kind of offset table.
    layout=["whole", "whole-table", "whole-extended", "split", "split-table"],
    extra=["plain", "icon", "palette-icon", "compressed-icon", "overlay", "embedded-overlay",
           "marked", "unmarked", "ct", "enhanced", "no-uids", "stream-sign", "wide-stream"],
    lengths=["defined", "undefined"],
)


class Case(NamedTuple):
    pixels: Pixels
    syntax: syntaxes.Syntax
    size: Size = Size(16, 8)
    frames: int = 1
    content: str = "smooth"
    layout: str = "whole"
    extra: str = "plain"
    lengths: str = "defined"

    @property
    def name(self):
        layout = [self.layout] * bool(self.syntax.codec)
        words = [self.pixels.name, self.syntax.name, f"{self.size}x{self.frames}", self.content]
        return ".".join(words + layout + [self.extra, self.lengths])


def exists(case):
    """Whether the standard or common practice knows such a file, and our tools can make it."""
    pixels, syntax = case.pixels, case.syntax
    lossy_jpeg = syntax.codec == "jpeg" and syntax.lossy
    whole_words = syntax.codec != "jpeg-2000" and not syntax.lossy
    whole_pairs = not syntax.codec and case.size.columns % 2 == 0
    needs = [
        (pixels.allocated == 1, not syntax.codec),
        (pixels.allocated == 32 or pixels.shift, syntax.codec in (None, "rle")),
        (pixels.stray, whole_words),
        (pixels.palette, not syntax.lossy),
        (pixels.photometric == "YBR_RCT", syntax.codec == "jpeg-2000"),
        (pixels.photometric == "YBR_ICT", syntax == syntaxes.JPEG_2000),
        (pixels.photometric == "YBR_FULL_422", lossy_jpeg or whole_pairs),
        (lossy_jpeg, (pixels.stored, pixels.allocated) in ((8, 8), (12, 16)) and not pixels.signed),
        (syntax == syntaxes.JPEG_BASELINE, pixels.allocated == 8),
        # opj_compress takes no image whose width, height and precision are all odd.
        (syntax.codec == "jpeg-2000", not case.size.columns & case.size.rows & pixels.stored & 1),
        (syntax == syntaxes.JPEG_LS_NEAR, pixels.stored >= 8),
        (case.layout != "whole", syntax.codec),
        (case.layout.startswith("split"), syntax != syntaxes.RLE),
        (case.extra == "compressed-icon", syntax.codec),
        (case.extra == "embedded-overlay", pixels.stray and pixels.samples == 1),
        (case.extra == "unmarked", syntax.lossy),
        # Pixel Representation says the opposite of the stream.
        (case.extra == "stream-sign", syntax.codec == "jpeg-2000" and pixels.photometric in GREYS),
        # A lossy stream of whole words for fewer bits stored: its coding error crosses them.
        (case.extra == "wide-stream", syntax == syntaxes.JPEG_2000 and pixels.photometric in GREYS
         and pixels.stored < pixels.allocated),
    ]
    return all(need for condition, need in needs if condition)


LOSSLESS_TARGETS = [syntax.name for syntax in syntaxes.TARGETS if not syntax.lossy]


def required_calls(case):
    """The calls that may not be refused, because the image is an ordinary one."""
    # GDCM sizes the output of two encoders by the frame, which leaves a tiny one too little room.
    area = case.size.columns * case.size.rows
    too_small = [syntaxes.JPEG_LS.name] * (area < 64)
    too_small += [syntaxes.JPEG_2000_LOSSLESS.name] * (area < 512)
    return [call for call in _required_at_any_size(case) if call not in too_small]


def _required_at_any_size(case):
    # Where the stream and the attributes disagree, the samples are signed.
    pixels = case.pixels._replace(signed=case.pixels.signed or case.extra == "stream-sign")
    if (
        pixels.shift
        or case.syntax in (syntaxes.JPEG_SPECTRAL, syntaxes.JPEG_PROGRESSIVE)
        or case.extra in ("compressed-icon", "embedded-overlay", "no-uids")
        or (case.frames > 1 and case.layout.startswith("split"))
        or (pixels.planar and case.syntax.codec not in (None, "rle"))
    ):
        return []

    if pixels.photometric in GREYS and pixels.allocated == 16 and pixels.stored > 8:
        return [trial.DECODE, *LOSSLESS_TARGETS]
    if (pixels.allocated, pixels.stored, pixels.signed) != (8, 8, False):
        return []
    if pixels.palette:
        return [trial.DECODE, *LOSSLESS_TARGETS] if pixels.palette.entries == 256 else []
    # In JPEG and in JPEG 2000, YBR is the usual form of an RGB image.
    if pixels.photometric in ("YBR_FULL", "YBR_FULL_422") and not case.syntax.lossy:
        return [trial.DECODE] if pixels.photometric == "YBR_FULL" else []
    return [trial.DECODE, *LOSSLESS_TARGETS, syntaxes.JPEG_BASELINE.name]


def choose(rounds=1, crossed=()):
    """Each pair of pixels and syntax, with all values of the `crossed` dimensions, in each round.

    Each other dimension takes the value that has been seen least with the rest of the case, which
    spreads the pairs of values evenly.
    """
    shuffler, seen, chosen = random.Random(0), collections.Counter(), {}
    factors = [range(rounds), PIXELS, syntaxes.ALL, *(DIMENSIONS[d] for d in crossed)]
    for _, pixels, syntax, *values in itertools.product(*factors):
        case = Case(pixels, syntax, **dict(zip(crossed, values)))
        if not exists(case):
            continue
        settled = [pixels, syntax, *values]
        for dimension in (d for d in DIMENSIONS if d not in crossed):
            values = [v for v in DIMENSIONS[dimension] if exists(case._replace(**{dimension: v}))]
            shuffler.shuffle(values)
            value = min(values, key=lambda v: sorted(seen[v, other] for other in settled))
            seen.update((value, other) for other in settled)
            settled.append(value)
            case = case._replace(**{dimension: value})
        chosen[case.name] = case
    return list(chosen.values())


# Images of the size of radiographs, by mebibytes of pixel data: grey and colour, one frame and a
# series, as a modality would send them.
LARGE_MEBIBYTES = [8, 32, 128]
LARGE_PIXELS = [Pixels(MONOCHROME2, 8, 8), Pixels(MONOCHROME2, 16, 12), Pixels("RGB", 8, 8)]
LARGE_FRAMES = [1, 8]


def choose_large(mebibytes=LARGE_MEBIBYTES):
    """Uncompressed sources, so that every target is a conversion."""
    chosen = []
    for size, pixels, frames in itertools.product(mebibytes, LARGE_PIXELS, LARGE_FRAMES):
        count = (size << 20) // (frames * pixels.samples * pixels.allocated // 8)
        columns = -(-int(count**0.5) // 16) * 16
        size = Size(columns, -(-count // columns))
        chosen.append(Case(pixels, syntaxes.EXPLICIT, size, frames, content="anatomy"))
    return chosen
