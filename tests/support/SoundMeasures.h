// What a listener would notice in a stretch of mono samples: loudness, pitch, brightness, onsets.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace sound_measures
{
inline float Rms(std::span<const float> s)
{
    if (s.empty()) return 0.0f;
    double e = 0.0;
    for (float v : s)
        e += double(v) * v;
    return float(std::sqrt(e / double(s.size())));
}

inline float Peak(std::span<const float> s)
{
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

/// The stretch from `from` to `to` seconds (clamped to the samples).
inline std::span<const float> Window(const std::vector<float>& s, int rate, double from, double to)
{
    const auto a = std::min(s.size(), std::size_t(std::max(0.0, from) * rate));
    const auto b = std::min(s.size(), std::max(a, std::size_t(std::max(0.0, to) * rate)));
    return std::span<const float>(s).subspan(a, b - a);
}

/// Magnitudes of the Hann-windowed stretch at every DFT bin from `lo` to `hi` Hz (Goertzel, so
/// no FFT is needed); `binHz` gets the bin spacing.
inline std::vector<double> Spectrum(std::span<const float> s, int rate, double lo, double hi, double& binHz)
{
    const std::size_t n = s.size();
    binHz = n ? double(rate) / double(n) : 0.0;
    std::vector<double> out;
    if (n < 16) return out;
    std::vector<double> w(n);
    for (std::size_t i = 0; i < n; ++i)
        w[i] = s[i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n - 1)));
    const auto first = std::size_t(std::ceil(lo / binHz)), last = std::min(n / 2, std::size_t(hi / binHz));
    for (std::size_t k = first; k <= last; ++k)
    {
        const double c = 2.0 * std::cos(2.0 * std::numbers::pi * double(k) / double(n));
        double s1 = 0.0, s2 = 0.0;
        for (double x : w)
        {
            const double s0 = x + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        out.push_back(std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)));
    }
    out.insert(out.begin(), first, 0.0); // index by bin
    return out;
}

/// The strongest frequency in Hz between 40 Hz and `hi` (the fundamental of our tones, whose
/// overtones are weaker); 0 for silence.
inline float Dominant(std::span<const float> s, int rate, double hi = 8000.0)
{
    double binHz = 0.0;
    const std::vector<double> m = Spectrum(s, rate, 40.0, hi, binHz);
    if (m.size() < 3) return 0.0f;
    const auto top = std::size_t(std::max_element(m.begin(), m.end()) - m.begin());
    if (m[top] <= 1e-6) return 0.0f;
    // A parabola through the peak and its neighbours places it between bins.
    double offset = 0.0;
    if (top > 0 && top + 1 < m.size())
    {
        const double a = m[top - 1], b = m[top], c = m[top + 1];
        if (a - 2 * b + c != 0.0) offset = 0.5 * (a - c) / (a - 2 * b + c);
    }
    return float((double(top) + offset) * binHz);
}

/// The spectral centroid in Hz (how bright the stretch sounds).
inline float Centroid(std::span<const float> s, int rate)
{
    double binHz = 0.0;
    const std::vector<double> m = Spectrum(s, rate, 20.0, rate / 2.0, binHz);
    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 0; k < m.size(); ++k)
    {
        weighted += m[k] * double(k) * binHz;
        total += m[k];
    }
    return total > 0.0 ? float(weighted / total) : 0.0f;
}

/// Loudness per consecutive window of `seconds`.
inline std::vector<float> RmsPerWindow(const std::vector<float>& s, int rate, double seconds)
{
    std::vector<float> out;
    const auto step = std::size_t(seconds * rate);
    for (std::size_t at = 0; step > 0 && at + step <= s.size(); at += step)
        out.push_back(Rms(std::span<const float>(s).subspan(at, step)));
    return out;
}

/// Windows (of `seconds`) louder than 1.5 times the one before (silence before the first): notes
/// and drum hits starting.
inline int Onsets(const std::vector<float>& s, int rate, double seconds)
{
    const auto rms = RmsPerWindow(s, rate, seconds);
    int n = 0;
    for (std::size_t i = 0; i < rms.size(); ++i)
        if (rms[i] > 0.01f && rms[i] > 1.5f * (i ? rms[i - 1] : 0.0f)) ++n;
    return n;
}

/// Spread of values as a share of their mean (0 for a constant).
inline float Variation(const std::vector<float>& v)
{
    if (v.empty()) return 0.0f;
    double mean = 0.0, var = 0.0;
    for (float x : v)
        mean += x;
    mean /= double(v.size());
    for (float x : v)
        var += (x - mean) * (x - mean);
    return mean > 0.0 ? float(std::sqrt(var / double(v.size())) / mean) : 0.0f;
}
} // namespace sound_measures
