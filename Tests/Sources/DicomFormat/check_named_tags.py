"""Prints each named tag of DicomTag.h that has another keyword in pydicom's dictionary."""

import pathlib
import re

from pydicom.datadict import keyword_for_tag

header = pathlib.Path(__file__).parents[3] / "Sources/DicomFormat/DicomTag.h"
for name, arguments in re.findall(r"DICOM_TAG_(\w+)\(([^)]*)\)", header.read_text()):
    keyword = keyword_for_tag(tuple(int(number, 16) for number in arguments.split(",")))
    if keyword.upper() != name.replace("_", ""):
        print(name, keyword)
