# The data builder's Ogg Vorbis encoder as a library of its own: the builder's sound module links
# it, and so do the tests, fuzz targets and benchmarks that make their audio fixtures with it,
# whether or not the tree builds the data.
if(NOT TARGET databuilder_oggencoder)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VK_OGGENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  add_library(databuilder_oggencoder STATIC ${CMAKE_CURRENT_LIST_DIR}/OggVorbisEncoder.cpp)
  target_include_directories(databuilder_oggencoder PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(databuilder_oggencoder PUBLIC PkgConfig::VK_OGGENC)
endif()
