#pragma once

#include "Sources/TessarkException.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tessark::Testing
{
template <typename Action>
testing::AssertionResult Raises(Action&& action, ErrorCode code,
                                const std::optional<std::string>& details = std::nullopt)
{
  try
  {
    action();
  }
  catch (const TessarkException& e)
  {
    if (e.GetErrorCode() == code && (!details || *details == e.GetDetails()))
    {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "raised \"" << e.What() << "\": " << e.GetDetails();
  }
  return testing::AssertionFailure() << "raised nothing";
}
}  // namespace Tessark::Testing

// EXPECT_RAISES(statement, code) or EXPECT_RAISES(statement, code, exactDetails)
#define EXPECT_RAISES(statement, ...)                                                              \
  EXPECT_TRUE(::Tessark::Testing::Raises([&] { statement; }, __VA_ARGS__))
