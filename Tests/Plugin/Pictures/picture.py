"""The picture in a data set, as the standard and the independent decoders read it."""

import functools
from dataclasses import dataclass, field, replace

import numpy as np

import encapsulation
import streams
import syntaxes
import tools
from dataset import Fragments, Malformed, swap_bytes

PALETTE = "PALETTE COLOR"
GREYS = ("MONOCHROME1", "MONOCHROME2")
# What the samples are once a codec has decoded them, by photometric interpretation.
COLOURS = {
    **{label: label for label in (*GREYS, PALETTE)},
    **{label: "RGB" for label in ("RGB", "YBR_RCT", "YBR_ICT")},
    **{label: "YBR" for label in ("YBR_FULL", "YBR_FULL_422")},
}
# In single precision, which is more than enough for 16 bits, and halves the memory of a radiograph.
RGB_TO_YBR = np.array(
    [[0.299, 0.587, 0.114], [-0.168736, -0.331264, 0.5], [0.5, -0.418688, -0.081312]], np.float32
)


@dataclass
class Picture:
    colours: str
    allocated: int
    stored: int
    signed: bool
    values: np.ndarray = None  # By frame, row, column and sample; masked and sign-extended.
    unused_bits: np.ndarray = None  # Set where a word differs from its plain value.
    palette: np.ndarray = None  # The colour of every possible index, in 16 bits.
    palette_bits: int = None
    lossy: bool = False  # Its present stream is.
    lossy_by_file: bool = False  # A lossy syntax, and Lossy Image Compression "01"
    subsampled: bool = False
    stream_colours: str = ""
    overshooting: np.ndarray = None  # As decoded, where a lossy stream's error crosses Bits Stored.
    flaws: list = field(default_factory=list)  # Where the description contradicts the pixel data.

    @functools.cached_property
    def shown(self):
        """The grey or RGB values."""
        if self.colours == PALETTE:
            return self.palette[self.values[..., 0]]
        if self.colours == "YBR":
            ybr = self.values.astype(np.float32) - self._chroma_offset()
            rgb = ybr @ np.linalg.inv(RGB_TO_YBR).T
            return np.clip(np.rint(rgb), 0, 2**self.stored - 1).astype(self.values.dtype)
        return self.values

    @functools.cached_property
    def readings(self):
        """Where the label contradicts the stream, sound decoders follow either. Where a lossy
        stream's error crosses Bits Stored, a new file holds the nearest value that Bits Stored
        holds, and a decoder may give the sample as decoded."""
        if {self.colours, self.stream_colours} == {"RGB", "YBR"}:
            return [self, replace(self, colours=self.stream_colours)]
        if self.overshooting is not None:
            return [self, replace(self, values=self.overshooting)]
        return [self]

    def as_ybr(self):
        if self.colours == "YBR":
            return self.values
        return self.shown.astype(np.float32) @ RGB_TO_YBR.T + self._chroma_offset()

    def _chroma_offset(self):
        return np.array([0, 1, 1], np.float32) * 2 ** (self.stored - 1)


def read_picture(dataset, syntax):
    """Of a file's data set or of an icon's. Raises Malformed."""
    keywords = "Rows Columns SamplesPerPixel BitsAllocated BitsStored HighBit PixelRepresentation"
    numbers = [dataset.number(keyword) for keyword in keywords.split()]
    label = dataset.text("PhotometricInterpretation")
    if None in numbers or label not in COLOURS or not dataset.value("PixelData"):
        raise Malformed("the pixel data or its description is incomplete")
    *shape, allocated, stored, high_bit, signed = numbers
    picture = Picture(COLOURS[label], allocated, stored, bool(signed))
    if not 0 < stored <= high_bit + 1 <= allocated:
        raise Malformed(f"{stored} bits that end at bit {high_bit} of {allocated}")
    if shape[2] != (3 if picture.colours in ("RGB", "YBR") else 1):
        raise Malformed(f"{label} with {shape[2]} samples a pixel")
    if (shape[2] == 3) != (dataset.number("PlanarConfiguration") in (0, 1)):
        picture.flaws.append("the planar configuration does not fit the samples per pixel")

    read_words = _decode if isinstance(dataset.value("PixelData"), Fragments) else _unpack
    words, precision = read_words(picture, dataset, syntax, tuple(shape))
    if len(words) != (_count_frames(dataset) or len(words)):
        raise Malformed(f"the pixel data holds {len(words)} of {_count_frames(dataset)} frames")

    # Half the memory of wider numbers, which radiographs make count.
    words = words.astype(np.int32 if precision < 32 else np.int64)
    shift = high_bit + 1 - stored
    picture.values = (words >> shift) % 2**stored
    if picture.signed:
        picture.values -= (picture.values >> (stored - 1)) << stored
    picture.unused_bits = (words ^ (picture.values << shift)) % 2**precision
    if (picture.lossy or picture.lossy_by_file) and precision > stored and shift == 0:
        _clamp_overshoot(picture, words, precision)
    if label == PALETTE:
        _read_palette(picture, dataset)
    return picture


