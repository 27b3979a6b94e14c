#include "engine/core/log.h"

#include <algorithm>

namespace sw {

void Log::write(std::string_view text) {
    LogLine line{frame_, std::string(text)};
    if (sink_) sink_(line);
    last_ = line;
    if (keepLines_) lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

}  // namespace sw
