# The map.bt reader of the map module.
velmora_fuzz(fuzz_map_bitmap SOURCES ${CMAKE_CURRENT_LIST_DIR}/../map/fuzz_map_bitmap.cpp DEPS map)
# Tone map PNGs labelled while they decode.
velmora_fuzz(fuzz_tone_map_png SOURCES ${CMAKE_CURRENT_LIST_DIR}/../map/fuzz_tone_map_png.cpp DEPS map)
