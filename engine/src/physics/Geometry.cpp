// Shape construction from transforms, shape-vs-shape separation and ray tests.
#include "Geometry.h"
#include "MeshData.h"
#include "engine/physics/Collider.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics
{
namespace
{
// Turns a collider and its object's matrix into a world-space shape, then measures such shapes
// against each other and against rays. MakeShape moves all scale out of the axes and into the
// sizes, so the tests work with unit axes and never see the matrix. Separation sends a pair to one
// of three tests, and spheres take the capsule path as segments of zero length. Where a capsule or
// a ray meets a box, the work is done in the box's own frame. No function keeps state between
// calls.
constexpr float kEps = 1e-9f;

glm::vec3 UnitAxis(int i)
{
    glm::vec3 v(0.0f);
    v[i] = 1.0f;
    return v;
}

/// Closest points between segments [p1,q1] and [p2,q2]: parameters s on the first, t on the second.
void ClosestSegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, float& s, float& t)
{
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    s = t = 0.0f;
    // Squared lengths up to kEps count as a point. These early exits also keep the divisions by a
    // and e below away from zero; two points leave both parameters at 0.
    if (a <= kEps && e <= kEps) return;
    if (a <= kEps)
    {
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = glm::dot(d1, r);
    if (e <= kEps)
    {
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = glm::dot(d1, d2);
    const float denom = a * e - b * b;
    // Solves for the nearest point on the two infinite lines, then clamps it to the first segment.
    // Parallel lines have no single answer, so s starts at 0 and t follows from it.
    s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0.0f)
    {
        t = 0.0f;
        // Clamping t moves the second point, so s must be solved again for that end. For
        // (0,0,0)-(2,0,0) against (3,1,0)-(3,3,0), s is 1.5 clamped to 1, t is -0.5 clamped to 0,
        // and s comes out as 1 again.
        s = std::clamp(-c / a, 0.0f, 1.0f);
    }
    else if (t > 1.0f)
    {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

float CapsuleCapsule(const Shape& a, const Shape& b, glm::vec3& n)
{
    float s = 0, t = 0;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
    const glm::vec3 pa = a.p0 + (a.p1 - a.p0) * s, pb = b.p0 + (b.p1 - b.p0) * t;
    glm::vec3 d = pa - pb;
    float len = glm::length(d);
    if (len > 1e-6f)
        n = d / len;
    else
    {
        // Axes cross: any direction across both works; prefer the centres' offset, then up.
        d = a.center - b.center;
        const float l = glm::length(d);
        n = l > 1e-6f ? d / l : glm::vec3(0, 1, 0);
        // With no distance between the axes the depth is the full sum of the radii: 0.5 and 0.3
        // return -0.8.
        len = 0.0f;
    }
    return len - (a.radius + b.radius);
}

glm::vec3 ToLocal(const Shape& box, glm::vec3 p)
{
    const glm::vec3 d = p - box.center;
    // Dot products undo the rotation only because the axes are unit length and perpendicular.
    // Lengths stay in world units, so radii need no conversion.
    return {glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2])};
}

glm::vec3 ToWorldDir(const Shape& box, glm::vec3 l)
{
    return box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

float OutsideDistance2(glm::vec3 l, glm::vec3 h)
{
    // The clamped point is the box's nearest point to l, so the result is zero anywhere inside. It
    // stays squared because the search only compares values.
    const glm::vec3 q = glm::clamp(l, -h, h);
    const glm::vec3 d = l - q;
    return glm::dot(d, d);
}

/// Capsule (or sphere) against a box; `n` points from the box to the capsule.
float CapsuleBox(const Shape& box, glm::vec3 p0, glm::vec3 p1, float r, glm::vec3& n)
{
    const glm::vec3 l0 = ToLocal(box, p0), l1 = ToLocal(box, p1);
    const glm::vec3 h = box.half;
    // Squared distance to a convex box along the segment is convex in t: golden-section search.
    float t = 0.0f;
    // A sphere has nothing to search along and keeps t at 0.
    if (glm::dot(l1 - l0, l1 - l0) > kEps)
    {
        float lo = 0.0f, hi = 1.0f;
        constexpr float g = 0.6180340f;
        float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        float f1 = OutsideDistance2(l0 + (l1 - l0) * x1, h), f2 = OutsideDistance2(l0 + (l1 - l0) * x2, h);
        // Each pass keeps 0.618 of the bracket and reuses one probe, so it costs one new distance.
        // 32 passes narrow it to about 2e-7 of the segment. It stops early once both probes are
        // inside the box, where the distance is zero and gives no slope to follow.
        for (int i = 0; i < 32 && f1 + f2 > 0.0f; ++i)
        {
            if (f1 <= f2)
            {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = OutsideDistance2(l0 + (l1 - l0) * x1, h);
            }
            else
            {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = OutsideDistance2(l0 + (l1 - l0) * x2, h);
            }
        }
        t = f1 <= f2 ? x1 : x2;
        // The ends are candidates too (the search brackets the interior).
        for (float end : {0.0f, 1.0f})
            if (OutsideDistance2(l0 + (l1 - l0) * end, h) < OutsideDistance2(l0 + (l1 - l0) * t, h)) t = end;
    }
    const glm::vec3 l = l0 + (l1 - l0) * t;
    const glm::vec3 q = glm::clamp(l, -h, h);
    const float dist = glm::length(l - q);
    if (dist > 1e-6f)
    {
        n = ToWorldDir(box, (l - q) / dist);
        return dist - r;
    }
    // The segment reaches into the box: push out through the face needing the least travel.
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 nl(0, 1, 0);
    for (int i = 0; i < 3; ++i)
    {
        // The whole segment's extent is used, not just the nearest point, so the push clears both
        // ends. With h = 1 and a sphere of radius 0.5 at 0.8, lo is 0.3 and plus is 0.7: moved to
        // 1.5, the sphere just touches the face.
        const float lo = std::min(l0[i], l1[i]) - r, hi = std::max(l0[i], l1[i]) + r;
        const float plus = h[i] - lo, minus = hi + h[i];
        if (plus < best)
        {
            best = plus;
            nl = UnitAxis(i);
        }
        if (minus < best)
        {
            best = minus;
            nl = -UnitAxis(i);
        }
    }
    n = ToWorldDir(box, nl);
    return -best;
}

float BoxBox(const Shape& a, const Shape& b, glm::vec3& n)
{
    const glm::vec3 d = a.center - b.center;
    float bestScore = std::numeric_limits<float>::infinity(), bestOverlap = 0.0f;
    float worstGap = -std::numeric_limits<float>::infinity();
    glm::vec3 bestAxis(0, 1, 0), gapAxis(0, 1, 0);
    // Separating axis test: two boxes are apart if their projections are apart on one of 15 axes,
    // three face normals from each box and nine edge cross products. Each call updates both the
    // widest gap and the best overlap, since which one is needed is known only at the end.
    auto test = [&](glm::vec3 axis, bool edge)
    {
        const float len2 = glm::dot(axis, axis);
        // Parallel edges have a cross product near zero, which gives no direction to test.
        if (len2 < 1e-8f) return;
        axis *= 1.0f / std::sqrt(len2);
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            ra += a.half[i] * std::abs(glm::dot(a.axis[i], axis));
            rb += b.half[i] * std::abs(glm::dot(b.axis[i], axis));
        }
        const float dist = glm::dot(d, axis);
        // d runs from b to a, so flipping the axis by the sign of dist makes the normal point
        // towards a.
        const glm::vec3 oriented = dist < 0.0f ? -axis : axis;
        const float overlap = ra + rb - std::abs(dist);
        if (-overlap > worstGap)
        {
            worstGap = -overlap;
            gapAxis = oriented;
        }
        // Edge axes win only when clearly better: face normals give steadier resting contacts.
        const float score = edge ? overlap * 1.05f + 1e-3f : overlap;
        // The score only picks the axis; the true overlap is kept for the result. A face overlap
        // of 0.100 beats an edge overlap of 0.095, whose score is 0.10075. On a tie the axis
        // tested first stays.
        if (score < bestScore)
        {
            bestScore = score;
            bestOverlap = overlap;
            bestAxis = oriented;
        }
    };
    for (int i = 0; i < 3; ++i)
        test(a.axis[i], false);
    for (int i = 0; i < 3; ++i)
        test(b.axis[i], false);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            test(glm::cross(a.axis[i], b.axis[j]), true);
    if (worstGap > 0.0f)
    {
        n = gapAxis;
        return worstGap;
    }
    n = bestAxis;
    return -bestOverlap;
}

bool RaySphere(glm::vec3 c, float r, glm::vec3 o, glm::vec3 dir, float& t)
{
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, dir), cc = glm::dot(m, m) - r * r;
    // Outside and heading away cannot hit. The quadratic here has no leading factor, so dir must
    // be unit length.
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // The smaller root is the entry point. From 5 away with radius 1, b is -5, cc is 24 and t is
    // 4. From inside, this root is negative and counts as a miss.
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}
} // namespace

