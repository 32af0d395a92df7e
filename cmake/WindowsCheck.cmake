# Cross-compiles the host core for Windows into ${CMAKE_BINARY_DIR}/windows (see
# WindowsCore.cmake) and adds its tests, run under Wine and labelled "windows", to this build's.
include(ExternalProject)
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix REQUIRED)
find_program(WINE_EXECUTABLE NAMES wine wine64 REQUIRED)
set(windows_build ${CMAKE_BINARY_DIR}/windows)
ExternalProject_Add(windows_core
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${windows_build}
  PREFIX ${windows_build}/external
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
set(windows_tests ${CMAKE_CURRENT_BINARY_DIR}/windows_tests.cmake)
file(WRITE ${windows_tests} "if(EXISTS \"${windows_build}/CTestTestfile.cmake\")
  subdirs(\"${windows_build}\")
endif()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${windows_tests})
