# The browser build (emcmake cmake): the same layers as the desktop, against
# wasm builds of the libraries (tools/web/build-libs.sh writes their
# prefixes to KNIFELINE_WASM_LIBS/libs.cmake) and emscripten's own OpenAL
# (played through Web Audio) and WebGL 2. Defines, under the names the
# desktop build gets from find_package and pkg-config, the library targets
# the layers link, so the layer definitions stay one and the same.

set(KNIFELINE_WASM_LIBS "" CACHE PATH "Folder of the wasm libraries (tools/web/build-libs.sh)")
if(NOT EXISTS "${KNIFELINE_WASM_LIBS}/libs.cmake")
  message(FATAL_ERROR "Knifeline web: no wasm libraries in '${KNIFELINE_WASM_LIBS}'; run tools/web/build-libs.sh")
endif()
include("${KNIFELINE_WASM_LIBS}/libs.cmake")

# Optimised for speed as much as for size: with this toolchain -Os stops
# inlining altogether, which makes the game's frame about twice as slow as at
# -O2, for 8 % less to download (1.09 against 1.19 MB of wasm, gzipped).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# C++ exceptions are raised errors in this code: they must work in wasm too.
# WebAssembly's own exceptions, not emscripten's JavaScript ones, which route
# every call that might throw through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# A routine hands control to the routine it awaits, and back, by tail calls
# (symmetric transfer); this compiler needs wasm's tail calls for that
# (browsers since 2023, Safari since 18.2). The page says so where they are missing.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Only those guaranteed tail calls, though: this clang turns an ordinary call
# in tail position that passes a struct by value into a tail call whose copy
# of the struct lies in the frame it has just freed.
add_compile_options(-fno-optimize-sibling-calls)
# The desktop compiler's warning set names GCC-only options; clang here says so for every file.
add_compile_options(-Wno-unknown-warning-option)

# Header-only libraries of the host, seen through a private folder: adding the
# host's /usr/include would bring its C library headers in.
set(_host "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host}")
foreach(_dir nlohmann fmt CLI)
  if(NOT EXISTS "/usr/include/${_dir}")
    message(FATAL_ERROR "Knifeline web: /usr/include/${_dir} is missing (make deps installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${_dir}" "${_host}/${_dir}" SYMBOLIC)
endforeach()

function(knifeline_web_interface name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${A_INCLUDES})
  target_link_libraries(${name} INTERFACE ${A_LIBS})
  target_compile_definitions(${name} INTERFACE ${A_DEFINES})
endfunction()

knifeline_web_interface(nlohmann_json::nlohmann_json INCLUDES "${_host}")
knifeline_web_interface(fmt::fmt INCLUDES "${_host}" DEFINES FMT_HEADER_ONLY=1)
knifeline_web_interface(CLI11::CLI11 INCLUDES "${_host}")
knifeline_web_interface(Threads::Threads)
knifeline_web_interface(PkgConfig::KL_AUDIO LIBS -lopenal)
knifeline_web_interface(PkgConfig::KL_TEXT
  INCLUDES "${KL_WASM_FREETYPE_PREFIX}/include/freetype2" "${KL_WASM_HARFBUZZ_PREFIX}/include/harfbuzz"
           "${KL_WASM_FRIBIDI_PREFIX}/include/fribidi"
  LIBS "${KL_WASM_HARFBUZZ_PREFIX}/lib/libharfbuzz.a" "${KL_WASM_FREETYPE_PREFIX}/lib/libfreetype.a"
       "${KL_WASM_FRIBIDI_PREFIX}/lib/libfribidi.a")
knifeline_web_interface(PkgConfig::KL_PHYSICS
  INCLUDES "${KL_WASM_BULLET_PREFIX}/include/bullet"
  LIBS "${KL_WASM_BULLET_PREFIX}/lib/libBulletDynamics.a" "${KL_WASM_BULLET_PREFIX}/lib/libBulletCollision.a"
       "${KL_WASM_BULLET_PREFIX}/lib/libLinearMath.a")
knifeline_web_interface(PkgConfig::KL_IMAGE
  INCLUDES "${KL_WASM_PNG_PREFIX}/include" "${KL_WASM_JPEG_PREFIX}/include" "${KL_WASM_ZLIB_PREFIX}/include"
  LIBS "${KL_WASM_PNG_PREFIX}/lib/libpng16.a" "${KL_WASM_JPEG_PREFIX}/lib/libjpeg.a" "${KL_WASM_ZLIB_PREFIX}/lib/libz.a")

# Headers the web toolchain lacks (<coroutine>), found before its own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/backends/web/include")
