# The language tables of vk_language: tools/textgen turns data/<iso>.txt into TextId.h (the text
# ids by identifier) and one source per language holding its 897 texts as wide literals.

add_subdirectory(${CMAKE_SOURCE_DIR}/tools/textgen ${CMAKE_BINARY_DIR}/textgen-build)

set(_lang_data ${CMAKE_CURRENT_LIST_DIR}/data)
set(_lang_out ${CMAKE_BINARY_DIR}/generated/language)
file(MAKE_DIRECTORY ${_lang_out})
# Globbed so that adding a language file re-runs the configuration and the generator.
file(GLOB _lang_files CONFIGURE_DEPENDS ${_lang_data}/*.txt)

set(_lang_sources ${_lang_out}/LanguageIdMap.cpp)
foreach(_iso en fr de it es ja ko pl)
  list(APPEND _lang_sources ${_lang_out}/LanguageText_${_iso}.cpp)
endforeach()

# The generator rewrites an output only when its content changes, so an edited translation
# recompiles that language's table and not every user of TextId.h; the stamp records the run.
add_custom_command(
  OUTPUT ${_lang_out}/textgen.stamp
  BYPRODUCTS ${_lang_out}/TextId.h ${_lang_sources}
  COMMAND textgen ${_lang_data} ${_lang_out}
  COMMAND ${CMAKE_COMMAND} -E touch ${_lang_out}/textgen.stamp
  DEPENDS textgen ${_lang_files}
  COMMENT "Generating the language tables from ${_lang_data}"
  VERBATIM)
add_custom_target(vk_language_texts DEPENDS ${_lang_out}/textgen.stamp)

target_sources(vk_language PRIVATE ${_lang_sources})
target_include_directories(vk_language PUBLIC ${_lang_out})
# Every library above links vk_language, so it waits for the generated header too.
add_dependencies(vk_language vk_language_texts)
