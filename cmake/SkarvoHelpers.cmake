# Qt's core headers take most of a small file's compile time; each library
# and benchmark precompiles them once (SKARVO_PCH).
set(SKARVO_PCH_HEADERS <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QList> <QObject> <QRegularExpression>
    <QString> <QStringList> <QVariant> <functional> <memory> <optional> <vector>)

function(skarvo_precompile_headers target)
    if(SKARVO_PCH)
        target_precompile_headers(${target} PRIVATE ${SKARVO_PCH_HEADERS})
    endif()
endfunction()

# skarvo_add_library(<name> DEPENDS <libs...> [WIDGETS_DEPENDS <libs...>] [EXCLUDE <subfolders...>])
# Builds every .cpp below the current folder (subfolders included, EXCLUDE
# subfolders left out) into the static library skarvo_<name>. The windows of
# a widgets/ subfolder become skarvo_<name>_widgets, which links the logic,
# Qt Widgets, WIDGETS_DEPENDS and the widgets libraries of the folders it
# builds on; so the logic libraries never link Qt Widgets. A widgets/ folder
# with a CMakeLists.txt of its own builds itself. A folder that holds only
# headers yet becomes an interface library.
function(skarvo_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;WIDGETS_DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    foreach(excluded IN LISTS ARG_EXCLUDE ITEMS widgets)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(skarvo_${name} STATIC ${sources})
        target_include_directories(skarvo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(skarvo_${name} PUBLIC ${ARG_DEPENDS} PRIVATE skarvo_warnings)
        skarvo_precompile_headers(skarvo_${name})
    else()
        add_library(skarvo_${name} INTERFACE)
        target_include_directories(skarvo_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(skarvo_${name} INTERFACE ${ARG_DEPENDS})
    endif()

    set(widgets_folder ${CMAKE_CURRENT_SOURCE_DIR}/widgets)
    if(EXISTS ${widgets_folder}/CMakeLists.txt OR "widgets" IN_LIST ARG_EXCLUDE)
        return()
    endif()
    file(GLOB_RECURSE widgets_sources CONFIGURE_DEPENDS ${widgets_folder}/*.cpp ${widgets_folder}/*.h)
    if(NOT widgets_sources)
        return()
    endif()
    # Looked up when the build is generated: a folder may be added before
    # one it builds on (settings before scanner).
    set(widgets_depends)
    foreach(dependency IN LISTS ARG_DEPENDS)
        list(APPEND widgets_depends "$<TARGET_NAME_IF_EXISTS:${dependency}_widgets>")
    endforeach()
    add_library(skarvo_${name}_widgets STATIC ${widgets_sources})
    target_link_libraries(skarvo_${name}_widgets
        PUBLIC skarvo_${name} ${widgets_depends} ${ARG_WIDGETS_DEPENDS} Qt6::Widgets PRIVATE skarvo_warnings)
    skarvo_precompile_headers(skarvo_${name}_widgets)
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
    # No precompiled header here: it would hold the forced include's path, and
    # the compiler cache could not reuse test objects in another checkout.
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
    skarvo_precompile_headers(${name})
endfunction()
