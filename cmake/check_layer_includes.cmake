# cmake -DLAYER=folder -DMAY_INCLUDE=folder|... -DSOURCES=file|... -DSTAMP=file -P check_layer_includes.cmake
# Fails when a file of the framework layer LAYER includes a header of a
# framework layer that is not in MAY_INCLUDE (the layer itself and those it
# stands on); writes STAMP otherwise.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" MAY_INCLUDE "${MAY_INCLUDE}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
set(wrong "")
foreach(source IN LISTS SOURCES)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"framework/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"framework/([^/\"]+)/.*$" "\\1" folder "${line}")
    if(NOT folder IN_LIST MAY_INCLUDE)
      string(APPEND wrong "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "framework/${LAYER} stands on ${MAY_INCLUDE} only; these includes run the wrong way:${wrong}")
endif()
file(TOUCH ${STAMP})
