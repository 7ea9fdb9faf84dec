# The hardening a distribution's build of the program has, in every build: stack protection,
# checked string and memory calls where the build optimises, a position-independent program,
# and relocations read-only and bound at start. A distribution's own flags come on top; the
# sanitizers and the fuzz targets bring checks of their own and go without.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

if(NOT FORKDRAW_SANITIZE AND NOT FORKDRAW_BUILD_FUZZ)
  check_cxx_compiler_flag(-fstack-protector-strong forkdraw_has_stack_protector)
  if(forkdraw_has_stack_protector)
    add_compile_options(-fstack-protector-strong)
  endif()
  # Only where the build optimises, which the checks need; and not over a level the flags the
  # build was given already choose.
  if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CPP_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  check_pie_supported(OUTPUT_VARIABLE forkdraw_pie_output LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  foreach(flag -Wl,-z,relro -Wl,-z,now)
    string(MAKE_C_IDENTIFIER "forkdraw_has${flag}" variable)
    check_linker_flag(CXX "${flag}" ${variable})
    if(${variable})
      add_link_options("${flag}")
    endif()
  endforeach()
endif()
