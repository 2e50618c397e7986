/*
 * Paints the game's item pictures in full colour, as stacks of signed distance shapes on a canvas.
 * The usual order is a soft shadow, the shaded body, details and highlights, then a thin line
 * along the silhouette; since later fills cover earlier ones, parts that should lie behind are
 * drawn first. Shapes used more than once are kept as lambdas, so fill, shadow and line agree.
 * Coordinates are in canvas units with y growing downwards, and blur widths are multiplied by
 * unit() to become pixels. CoinFace is shared by the single coin and the stack.
 */
#include "app/draw/ItemArt.h"

#include <cmath>

#include "app/draw/SdfShapes.h"
#include "app/draw/Shade.h"

namespace eggspin {
namespace {

using sdf::P;

const Rgba kGold = Rgba::Bytes(250, 196, 40);
const Rgba kGoldDark = Rgba::Bytes(196, 128, 20);
const Rgba kOutline = Rgba::Bytes(40, 30, 50, 150);

// Draws a coin seen flat or tilted, with the tilt given by ry against rx. Both radii must be above
// zero, as the star divides by each of them.
void CoinFace(SpriteCanvas& c, float cx, float cy, float rx, float ry) {
    auto disk = [=](float x, float y) { return sdf::Ellipse(x, y, cx, cy, rx, ry); };
    c.Fill(disk, [=](float x, float y) { return Shade::Metal(kGoldDark, x, y, cx, cy, rx, ry).Scaled(1.05f); });
    // The bright face stops at 0.8 of the radii, which leaves the darker metal showing as a raised
    // rim.
    c.Fill([=](float x, float y) { return sdf::Ellipse(x, y, cx, cy, rx * 0.8f, ry * 0.8f); },
           [=](float x, float y) { return Shade::Round(kGold, x, y, cx, cy, rx, ry, 0.4f); });
    // The embossed star, with its shadow below and right.
    auto star = [=](float x, float y) {
        // Squashed with the face when the coin lies tilted.
        return sdf::Star(x, cy + (y - cy) * (rx / ry), cx, cy, rx * 0.5f, rx * 0.22f, 5) * (ry / rx);
    };
    // Sampling at a point moved up and left shifts the star down and right, by 4% of the radii.
    c.Fill([=](float x, float y) { return star(x - rx * 0.04f, y - ry * 0.04f); }, kGoldDark.WithAlpha(0.8f));
    c.Fill(star, Rgba::Bytes(255, 236, 140));
    c.Fill([=](float x, float y) { return std::fabs(disk(x, y)) - 0.012f; }, kOutline);
}

}  // namespace

void ItemArt::Coin(SpriteCanvas& c) {
    c.Shadow([](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.88f); }, 0.03f, 0.06f, 0.1f * c.unit(), 0.3f);
    // The radius matches the circle given to the shadow, so change the two together.
    CoinFace(c, 0, 0, 0.88f, 0.88f);
    c.Fill([](float x, float y) { return sdf::Star(x, y, -0.42f, -0.46f, 0.2f, 0.045f, 4); }, Rgba(1, 1, 1, 0.9f));
}

void ItemArt::CoinStack(SpriteCanvas& c) {
    // Three coins lying on top of one another, seen from the front and above.
    for (int i = 0; i < 3; ++i) {
        // The coins go from the bottom up, at cy 0.5, 0.2 and -0.1, so each one covers the back of
        // the coin below. They are 0.3 apart but 0.16 thick.
        const float cy = 0.5f - i * 0.3f, rx = 0.82f, ry = 0.42f;
        auto side = [=](float x, float y) {
            // The lower ellipse is the bottom edge of the coin, and the rectangle fills the height
            // from cy to cy + 0.16 between it and the face.
            return sdf::Union(sdf::Ellipse(x, y, 0, cy + 0.16f, rx, ry), sdf::Rect(x, y, 0, cy + 0.08f, rx, 0.08f));
        };
        // The bottom coin alone casts a shadow; one from the upper coins would fall on coins
        // already painted.
        if (i == 0) c.Shadow(side, 0.02f, 0.06f, 0.08f * c.unit(), 0.3f);
        c.Fill(side,
               [=](float, float y) { return Shade::Vertical(kGoldDark, kGoldDark.Scaled(0.7f), y, cy, cy + 0.5f); });
        c.Fill([=](float x, float y) { return std::fabs(side(x, y)) - 0.012f; }, kOutline);
        // The face comes after the side and its line, and so covers the part of them that would
        // show through the top.
        CoinFace(c, 0, cy, rx, ry);
    }
    c.Fill([](float x, float y) { return sdf::Star(x, y, 0.5f, -0.5f, 0.2f, 0.045f, 4); }, Rgba(1, 1, 1, 0.9f));
}

