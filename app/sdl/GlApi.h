// The one place the OpenGL ES 3 header is included, so every GL source sees the same declarations.
#pragma once
#include <GLES3/gl3.h>
