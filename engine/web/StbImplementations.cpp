// The browser build has no libstb: the implementations of the stb headers the engine uses are
// compiled here, once. (On the desktop -lstb holds them.)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
