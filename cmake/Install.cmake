# cmake --install: the program folder (programs, core library, Handlers/,
# Devices/, Help/, the firmware file when there is one) under lib/calvex,
# the two programs reachable from bin/, and the desktop's data under share/.
include(GNUInstallDirs)
set(CALVEX_INSTALL_PROGRAMDIR lib/calvex CACHE STRING "Program folder, relative to the prefix")
set(CALVEX_INSTALL_UDEVRULESDIR lib/udev/rules.d CACHE STRING "udev rules folder, relative to the prefix")
set(dir ${CALVEX_INSTALL_PROGRAMDIR})

set(CALVEX_PROGRAMS calvex-cli)
if(CALVEX_GUI)
  list(APPEND CALVEX_PROGRAMS calvex)
endif()
# The programs find libcalvex-core.so beside themselves.
set_target_properties(${CALVEX_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${CALVEX_PROGRAMS} calvex-core RUNTIME DESTINATION ${dir} LIBRARY DESTINATION ${dir})
install(TARGETS ${CALVEX_BUS_HANDLERS} LIBRARY DESTINATION ${dir}/Handlers)
install(FILES ${CALVEX_SAMPLE_DEVICES} DESTINATION ${dir}/Devices)
install(FILES ${CALVEX_GUIDE} DESTINATION ${dir}/Help)
file(GLOB CALVEX_FIRMWARE ${CMAKE_SOURCE_DIR}/Firmware-*.s19)
if(CALVEX_FIRMWARE)
  install(FILES ${CALVEX_FIRMWARE} DESTINATION ${dir})
endif()

# bin/ holds relative links into the program folder: each program then finds
# its folder from its own real path.
file(RELATIVE_PATH CALVEX_BIN_TO_PROGRAMS /${CMAKE_INSTALL_BINDIR} /${dir})
foreach(program ${CALVEX_PROGRAMS})
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    message(STATUS \"Installing: \${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ${CALVEX_BIN_TO_PROGRAMS}/${program} \"\${link}\" SYMBOLIC)")
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/udev/70-calvex-box.rules DESTINATION ${CALVEX_INSTALL_UDEVRULESDIR})
install(FILES ${CMAKE_BINARY_DIR}/doc/calvex-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/calvex)

if(CALVEX_GUI)
  install(FILES ${CMAKE_BINARY_DIR}/doc/calvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/data/calvex.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/data/calvex-mime.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages
    RENAME calvex.xml)
  install(FILES ${CMAKE_SOURCE_DIR}/data/com.meridane.calvex.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES ${CALVEX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
  install(DIRECTORY ${CALVEX_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
endif()
