# Every file under src/ includes only what its folder's layer allows (see
# Layers.cmake). Run at configure time and as a test:
#   cmake -DSOURCE_DIR=<src> -P CheckLayerIncludes.cmake
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
set(faults "")
foreach(layer IN LISTS ZOD9_LAYERS)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp
       ${SOURCE_DIR}/${layer}/*.def)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" folder "${header}")
      if(NOT folder IN_LIST ZOD9_LAYERS)
        continue()  # a library's header
      endif()
      if(NOT folder IN_LIST ZOD9_LAYER_${layer} AND NOT header IN_LIST ZOD9_LAYER_${layer})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(APPEND faults "\n  ${shown} (${layer}/) includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that reach above their layer:${faults}")
endif()
