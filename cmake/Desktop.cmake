# The application icon: PNGs of the usual sizes rendered from the one SVG.
# The desktop program also carries them inside itself for its frame and its
# about box.
find_program(CALVEX_RSVG_CONVERT rsvg-convert REQUIRED)
set(CALVEX_ICON_SVG ${CMAKE_SOURCE_DIR}/data/icons/calvex.svg)
set(CALVEX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CALVEX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CALVEX_ICON_PNGS)
foreach(size ${CALVEX_ICON_SIZES})
  set(dir ${CALVEX_ICON_DIR}/${size}x${size}/apps)
  add_custom_command(OUTPUT ${dir}/calvex.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CALVEX_RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/calvex.png ${CALVEX_ICON_SVG}
    DEPENDS ${CALVEX_ICON_SVG} VERBATIM)
  list(APPEND CALVEX_ICON_PNGS ${dir}/calvex.png)
endforeach()

set(CALVEX_ICON_SOURCE ${CMAKE_BINARY_DIR}/generated/AppIconImages.cpp)
add_custom_command(OUTPUT ${CALVEX_ICON_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUT=${CALVEX_ICON_SOURCE} "-DSIZES=${CALVEX_ICON_SIZES}" -DDIR=${CALVEX_ICON_DIR}
    -P ${CMAKE_SOURCE_DIR}/cmake/EmbedIcons.cmake
  DEPENDS ${CALVEX_ICON_PNGS} ${CMAKE_SOURCE_DIR}/cmake/EmbedIcons.cmake VERBATIM)
add_custom_target(calvex_icons ALL DEPENDS ${CALVEX_ICON_PNGS} ${CALVEX_ICON_SOURCE})
