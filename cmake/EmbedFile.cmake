# Writes OUT, a C++ source whose function FUNCTION returns the bytes of IN.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <span>\n\nnamespace bevel {\nnamespace {\nconst unsigned char kData[${size}] = {\n${bytes}};\n}  // namespace\n\nstd::span<const unsigned char> ${FUNCTION}() { return kData; }\n\n}  // namespace bevel\n")
