# Builds the Debian package with CPACK from CONFIG into FOLDER, emptied first so that the tests
# that read it never find an old one. Every install rule is in BINARY's packaging/, so the
# install runs from there: the whole project's would first build every target, the tests too.
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${FOLDER}
    -D "CPACK_INSTALL_CMAKE_PROJECTS=${BINARY}/packaging;Gammon;ALL;/"
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${output}")
endif()
file(GLOB packages ${FOLDER}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} packages in ${FOLDER}, expected one:\n${output}")
endif()
