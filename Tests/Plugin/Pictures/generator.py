"""Makes the file of a case: its image among elements that a transcoder could easily spoil."""

import zlib

import numpy as np

import pixel_data
import syntaxes
import writer
from cases import MONOCHROME2, Case, Palette, Pixels, Size
from dataset import DataSet, make_element
from picture import PALETTE
from writer import UID_ROOT

SECONDARY_CAPTURE = "1.2.840.10008.5.1.4.1.1.7"
CT_IMAGE = "1.2.840.10008.5.1.4.1.1.2"
ENHANCED_MR_IMAGE = "1.2.840.10008.5.1.4.1.1.4.1"
LOSSY_METHODS = {"jpeg": "ISO_10918_1", "jpeg-ls": "ISO_14495_1", "jpeg-2000": "ISO_15444_1"}


def generate(case):
    """The file, and the values that it means. Both depend on the case alone."""
    random = np.random.default_rng(zlib.crc32(case.name.encode()))
    values = pixel_data.make_values(case, random)
    dataset = _make_attributes(case)
    dataset.update(pixel_data.make_image(case, values, random))
    if case.extra == "marked" or (case.syntax.lossy and case.extra != "unmarked"):
        dataset.put(
            LossyImageCompression="01",
            LossyImageCompressionRatio="7.5",
            LossyImageCompressionMethod=LOSSY_METHODS.get(case.syntax.codec, "ISO_10918_1"),
        )
    _add_extra(dataset, case, random)
    if case.extra == "stream-sign" and not case.pixels.signed:
        # The attributes say signed against the stream, and so the values are.
        values = values - ((values >> (case.pixels.stored - 1)) << case.pixels.stored)
    return writer.write(dataset, case.syntax, case.lengths == "undefined"), values


def _elements(table):
    return DataSet((tag, make_element(vr, value)) for tag, vr, value in table)


def _make_attributes(case):
    code = DataSet.of(CodeValue="121320", CodingSchemeDesignator="DCM", CodeMeaning="Predecessor")
    reference = DataSet.of(
        ReferencedSOPClassUID=CT_IMAGE,
        ReferencedSOPInstanceUID=f"{UID_ROOT}.7",
        PurposeOfReferenceCodeSequence=[code, DataSet()],
        ReferencedSegmentNumber=(1, 515),
    )
    private_item = _elements([(0x00110010, "LO", "TESSARK TESTS"), (0x00111001, "UL", 0x01020304)])
    dataset = _elements([
        (0x00110010, "LO", "TESSARK TESTS"),
        (0x00111001, "LO", "one\\two"),
        (0x00111002, "SS", (-2, 258)),
        (0x00111003, "FD", (0.1, -1e300)),
        (0x00111004, "OB", b"\1\2\3\0"),
        (0x00111005, "UN", b"\1\2\3\4"),
        (0x00111006, "SQ", [private_item]),
        (0x00111007, "SH", ""),
        (0x00111008, "OF", (1.5, 2.25)),
        (0x00280106, "SS" if case.pixels.signed else "US", 1),
        (0x7FE10010, "LO", "AFTER THE PIXELS"),
        (0x7FE11001, "US", 513),
    ])
    return dataset.put(
        SpecificCharacterSet="ISO_IR 100",
        ImageType="DERIVED\\SECONDARY\\\\TEST",
        SOPClassUID=SECONDARY_CAPTURE,
        SOPInstanceUID=f"{UID_ROOT}.4",
        StudyInstanceUID=f"{UID_ROOT}.5",
        SeriesInstanceUID=f"{UID_ROOT}.6",
        AccessionNumber="",
        Modality="OT",
        ReferencedStudySequence=[],
        SourceImageSequence=[reference],
        PatientName="Müller^Zoë",
        PatientID=" 0042",
        PatientWeight="070.50",
        AcquisitionMatrix=(0, 256, 192, 0),
        DiffusionBValue=1000.25,
        DimensionIndexPointer=(0x0018, 0x1063),
        RecommendedDisplayFrameRateInFloat=29.97,
        SimpleFrameList=(1, 65538),
        TextValue="free text",
    )


def _add_extra(dataset, case, random):
    if case.extra.endswith("icon"):
        dataset.put(IconImageSequence=[_make_icon(case, random)])
    elif case.extra.endswith("overlay"):
        dataset.update(_make_overlay(case, random))
    elif case.extra == "ct":
        dataset.put(
            SOPClassUID=CT_IMAGE,
            Modality="CT",
            PixelSpacing="0.50\\0.750",
            SliceThickness="2.0",
            ImagePositionPatient="-1.0e1\\20.123456789012\\3",
            ImageOrientationPatient="1\\0\\0\\0\\0.7071\\0.7071",
            RescaleIntercept="-1024.0",
            RescaleSlope="1.50",
        )
    elif case.extra == "enhanced":
        shared = DataSet.of(
            PixelMeasuresSequence=[DataSet.of(PixelSpacing="0.5\\0.5", SliceThickness="1")],
            PixelValueTransformationSequence=[DataSet.of(RescaleIntercept="0", RescaleSlope="2")],
        )
        positions = [DataSet.of(ImagePositionPatient=f"0\\0\\{z * z}") for z in range(case.frames)]
        frames = [DataSet.of(PlanePositionSequence=[position]) for position in positions]
        dataset.put(
            SOPClassUID=ENHANCED_MR_IMAGE,
            Modality="MR",
            NumberOfFrames=case.frames,
            SharedFunctionalGroupsSequence=[shared],
            PerFrameFunctionalGroupsSequence=frames,
        )
    elif case.extra == "stream-sign":
        dataset.put(PixelRepresentation=int(not case.pixels.signed))
    elif case.extra == "no-uids":
        for keyword in ("StudyInstanceUID", "SeriesInstanceUID", "SOPInstanceUID", "Modality"):
            dataset.remove(keyword)


def _make_icon(case, random):
    pixels = Pixels(MONOCHROME2, 8, 8)
    if case.extra == "palette-icon":
        pixels = Pixels(PALETTE, 8, 8, palette=Palette(256, 0, 16))
    syntax = case.syntax if case.extra == "compressed-icon" else syntaxes.EXPLICIT
    icon = Case(pixels, syntax, Size(9, 7))
    return pixel_data.make_image(icon, pixel_data.make_values(icon, random), random)


def _make_overlay(case, random):
    embedded = case.extra == "embedded-overlay"
    overlay = _elements([
        (0x60000010, "US", case.size.rows),
        (0x60000011, "US", case.size.columns),
        (0x60000040, "CS", "G"),
        (0x60000050, "SS", (1, 1)),
        (0x60000100, "US", case.pixels.allocated if embedded else 1),
        (0x60000102, "US", case.pixels.allocated - 1 if embedded else 0),
    ])
    if not embedded:
        words = -(-case.size.rows * case.size.columns // 16)
        overlay[0x60003000] = make_element("OW", random.bytes(2 * words))
    return overlay
