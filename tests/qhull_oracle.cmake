# The processing tests compare the Delaunay triangulation with qhull's. qhull is a test
# oracle only: the program never links it (its diagonals of cocircular points differ).
if(TARGET test_processing)
  find_library(QHULL_R_LIBRARY qhull_r)
  find_path(QHULL_R_INCLUDE libqhull_r/libqhull_r.h)
  if(QHULL_R_LIBRARY AND QHULL_R_INCLUDE)
    target_link_libraries(test_processing PRIVATE ${QHULL_R_LIBRARY})
    target_include_directories(test_processing PRIVATE ${QHULL_R_INCLUDE})
    target_compile_definitions(test_processing PRIVATE TARVEX_HAVE_QHULL=1)
  endif()
endif()
