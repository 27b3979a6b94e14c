#pragma once
// `strikewing --open-url URL`: one link through the game's URL opener, so the handler and
// the rules on links can be tried from a shell. The opener's log lines go to `err`.

#include <cstdio>
#include <string_view>

namespace sw::app {

// 0 when the handler was started, 2 when the link was refused, 1 when the handler could
// not be started.
int runOpenUrl(std::string_view url, std::FILE* err);

}  // namespace sw::app
