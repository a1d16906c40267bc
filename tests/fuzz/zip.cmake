# Zip archives as add-ons: mounting, listing and reading damaged archives.
velmora_fuzz(fuzz_zip SOURCES ${CMAKE_CURRENT_LIST_DIR}/../vfs/fuzz/fuzz_zip.cpp DEPS vfs)
