# Chooses the CUDA runtime everything links against: the toolkit's shared
# libcudart when the toolkit is installed, else our stand-in that reports
# no device. Defines the target quorvel_cudart and QUORVEL_HAVE_CUDA.
option(QUORVEL_USE_CUDA "Use the CUDA toolkit when it is installed" ON)

set(QUORVEL_HAVE_CUDA OFF)
if(QUORVEL_USE_CUDA)
  find_package(CUDAToolkit QUIET)
  if(CUDAToolkit_FOUND)
    set(QUORVEL_HAVE_CUDA ON)
  endif()
endif()

add_library(quorvel_cudart INTERFACE)
if(QUORVEL_HAVE_CUDA)
  # Shared, so the view, the device layer and the blur library share one
  # runtime and one current device.
  target_link_libraries(quorvel_cudart INTERFACE CUDA::cudart)
  message(STATUS "CUDA runtime: toolkit ${CUDAToolkit_VERSION}")
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/gpu/cudart_standin ${PROJECT_BINARY_DIR}/cudart_standin)
  target_link_libraries(quorvel_cudart INTERFACE cudart_standin)
  message(STATUS "CUDA runtime: stand-in without devices")
endif()

# The CUDA headers alone, for code whose runtime calls a test links elsewhere.
add_library(quorvel_cuda_headers INTERFACE)
if(QUORVEL_HAVE_CUDA)
  target_include_directories(quorvel_cuda_headers INTERFACE ${CUDAToolkit_INCLUDE_DIRS})
else()
  target_include_directories(quorvel_cuda_headers INTERFACE ${PROJECT_SOURCE_DIR}/gpu/cudart_standin/include)
endif()
