# Reads the Depends field of the package in FOLDER. Qt loads the SQLite driver and the platform
# plug-ins at run time, where dpkg-shlibdeps can't see them: without the driver the game started
# and kept no record of any game. The libraries the program links still come from shlibdeps.
cmake_minimum_required(VERSION 3.25)
find_program(DPKG_DEB dpkg-deb REQUIRED)
file(GLOB package ${FOLDER}/*.deb)
execute_process(COMMAND ${DPKG_DEB} -f ${package} Depends
  OUTPUT_VARIABLE depends RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb can't read the package '${package}'")
endif()
# "libc6 (>= 2.34), libqt6core6 (>= 6.4.2), qt6-qpa-plugins": the names alone.
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
string(REPLACE "," ";" names "${names}")
list(TRANSFORM names STRIP)
foreach(needed libqt6sql6-sqlite qt6-qpa-plugins libqt6widgets6 libqt6sql6)
  if(NOT needed IN_LIST names)
    message(SEND_ERROR "the package doesn't depend on ${needed}: Depends: ${depends}")
  endif()
endforeach()
# Qt's own dialogs in Russian need its catalogue, a recommendation rather than a need.
execute_process(COMMAND ${DPKG_DEB} -f ${package} Recommends
  OUTPUT_VARIABLE recommends OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT recommends MATCHES "qt6-translations-l10n")
  message(SEND_ERROR "the package doesn't recommend qt6-translations-l10n: Recommends: ${recommends}")
endif()
