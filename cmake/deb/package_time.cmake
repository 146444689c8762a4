# Read by cpack as it makes the Debian package, so the settings of the moment count, not those of the
# configure run: the Maintainer field, the changelog that names the same person, and the dependencies.
#
# The Maintainer is a real person or list: VELTRO_MAINTAINER ("Name <address>"), or Debian's own
# DEBFULLNAME and DEBEMAIL as dch reads them. With none of them set no package is made, rather than one
# that names nobody.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
if(NOT "$ENV{VELTRO_MAINTAINER}" STREQUAL "")
  set(maintainer "$ENV{VELTRO_MAINTAINER}")
elseif("$ENV{DEBEMAIL}" MATCHES "<")
  set(maintainer "$ENV{DEBEMAIL}")
elseif(NOT "$ENV{DEBEMAIL}" STREQUAL "" AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  message(FATAL_ERROR "the package needs a maintainer: set VELTRO_MAINTAINER=\"Name <address>\" "
                      "(or DEBFULLNAME and DEBEMAIL), e.g. make deb VELTRO_MAINTAINER=\"...\"")
endif()
if(NOT maintainer MATCHES "^[^<>]+ <[^<> ]+@[^<> ]+>$")
  message(FATAL_ERROR "the maintainer '${maintainer}' is not of the form \"Name <address>\"")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")

# The folder cpack makes the package in (-B, or else the build folder): the scratch files below go
# there. cpack sets its own top folder only after reading this file, so that one cannot be used.
if(NOT "${CPACK_PACKAGE_DIRECTORY}" STREQUAL "")
  set(scratch_top "${CPACK_PACKAGE_DIRECTORY}")
else()
  get_filename_component(scratch_top "${CPACK_OUTPUT_CONFIG_FILE}" DIRECTORY)
endif()
if("${scratch_top}" STREQUAL "")
  message(FATAL_ERROR "cpack gave no folder to make the package in")
endif()

# /usr/share/doc/veltro5: the copyright file and the changelog, compressed as Debian keeps it. They go
# in the package only: `make install` puts no doc folder under PREFIX.
set(doc "${scratch_top}/veltro5-doc")
file(REMOVE_RECURSE "${doc}")
file(MAKE_DIRECTORY "${doc}")
file(READ "${CPACK_VELTRO_DEB_DIR}/changelog" changelog)
string(REPLACE "@MAINTAINER@" "${maintainer}" changelog "${changelog}")
file(WRITE "${doc}/changelog" "${changelog}")
execute_process(COMMAND gzip -9n "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE "${CPACK_VELTRO_DEB_DIR}/copyright" "${doc}/copyright")
file(CHMOD "${doc}/changelog.gz" "${doc}/copyright" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
string(REGEX REPLACE "^/" "" prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
set(CPACK_INSTALLED_DIRECTORIES "${doc};${prefix}/share/doc/veltro5")

# The packages of the libraries the program and its printing module link against, from
# dpkg-shlibdeps, as cpack's own use of it would give. cpack's own use would also add ldconfig calls
# to the maintainer scripts, because the module lies under /usr/lib; but the module is loaded by its
# path and no library of the package is on the loader's path, so the package needs none.
file(STRINGS "${CPACK_VELTRO_BINARIES}" binaries)
set(scratch "${scratch_top}/veltro5-shlibdeps")
file(REMOVE_RECURSE "${scratch}")
file(MAKE_DIRECTORY "${scratch}/debian")
file(TOUCH "${scratch}/debian/control")
set(arguments)
foreach(binary IN LISTS binaries)
  list(APPEND arguments "-e${binary}")
endforeach()
# Its warning that the binaries are not yet where the package puts them is expected here.
execute_process(COMMAND dpkg-shlibdeps -O ${arguments} WORKING_DIRECTORY "${scratch}"
                OUTPUT_VARIABLE substvars OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE complaints
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${complaints}")
endif()
file(REMOVE_RECURSE "${scratch}")
if(NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps named no dependency: ${substvars}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
