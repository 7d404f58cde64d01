# The engine's tests built by the browser's compiler and run under node
# (tools/web/test-web.sh): the wasm code generation differs from the
# desktop's, and a fault of it shows only there. GoogleTest comes from
# Debian's source package (googletest, in /usr/src). Built on request only.

set(KNIFELINE_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian's googletest package)")
if(NOT EXISTS "${KNIFELINE_GTEST_SOURCE}/CMakeLists.txt")
  message(STATUS "Knifeline web: no GoogleTest sources in ${KNIFELINE_GTEST_SOURCE}; no wasm tests")
  return()
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${KNIFELINE_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

# The folders of tests/engine whose code needs no device: audio and the
# backends open devices the browser build has not.
set(_dirs core math tween routine physics particles input ui render platform debuggui)
set(_src)
foreach(_d ${_dirs})
  file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/engine/${_d}/*.cpp")
  list(APPEND _src ${_found})
endforeach()
# These ask the kernel for thread ids and mount file systems.
list(FILTER _src EXCLUDE REGEX "/platform/(TextFile|PreferenceStoreFault)Test\\.cpp$")
file(GLOB _support CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
add_executable(knifeline_wasm_engine_tests EXCLUDE_FROM_ALL ${_src} ${_support})
target_include_directories(knifeline_wasm_engine_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(knifeline_wasm_engine_tests PRIVATE knifeline_engine PkgConfig::KL_IMAGE gtest gmock gtest_main)
target_compile_definitions(knifeline_wasm_engine_tests PRIVATE KNIFELINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_target_properties(knifeline_wasm_engine_tests PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_link_options(knifeline_wasm_engine_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=33554432)
