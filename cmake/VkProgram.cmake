# vk_link_program(TARGET [WITHOUT_GAME]): links TARGET the way the program is linked. The game
# and the menus are linked whole, so that their self-registering classes are not dropped by the
# linker, then the rest of the library stack. WITHOUT_GAME is for programs that bring an
# application object of their own (the probes): only the menus are linked whole.
function(vk_link_program target)
  cmake_parse_arguments(_program "WITHOUT_GAME" "" "" ${ARGN})
  if(_program_WITHOUT_GAME)
    set(_whole vk_menu)
  else()
    set(_whole vk_game vk_menu)
  endif()
  target_link_libraries(${target} PRIVATE
    -Wl,--whole-archive ${_whole} -Wl,--no-whole-archive
    ${_whole} vk_ixofx vk_ixo vk_language vk_platform)
endfunction()
