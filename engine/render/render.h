#pragma once
// The render module: the OpenGL renderer (3.3 core or ES 3.0) that draws a scene's views,
// with its mesh, texture and font caches, text layout and frame counters.
// Everything GL-specific below it lives in internal/.

#include "engine/render/font_set.h"
#include "engine/render/frame_stats.h"
#include "engine/render/gl_api.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/render_view.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"
