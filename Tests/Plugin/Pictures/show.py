"""Has the plugin decode and transcode one file, and shows what it did. See scripts/run."""

import argparse
import struct
import sys
import zlib
from pathlib import Path

import numpy as np

import command_line
import reader
import syntaxes
from dataset import Malformed

DEFAULT_FILE = command_line.SAMPLES / "J2K_pixelrep_mismatch.dcm"
ROUTE = "/plugins/gdcm/config"


def to_png(image, inverted):
    """Grey levels are stretched over the picture's range, since few fill their 16 bits."""
    rows, columns, samples = image.shape
    low, high = (image.min(), image.max()) if samples == 1 else (0, np.iinfo(image.dtype).max)
    levels = np.rint(np.interp(image, (low, high), (0, 255))).astype("u1")
    lines = b"".join(b"\0" + row.tobytes() for row in (~levels if inverted else levels))

    def chunk(kind, body):
        checksum = zlib.crc32(kind + body)
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", checksum)

    header = struct.pack(">IIBBxxx", columns, rows, 8, 0 if samples == 1 else 2)
    chunks = chunk(b"IHDR", header), chunk(b"IDAT", zlib.compress(lines)), chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def describe(data):
    """The file's transfer syntax, and whether its lowest value is white."""
    try:
        file = reader.read(data)
    except Malformed:
        return None, False
    return file.syntax, file.dataset.text("PhotometricInterpretation") == "MONOCHROME1"


def require(answer, action):
    if answer.incident or not answer.succeeded:
        reasons = [record.partition(" ")[2] for record in answer.log[1:] or answer.log]
        sys.exit(f"The plugin cannot {action}: {answer.incident or '; '.join(reasons)}")
    return answer


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("build", "results"):
        parser.add_argument(name, type=Path)
    parser.add_argument("file", type=Path, nargs="?", default=DEFAULT_FILE)
    options = parser.parse_args()
    try:
        data = options.file.read_bytes()
    except OSError as error:
        sys.exit(f"Cannot read {options.file}: {error.strerror}")

    source, inverted = describe(data)
    target = syntaxes.JPEG_2000_LOSSLESS if source == syntaxes.EXPLICIT else syntaxes.EXPLICIT
    driver = command_line.make_driver(options)
    decoded = require(driver.decode(data), f"decode {options.file}")
    transcoded = require(driver.transcode(data, target), f"transcode {options.file}")
    route = require(driver.get(ROUTE), f"answer {ROUTE}")
    driver.stop()

    options.results.mkdir(parents=True, exist_ok=True)
    picture_path = options.results / f"{options.file.stem}.png"
    file_path = options.results / f"{options.file.stem}.{target.name}.dcm"
    picture_path.write_bytes(to_png(decoded.payload, inverted))
    file_path.write_bytes(transcoded.payload)

    print("The plugin's log:", *driver.startup_log, *decoded.log, *transcoded.log, sep="\n  ")
    print(f"\nGET {ROUTE}\n{route.payload.decode()}")
    print(f"Source: {options.file}")
    rows, columns, _ = decoded.payload.shape
    print(f"Its first frame, {columns} x {rows}: {picture_path}")
    print(f"Transcoded into {target.uid}: {file_path}")


if __name__ == "__main__":
    main()
