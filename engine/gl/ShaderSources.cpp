/*
 * Holds the GLSL text of the two drawing paths and assembles the variants of the sprite fragment
 * shader. Meshes take per-vertex geometry plus a per-instance matrix and colours, and are lit per
 * pixel. Sprites are quads whose fragment stage computes a signed distance, negative inside the
 * shape, and turns it into an antialiased alpha. The attribute locations and the meaning of the
 * style vector are shared with the C++ code that fills the vertex buffers, so a change to either
 * side has to be made on both.
 */
#include "engine/gl/ShaderSources.h"

namespace engine::shaders {

// The instance matrix takes locations 5 to 8, one per column, which is why the colours begin at 9.
// The side attribute stretches the mesh along local z before the matrix applies: with an extra
// length of 2, vertices of side 1 move by +1 and those of side -1 by -1, while side 0 stays. Slots
// 0, 1 and 2 multiply the vertex paint by the matching instance colour; a slot of -1 uses the
// paint alone. The normal may leave here at any length, as the fragment stage normalises it.
const char* const MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;
layout(location = 3) in float aSlot;
layout(location = 4) in float aSide;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iColor0;
layout(location = 10) in vec4 iColor1;
layout(location = 11) in vec4 iColor2;
layout(location = 12) in vec4 iExtra;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec3 p = aPosition;
  p.z += aSide * iExtra.x * 0.5;
  vec4 world = iModel * vec4(p, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iModel) * aNormal;
  vec4 slot = aSlot < 0.5 ? iColor0 : (aSlot < 1.5 ? iColor1 : iColor2);
  vColor = aSlot < -0.5 ? aPaint : vec4(slot.rgb * aPaint.rgb, slot.a * aPaint.a);
  gl_Position = uViewProjection * world;
}
)";

// The light direction points from the light towards the scene, hence the negation, and must arrive
// with unit length because it isn't normalised here. Ambient light follows the normal's height:
// n.y of 1 gives the sky colour, -1 the ground colour and 0 an even mix. The rim term is zero
// where the surface faces the eye and reaches 0.12 where it is seen edge-on. Specular and rim are
// added after the surface colour is applied, so they stay white on any object.
const char* const MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y);
  vec3 toEye = normalize(uEye - vWorld);
  vec3 halfway = normalize(toEye - uLightDirection);
  float specular = pow(max(dot(n, halfway), 0.0), 40.0) * 0.28;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
  vec3 color = vColor.rgb * (ambient + uLightColor * diffuse) + vec3(specular + rim);
  fragColor = vec4(color, vColor.a);
}
)";

// There is no model matrix: corners arrive already in the space that uViewProjection expects,
// which lets quads of different objects share one draw call. The style is passed flat because it
// carries a shape number and a fill method, which must not be interpolated. A flat value comes
// from a single vertex of the triangle, so all four corners of a quad need the same style.
const char* const SPRITE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aStyle;
layout(location = 4) in vec2 aSize;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vStyle;
out vec2 vSize;
void main() {
  vUv = aUv;
  vColor = aColor;
  vStyle = aStyle;
  vSize = aSize;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vStyle: x shape, y fill amount, z fill method (0 none, 1 horizontal, 2 vertical, 3 radial),
// w corner radius in rect units (rounded shapes) or outline width (text).
const char* const SPRITE_FRAGMENT_BODY = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vStyle;
in vec2 vSize;
uniform sampler2D uFont;
out vec4 fragColor;

float sdBox(vec2 p, vec2 b) {
  vec2 d = abs(p) - b;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRoundBox(vec2 p, vec2 b, float r) { return sdBox(p, b - r) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float sdStar(vec2 p, float r, float n, float m) {
  float an = 3.141593 / n;
  float en = 3.141593 / m;
  vec2 acs = vec2(cos(an), sin(an));
  vec2 ecs = vec2(cos(en), sin(en));
  float bn = mod(atan(p.x, p.y), 2.0 * an) - an;
  p = length(p) * vec2(cos(bn), abs(sin(bn)));
  p -= r * acs;
  p += ecs * clamp(-dot(p, ecs), 0.0, r * acs.y / ecs.y);
  return length(p) * sign(p.x);
}
float sdTriangle(vec2 p, float r) {
  const float k = 1.7320508;
  p.x = abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -2.0 * r, 0.0);
  return -length(p) * sign(p.y);
}
float ndot(vec2 a, vec2 b) { return a.x * b.x - a.y * b.y; }
float sdRhombus(vec2 p, vec2 b) {
  p = abs(p);
  float h = clamp(ndot(b - 2.0 * p, b) / dot(b, b), -1.0, 1.0);
  float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
  return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
float dot2(vec2 v) { return dot(v, v); }
float sdHeart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - 0.35355339;
  return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) *
         sign(p.x - p.y);
}
vec2 rotate45(vec2 p) { return vec2(p.x + p.y, p.y - p.x) * 0.70710678; }
float cover(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0); }