void ItemArt::Diamond(SpriteCanvas& c) {
    // The facets below repeat these corners, so a change here has to be carried into them. The
    // widest line, at y = -0.2, is shared by the crown and the pavilion.
    const P outline[] = {{-0.45f, -0.62f}, {0.45f, -0.62f}, {0.92f, -0.2f}, {0.0f, 0.86f}, {-0.92f, -0.2f}};
    auto gem = [&](float x, float y) { return sdf::Polygon(x, y, outline); };
    c.Shadow(gem, 0.03f, 0.07f, 0.1f * c.unit(), 0.3f);
    const Rgba base = Rgba::Bytes(96, 196, 255);
    // A base under the facets, so that their soft edges blend with blue instead of with the
    // background where two of them meet.
    c.Fill(gem, base);
    // Facets: the crown above the girdle, the pavilion below.
    const P table[] = {{-0.28f, -0.62f}, {0.28f, -0.62f}, {0.4f, -0.2f}, {-0.4f, -0.2f}};
    const P crownL[] = {{-0.45f, -0.62f}, {-0.28f, -0.62f}, {-0.4f, -0.2f}, {-0.92f, -0.2f}};
    const P crownR[] = {{0.45f, -0.62f}, {0.28f, -0.62f}, {0.4f, -0.2f}, {0.92f, -0.2f}};
    const P pavL[] = {{-0.92f, -0.2f}, {-0.4f, -0.2f}, {0.0f, 0.86f}};
    const P pavM[] = {{-0.4f, -0.2f}, {0.4f, -0.2f}, {0.0f, 0.86f}};
    const P pavR[] = {{0.4f, -0.2f}, {0.92f, -0.2f}, {0.0f, 0.86f}};
    // Light comes from the upper left: the table is brightest and each left facet is lighter than
    // its partner on the right.
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, table); }, Rgba::Bytes(200, 238, 255));
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, crownL); }, Rgba::Bytes(150, 220, 255));
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, crownR); }, Rgba::Bytes(60, 160, 240));
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, pavL); }, Rgba::Bytes(80, 180, 250));
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, pavM); }, Rgba::Bytes(40, 130, 230));
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, pavR); }, Rgba::Bytes(24, 96, 200));
    // Drawn over the facets, since their outer edges lie on this same outline.
    c.Fill([&](float x, float y) { return std::fabs(gem(x, y)) - 0.014f; }, Rgba::Bytes(20, 60, 130, 200));
    c.Fill([](float x, float y) { return sdf::Star(x, y, -0.3f, -0.5f, 0.22f, 0.05f, 4); }, Rgba(1, 1, 1, 0.95f));
}

void ItemArt::Ball(SpriteCanvas& c) {
    // One circle serves for the shadow, the fill and the line, so the radius is changed here. The
    // shading call repeats it as 0.9.
    auto ball = [](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.9f); };
    c.Shadow(ball, 0.03f, 0.06f, 0.1f * c.unit(), 0.3f);
    c.Fill(ball,
           [](float x, float y) { return Shade::Round(Rgba::Bytes(238, 240, 246), x, y, 0, 0, 0.9f, 0.9f, 0.9f); });
    c.Fill([&](float x, float y) { return std::fabs(ball(x, y)) - 0.012f; }, Rgba::Bytes(90, 90, 110, 140));
}

