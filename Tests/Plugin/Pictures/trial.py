"""One source file through the plugin: every frame decoded, and transcoded into every target."""

from typing import NamedTuple

import command_line
import syntaxes
import tools

DECODE = "decode"
CALLS = [DECODE] + [syntax.name for syntax in syntaxes.TARGETS]
RIGHT, REFUSED, WRONGLY_REFUSED, WRONG, OVER_BUDGET, FATAL = VERDICTS = (
    "right", "refused", "wrongly refused", "wrong", "over budget", "fatal"
)
# A call may hold a copy of its file, three times what it hands back or keeps, and this: twice
# what the first call into a process holds for a small file.
MEMORY_MARGIN = 4 << 20
# Beyond that, GDCM's encoders work in memory of their own, in bytes for each sample of a frame:
# JPEG 2000 holds every sample in 32 bits twice and a buffer of 4 bytes a pixel, JPEG-LS in 32
# bits and more. The most that the plugin held at 8, 32 and 128 MiB, with a tenth to spare, so that
# a new copy of a frame on the plugin's side still fails.
ENCODER_WORK = {"rle": 4, "jpeg": 3, "jpeg-ls": 10, "jpeg-2000": 12}


class Outcome(NamedTuple):
    source: str
    call: str
    verdict: str
    faults: list
    log: list
    # The bytes of the file, of what the call handed back or kept, held, and of the encoder's work.
    memory: tuple = ()

    @property
    def failed(self):
        return self.verdict not in (RIGHT, REFUSED)


def run_trial(options, name, judge, required):
    """`required` names the calls that the plugin may not refuse. Returns an outcome a call."""

    samples = judge.picture.values[0].size if judge.picture else 0

    def conclude(call, answer, faults, kept=0, codec=None):
        memory = (len(judge.data), kept, answer.held, ENCODER_WORK.get(codec, 0) * samples)
        if answer.incident:
            return Outcome(name, call, FATAL, [answer.incident], answer.log, memory)
        if answer.succeeded and faults:
            return Outcome(name, call, WRONG, faults, answer.log, memory)
        if not options.unbudgeted and (excess := _judge_memory(*memory)):
            return Outcome(name, call, OVER_BUDGET, [excess], answer.log, memory)
        if answer.succeeded:
            return Outcome(name, call, RIGHT, [], answer.log, memory)
        verdict = WRONGLY_REFUSED if call in required else REFUSED
        return Outcome(name, call, verdict, [], answer.log, memory)

    # A process for each source, so that one source can be tried alone with the same outcome.
    driver = command_line.make_driver(options)
    outcomes = [conclude(DECODE, *_decode_all_frames(driver, judge))]
    answers = {syntax: driver.transcode(judge.data, syntax) for syntax in syntaxes.TARGETS}
    if incident := driver.stop():
        outcomes.append(Outcome(name, "unload", FATAL, [incident], []))

    files = {syntax: answer.payload for syntax, answer in answers.items() if answer.succeeded}
    faults = judge.judge_files(files)
    for syntax, answer in answers.items():
        kept = len(answer.payload) if answer.succeeded else 0
        outcomes.append(conclude(syntax.name, answer, faults.get(syntax), kept, syntax.codec))
        if answer.succeeded and (options.keep_all or outcomes[-1].failed):
            command_line.keep(options, f"{name}.to-{syntax.name}.dcm", answer.payload)
    if options.keep_all or any(outcome.failed for outcome in outcomes):
        command_line.keep(options, f"{name}.dcm", judge.data)
    tools.forget()
    return outcomes


def budget(size, kept, work=0):
    """The bytes that a call may hold, for a file, what the call hands back or keeps, and what the
    encoder needs for a frame."""
    return size + 3 * kept + work + MEMORY_MARGIN


def _judge_memory(size, kept, held, work):
    allowed = budget(size, kept, work)
    if held > allowed:
        return f"held {held / 2**20:.1f} MiB, over a budget of {allowed / 2**20:.1f} MiB"
    return ""


def _decode_all_frames(driver, judge):
    """The answer that decides, its faults and the bytes of all frames, which the plugin keeps.

    The frame after the last one must be refused. The answer holds the most memory of any call.
    """
    answer, held, kept = None, 0, 0
    for index in range(judge.count_frames() + 1):
        previous, answer = answer, driver.decode(judge.data, index)
        held = answer.held = max(held, answer.held)
        if answer.succeeded:
            kept = answer.payload.nbytes * judge.count_frames()
        if answer.incident:
            return answer, [], kept
        if not answer.succeeded:
            if previous and index == judge.count_frames():
                previous.held = held
                return previous, [], kept
            return answer, [], kept
        if faults := judge.judge_frame(index, answer.payload):
            return answer, [f"frame {index}: {fault}" for fault in faults], kept
