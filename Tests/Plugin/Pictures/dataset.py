"""DICOM data sets, with values that do not depend on the transfer syntax they came in.

pydicom repairs what it reads and respells what it writes. A judge must see the bytes as they are.
"""

import struct
from typing import NamedTuple, Union

import numpy as np
from pydicom.datadict import dictionary_VR, keyword_for_tag, tag_for_keyword

ITEM = 0xFFFEE000
ITEM_END = 0xFFFEE00D
SEQUENCE_END = 0xFFFEE0DD
UNDEFINED_LENGTH = 0xFFFFFFFF
PIXEL_DATA = 0x7FE00010

TEXT_VRS = set("AE AS CS DA DS DT IS LO LT PN SH ST TM UC UI UR UT".split())
LONG_VRS = set("OB OD OF OL OV OW SQ SV UC UN UR UT UV".split())
# The binary VRs, each with the `struct` format of the unit that big endian reverses.
BINARY_VRS = dict(
    AT="H", FD="d", FL="f", OB="B", OD="d", OF="f", OL="I", OV="Q", OW="H",
    SL="i", SS="h", SV="q", UL="I", UN="B", US="H", UV="Q",
)


class Malformed(Exception):
    """A file, or a piece of one, that cannot be read."""


class Fragments(NamedTuple):
    """Encapsulated pixel data."""

    offset_table: bytes
    items: list


class Element(NamedTuple):
    vr: str  # Empty when the file does not tell.
    value: Union[bytes, list, Fragments]  # Little-endian bytes, or the data sets of a sequence.


def make_element(vr, value):
    """An element from bytes, items or fragments, from a text, or from one or several numbers."""
    if isinstance(value, (bytes, list, Fragments)):
        return Element(vr, value)
    if vr in TEXT_VRS:
        text = str(value).encode("latin-1")
        return Element(vr, text + (b"\0" if vr == "UI" else b" ") * (len(text) % 2))
    numbers = value if isinstance(value, tuple) else (value,)
    return Element(vr, struct.pack(f"<{len(numbers)}{BINARY_VRS[vr]}", *numbers))


def swap_bytes(vr, value):
    """Turns a little-endian value into a big-endian one, and back."""
    size = struct.calcsize(BINARY_VRS.get(vr, "B"))
    if len(value) % size:
        raise Malformed(f"a value of {len(value)} bytes with the VR {vr}")
    return np.frombuffer(value, f"u{size}").byteswap().tobytes()


def standard_vrs(tag):
    """The VRs that the standard gives a tag; none for a private or unknown one."""
    try:
        return dictionary_VR(tag).split(" or ")
    except KeyError:
        return []


def tag_name(tag):
    return keyword_for_tag(tag) or f"({tag >> 16:04x},{tag & 0xFFFF:04x})"


class DataSet(dict):
    """Elements by tag. The accessors take the standard's keywords."""

    @classmethod
    def of(cls, **values):
        return cls().put(**values)

    def put(self, **values):
        for keyword, value in values.items():
            tag = tag_for_keyword(keyword)
            self[tag] = make_element(standard_vrs(tag)[0], value)
        return self

    def remove(self, keyword):
        del self[tag_for_keyword(keyword)]

    def value(self, keyword):
        element = self.get(tag_for_keyword(keyword))
        return element.value if element else None

    def text(self, keyword):
        return (self.value(keyword) or b"").decode("latin-1").strip(" \0")

    def numbers(self, keyword, dtype="<u2"):
        return np.frombuffer(self.value(keyword) or b"", dtype).tolist()

    def number(self, keyword):
        return next(iter(self.numbers(keyword)), None)