def _clamp_overshoot(picture, words, precision):
    words = words % 2**precision
    stored = picture.stored
    if picture.signed:
        words = words - ((words >> (precision - 1)) << precision)
        lowest, highest = -(2 ** (stored - 1)), 2 ** (stored - 1) - 1
    else:
        lowest, highest = 0, 2**stored - 1
    clamped = np.clip(words, lowest, highest)
    if not np.array_equal(clamped, words):
        picture.values, picture.overshooting = clamped, words
        picture.unused_bits = np.zeros_like(words)


def _count_frames(dataset):
    """None if the attribute is no number: the pixel data then tells."""
    text = dataset.text("NumberOfFrames") or "1"
    return int(text) if text.isdigit() else None


def _unpack(picture, dataset, syntax, shape):
    data, label = dataset.value("PixelData"), dataset.text("PhotometricInterpretation")
    rows, columns, samples = shape
    if label in ("YBR_RCT", "YBR_ICT") or dataset.value("ExtendedOffsetTable"):
        picture.flaws.append("uncompressed pixel data is described as compressed")

    if picture.allocated == 1:
        words = np.unpackbits(np.frombuffer(data, "u1"), bitorder="little")
    elif picture.allocated == 32 and syntax == syntaxes.BIG_ENDIAN:
        # Tools disagree here. pydicom and its sample files reverse all four bytes.
        words = np.frombuffer(swap_bytes("OW", data), ">u4", len(data) // 4)
    else:
        size = picture.allocated // 8
        words = np.frombuffer(data, f"<u{size}", len(data) // size)

    picture.subsampled = label == "YBR_FULL_422"
    frame_size = rows * columns * (2 if picture.subsampled else samples)
    count = frame_size * (_count_frames(dataset) or len(words) // frame_size)
    if len(words) < count:
        raise Malformed("the pixel data is too short")
    if (len(words) - count) * picture.allocated >= 16:
        picture.flaws.append("the pixel data is too long")
    words = words[:count]
    if picture.subsampled:
        if columns % 2:
            raise Malformed("uncompressed YBR_FULL_422 with an odd width")
        words = words.reshape(-1, 4)[:, [0, 2, 3, 1, 2, 3]]
    return tools.arrange(words, shape, dataset.number("PlanarConfiguration")), picture.allocated


def _decode(picture, dataset, syntax, shape):
    if not syntax.codec:
        raise Malformed(f"compressed frames in the syntax {syntax.name}")
    frames = tuple(encapsulation.read_frames(dataset, syntax))
    if syntax == syntaxes.RLE:
        if dataset.text("PhotometricInterpretation") in ("YBR_FULL_422", "YBR_RCT", "YBR_ICT"):
            picture.flaws.append("RLE under the label of another codec")
        return tools.decode_with_dcmtk(frames, syntax, shape, picture.allocated), picture.allocated

    headers = [streams.read_header(frame) for frame in frames]
    for header in headers:
        if (header.rows, header.columns, header.samples) != shape or syntax not in header.syntaxes:
            raise Malformed(f"a stream is {header.syntaxes[0].name}, {header[:3]}")
    header = headers[0]
    picture.lossy, picture.subsampled = header.lossy, header.subsampled
    # A reversible JPEG 2000 stream that rate control cut short carries no mark of its own.
    picture.lossy_by_file = syntax.lossy and dataset.text("LossyImageCompression") == "01"
    picture.stream_colours = header.colours
    picture.flaws += _compare_with_stream(picture, dataset, header)
    # Encoders drop the sign in one place or the other, and the one that says signed is right.
    picture.signed |= bool(header.signed)
    if syntax.codec == "jpeg-2000":
        return np.stack([tools.decode_jpeg_2000(frame) for frame in frames]), header.precision
    words = tools.decode_with_dcmtk(frames, header.syntaxes[0], shape, header.precision)
    return words, header.precision


def _compare_with_stream(picture, dataset, header):
    label = dataset.text("PhotometricInterpretation")
    if not picture.stored <= header.precision <= picture.allocated:
        yield f"a stream of {header.precision} bits for {picture.stored} of {picture.allocated}"
    if header.signed not in (None, picture.signed):
        yield "the stream's sign is not the pixel representation"
    if dataset.number("PlanarConfiguration"):
        yield "a compressed stream is labelled planar"

    colours = label if label in ("YBR_RCT", "YBR_ICT") else picture.colours
    if colours != header.colours and (header.colours or colours != picture.colours):
        yield f"a stream in {header.colours or 'untransformed colours'} is labelled {label}"
    if label == "YBR_FULL_422" and not (header.lossy and header.syntaxes[0].codec == "jpeg"):
        yield "YBR_FULL_422 outside lossy JPEG"


def _read_palette(picture, dataset):
    channels = []
    for colour in ("Red", "Green", "Blue"):
        descriptor = dataset.numbers(f"{colour}PaletteColorLookupTableDescriptor")
        data = dataset.value(f"{colour}PaletteColorLookupTableData")
        if len(descriptor) != 3 or not data:
            raise Malformed("the palette is incomplete")
        count, first, picture.palette_bits = descriptor
        count = count or 2**16
        entries = np.frombuffer(data, "<u2" if len(data) == 2 * count else "u1").astype(np.int64)
        if len(entries) < count:
            raise Malformed("the palette is too short")
        indices = np.clip(np.arange(2**picture.stored) - first, 0, count - 1)
        channels.append(entries[indices] * (257 if picture.palette_bits == 8 else 1))
    picture.palette = np.stack(channels, axis=-1)
