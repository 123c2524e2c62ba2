"""Writes data sets as DICOM files."""

import struct
import zlib

import syntaxes
from dataset import (
    ITEM, ITEM_END, LONG_VRS, SEQUENCE_END, UNDEFINED_LENGTH, DataSet, Fragments, swap_bytes,
)

UID_ROOT = "2.25.1234567890"


def write(dataset, syntax, undefined_lengths=False, **meta_values):
    """`meta_values` replace those of the meta information that follow from the data set."""
    meta = DataSet.of(
        FileMetaInformationVersion=b"\0\1",
        MediaStorageSOPClassUID=dataset.text("SOPClassUID") or f"{UID_ROOT}.1",
        MediaStorageSOPInstanceUID=dataset.text("SOPInstanceUID") or f"{UID_ROOT}.2",
        TransferSyntaxUID=syntax.uid,
        ImplementationClassUID=UID_ROOT,
    ).put(**meta_values)
    meta_writer = _Writer(syntaxes.EXPLICIT)
    meta.put(FileMetaInformationGroupLength=len(meta_writer.dataset(meta)))

    body = _Writer(syntax, undefined_lengths).dataset(dataset)
    if syntax == syntaxes.DEFLATED:
        deflater = zlib.compressobj(wbits=-zlib.MAX_WBITS)
        body = pad(deflater.compress(body) + deflater.flush())
    return bytes(128) + b"DICM" + meta_writer.dataset(meta) + body


def pad(value):
    return value + bytes(len(value) % 2)


class _Writer:
    def __init__(self, syntax, undefined_lengths=False):
        self.explicit = syntax != syntaxes.IMPLICIT
        self.order = ">" if syntax == syntaxes.BIG_ENDIAN else "<"
        self.undefined_lengths = undefined_lengths

    def dataset(self, dataset):
        return b"".join(self.element(tag, *dataset[tag]) for tag in sorted(dataset))

    def element(self, tag, vr, value):
        if isinstance(value, Fragments):
            items = b"".join(self.frame(ITEM, "", v) for v in [value.offset_table, *value.items])
            return self.frame(tag, "OB", items, SEQUENCE_END)
        if isinstance(value, list):
            item_end, end = (ITEM_END, SEQUENCE_END) if self.undefined_lengths else (None, None)
            items = b"".join(self.frame(ITEM, "", self.dataset(item), item_end) for item in value)
            return self.frame(tag, "SQ", items, end)
        return self.frame(tag, vr, swap_bytes(vr, value) if self.order == ">" else value)

    def frame(self, tag, vr, value, delimiter=None):
        """The value behind its header. With a delimiter, its length is undefined."""
        header = struct.pack(self.order + "HH", tag >> 16, tag & 0xFFFF)
        layout = "I"
        if vr and self.explicit:
            header += vr.encode()
            layout = "2xI" if vr in LONG_VRS else "H"
        header += struct.pack(self.order + layout, UNDEFINED_LENGTH if delimiter else len(value))
        return header + value + (self.frame(delimiter, "", b"") if delimiter else b"")
