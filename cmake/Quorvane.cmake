# Helpers shared by the targets, the test and the benchmark folders.

# The warnings every target of ours compiles with; errors when QUORVANE_WERROR
# is on. Designated initialisers that leave members to their defaults are the
# house style, so gcc's warning about them is off.
function(qv_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
  if(QUORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# What every test program compiles with. The code under test is optimised as
# the build type says; the tests themselves, mostly assertions around calls,
# build at -Og with line tables only, which halves their compile time.
function(qv_test_flags target)
  target_compile_definitions(${target} PRIVATE
    QV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-Og;-g1>")
endfunction()

# One test program per folder under tests/ (tests/<area>/*.cpp -> test_<area>).
# Engine tests link the engine only; CONTROLLERS areas (a folder holding a
# file named CONTROLLER_AREA) link the screens' controllers and the engine;
# WIDGETS areas (a folder holding a file named WIDGET_AREA) link App and get
# a QApplication.
function(qv_add_test_area area)
  cmake_parse_arguments(ARG "WIDGETS;CONTROLLERS" "" "LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target test_${area})
  add_executable(${target} ${sources})
  qv_set_warnings(${target})
  if(ARG_WIDGETS)
    target_link_libraries(${target} PRIVATE qv_test_main_widgets App)
  elseif(ARG_CONTROLLERS)
    target_link_libraries(${target} PRIVATE qv_test_main quorvane_controllers)
  else()
    target_link_libraries(${target} PRIVATE qv_test_main quorvane_engine)
  endif()
  qv_test_flags(${target})
  if(ARG_WIDGETS)
    qv_precompile(${target} WIDGETS TESTS SHARE widget_tests)
  elseif(ARG_CONTROLLERS)
    qv_precompile(${target} TESTS SHARE controller_tests)
  else()
    qv_precompile(${target} TESTS SHARE engine_tests)
  endif()
  set_target_properties(${target} PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}")
  set(labels ${area})
  if(ARG_LABELS)
    list(APPEND labels ${ARG_LABELS})
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${labels}"
    TEST_PREFIX "${area}.")
  # A folder holding a file named TOOLCHAIN_SUITES (test suite names, one a
  # line) has tests that compare with the real compilers and interpreters:
  # those suites carry the label "toolchains" as well, so `ctest -L
  # toolchains` runs them too. Their names are known only once ctest has
  # listed them, so the label is set by a script ctest runs after that list.
  set(suites_file ${CMAKE_CURRENT_SOURCE_DIR}/${area}/TOOLCHAIN_SUITES)
  if(EXISTS ${suites_file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suites_file})
    file(STRINGS ${suites_file} suites REGEX "^[A-Za-z0-9_/]+$")
    list(JOIN suites "|" suites_regex)
    list(APPEND labels toolchains)
    set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_toolchain_labels.cmake)
    file(WRITE ${label_script}
      "foreach(t IN LISTS ${target}_TESTS)\n"
      "  if(t MATCHES \"^${area}\\\\.(${suites_regex})\\\\.\")\n"
      "    set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${labels}\")\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
  endif()
endfunction()

# Precompiled headers: the Qt, JSON, GoogleTest and standard headers most
# files include, parsed once per target instead of once per file (parsing them
# was most of a file's compile time): the engine, App, qrv and the test and
# benchmark programs. Programs of one kind, built with the same flags, share
# the first one's. QUORVANE_PCH=OFF builds without them, to check
# that every file includes what it uses.
option(QUORVANE_PCH "Precompile the Qt and library headers" ON)
set(QV_PCH_CORE
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QList> <QObject> <QPointF> <QPointer> <QRectF> <QRegularExpression> <QSet>
  <QSizeF> <QString> <QStringList> <QTimer> <QVariant> <QColor>
  <nlohmann/json.hpp>
  <algorithm> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional> <string>
  <utility> <vector>)
set(QV_PCH_WIDGETS
  <QApplication> <QDialog> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
  <QMouseEvent> <QPainter> <QPainterPath> <QPlainTextEdit> <QPushButton> <QScrollArea>
  <QScrollBar> <QToolButton> <QVBoxLayout> <QVariantAnimation> <QWidget>)
set(QV_PCH_TESTS <gtest/gtest.h> <QSignalSpy> <QTemporaryDir> <QTest>)

# qv_precompile(target [WIDGETS] [TESTS] [SHARE key]): the core headers, the
# widget headers with WIDGETS, the test headers with TESTS. Targets naming the
# same SHARE key use the first such target's precompiled header, so their
# compile flags must match.
function(qv_precompile target)
  cmake_parse_arguments(ARG "WIDGETS;TESTS" "SHARE" "" ${ARGN})
  if(NOT QUORVANE_PCH)
    return()
  endif()
  if(ARG_SHARE)
    get_property(owner GLOBAL PROPERTY QV_PCH_OWNER_${ARG_SHARE})
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
      return()
    endif()
    set_property(GLOBAL PROPERTY QV_PCH_OWNER_${ARG_SHARE} ${target})
  endif()
  set(headers ${QV_PCH_CORE})
  if(ARG_WIDGETS)
    list(APPEND headers ${QV_PCH_WIDGETS})
  endif()
  if(ARG_TESTS)
    list(APPEND headers ${QV_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
