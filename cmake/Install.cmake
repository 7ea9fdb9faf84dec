# What `cmake --install` puts beside the executable so that desktops list, label and show it.
include(GNUInstallDirs)

set(FORKDRAW_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(FORKDRAW_ICON_DIR ${PROJECT_BINARY_DIR}/data/icons)
# Sizes rendered from the SVG; 32x32 comes from the program's own XPM instead.
set(FORKDRAW_ICON_SIZES 48 64 128 256)

find_package(Qt6 REQUIRED COMPONENTS Gui Svg)

add_executable(forkdraw_icon_tool ${FORKDRAW_DATA_DIR}/IconTool.cpp)
target_link_libraries(forkdraw_icon_tool PRIVATE Qt6::Gui Qt6::Svg)
forkdraw_warnings(forkdraw_icon_tool)

# Renders one PNG icon into the hicolor layout and installs it there.
function(forkdraw_icon size mode source)
  set(folder ${size}x${size}/apps)
  set(png ${FORKDRAW_ICON_DIR}/${folder}/${FORKDRAW_APP_ID}.png)
  if(mode STREQUAL "xpm")
    set(arguments xpm ${source} ${png})
  else()
    set(arguments svg ${source} ${size} ${png})
  endif()
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FORKDRAW_ICON_DIR}/${folder}
    COMMAND forkdraw_icon_tool ${arguments}
    DEPENDS forkdraw_icon_tool ${source}
    COMMENT "Icon ${size}x${size} from ${source}"
    VERBATIM)
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder})
  set_property(GLOBAL APPEND PROPERTY FORKDRAW_ICON_FILES ${png})
endfunction()

forkdraw_icon(32 xpm ${PROJECT_SOURCE_DIR}/app/forkdraw.xpm)
foreach(size IN LISTS FORKDRAW_ICON_SIZES)
  forkdraw_icon(${size} svg ${FORKDRAW_DATA_DIR}/${FORKDRAW_APP_ID}.svg)
endforeach()
get_property(icon_files GLOBAL PROPERTY FORKDRAW_ICON_FILES)
# Part of the default build: `cmake --install` copies files and builds nothing.
add_custom_target(forkdraw_icons ALL DEPENDS ${icon_files})

install(FILES ${FORKDRAW_DATA_DIR}/${FORKDRAW_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FORKDRAW_DATA_DIR}/${FORKDRAW_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FORKDRAW_DATA_DIR}/${FORKDRAW_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page carries the project's version, filled in here.
configure_file(${FORKDRAW_DATA_DIR}/forkdraw.1.in ${PROJECT_BINARY_DIR}/data/forkdraw.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/forkdraw.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
