# The date library the history import reads dates with. Included at the end of the top-level
# CMakeLists.txt, after the results library (the subsystem that reads dates) exists.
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
target_link_libraries(qv_results PUBLIC ${QV_DATE_TARGET})
