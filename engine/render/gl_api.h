#pragma once
// Which OpenGL the renderer runs on: 3.3 core on desktops, ES 3.0 on phones. The shaders
// are the same; only the version line and the default precision differ.

namespace sw {

enum class GlApi { Desktop, Es };

// The API of the context current now.
GlApi currentGlApi();

}  // namespace sw
