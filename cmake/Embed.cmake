# bevel_embed(TARGET FILE FUNCTION DEPENDS_TARGET): a static library whose one function,
# `std::span<const unsigned char> bevel::FUNCTION()`, returns the bytes of FILE.
function(bevel_embed target file function depends_target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DFUNCTION=${function}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${file} ${depends_target} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${file}")
  add_library(${target} STATIC ${out})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()
