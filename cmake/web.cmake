# The web build (make web): the game alone, compiled with Emscripten against the libraries web/build-deps.sh built
# from Debian's sources into VELLMORA_WEB_DEPS. The same libraries of src/ as the desktop; only the page's program
# and its link options differ. Tests, benchmarks and fuzz targets stay native.
set(VELLMORA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "where web/build-deps.sh installed")
set(VELLMORA_WEB_FONT "" CACHE FILEPATH "the cut CJK font the page ships (web/cut-font.py)")
list(PREPEND CMAKE_FIND_ROOT_PATH "${VELLMORA_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${VELLMORA_WEB_DEPS}")

# Exceptions are the engine's callback boundaries: Wasm's own exception handling, in every object.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its libc++ keeps the coroutine library under experimental/ (web/include/coroutine).
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine")
  include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)

# The names the engine links on the desktop (pkg-config's), pointing at the static web libraries. Fontconfig has
# no part here: the page ships its one font (engine/ui/font.cpp).
foreach(pair "SDL2_IMAGE;SDL2_image::SDL2_image-static" "SDL2_TTF;SDL2_ttf::SDL2_ttf-static"
             "SDL2_MIXER;SDL2_mixer::SDL2_mixer-static" "FONTCONFIG;")
  list(GET pair 0 name)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  list(LENGTH pair n)
  if(n GREATER 1)
    list(GET pair 1 lib)
    target_link_libraries(PkgConfig::${name} INTERFACE ${lib})
  endif()
endforeach()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# The page's file system: the assets and the font are packed into vellmora.data at these paths. The program's
# folder is the root there, so the assets are "assets" beside it (and not the root, which holds the data folder).
set(VELLMORA_ASSET_DIR "/assets")
set(VELLMORA_ASSETS_FROM_PROGRAMS "assets")

include(cmake/layers.cmake)
include(cmake/platform_ids.cmake)
add_subdirectory(src)

target_sources(vellmora PRIVATE "${CMAKE_SOURCE_DIR}/src/app/web_page.cpp")
set_target_properties(vellmora PROPERTIES SUFFIX ".js")
target_link_options(vellmora PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_vellmora_debug_state','_vellmora_reset_frame_stats','_vellmora_page_hidden']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  # What SDL's audio calls in the page (it resumes the audio context at the first tap or key itself); from a file,
  # as the names start with a dollar that make would eat.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-funcs.json"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/startup.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${VELLMORA_WEB_FONT}@/fonts/vellmora-cjk.ttf")
set_property(TARGET vellmora APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/startup.js" "${VELLMORA_WEB_FONT}")
