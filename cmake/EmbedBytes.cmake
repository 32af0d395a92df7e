# Writes a C++ source that defines a file's bytes as an array, so that any compiler can link
# them into the program: cmake -DINPUT=file -DOUTPUT=source.cpp -DSYMBOL=name -P EmbedBytes.cmake
# The source defines `const std::uint8_t SYMBOL[]` (the bytes and one trailing zero, as an
# empty array is not allowed) and `const std::size_t SYMBOL_size` in tallyfern::embedded.
foreach(argument INPUT OUTPUT SYMBOL)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "EmbedBytes.cmake needs -D${argument}=...")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line (CMake's expressions have no counted repetition).
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)

file(WRITE "${OUTPUT}.part"
"// Generated at build time from ${name}.
#include <cstddef>
#include <cstdint>

namespace tallyfern::embedded {

extern const std::uint8_t ${SYMBOL}[];
extern const std::size_t ${SYMBOL}_size;
alignas(16) const std::uint8_t ${SYMBOL}[] = {
${bytes}0x00};
const std::size_t ${SYMBOL}_size = ${size};

}  // namespace tallyfern::embedded
")
# Replaced only when the bytes changed, so that an unchanged document compiles nothing.
file(COPY_FILE "${OUTPUT}.part" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.part")
