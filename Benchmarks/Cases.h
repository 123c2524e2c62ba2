#pragma once

namespace Tessark::Benchmarks
{
void RegisterSpeedCases(int rounds);
void RegisterMemoryCases();
void RegisterRecencyIndexCases(int rounds);
}  // namespace Tessark::Benchmarks
