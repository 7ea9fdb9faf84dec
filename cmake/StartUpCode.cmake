# The code that runs once, while the program starts (the form file's reader, the command line,
# the check of the display, the controls' construction), or only on an error, is compiled for
# size in every optimised build: each page of it is read and then stays resident for the life of
# the process, while the time it takes is lost in the toolkit's own start. Its calls into the
# libraries go through the GOT, so the PLT, which is read at start, holds only the stubs of the
# functions the drawing path calls; the drawing path's own calls stay as they are. Debug builds
# keep their flags.
function(forkdraw_start_up_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS
                              "$<$<NOT:$<CONFIG:Debug>>:-Oz;-fno-plt>")
endfunction()

# The relative relocations packed into a few words, where the linker and the C library know how
# (binutils 2.38, glibc 2.36): a table that the dynamic loader reads at every start, and keeps
# resident, is a few pages smaller.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" FORKDRAW_PACK_RELATIVE_RELOCS)
if(FORKDRAW_PACK_RELATIVE_RELOCS)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()

# The functions that run up to the first frame, each in a section of its own, are laid out
# together ahead of the rest of the code (cmake/StartUpSections.txt, which scripts/start-up-order
# writes). The system maps a program's code around every page it reads, so start-up code spread
# through the whole program would make all of it resident. Only the linkers that add a script's
# sections to their own layout (GNU ld, lld) do it; the sanitizers and fuzz targets go without.
option(FORKDRAW_START_UP_ORDER "Lay out the code that runs at start together" ON)
if(FORKDRAW_START_UP_ORDER AND NOT FORKDRAW_SANITIZE AND NOT FORKDRAW_BUILD_FUZZ)
  set(forkdraw_start_up_list ${PROJECT_SOURCE_DIR}/cmake/StartUpSections.txt)
  set(forkdraw_cold_objects_list ${PROJECT_SOURCE_DIR}/cmake/StartUpColdObjects.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${forkdraw_start_up_list}
                                                                ${forkdraw_cold_objects_list})
  file(STRINGS ${forkdraw_start_up_list} forkdraw_start_up_sections REGEX "^[^#]")
  list(JOIN forkdraw_start_up_sections "\n    " forkdraw_start_up_sections)
  file(STRINGS ${forkdraw_cold_objects_list} forkdraw_cold_objects REGEX "^[^#]")
  list(JOIN forkdraw_cold_objects " " forkdraw_cold_objects)
  set(forkdraw_not_cold "")
  if(forkdraw_cold_objects)
    set(forkdraw_not_cold "EXCLUDE_FILE(${forkdraw_cold_objects}) ")
  endif()
  # The start-up code, then the read-only data, each in a segment of its own: the pages mapped
  # around a read stop where its segment ends, so neither brings in the code that follows. The
  # read-only data of the objects whose code never runs at start stays with the rest of the
  # program's, after the code.
  set(FORKDRAW_START_UP_SCRIPT ${PROJECT_BINARY_DIR}/StartUpOrder.ld)
  file(CONFIGURE OUTPUT ${FORKDRAW_START_UP_SCRIPT} CONTENT "\
/* Written by CMake from cmake/StartUpSections.txt. */
SECTIONS
{
  .text.start_up :
  {
    ${forkdraw_start_up_sections}
  }
  . = ALIGN(CONSTANT (MAXPAGESIZE));
  .rodata.start_up :
  {
    *(${forkdraw_not_cold}.rodata ${forkdraw_not_cold}.rodata.* ${forkdraw_not_cold}.gnu.linkonce.r.*)
  }
  . = ALIGN(CONSTANT (MAXPAGESIZE));
}
INSERT BEFORE .text;
")
  check_linker_flag(CXX "LINKER:-T,${FORKDRAW_START_UP_SCRIPT}" FORKDRAW_LINKER_ADDS_SECTIONS)
  if(FORKDRAW_LINKER_ADDS_SECTIONS)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-ffunction-sections>)
  endif()
endif()

# Links a program with the start-up code laid out together, where the build does that.
function(forkdraw_start_up_layout target)
  if(FORKDRAW_LINKER_ADDS_SECTIONS AND FORKDRAW_START_UP_ORDER AND NOT FORKDRAW_SANITIZE
     AND NOT FORKDRAW_BUILD_FUZZ)
    target_link_options(${target} PRIVATE
                        $<$<NOT:$<CONFIG:Debug>>:LINKER:-T,${FORKDRAW_START_UP_SCRIPT}>)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${FORKDRAW_START_UP_SCRIPT})
  endif()
endfunction()
