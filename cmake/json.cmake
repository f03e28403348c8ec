# nlohmann/json from Debian's archive (header only). Only its own folder is put on the include path,
# so the cross build does not see the host's system headers.
find_path(KORVEL_JSON_HEADER nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(COPY ${KORVEL_JSON_HEADER}/nlohmann DESTINATION ${json_include})
add_library(korvel_json INTERFACE)
target_include_directories(korvel_json SYSTEM INTERFACE ${json_include})
