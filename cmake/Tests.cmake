# pelmaro_add_test(<name> [QTEST] SOURCES <file>...
#                  [LIBRARIES <library>...] [DEFINITIONS <definition>...] [DEPENDS <target>...]
#                  [WRAPPER <script>] [TIMEOUT <seconds>] [LABELS <label>...]
#                  [ENVIRONMENT <variable=value>...] [RESOURCE_LOCK <name>]
#                  [DISCOVERY_TIMEOUT <seconds>] [DISCOVER_WHEN_RUN])
# Builds the test program <name> and registers it with CTest.
# - GoogleTest (the default): linked with GTest::gtest; LIBRARIES names its main (GTest::gtest_main,
#   TempHomeTestMain, ...) unless a source holds one. Each test is registered by discovery after the
#   build, or when the tests run with DISCOVER_WHEN_RUN (for a program that needs WRAPPER to start).
# - QTEST: a QtTest program (moc runs on its sources), one CTest test, labelled "gui" and run under the
#   offscreen platform unless LABELS and ENVIRONMENT say otherwise; its timeout is 120 s by default.
# WRAPPER is a script that runs the test program (an X server of the test's own and the like).
function(pelmaro_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QTEST;DISCOVER_WHEN_RUN"
    "WRAPPER;TIMEOUT;RESOURCE_LOCK;DISCOVERY_TIMEOUT" "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;LABELS;ENVIRONMENT")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pelmaro_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()

  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} pelmaro_warnings)
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()

  if(arg_QTEST)
    if(NOT DEFINED arg_TIMEOUT)
      set(arg_TIMEOUT 120)
    endif()
    if(NOT arg_LABELS)
      set(arg_LABELS gui)
    endif()
    if(NOT arg_ENVIRONMENT)
      set(arg_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE Qt6::Test)
    if(arg_WRAPPER)
      add_test(NAME ${name} COMMAND ${arg_WRAPPER} $<TARGET_FILE:${name}>)
    else()
      add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS "${arg_LABELS}"
      ENVIRONMENT "${arg_ENVIRONMENT}")
    if(arg_RESOURCE_LOCK)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${arg_RESOURCE_LOCK})
    endif()
    return()
  endif()

  target_link_libraries(${name} PRIVATE GTest::gtest)
  if(arg_WRAPPER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${arg_WRAPPER})
  endif()
  if(NOT DEFINED arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 30)
  endif()
  set(mode POST_BUILD)
  if(arg_DISCOVER_WHEN_RUN)
    set(mode PRE_TEST)
  endif()
  # Each property of the discovered tests takes one value here.
  set(properties "")
  foreach(property IN ITEMS TIMEOUT LABELS ENVIRONMENT RESOURCE_LOCK)
    if(arg_${property})
      list(LENGTH arg_${property} count)
      if(count GREATER 1)
        message(FATAL_ERROR "pelmaro_add_test(${name}): one value for ${property} of GoogleTest tests")
      endif()
      list(APPEND properties ${property} ${arg_${property}})
    endif()
  endforeach()
  if(properties)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT} DISCOVERY_MODE ${mode}
      PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT} DISCOVERY_MODE ${mode})
  endif()
endfunction()
