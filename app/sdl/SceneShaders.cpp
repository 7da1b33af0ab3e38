// The lighting keeps the soft roll-off of the game's first look: a strong sun still leaves the faces of
// a box apart instead of clipping them to white.
#include "sdl/SceneShaders.h"

namespace sdlfront::shaders
{
// Holds the GLSL text for five vertex and fragment pairs: shapes, shadow depth, sky, particles and
// quads. Within a pair, a value passed between stages must keep the same name and type on both
// sides or the program will not link. The shadow pair places vertices with uLightViewProj and the
// shape pair uses that uniform to find its spot in the depth map, so both passes need the same
// matrix. Shapes, particles and quads output colour already multiplied by alpha, which calls for
// premultiplied blending. Attribute locations are fixed in the text, so vertex layouts must follow
// them.
const char* const kShapeVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
layout(location = 8) in vec4 aNormal0;
layout(location = 9) in vec4 aNormal1;
layout(location = 10) in vec4 aNormal2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightClip;
out vec4 vParams;
void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
    vColor = aColor;
    vParams = aParams;
    vLightClip = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as sunlit. The depth bias grows from 0.0015 on faces square
// to the sun to 0.0055 at grazing angles, which keeps surfaces from shadowing themselves. A
// uLightColor w above 0.5 marks a spot light, and uLightDirection w is then the cosine of its
// cone's edge. Falloff is squared, so a light at half its range gives a quarter of its strength.
// Tone turns light of 1.0 into 0.8 and reaches white near 1.67. Fog is squared too: halfway
// through uFogRange it replaces a quarter of the colour.
const char* const kShapeFragment = R"(precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightClip;
in vec4 vParams;
uniform vec3 uCameraPos;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform sampler2DShadow uShadowMap;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#if POINT_LIGHTS > 0
uniform vec4 uLightPosition[POINT_LIGHTS];
uniform vec4 uLightColor[POINT_LIGHTS];
uniform vec4 uLightDirection[POINT_LIGHTS];
#endif
out vec4 fragColor;

float SunVisible(vec3 n)
{
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, -uSunDirection), 0.0);
    float ref = p.z - (0.0015 + 0.004 * slope);
    // One comparison with linear filtering is a 2 x 2 percentage-closer filter already.
    return texture(uShadowMap, vec3(p.xy, ref));
}

vec3 Tone(vec3 v) { return min(vec3(1.0), 1.6 * v / (1.0 + v)); }

void main()
{
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float specular = 0.0;
    float sun = max(dot(n, -uSunDirection), 0.0);
    if (sun > 0.0)
    {
        float visible = SunVisible(n);
        light += uSunColor * sun * visible;
        vec3 h = normalize(toEye - uSunDirection);
        float s = max(dot(n, h), 0.0);
        s *= s; s *= s; s *= s; s *= s; s *= s; // a tight highlight: s^32 without pow
        specular = s * 0.25 * visible;
    }
#if POINT_LIGHTS > 0
    // A fixed count per program: llvmpipe runs a loop bounded by a uniform through every pass.
    for (int i = 0; i < POINT_LIGHTS; ++i)
    {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        float range = uLightPosition[i].w;
        if (dist <= 1e-4 || dist >= range) continue;
        vec3 dir = d / dist;
        float fall = 1.0 - dist / range;
        float k = max(dot(n, dir), 0.0) * fall * fall;
        if (uLightColor[i].w > 0.5 && dot(-dir, uLightDirection[i].xyz) < uLightDirection[i].w) k = 0.0;
        light += uLightColor[i].rgb * k;
    }
#endif
    // "_Rate" lifts the colour towards white: the level's blink.
    vec3 base = mix(vColor.rgb, vec3(1.0), clamp(vParams.x, 0.0, 1.0) * 0.6);
    vec3 color = base * Tone(light) + vec3(specular) * length(uSunColor) * 0.5;
    float distance = length(vWorld - uCameraPos);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
    fragColor = vec4(color * vColor.a, vColor.a);
}
)";

// Locations 0 and 2 to 5 mean the same as in kShapeVertex, so the same mesh and instance buffers
// can feed both passes. Normals and colours are left out because only depth matters.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main()
{
    gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The empty main is enough: the rasteriser supplies the depth, and no colour is output.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer, but the draw count must stay kColumns * kRows * 6. Vertex 55 is in quad
// 9, column 1 and row 1; its corner (1, 0) gives cell (2, 1) and p = (-0.5, -0.9375). The square
// root changes the colour fastest near the horizon, already halfway to uZenith at dir.y 0.25,
// while uBelow is reached in full at -0.25. Depth comes out as exactly 1.0, so over a buffer
// cleared to 1.0 the depth test must accept equal values.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
out vec3 vColor;
// A grid over the screen whose corners carry the gradient: its rows are fine enough that the colour
// between them reads the same, and the pixels only pass it on.
const int kColumns = 8;
const int kRows = 32;
void main()
{
    const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    int quad = gl_VertexID / 6;
    ivec2 cell = ivec2(quad % kColumns, quad / kColumns) + corners[gl_VertexID % 6];
    vec2 p = vec2(cell) / vec2(float(kColumns), float(kRows)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vColor = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uBelow, min(1.0, -dir.y * 4.0));
    // On the far plane: drawn after the opaque shapes, it only shades the pixels they left empty.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Alpha is 1, so the gradient covers the background fully even with premultiplied blending on.
const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4(vColor, 1.0);
}
)";

// The corner offset is added after the view transform, which keeps the quad parallel to the screen
// however the camera turns. With a size of 2, a corner at 0.5 lands one unit from the centre.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec4 vColor;
out vec2 vCorner;
void main()
{
    vec4 center = uView * vec4(aCenterSize.xyz, 1.0);
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uProj * (center + vec4(aCorner * aCenterSize.w, 0.0, 0.0));
}
)";

// Only the part of vCorner beyond 0.32 counts, and 0.0324 is the square of a 0.18 radius, so the
// shape rounds off towards 0.5. At (0.45, 0.45) the sum is 0.0338 and the pixel is dropped; at
// (0.4, 0.4) it is 0.0128 and stays.
const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main()
{
    // Slightly rounded corners read as bits of paper or drops rather than pixels.
    vec2 d = max(abs(vCorner) - 0.32, 0.0);
    if (dot(d, d) > 0.0324) discard;
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// uMatrix takes positions straight to clip space, so screen and world quads can share this program
// by changing one uniform.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The texel is expected to be premultiplied already; only the tint is multiplied by its alpha
// here. A white tint with alpha 0.5 therefore halves all four channels.
const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";
} // namespace sdlfront::shaders
