"""Prints the outcomes of trials."""

import collections
import re

import trial

EXAMPLES = 3
# What differs between failures of one kind: values, positions and numbers.
PARTICULARS = r"\bb'[^']*'?|\((\d+, )+\d+\)|(?<![\w(,])-?\d+(\.\d+)?"


def report(options, outcomes, group_of):
    """`group_of` gives the row of the table for a source's name. Returns whether all is well."""
    failures = [outcome for outcome in outcomes if outcome.failed]
    _print_failures(failures, None if options.all_failures else EXAMPLES)
    if options.table:
        _print_table(outcomes, group_of)
    if options.memory:
        _print_memory(outcomes)

    print(f"{len({outcome.source for outcome in outcomes})} sources")
    for title, decodes in (("decodes", True), ("transcodes", False)):
        verdicts = (o.verdict for o in outcomes if (o.call == trial.DECODE) == decodes)
        counts = collections.Counter(verdicts)
        details = ", ".join(f"{counts[verdict]} {verdict}" for verdict in trial.VERDICTS)
        print(f"{counts.total()} {title}: {details}")
    return bool(outcomes) and not failures


def _print_failures(failures, examples):
    kinds = collections.defaultdict(list)
    for outcome in failures:
        reason = (outcome.faults or [" / ".join(outcome.log[-2:])])[0]
        if outcome.verdict != trial.FATAL:
            reason = re.sub(PARTICULARS, "#", reason)
        kinds[outcome.verdict, reason].append(outcome)

    for (verdict, reason), alike in sorted(kinds.items()):
        calls = collections.Counter(outcome.call for outcome in alike)
        print(f"{len(alike)} {verdict}: {reason}")
        print("  in", ", ".join(f"{call} ({count})" for call, count in calls.items()))
        for outcome in alike[:: max(1, len(alike) // (examples or len(alike)))][:examples]:
            print(f"  {outcome.source} -> {outcome.call}")
            for line in outcome.faults + [f"| {record}" for record in outcome.log]:
                print(f"      {line}")
        print()


def _print_table(outcomes, group_of):
    rows = collections.defaultdict(lambda: collections.defaultdict(list))
    for outcome in outcomes:
        rows[group_of(outcome.source)][outcome.call].append(outcome)

    width = max(map(len, rows), default=0)
    print(" " * width, *(f"{call:>8}" for call in trial.CALLS))
    for group, cells in rows.items():
        print(f"{group:{width}}", *(f"{_summarize(cells[call]):>8}" for call in trial.CALLS))
    print("yes: all right; -: all refused; 3/8: three of eight right; !: some fail\n")


def _print_memory(outcomes):
    """Held: beyond the memory of the process and of the file before the call."""
    width = max((len(outcome.source) for outcome in outcomes), default=0)
    print(f"{'source':{width}} {'call':>8} {'MiB in':>8} {'out':>8} {'held':>8} {'budget':>7}")
    for outcome in (outcome for outcome in outcomes if outcome.memory):
        size, kept, held, work = outcome.memory
        share = held / trial.budget(size, kept, work)
        figures = (f"{count / 2**20:8.1f}" for count in (size, kept, held))
        print(f"{outcome.source:{width}} {outcome.call:>8}", *figures, f"{share:7.2f}", end="")
        print(f"  {outcome.verdict}" * (outcome.verdict != trial.RIGHT))
    print("out: the file handed back, or all frames decoded; budget: the share of it held\n")


def _summarize(outcomes):
    right = sum(outcome.verdict == trial.RIGHT for outcome in outcomes)
    text = {0: "-", len(outcomes): "yes"}.get(right, f"{right}/{len(outcomes)}")
    return "!" * any(outcome.failed for outcome in outcomes) + text