void ItemArt::Rock(SpriteCanvas& c) {
    const P shape[] = {{-0.82f, 0.1f}, {-0.62f, -0.5f}, {-0.2f, -0.8f}, {0.35f, -0.74f}, {0.78f, -0.36f},
                       {0.88f, 0.22f}, {0.6f, 0.7f},    {0.0f, 0.84f},  {-0.55f, 0.66f}};
    // Growing the polygon by 0.04 rounds its corners. The flat faces below use the bare corners,
    // and so end a little inside the edge.
    auto rock = [&](float x, float y) { return sdf::Polygon(x, y, shape) - 0.04f; };
    c.Shadow(rock, 0.03f, 0.07f, 0.1f * c.unit(), 0.35f);
    const Rgba base = Rgba::Bytes(150, 140, 128);
    c.Fill(rock, [&](float x, float y) { return Shade::Round(base, x, y, 0, 0, 0.95f, 0.95f, 0.15f); });
    // Flat faces in lighter and darker stone.
    const P top[] = {{-0.62f, -0.5f}, {-0.2f, -0.8f}, {0.35f, -0.74f}, {0.2f, -0.3f}, {-0.3f, -0.2f}};
    const P side[] = {{0.2f, -0.3f}, {0.78f, -0.36f}, {0.88f, 0.22f}, {0.45f, 0.3f}};
    // Thin white and black layers let the round shading below show through, so the faces follow
    // the light of the whole stone.
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, top); }, Rgba(1, 1, 1, 0.18f), 2);
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, side); }, Rgba(0, 0, 0, 0.16f), 2);
    const Rgba crack = Rgba::Bytes(70, 62, 56, 210);
    // The crack starts at a corner of the top face and forks at (-0.05, 0.25), where both of the
    // next strokes begin. Each stroke is a little thinner than the one before.
    c.Fill([](float x, float y) { return sdf::Segment(x, y, -0.3f, -0.2f, -0.05f, 0.25f, 0.025f); }, crack);
    c.Fill([](float x, float y) { return sdf::Segment(x, y, -0.05f, 0.25f, 0.3f, 0.45f, 0.022f); }, crack);
    c.Fill([](float x, float y) { return sdf::Segment(x, y, -0.05f, 0.25f, -0.35f, 0.5f, 0.02f); }, crack);
    c.Fill([&](float x, float y) { return std::fabs(rock(x, y)) - 0.015f; }, Rgba::Bytes(60, 54, 48, 200));
}

// Style 1 gets a halo, a purple body and a star, style 2 a red band, and any other value the plain
// dark body. Cap, fuse and spark are the same for all.
void ItemArt::Bomb(SpriteCanvas& c, int style) {
    const float cx = -0.06f, cy = 0.14f, r = 0.7f;
    auto body = [=](float x, float y) { return sdf::Circle(x, y, cx, cy, r); };
    if (style == 1) {
        // A rainbow halo around the special bomb.
        c.Fill([=](float x, float y) { return sdf::Circle(x, y, cx, cy, r + 0.16f); },
               [=](float x, float y) {
                   // The angle becomes a fraction of a turn from -0.5 to 0.5, with 0 to the right
                   // and 0.25 straight down.
                   const float a = std::atan2(y - cy, x - cx) / (2 * sdf::kPi);
                   return Shade::Hue(a).WithAlpha(0.85f);
               },
               0.12f * c.unit());
    } else {
        // The halo takes the place of the shadow, so one or the other is drawn behind the body.
        c.Shadow(body, 0.03f, 0.06f, 0.1f * c.unit(), 0.35f);
    }
    const Rgba base = style == 1   ? Rgba::Bytes(176, 60, 226)
                      : style == 2 ? Rgba::Bytes(60, 56, 70)
                                   : Rgba::Bytes(48, 48, 60);
    c.Fill(body, [=](float x, float y) { return Shade::Round(base, x, y, cx, cy, r, r, 0.9f); });
    if (style == 2)
        c.Fill([=](float x,
                   float y) { return sdf::Intersect(body(x, y), std::fabs(y - cy - 0.05f + 0.3f * (x - cx)) - 0.12f); },
               [=](float x, float y) { return Shade::Round(Rgba::Bytes(230, 50, 40), x, y, cx, cy, r, r, 0.5f); });
    if (style == 1)
        c.Fill([=](float x, float y) { return sdf::Star(x, y, cx, cy + 0.02f, 0.4f, 0.17f, 5); }, Rgba(1, 1, 1, 0.95f));
    // Cap, fuse and spark.
    auto cap = [=](float x, float y) {
        // Turns the point by 45 degrees about (0.38, -0.38), with 0.707 as both sine and cosine.
        // The long side of the box then points up and right, away from the body.
        const float rx = (x - 0.38f) * 0.707f - (y + 0.38f) * 0.707f, ry = (x - 0.38f) * 0.707f + (y + 0.38f) * 0.707f;
        return sdf::RoundRect(rx, ry, 0, 0, 0.2f, 0.13f, 0.04f);
    };
    c.Fill(cap, [](float x, float y) {
        return Shade::Metal(Rgba::Bytes(170, 170, 180), x, y, 0.38f, -0.38f, 0.25f, 0.25f);
    });
    // The fuse begins at (0.46, -0.42), inside the cap, and ends near (0.76, -0.68), within the
    // glow of the spark at (0.8, -0.7).
    c.Fill([](float x, float y) { return sdf::Arc(x, y, 0.72f, -0.42f, 0.26f, 0.035f, -sdf::kPi, -sdf::kPi * 0.45f); },
           Rgba::Bytes(150, 110, 70));
    // The spark is built from the outside in: a wide soft glow, a six-pointed star and a small
    // white core.
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0.8f, -0.7f, 0.2f); }, Rgba::Bytes(255, 170, 40, 150),
           0.12f * c.unit());
    c.Fill([](float x, float y) { return sdf::Star(x, y, 0.8f, -0.7f, 0.2f, 0.07f, 6); }, Rgba::Bytes(255, 220, 70));
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0.8f, -0.7f, 0.05f); }, Rgba(1, 1, 1, 1));
    c.Fill([&](float x, float y) { return std::fabs(body(x, y)) - 0.012f; }, Rgba::Bytes(10, 10, 20, 160));
}

