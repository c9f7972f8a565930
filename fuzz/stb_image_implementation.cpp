// The fuzz targets' own copy of the stb image decoder (the game gets it from the engine).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
