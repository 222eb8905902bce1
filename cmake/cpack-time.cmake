# Read by CPack before it makes each package (CPACK_PROJECT_CONFIG_FILE). CPack's
# archives and the .deb take every time they hold from SOURCE_DATE_EPOCH, so it is
# set to the release time (cmake/release-time.cmake), decided here, as the package
# is made, for the commit checked out. The scripts that CPack runs for the package
# (cmake/cpack-normalize.cmake, cmake/windows-msi.cmake) take it from
# CPACK_ROSTER_SOURCE_DATE_EPOCH. The time is also written to release-time.txt beside
# the packages (the build directory, unless cpack -B names another), for the
# reproducibility check to read what they took. A zip keeps its entries' times as
# local times: in UTC, whatever the machine's zone.

include(${CPACK_ROSTER_SOURCE_DIR}/cmake/release-time.cmake)
roster_release_time(CPACK_ROSTER_SOURCE_DATE_EPOCH ${CPACK_ROSTER_SOURCE_DIR})
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/release-time.txt "${CPACK_ROSTER_SOURCE_DATE_EPOCH}\n")
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ROSTER_SOURCE_DATE_EPOCH})
set(ENV{TZ} UTC)

# The .deb depends on no package, since the programs are linked statically, and its
# Depends field is empty on purpose; CPack's DEB generator says at every build that
# it is not set, its one message at the STATUS level, which is left out here.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CMAKE_MESSAGE_LOG_LEVEL NOTICE)
endif()