void ItemArt::Rocket(SpriteCanvas& c) {
    // Drawn upright; flame below.
    const Rgba red = Rgba::Bytes(228, 52, 52), white = Rgba::Bytes(240, 242, 248);
    // The ellipse makes the pointed top, up to y = -0.92, and the rounded box the straight hull
    // down to 0.58.
    auto body = [](float x, float y) {
        return sdf::Union(sdf::Ellipse(x, y, 0, -0.3f, 0.3f, 0.62f), sdf::RoundRect(x, y, 0, 0.18f, 0.3f, 0.4f, 0.06f));
    };
    // Both flames start above the foot of the hull, at 0.5 and 0.54, and are drawn first so that
    // it covers their tops.
    c.Fill([](float x, float y) { return sdf::Ellipse(x, y, 0, 0.8f, 0.2f, 0.3f); }, Rgba::Bytes(255, 120, 30, 230),
           0.06f * c.unit());
    c.Fill([](float x, float y) { return sdf::Ellipse(x, y, 0, 0.74f, 0.11f, 0.2f); }, Rgba::Bytes(255, 236, 120), 2);
    // The inner edges at 0.28 lie under the hull, which is 0.3 wide to each side and painted
    // afterwards, so no gap shows at the joint.
    const P finL[] = {{-0.28f, 0.1f}, {-0.62f, 0.5f}, {-0.62f, 0.72f}, {-0.28f, 0.52f}};
    const P finR[] = {{0.28f, 0.1f}, {0.62f, 0.5f}, {0.62f, 0.72f}, {0.28f, 0.52f}};
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, finL) - 0.03f; },
           [&](float x, float y) { return Shade::Round(red, x, y, -0.45f, 0.4f, 0.4f, 0.4f, 0.2f); });
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, finR) - 0.03f; },
           [&](float x, float y) { return Shade::Round(red, x, y, 0.45f, 0.4f, 0.4f, 0.4f, 0.2f); });
    c.Fill(body, [&](float x, float y) { return Shade::Round(white, x, y, 0, 0, 0.32f, 0.9f, 0.5f); });
    // Intersecting with y + 0.5 keeps the part of the hull above y = -0.5 as a red nose. The
    // shading has the same centre and radii as the white hull, so the highlight runs across the
    // colour change unbroken.
    c.Fill([&](float x, float y) { return sdf::Intersect(body(x, y), y + 0.5f); },
           [&](float x, float y) { return Shade::Round(red, x, y, 0, 0, 0.32f, 0.9f, 0.5f); });
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, -0.12f, 0.15f); }, Rgba::Bytes(120, 120, 140));
    c.Fill(
        [](float x, float y) { return sdf::Circle(x, y, 0, -0.12f, 0.11f); },
        [](float x, float y) { return Shade::Round(Rgba::Bytes(90, 180, 255), x, y, 0, -0.12f, 0.11f, 0.11f, 0.9f); });
    // The nozzle straddles the foot of the hull at y = 0.58 and hides where the flame comes out.
    c.Fill([](float x, float y) { return sdf::Rect(x, y, 0, 0.58f, 0.22f, 0.05f); }, Rgba::Bytes(90, 90, 100));
    c.Fill([&](float x, float y) { return std::fabs(body(x, y)) - 0.012f; }, kOutline);
}

