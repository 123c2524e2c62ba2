"""Makes the pixel data of a case, with the attributes that describe it."""

import numpy as np

import charls
import encapsulation
import syntaxes
import tools
import writer
from cases import MONOCHROME2
from dataset import PIXEL_DATA, DataSet, Element, make_element, swap_bytes

JPEG_PROCESSES = {
    syntaxes.JPEG_BASELINE: "+eb",
    syntaxes.JPEG_EXTENDED: "+ee",
    syntaxes.JPEG_SPECTRAL: "+es",
    syntaxes.JPEG_PROGRESSIVE: "+ep",
    syntaxes.JPEG_LOSSLESS: "+el",
    syntaxes.JPEG_LOSSLESS_SV1: "+e1",
}
LOSSY_JPEG_COLOURS = {"RGB": ["+cr"], "YBR_FULL": ["+cy", "+s4"], "YBR_FULL_422": ["+cy", "+s2"]}
RED_PALETTE_DESCRIPTOR, RED_PALETTE_DATA = 0x00281101, 0x00281201


def make_values(case, random):
    """By frame, row, column and sample. No two frames or samples are alike."""
    pixels = case.pixels
    shape = (case.frames, case.size.rows, case.size.columns, pixels.samples)
    if case.content == "anatomy":
        return _make_anatomy(shape, pixels, random)
    if case.content == "noise":
        values = random.integers(2**pixels.stored, size=shape)
    else:
        frame, row, column, sample = np.indices(shape)
        wave = np.sin(column / (7 + 2 * sample) + row / 11 + 1.3 * frame + 2.1 * sample - 0.4)
        values = np.rint((wave + 1) / 2 * (2**pixels.stored - 1)).astype(np.int64)
    if pixels.photometric == "YBR_FULL_422" and not case.syntax.codec:
        values[:, :, 1::2, 1:] = values[:, :, ::2, 1:]
    return values - (pixels.signed << (pixels.stored - 1))


