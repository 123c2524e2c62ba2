"""What the programs of this folder share: their options, their workers and the files they keep."""

import argparse
import concurrent.futures
import functools
import os
import re
from pathlib import Path

import pydicom

from driver import Driver

SAMPLES = Path(pydicom.__file__).parent / "data" / "test_files"


def make_parser(description):
    parser = argparse.ArgumentParser(
        description=description, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("build", type=Path, help="the build folder, such as build/release")
    parser.add_argument("--samples", type=Path, default=SAMPLES, help="pydicom's sample files")
    parser.add_argument("--keep", type=Path, metavar="FOLDER", help="for the files that fail")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument(
        "--unbudgeted", action="store_true",
        help="judge no call by the memory it holds, as a sanitizer's allocator would spoil it",
    )
    return parser


def add_selection(parser):
    parser.add_argument("--only", default="", metavar="REGEX", help="the sources to try, by name")
    parser.add_argument("--every", type=int, default=1, metavar="N", help="only each Nth source")
    parser.add_argument("--keep-all", action="store_true", help="keep right files too")
    parser.add_argument("--table", action="store_true", help="show what works for which sources")
    parser.add_argument("--memory", action="store_true", help="show the memory that each call held")
    parser.add_argument("--all-failures", action="store_true", help="not just a few of each kind")


def select(options, sources):
    return [source for source in sources if re.search(options.only, source.name)][:: options.every]


def make_driver(options):
    return Driver(options.build / "Tests" / "Host" / "PluginDriver")


def in_parallel(options, function, items):
    """Yields `function(options, item)` for each item, in order."""
    with concurrent.futures.ProcessPoolExecutor(options.jobs) as pool:
        yield from pool.map(functools.partial(function, options), items)


def keep(options, name, data):
    if options.keep:
        options.keep.mkdir(parents=True, exist_ok=True)
        (options.keep / name).write_bytes(data)
