"""A strict reader of DICOM files."""

import struct
import zlib
from typing import NamedTuple

import syntaxes
from dataset import (
    BINARY_VRS, ITEM, ITEM_END, LONG_VRS, PIXEL_DATA, SEQUENCE_END, TEXT_VRS, UNDEFINED_LENGTH,
    DataSet, Element, Fragments, Malformed, standard_vrs, swap_bytes, tag_name,
)

VRS = TEXT_VRS | set(BINARY_VRS) | {"SQ"}
ODD_LENGTH = "a length is odd"
ITEM_BYTES = b"\xfe\xff\x00\xe0"


class Place(NamedTuple):
    """Where an element, an item or a fragment lies. What is nested has places of its own."""

    tag: int  # PIXEL_DATA for a fragment.
    header: range
    value: range


class File(NamedTuple):
    meta: DataSet
    dataset: DataSet
    syntax: syntaxes.Syntax
    flaws: set  # Breaches of the standard that leave no doubt about the content.
    places: list


class Encoding(NamedTuple):
    explicit: bool
    order: str = "<"


def read(data):
    """Raises Malformed."""
    parser = _Parser(data)
    meta = parser.read_meta_information()
    syntax = _look_up_syntax(meta)
    if syntax == syntaxes.DEFLATED:
        parser = _Parser(zlib.decompressobj(-zlib.MAX_WBITS).decompress(parser.peek(len(data))))

    explicit = parser.peek(6)[4:].decode("latin-1") in VRS
    if explicit == (syntax == syntaxes.IMPLICIT):
        parser.flaws.add("the data set is not encoded as its transfer syntax says")
    encoding = Encoding(explicit, ">" if syntax == syntaxes.BIG_ENDIAN else "<")
    dataset = parser.read_dataset(encoding, len(parser.data) - parser.position)
    places = [] if syntax == syntaxes.DEFLATED else parser.places
    return File(meta, dataset, syntax, parser.flaws, places)


def read_syntax(data):
    """Needs nothing but the meta information to be sound. Raises Malformed."""
    return _look_up_syntax(_Parser(data).read_meta_information())


def _look_up_syntax(meta):
    uid = meta.text("TransferSyntaxUID")
    if uid not in syntaxes.BY_UID:
        raise Malformed(f"the transfer syntax is '{uid}'")
    return syntaxes.BY_UID[uid]


class _Parser:
    def __init__(self, data):
        self.data = data
        self.position = 0
        self.flaws = set()
        self.places = []

    def peek(self, size):
        return self.data[self.position : self.position + size]

    def take(self, size):
        value = self.peek(size)
        if len(value) < size:
            raise Malformed(f"{size} bytes at offset {self.position} reach past the end")
        self.position += size
        return value

    def unpack(self, layout):
        return struct.unpack(layout, self.take(struct.calcsize(layout)))

    def read_meta_information(self):
        if self.take(132)[128:] != b"DICM":
            raise Malformed("no preamble")
        meta = DataSet()
        while self.peek(2) == b"\2\0":
            self.read_element(meta, Encoding(explicit=True))
        if meta.numbers("FileMetaInformationGroupLength", "<u4") != [self.position - 144]:
            self.flaws.add("the length of the meta information is wrong")
        return meta

    def read_header(self, encoding):
        start = self.position
        group, number = self.unpack(encoding.order + "HH")
        tag, vr, layout = group << 16 | number, "", "I"
        if encoding.explicit and group != 0xFFFE:
            vr = self.take(2).decode("latin-1")
            if vr not in VRS:
                raise Malformed(f"{tag_name(tag)} has the VR {vr!r}")
            layout = "2xI" if vr in LONG_VRS else "H"
        (length,) = self.unpack(encoding.order + layout)
        if length != UNDEFINED_LENGTH and length % 2:
            self.flaws.add(ODD_LENGTH)
        self.places.append(Place(tag, range(start, self.position), range(0)))
        return tag, vr, length

    def read_value(self, tag, length):
        span = range(self.position, self.position + length)
        self.places[-1] = self.places[-1]._replace(tag=tag, value=span)
        return self.take(length)

    def each_member(self, encoding, length, delimiter):
        """Yields as long as the container that begins here has another member to read."""
        if length == UNDEFINED_LENGTH:
            ending = struct.pack(encoding.order + "HHI", delimiter >> 16, delimiter & 0xFFFF, 0)
            while self.peek(8) != ending:
                yield
            self.read_header(encoding)
        else:
            end = self.position + length
            while self.position < end:
                yield
            if self.position != end:
                raise Malformed(f"a value reaches past its container's end at offset {end}")

    def read_dataset(self, encoding, length):
        dataset = DataSet()
        for _ in self.each_member(encoding, length, ITEM_END):
            self.read_element(dataset, encoding)
        return dataset

    def each_item_length(self, encoding, length):
        for _ in self.each_member(encoding, length, SEQUENCE_END):
            tag, _, item_length = self.read_header(encoding)
            if tag != ITEM:
                raise Malformed(f"{tag_name(tag)} where an item belongs")
            yield item_length

    def read_element(self, dataset, encoding):
        tag, vr, length = self.read_header(encoding)
        if tag >> 16 == 0xFFFE or tag <= next(reversed(dataset), -1):
            raise Malformed(f"{tag_name(tag)} is out of place")

        if tag == PIXEL_DATA and length == UNDEFINED_LENGTH:
            items = [self.read_value(tag, size) for size in self.each_item_length(encoding, length)]
            if not items:
                raise Malformed("encapsulated pixel data without an offset table")
            value = Fragments(items[0], items[1:])
        elif vr == "SQ" or (vr in ("", "UN") and self.begins_sequence(tag, length)):
            inner = encoding if vr == "SQ" else Encoding(explicit=False)
            value = [self.read_dataset(inner, n) for n in self.each_item_length(inner, length)]
        else:
            value = self.read_value(tag, length)
            if encoding.order == ">":
                value = swap_bytes(vr, value)
        dataset[tag] = Element(vr, value)

    def begins_sequence(self, tag, length):
        has_item = length >= 8 and self.peek(4) == ITEM_BYTES
        return length == UNDEFINED_LENGTH or (has_item and standard_vrs(tag) in ([], ["SQ"]))
