# Fails when the built program holds a hook that only tests, benchmarks and fuzzers call: those
# live in forkdraw_test_hooks, which the program does not link.
# Usage: cmake -DNM=nm -DPROGRAM=path/to/forkdraw -P NoTestHooks.cmake
execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${PROGRAM}")
endif()
# A program without its symbols would hold no hook and prove nothing.
if(NOT symbols MATCHES "TForm1::FormMouseDown\\(")
  message(FATAL_ERROR "${PROGRAM} has no symbols to look through")
endif()
set(found)
foreach(hook StartHarness UnbuildErrorBox HasSurface SurfaceOf SetPrintDialogModule)
  if(symbols MATCHES "[ :]${hook}\\(")
    list(APPEND found ${hook})
  endif()
endforeach()
if(found)
  list(JOIN found ", " names)
  message(FATAL_ERROR "${PROGRAM} holds the test hooks ${names}")
endif()
message(STATUS "${PROGRAM} holds none of the test hooks")
