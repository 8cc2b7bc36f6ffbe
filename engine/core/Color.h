// Colour value types: Color3B (RGB bytes, a node's tint) and Color4B (RGBA bytes, colour layers).
#pragma once

#include <cstdint>

namespace sugar {

// A default-constructed tint is white. The type is a plain value, so comparing two colours
// compares their bytes.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t rIn, std::uint8_t gIn, std::uint8_t bIn) : r(rIn), g(gIn), b(bIn) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // The struct is still incomplete here, so the constants can only be declared. The inline
    // constexpr definitions below complete them, which makes them usable in constant expressions
    // and gives all including files one shared object.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, MAGENTA, GRAY;
};

// The default is opaque white, since alpha starts at 255.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t rIn, std::uint8_t gIn, std::uint8_t bIn, std::uint8_t aIn)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}
    // Adds an alpha to an RGB colour: RED with 128 becomes {255, 0, 0, 128}.
    constexpr Color4B(const Color3B& c, std::uint8_t aIn) : r(c.r), g(c.g), b(c.b), a(aIn) {}
    // Alpha counts too, so BLACK and TRANSPARENT_BLACK differ although their r, g and b match.
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, TRANSPARENT_BLACK;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};

}  // namespace sugar
