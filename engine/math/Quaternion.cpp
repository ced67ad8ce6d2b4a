/*
 * Builds, converts and blends rotations held as quaternions, taking and returning degrees while
 * the maths runs on half angles in radians. Normalized is the shared gate: conversions out of a
 * quaternion pass their input through it and the blends their result, so degenerate values become
 * identity instead of spreading NaN. LookRotation assembles an orthonormal basis for FromBasis and
 * hands the case it cannot solve to FromToRotation. RotateTowards measures with Angle, then moves
 * with SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Rotation matrix (columns right, up, forward; each unit, mutually orthogonal) to quaternion,
// choosing the largest diagonal term for numerical stability.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // Here s equals 4w, because the trace of a unit rotation is 4w² - 1. Identity has trace 3,
        // so s = 4 and w = 1.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // In this and the next two branches s is four times the largest of x, y and z, which keeps
        // the divisor away from zero. Half a turn about X has trace -1 and gives s = 4, x = 1.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Maps an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and needs the
// added turn to become 270.
float WrapDegrees(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0.0f) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;  // -tiny + 360 rounds to 360
    return deg == 0.0f ? 0.0f : deg;   // no negative zero
}

// Expects a unit vector. Crossing with an axis nearly parallel to v would give a tiny, imprecise
// result, so Up replaces Right once v leans close to X.
Vector3 AnyPerpendicular(const Vector3& v) {
    return Vector3::Cross(v, Mathf::Abs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first: Z, then X, then Y. EulerAngles relies on this same order.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // The matrix formulas below hold for unit quaternions.
    Quaternion q = Normalized();
    // Entries of R = Ry * Rx * Rz that isolate the three angles.
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // cos(x) from the other two entries of its column keeps x well conditioned near +-90 degrees,
    // where asin(-m12) alone loses precision.
    float cosX = std::sqrt(m02 * m02 + m22 * m22);
    // cosX is not negative, so x lands within -90..90 before wrapping. Other inputs return as an
    // equivalent triple: Euler(100, 0, 0) reads back as (80, 180, 180).
    float ex = std::atan2(-m12, cosX);
    float ey, ez;
    if (cosX > 1e-4f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        // With z taken as 0, m00 is cos(y) and m20 is -sin(y).
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalized();
    // Rounding can push w just past 1, where acos would return NaN. A negative w is kept, so
    // angles above 180 are possible: w = -0.5 gives 240.
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    // Length of the vector part, equal to the sine of the half angle; dividing by it restores a
    // unit axis.
    float s = std::sqrt(1.0f - w * w);
    if (s < 1e-6f) {
        // No rotation: any axis will do; report the conventional one.
        axis = Vector3::Right();
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    float rMag = r.Magnitude();
    // An up that is zero or parallel to f defines no right vector.
    if (rMag < 1e-6f) return FromToRotation(Vector3::Forward(), f);
    r /= rMag;
    // Recomputed from f and r, so the caller's up need be neither unit length nor perpendicular to
    // forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite vectors both the cross product and 1 + d approach zero, so the formula below
    // has no axis to offer; any perpendicular one works.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};  // half a turn
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle), and sin / (1 + cos) is the tangent of the half
    // angle, so normalising gives the right quaternion without trigonometric calls.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float sq = Dot(q, q);
    // Dividing the conjugate by the squared length also inverts non-unit input: (0, 0, 0, 2) gives
    // w = 0.5. Near-zero input has no inverse and yields identity.
    if (sq < 1e-20f) return Identity();
    float inv = 1.0f / sq;
    return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

Quaternion Quaternion::Normalized() const {
    float mag = std::sqrt(Dot(*this, *this));
    // The finite check catches NaN components and squares that overflow.
    if (mag < 1e-20f || !std::isfinite(mag)) return Identity();
    return {x / mag, y / mag, z / mag, w / mag};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value, which limits the result to 0..180.
    // Inputs are expected to be unit length.
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Angles below roughly 0.16 degrees read as exactly 0, which RotateTowards uses as its arrival
    // test.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion qa = a.Normalized(), qb = b.Normalized();
    float cosTheta = Dot(qa, qb);
    if (cosTheta < 0.0f) {  // take the shorter arc
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    if (cosTheta > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by; linear is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        // theta is half the turn between the rotations. At theta = 90 degrees and t = 0.5 both
        // weights are 0.707. A t outside 0..1 extrapolates along the same arc.
        float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion(qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
                      qa.w * wa + qb.w * wb)
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating b when the dot product is negative picks the shorter arc. The inputs are not
    // normalised here, so unequal lengths would shift the blend.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t, wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Also keeps the division below from seeing a zero angle.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The Min stops the turn at the target,
    // while a negative limit turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
