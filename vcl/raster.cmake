# The canvas's own rasterizer: plain C++ with no Qt, so it builds and tests on its own.
add_library(forkdraw_raster STATIC
  ${PROJECT_SOURCE_DIR}/vcl/EllipseRasterizer.cpp
  ${PROJECT_SOURCE_DIR}/vcl/LineRasterizer.cpp
  ${PROJECT_SOURCE_DIR}/vcl/SpanBlitter.cpp)
target_include_directories(forkdraw_raster PUBLIC ${PROJECT_SOURCE_DIR}/vcl)
forkdraw_warnings(forkdraw_raster)