Aabb Shape::Bounds() const
{
    if (kind == ColliderShape::Mesh) return box;
    if (kind == ColliderShape::Box)
    {
        glm::vec3 e(0.0f);
        for (int i = 0; i < 3; ++i)
            e += glm::abs(axis[i]) * half[i];
        return {center - e, center + e};
    }
    return {glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius)};
}

Shape MakeShape(const Collider& c, const glm::mat4& m)
{
    const glm::vec3 cols[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
    const glm::vec3 len(glm::length(cols[0]), glm::length(cols[1]), glm::length(cols[2]));
    Shape s;
    s.kind = c.shape();
    s.center = glm::vec3(m * glm::vec4(c.center, 1.0f));
    // An axis scaled to zero has no direction left, so the plain unit axis stands in and avoids a
    // division by zero.
    for (int i = 0; i < 3; ++i)
        s.axis[i] = len[i] > 1e-12f ? cols[i] / len[i] : UnitAxis(i);
    s.p0 = s.p1 = s.center;
    switch (c.shape())
    {
    case ColliderShape::Box:
        s.half = glm::abs(static_cast<const BoxCollider&>(c).size) * 0.5f * len;
        break;
    case ColliderShape::Sphere:
        // A sphere stays round under uneven scale by taking the largest: radius 0.5 under scale
        // (1, 2, 3) becomes 1.5.
        s.radius = std::abs(static_cast<const SphereCollider&>(c).radius) * std::max({len.x, len.y, len.z});
        break;
    case ColliderShape::Capsule:
    {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        const int d = cap.direction >= 0 && cap.direction <= 2 ? cap.direction : 1;
        s.direction = d;
        s.radius = std::abs(cap.radius) * std::max(len[(d + 1) % 3], len[(d + 2) % 3]);
        // The height includes both caps, so the radius comes off each half: height 2 and radius
        // 0.5 leave 0.5 each way. A capsule shorter than its caps becomes a sphere.
        const float halfSegment = std::max(0.0f, std::abs(cap.height) * 0.5f * len[d] - s.radius);
        s.p0 = s.center - s.axis[d] * halfSegment;
        s.p1 = s.center + s.axis[d] * halfSegment;
        break;
    }
    case ColliderShape::Mesh:
    {
        // The points carry the centre already: the mesh hangs from the object's origin.
        s.center = s.p0 = s.p1 = glm::vec3(m[3]);
        s.scale = len;
        s.mesh = MeshOf(static_cast<const MeshCollider&>(c));
        const glm::vec3 lo = s.mesh->lo * len, hi = s.mesh->hi * len;
        const glm::vec3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        glm::vec3 at = s.center, extent(0.0f);
        for (int i = 0; i < 3; ++i)
        {
            at += s.axis[i] * mid[i];
            // Absolute axis components make the world box enclose the local bounds at any
            // rotation, without visiting the points.
            extent += glm::abs(s.axis[i]) * half[i];
        }
        s.box = {at - extent, at + extent};
        break;
    }
    }
    return s;
}

float Separation(const Shape& a, const Shape& b, glm::vec3& normal)
{
    const bool boxA = a.kind == ColliderShape::Box, boxB = b.kind == ColliderShape::Box;
    if (boxA && boxB) return BoxBox(a, b, normal);
    if (!boxA && !boxB) return CapsuleCapsule(a, b, normal);
    if (boxB) return CapsuleBox(b, a.p0, a.p1, a.radius, normal);
    const float sep = CapsuleBox(a, b.p0, b.p1, b.radius, normal);
    // CapsuleBox points its normal from the box to the capsule, which here is from a to b. Callers
    // expect b towards a, so it is flipped.
    normal = -normal;
    return sep;
}

bool RayCast(const Shape& s, glm::vec3 o, glm::vec3 dir, float maxDistance, float& tHit, glm::vec3& normal)
{
    float best = std::numeric_limits<float>::infinity();
    if (s.kind == ColliderShape::Box)
    {
        const glm::vec3 lo = ToLocal(s, o);
        const glm::vec3 ld(glm::dot(dir, s.axis[0]), glm::dot(dir, s.axis[1]), glm::dot(dir, s.axis[2]));
        if (glm::all(glm::lessThanEqual(glm::abs(lo), s.half))) return false; // starts inside
        // Starting the interval at 0 and ending it at maxDistance rejects hits behind the origin
        // or out of reach in the same test as the slabs.
        float tMin = 0.0f, tMax = maxDistance;
        int enterAxis = -1;
        for (int i = 0; i < 3; ++i)
        {
            if (std::abs(ld[i]) < 1e-12f)
            {
                if (std::abs(lo[i]) > s.half[i]) return false;
                continue;
            }
            float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tMin)
            {
                // The last slab entered is the face that is hit. With half size 1, a ray from x =
                // -5 along +x enters at 4 and leaves at 6, and its normal is -x.
                tMin = t1;
                enterAxis = i;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        if (enterAxis < 0) return false;
        tHit = tMin;
        normal = s.axis[enterAxis] * (ld[enterAxis] > 0.0f ? -1.0f : 1.0f);
        return true;
    }
    // Capsule (a sphere when the segment is a point): union of the end spheres and the side.
    const glm::vec3 axisVec = s.p1 - s.p0;
    const float segLen = glm::length(axisVec);
    {
        float st = 0, unused = 0;
        // Passing the origin as both ends makes the first segment a point, so st is the nearest
        // place on the capsule's segment.
        ClosestSegmentSegment(o, o, s.p0, s.p1, unused, st);
        const glm::vec3 closest = s.p0 + axisVec * st;
        if (glm::dot(o - closest, o - closest) <= s.radius * s.radius) return false; // starts inside
    }
    glm::vec3 bestN(0.0f);
    float t = 0.0f;
    for (glm::vec3 c : {s.p0, s.p1})
        if (RaySphere(c, s.radius, o, dir, t) && t < best)
        {
            best = t;
            bestN = (o + dir * t - c) / std::max(s.radius, 1e-12f);
        }
    if (segLen > 1e-6f)
    {
        const glm::vec3 u = axisVec / segLen;
        const glm::vec3 m = o - s.p0;
        // Removing the part along the axis turns the side into a circle test in the plane across
        // it. A ray parallel to the axis leaves qa near zero and can only hit the end spheres.
        const glm::vec3 dp = dir - u * glm::dot(dir, u), mp = m - u * glm::dot(m, u);
        const float qa = glm::dot(dp, dp), qb = 2.0f * glm::dot(mp, dp),
                    qc = glm::dot(mp, mp) - s.radius * s.radius;
        const float disc = qb * qb - 4.0f * qa * qc;
        if (qa > 1e-12f && disc >= 0.0f)
        {
            t = (-qb - std::sqrt(disc)) / (2.0f * qa);
            const float along = glm::dot(m + dir * t, u);
            // The quadratic describes an endless cylinder, so hits beyond the segment are dropped;
            // the end spheres cover those places.
            if (t >= 0.0f && along >= 0.0f && along <= segLen && t < best)
            {
                best = t;
                const glm::vec3 radial = mp + dp * t;
                bestN = radial / std::max(glm::length(radial), 1e-12f);
            }
        }
    }
    if (!(best <= maxDistance)) return false;
    // The outputs are written only on a hit, so a miss leaves the caller's values as they were.
    tHit = best;
    normal = bestN;
    return true;
}
} // namespace engine::physics
