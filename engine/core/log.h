#pragma once
// The debug log: short plain lines in the order they were written, each stamped with the
// frame it was written in. Tests read the lines; `--log` prints them through a sink.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

struct LogLine {
    std::uint64_t frame = 0;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    void write(std::string_view text);
    void setFrame(std::uint64_t frame) { frame_ = frame; }
    // The sink sees the lines written from now on.
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Headless runs keep every line for tests; a long window session would not need them.
    void setKeepLines(bool keep) { keepLines_ = keep; }

    const std::vector<LogLine>& lines() const { return lines_; }
    // The last line written, kept even when the lines are not: a front end shows it when
    // the engine refuses to start.
    const LogLine& last() const { return last_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    std::uint64_t frame_ = 0;
    bool keepLines_ = true;
    Sink sink_;
    std::vector<LogLine> lines_;
    LogLine last_;
};

}  // namespace sw