void ItemArt::Present(SpriteCanvas& c, Rgba box, Rgba ribbon) {
    auto base = [](float x, float y) { return sdf::RoundRect(x, y, 0, 0.38f, 0.72f, 0.5f, 0.06f); };
    // The lid ends at -0.05 and the box starts at -0.12, so they overlap and no background shows
    // between them.
    auto lid = [](float x, float y) { return sdf::RoundRect(x, y, 0, -0.22f, 0.84f, 0.17f, 0.06f); };
    c.Shadow([&](float x, float y) { return sdf::Union(base(x, y), lid(x, y)); }, 0.03f, 0.06f, 0.1f * c.unit(), 0.3f);
    // Bow loops behind the knot.
    for (float s : {-1.0f, 1.0f})
        c.Fill(
            [s](float x, float y) {
                // The sign s mirrors one loop into the other: it picks the side and also reverses
                // the turn. The factors 0.8 and 0.6 are the cosine and sine of about 37 degrees.
                const float lx = x - s * 0.28f, ly = y + 0.56f;
                const float rx = lx * 0.8f + ly * 0.6f * s, ry = -lx * 0.6f * s + ly * 0.8f;
                // Taking the small ellipse out of the large one leaves a loop that can be seen
                // through.
                return sdf::Subtract(sdf::Ellipse(rx, ry, 0, 0, 0.3f, 0.17f),
                                     sdf::Ellipse(rx, ry, 0.02f, 0, 0.16f, 0.06f));
            },
            [&](float x, float y) { return Shade::Round(ribbon, x, y, 0, -0.55f, 0.6f, 0.3f, 0.3f); });
    c.Fill(base, [&](float, float y) { return Shade::Vertical(box, box.Scaled(0.72f), y, -0.1f, 0.9f); });
    c.Fill(lid,
           [&](float, float y) { return Shade::Vertical(box.Scaled(1.12f), box.Scaled(0.88f), y, -0.4f, -0.05f); });
    auto band = [](float x, float y) {
        // A strip 0.26 wide, cut to the outline of box and lid. Their sizes are written out again
        // here, so a change to base or lid has to be made in this line too.
        return sdf::Intersect(std::fabs(x) - 0.13f, sdf::Union(sdf::RoundRect(x, y, 0, 0.38f, 0.72f, 0.5f, 0.06f),
                                                               sdf::RoundRect(x, y, 0, -0.22f, 0.84f, 0.17f, 0.06f)));
    };
    c.Fill(band,
           [&](float, float y) { return Shade::Vertical(ribbon.Scaled(1.1f), ribbon.Scaled(0.8f), y, -0.4f, 0.9f); });
    // The knot is painted late, to cover the inner ends of the loops and the top of the band.
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 0, -0.44f, 0.13f); },
           [&](float x, float y) { return Shade::Round(ribbon, x, y, 0, -0.44f, 0.13f, 0.13f, 0.4f); });
    c.Fill([&](float x, float y) { return std::fabs(sdf::Union(base(x, y), lid(x, y))) - 0.012f; }, kOutline);
}

