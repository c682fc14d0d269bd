# vk_link_program(TARGET [WITHOUT_GAME]): links TARGET the way the program is linked. The game,
# the menus, the effects and the engine are linked whole, so that no self-registering class (the
# engine's replicated calls among them, which nothing names) is dropped by the linker and the
# class registry holds every class of the program; then the rest of the library stack.
# WITHOUT_GAME is for programs that bring an application object of their own (the probes).
function(vk_link_program target)
  cmake_parse_arguments(_program "WITHOUT_GAME" "" "" ${ARGN})
  if(_program_WITHOUT_GAME)
    set(_whole vk_menu vk_ixofx vk_ixo)
  else()
    set(_whole vk_game vk_menu vk_ixofx vk_ixo)
  endif()
  target_link_libraries(${target} PRIVATE
    -Wl,--whole-archive ${_whole} -Wl,--no-whole-archive
    ${_whole} vk_language vk_platform)
endfunction()
