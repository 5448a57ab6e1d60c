# cmake -DOUT=file.cpp -DSIZES="16;32" -DDIR=icons -P EmbedIcons.cmake
# Writes the rendered icon PNGs (DIR/NxN/apps/calvex.png) as C++ arrays.
set(arrays "")
set(table "")
foreach(size ${SIZES})
  file(READ ${DIR}/${size}x${size}/apps/calvex.png hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kPng${size}[] = {\n    ${bytes}};\n")
  string(APPEND table "    {${size}, kPng${size}, sizeof kPng${size}},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Rendered from data/icons/calvex.svg at build time.
#include \"ui/AppIconImages.h\"

namespace {

${arrays}
const CAppIconImage kImages[] = {
${table}};

}  // namespace

std::span<const CAppIconImage> AppIconImages() { return kImages; }
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
