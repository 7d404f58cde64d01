# Replays fuzz/regressions/<name>/ and the seeds of fuzz/corpus/<name>/ through
# each fuzz entry point in a normal build: one test fuzz.regression.<name> each.
include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)

foreach(_t ${KNIFELINE_FUZZ_TARGETS})
  add_executable(regress_${_t} ${CMAKE_CURRENT_LIST_DIR}/${KNIFELINE_FUZZ_${_t}_SOURCE}
    ${CMAKE_CURRENT_LIST_DIR}/RegressionMain.cpp)
  target_link_libraries(regress_${_t} PRIVATE ${KNIFELINE_FUZZ_${_t}_LIB})
  add_test(NAME fuzz.regression.${_t}
    COMMAND regress_${_t} ${CMAKE_CURRENT_LIST_DIR}/regressions/${_t} ${CMAKE_CURRENT_LIST_DIR}/corpus/${_t})
  set_tests_properties(fuzz.regression.${_t} PROPERTIES TIMEOUT 300)
endforeach()
