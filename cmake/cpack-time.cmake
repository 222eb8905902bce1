# Read by CPack before it makes each package (CPACK_PROJECT_CONFIG_FILE). CPack's
# archives and the .deb take every time they hold from SOURCE_DATE_EPOCH, so it is
# the release time that this build decided when it was configured
# (cmake/reproducible.cmake), whatever the shell that runs cpack has set. A zip
# keeps its entries' times as local times: in UTC, whatever the machine's zone.

set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ROSTER_SOURCE_DATE_EPOCH})
set(ENV{TZ} UTC)

# The .deb depends on no package, since the programs are linked statically, and its
# Depends field is empty on purpose; CPack's DEB generator says at every build that
# it is not set, its one message at the STATUS level, which is left out here.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CMAKE_MESSAGE_LOG_LEVEL NOTICE)
endif()
