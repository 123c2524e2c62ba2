"""What a transcoder must keep of a data set. Each function yields the faults, in words."""

import re

from pydicom.datadict import tag_for_keyword

from dataset import TEXT_VRS, standard_vrs, tag_name


def _tags(keywords):
    return {tag_for_keyword(keyword) for keyword in keywords.split()}


ICON = tag_for_keyword("IconImageSequence")
# The pictures' values judge these. Pixel Representation follows a stream that says signed.
ENCODING = _tags(
    "PixelData PhotometricInterpretation PlanarConfiguration BitsAllocated BitsStored HighBit"
    " PixelRepresentation ExtendedOffsetTable ExtendedOffsetTableLengths"
)
LOSSY_HISTORY = ("LossyImageCompressionRatio", "LossyImageCompressionMethod")
# These are judged by rules of their own.
TOP_LEVEL = ENCODING | _tags(" ".join(["SOPInstanceUID", "LossyImageCompression", *LOSSY_HISTORY]))


def compare_elements(source, result, exempt=TOP_LEVEL, path=""):
    for tag in sorted((source.keys() | result.keys()) - exempt):
        name = path + tag_name(tag)
        if tag & 0xFFFF == 0:
            continue
        if tag not in result:
            yield f"{name} is lost"
        elif tag not in source:
            yield f"{name} is added"
        else:
            yield from _compare_element(tag, source[tag], result[tag], name)


def _compare_element(tag, source, result, name):
    told = source.vr not in ("", "UN")
    vrs = [source.vr] if told else ["UN", *standard_vrs(tag)]
    if result.vr and result.vr not in vrs and (told or standard_vrs(tag)):
        yield f"{name} has the VR {result.vr} instead of {vrs[-1]}"
    elif isinstance(source.value, list) and isinstance(result.value, list):
        if len(source.value) != len(result.value):
            yield f"{name} has {len(result.value)} items instead of {len(source.value)}"
        exempt = ENCODING if tag == ICON else set()
        for index, items in enumerate(zip(source.value, result.value)):
            yield from compare_elements(*items, exempt, f"{name}[{index}].")
    else:
        is_text = bool(TEXT_VRS & {*vrs, result.vr})
        before, after = _significant(source.value, is_text), _significant(result.value, is_text)
        if before != after:
            yield f"{name} is {after!r:.60} instead of {before!r:.60}"


def _significant(value, is_text):
    if not isinstance(value, bytes):
        return value or b""
    return value.rstrip(b" \0") if is_text else value + bytes(len(value) % 2)


def compare_identity(source, result):
    """Of two files."""
    before, after = (file.dataset.value("SOPInstanceUID") for file in (source, result))
    uid = result.dataset.text("SOPInstanceUID")
    if not result.syntax.lossy:
        if _significant(before, True) != _significant(after, True):
            yield "the SOP instance UID changed"
    elif uid == source.dataset.text("SOPInstanceUID"):
        yield "a lossy result has the SOP instance UID of its source"
    elif len(after) > 64 or not re.fullmatch(rb"[0-2](\.(0|[1-9][0-9]*))+\0?", after):
        yield f"the new SOP instance UID {after!r} is not a UID"

    for keyword in ("SOPClassUID", "SOPInstanceUID"):
        if result.dataset.text(keyword) not in ("", result.meta.text("MediaStorage" + keyword)):
            yield f"the meta information has another {keyword} than the data set"


def compare_lossy_marks(source, result, required, allowed):
    """`required`: a lossy codec has changed the pixels. `allowed`: one may have."""
    before, after = (dataset.text("LossyImageCompression") == "01" for dataset in (source, result))
    if not after and (before or required):
        yield "lossy pixels are not marked so"
    if after and not (before or required or allowed):
        yield "lossless pixels are marked as lossy"
    for keyword in LOSSY_HISTORY:
        if before and not result.text(keyword).startswith(source.text(keyword)):
            yield f"{keyword} forgets an earlier compression"
