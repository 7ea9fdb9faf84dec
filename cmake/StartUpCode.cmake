# The code that runs once, while the program starts (the form file's reader, the command line,
# the check of the display, the controls' construction), or only on an error, is compiled for
# size in every optimised build: each page of it is read and then stays resident for the life of
# the process, while the time it takes is lost in the toolkit's own start. Debug builds keep
# their flags.
function(forkdraw_start_up_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Os>)
endfunction()

# The relative relocations packed into a few words, where the linker and the C library know how
# (binutils 2.38, glibc 2.36): a table that the dynamic loader reads at every start, and keeps
# resident, is a few pages smaller.
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" FORKDRAW_PACK_RELATIVE_RELOCS)
if(FORKDRAW_PACK_RELATIVE_RELOCS)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()
