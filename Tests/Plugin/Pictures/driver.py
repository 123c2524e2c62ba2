"""The plugin in a process of its own (Tests/Host/Driver.cpp), which may die."""

import json
import os
import re
import select
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

import numpy as np

# Beyond these, a call is stopped; each grows with the size of the file. Whether a call holds more
# memory than it should is judged apart (trial.py).
MEMORY_LIMIT = 1 << 30
MEMORY_PER_BYTE = 8
# A hang is told by processor time, so that a busy machine does not look like one. The clock is
# there for a deadlock.
PROCESSOR_SECONDS = 20
CLOCK_SECONDS = 120
SECONDS_PER_MEBIBYTE = 1

# The type of a sample and their number, by TessarkPluginPixelFormat.
PIXEL_FORMATS = {1: ("u1", 1), 2: ("<u2", 1), 3: ("<i2", 1), 4: ("u1", 3), 7: ("<u2", 3)}

# The lines of the standard error that name the site of a death, the most telling first.
SITES = [
    r"[^/\s]+:\d+: .*Assertion .* failed",
    r"[^/\s]+: runtime error: .*",
    r"SUMMARY: .*",
    r"terminate called.*(\n +what\(\):.*(\n.*)?)?",
    r"(free|malloc|realloc|munmap_chunk)\(\).*|(double free|corrupted|\*\*\* ).*",
]


@dataclass
class Answer:
    succeeded: bool = False
    payload: object = None  # An image by row, column and sample, a file's bytes, or a text.
    log: list = field(default_factory=list)
    incident: str = ""  # What must never happen: a death, a hang, a leak, too much memory.
    held: int = 0  # The most bytes that the call had at once beyond those of the file it was given.


class _Incident(Exception):
    pass


class Driver:
    """Starts the process when it is needed, and so again after an incident."""

    def __init__(self, program):
        self._program = program
        self._process = None
        self._errors = None
        self._size = 0  # Of the file of the present call.
        self.startup_log = []

    def decode(self, data, frame=0):
        return self._call(dict(request="decode", frame=frame), data)

    def transcode(self, data, *syntaxes):
        return self._call(dict(request="transcode", syntaxes=[s.uid for s in syntaxes]), data)

    def get(self, path):
        return self._call(dict(request="route", path=path))

    def stop(self):
        """Unloads the plugin. Returns the incident, if any: sanitizers report leaks only now."""
        if self._process is None:
            return ""
        try:
            self._process.stdin.close()
            self._wait_for_output(self._measure()[0])
            return self._describe_death() if self._process.wait() else ""
        except _Incident as incident:
            return str(incident)
        finally:
            self._kill()

    def _start(self):
        self._errors = tempfile.TemporaryFile()
        self._process = subprocess.Popen(
            [self._program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._errors,
            bufsize=0, env={"ASAN_OPTIONS": "handle_abort=1"} | os.environ,
        )
        self._output = open(self._process.stdout.fileno(), "rb", closefd=False)
        try:
            self.startup_log = self._receive()[0]["log"]
        except _Incident as incident:
            raise SystemExit(f"The plugin does not start: {incident}") from None

    def _kill(self):
        with self._process, self._errors:
            self._process.kill()
        self._process = None

    def _call(self, request, data=b""):
        if self._process is None:
            self._start()
        self._errors.seek(0)
        self._errors.truncate()
        self._size = len(data)
        try:
            self._send(json.dumps(request | dict(size=len(data))).encode() + b"\n" + data)
            reply, payload = self._receive()
        except _Incident as incident:
            self._kill()
            return Answer(incident=str(incident))

        held = reply["peakMemory"] - reply["memoryBefore"]
        answer = Answer(reply["succeeded"], payload, reply["log"], held=held)
        if "format" in reply:
            dtype, samples = PIXEL_FORMATS[reply["format"]]
            shape = reply["height"], reply["width"], samples
            answer.payload = np.frombuffer(payload, dtype).reshape(shape)
        if reply["peakMemory"] > self._memory_limit():
            answer.incident = f"memory: over {self._memory_limit() >> 20} MiB"
        elif reply["misuse"]:
            answer.incident = f"leak: {reply['misuse']}"
        if answer.incident:
            self._kill()
        return answer

    def _send(self, message):
        try:
            while message:
                message = message[self._process.stdin.write(message) :]
        except BrokenPipeError:
            raise _Incident(self._describe_death()) from None

    def _receive(self):
        self._wait_for_output(self._measure()[0])
        line = self._output.readline()
        if not line:
            raise _Incident(self._describe_death())
        reply = json.loads(line.decode(errors="replace"))
        return reply, self._output.read(reply["size"])

    def _wait_for_output(self, seconds_before):
        mebibytes = self._size / 2**20
        deadline = time.monotonic() + CLOCK_SECONDS + 2 * SECONDS_PER_MEBIBYTE * mebibytes
        seconds_allowed = PROCESSOR_SECONDS + SECONDS_PER_MEBIBYTE * mebibytes
        while not select.select([self._process.stdout], [], [], 0.05)[0]:
            seconds, memory = self._measure()
            if memory > self._memory_limit():
                raise _Incident(f"memory: over {self._memory_limit() >> 20} MiB")
            if seconds - seconds_before > seconds_allowed or time.monotonic() > deadline:
                raise _Incident("hang: no answer")

    def _memory_limit(self):
        return MEMORY_LIMIT + MEMORY_PER_BYTE * self._size

    def _measure(self):
        """The processor seconds and the resident bytes of the process."""
        fields = Path(f"/proc/{self._process.pid}/stat").read_text().rpartition(")")[2].split()
        ticks, pages = int(fields[11]) + int(fields[12]), int(fields[21])
        return ticks / os.sysconf("SC_CLK_TCK"), pages * os.sysconf("SC_PAGE_SIZE")

    def _describe_death(self):
        status = self._process.wait()
        self._errors.seek(0)
        errors = self._errors.read()[-100_000:].decode(errors="replace")
        sites = (match[0] for pattern in SITES if (match := re.search(pattern, errors)))
        cause = signal.Signals(-status).name if status < 0 else f"exit status {status}"
        site = re.sub(r" \[with .*\]:", ":", " ".join(next(sites, cause).split()))
        if "leaked in" in site:
            callers = re.findall(r"^ +#[1-3] \S+ +(?:in )?(.*)", errors, re.MULTILINE)
            return f"leak: {' < '.join(callers[:3])}"
        return f"death: {site}"
