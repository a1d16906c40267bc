# The INI and CSV readers of the config module.
velmora_fuzz(fuzz_config_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/../config/fuzz_config_ini.cpp DEPS config)
velmora_fuzz(fuzz_config_csv SOURCES ${CMAKE_CURRENT_LIST_DIR}/../config/fuzz_config_csv.cpp DEPS config)