def _make_anatomy(shape, pixels, random):
    """A body that fades toward its edges, with bones across it and the noise of a detector.

    In the type of the words, and made a band at a time: these images are large.
    """
    frames, rows, columns, samples = shape
    values = np.empty(shape, f"u{max(1, pixels.allocated // 8)}")
    top, across = 2**pixels.stored - 1, np.linspace(-1, 1, columns, dtype=np.float32)
    tints = np.array([1, 0.8, 0.6][:samples], np.float32)
    for frame, start in np.ndindex(frames, -(-rows // 256)):
        down = np.linspace(-1, 1, rows, dtype=np.float32)[start * 256 : (start + 1) * 256, None]
        body = np.sqrt(np.clip(1 - (across / 0.8) ** 2 - (down / 0.95) ** 2, 0, 1))
        bones = 0.2 * np.cos(down * (30 + frame)) ** 8 * (np.abs(across) < 0.6)
        band = (0.1 + 0.6 * body + bones)[..., None] * tints
        band += random.normal(0, 0.01, band.shape).astype(np.float32)
        values[frame, start * 256 : (start + 1) * 256] = np.clip(band * top, 0, top)
    return values


def make_image(case, values, random):
    pixels = case.pixels
    image = DataSet.of(
        Rows=case.size.rows,
        Columns=case.size.columns,
        SamplesPerPixel=pixels.samples,
        PhotometricInterpretation=pixels.photometric,
        BitsAllocated=pixels.allocated,
        BitsStored=pixels.stored,
        HighBit=pixels.stored + pixels.shift - 1,
        PixelRepresentation=int(pixels.signed),
    )
    if pixels.samples > 1:
        image.put(PlanarConfiguration=int(pixels.planar))
    if case.frames > 1:
        image.put(NumberOfFrames=case.frames)
    if pixels.palette:
        image.update(_make_palette(pixels.palette, random))

    words = values << pixels.shift
    if pixels.stray:
        used = (2**pixels.stored - 1) << pixels.shift
        words = words & used | random.integers(2**pixels.allocated, size=words.shape) & ~used
    words = words.astype(f"<u{max(1, pixels.allocated // 8)}")

    if not case.syntax.codec:
        image[PIXEL_DATA] = _pack(case, words)
        return image
    pieces = 3 if case.layout.startswith("split") else 1
    fragments = encapsulation.encapsulate(
        _compress(case, words, random), pieces, offset_table=case.layout.endswith("table")
    )
    if case.layout.endswith("extended"):
        image.put(**encapsulation.extended_offset_table(fragments))
    return image.put(PixelData=fragments)


def _make_palette(palette, random):
    for channel in range(3):
        entries = random.integers(0, 2**palette.bits, palette.entries, f"u{palette.bits // 8}")
        descriptor = (palette.entries % 2**16, palette.first, palette.bits)
        yield RED_PALETTE_DESCRIPTOR + channel, make_element("US", descriptor)
        yield RED_PALETTE_DATA + channel, Element("OW", writer.pad(entries.tobytes()))


def _pack(case, words):
    pixels = case.pixels
    if pixels.allocated == 1:
        words = np.packbits(words, bitorder="little")
    elif pixels.photometric == "YBR_FULL_422":
        words = words.reshape(-1, 6)[:, [0, 3, 1, 2]]
    elif pixels.planar:
        words = words.transpose(0, 3, 1, 2)
    data = writer.pad(words.tobytes())
    if pixels.allocated == 32 and case.syntax == syntaxes.BIG_ENDIAN:
        data = swap_bytes("OW", swap_bytes("OL", data))
    # Bytes may come as OB or as OW, which big endian swaps in pairs.
    return Element("OB" if pixels.allocated <= 8 and case.lengths == "defined" else "OW", data)


def _compress(case, words, random):
    pixels, syntax = case.pixels, case.syntax
    if syntax.codec == "jpeg-2000":
        transformed = pixels.photometric in ("YBR_RCT", "YBR_ICT")
        options = ["-mct", str(int(transformed))]
        options += ["-I"] * (syntax.lossy and pixels.photometric != "YBR_RCT")
        frames = words.view(f"i{words.itemsize}") if pixels.signed else words
        precision = pixels.stored
        if case.extra == "wide-stream":
            # At a fifth of its size, the coding error goes past the brightest samples.
            precision, options = pixels.allocated, [*options, "-r", "5"]
        return [tools.encode_jpeg_2000(options, frame, precision) for frame in frames]

    # Some encoders code whole words, others only the stored bits.
    whole_words = pixels.stray or (not syntax.lossy and random.random() < 0.5)
    stored_bits = words & words.dtype.type(2**pixels.stored - 1)
    if syntax.codec == "jpeg-ls":
        whole_words = whole_words or pixels.stored < 8  # DCMTK misreads narrower streams.
        frames = words if whole_words else stored_bits
        precision = pixels.allocated if whole_words else pixels.stored
        interleave = charls.PLANES if pixels.planar else int(random.integers(3))
        return [charls.encode(frame, precision, 2 * syntax.lossy, interleave) for frame in frames]

    command = ["dcmcrle"] if syntax == syntaxes.RLE else ["dcmcjpeg", JPEG_PROCESSES[syntax]]
    if syntax.lossy:
        command += ["+sr", *LOSSY_JPEG_COLOURS.get(pixels.photometric, [])]
        return tools.encode_with_dcmtk(command, words, pixels.stored, "RGB")
    # Twelve is the only number of bits short of a word that DCMTK leaves unscaled.
    if syntax.codec == "jpeg" and not whole_words and (pixels.stored, pixels.samples) == (12, 1):
        return tools.encode_with_dcmtk([*command, "+pl", "+sr"], stored_bits, 12, MONOCHROME2)
    return tools.encode_with_dcmtk(command, words, pixels.allocated, pixels.photometric)
