#include "Sources/Logging.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
  testing::InitGoogleMock(&argc, argv);
  Tessark::Logging::Initialize();
  const int result = RUN_ALL_TESTS();
  Tessark::Logging::Finalize();
  return result;
}
