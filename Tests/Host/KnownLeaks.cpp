// When OpenJPEG fails on a damaged stream, GDCM forgets to free the image's header: 112 bytes, or
// 240 in colour, which the plugin cannot reach. Only OpenJPEG's own allocations are excused: a
// pattern matches the path of a module in the leak's stack, here Debian's OpenJPEG or the copy
// that GDCM bundles.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
  return "leak:/libopenjp2.so\n"
         "leak:/libgdcmopenjp2.so\n";
}
