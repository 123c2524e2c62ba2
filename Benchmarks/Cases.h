#pragma once

namespace Tessark::Benchmarks
{
void RegisterSpeedCases(int rounds);
// With the large cases, which need some GiB of memory and half a minute.
void RegisterMemoryCases(bool withLarge);
void RegisterRecencyIndexCases(int rounds);
// A deflated bomb, only with the large cases.
void RegisterBombCases(bool withLarge);
}  // namespace Tessark::Benchmarks
