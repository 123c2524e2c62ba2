"""Damages a file: cuts it short, or changes one to three of its bytes."""

import collections

import reader
import streams
from dataset import PIXEL_DATA, Malformed

RLE_HEADER_SIZE = 64
# The image pixel module, overlays, icons, and offset tables.
DESCRIPTION_GROUPS = (0x0028, 0x6000, 0x0088, 0x7FE0)
TELLING_BYTES = (0x00, 0x01, 0x02, 0x03, 0x08, 0x0C, 0x10, 0x20, 0x7F, 0x80, 0xFE, 0xFF)


def find_regions(data):
    """Spans of the file by what they hold. Uniform damage would mostly land among the pixels."""
    regions = collections.defaultdict(list, anywhere=[range(len(data))])
    try:
        file = reader.read(data)
    except Malformed:
        return regions

    for place in file.places:
        group = place.tag >> 16
        if group == 0x0002:
            regions["meta information"] += [place.header, place.value]
        elif place.tag == PIXEL_DATA:
            length = _measure_stream_header(data[place.value.start : place.value.stop], file.syntax)
            regions["pixel structure"].append(place.header)
            regions["stream header"].append(place.value[:length])
            regions["stream body"].append(place.value[length:])
        elif group in DESCRIPTION_GROUPS:
            regions["pixel description"] += [place.header, place.value, place.value]
        else:
            regions["data set"] += [place.header, place.header, place.value]
    return {name: list(filter(None, spans)) for name, spans in regions.items() if any(spans)}


def _measure_stream_header(fragment, syntax):
    if syntax.codec == "rle":
        return RLE_HEADER_SIZE
    try:
        return streams.read_header(fragment).length if streams.begins_frame(fragment) else 0
    except Malformed:
        return len(fragment)


def damage(data, regions, random):
    """The damaged copy, and what was done to it."""
    region = random.choice(sorted(regions))

    def choose_offset():
        return random.choice(random.choice(regions[region]))

    if random.random() < 0.1:
        offset = choose_offset()
        return data[:offset], f"{region}: cut at {offset}"

    copy, offsets = bytearray(data), [choose_offset() for _ in range(random.randint(1, 3))]
    for offset in offsets:
        copy[offset] = next(new for new in _new_bytes(data[offset], random) if new != data[offset])
    changes = [f"{offset} from {data[offset]:02x} to {copy[offset]:02x}" for offset in offsets]
    return bytes(copy), f"{region}: {', '.join(changes)}"


def _new_bytes(old, random):
    while True:
        yield random.choice([
            random.randrange(256),
            random.choice(TELLING_BYTES),
            old ^ (1 << random.randrange(8)),
            (old + random.choice((-2, -1, 1, 2))) % 256,
        ])
