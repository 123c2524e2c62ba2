"""Compressed frames into fragments, and back."""

import itertools

import numpy as np

import streams
import syntaxes
from dataset import Fragments, Malformed
from writer import pad

ITEM_HEADER_SIZE = 8


def encapsulate(frames, pieces=1, offset_table=False):
    groups = [_split(pad(frame), pieces) for frame in frames]
    table = np.array(_offsets(groups) if offset_table else [], "<u4").tobytes()
    return Fragments(table, [fragment for group in groups for fragment in group])


def extended_offset_table(fragments):
    """The attributes for pixel data with one fragment a frame."""
    return dict(
        ExtendedOffsetTable=tuple(_offsets([item] for item in fragments.items)),
        ExtendedOffsetTableLengths=tuple(map(len, fragments.items)),
    )


def read_frames(dataset, syntax):
    """The stream of each frame. Raises Malformed, also if an offset table points elsewhere."""
    fragments = dataset.value("PixelData")
    if not fragments.items:
        raise Malformed("encapsulated pixel data without a fragment")
    groups = []
    for fragment in fragments.items:
        if not groups or syntax == syntaxes.RLE or streams.begins_frame(fragment):
            groups.append([])
        groups[-1].append(fragment)
    frames = [b"".join(group) for group in groups]

    basic = np.frombuffer(fragments.offset_table, "<u4").tolist()
    extended = dataset.numbers("ExtendedOffsetTable", "<u8")
    if any(table and table != _offsets(groups) for table in (basic, extended)):
        raise Malformed("an offset table does not point at the frames")
    lengths = [n + n % 2 for n in dataset.numbers("ExtendedOffsetTableLengths", "<u8")]
    if lengths != ([len(frame) for frame in frames] if extended else []) or (basic and extended):
        raise Malformed("the extended offset table does not describe the frames")
    return frames


def _split(frame, pieces):
    size = (len(frame) // pieces + 2) // 2 * 2
    return [frame[start : start + size] for start in range(0, len(frame), size)]


def _offsets(groups):
    sizes = [sum(ITEM_HEADER_SIZE + len(fragment) for fragment in group) for group in groups]
    return list(itertools.accumulate([0] + sizes[:-1]))
