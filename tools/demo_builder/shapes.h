// Shapes as signed distance functions (negative inside, in pixels), so that every edge
// can be antialiased, outlined, grown or feathered the same way.
#pragma once

#include <functional>
#include <vector>

struct Vec2 {
  float x = 0, y = 0;
};

struct Box {
  float left, top, right, bottom;
};

struct Shape {
  std::function<float(Vec2)> distance;
  Box bounds; // everything within distance 0 lies inside
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, float rx, float ry, float angle = 0); // angle in radians
Shape RoundedRect(Box box, float radius);
Shape Polygon(std::vector<Vec2> points);
// A line of the given width along the points, with round ends.
Shape Stroke(std::vector<Vec2> points, float width);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float amount);
// The band of the given width centred on the edge of `s`.
Shape Outline(Shape s, float width);

// Points along a cubic Bezier curve, both ends included.
std::vector<Vec2> Bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments = 24);
// Concatenates point lists, skipping a repeated joint.
std::vector<Vec2> Join(std::vector<std::vector<Vec2>> parts);
std::vector<Vec2> Mirror(const std::vector<Vec2> &points, float axisX);