void main() {
  int shape = int(vStyle.x + 0.5);
  vec4 color = vColor;
  float alpha = 1.0;
#ifdef FILL
  if (vStyle.z > 0.5) {
    float fill = vStyle.y;
    float along = vStyle.z < 1.5 ? vUv.x : vUv.y;
    if (vStyle.z > 2.5) {
      float angle = atan(vUv.x - 0.5, vUv.y - 0.5) / 6.2831853;
      along = angle < 0.0 ? angle + 1.0 : angle;
    }
    if (along > fill) discard;
  }
#endif
  float unit = max(min(vSize.x, vSize.y), 1e-4);
  vec2 ext = vSize / unit;
  vec2 p = (vUv - 0.5) * 2.0 * ext;
  float radius = vStyle.w / (unit * 0.5);
#if defined(TEXT)
  {
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    alpha = smoothstep(0.5 - w, 0.5 + w, d);
    if (vStyle.w > 0.0) {
      float edge = smoothstep(0.5 - vStyle.w - w, 0.5 - vStyle.w + w, d);
      color.rgb = mix(color.rgb * 0.18, color.rgb, alpha);
      alpha = edge;
    }
  }
#elif defined(BLOB)
  {
    float e = length((vUv - 0.5) * 2.0);
    alpha = 1.0 - smoothstep(0.15, 1.0, e);
  }
#else
  if (shape != 0) {
    float d = 0.0;
    float shade = 1.0;
    if (shape == 1) {
      d = sdRoundBox(p, ext, min(radius, min(ext.x, ext.y)));
    } else if (shape == 2) {
      d = sdRoundBox(p, ext, min(ext.x, ext.y));
    } else if (shape == 3) {
      d = length(p) - 0.96;
#ifdef ICONS
    } else if (shape == 4) {
      d = abs(length(p) - 0.8) - 0.15;
    } else if (shape == 5) {
      d = sdRoundBox(p, vec2(0.8), 0.18);
    } else if (shape == 6) {
      d = sdTriangle(p + vec2(0.0, 0.2), 0.85) - 0.06;
    } else if (shape == 7) {
      d = sdRhombus(p, vec2(0.72, 0.96)) - 0.02;
    } else if (shape == 8) {
      d = sdStar(p, 0.97, 5.0, 2.7) - 0.02;
    } else if (shape == 9) {
      vec2 q = rotate45(p);
      d = min(sdBox(q, vec2(0.9, 0.2)), sdBox(q, vec2(0.2, 0.9))) - 0.06;
    } else if (shape == 10) {
      d = sdHeart(vec2(p.x, p.y + 0.98) * 0.56) / 0.56;
    } else if (shape == 11) {
      d = length(p) - 0.96;
      float inner = abs(length(p) - 0.68) - 0.07;
      shade = inner < 0.0 ? 0.78 : 1.0;
      if (sdStar(p, 0.42, 5.0, 2.6) < 0.0) shade = 0.82;
    } else if (shape == 12) {
      float finger = sdRoundBox(p - vec2(-0.18, 0.33), vec2(0.15, 0.55), 0.15);
      float palm = sdRoundBox(p - vec2(0.07, -0.42), vec2(0.48, 0.45), 0.22);
      float knuckles = min(length(p - vec2(0.16, 0.02)) - 0.15,
                           min(length(p - vec2(0.4, -0.04)) - 0.14, length(p - vec2(0.58, -0.12)) - 0.12));
      float thumb = sdSegment(p, vec2(-0.3, -0.4), vec2(-0.62, -0.1)) - 0.14;
      d = min(min(finger, palm), min(knuckles, thumb));
      shade = d > -0.09 ? 0.22 : 1.0;
    } else if (shape == 13) {
      float angle = atan(p.y, p.x);
      float teeth = smoothstep(-0.25, 0.25, cos(angle * 8.0));
      d = max(length(p) - (0.7 + 0.24 * teeth), 0.3 - length(p));
    } else if (shape == 14) {
      float angle = atan(p.x, p.y);
      float arc = abs(length(p) - 0.62) - 0.15;
      if (angle > -0.1 && angle < 1.1) arc = max(arc, 0.25);
      vec2 q = p - vec2(-0.06, 0.62);
      float head = sdTriangle(vec2(q.y, -q.x), 0.3);
      d = min(arc, head);
    } else if (shape == 15) {
      d = abs(length(p) - 0.52) - 0.1;
      float outer = abs(length(p) - 0.86) - 0.06;
      if (outer < d) { d = outer; shade = 0.99; color.a *= 0.55; }
    } else if (shape == 16) {
      d = min(sdSegment(p, vec2(-0.62, 0.02), vec2(-0.2, -0.44)),
              sdSegment(p, vec2(-0.2, -0.44), vec2(0.66, 0.5))) - 0.17;
    } else if (shape == 17) {
      d = sdStar(p, 0.97, 4.0, 2.25);
    } else if (shape == 18) {
      float body = sdRoundBox(p - vec2(0.0, 0.16), vec2(ext.x, ext.y * 0.8), 0.38);
      vec2 q = p - vec2(-0.28 * ext.x, -0.62 * ext.y);
      float tail = sdTriangle(vec2(q.x, -q.y), 0.26);
      d = min(body, tail);
    } else if (shape == 19) {
      d = min(sdSegment(p, vec2(-0.62, -0.3), vec2(0.0, 0.32)),
              sdSegment(p, vec2(0.0, 0.32), vec2(0.62, -0.3))) - 0.16;
#endif
    } else if (shape == 20) {
      float w = 0.07;
      d = abs(sdRoundBox(p, ext - w, min(0.3, min(ext.x, ext.y) - w))) - w;
    } else if (shape == 21) {
      d = sdRoundBox(p, ext, min(ext.x, ext.y));
#ifdef ICONS
    } else if (shape == 23) {
      d = sdTriangle(vec2(p.y, p.x) + vec2(0.0, 0.2), 0.85) - 0.06;
#endif
    }
    alpha = cover(d);
    color.rgb *= shade;
  }
#endif
  fragColor = vec4(color.rgb, color.a * alpha);
  if (fragColor.a <= 0.002) discard;
}
)";

// In the body, p is scaled so that half the shorter side is 1: a 200 by 100 rect spans -2 to 2
// across and -1 to 1 up, and a corner radius of 10 becomes 0.2. A shape number whose branch is
// compiled out leaves the distance at 0, which covers every pixel by one half, so the variant must
// contain the shape being drawn. Text and Blob ignore the shape number. Radial fill measures its
// angle from the top, with the right side at 0.25.
std::string SpriteFragment(SpriteShapes shapes, bool fill) {
  // Indexed by the value of SpriteShapes, so the order must follow the enum: Plain adds no define,
  // then come Icons, Text and Blob.
  static constexpr const char* DEFINES[] = {"", "#define ICONS\n", "#define TEXT\n",
                                            "#define BLOB\n"};
  // GLSL requires the version directive before anything else, so the defines go between it and the
  // body, which has no version line of its own. Text with fill becomes the version, TEXT, FILL and
  // then the body.
  return std::string("#version 300 es\n") + DEFINES[static_cast<int>(shapes)] +
         (fill ? "#define FILL\n" : "") + SPRITE_FRAGMENT_BODY;
}

}  // namespace engine::shaders
