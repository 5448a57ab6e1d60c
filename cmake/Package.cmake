# The Debian package (cpack -G DEB from a build configured with
# CMAKE_INSTALL_PREFIX=/usr, as scripts/package does).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvex)
set(CPACK_PACKAGE_VENDOR Meridane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Meridane Calvex team <calvex@meridane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "workbench for a USB serial EEPROM programmer")
set(CPACK_PACKAGE_DESCRIPTION "Calvex reads, writes, verifies and pin-tests two-wire (I2C) and three-wire
(Microwire) serial EEPROMs, and two thermal-sensor EEPROMs, in the socket of a
USB device programmer (the box). It shows the chip's memory in a hex grid and
loads and saves Intel HEX and binary patterns. The package holds the desktop
program, the command-line program calvex-cli for scripts, the handler
plug-ins, sample device descriptions and the udev rule that gives the user at
the seat access to the box.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://meridane.example/)
# Help and the maker's link open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${CALVEX_INSTALL_PROGRAMDIR})
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/cmake/deb/postinst ${CMAKE_SOURCE_DIR}/cmake/deb/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/deb/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
  RENAME calvex)
