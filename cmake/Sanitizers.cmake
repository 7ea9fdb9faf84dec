# The sanitize build: any report from ASan, LSan or UBSan ends the process.
if(FORKDRAW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
