"""Decodes pydicom's sample files, and transcodes them into every syntax.

Fails on a wrong result, on an incident, and on the refusal of a sample that must decode or of an
ordinary image.
"""

import sys

import cases
import command_line
import trial
from judge import Judge
from report import report

# Those that GDCM decodes right by itself, and those that the plugin puts right.
MUST_DECODE = """
    693_J2KI CT_small ExplVR_BigEnd GDCMJ2K_TextGBR J2K_pixelrep_mismatch JPEG-lossy JPEG2000
    JPGExtended MR_small MR_small_RLE MR_small_bigendian MR_small_expb MR_small_implicit
    MR_small_jp2klossless MR_small_jpeg_ls_lossless MR_small_padded SC_jpeg_no_color_transform
    SC_jpeg_no_color_transform_2 SC_rgb_dcmtk_+eb+cr SC_rgb_dcmtk_+eb+cy+n1 SC_rgb_dcmtk_+eb+cy+n2
    SC_rgb_dcmtk_+eb+cy+s4 SC_rgb_gdcm_KY SC_rgb_jpeg_app14_dcmd SC_rgb_jpeg_dcmd
    SC_rgb_jpeg_dcmtk SC_rgb_jpeg_gdcm SC_rgb_jpeg_lossy_gdcm SC_rgb_rle SC_rgb_rle_16bit
    SC_rgb_rle_16bit_2frame SC_rgb_rle_2frame SC_rgb_small_odd SC_rgb_small_odd_jpeg image_dfl
""".split()


def required_calls(name, judge):
    if name not in MUST_DECODE:
        return []
    picture, label = judge.picture, judge.file.dataset.text("PhotometricInterpretation")
    pixels = cases.Pixels(label, picture.allocated, picture.stored, picture.signed)
    size = cases.Size(columns=picture.values.shape[2], rows=picture.values.shape[1])
    return [trial.DECODE, *cases.required_calls(cases.Case(pixels, judge.file.syntax, size))]


def try_sample(options, path):
    judge = Judge(path.read_bytes())
    return trial.run_trial(options, path.stem, judge, required_calls(path.stem, judge))


def main():
    parser = command_line.make_parser(__doc__)
    command_line.add_selection(parser)
    options = parser.parse_args()

    paths = sorted(options.samples.glob("*.dcm"))
    if missing := set(MUST_DECODE) - {path.stem for path in paths}:
        sys.exit(f"{options.samples} lacks {', '.join(sorted(missing))}")
    trials = command_line.in_parallel(options, try_sample, command_line.select(options, paths))
    return report(options, [outcome for each in trials for outcome in each], group_of=str)


if __name__ == "__main__":
    sys.exit(not main())
