"""Writes the sweep's generated files, one case of each kind of pixels in each syntax, into a folder.

Usage: make_plugin_seeds.py FOLDER
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "Plugin" / "Pictures"))

import cases  # noqa: E402
from generator import generate  # noqa: E402

# Small files let the fuzzer try many more mutations.
LARGEST = 64 * 1024


def main(folder):
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for case in cases.choose():
        data, _ = generate(case)
        if len(data) <= LARGEST:
            (folder / f"{case.name}.dcm").write_bytes(data)


if __name__ == "__main__":
    main(sys.argv[1])
