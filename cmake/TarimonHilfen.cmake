# tarimon_test(<name> [GUI] SOURCES <files...> LIBS <targets...>)
# One GoogleTest program per subsystem, registered with CTest test by test.
# GUI programs get a QApplication and run on the offscreen platform. Every
# test makes its own temporary profile (tests/support/TemporaeresProfil.h),
# never the real home.
function(tarimon_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:tarimon_testmain_gui>)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  else()
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:tarimon_testmain>)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} tarimon_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARIMON_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()
