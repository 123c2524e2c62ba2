"""Gives damaged copies of the sample files and of the sweep's files to both callbacks.

Fails on a death, a hang, a leak, or more than 1 GiB. The copy SEED-NUMBER is the same in each run.
"""

import collections
import random
import re
import sys
from typing import NamedTuple

import cases
import command_line
import damage
import generator
import syntaxes

# So many copies share a process, and are made from these many originals.
BATCH, ORIGINALS = 100, 10
EXAMPLES, KEPT = 3, 20
CASES = cases.choose(rounds=2)


class Copy(NamedTuple):
    name: str
    history: str
    data: bytes
    frame: int
    target: syntaxes.Syntax


class Finding(NamedTuple):
    site: str
    call: str
    copy: Copy


def make_copies(options, start):
    chooser = random.Random(f"{options.seed} {start}")
    samples = sorted(options.samples.glob("*.dcm"))
    originals = []
    while len(originals) < ORIGINALS:
        path, case = chooser.choice(samples), chooser.choice(CASES)
        originals += [(path.name, path.read_bytes()), (case.name, generator.generate(case)[0])]
    regions = [damage.find_regions(data) for _, data in originals]

    for number in range(start, min(start + BATCH, options.count)):
        name, data = originals[number % ORIGINALS]
        data, history = damage.damage(data, regions[number % ORIGINALS], chooser)
        frame, target = chooser.choice((0, 0, 0, 1)), chooser.choice(syntaxes.TARGETS)
        yield Copy(f"{options.seed}-{number}", f"{name}, {history}", data, frame, target)


def try_copies(options, copies):
    """In one process. Returns the findings and the number of calls that succeeded."""
    driver, findings, successes = command_line.make_driver(options), [], 0
    for copy in copies:
        answers = {
            f"decode frame {copy.frame}": driver.decode(copy.data, copy.frame),
            f"transcode to {copy.target.name}": driver.transcode(copy.data, copy.target),
        }
        successes += sum(answer.succeeded for answer in answers.values())
        findings += [Finding(a.incident, call, copy) for call, a in answers.items() if a.incident]

    if incident := driver.stop():
        # What shows only at exit does not tell its file, so search the halves.
        halves = [copies[::2], copies[1::2]] if len(copies) > 1 else []
        culprits = [f for half in halves for f in try_copies(options, half)[0] if f.call == "exit"]
        findings += culprits or [Finding(incident, "exit", copies[-1])]
    return findings, successes


def try_batch(options, start):
    return try_copies(options, list(make_copies(options, start)))


def main():
    parser = command_line.make_parser(__doc__)
    parser.add_argument("--count", type=int, default=100_000)
    parser.add_argument("--seed", default="1")
    options = parser.parse_args()

    sites, successes = collections.defaultdict(list), 0
    batches = command_line.in_parallel(options, try_batch, range(0, options.count, BATCH))
    for done, (findings, count) in enumerate(batches, 1):
        successes += count
        for finding in findings:
            alike = sites[re.sub(r"0x[0-9a-f]{9,}", "0x...", finding.site)]
            if len(alike) < KEPT:
                command_line.keep(options, f"{finding.copy.name}.dcm", finding.copy.data)
            alike.append(finding._replace(copy=finding.copy._replace(data=None)))
        if done % 100 == 0:
            print(f"{done * BATCH} copies, {len(sites)} sites", file=sys.stderr)

    for site, findings in sorted(sites.items(), key=lambda item: -len(item[1])):
        print(f"{len(findings)} {site}")
        for _, call, copy in findings[:EXAMPLES]:
            print(f"    {copy.name}.dcm, {call}: {copy.history}")
    fatal = {finding.copy.name for findings in sites.values() for finding in findings}
    print(
        f"{options.count} damaged copies with the seed {options.seed}: {len(fatal)} fatal,"
        f" at {len(sites)} sites; {successes} of {2 * options.count} calls succeeded"
    )
    if sites and options.keep:
        print(f"The first {KEPT} files of each site are in {options.keep}")
    # A plugin that refuses everything has not been tried.
    return not sites and successes > 0


if __name__ == "__main__":
    sys.exit(not main())
