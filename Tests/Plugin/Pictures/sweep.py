"""Decodes generated images of every kind, and transcodes them into every syntax.

Fails on a wrong result, on an incident, on the refusal of an ordinary image, and on a call that
holds more memory than its budget (trial.py). A source is named
PIXELS.SYNTAX.COLUMNSxROWSxFRAMES.CONTENT[.LAYOUT].EXTRA.LENGTHS; see cases.py.

With --large, the sources are as large as radiographs: the judge then needs some gigabytes for each
job at 128 MiB.
"""

import sys

import numpy as np

import cases
import command_line
from generator import generate
from judge import Judge
from report import report
from trial import run_trial


def try_case(options, case):
    data, values = generate(case)
    judge = Judge(data)
    if not judge.picture or not (case.syntax.lossy or np.array_equal(judge.picture.values, values)):
        raise AssertionError(f"The independent tools do not read {case.name} back")
    return run_trial(options, case.name, judge, cases.required_calls(case))


def main():
    parser = command_line.make_parser(__doc__)
    command_line.add_selection(parser)
    parser.add_argument("--rounds", type=int, default=2, help="cases for each pixels and syntax")
    parser.add_argument("--full", action="store_true", help="times all sizes, frames and contents")
    parser.add_argument(
        "--large", type=int, nargs="+", metavar="MIB", choices=cases.LARGE_MEBIBYTES,
        help="instead, images of these sizes into every target",
    )
    options = parser.parse_args()

    if options.large:
        chosen = cases.choose_large(options.large)
    elif options.full:
        chosen = cases.choose(crossed=("size", "frames", "content"))
    else:
        chosen = cases.choose(options.rounds)
    trials = command_line.in_parallel(options, try_case, command_line.select(options, chosen))
    outcomes = [outcome for trial in trials for outcome in trial]
    return report(options, outcomes, group_of=lambda name: name.partition(".")[0])


if __name__ == "__main__":
    sys.exit(not main())
