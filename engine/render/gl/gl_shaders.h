/*
 * Supplies the shader text for a forward pass lit by one sun and for the image passes that follow
 * it. The depth pair draws casters under the same uLightVP that the scene vertex stage uses to
 * place its shadow lookup. Scene, sky and effect fragments write linear light when uDirect is 0,
 * leaving tone mapping and gamma to the composite stage; with uDirect 1 they clamp and encode
 * gamma themselves. Stages link by matching names such as vUV, and attribute locations are fixed
 * in the text, so a change to either must reach both sides.
 */
#pragma once
// GLSL sources of the renderer's programs, written once for both flavours: the version line
// and ES precisions are added when compiling (ShaderPreamble). Keep to what GLSL 3.30 and
// GLSL ES 3.00 share.
namespace engine::glsl {

// The model matrix is an attribute, so one instanced call can place many copies. A mat4 takes four
// locations and a mat3 three: aModel fills 5 to 8 and aNormalMat 9 to 11. vLight stays undivided
// because the fragment stage divides by w.
inline constexpr const char* kSceneVertex = R"(
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUV;
layout(location=3) in vec4 aColor;
layout(location=4) in vec4 aGlow;
layout(location=5) in mat4 aModel;
layout(location=9) in mat3 aNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightVP;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vGlow;
out vec4 vLight;
void main() {
    vec4 w = aModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = aNormalMat * aNormal;
    vUV = aUV;
    vColor = aColor;
    vGlow = aGlow;
    vLight = uLightVP * w;
    gl_Position = uViewProj * w;
}
)";

// Shadow() averages nine depth comparisons spaced 1.5 texels apart, which softens the edge; the
// 0.002 bias keeps a surface from shadowing itself, and points outside the map count as lit. A
// strength of 0.8 leaves a fully shadowed point 0.2 of the sun. uSunDir is the way the light
// travels, hence the negation, and uSunColor is used without ToLinear, unlike the other colours.
// Smoothness 0.3 gives a specular exponent of 8 + 120 * 0.3 = 44. Fog keeps about 37% of the
// surface colour where distance times density is 1.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vGlow;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyGround;
uniform sampler2DShadow uShadow;
uniform int uShadowOn;
uniform float uShadowStrength;
uniform vec3 uCamPos;
uniform float uSmooth;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uDirect;
uniform sampler2D uTex;
uniform int uHasTex;
out vec4 frag;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float Shadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    float s = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            s += texture(uShadow, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - 0.002));
    return s / 9.0;
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTex == 1) base *= texture(uTex, vUV);
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 L = -uSunDir;
    float ndl = max(dot(n, L), 0.0);
    float sh = uShadowOn == 1 ? mix(1.0, Shadow(), uShadowStrength) : 1.0;
    vec3 V = normalize(uCamPos - vWorld);
    vec3 H = normalize(L + V);
    // Baked plain materials carry their shine and glow in the vertices (the uniforms are 0).
    float smoothness = uSmooth + vGlow.a;
    float specular = pow(max(dot(n, H), 0.0), mix(8.0, 128.0, smoothness)) * smoothness * 0.6;
    vec3 hemi = mix(ToLinear(uSkyGround), ToLinear(uSkyTop), n.y * 0.5 + 0.5) * 0.3 + ToLinear(uAmbient);
    vec3 c = albedo * (hemi + uSunColor * ndl * sh) + uSunColor * specular * sh * ndl + ToLinear(uEmission) +
             ToLinear(vGlow.rgb);
    if (uFog == 1) {
        float d = length(uCamPos - vWorld);
        c = mix(ToLinear(uFogColor), c, exp(-pow(d * uFogDensity, 2.0)));
    }
    if (uDirect == 1) c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
    frag = vec4(c, base.a);
}
)";

// Position and model matrix sit at the same locations as in the scene vertex stage, so both can
// read one vertex layout. The transform must stay equal to the one behind vLight, or shadows drift
// away from their casters.
inline constexpr const char* kDepthVertex = R"(
layout(location=0) in vec3 aPos;
layout(location=5) in mat4 aModel;
uniform mat4 uLightVP;
void main() { gl_Position = uLightVP * aModel * vec4(aPos, 1.0); }
)";

// Empty on purpose: depth is written without any fragment output, but GLSL ES programs still need
// a fragment stage to link.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Full-screen triangle from gl_VertexID; no vertex buffer.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Unprojects the pixel at the near and far planes and takes the difference as the view ray, so no
// camera position is needed. The square root makes the sky leave the horizon colour quickly: at h
// = 0.25 it is already halfway to uTop. The sun is a tight disc of up to 4 times uSunColor plus a
// wide faint halo; values above 1 survive only when uDirect is 0.
inline constexpr const char* kSkyFragment = R"(
in vec2 vUV;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uDirect;
out vec4 frag;
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
void main() {
    vec4 a = uInvViewProj * vec4(vUV * 2.0 - 1.0, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vUV * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float h = dir.y;
    vec3 c = h > 0.0 ? mix(ToLinear(uHorizon), ToLinear(uTop), pow(h, 0.5))
                     : mix(ToLinear(uHorizon), ToLinear(uGround), pow(-h, 0.35));
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 800.0) * 4.0 + pow(sun, 12.0) * 0.15);
    if (uDirect == 1) c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
    frag = vec4(c, 1.0);
}
)";

