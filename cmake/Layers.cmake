# tessark_layer(<name> SOURCES <file>... USES <target>...)
#
# One layer of the system. The plugin and the layer's own tests link all of it, called or not, and
# the tests link nothing above it: a layer that calls a higher one fails to link there.
function(tessark_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "SOURCES;USES")
  add_library(${name} STATIC ${LAYER_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_USES})
endfunction()

# Links every object file of the given layers into <target>.
function(tessark_link_whole_layers target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  foreach(layer IN LISTS ARGN)
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${layer} WHOLE_ARCHIVE)
  endforeach()
endfunction()
