# libzip as the target trinketeer::libzip. Found by its header and library
# rather than by its CMake package: Debian's package file insists on the
# zipcmp tools, which the library does not need, and the Windows build finds
# the cross-built copy the same way through the toolchain's root path.
if(NOT TARGET trinketeer::libzip)
  find_path(TRINKETEER_LIBZIP_INCLUDE_DIR zip.h REQUIRED)
  find_library(TRINKETEER_LIBZIP_LIBRARY NAMES zip libzip REQUIRED)
  find_package(ZLIB REQUIRED)
  add_library(trinketeer::libzip UNKNOWN IMPORTED GLOBAL)
  set_target_properties(trinketeer::libzip PROPERTIES
    IMPORTED_LOCATION "${TRINKETEER_LIBZIP_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${TRINKETEER_LIBZIP_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()
