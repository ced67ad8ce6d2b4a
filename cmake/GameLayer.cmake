# One static library per top-level folder; sources are picked up by glob so that adding a
# file needs no edit here. Test sources live in `tests/` folders and never enter a library.
# EXCLUDE takes regexes of sub-folders that hold targets of their own.
function(gamelayer_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 _gl "" "" "EXCLUDE")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX "/tests/")
  foreach(_ex ${_gl_EXCLUDE})
    list(FILTER _srcs EXCLUDE REGEX "${_ex}")
  endforeach()
  if(NOT _srcs)
    # A target whose first sources are still to come links as an empty library.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp "")
    set(_srcs ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test program per module folder: every .cpp under `<dir>/tests`.
function(gamelayer_tests name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GAMELAYER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Unity builds: each library and test program compiles its sources in batches, one translation
# unit per batch, so the heavy headers (the engine's, gtest's) are parsed once per batch rather
# than once per file. The batch files include their sources by the path under the checkout, which
# the include path resolves, so they read the same in every clone and ccache shares them.
# Configure with -DGAMELAYER_UNITY=OFF for one translation unit per file (tooling, bisecting a
# clash between files); the check preset does, so that CI still sees every file build on its own.
# A batch larger than 8 brings together sources whose file-local names clash.
option(GAMELAYER_UNITY "Compile the sources of each target in batches" ON)
set(GAMELAYER_UNITY_BATCH 8 CACHE STRING "Sources in one batch of a unity build")

# Targets whose batches are half the size: compiled optimised, a full batch of their sources takes
# over 1 GB (the host's scenes) or over 1.5 GB (the tests), well above the others. Half a batch is
# a part of a full one, so it brings no new sources together.
set(GAMELAYER_UNITY_HALF backend_tests chapters_game_tests devtools_scenes)

# Sources compiled on their own even in a unity build: each defines a file-local name (in its
# anonymous namespace, or a file-scope alias) that another source of its batch defines too, or has
# compile definitions of its own, which a batch would not carry. A new clash shows as a
# redefinition error in a batch; rename the name or add the later file here.
set(GAMELAYER_UNITY_ALONE
  app/tests/StartupRobustnessTests.cpp
  app/testscenes/LocationControlsScene.cpp
  backend/legacy/DatabaseManagerTransactions.cpp
  backend/legacy/UserData.cpp
  backend/tests/CollectibleDownloaderTests.cpp
  backend/tests/CollectibleMediaRoutesTests.cpp
  backend/tests/DatabaseManagerTests.cpp
  backend/tests/OfflineSyncTests.cpp
  backend/web/WebServiceHttpClient.cpp
  core/scenes/SceneLoader.cpp
  core/scenes/SceneLoaderAdditiveBundle.cpp
  core/tests/SceneLoaderTests.cpp
  core/ui/messages/MessageBoxYesNoUI.cpp
  core/ui/warnings/WarningPromptsUI.cpp
  engine/compat/Format.cpp
  engine/compat/NumberFormat.cpp
  engine/compat/Parse.cpp
  engine/compat/TimeSpan.cpp
  engine/input/InputInjector.cpp
  engine/input/Screen.cpp
  engine/maps/MapData.cpp
  engine/media/MediaModule.cpp
  engine/render/RenderTexture.cpp
  engine/render/Renderer.cpp
  engine/render/Shader.cpp
  engine/tween/tests/TweenTests.cpp
  host/analytics/AnalyticsSender.cpp
  host/analytics/SpawnedGamePayload.cpp
  host/localization/dictionary/tests/MasterCsvTests.cpp
  host/tests/PlatformServiceTests.cpp
  location/core/TargetFinder.cpp
  selector/GameSelectorSceneController.cpp
  selector/content/GameAssetBundleManager.cpp
  selector/content/GameSelectorAssetBundleManager.cpp
  selector/legacy/GameSpawnManager.cpp
  selector/offline/GameTileOffline.cpp
  selector/tests/MobileSideLoadingGameTests.cpp
  selector/tests/OfflineGameSelectorTests.cpp
  session/states/collectible/GameCollectibleStateTransaction.cpp
  tools/CollectibleMediaRoutes.cpp
  tools/tests/BackendScenarioTests.cpp
  tutorials/ChallengeBannerTutorialElement.cpp
  tutorials/GameplayTutorialElement.cpp
  tutorials/InfiniteRunnerTutorialElement.cpp
  tutorials/InventoryTutorialElement.cpp
  tutorials/JournalTutorialElement.cpp
  tutorials/PlumoraTutorialElement.cpp
  tutorials/PointedRenderer.cpp
  tutorials/RecordTutorialElement.cpp
  tutorials/TopicRenderer.cpp
  tutorials/TriggerPrefs.cpp
  video/capture/HookCameraInput.cpp
  video/capture/WatermarkCameraInput.cpp
  video/capture/WebCamTextureInput.cpp
  video/panels/ReactionRecordPanel.cpp
  video/tests/FrameRecorderTests.cpp
  video/tests/panels/RecordersManagerTests.cpp)

function(_gamelayer_batch_target target)
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(_srcs ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  get_target_property(_bin ${target} BINARY_DIR)
  set(_batchable)
  set(_kept)
  foreach(_src ${_srcs})
    if(NOT IS_ABSOLUTE ${_src})
      set(_src ${_dir}/${_src})
    endif()
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${_src} NORMALIZE _inside)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${_src} NORMALIZE _generated)
    if(_inside AND NOT _generated AND _src MATCHES "\\.cpp$")
      list(APPEND _batchable ${_src})
    else()
      list(APPEND _kept ${_src})
    endif()
  endforeach()
  list(LENGTH _batchable _count)
  if(_count LESS 2)
    return()
  endif()
  set(_size ${GAMELAYER_UNITY_BATCH})
  if(target IN_LIST GAMELAYER_UNITY_HALF AND _size GREATER 1)
    math(EXPR _size "${_size} / 2")
  endif()
  # The batches are cut from the whole list, and a source that compiles alone only leaves a gap in
  # its batch, so that listing one never brings two other sources together.
  set(_batches)
  set(_content "")
  set(_in 0)
  set(_index 0)
  list(LENGTH _batchable _last)
  math(EXPR _last "${_last} - 1")
  foreach(_i RANGE ${_last})
    list(GET _batchable ${_i} _src)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_src})
    if(_rel IN_LIST GAMELAYER_UNITY_ALONE)
      list(APPEND _kept ${_src})
    else()
      string(APPEND _content "#include \"${_rel}\"\n")
    endif()
    math(EXPR _in "${_in} + 1")
    if(_in EQUAL _size OR _i EQUAL _last)
      if(NOT _content STREQUAL "")
        set(_file ${_bin}/batches/${target}_${_index}.cpp)
        file(CONFIGURE OUTPUT ${_file} CONTENT "${_content}")
        list(APPEND _batches ${_file})
      endif()
      set(_content "")
      set(_in 0)
      math(EXPR _index "${_index} + 1")
    endif()
  endforeach()
  # A class that uses a type of its own file's anonymous namespace (a test on a fixture there) is
  # fine in a source file; the warning is meant for headers, which the batched files now look like.
  set_source_files_properties(${_batches} DIRECTORY ${_dir} PROPERTIES
    COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  set_property(TARGET ${target} PROPERTY SOURCES ${_kept} ${_batches})
endfunction()

# Precompiled headers: the standard library and the engine's core headers, which nearly every
# source includes, are parsed once per build into one precompiled header that every library and
# program reuses, instead of once per source (much of a small source's compile time). Off unless
# asked for (-DGAMELAYER_PCH=ON; the release preset asks, its batches build cleanly with it): with
# it a file-by-file build inlines differently under GCC 12 and reports false warnings in a few more
# places; and never in the check preset, since a precompiled header, like a unity batch, supplies
# headers that a source forgot to include.
set(GAMELAYER_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <mutex>
  <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
  ${PROJECT_SOURCE_DIR}/engine/core/Component.h
  ${PROJECT_SOURCE_DIR}/engine/core/Delegate.h
  ${PROJECT_SOURCE_DIR}/engine/core/Engine.h
  ${PROJECT_SOURCE_DIR}/engine/core/Log.h
  ${PROJECT_SOURCE_DIR}/engine/core/SceneObject.h
  ${PROJECT_SOURCE_DIR}/engine/core/Transform.h)

function(_gamelayer_pch_target target)
  get_target_property(_type ${target} TYPE)
  if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target STREQUAL "gamelayer_pch")
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM gamelayer_pch)
endfunction()

# Runs fn on every target of the project's folders.
function(_gamelayer_each_target fn)
  set(_dirs ${PROJECT_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _d)
    get_property(_targets DIRECTORY ${_d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t ${_targets})
      cmake_language(CALL ${fn} ${_t})
    endforeach()
    get_property(_subs DIRECTORY ${_d} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subs})
  endwhile()
endfunction()

# Called once at the end of the top-level list file, when every target has its final sources.
function(gamelayer_batch_sources)
  if(GAMELAYER_UNITY)
    _gamelayer_each_target(_gamelayer_batch_target)
  endif()
  if(GAMELAYER_PCH)
    # The owner of the precompiled header: a library of one empty source that nothing links.
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/gamelayer_pch.cpp CONTENT "")
    add_library(gamelayer_pch STATIC ${PROJECT_BINARY_DIR}/gamelayer_pch.cpp)
    target_include_directories(gamelayer_pch PRIVATE ${PROJECT_SOURCE_DIR})
    target_precompile_headers(gamelayer_pch PRIVATE ${GAMELAYER_PCH_HEADERS})
    _gamelayer_each_target(_gamelayer_pch_target)
  endif()
endfunction()
