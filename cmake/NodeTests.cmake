# Registers every `*.test.mjs` under a folder as one CTest test run by `node --test`.
# Tests find the build outputs (kernel.wasm, index.html, tallyfern) through TALLYFERN_BUILD.
function(add_node_tests folder label)
  file(GLOB_RECURSE test_files CONFIGURE_DEPENDS ${folder}/*.test.mjs)
  foreach(test_file IN LISTS test_files)
    file(RELATIVE_PATH test_name ${CMAKE_SOURCE_DIR} ${test_file})
    string(REGEX REPLACE "\\.test\\.mjs$" "" test_name ${test_name})
    add_test(NAME ${test_name}
             COMMAND ${NODE_EXECUTABLE} --test --test-reporter=spec ${test_file}
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${test_name} PROPERTIES
      LABELS ${label}
      ENVIRONMENT "TALLYFERN_BUILD=${CMAKE_BINARY_DIR}")
  endforeach()
endfunction()