void ItemArt::Bulldozer(SpriteCanvas& c) {
    // Side view, blade to the left; the canvas is wider than tall.
    const Rgba yellow = Rgba::Bytes(250, 190, 30), dark = Rgba::Bytes(52, 52, 60);
    // The corner radius equals the half height of 0.24, which gives the track fully round ends.
    auto track = [](float x, float y) { return sdf::RoundRect(x, y, 0.0f, 0.62f, 0.98f, 0.24f, 0.24f); };
    c.Shadow(track, 0.0f, 0.1f, 0.1f * c.unit(), 0.3f);
    // Blade and its arm.
    c.Fill([](float x, float y) { return sdf::Segment(x, y, -1.05f, 0.25f, -0.6f, 0.2f, 0.07f); },
           Rgba::Bytes(90, 90, 96));
    const P blade[] = {{-1.42f, -0.25f}, {-1.12f, -0.3f}, {-1.06f, 0.82f}, {-1.42f, 0.86f}};
    c.Fill([&](float x, float y) { return sdf::Polygon(x, y, blade) - 0.03f; },
           [](float x, float y) { return Shade::Metal(Rgba::Bytes(120, 124, 136), x, y, -1.25f, 0.3f, 0.3f, 0.6f); });
    // The inner 0.03 repeats the rounding of the fill above; without it the line would run inside
    // the blade's edge.
    c.Fill([&](float x, float y) { return std::fabs(sdf::Polygon(x, y, blade) - 0.03f) - 0.012f; }, kOutline);
    c.Fill(track, dark);
    // The wheels are placed evenly about the middle, and with a radius of 0.16 they stay within
    // the track, which is 0.24 high to each side of the same centre line.
    for (float wx : {-0.7f, -0.23f, 0.23f, 0.7f}) {
        c.Fill(
            [wx](float x, float y) { return sdf::Circle(x, y, wx, 0.62f, 0.16f); },
            [wx](float x, float y) { return Shade::Round(Rgba::Bytes(150, 150, 160), x, y, wx, 0.62f, 0.16f, 0.16f); });
        c.Fill([wx](float x, float y) { return sdf::Circle(x, y, wx, 0.62f, 0.05f); }, dark);
    }
    // Body, cab, window and exhaust.
    auto body = [](float x, float y) { return sdf::RoundRect(x, y, -0.05f, 0.2f, 0.82f, 0.2f, 0.06f); };
    // The cab reaches down to 0.04 and the body starts at 0, so the body, painted later, hides the
    // foot of the cab.
    auto cab = [](float x, float y) { return sdf::RoundRect(x, y, 0.22f, -0.36f, 0.42f, 0.4f, 0.08f); };
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0.82f, -0.45f, 0.06f, 0.3f, 0.03f); }, dark);
    c.Fill(cab,
           [&](float, float y) { return Shade::Vertical(yellow.Scaled(1.05f), yellow.Scaled(0.85f), y, -0.8f, 0.0f); });
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 0.22f, -0.42f, 0.3f, 0.24f, 0.05f); },
           [](float, float y) {
               return Shade::Vertical(Rgba::Bytes(200, 236, 255), Rgba::Bytes(110, 180, 230), y, -0.66f, -0.18f);
           });
    c.Fill(body, [&](float, float y) { return Shade::Vertical(yellow, yellow.Scaled(0.78f), y, 0.0f, 0.4f); });
    c.Fill([](float x, float y) { return sdf::Rect(x, y, -0.05f, 0.22f, 0.78f, 0.03f); }, Rgba::Bytes(40, 40, 48, 200));
    // The line goes round body and cab as one shape, so it does not cut across the place where
    // they join.
    c.Fill([&](float x, float y) { return std::fabs(sdf::Union(body(x, y), cab(x, y))) - 0.012f; }, kOutline);
}

void ItemArt::Bus(SpriteCanvas& c) {
    const Rgba paint = Rgba::Bytes(252, 176, 36);
    auto body = [](float x, float y) { return sdf::RoundRect(x, y, 0, -0.1f, 1.55f, 0.66f, 0.26f); };
    c.Shadow(body, 0.0f, 0.1f, 0.1f * c.unit(), 0.3f);
    c.Fill(body,
           [&](float, float y) { return Shade::Vertical(paint.Scaled(1.08f), paint.Scaled(0.8f), y, -0.76f, 0.56f); });
    // Windows along the side, the door at the front (right).
    for (int i = 0; i < 5; ++i) {
        // The windows sit at -1.22, -0.72, -0.22, 0.28 and 0.78. Each is 0.4 wide, which leaves
        // gaps of 0.1, and the last ends at 0.98, clear of the door that starts at 1.15.
        const float wx = -1.22f + i * 0.5f;
        c.Fill([wx](float x, float y) { return sdf::RoundRect(x, y, wx, -0.38f, 0.2f, 0.22f, 0.06f); },
               [](float, float y) {
                   return Shade::Vertical(Rgba::Bytes(210, 240, 255), Rgba::Bytes(100, 170, 230), y, -0.6f, -0.16f);
               });
    }
    c.Fill([](float x, float y) { return sdf::RoundRect(x, y, 1.3f, -0.14f, 0.15f, 0.45f, 0.05f); },
           [](float, float y) {
               return Shade::Vertical(Rgba::Bytes(200, 236, 255), Rgba::Bytes(90, 160, 220), y, -0.6f, 0.3f);
           });
    c.Fill([](float x, float y) { return sdf::Rect(x, y, -0.12f, 0.12f, 1.3f, 0.06f); }, Rgba::Bytes(220, 60, 50));
    c.Fill([](float x, float y) { return sdf::Circle(x, y, 1.48f, 0.28f, 0.08f); }, Rgba::Bytes(255, 250, 200));
    // The wheels reach down to 0.85 while the body ends at 0.56. They are painted over it, so the
    // upper part of each tyre covers the paintwork.
    for (float wx : {-0.95f, 0.9f}) {
        c.Fill([wx](float x, float y) { return sdf::Circle(x, y, wx, 0.55f, 0.3f); }, Rgba::Bytes(40, 40, 46));
        c.Fill(
            [wx](float x, float y) { return sdf::Circle(x, y, wx, 0.55f, 0.13f); },
            [wx](float x, float y) { return Shade::Round(Rgba::Bytes(190, 190, 200), x, y, wx, 0.55f, 0.13f, 0.13f); });
    }
    c.Fill([&](float x, float y) { return std::fabs(body(x, y)) - 0.012f; }, kOutline);
}

