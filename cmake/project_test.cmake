# lr_add_test(NAME name SOURCES ... LIBS ... [TIMEOUT s] [WINDOWS_ONLY] [HOST_ONLY] [DESKTOP])
# One executable, one ctest entry (under Wine every start costs seconds),
# linked with the tests' support library (tests/support).
# DESKTOP: the test shows windows and relies on focus and the foreground
# window. Every Wine program of the prefix shares one desktop, whatever X
# display it draws on, so such tests run one at a time.
function(lr_add_test)
  cmake_parse_arguments(T "WINDOWS_ONLY;HOST_ONLY;DESKTOP" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT LR_TESTS)
    return()
  endif()
  if(T_WINDOWS_ONLY AND NOT LR_WINDOWS)
    return()
  endif()
  if(T_HOST_ONLY AND LR_WINDOWS)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} lr_test_support GTest::gtest_main GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} FIXTURES_REQUIRED lr_file_guard)
  if(T_DESKTOP AND LR_WINDOWS)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK wine_desktop)
  endif()
endfunction()
