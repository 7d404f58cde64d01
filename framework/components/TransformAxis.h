#pragma once

namespace Frameworks::Components::Utils {

// An axis of an object's own frame.
enum class TransformAxis { X = 0, Y = 1, Z = 2 };

} // namespace Frameworks::Components::Utils
