"""Prints, as JSON by file name, what pydicom finds in the sample files of a folder.

usage: describe_samples.py layout|pixels FOLDER
"""

import json
import pathlib
import sys
import warnings

import pydicom
from pydicom.uid import ExplicitVRLittleEndian, ImplicitVRLittleEndian


def describe_layout(dataset):
    layout = {"syntax": dataset.file_meta.get("TransferSyntaxUID")}
    if "PixelData" in dataset:
        raw = dataset.get_item("PixelData")
        layout["offset"] = raw.value_tell - (8 if raw.is_implicit_VR else 12)
        layout["vr"] = dataset["PixelData"].VR
        layout["isEncapsulated"] = raw.length == 0xFFFFFFFF
    return layout


def describe_pixels(dataset):
    syntax = dataset.file_meta.get("TransferSyntaxUID")
    if "PixelData" not in dataset or syntax not in (ExplicitVRLittleEndian, ImplicitVRLittleEndian):
        return None
    try:
        # By frame, row, column and channel, whatever the planar configuration.
        values = " ".join(map(str, dataset.pixel_array.ravel().tolist()))
    except (AttributeError, TypeError, ValueError):
        values = None
    description = {
        f"{element.tag:08x}": {"Type": "String", "Value": str(element.value)}
        for element in dataset.group_dataset(0x0028)
    }
    return {"description": description, "bytes": dataset.PixelData.hex(), "values": values}


def main(subject, folder):
    warnings.simplefilter("ignore")
    describe = {"layout": describe_layout, "pixels": describe_pixels}[subject]
    samples = {}
    for path in pathlib.Path(folder).glob("*.dcm"):
        if description := describe(pydicom.dcmread(path, force=True)):
            samples[path.name] = description
    json.dump(samples, sys.stdout)


main(*sys.argv[1:])
