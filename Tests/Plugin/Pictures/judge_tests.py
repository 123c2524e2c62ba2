"""The judge must approve of what DCMTK and pydicom do, and notice each thing that is spoiled."""

import io
import unittest

import numpy as np
import pydicom
from pydicom.pixel_data_handlers.util import apply_color_lut, convert_color_space

import encapsulation
import reader
import syntaxes
import tools
import writer
from cases import MONOCHROME1, MONOCHROME2, Case, Palette, Pixels, Size
from command_line import SAMPLES
from dataset import PIXEL_DATA, Fragments, make_element
from generator import generate
from judge import Judge
from picture import PALETTE
from syntaxes import BIG_ENDIAN, EXPLICIT, IMPLICIT, JPEG_BASELINE, JPEG_LOSSLESS_SV1, JPEG_LS, RLE

GREY = Pixels(MONOCHROME2, 8, 8)
SIGNED = Pixels(MONOCHROME1, 16, 12, signed=True)
RGB = Pixels("RGB", 8, 8)
INDEXED = Pixels(PALETTE, 8, 8, palette=Palette(200, 20, 16))

CONVERTERS = {
    IMPLICIT: ["dcmconv", "+ti"],
    EXPLICIT: ["dcmconv", "+te"],
    BIG_ENDIAN: ["dcmconv", "+tb"],
    RLE: ["dcmcrle"],
    JPEG_BASELINE: ["dcmcjpeg", "+eb", "+sr", "+q", "100"],
    syntaxes.JPEG_LOSSLESS: ["dcmcjpeg", "+el"],
    JPEG_LOSSLESS_SV1: ["dcmcjpeg", "+e1"],
    JPEG_LS: ["dcmcjpls"],
}
# With these DCMTK tells of a conversion, which the plugin may not do.
HISTORY = """ImageType SourceImageSequence DerivationDescription DerivationCodeSequence
             SmallestImagePixelValue""".split()


def make_source(pixels, syntax=EXPLICIT, **choices):
    return generate(Case(pixels, syntax, Size(46, 35), frames=2)._replace(**choices))[0]


def convert(source, target):
    """The data set of DCMTK's conversion."""
    original = reader.read(source).dataset
    result = reader.read(tools.convert(CONVERTERS[target], source)).dataset
    for tag in map(pydicom.datadict.tag_for_keyword, HISTORY if target.codec else ()):
        result.pop(tag, None)
        if tag in original:
            result[tag] = original[tag]
    return result


def judge_file(source, target, result):
    return Judge(source).judge_files({target: result})[target]


def put(**values):
    return lambda dataset: dataset.put(**values)


def remove(keyword):
    return lambda dataset: dataset.remove(keyword)


def replace(tag, vr, value):
    return lambda dataset: dataset.update({tag: make_element(vr, value)})


def inside(keyword, spoil):
    return lambda dataset: spoil(dataset.value(keyword)[0])


def change_pixels(change):
    return lambda dataset: replace(PIXEL_DATA, "OW", change(dataset.value("PixelData")))(dataset)


def flip_last_bit(data):
    return data[:-2] + bytes([data[-2] ^ 1, data[-1]])


def drop_signs(data):
    return (np.frombuffer(data, "<u2") & 0xFFF).tobytes()


def swap_frames(fragments):
    return Fragments(b"", fragments.items[::-1])


def zero_offsets(fragments):
    return fragments._replace(offset_table=bytes(8))


def claim_16_bits(fragments):
    start, forbidden = b"\xff\xc0\0\x0b\x08", b"\xff\xc1\0\x0b\x10"
    return fragments._replace(items=[item.replace(start, forbidden) for item in fragments.items])


