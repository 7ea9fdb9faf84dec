# Script mode: removes from PREFIX what `cmake --install BUILD` puts there, and the folders
# that leaves empty. The list of files comes from installing once more into a scratch folder,
# not from an install_manifest.txt that a later install elsewhere may have overwritten.
#   cmake -D BUILD=build/release -D PREFIX=~/.local -P cmake/Uninstall.cmake
if(NOT BUILD OR NOT PREFIX)
  message(FATAL_ERROR "usage: cmake -D BUILD=BUILD_DIR -D PREFIX=PREFIX -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(REAL_PATH "${PREFIX}" prefix EXPAND_TILDE)
file(REAL_PATH "${BUILD}" build EXPAND_TILDE)
string(RANDOM LENGTH 8 suffix)
set(scratch "${build}/uninstall-${suffix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${scratch}"
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  file(REMOVE_RECURSE "${scratch}")
  message(FATAL_ERROR "cannot list what ${build} installs: cmake --install failed")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${scratch}" "${scratch}/*")
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${scratch}" "${scratch}/*")
if(files)
  list(REMOVE_ITEM folders ${files})
endif()
file(REMOVE_RECURSE "${scratch}")

foreach(file IN LISTS files)
  if(EXISTS "${prefix}/${file}" OR IS_SYMLINK "${prefix}/${file}")
    message(STATUS "Removing: ${prefix}/${file}")
    file(REMOVE "${prefix}/${file}")
  endif()
endforeach()
# The deepest folders first, so that a parent is empty once its children are gone.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  file(GLOB left "${prefix}/${folder}/*" "${prefix}/${folder}/.*")
  if(IS_DIRECTORY "${prefix}/${folder}" AND NOT left)
    file(REMOVE_RECURSE "${prefix}/${folder}")
  endif()
endforeach()
