"""Checks that no answer depends on the calls before it.

Each sample file is decoded and transcoded by a plugin that has seen nothing else. Then the same
calls are made in random order, mixed with those of other samples.
"""

import hashlib
import random
import sys

import command_line
import reader
import syntaxes
from dataset import Malformed

# Frame numbers to decode, and syntaxes to transcode into.
CALLS = [0, 1, *syntaxes.TARGETS]
SAMPLES_A_PROCESS = 12


def fingerprint(driver, path, call):
    data = path.read_bytes()
    answer = driver.decode(data, call) if isinstance(call, int) else driver.transcode(data, call)
    if not answer.succeeded:
        return answer.incident or "refused"
    if isinstance(call, int):
        image = answer.payload
        content = repr((image.shape, image.dtype)).encode() + image.tobytes()
    else:
        content = _without_new_uid(answer.payload) if call.lossy else answer.payload
    return hashlib.sha1(content).hexdigest()


def _without_new_uid(data):
    try:
        dataset = reader.read(data).dataset
    except Malformed:
        return data
    dataset.pop(0x00080000, None)  # The length of the UID's group.
    return repr(dataset.put(SOPInstanceUID="")).encode()


def ask(options, calls):
    driver = command_line.make_driver(options)
    answers = {(path, call): fingerprint(driver, path, call) for path, call in calls}
    driver.stop()
    return answers


def find_differences(options, paths):
    alone = {}
    for path in paths:
        alone |= ask(options, [(path, call) for call in CALLS])
    mixed = ask(options, random.Random(0).sample(list(alone), len(alone)))
    return [
        f"{path.name}, {getattr(call, 'name', call)}: {alone[path, call]} alone, else {answer}"
        for (path, call), answer in mixed.items()
        if answer != alone[path, call]
    ]


def main():
    options = command_line.make_parser(__doc__).parse_args()
    paths = sorted(options.samples.glob("*.dcm"))
    count = -(-len(paths) // SAMPLES_A_PROCESS)
    groups = [paths[start::count] for start in range(count)]
    differences = sum(command_line.in_parallel(options, find_differences, groups), [])
    print(*differences, f"{len(differences)} of {len(paths) * len(CALLS)} answers differ", sep="\n")
    return bool(paths) and not differences


if __name__ == "__main__":
    sys.exit(not main())
