"""When two pictures are the same. Each function yields what is different, in words."""

import numpy as np

from picture import GREYS, PALETTE

# Decoders may round the inverse transformation of a lossy codec, and YBR to RGB, either way.
ROUNDING = 1
# What a lossy encoder may lose, on average and at worst: some levels, or a share of the contrast.
MEAN_LOSS = (2, 0.02)
WORST_LOSS = (12, 0.25)


def compare_decoded(picture, frame_index, image):
    """`image` is the plugin's frame, by row, column and sample."""
    expected = picture.shown[frame_index]
    if picture.colours == PALETTE:
        # Eight bits are enough for a palette whose indices or entries have no more.
        if image.itemsize == 1 and 8 in (picture.allocated, picture.palette_bits):
            expected = expected >> 8
        elif picture.palette_bits == 8:
            expected, image = expected >> 8, image >> 8
    elif (image.itemsize * 8, image.dtype.kind == "i") != (picture.allocated, picture.signed):
        yield f"the image's samples are {image.dtype}"
    yield from _compare_values(expected, image, _rounding(picture, picture.colours == "YBR"))


def compare_transcoded(source, result):
    converted = source.colours != result.colours
    if converted and {source.colours, result.colours} != {"RGB", "YBR"}:
        yield f"{source.colours} became {result.colours}"
    elif source.values.shape != result.values.shape:
        yield f"the shape {source.values.shape} became {result.values.shape}"
    elif source.colours not in GREYS and source.stored != result.stored:
        yield f"colours of {source.stored} bits are labelled as {result.stored}"
    elif result.lossy and source.colours != PALETTE:
        yield from _compare_lossy(source, result)
    elif converted:
        tolerance = _rounding(source, source.colours == "YBR")
        yield from _compare_values(source.shown, result.shown, tolerance)
    else:
        yield from _compare_values(source.values, result.values, _rounding(source, False))

    # Many readers take a word as it is, without masking it or extending its sign.
    if result.unused_bits.any() and not source.unused_bits.any():
        yield "the bits above the stored ones are neither zero nor the sign"


def _rounding(picture, converted):
    # An error in a chrominance nearly doubles on its way to RGB.
    return ROUNDING * (picture.lossy + converted + (picture.lossy and converted))


def _compare_values(expected, actual, tolerance):
    if expected.shape != actual.shape:
        yield f"the shape is {actual.shape} instead of {expected.shape}"
        return
    errors = np.abs(expected - actual)
    if errors.max() > tolerance:
        worst = np.unravel_index(errors.argmax(), errors.shape)
        yield (
            f"{np.count_nonzero(errors > tolerance)} of {errors.size} samples differ,"
            f" at {worst} {actual[worst]} instead of {expected[worst]}"
        )


def _compare_lossy(source, result):
    if result.colours == "YBR":
        expected, actual = source.as_ybr(), result.values
    else:
        expected, actual = source.shown, result.shown

    contrast = np.ptp(source.shown)
    mean, worst = (max(levels, share * contrast) for levels, share in (MEAN_LOSS, WORST_LOSS))
    for frame, sample in np.ndindex(len(expected), expected.shape[-1]):
        plane = expected[frame, ..., sample]
        errors = np.abs(plane - actual[frame, ..., sample])
        # Subsampling gives up the difference between the chrominances of neighbours.
        detail = _detail(plane) if result.subsampled and sample > 0 else np.zeros(1)
        if errors.mean() > mean + detail.mean() or errors.max() > worst + detail.max():
            yield (
                f"sample {sample} of frame {frame} is off by {errors.mean():.1f} on average"
                f" and by up to {errors.max():.0f}, in a contrast of {contrast}"
            )
            return


def _detail(plane):
    down = np.diff(plane, axis=0, append=plane[-1:])
    across = np.diff(plane, axis=1, append=plane[:, -1:])
    return np.abs(down) + np.abs(across)
