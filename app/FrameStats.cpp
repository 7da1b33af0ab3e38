// Nearest-rank percentile by partial sort: the summary needs one figure, not a sorted run.
#include "FrameStats.h"
#include <algorithm>
#include <cmath>

namespace app
{
double Percentile(std::vector<double>& values, double share)
{
    if (values.empty()) return 0.0;
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * double(values.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}
} // namespace app
