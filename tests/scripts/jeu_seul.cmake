# The game configures on its own, as scripts/run configures it (the "release" preset), with every
# package of the server, the tests and the benchmarks out of reach: no pkg-config module, no
# Python, SQLite, JSON or Google Benchmark.
# cmake -DSOURCE=<source folder> -DWORK=<scratch folder> -P jeu_seul.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/aucun_module)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${WORK}/aucun_module PKG_CONFIG_PATH=
          ${CMAKE_COMMAND} --preset release -B ${WORK}/build
          -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  WORKING_DIRECTORY ${SOURCE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game alone does not configure:\n${sortie}\n${erreurs}")
endif()
if(NOT EXISTS ${WORK}/build/src/Makefile AND NOT EXISTS ${WORK}/build/src/build.ninja)
  message(FATAL_ERROR "the game's build files are not in ${WORK}/build")
endif()
foreach(absent server tests bench)
  if(EXISTS ${WORK}/build/${absent})
    message(FATAL_ERROR "the game alone configured ${absent}/")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
