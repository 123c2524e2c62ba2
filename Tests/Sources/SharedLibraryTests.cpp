#include "Sources/SharedLibrary.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <dlfcn.h>
#include <gnu/lib-names.h>

namespace Tessark
{
namespace
{
TEST(SharedLibrary, GivesTheFunctionsThatItExports)
{
  const SharedLibrary library(LIBM_SO);
  EXPECT_EQ(library.GetPath().string(), LIBM_SO);

  EXPECT_TRUE(library.HasFunction("sqrt"));
  EXPECT_EQ(reinterpret_cast<double (*)(double)>(library.GetFunction("sqrt"))(49), 7);

  EXPECT_FALSE(library.HasFunction("absent"));
  EXPECT_RAISES(library.GetFunction("absent"), ErrorCode_SharedLibrary,
                "Shared library does not expose function \"absent\"");
}

TEST(SharedLibrary, UnloadsWhenDestroyed)
{
  // A library of glibc that the tests do not link.
  EXPECT_TRUE(SharedLibrary(LIBBROKENLOCALE_SO).HasFunction("__ctype_get_mb_cur_max"));
  EXPECT_EQ(dlopen(LIBBROKENLOCALE_SO, RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(SharedLibrary, LogsWhyItCannotBeLoaded)
{
  const Testing::CapturedLog log;
  EXPECT_RAISES(SharedLibrary("/missing/a&b.so"), ErrorCode_SharedLibrary, "");
  EXPECT_THAT(log.GetText(),
              testing::HasSubstr("] dlopen(\"/missing/a&&b.so\") failed: Error /missing/a&b.so: "));
}
}  // namespace
}  // namespace Tessark