// No shadow is drawn here, since it would show through the nearly clear middle.
void ItemArt::Bubble(SpriteCanvas& c) {
    const float r = 0.9f;
    c.Fill([=](float x, float y) { return sdf::Circle(x, y, 0, 0, r); },
           [=](float x, float y) {
               // The fourth power keeps the inside clear and gathers the colour at the rim: alpha
               // is 0.12 at the centre, about 0.15 halfway out and 0.67 at the edge.
               const float k = sdf::Length(x, y) / r;
               return Rgba(0.86f, 0.94f, 1.0f, 0.12f + 0.55f * k * k * k * k);
           });
    c.Fill([=](float x, float y) { return sdf::Ring(x, y, 0, 0, r - 0.02f, 0.025f); }, Rgba(1, 1, 1, 0.85f));
    // Negative angles lie above the centre, so this bright arc is in the upper left. The dot that
    // follows sits at its upper end.
    c.Fill([](float x, float y) { return sdf::Arc(x, y, 0, 0, 0.66f, 0.06f, -sdf::kPi * 0.92f, -sdf::kPi * 0.62f); },
           Rgba(1, 1, 1, 0.9f));
    c.Fill([](float x, float y) { return sdf::Circle(x, y, -0.22f, -0.64f, 0.06f); }, Rgba(1, 1, 1, 0.9f));
    // A fainter arc on the opposite side, at the lower right, stands for light reflected inside.
    c.Fill([](float x, float y) { return sdf::Arc(x, y, 0, 0, 0.7f, 0.04f, sdf::kPi * 0.1f, sdf::kPi * 0.35f); },
           Rgba(1, 1, 1, 0.45f));
}

void ItemArt::JackpotGem(SpriteCanvas& c, int index) {
    static const Rgba kColours[5] = {Rgba::Bytes(58, 58, 68), Rgba::Bytes(236, 236, 246), Rgba::Bytes(50, 110, 240),
                                     Rgba::Bytes(40, 186, 84), Rgba::Bytes(232, 44, 56)};
    // An index outside 0 to 4 takes the first colour instead of reading past the table.
    const Rgba gem = kColours[index < 0 || index > 4 ? 0 : index];
    const Rgba rimColour = index == 0 ? Rgba::Bytes(120, 120, 132) : kGold;
    auto rim = [](float x, float y) { return sdf::Circle(x, y, 0, 0, 0.92f); };
    c.Shadow(rim, 0.03f, 0.06f, 0.1f * c.unit(), 0.3f);
    c.Fill(rim, [&](float x, float y) { return Shade::Metal(rimColour, x, y, 0, 0, 0.92f, 0.92f); });
    auto stone = [](float x, float y) { return sdf::RegularPolygon(x, y, 0, 0, 0.74f, 8, sdf::kPi / 8); };
    c.Fill(stone, [&](float x, float y) {
        // Eight bevel facets around a flat table, lit from the upper left.
        const float a = std::atan2(y, x);
        // Rounds the angle to the nearest of eight directions, so all points of a facet share one
        // brightness. An angle of 0.3 gives floor(4.38 + 0.5) = 4, which is the direction 0,
        // straight right. Results 0 and 8 both mean left and give the same light.
        const float facet = std::floor((a + sdf::kPi) / (sdf::kPi / 4) + 0.5f);
        const float fa = facet * (sdf::kPi / 4) - sdf::kPi;
        // The facet towards the upper left comes out at about 1.10 and the one towards the lower
        // right at 0.34.
        const float light = 0.72f + 0.38f * (-std::cos(fa) * 0.6f - std::sin(fa) * 0.8f);
        return gem.Scaled(light);
    });
    // The table covers the middle, where the eight facets would otherwise run together in a point.
    c.Fill([](float x, float y) { return sdf::RegularPolygon(x, y, 0, 0, 0.42f, 8, sdf::kPi / 8); },
           [&](float, float y) { return Shade::Vertical(gem.Scaled(1.25f), gem.Scaled(0.9f), y, -0.4f, 0.4f); });
    c.Fill([&](float x, float y) { return std::fabs(stone(x, y)) - 0.01f; }, gem.Scaled(0.5f).WithAlpha(0.7f));
    if (index != 0)
        c.Fill([](float x, float y) { return sdf::Star(x, y, -0.3f, -0.34f, 0.2f, 0.045f, 4); }, Rgba(1, 1, 1, 0.95f));
    c.Fill([&](float x, float y) { return std::fabs(rim(x, y)) - 0.012f; }, kOutline);
    // Blue, green and red count one, two and three balls: as many pips on the rim's foot, for the
    // player who cannot tell the colours apart.
    const int pips = index >= 2 ? index - 1 : 0;
    for (int i = 0; i < pips; ++i) {
        // Spreads the pips evenly about straight down, half a radian apart. Three pips sit at
        // -0.5, 0 and 0.5 from the foot, two at -0.25 and 0.25.
        const float a = sdf::kPi / 2 + (static_cast<float>(i) - static_cast<float>(pips - 1) / 2) * 0.5f;
        // At 0.83 the pips lie halfway between the stone's 0.74 and the rim's 0.92. Neighbours are
        // about 0.41 apart, so their dark disks of radius 0.13 do not touch.
        const float px = 0.83f * std::cos(a), py = 0.83f * std::sin(a);
        c.Fill([px, py](float x, float y) { return sdf::Circle(x, y, px, py, 0.13f); }, kOutline, 1.5f);
        c.Fill([px, py](float x, float y) { return sdf::Circle(x, y, px, py, 0.095f); }, Rgba(1, 1, 1));
    }
}

