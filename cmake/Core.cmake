# libcalvex-core: every decision of the program, with no GUI library.
file(GLOB CALVEX_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/device/*.cpp
  ${CMAKE_SOURCE_DIR}/patterns/*.cpp
  ${CMAKE_SOURCE_DIR}/box/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*/*.cpp)
# app/wx/ is the desktop application, not the core.
list(FILTER CALVEX_CORE_SOURCES EXCLUDE REGEX "/app/wx/")
add_library(calvex-core SHARED ${CALVEX_CORE_SOURCES})
configure_file(${CMAKE_SOURCE_DIR}/cmake/Version.h.in ${CMAKE_BINARY_DIR}/generated/include/CalvexVersion.h @ONLY)
target_include_directories(calvex-core PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated/include)
set_target_properties(calvex-core PROPERTIES OUTPUT_NAME calvex-core)

# Real boxes are reached through libusb-1.0.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)
target_link_libraries(calvex-core PRIVATE PkgConfig::LIBUSB)

# The simulated box: written apart from box/, it needs only the driver port.
file(GLOB CALVEX_BOXSIM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/boxsim/*.cpp)
add_library(calvex-boxsim STATIC ${CALVEX_BOXSIM_SOURCES})
target_link_libraries(calvex-boxsim PUBLIC calvex-core)
