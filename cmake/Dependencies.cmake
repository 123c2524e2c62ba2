find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED CONFIG COMPONENTS filesystem iostreams regex thread)

find_package(PkgConfig REQUIRED)
pkg_check_modules(JsonCpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(Uuid REQUIRED IMPORTED_TARGET uuid)

# GDCM_DIR or CMAKE_PREFIX_PATH chooses another GDCM. Debian's package file warns about every
# optional GDCM tool that is not installed, none of which is needed.
set(CMAKE_MESSAGE_LOG_LEVEL ERROR)
find_package(GDCM REQUIRED)
unset(CMAKE_MESSAGE_LOG_LEVEL)
message(STATUS "Found GDCM ${GDCM_VERSION}")
