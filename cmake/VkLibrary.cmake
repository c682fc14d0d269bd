# vk_library(NAME DIR [DEPS ...] [EXCLUDE FILE ...]): a static library of every .cpp under DIR
# except the EXCLUDE files (names relative to DIR), which another library of the tree compiles.
# Sources are globbed so that adding a class means adding its two files, nothing else.
function(vk_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _vk "" "" "EXCLUDE")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER _srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(_file ${_vk_EXCLUDE})
    list(REMOVE_ITEM _srcs ${dir}/${_file})
  endforeach()
  if(NOT _srcs)
    set(_stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_stub} "")
    set(_srcs ${_stub})
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${dir})
  target_link_libraries(${name} PUBLIC ${_vk_UNPARSED_ARGUMENTS})
endfunction()
