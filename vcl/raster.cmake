add_library(forkdraw_raster STATIC /tmp/stubs/stub.cpp)
target_include_directories(forkdraw_raster PUBLIC ${PROJECT_SOURCE_DIR}/vcl)
