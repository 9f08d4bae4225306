# What the browser build takes from outside: emscripten brings its own C++
# library; nlohmann's JSON is header-only and works unchanged, so its Debian
# folder is linked in alone (the rest of /usr/include is not for wasm).
set(TIDYUP_WEB_INCLUDE ${CMAKE_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${TIDYUP_WEB_INCLUDE})
if(NOT EXISTS ${TIDYUP_WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${TIDYUP_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${TIDYUP_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# libc++ 13 has coroutines only under <experimental/coroutine> (platform/coro.h
# picks it), and clang says so on every file.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# A timed sequence that ends hands control straight to the one that awaited
# it (a tail call); wasm has those only as a feature to be asked for.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
