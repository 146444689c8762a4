# The release build, the one `make deb` packages, takes Debian's hardening flags as dpkg-buildflags gives
# them, bindnow included (Debian leaves that one to each package): fortified string and memory
# functions, a stack protector, and relocations bound at start and then read-only. The build type keeps
# its own optimisation and debugging flags, so -g, -O and the file-prefix map are left out. The
# sanitizer and fuzz builds stay as they are: their runtimes replace the fortified functions.
option(VELTRO_HARDENING "Build the release with Debian's hardening flags (dpkg-buildflags)" ON)
if(VELTRO_HARDENING AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT VELTRO_SANITIZE AND NOT VELTRO_FUZZ)
  find_program(VELTRO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VELTRO_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${VELTRO_DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*)$")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
    endforeach()
  else()
    message(STATUS "dpkg-buildflags (Debian: dpkg-dev) is not installed: built without the hardening flags")
  endif()
endif()
