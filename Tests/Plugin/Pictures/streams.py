"""What a JPEG, JPEG-LS or JPEG 2000 stream says about itself."""

import struct
from typing import NamedTuple

import syntaxes
from dataset import Malformed

JPEG_START = b"\xff\xd8\xff"
JPEG_2000_START = b"\xff\x4f\xff\x51"
JP2_START = b"\0\0\0\x0cjP  "

BASELINE, EXTENDED, PROGRESSIVE, LOSSLESS, JPEG_LS = 0xC0, 0xC1, 0xC2, 0xC3, 0xF7
JFIF, ADOBE, START_OF_SCAN = 0xE0, 0xEE, 0xDA
SIZE, CODING_STYLE, START_OF_TILE = 0x51, 0x52, 0x90


class Header(NamedTuple):
    columns: int
    rows: int
    samples: int
    precision: int
    syntaxes: list  # Those that admit the stream, the narrowest first.
    length: int  # Up to the coded pixels.
    colours: str = ""  # "RGB", "YBR", "YBR_RCT" or "YBR_ICT", if the stream tells.
    subsampled: bool = False
    signed: bool = None  # Only JPEG 2000 tells.

    @property
    def lossy(self):
        return self.syntaxes[0].lossy


def begins_frame(fragment):
    return fragment.startswith((JPEG_START, JPEG_2000_START, JP2_START))


def read_header(stream):
    """Raises Malformed."""
    try:
        return _read_jpeg(stream) if stream.startswith(JPEG_START) else _read_jpeg_2000(stream)
    except (struct.error, LookupError, ValueError) as error:
        raise Malformed(f"the header of a stream is unreadable: {error!r}") from error


def _read_segments(stream, position, last_marker):
    segments = {}
    while last_marker not in segments:
        while stream[position + 1] == 0xFF:
            position += 1
        marker, length = struct.unpack_from(">xBH", stream, position)
        segments[marker] = stream[position + 4 : position + 2 + length]
        position += 2 + length
    return segments, position


def _read_jpeg(stream):
    segments, length = _read_segments(stream, 2, START_OF_SCAN)
    (process,) = {BASELINE, EXTENDED, PROGRESSIVE, LOSSLESS, JPEG_LS} & set(segments)
    frame = segments[process]
    precision, rows, columns, samples = struct.unpack_from(">BHHB", frame)
    identifiers, sampling = frame[6::3], frame[7::3]
    parameter, _, point_transform = segments[START_OF_SCAN][-3:]

    if process == JPEG_LS:
        admitted = [syntaxes.JPEG_LS] * (parameter == 0) + [syntaxes.JPEG_LS_NEAR]
    elif process == LOSSLESS and point_transform == 0:
        admitted = [syntaxes.JPEG_LOSSLESS_SV1] * (parameter == 1) + [syntaxes.JPEG_LOSSLESS]
    elif process == PROGRESSIVE:
        admitted = [syntaxes.JPEG_PROGRESSIVE, syntaxes.JPEG_SPECTRAL]
    elif process == BASELINE and precision == 8:
        admitted = [syntaxes.JPEG_BASELINE, syntaxes.JPEG_EXTENDED]
    elif process == EXTENDED and precision in (8, 12):
        admitted = [syntaxes.JPEG_EXTENDED]
    else:
        raise Malformed(f"no syntax admits the JPEG process {process:x} with {precision} bits")

    subsampled = len(set(sampling)) > 1
    colours = ""
    if samples == 3 and ADOBE in segments:
        colours = "YBR" if any(segments[ADOBE][11:12]) else "RGB"
    elif samples == 3 and (JFIF in segments or subsampled):
        colours = "YBR"
    elif identifiers == b"RGB":
        colours = "RGB"
    return Header(columns, rows, samples, precision, admitted, length, colours, subsampled)


def _read_jpeg_2000(stream):
    segments, length = _read_segments(stream, stream.index(JPEG_2000_START) + 2, START_OF_TILE)
    right, bottom, left, top, samples, depth = struct.unpack_from(">2x4I16xHB", segments[SIZE])
    transformed, reversible = struct.unpack_from(">4xB4xB", segments[CODING_STYLE])
    return Header(
        columns=right - left,
        rows=bottom - top,
        samples=samples,
        precision=(depth & 0x7F) + 1,
        syntaxes=[syntaxes.JPEG_2000_LOSSLESS] * reversible + [syntaxes.JPEG_2000],
        length=length,
        colours=("YBR_RCT" if reversible else "YBR_ICT") if transformed else "",
        signed=bool(depth & 0x80),
    )
