# cmake -D CHECK=<name> -D PLUGIN=<file> -D BUILD=<folder> -D NM=<tool> -D READELF=<tool> -P <this>
#
# What a host's loader and a packager see of the product.
function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  set(output "${output}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL ExportsOnlyTheEntryPoints)
  run(${NM} --dynamic --defined-only --format=just-symbols ${PLUGIN})
  string(REGEX MATCHALL "[^\n]+" found "${output}")
  list(SORT found)
  set(expected
    TessarkPluginFinalize TessarkPluginGetName TessarkPluginGetVersion TessarkPluginInitialize)
elseif(CHECK STREQUAL HasItsSoname)
  run(${READELF} --dynamic ${PLUGIN})
  string(REGEX MATCH "\\(SONAME\\)[^\n]*\\[([^\n]*)\\]" line "${output}")
  set(found ${CMAKE_MATCH_1})
  set(expected libTessarkGdcm.so.mainline)
elseif(CHECK STREQUAL IsInstalledAlone)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/Installed)
  file(REMOVE_RECURSE ${root})
  run(${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix /prefix)
  file(GLOB_RECURSE found RELATIVE ${root} ${root}/*)
  set(expected prefix/lib/libTessarkGdcm.so.mainline)
else()
  message(FATAL_ERROR "Unknown check: ${CHECK}")
endif()

if(NOT "${found}" STREQUAL "${expected}")
  message(FATAL_ERROR "Expected: ${expected}\nFound: ${found}")
endif()
