# The browser build's backend and page (included by the top-level
# CMakeLists.txt under emscripten, after cmake/Web.cmake).
#
# knifeline_backend_web: the shared GL renderer (engine/backends/gl) and the
# browser backend (engine/backends/web) over WebGL 2 and the page.
# knifeline_web_page(target): links the game into knifeline.js and
# knifeline.wasm with its data (levels, texts, fonts subset to the texts'
# characters) in knifeline.data, and puts beside them the page, the web app
# manifest, its icons and the service worker.

set(KNIFELINE_WEB_DIR "${CMAKE_SOURCE_DIR}/engine/backends/web")
set(KNIFELINE_WEB_TOOLS "${CMAKE_SOURCE_DIR}/tools/web")

file(GLOB KNIFELINE_BACKEND_WEB_SRC CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/backends/gl/*.cpp ${KNIFELINE_WEB_DIR}/*.cpp)
# Screenshots are the browser's own; the file writer's worker thread has no place here.
list(FILTER KNIFELINE_BACKEND_WEB_SRC EXCLUDE REGEX "/ScreenshotWriter\\.cpp$")
add_library(knifeline_backend_web STATIC ${KNIFELINE_BACKEND_WEB_SRC})
target_link_libraries(knifeline_backend_web PUBLIC knifeline_engine)
target_compile_definitions(knifeline_backend_web PUBLIC KNIFELINE_HAVE_WEB_BACKEND=1)
target_link_options(knifeline_backend_web INTERFACE
  "SHELL:--js-library ${KNIFELINE_WEB_DIR}/knifeline-page.js")
set_property(TARGET knifeline_backend_web APPEND PROPERTY INTERFACE_LINK_DEPENDS "${KNIFELINE_WEB_DIR}/knifeline-page.js")

find_program(KNIFELINE_PYTHON NAMES python3 REQUIRED)

# The page's files, built beside the program: fonts cut down to the texts'
# characters, the icons, then the page and the service worker, which name
# every file with its size and a version made from their contents.
function(knifeline_web_page target)
  set(_out "${CMAKE_BINARY_DIR}")
  set(_fonts "${CMAKE_BINARY_DIR}/web-data/assets/fonts")
  file(GLOB _texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/texts/*.json")
  file(GLOB _levels CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/levels/*.json")
  file(GLOB _labels CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/*.cpp")
  add_custom_command(OUTPUT "${_fonts}/fonts.stamp"
    COMMAND bash "${KNIFELINE_WEB_TOOLS}/subset-fonts.sh" "${_fonts}" "${CMAKE_SOURCE_DIR}"
    DEPENDS "${KNIFELINE_WEB_TOOLS}/subset-fonts.sh" "${KNIFELINE_WEB_TOOLS}/text-characters.py" ${_texts} ${_labels}
    COMMENT "Fonts cut down to the characters of the texts"
    VERBATIM)
  set(_icons "${_out}/icon-192.png" "${_out}/icon-512.png" "${_out}/icon-maskable-512.png")
  add_custom_command(OUTPUT ${_icons}
    COMMAND "${KNIFELINE_PYTHON}" "${KNIFELINE_WEB_TOOLS}/make-icons.py" "${_out}"
    DEPENDS "${KNIFELINE_WEB_TOOLS}/make-icons.py"
    COMMENT "The web app's icons"
    VERBATIM)
  add_custom_target(knifeline_web_files DEPENDS "${_fonts}/fonts.stamp" ${_icons})
  add_dependencies(${target} knifeline_web_files)

  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${_out}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
    -lidbfs.js
    "SHELL:--pre-js ${KNIFELINE_WEB_TOOLS}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/levels@/assets/levels"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/texts@/assets/texts"
    "SHELL:--preload-file ${_fonts}@/assets/fonts"
    "SHELL:--exclude-file *.stamp")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${KNIFELINE_WEB_TOOLS}/pre.js" "${_fonts}/fonts.stamp" ${_texts} ${_levels})

  # Made again when the program or a template changes.
  set(_page "${_out}/index.html" "${_out}/manifest.webmanifest" "${_out}/sw.js")
  add_custom_command(OUTPUT ${_page}
    COMMAND "${KNIFELINE_PYTHON}" "${KNIFELINE_WEB_TOOLS}/make-page.py" "${KNIFELINE_WEB_TOOLS}" "${_out}"
      "${KNIFELINE_VERSION_TEXT}"
    DEPENDS ${target} ${_icons} "${KNIFELINE_WEB_TOOLS}/make-page.py" "${KNIFELINE_WEB_TOOLS}/index.html"
      "${KNIFELINE_WEB_TOOLS}/sw.js"
    COMMENT "The page, the manifest and the service worker"
    VERBATIM)
  add_custom_target(knifeline_web_page ALL DEPENDS ${_page})
endfunction()

# The typical level's simulation frame timed in wasm under node (tools/run-benchmarks.sh compares it with
# the native build's bench/TypicalFrameProbe). Built on request only: make bench asks for it.
add_executable(knifeline_frame_probe EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/probes/TypicalFrameProbe.cpp)
target_include_directories(knifeline_frame_probe PRIVATE ${CMAKE_SOURCE_DIR}/bench)
target_link_libraries(knifeline_frame_probe PRIVATE knifeline_app)
set_target_properties(knifeline_frame_probe PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(knifeline_frame_probe PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=33554432)
