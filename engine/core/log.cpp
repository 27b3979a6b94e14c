#include "engine/core/log.h"

#include <algorithm>

namespace sw {

void Log::write(std::string_view text) {
    // Into the last line's own string: a script that logs every frame allocates nothing
    // once the line has held its longest text (unless the lines are kept, for tests).
    last_.frame = frame_;
    last_.text.assign(text);
    if (sink_) sink_(last_);
    if (keepLines_) lines_.push_back(last_);
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

}  // namespace sw
