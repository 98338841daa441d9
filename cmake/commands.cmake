# The headless commands (src/cli/) and the import of drawing histories: their libraries and tests.
# Included at the end of the top-level CMakeLists.txt, after the program's own targets exist.
#
# With one library per layer, link CLI11 to the command library (qv_cli) and date to the domain
# library (qv_domain) instead of quorvane_core.

find_package(CLI11 CONFIG REQUIRED)
find_package(date CONFIG QUIET)
if(TARGET date::date)
  set(QV_DATE_TARGET date::date)
else()
  # The date library is header-only here; its package may lack the CMake files.
  find_path(QV_DATE_INCLUDE date/date.h REQUIRED)
  add_library(qv_date INTERFACE)
  target_include_directories(qv_date INTERFACE ${QV_DATE_INCLUDE})
  target_compile_definitions(qv_date INTERFACE ONLY_C_LOCALE=1 HAS_STRING_VIEW=1)
  set(QV_DATE_TARGET qv_date)
endif()

set(QV_COMMANDS_LIBRARY quorvane_core)
if(TARGET qv_cli)
  set(QV_COMMANDS_LIBRARY qv_cli)
endif()
set(QV_DOMAIN_LIBRARY quorvane_core)
if(TARGET qv_domain)
  set(QV_DOMAIN_LIBRARY qv_domain)
endif()
target_link_libraries(${QV_COMMANDS_LIBRARY} PUBLIC CLI11::CLI11)
target_link_libraries(${QV_DOMAIN_LIBRARY} PUBLIC ${QV_DATE_TARGET})

if(TARGET quorvane_tests)
  file(GLOB QV_COMMAND_TEST_SOURCES CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/tests/domain/*.cpp
       ${CMAKE_SOURCE_DIR}/tests/cli/*.cpp)
  target_sources(quorvane_tests PRIVATE ${QV_COMMAND_TEST_SOURCES})

endif()
