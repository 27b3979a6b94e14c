#pragma once
// The headless front end: the same simulation as the window, at a fixed frame time of
// 1/60 s, with input from a replay script and output as plain lines on stdout:
//   log <frame> <text>        each debug log line (--log)
//   scene <frame> <name>      each scene load (--log)
//   {"objects": ...}          the live scene as a scene file at exit (--dump-scene)
//   <key> <type> <value>      every preference at exit, sorted by key (--dump-prefs)

#include <cstdio>

#include "app/options.h"

namespace sw::app {

// Returns the process exit status (0, or 2 for a bad replay, scene name or content folder).
int runHeadless(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace sw::app
