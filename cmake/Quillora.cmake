# Helpers shared by every folder of the build.

# quillora_add_gtest(<name> SOURCES ... [LIBS ...] [QT] [SERIAL])
# One GoogleTest executable per test folder. QT gives it the shared main that creates a QApplication
# (offscreen); without it the plain gtest main is used. SERIAL runs its tests while no other test
# runs (for devices that misbehave under load, such as SANE's test backend).
function(quillora_add_gtest name)
    cmake_parse_arguments(ARG "QT;SERIAL" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE quillora_testmain_qt)
    else()
        target_link_libraries(${name} PRIVATE quillora_testmain)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        QUILLORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        QUILLORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
        QUILLORA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
    set(_serial)
    if(ARG_SERIAL)
        set(_serial RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${_serial})
endfunction()
