// stb_truetype_impl.cpp: the single compiled copy of the font rasteriser.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
