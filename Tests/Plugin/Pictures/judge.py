"""Whether what the plugin made of a file is right. Nothing here relies on GDCM."""

import io
import warnings

import numpy as np
import pydicom

import attributes
import likeness
import reader
import tools
from dataset import Malformed
from picture import read_picture

OVERLAY_BIT_POSITION, OVERLAY_DATA = 0x60000102, 0x60003000


class Judge:
    """Of one source file. Each judgement is a list of faults in words, empty when all is right."""

    def __init__(self, data):
        self.data = data
        self.file = self.picture = self._why_unreadable = None
        try:
            self.file = reader.read(data)
            self.picture = read_picture(self.file.dataset, self.file.syntax)
        except Malformed as error:
            self._why_unreadable = f"success on a source without a readable picture: {error}"

    def count_frames(self):
        return len(self.picture.values) if self.picture else 0

    def judge_frame(self, index, image):
        if index >= self.count_frames():
            return [self._why_unreadable or f"there is no frame {index}"]
        readings = self.picture.readings
        return min((list(likeness.compare_decoded(p, index, image)) for p in readings), key=len)

    def judge_files(self, results):
        """From files by the syntax that was asked for, to their faults by syntax."""
        faults = {syntax: self._judge_file(syntax, data) for syntax, data in results.items()}
        sound = {s: data for s, data in results.items() if not faults[s] and data != self.data}
        for syntax, lines in zip(sound, tools.complaints(list(sound.values()))):
            if lines:
                lines = lines - tools.complaints([self.data])[0]
            faults[syntax] = [f"DCMTK says {line}" for line in sorted(lines)]
        return faults

    def _judge_file(self, syntax, data):
        faults = []
        try:
            if data == self.data and reader.read_syntax(data) == syntax:
                return []
            if not self.picture:
                return [self._why_unreadable]
            if len(data) % 2:
                faults.append("the file has an odd length")
            for fault in self._compare(syntax, reader.read(data)):
                faults.append(fault)
        except Malformed as error:
            faults.append(f"unreadable: {error}")
        return faults or list(_read_with_pydicom(data))

    def _compare(self, syntax, result):
        source = self.file
        if result.syntax != syntax:
            yield f"the syntax is {result.syntax.name}"
        if syntax.codec and isinstance(result.dataset.value("PixelData"), bytes):
            yield "the pixel data is uncompressed"
        yield from result.flaws - (source.flaws & {reader.ODD_LENGTH})
        yield from attributes.compare_elements(source.dataset, result.dataset)
        yield from attributes.compare_identity(source, result)

        picture = read_picture(result.dataset, result.syntax)
        yield from _compare_pictures(self.picture, picture)
        yield from attributes.compare_lossy_marks(
            source.dataset, result.dataset,
            required=self.picture.lossy or picture.lossy,
            allowed=source.syntax.lossy or syntax.lossy or self.picture.subsampled,
        )

        if OVERLAY_BIT_POSITION in source.dataset and OVERLAY_DATA not in source.dataset:
            bit = 1 << int.from_bytes(source.dataset[OVERLAY_BIT_POSITION].value, "little")
            if not np.array_equal(self.picture.unused_bits & bit, picture.unused_bits & bit):
                yield "the overlay in the unused bits of the pixels is lost"

        icons = (file.dataset.value("IconImageSequence") or [] for file in (source, result))
        for before, after in zip(*icons):
            faults = _compare_icons(before, source.syntax, after, result.syntax)
            yield from (f"icon: {fault}" for fault in faults)


def _compare_pictures(source, result):
    faults = [list(likeness.compare_transcoded(p, result)) for p in source.readings]
    return result.flaws + min(faults, key=len)


def _compare_icons(source, source_syntax, result, result_syntax):
    try:
        return _compare_pictures(
            read_picture(source, source_syntax), read_picture(result, result_syntax)
        )
    except Malformed as error:
        return [f"unreadable: {error}"]


def _read_with_pydicom(data):
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            pydicom.dcmread(io.BytesIO(data))
    except Exception as error:
        yield f"pydicom says {error}"
