#pragma once

namespace eng {

// Frame of reference for Translate and Rotate.
enum class Space { Self, World };

}  // namespace eng