# The pixels, the extra, the target, what is done to a right result, and what the judge then says.
SPOILED = [
    (GREY, "plain", EXPLICIT, change_pixels(flip_last_bit), "1 of 3220 samples differ"),
    (GREY, "plain", EXPLICIT, change_pixels(lambda data: data[:-2]), "too short"),
    (GREY, "plain", EXPLICIT, change_pixels(lambda data: data + bytes(2)), "too long"),
    (SIGNED, "plain", EXPLICIT, change_pixels(drop_signs), "neither zero nor the sign"),
    (SIGNED, "plain", EXPLICIT, put(PhotometricInterpretation=MONOCHROME2), "became MONOCHROME2"),
    (RGB, "plain", EXPLICIT, put(PlanarConfiguration=1), "samples differ"),
    (RGB, "plain", EXPLICIT, put(PhotometricInterpretation="YBR_RCT"), "described as compressed"),
    (RGB, "plain", JPEG_BASELINE, put(PhotometricInterpretation="RGB"), "YBR is labelled RGB"),
    (RGB, "plain", JPEG_BASELINE, change_pixels(swap_frames), "of frame 0 is off"),
    (GREY, "plain", JPEG_BASELINE, change_pixels(claim_16_bits), "with 16 bits"),
    (GREY, "plain", RLE, change_pixels(swap_frames), "samples differ"),
    (GREY, "plain", JPEG_LS, change_pixels(zero_offsets), "offset table"),
    (GREY, "plain", JPEG_LS, put(ExtendedOffsetTable=(0, 2)), "offset table"),
    (INDEXED, "plain", RLE, remove("RedPaletteColorLookupTableData"), "is lost"),
    (GREY, "icon", EXPLICIT, inside("IconImageSequence", change_pixels(flip_last_bit)), "icon: 1"),
    (GREY, "plain", IMPLICIT, put(RescaleSlope="1"), "RescaleSlope is added"),
    (GREY, "plain", IMPLICIT, remove("AccessionNumber"), "AccessionNumber is lost"),
    (GREY, "ct", IMPLICIT, put(RescaleSlope="1.5"), "RescaleSlope is b'1.5'"),
    (GREY, "plain", BIG_ENDIAN, replace(0x00111002, "SS", (-257, 513)), "(0011,1002) is"),
    (GREY, "plain", EXPLICIT, replace(0x00111002, "US", (65534, 258)), "has the VR US"),
    (GREY, "plain", EXPLICIT, inside("SourceImageSequence", put(Rows=1)), "[0].Rows is added"),
    (GREY, "plain", RLE, put(SOPInstanceUID="1.2"), "UID changed"),
    (GREY, "plain", JPEG_BASELINE, put(SOPInstanceUID=f"{writer.UID_ROOT}.4"), "UID of its source"),
    (GREY, "plain", JPEG_BASELINE, remove("LossyImageCompression"), "not marked"),
    (GREY, "marked", RLE, put(LossyImageCompression="00"), "not marked"),
    (GREY, "marked", JPEG_BASELINE, put(LossyImageCompressionRatio="2"), "forgets"),
    (GREY, "plain", RLE, put(LossyImageCompression="01"), "marked as lossy"),
]


