# Virtual names of every shape through the file manager.
velmora_fuzz(fuzz_vfs_names SOURCES ${CMAKE_CURRENT_LIST_DIR}/../vfs/fuzz/fuzz_vfs_names.cpp DEPS vfs)
