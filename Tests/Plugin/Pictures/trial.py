"""One source file through the plugin: every frame decoded, and transcoded into every target."""

from typing import NamedTuple

import command_line
import syntaxes

DECODE = "decode"
CALLS = [DECODE] + [syntax.name for syntax in syntaxes.TARGETS]
RIGHT, REFUSED, WRONGLY_REFUSED, WRONG, FATAL = VERDICTS = (
    "right", "refused", "wrongly refused", "wrong", "fatal"
)


class Outcome(NamedTuple):
    source: str
    call: str
    verdict: str
    faults: list
    log: list

    @property
    def failed(self):
        return self.verdict not in (RIGHT, REFUSED)


def run_trial(options, name, judge, required):
    """`required` names the calls that the plugin may not refuse. Returns an outcome a call."""

    def conclude(call, answer, faults):
        if answer.incident:
            return Outcome(name, call, FATAL, [answer.incident], answer.log)
        if answer.succeeded:
            return Outcome(name, call, WRONG if faults else RIGHT, faults, answer.log)
        return Outcome(name, call, WRONGLY_REFUSED if call in required else REFUSED, [], answer.log)

    # A process for each source, so that one source can be tried alone with the same outcome.
    driver = command_line.make_driver(options)
    outcomes = [conclude(DECODE, *_decode_all_frames(driver, judge))]
    answers = {syntax: driver.transcode(judge.data, syntax) for syntax in syntaxes.TARGETS}
    if incident := driver.stop():
        outcomes.append(Outcome(name, "unload", FATAL, [incident], []))

    files = {syntax: answer.payload for syntax, answer in answers.items() if answer.succeeded}
    faults = judge.judge_files(files)
    for syntax, answer in answers.items():
        outcomes.append(conclude(syntax.name, answer, faults.get(syntax)))
        if answer.succeeded and (options.keep_all or outcomes[-1].failed):
            command_line.keep(options, f"{name}.to-{syntax.name}.dcm", answer.payload)
    if options.keep_all or any(outcome.failed for outcome in outcomes):
        command_line.keep(options, f"{name}.dcm", judge.data)
    return outcomes


def _decode_all_frames(driver, judge):
    """The answer that decides, and its faults. The frame after the last one must be refused."""
    answer = None
    for index in range(judge.count_frames() + 1):
        previous, answer = answer, driver.decode(judge.data, index)
        if answer.incident:
            return answer, []
        if not answer.succeeded:
            return previous if previous and index == judge.count_frames() else answer, []
        if faults := judge.judge_frame(index, answer.payload):
            return answer, [f"frame {index}: {fault}" for fault in faults]
