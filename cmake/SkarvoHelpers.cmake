# skarvo_add_library(<folder> DEPENDS <libs...>)
# Builds every .cpp of src/<folder> (widgets/ and other subfolders included)
# into the static library skarvo_<folder>.
function(skarvo_add_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(skarvo_${folder} STATIC ${sources})
    target_include_directories(skarvo_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(skarvo_${folder} PUBLIC ${ARG_DEPENDS} PRIVATE skarvo_warnings)
endfunction()

# skarvo_add_test(<name> SOURCES <files...> LIBS <libs...> [LABELS <labels...>])
# One GoogleTest executable registered with CTest; widgets run offscreen.
function(skarvo_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} skarvo_testsupport GTest::gtest GTest::gmock skarvo_warnings)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        LABELS "${ARG_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SKARVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};SKARVO_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()

# skarvo_add_bench(<name> SOURCES <files...> LIBS <libs...>)
function(skarvo_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark skarvo_warnings)
endfunction()
