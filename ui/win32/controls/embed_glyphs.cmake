# Writes the glyph PNGs as byte arrays into one C++ source:
#   cmake -DOUT=... -DDIR=... -DTABLE=ui/common/glyph.h -P embed_glyphs.cmake
# The files and their scales are those of the glyph table (Glyphs and GlyphScales in TABLE), in its
# order: the images of a glyph's slot there come one per scale.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/glyph_table.cmake)
tintlore_read_glyph_table("${TABLE}" names scales)
set(body "// Generated from resources/glyphs/png by embed_glyphs.cmake; do not edit.\n#include \"ui/win32/controls/glyphs.h\"\n\nnamespace tintlore::win32 {\nnamespace {\n")
set(table "")
set(index 0)
foreach(name IN LISTS names)
  foreach(scale IN LISTS scales)
    file(READ "${DIR}/${name}@${scale}x.png" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "const unsigned char png${index}[] = {${bytes}};\n")
    string(APPEND table "    {png${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()
string(APPEND body "} // namespace\n\nconst EmbeddedPng EmbeddedGlyphs[${index}] = {\n${table}};\n\n} // namespace tintlore::win32\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
