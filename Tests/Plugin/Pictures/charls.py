"""JPEG-LS through the C interface of the CharLS library.

DCMTK carries an old copy of CharLS, whose encoder fails on tiny and on incompressible images.
"""

import ctypes

PLANES, LINES, SAMPLES = range(3)


def encode(frame, precision, deviation, interleave):
    """`frame` holds words by row, column and sample."""
    rows, columns, samples = frame.shape
    if samples == 1:
        interleave = PLANES
    words = frame.transpose(2, 0, 1) if interleave == PLANES else frame
    source = words.astype("u1" if precision <= 8 else "<u2").tobytes()
    stream, length = ctypes.create_string_buffer(4 * len(source) + 1024), ctypes.c_size_t()

    library = ctypes.CDLL("libcharls.so.2")
    library.charls_jpegls_encoder_create.restype = ctypes.c_void_p
    encoder = ctypes.c_void_p(library.charls_jpegls_encoder_create())

    def call(name, *arguments):
        if error := getattr(library, f"charls_jpegls_encoder_{name}")(encoder, *arguments):
            raise RuntimeError(f"CharLS answers {error} to {name}")

    try:
        call("set_frame_info", (ctypes.c_int32 * 4)(columns, rows, precision, samples))
        call("set_near_lossless", deviation)
        call("set_interleave_mode", interleave)
        call("set_destination_buffer", stream, ctypes.c_size_t(len(stream)))
        call("encode_from_buffer", source, ctypes.c_size_t(len(source)), 0)
        call("get_bytes_written", ctypes.byref(length))
        return stream.raw[: length.value]
    finally:
        library.charls_jpegls_encoder_destroy(encoder)
