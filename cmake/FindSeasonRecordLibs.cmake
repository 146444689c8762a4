# SQLite (Debian: libsqlite3-dev) keeps the season record, and nettle (Debian: nettle-dev) gives the
# SHA-256 that ties a record's save to the week file's bytes. SQLite's shared library is loaded by the
# program the first time it opens a record (platform/sqlite_library.cpp), so only its header is needed
# here: a library linked in, resolved at every start, costs time to the title. Nettle's archive is
# preferred for the same reason.
find_path(SQLITE3_INCLUDE_DIR NAMES sqlite3.h)
find_path(NETTLE_INCLUDE_DIR NAMES nettle/sha2.h)
find_library(NETTLE_LIBRARY NAMES libnettle.a nettle)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(SeasonRecordLibs REQUIRED_VARS SQLITE3_INCLUDE_DIR NETTLE_LIBRARY NETTLE_INCLUDE_DIR)

if(SeasonRecordLibs_FOUND AND NOT TARGET SeasonRecord::sqlite3)
  add_library(SeasonRecord::sqlite3 INTERFACE IMPORTED)
  set_target_properties(SeasonRecord::sqlite3 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${SQLITE3_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${CMAKE_DL_LIBS}")
  add_library(SeasonRecord::nettle UNKNOWN IMPORTED)
  set_target_properties(SeasonRecord::nettle PROPERTIES
    IMPORTED_LOCATION "${NETTLE_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${NETTLE_INCLUDE_DIR}")
endif()
mark_as_advanced(SQLITE3_INCLUDE_DIR NETTLE_INCLUDE_DIR NETTLE_LIBRARY)
