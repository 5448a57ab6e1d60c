# libcalvex-core: everything the spec's subsystems decide, with no GUI library.
file(GLOB CALVEX_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/device/*.cpp
  ${CMAKE_SOURCE_DIR}/patterns/*.cpp
  ${CMAKE_SOURCE_DIR}/box/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_library(calvex-core SHARED ${CALVEX_CORE_SOURCES})
target_include_directories(calvex-core PUBLIC ${CMAKE_SOURCE_DIR})
set_target_properties(calvex-core PROPERTIES OUTPUT_NAME calvex-core)
