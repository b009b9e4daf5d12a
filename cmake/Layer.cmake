# Shared compile settings and the helper that makes one library per layer.
# Sources are globbed so that adding a file to a layer needs no edit here.

add_library(mergedig_options INTERFACE)
target_compile_options(mergedig_options INTERFACE -Wall -Wextra -Wpedantic
  -Wno-unused-parameter -Wno-missing-field-initializers)
# GCC 12 reports impossible -Wrestrict overlaps in std::string copies at -O2
# and above (GCC bug 105329); the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(mergedig_options INTERFACE -Wno-restrict)
endif()
if(MERGEDIG_WERROR)
  target_compile_options(mergedig_options INTERFACE -Werror)
endif()
if(MERGEDIG_FUZZ)
  # Coverage for libFuzzer in every layer; the fuzz targets link the fuzzer itself (fuzz/).
  # -O1 keeps the sanitizers' reports readable and runs several times faster than -O0; line
  # tables are all a report needs and build much faster than full debug information.
  # clang 14 cannot emit the indirect-call type check (-fsanitize=function) in coroutines built
  # with coverage ("Cannot represent a difference across sections"), so that one check is off.
  target_compile_options(mergedig_options INTERFACE -O1 -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mergedig_options INTERFACE -fsanitize=address,undefined)
endif()
if(MERGEDIG_SANITIZE)
  target_compile_options(mergedig_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mergedig_options INTERFACE -fsanitize=address,undefined)
endif()

# mergedig_layer(NAME DIR DEPS...) : a static library from every .cpp under DIR.
# Layers are always linked whole (WHOLE_ARCHIVE), so that self-registering
# types (components, data modules, forms) are never dropped by the linker.
# mergedig_link(TARGET VIS LAYER...) links layers that way.
function(mergedig_link target vis)
  foreach(l ${ARGN})
    if(TARGET ${l})
      get_target_property(_type ${l} TYPE)
      if(_type STREQUAL "STATIC_LIBRARY")
        target_link_libraries(${target} ${vis} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${l}>")
        continue()
      endif()
    endif()
    target_link_libraries(${target} ${vis} ${l})
  endforeach()
endfunction()

function(mergedig_layer name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
    # Like the tests, a layer compiles in batches of files (MERGEDIG_UNITY_LAYERS): CI builds
    # afresh every run, and most of a file's cost is the headers it shares with the others.
    if(MERGEDIG_UNITY_LAYERS)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      # A batch includes the sources, so GCC takes their types for header types.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
    set(_vis PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(_vis INTERFACE)
  endif()
  target_include_directories(${name} ${_vis} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${_vis} mergedig_options)
  if(MERGEDIG_FUZZ AND MERGEDIG_FUZZ_PCH AND _srcs)
    # CI builds the fuzz build afresh every run: the heaviest common headers are parsed once a layer
    # (856 s of CPU for the whole build instead of 1,099).
    target_precompile_headers(${name} PRIVATE <string> <vector> <memory> <functional> <map>
      <unordered_map> <nlohmann/json.hpp> <fmt/format.h> <glm/glm.hpp>)
  endif()
  mergedig_link(${name} ${_vis} ${ARGN})
endfunction()

# mergedig_test(NAME DIR LIBS...) : one GoogleTest executable from every .cpp under DIR.
function(mergedig_test name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  # Test files share most of their headers; compiling them in batches parses
  # and instantiates those once a batch instead of once a file.
  if(MERGEDIG_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # A batch includes the test files, so GCC takes their fixtures for header types.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  mergedig_link(${name} PRIVATE ${ARGN})
  target_link_libraries(${name} PRIVATE test_common GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    MERGEDIG_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MERGEDIG_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    MERGEDIG_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
