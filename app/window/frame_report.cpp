/*
 * Collects frame times and draw counters, then sums them up in one line of percentiles and
 * per-frame averages. Every sample is kept, since percentiles need them all.
 */
#include "app/window/frame_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sw::app {

// Takes the samples by value because std::nth_element reorders them.
double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    const auto rank = static_cast<std::size_t>(
        std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(samples.size())));
    // Ranks count from 1: ten samples at p = 95 give ceil(9.5) = 10, so index 9, the largest. Rank
    // 0, from p = 0, means the smallest.
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                     samples.end());
    return samples[index];
}

void FrameReport::add(double frameMillis, const FrameStats& stats) {
    millis_.push_back(frameMillis);
    draws_ += stats.draws;
    vertices_ += stats.vertices;
    layers_ += stats.layers;
}

std::string FrameReport::summary() const {
    // At least 1, so a report without frames prints zeros instead of dividing by zero.
    const double n = std::max<double>(1.0, static_cast<double>(millis_.size()));
    return fmt::format(
        "frames {}: frame time median {:.2f} ms, 95th percentile {:.2f} ms, 99th percentile "
        "{:.2f} ms; per frame {:.1f} draws, {:.0f} vertices, {:.1f} layers",
        millis_.size(), percentile(millis_, 50), percentile(millis_, 95), percentile(millis_, 99),
        static_cast<double>(draws_) / n, static_cast<double>(vertices_) / n,
        static_cast<double>(layers_) / n);
}

}  // namespace sw::app
