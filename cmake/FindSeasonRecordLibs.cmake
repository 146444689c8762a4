# SQLite (Debian: libsqlite3-dev) keeps the season record, and nettle (Debian: nettle-dev) gives the
# SHA-256 that ties a record's save to the week file's bytes. Both archives are preferred, as for libcsv:
# a shared library more, loaded at every start, costs time to the title; the archive of SQLite needs the
# thread, loader and maths libraries beside it.
find_path(SQLITE3_INCLUDE_DIR NAMES sqlite3.h)
find_library(SQLITE3_LIBRARY NAMES libsqlite3.a sqlite3)
find_path(NETTLE_INCLUDE_DIR NAMES nettle/sha2.h)
find_library(NETTLE_LIBRARY NAMES libnettle.a nettle)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(SeasonRecordLibs
  REQUIRED_VARS SQLITE3_LIBRARY SQLITE3_INCLUDE_DIR NETTLE_LIBRARY NETTLE_INCLUDE_DIR)

if(SeasonRecordLibs_FOUND AND NOT TARGET SeasonRecord::sqlite3)
  find_package(Threads REQUIRED)
  add_library(SeasonRecord::sqlite3 UNKNOWN IMPORTED)
  set_target_properties(SeasonRecord::sqlite3 PROPERTIES
    IMPORTED_LOCATION "${SQLITE3_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${SQLITE3_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "Threads::Threads;${CMAKE_DL_LIBS};m")
  add_library(SeasonRecord::nettle UNKNOWN IMPORTED)
  set_target_properties(SeasonRecord::nettle PROPERTIES
    IMPORTED_LOCATION "${NETTLE_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${NETTLE_INCLUDE_DIR}")
endif()
mark_as_advanced(SQLITE3_INCLUDE_DIR SQLITE3_LIBRARY NETTLE_INCLUDE_DIR NETTLE_LIBRARY)
