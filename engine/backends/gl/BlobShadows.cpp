#include "engine/backends/gl/BlobShadows.h"
#include <algorithm>
#include <cmath>

namespace engine {

void BlobShadows::Init() { _batch.Init(); }

void BlobShadows::Destroy() { _batch.Destroy(); }

void BlobShadows::Begin(float planeY, float fadeHeight, Color color, Vector3 lightDirection) {
    // Only the shadows' own quads go in: the camera axes matter to ribbons and billboards alone.
    _batch.Begin(Vector3::Zero(), Vector3::Forward(), Vector3::Right(), Vector3::Up(), false);
    _planeY = planeY;
    _fadeHeight = fadeHeight;
    _color = color;
    _lean = LeanOf(lightDirection);
}

Vector2 BlobShadows::LeanOf(Vector3 direction) {
    // A light level with the plane or from below throws no shadow on it; treat it as overhead.
    if (!(direction.y < -1e-4f)) return {};
    Vector2 lean{direction.x / -direction.y, direction.z / -direction.y};
    const float length = lean.Magnitude();
    return length > MAX_LEAN ? lean * (MAX_LEAN / length) : lean;
}

void BlobShadows::Add(const float (&rows)[12], Vector3 localCentre, Vector3 localHalf, float alpha) {
    Blob blob;
    if (!Shape(rows, localCentre, localHalf, _planeY, _fadeHeight, _lean, blob)) return;
    Color color = _color;
    color.a *= blob.alpha * std::clamp(alpha, 0.0f, 1.0f);
    if (color.a <= 0) return;
    const Vector3 c = blob.centre, a = blob.axisA, b = blob.axisB;
    const Vector3 corners[4] = {c - a - b, c - a + b, c + a + b, c + a - b};
    _batch.AddSoftDisc(corners, color);
}

void BlobShadows::Draw(DrawStats& stats) { _batch.Draw(stats); }

bool BlobShadows::Shape(const float (&rows)[12], Vector3 localCentre, Vector3 localHalf, float planeY, float fadeHeight,
                        Vector2 lean, Blob& out) {
    if (!(fadeHeight > 0)) return false;
    auto row = [&](int r, Vector3 p) { return rows[r * 4] * p.x + rows[r * 4 + 1] * p.y + rows[r * 4 + 2] * p.z; };
    const Vector3 centre{row(0, localCentre) + rows[3], row(1, localCentre) + rows[7], row(2, localCentre) + rows[11]};
    // The box's three half axes in the world.
    Vector3 axes[3];
    for (int i = 0; i < 3; ++i) {
        const float h = std::abs(i == 0 ? localHalf.x : (i == 1 ? localHalf.y : localHalf.z));
        axes[i] = Vector3{rows[i], rows[4 + i], rows[8 + i]} * h;
    }
    const float reach = std::abs(axes[0].y) + std::abs(axes[1].y) + std::abs(axes[2].y);
    if (!std::isfinite(centre.y + reach) || centre.y + reach < planeY) return false;
    const float height = std::max(centre.y - reach - planeY, 0.0f);
    if (height >= fadeHeight) return false;
    // The footprint's second moments give the ellipse: for an upright box its
    // half sizes on the plane, turned with it; a tilted one widens it.
    float xx = 0, zz = 0, xz = 0;
    for (const Vector3& a : axes) {
        xx += a.x * a.x;
        zz += a.z * a.z;
        xz += a.x * a.z;
    }
    const float mean = (xx + zz) * 0.5f, spread = std::sqrt((xx - zz) * (xx - zz) * 0.25f + xz * xz);
    const float major = mean + spread, minor = std::max(mean - spread, 0.0f);
    if (!(major > 1e-10f) || !std::isfinite(major)) return false;
    const float turn = 0.5f * std::atan2(2 * xz, xx - zz);
    const Vector3 along{std::cos(turn), 0, std::sin(turn)}, across{-std::sin(turn), 0, std::cos(turn)};
    const float rise = height / fadeHeight;
    const float grow = SPREAD * (1 + 0.5f * rise);
    const float above = std::max(centre.y - planeY, 0.0f);
    out.centre = {centre.x + lean.x * above, planeY + LIFT, centre.z + lean.y * above};
    out.axisA = along * (std::sqrt(major) * grow + MARGIN);
    out.axisB = across * (std::sqrt(minor) * grow + MARGIN);
    out.alpha = 1 - rise;
    return true;
}

} // namespace engine
