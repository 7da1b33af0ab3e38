// Frame-time figures of the run summary.
#pragma once
#include <vector>

namespace app
{
/// The nearest-rank percentile (0..1) of `values`: the smallest value that at least that share of
/// them do not exceed; 0 for no values. Reorders `values`.
double Percentile(std::vector<double>& values, double share);
} // namespace app
