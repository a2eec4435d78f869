# Qt's core headers take most of a small file's compile time; each library
# and benchmark precompiles them once (SKARVO_PCH). A target compiled in unity
# batches parses them once per batch anyway, and the precompiling itself would
# then cost more than it saves: such a target leaves it out.
set(SKARVO_PCH_HEADERS <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QList> <QObject> <QRegularExpression>
    <QString> <QStringList> <QVariant> <functional> <memory> <optional> <vector>)

function(skarvo_precompile_headers target)
    get_target_property(unity ${target} SKARVO_UNITY)
    if(SKARVO_PCH AND (NOT SKARVO_UNITY OR unity STREQUAL "OFF"))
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
# skarvo_add_test(<name> SOURCES <files...> LIBS <libs...> [LABELS <labels...>]
#                  [TIMEOUT <seconds>] [SHARDS <n>])
# One GoogleTest executable registered with CTest; widgets run offscreen. A
# long suite runs as SHARDS tests of its own (name_1 ... name_n), each a share
# of its cases, so they run side by side.
function(skarvo_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT;SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} skarvo_testsupport GTest::gtest GTest::gmock skarvo_warnings)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    # No precompiled header here: it would hold the forced include's path, and
    # the compiler cache could not reuse test objects in another checkout.
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
    set(environment "QT_QPA_PLATFORM=offscreen;SKARVO_SOURCE_DIR=${PROJECT_SOURCE_DIR};SKARVO_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
    set(tests ${name})
    if(ARG_SHARDS GREATER 1)
        set(tests)
        foreach(shard RANGE 1 ${ARG_SHARDS})
            list(APPEND tests ${name}_${shard})
        endforeach()
    endif()
    set(shard 0)
    foreach(test IN LISTS tests)
        add_test(NAME ${test} COMMAND ${name})
        # A suite given longer also runs longer: a first run, which has no
        # timings of earlier runs yet, starts the long suites first.
        set_tests_properties(${test} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            COST ${ARG_TIMEOUT}
            LABELS "${ARG_LABELS}"
            ENVIRONMENT "${environment}")
        if(ARG_SHARDS GREATER 1)
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                "GTEST_TOTAL_SHARDS=${ARG_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
            math(EXPR shard "${shard} + 1")
        endif()
    endforeach()
    set_property(TARGET ${name} PROPERTY SKARVO_TESTS ${tests})
endfunction()

# skarvo_test_environment(<test executable> <NAME=value>...)
# Adds variables to the environment of every test the executable runs as.
function(skarvo_test_environment name)
    get_target_property(tests ${name} SKARVO_TESTS)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${ARGN})
endfunction()

# skarvo_add_bench(<name> SOURCES <files...> LIBS <libs...>)
function(skarvo_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark skarvo_warnings)
    # Each file of a benchmark sets up its own figures under the same names
    # (kDevices): its files compile one by one.
    set_target_properties(${name} PROPERTIES SKARVO_UNITY OFF)
    skarvo_precompile_headers(${name})
endfunction()

# Unity build (SKARVO_UNITY): a target's .cpp files are compiled in batches of
# SKARVO_UNITY_BATCH, each batch one generated file that includes them. The
# files include their sources by a path relative to the build folder, so a
# build folder as deep below another copy of the sources (the package build)
# generates the same files and the compiler cache reuses their objects; the
# sources stay in the target (header-only) for moc to scan. A source that
# cannot share a batch is marked SKIP_UNITY_BUILD_INCLUSION.
function(skarvo_unity_build target)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        return()
    endif()
    get_target_property(unity ${target} SKARVO_UNITY)
    if(unity STREQUAL "OFF")
        return()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(sources ${target} SOURCES)
    set(batched)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        # A file with flags of its own, or marked to stay alone, compiles alone.
        set(alone OFF)
        foreach(property SKIP_UNITY_BUILD_INCLUSION GENERATED COMPILE_DEFINITIONS COMPILE_OPTIONS
                COMPILE_FLAGS INCLUDE_DIRECTORIES)
            get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
            if(value)
                set(alone ON)
            endif()
        endforeach()
        if(NOT alone)
            list(APPEND batched ${source})
        endif()
    endforeach()
    if(NOT batched)
        return()
    endif()
    set(unity_dir ${binary_dir}/unity)
    set(unity_files)
    set(content)
    set(in_batch 0)
    set(batch 0)
    foreach(source IN LISTS batched)
        file(RELATIVE_PATH relative ${unity_dir} ${source})
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR in_batch "${in_batch} + 1")
        if(in_batch EQUAL SKARVO_UNITY_BATCH)
            _skarvo_write_unity_file(${unity_dir}/${target}_${batch}.cpp "${content}" unity_files)
            set(content)
            set(in_batch 0)
            math(EXPR batch "${batch} + 1")
        endif()
    endforeach()
    if(in_batch GREATER 0)
        _skarvo_write_unity_file(${unity_dir}/${target}_${batch}.cpp "${content}" unity_files)
    endif()
    set_source_files_properties(${batched} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    # A file's own anonymous types in a class with linkage are its business;
    # inside a batch GCC would take the file for a header and warn.
    set_source_files_properties(${unity_files} TARGET_DIRECTORY ${target} PROPERTIES
        SKIP_AUTOGEN ON COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    target_sources(${target} PRIVATE ${unity_files})
endfunction()

# Writes a batch file only when its text changed (no needless recompiles).
function(_skarvo_write_unity_file path content out_list)
    file(CONFIGURE OUTPUT ${path} CONTENT "/* generated: a unity batch */\n${content}" @ONLY)
    set(${out_list} ${${out_list}} ${path} PARENT_SCOPE)
endfunction()

# Every target defined below a folder (SKARVO_UNITY), after the whole project
# is defined.
function(skarvo_unity_build_below folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        skarvo_unity_build(${target})
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        skarvo_unity_build_below(${subfolder})
    endforeach()
endfunction()

# Code only the tests run (the suites, their simulators and helpers, the fuzz
# corpus replays) is never shipped, yet it is half of what a first build
# compiles: it compiles with light optimisation and line tables only, and the
# shipped code keeps the build's flags. Builds that debug (Debug), fuzz or
# measure (the benchmarks run the simulators) keep their own flags everywhere.
function(skarvo_compile_test_code_lightly)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT SKARVO_FUZZ AND NOT SKARVO_BUILD_BENCH)
        add_compile_options(-O1 -g1)
    endif()
endfunction()
