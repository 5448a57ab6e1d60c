# The desktop program: thin wx classes over the core. The application object
# joins the library too, so that the GUI tests can start it; only the entry
# point stays in the program.
file(GLOB CALVEX_UI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/ui/grid/*.cpp
  ${CMAKE_SOURCE_DIR}/app/wx/*.cpp)
list(REMOVE_ITEM CALVEX_UI_SOURCES ${CMAKE_SOURCE_DIR}/app/wx/main.cpp)
include(${CMAKE_SOURCE_DIR}/cmake/Desktop.cmake)
add_library(calvex-ui STATIC ${CALVEX_UI_SOURCES} ${CALVEX_ICON_SOURCE})
target_link_libraries(calvex-ui PUBLIC calvex-core calvex-boxsim ${wxWidgets_LIBRARIES})

add_executable(calvex ${CMAKE_SOURCE_DIR}/app/wx/main.cpp)
target_link_libraries(calvex PRIVATE calvex-ui)
add_dependencies(calvex sample_devices calvex_docs)
# Patterns/ beside the program is where the pattern prompts start.
add_custom_command(TARGET calvex POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory ${CALVEX_OUT}/Patterns)
