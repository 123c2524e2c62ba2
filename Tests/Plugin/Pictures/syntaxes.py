"""The transfer syntaxes that the tests read, write or ask for."""

from typing import NamedTuple, Optional


class Syntax(NamedTuple):
    name: str
    uid: str
    codec: Optional[str] = None  # None for uncompressed pixel data.
    lossy: bool = False


IMPLICIT = Syntax("implicit", "1.2.840.10008.1.2")
EXPLICIT = Syntax("explicit", "1.2.840.10008.1.2.1")
DEFLATED = Syntax("deflated", "1.2.840.10008.1.2.1.99")
BIG_ENDIAN = Syntax("big", "1.2.840.10008.1.2.2")
RLE = Syntax("rle", "1.2.840.10008.1.2.5", "rle")
JPEG_BASELINE = Syntax("jpeg50", "1.2.840.10008.1.2.4.50", "jpeg", lossy=True)
JPEG_EXTENDED = Syntax("jpeg51", "1.2.840.10008.1.2.4.51", "jpeg", lossy=True)
JPEG_SPECTRAL = Syntax("jpeg53", "1.2.840.10008.1.2.4.53", "jpeg", lossy=True)
JPEG_PROGRESSIVE = Syntax("jpeg55", "1.2.840.10008.1.2.4.55", "jpeg", lossy=True)
JPEG_LOSSLESS = Syntax("jpeg57", "1.2.840.10008.1.2.4.57", "jpeg")
JPEG_LOSSLESS_SV1 = Syntax("jpeg70", "1.2.840.10008.1.2.4.70", "jpeg")
JPEG_LS = Syntax("jls80", "1.2.840.10008.1.2.4.80", "jpeg-ls")
JPEG_LS_NEAR = Syntax("jls81", "1.2.840.10008.1.2.4.81", "jpeg-ls", lossy=True)
JPEG_2000_LOSSLESS = Syntax("j2k90", "1.2.840.10008.1.2.4.90", "jpeg-2000")
JPEG_2000 = Syntax("j2k91", "1.2.840.10008.1.2.4.91", "jpeg-2000", lossy=True)

ALL = [value for value in list(globals().values()) if isinstance(value, Syntax)]
BY_UID = {syntax.uid: syntax for syntax in ALL}

# Those that GDCM writes.
TARGETS = [syntax for syntax in ALL if syntax not in (JPEG_SPECTRAL, JPEG_PROGRESSIVE)]