void ItemArt::BlastPiece(SpriteCanvas& c, int colour) {
    static const Rgba kColours[5] = {Rgba::Bytes(52, 128, 250), Rgba::Bytes(56, 200, 80), Rgba::Bytes(160, 80, 230),
                                     Rgba::Bytes(236, 52, 60), Rgba::Bytes(252, 210, 40)};
    // A value outside 0 to 4 takes the first colour, while the switch below draws it as the star
    // of its default case.
    const Rgba base = kColours[colour < 0 || colour > 4 ? 0 : colour];
    // Each of the five colours has a silhouette of its own, so pieces can be told apart by shape
    // as well. The subtracted constants round the corners of the polygons and the star.
    auto shape = [colour](float x, float y) {
        switch (colour) {
            case 0:
                return sdf::RoundRect(x, y, 0, 0, 0.78f, 0.78f, 0.24f);
            case 1:
                return sdf::Circle(x, y, 0, 0, 0.86f);
            case 2:
                return sdf::RegularPolygon(x, y, 0, 0, 0.84f, 6) - 0.06f;
            case 3: {
                const sdf::P v[] = {{0, -0.88f}, {0.84f, 0}, {0, 0.88f}, {-0.84f, 0}};
                return sdf::Polygon(x, y, v) - 0.06f;
            }
            default:
                return sdf::Star(x, y, 0, 0.06f, 0.92f, 0.5f, 5) - 0.05f;
        }
    };
    c.Shadow(shape, 0.03f, 0.06f, 0.1f * c.unit(), 0.3f);
    c.Fill(shape, [&](float x, float y) { return Shade::Round(base, x, y, 0, 0, 1.0f, 1.0f, 0.25f); });
    // An inner bevel and a wide gloss on the upper half.
    c.Fill([&](float x, float y) { return std::fabs(shape(x, y) + 0.07f) - 0.05f; }, Rgba(1, 1, 1, 0.22f), 3);
    c.Fill(
        [&](float x, float y) {
            // The gloss needs a depth of at least 0.12, which is where the bevel ends, and the
            // ellipse limits it to the upper part.
            return sdf::Intersect(shape(x, y) + 0.12f, sdf::Ellipse(x, y, -0.05f, -0.42f, 0.62f, 0.36f));
        },
        Rgba(1, 1, 1, 0.42f), 2);
    c.Fill([](float x, float y) { return sdf::Star(x, y, -0.36f, -0.38f, 0.18f, 0.04f, 4); }, Rgba(1, 1, 1, 0.95f));
    // The line is a darkened form of the piece's own colour, so it suits all five without a table
    // of its own.
    c.Fill([&](float x, float y) { return std::fabs(shape(x, y)) - 0.014f; }, base.Scaled(0.45f).WithAlpha(0.85f));
}

}  // namespace eggspin
