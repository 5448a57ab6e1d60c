# The user guide (Markdown to HTML, in the program folder's Help/ where the
# Help commands open it) and the manual pages, all written once in doc/.
find_program(CALVEX_PANDOC pandoc REQUIRED)
find_program(CALVEX_GZIP gzip REQUIRED)

set(CALVEX_GUIDE ${CALVEX_OUT}/Help/index.html)
add_custom_command(OUTPUT ${CALVEX_GUIDE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CALVEX_OUT}/Help
  COMMAND ${CALVEX_PANDOC} --standalone --toc --from=markdown --to=html5 --metadata=lang:en
    --output=${CALVEX_GUIDE} ${CMAKE_SOURCE_DIR}/doc/guide.md
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/guide.md VERBATIM)

# Manual pages and the package's change log go compressed, as installed.
set(CALVEX_DOC_OUT ${CMAKE_BINARY_DIR}/doc)
set(CALVEX_MAN_PAGES)
foreach(page calvex calvex-cli)
  set(man ${CALVEX_DOC_OUT}/${page}.1)
  add_custom_command(OUTPUT ${man}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CALVEX_DOC_OUT}
    COMMAND ${CALVEX_PANDOC} --standalone --from=markdown --to=man --output=${man}
      ${CMAKE_SOURCE_DIR}/doc/${page}.1.md
    COMMAND ${CALVEX_GZIP} -9nf ${man}
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/${page}.1.md VERBATIM)
  list(APPEND CALVEX_MAN_PAGES ${man}.gz)
endforeach()
add_custom_command(OUTPUT ${CALVEX_DOC_OUT}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/doc/changelog ${CALVEX_DOC_OUT}/changelog
  COMMAND ${CALVEX_GZIP} -9nf ${CALVEX_DOC_OUT}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/changelog VERBATIM)

add_custom_target(calvex_docs ALL DEPENDS ${CALVEX_GUIDE} ${CALVEX_MAN_PAGES} ${CALVEX_DOC_OUT}/changelog.gz)
