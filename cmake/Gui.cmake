# The desktop program: thin wx classes over the core.
file(GLOB CALVEX_UI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/ui/grid/*.cpp)
add_library(calvex-ui STATIC ${CALVEX_UI_SOURCES})
target_link_libraries(calvex-ui PUBLIC calvex-core ${wxWidgets_LIBRARIES})

add_executable(calvex ${CMAKE_SOURCE_DIR}/app/wx/CalvexApp.cpp)
target_link_libraries(calvex PRIVATE calvex-ui)
