# Read by ctest when it starts (see chor_add_suites in tests/CMakeLists.txt): lists the suites of
# one test program and adds a test "program:Suite" per suite that runs the program on that
# suite alone. Set by the caller: CHOR_SUITES_PROGRAM (the program's file), CHOR_SUITES_NAME
# (its target name) and CHOR_SUITES_QPA (the Qt platform its windows use).

if(NOT EXISTS "${CHOR_SUITES_PROGRAM}")
  add_test("${CHOR_SUITES_NAME}_NOT_BUILT" "${CHOR_SUITES_NAME}_NOT_BUILT")
  return()
endif()

execute_process(COMMAND "${CHOR_SUITES_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
if(NOT rc EQUAL 0)
  # A program that cannot even list its tests fails as one test that shows why.
  add_test("${CHOR_SUITES_NAME}:listing" "${CHOR_SUITES_PROGRAM}" --gtest_list_tests)
  set_tests_properties("${CHOR_SUITES_NAME}:listing" PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${CHOR_SUITES_QPA}")
  return()
endif()

# Suite lines start in the first column and end in "." (a typed suite adds "  # TypeParam = ...");
# test lines are indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${CHOR_SUITES_NAME}:${suite}")
    add_test("${name}" "${CHOR_SUITES_PROGRAM}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}" PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${CHOR_SUITES_QPA}")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  add_test("${CHOR_SUITES_NAME}_HAS_NO_TESTS" "${CHOR_SUITES_NAME}_HAS_NO_TESTS")
endif()
