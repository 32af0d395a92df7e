# The Windows build of the host core: the platform layer's Win32 implementation and the logic
# that needs no network, shell or assets, with its tests, run under Wine. The build machine's
# compilers for the document and the kernel are not used here.
find_program(WINE_EXECUTABLE NAMES wine wine64 REQUIRED)
find_program(WINESERVER_EXECUTABLE wineserver REQUIRED)
enable_testing()

# Each test runs under Wine in a prefix of its own inside the build folder.
set(TALLYFERN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env WINEPREFIX=${TALLYFERN_WINE_PREFIX} WINEDEBUG=-all ${WINE_EXECUTABLE})
add_custom_command(
  OUTPUT ${TALLYFERN_WINE_PREFIX}/system.reg
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
  COMMAND /usr/bin/env WINEPREFIX=${TALLYFERN_WINE_PREFIX} ${WINESERVER_EXECUTABLE} --wait
  COMMENT "Creating the Wine prefix the Windows tests run in")
add_custom_target(wine_prefix DEPENDS ${TALLYFERN_WINE_PREFIX}/system.reg)

# nlohmann-json is header-only: the build machine's copy, without the rest of its include folder
# (whose C library headers are not the cross compiler's).
find_path(NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
set(nlohmann_only ${CMAKE_BINARY_DIR}/nlohmann-only)
file(MAKE_DIRECTORY ${nlohmann_only})
file(CREATE_LINK ${NLOHMANN_JSON_INCLUDE}/nlohmann ${nlohmann_only}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${nlohmann_only})

# GoogleTest from Debian's sources, built with the cross compiler.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_subdirectory(src)
add_subdirectory(tests/host)