class Transcoding(unittest.TestCase):
    def assert_says(self, text, faults):
        self.assertTrue(any(text in fault for fault in faults), f"'{text}' is not in {faults}")

    def test_approves_of_the_uncompressed_conversions_of_dcmtk_as_they_are(self):
        ways = (IMPLICIT, BIG_ENDIAN), (BIG_ENDIAN, EXPLICIT), (syntaxes.DEFLATED, IMPLICIT)
        for pixels in (SIGNED, RGB._replace(planar=True), INDEXED):
            for syntax, target in ways:
                with self.subTest(pixels=pixels.name, source=syntax.name):
                    source = make_source(pixels, syntax, extra="palette-icon")
                    result = tools.convert(CONVERTERS[target], source)
                    self.assertEqual([], judge_file(source, target, result))

    def test_approves_of_the_compressions_of_dcmtk(self):
        lossless = [target for target in CONVERTERS if target.codec and not target.lossy]
        pairs = [(pixels, target) for pixels in (SIGNED, RGB, INDEXED) for target in lossless]
        for pixels, target in pairs + [(GREY, JPEG_BASELINE), (RGB, JPEG_BASELINE)]:
            for content in ("smooth", "noise") if target.lossy else ("smooth",):
                with self.subTest(pixels=pixels.name, target=target.name, content=content):
                    source = make_source(pixels, content=content, extra="marked")
                    result = writer.write(convert(source, target), target)
                    self.assertEqual([], judge_file(source, target, result))

    def test_notices_what_is_spoiled_in_a_data_set(self):
        for pixels, extra, target, spoil, text in SPOILED:
            with self.subTest(text):
                source = make_source(pixels, extra=extra)
                result = convert(source, target)
                spoil(result)
                self.assert_says(text, judge_file(source, target, writer.write(result, target)))

    def test_notices_meta_information_that_lies(self):
        source = make_source(GREY)
        for made, written, claimed, meta, text in [
            (IMPLICIT, IMPLICIT, IMPLICIT, dict(MediaStorageSOPInstanceUID="1.2"), "another SOP"),
            (EXPLICIT, EXPLICIT, IMPLICIT, {}, "not encoded as"),
            (EXPLICIT, EXPLICIT, RLE, {}, "uncompressed"),
            (RLE, RLE, EXPLICIT, {}, "compressed frames in"),
            (JPEG_BASELINE, JPEG_BASELINE, JPEG_LOSSLESS_SV1, {}, "a stream is jpeg50"),
            (syntaxes.JPEG_LOSSLESS, RLE, JPEG_LOSSLESS_SV1, {}, "a stream is jpeg57"),
        ]:
            with self.subTest(text):
                dataset = convert(source, made)
                result = writer.write(dataset, written, TransferSyntaxUID=claimed.uid, **meta)
                self.assert_says(text, judge_file(source, claimed, result))
        self.assert_says("the syntax is explicit", judge_file(source, IMPLICIT, source))

    def test_wants_the_mark_that_a_lossy_source_lacks(self):
        source = make_source(GREY, JPEG_BASELINE, extra="unmarked")
        result = reader.read(tools.convert(["dcmdjpeg"], source)).dataset
        data = writer.write(result.put(LossyImageCompression="00"), EXPLICIT)
        self.assertEqual(["lossy pixels are not marked so"], judge_file(source, EXPLICIT, data))

    def test_wants_the_nearest_stored_value_where_a_lossy_error_crosses_bits_stored(self):
        source = make_source(Pixels(MONOCHROME2, 16, 12), syntaxes.JPEG_2000, content="noise",
                             extra="wide-stream")
        frames = encapsulation.read_frames(reader.read(source).dataset, syntaxes.JPEG_2000)
        decoded = np.stack([tools.decode_jpeg_2000(frame) for frame in frames]).astype("<u2")
        self.assertGreater(decoded.max(), 4095)

        def judge_pixels(values):
            dataset = reader.read(source).dataset
            replace(PIXEL_DATA, "OW", values.tobytes())(dataset)
            return judge_file(source, EXPLICIT, writer.write(dataset, EXPLICIT))

        self.assertEqual([], judge_pixels(np.minimum(decoded, 4095)))
        # Cut to 12 bits, a sample past white turns nearly black.
        self.assert_says("samples differ", judge_pixels(decoded & 0xFFF))


class Decoding(unittest.TestCase):
    def test_approves_of_what_pydicom_decodes_and_of_nothing_nearby(self):
        names = """CT_small ExplVR_BigEnd MR_small_RLE MR_small_expb SC_rgb_rle_16bit_2frame
                   SC_rgb_small_odd SC_ybr_full_422_uncompressed image_dfl""".split()
        sources = {name: (SAMPLES / f"{name}.dcm").read_bytes() for name in names}
        sources["palette"] = make_source(INDEXED._replace(allocated=16))
        for name, data in sources.items():
            with self.subTest(name):
                judge, image = Judge(data), decode_last_frame(data)
                last = judge.count_frames() - 1
                self.assertEqual([], judge.judge_frame(last, image))
                self.assertTrue(judge.judge_frame(last + 1, image))
                self.assertTrue(judge.judge_frame(last, image.astype("i4")[:, 1:]))
                image[-1, -1, -1] ^= 4
                self.assertTrue(judge.judge_frame(last, image))

    def test_wants_the_sign_of_narrow_samples(self):
        judge = Judge((SAMPLES / "J2K_pixelrep_mismatch.dcm").read_bytes())
        image = judge.picture.values[0].astype("i2")
        self.assertEqual(-2000, image[0, 0, 0])
        self.assertTrue(judge.judge_frame(0, image & 0x1FFF))

    def test_approves_of_no_picture_from_a_truncated_file(self):
        image = decode_last_frame((SAMPLES / "MR_small.dcm").read_bytes())
        self.assertTrue(Judge((SAMPLES / "MR_truncated.dcm").read_bytes()).judge_frame(0, image))


def decode_last_frame(data):
    dataset = pydicom.dcmread(io.BytesIO(data))
    pixels = dataset.pixel_array
    if dataset.PhotometricInterpretation == PALETTE:
        pixels = apply_color_lut(pixels, dataset)
    elif dataset.PhotometricInterpretation.startswith("YBR"):
        pixels = convert_color_space(pixels, "YBR_FULL", "RGB")
    frames = int(dataset.get("NumberOfFrames", 1))
    return pixels.reshape(frames, dataset.Rows, dataset.Columns, -1)[-1].copy()


if __name__ == "__main__":
    unittest.main()
