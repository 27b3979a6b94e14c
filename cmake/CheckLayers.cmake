# The layers of the tree, lowest first: a source file may include headers of its own
# module and of modules in lower layers only, and nobody outside a module includes its
# internal/ headers (tests and benchmarks may, on purpose). Run as a test:
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
set(layers
    "engine/core"
    "engine/input;engine/math;engine/assetio;engine/prefs;engine/host;engine/image"
    "engine/gui;engine/replay;engine/net"
    "engine/runtime"
    "engine/animation;engine/audio;engine/camera;engine/content;engine/physics;engine/tween;engine/visual"
    "engine/interaction;engine/render;engine/widgets"
    "kit"
    "game"
    "app;tools")

set(rank 0)
set(modules)
foreach(layer IN LISTS layers)
    foreach(module ${layer})
        set(rank_${module} ${rank})
        list(APPEND modules ${module})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

# The module a path belongs to: the longest listed prefix.
function(module_of path out)
    set(found "")
    foreach(module IN LISTS modules)
        string(LENGTH "${module}" n)
        string(SUBSTRING "${path}" 0 ${n} head)
        string(LENGTH "${path}" total)
        if(head STREQUAL module AND (total EQUAL n OR path MATCHES "^${module}/"))
            set(found ${module})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(problems)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
    ${SOURCE_DIR}/kit/*.h ${SOURCE_DIR}/kit/*.cpp
    ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
    ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
    ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
foreach(source IN LISTS sources)
    module_of("${source}" from)
    if(from STREQUAL "")
        list(APPEND problems "${source}: in no layer")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
        module_of("${header}" to)
        if(to STREQUAL "" OR to STREQUAL from)
            continue()
        endif()
        if(NOT rank_${to} LESS rank_${from})
            list(APPEND problems "${source}: includes ${header}, from a layer at or above ${from}")
        elseif(header MATCHES "/internal/")
            list(APPEND problems "${source}: includes ${header}, an internal header of ${to}")
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}")
endif()
list(LENGTH sources count)
message(STATUS "layers hold across ${count} files")
