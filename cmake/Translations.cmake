# The program's catalogues: lupdate reads the words from the sources, lrelease compiles each .ts
# into a .qm that is built into the program as a resource under :/i18n.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# Writes OUT, a C++ file only lupdate reads, with the texts of the form file FORM_FILE that its
# dialogs show translated: each Title, and the names in each Filter ("Name|*.ext|Name|*.ext").
# Captions are left out: they are shown as the form file writes them.
function(forkdraw_form_words form_file out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${form_file})
  file(STRINGS ${form_file} lines REGEX "^ *(Title|Filter) = '.*'$")
  set(words "// The words of ${form_file} that its dialogs show, for lupdate only.\n")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^ *(Title|Filter) = '(.*)'$" "\\1" property "${line}")
    string(REGEX REPLACE "^ *(Title|Filter) = '(.*)'$" "\\2" value "${line}")
    string(REPLACE "''" "'" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    if(property STREQUAL "Filter")
      string(REPLACE ";" "\\;" value "${value}")
      string(REPLACE "|" ";" parts "${value}")
      set(texts)
      set(index 0)
      foreach(part IN LISTS parts)
        math(EXPR even "${index} % 2")
        if(even EQUAL 0)
          list(APPEND texts "${part}")
        endif()
        math(EXPR index "${index} + 1")
      endforeach()
    else()
      set(texts "${value}")
    endif()
    foreach(text IN LISTS texts)
      string(APPEND words "QT_TRANSLATE_NOOP(\"FormFile\", \"${text}\")\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${out} CONTENT "${words}" @ONLY)
endfunction()

# Adds the catalogues TS_FILES to TARGET: built with it, and kept up to date from SOURCES by the
# target forkdraw_lupdate. lupdate also reads Translate("context", "text"), the top level's
# way to a translation.
function(forkdraw_translations target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TS_FILES;SOURCES")
  qt_add_lupdate(${target} TS_FILES ${arg_TS_FILES} SOURCES ${arg_SOURCES} NO_GLOBAL_TARGET
                 OPTIONS -locations none -no-obsolete -tr-function-alias translate+=Translate)
  qt_add_lrelease(${target} TS_FILES ${arg_TS_FILES} NO_GLOBAL_TARGET
                  QM_FILES_OUTPUT_VARIABLE qm_files)
  qt_add_resources(${target} ${target}_catalogues PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
                   FILES ${qm_files})
  add_custom_target(forkdraw_lupdate DEPENDS ${target}_lupdate)
endfunction()
