# Compresses every file of the front end's build output into the executable.
file(GLOB_RECURSE BRIVAN_DIST_FILES CONFIGURE_DEPENDS "${BRIVAN_FRONTEND_DIST}/*")
set(_gen "${CMAKE_BINARY_DIR}/generated")
set(BRIVAN_EMBED_SOURCES "${_gen}/embedded_assets.cpp" "${_gen}/embedded_assets_blob.S")
add_custom_command(
  OUTPUT ${BRIVAN_EMBED_SOURCES} "${_gen}/embedded_assets.bin"
  COMMAND embed_assets "${BRIVAN_FRONTEND_DIST}" "${_gen}"
  DEPENDS embed_assets ${BRIVAN_DIST_FILES}
  COMMENT "Embedding the front-end bundle"
  VERBATIM)
set_source_files_properties("${_gen}/embedded_assets_blob.S" PROPERTIES OBJECT_DEPENDS "${_gen}/embedded_assets.bin")

# One library, so every target that carries the table is rebuilt when the blob changes.
add_library(brivan_embedded STATIC ${BRIVAN_EMBED_SOURCES})
target_link_libraries(brivan_embedded PUBLIC brivan_core)
