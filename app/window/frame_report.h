#pragma once
// Frame times and GPU counts collected over a run, summarised at exit (--frame-stats):
// median, 95th- and 99th-percentile frame time, and draws, vertices and layers per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/frame_stats.h"

namespace sw::app {

// The p-th percentile (0 to 100) by nearest rank; 0 for no samples.
double percentile(std::vector<double> samples, double p);

class FrameReport {
  public:
    explicit FrameReport(std::size_t expectedFrames = 4096) { millis_.reserve(expectedFrames); }
    void add(double frameMillis, const FrameStats& stats);
    std::size_t frames() const { return millis_.size(); }
    std::string summary() const;

  private:
    std::vector<double> millis_;
    std::uint64_t draws_ = 0, vertices_ = 0, layers_ = 0;
};

}  // namespace sw::app
