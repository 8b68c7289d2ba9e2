# Finds the navigation-mesh libraries (Recast, Detour, DetourCrowd, DetourTileCache), which ship
# without a CMake or pkg-config file. Defines Recast::Recast, Recast::Detour, Recast::DetourCrowd
# and Recast::DetourTileCache, and Recast_FOUND.
find_path(Recast_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
set(_recast_vars Recast_INCLUDE_DIR)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(Recast_${lib}_LIBRARY ${lib})
  list(APPEND _recast_vars Recast_${lib}_LIBRARY)
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast REQUIRED_VARS ${_recast_vars})

if(Recast_FOUND)
  foreach(lib Recast Detour DetourCrowd DetourTileCache)
    if(NOT TARGET Recast::${lib})
      add_library(Recast::${lib} UNKNOWN IMPORTED)
      set_target_properties(Recast::${lib} PROPERTIES IMPORTED_LOCATION "${Recast_${lib}_LIBRARY}")
      target_include_directories(Recast::${lib} SYSTEM INTERFACE "${Recast_INCLUDE_DIR}")
    endif()
  endforeach()
  target_link_libraries(Recast::DetourCrowd INTERFACE Recast::Detour)
  target_link_libraries(Recast::DetourTileCache INTERFACE Recast::Detour)
endif()
mark_as_advanced(${_recast_vars})
