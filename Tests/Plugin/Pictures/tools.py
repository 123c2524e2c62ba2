"""The independent codecs: the command-line tools of DCMTK and OpenJPEG.

Pixels are arrays of words, indexed by frame, row, column and sample. A tool that fails raises
Malformed.
"""

import contextlib
import functools
import os
import subprocess
import tempfile
from pathlib import Path

import numpy as np
from pydicom.datadict import DicomDictionary

import encapsulation
import reader
import streams
import syntaxes
import writer
from dataset import PIXEL_DATA, DataSet, Element, Malformed

DECODERS = {"rle": ["dcmdrle"], "jpeg": ["dcmdjpeg", "+cn"], "jpeg-ls": ["dcmdjpls"]}

# Loading its whole dictionary would be two thirds of the time that a DCMTK tool runs.
SMALL_DICTIONARY = "".join(
    f"({tag >> 16:04X},{tag & 0xFFFF:04X})\t{'px' if tag == PIXEL_DATA else vr}"
    f"\t{keyword}\t1-n\tDICOM\n"
    for tag, (vr, _, _, _, keyword) in DicomDictionary.items()
    if tag == PIXEL_DATA or (tag >> 16 in (0x02, 0x08, 0x28, 0x40) and len(vr) == 2 and keyword)
)


def convert(command, data, dictionary=None):
    """The file that a DCMTK converter makes of another."""
    with _scratch_folder() as folder:
        (folder / "in").write_bytes(data)
        environment = {}
        if dictionary:
            (folder / "dictionary").write_text(dictionary)
            environment["DCMDICTPATH"] = "dictionary"
        _run([*command, "in", "out"], folder, environment)
        return (folder / "out").read_bytes()


def complaints(files):
    """For each file, the warnings and errors of DCMTK's parser."""
    if not files:
        return []
    with _scratch_folder() as folder:
        names = [str(index) for index in range(len(files))]
        for name, data in zip(names, files):
            (folder / name).write_bytes(data)
        result = subprocess.run(["dcmdump", *names], cwd=folder, capture_output=True)
    # CP-246 is the standard's own way to read a private sequence in implicit VR.
    lines = {line for line in result.stderr.decode("latin-1").splitlines() if "CP-246" not in line}
    if lines and len(files) > 1:
        return [complaints([data])[0] for data in files]
    return [lines] * len(files)


def encode_with_dcmtk(command, words, precision, photometric):
    """The stream of each frame."""
    dataset = _describe(words.shape, words.itemsize * 8, precision, photometric)
    dataset[PIXEL_DATA] = Element("OW", writer.pad(words.tobytes()))
    file = reader.read(convert(command, writer.write(dataset, syntaxes.EXPLICIT), SMALL_DICTIONARY))
    return encapsulation.read_frames(file.dataset, file.syntax)


@functools.lru_cache(maxsize=16)
def decode_with_dcmtk(frames, syntax, shape, precision):
    """The components as the streams hold them, upsampled but not converted to RGB."""
    size = next(size for size in (1, 2, 4) if precision <= 8 * size)
    dataset = _describe((len(frames), *shape), 8 * size, precision, "RGB")
    dataset.put(PixelData=encapsulation.encapsulate(frames))
    data = convert(DECODERS[syntax.codec], writer.write(dataset, syntax), SMALL_DICTIONARY)
    decoded = reader.read(data).dataset
    count = len(frames) * np.prod(shape)
    words = np.frombuffer(decoded.value("PixelData"), f"<u{size}", count)
    return arrange(words, shape, planar=decoded.number("PlanarConfiguration"))


def forget():
    """What was decoded for one source serves no other, and may be large."""
    decode_with_dcmtk.cache_clear()
    decode_jpeg_2000.cache_clear()


def encode_jpeg_2000(options, frame, precision):
    """The frame's type tells whether the stream is signed."""
    rows, columns, samples = frame.shape
    sign = "s" if frame.dtype.kind == "i" else "u"
    resolutions = min(6, min(rows, columns).bit_length())
    with _scratch_folder() as folder:
        planes = frame.transpose(2, 0, 1).astype("u1" if precision <= 8 else "<u2")
        (folder / "in.rawl").write_bytes(planes.tobytes())
        layout = f"{columns},{rows},{samples},{precision},{sign}"
        command = ["opj_compress", "-i", "in.rawl", "-o", "out.j2k", "-F", layout]
        _run([*command, "-n", str(resolutions), *options], folder)
        return (folder / "out.j2k").read_bytes()


@functools.lru_cache(maxsize=16)
def decode_jpeg_2000(stream):
    """One frame, with the stream's own colour transformation undone."""
    header = streams.read_header(stream)
    size = next(size for size in (1, 2, 4, 8) if header.precision <= 8 * size)
    dtype = f">{'i' if header.signed else 'u'}{size}"
    name = "in.jp2" if stream.startswith(streams.JP2_START) else "in.j2k"
    with _scratch_folder() as folder:
        (folder / name).write_bytes(stream)
        _run(["opj_decompress", "-i", name, "-o", "out.pgx"], folder)
        planes = [path.read_bytes().partition(b"\n")[2] for path in sorted(folder.glob("*.pgx"))]
    shape = (header.rows, header.columns, header.samples)
    return arrange(np.frombuffer(b"".join(planes), dtype), shape, planar=True)[0]


def arrange(words, shape, planar):
    """Whole frames, from their words in the order of a file."""
    rows, columns, samples = shape
    if planar:
        return words.reshape(-1, samples, rows, columns).transpose(0, 2, 3, 1)
    return words.reshape(-1, rows, columns, samples)


def _describe(shape, allocated, stored, photometric):
    frames, rows, columns, samples = shape
    dataset = DataSet.of(
        SOPClassUID="1.2.840.10008.5.1.4.1.1.7", SOPInstanceUID=f"{writer.UID_ROOT}.3",
        NumberOfFrames=frames, Rows=rows, Columns=columns, SamplesPerPixel=samples,
        BitsAllocated=allocated, BitsStored=stored, HighBit=stored - 1, PixelRepresentation=0,
    )
    if samples == 1:
        return dataset.put(PhotometricInterpretation="MONOCHROME2")
    return dataset.put(PhotometricInterpretation=photometric, PlanarConfiguration=0)


@contextlib.contextmanager
def _scratch_folder():
    with tempfile.TemporaryDirectory(prefix="pictures-") as name:
        yield Path(name)


def _run(command, folder, environment=None):
    result = subprocess.run(
        command, cwd=folder, env=os.environ | (environment or {}), capture_output=True, timeout=300
    )
    if result.returncode != 0 or b"Corrupt JPEG data" in result.stderr:
        lines = (result.stderr or result.stdout).decode("latin-1").strip().splitlines()
        raise Malformed(f"{command[0]} fails: {' / '.join(lines[-3:])}")