// Particles and line strips: positions already in world space.
inline constexpr const char* kEffectVertex = R"(
layout(location=0) in vec3 aPos;
layout(location=2) in vec2 aUV;
layout(location=3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// With uRound the quad becomes a soft disc: alpha is 0.25 at half the radius and 0 from the rim
// outwards, so the corners vanish. Otherwise it fades from the middle of the strip (v = 0.5) to
// both edges. uBoost applies only to linear output, as direct output is clamped to 1. Colour is
// not multiplied by alpha, so blending has to do that.
inline constexpr const char* kEffectFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform int uRound;
uniform int uDirect;
uniform float uBoost;
out vec4 frag;
void main() {
    float a = 1.0;
    if (uRound == 1) {
        float d = length(vUV * 2.0 - 1.0);
        a = clamp(1.0 - d, 0.0, 1.0);
        a = a * a;
    } else {
        a = 1.0 - abs(vUV.y * 2.0 - 1.0);
    }
    vec3 c = pow(max(vColor.rgb, vec3(0.0)), vec3(2.2)) * (uDirect == 1 ? 1.0 : uBoost);
    if (uDirect == 1) c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
    frag = vec4(c, vColor.a * a);
}
)";

// Scales the whole colour by one factor, which keeps its hue. With a threshold of 1, (3, 1.5, 0)
// has l = 3 and becomes (2, 1, 0). The 1e-4 floor avoids dividing by zero on black.
inline constexpr const char* kBrightFragment = R"(
in vec2 vUV;
uniform sampler2D uSrc;
uniform float uThreshold;
out vec4 frag;
void main() {
    vec3 c = texture(uSrc, vUV).rgb;
    float l = max(max(c.r, c.g), c.b);
    frag = vec4(c * max(l - uThreshold, 0.0) / max(l, 1e-4), 1.0);
}
)";

// One direction of a separable blur: a pass along x followed by one along y takes 18 fetches
// instead of 81. uStep is in texture coordinates, not pixels. The centre weight plus twice the
// other four adds up to 1, so brightness is kept; changed weights must do the same.
inline constexpr const char* kBlurFragment = R"(
in vec2 vUV;
uniform sampler2D uSrc;
uniform vec2 uStep;
out vec4 frag;
void main() {
    float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 c = texture(uSrc, vUV).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uSrc, vUV + uStep * float(i)).rgb * w[i];
        c += texture(uSrc, vUV - uStep * float(i)).rgb * w[i];
    }
    frag = vec4(c, 1.0);
}
)";

inline constexpr const char* kCompositeFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform float uExposure;
out vec4 frag;
vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
    vec3 c = texture(uScene, vUV).rgb + texture(uBloom, vUV).rgb * uBloomStrength;
    c = Aces(c * uExposure);
    c = pow(c, vec3(1.0 / 2.2));
    // Luma in alpha for FXAA.
    frag = vec4(c, dot(c, vec3(0.299, 0.587, 0.114)));
}
)";

// FXAA 3.11-style edge search, compact form.
inline constexpr const char* kFxaaFragment = R"(
in vec2 vUV;
uniform sampler2D uSrc;
uniform vec2 uTexel;
out vec4 frag;
void main() {
    vec3 rgbM = texture(uSrc, vUV).rgb;
    float lumM = texture(uSrc, vUV).a;
    float lumNW = texture(uSrc, vUV + vec2(-1.0, -1.0) * uTexel).a;
    float lumNE = texture(uSrc, vUV + vec2(1.0, -1.0) * uTexel).a;
    float lumSW = texture(uSrc, vUV + vec2(-1.0, 1.0) * uTexel).a;
    float lumSE = texture(uSrc, vUV + vec2(1.0, 1.0) * uTexel).a;
    float lumMin = min(lumM, min(min(lumNW, lumNE), min(lumSW, lumSE)));
    float lumMax = max(lumM, max(max(lumNW, lumNE), max(lumSW, lumSE)));
    if (lumMax - lumMin < max(0.0312, lumMax * 0.125)) { frag = vec4(rgbM, 1.0); return; }
    vec2 dir = vec2(-((lumNW + lumNE) - (lumSW + lumSE)), (lumNW + lumSW) - (lumNE + lumSE));
    float reduce = max((lumNW + lumNE + lumSW + lumSE) * 0.03125, 1.0 / 128.0);
    float rcp = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcp, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uSrc, vUV + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uSrc, vUV + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uSrc, vUV - dir * 0.5).rgb + texture(uSrc, vUV + dir * 0.5).rgb);
    float lumB = dot(b, vec3(0.299, 0.587, 0.114));
    frag = vec4((lumB < lumMin || lumB > lumMax) ? a : b, 1.0);
}
)";

// Copies colour unchanged, with no gamma step, and forces alpha to 1 so that the source's alpha,
// which may hold luma, is not passed on.
inline constexpr const char* kCopyFragment = R"(
in vec2 vUV;
uniform sampler2D uSrc;
out vec4 frag;
void main() { frag = vec4(texture(uSrc, vUV).rgb, 1.0); }
)";

// The strings are bodies without a version line, so they compile only after ShaderPreamble's text
// is put in front.
struct ProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Every program the renderer, effects, post-processing and icons build.
inline constexpr ProgramSource kAllPrograms[] = {
    {"scene", kSceneVertex, kSceneFragment},     {"depth", kDepthVertex, kDepthFragment},
    {"sky", kFullscreenVertex, kSkyFragment},    {"copy", kFullscreenVertex, kCopyFragment},
    {"effects", kEffectVertex, kEffectFragment}, {"bright", kFullscreenVertex, kBrightFragment},
    {"blur", kFullscreenVertex, kBlurFragment},  {"composite", kFullscreenVertex, kCompositeFragment},
    {"fxaa", kFullscreenVertex, kFxaaFragment},
};

}  // namespace engine::glsl
