// Digests that tell states of an attempt apart: FNV-1a over the bytes of 64-bit words (low byte
// first), and the digest of a board's pieces, by which an attempt that makes no progress sees
// whether its pieces stand in a way not seen before. Not a secure hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pro/IntVec2.h"

class Board;

// 1, p, p^2, ... p^8 (mod 2^64).
constexpr std::array<std::uint64_t, 9> simDigestPrimePowers(std::uint64_t prime) {
    std::array<std::uint64_t, 9> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * prime;
    return powers;
}

struct SimDigest {
    static constexpr std::uint64_t kOffsetBasis = 1469598103934665603ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    std::uint64_t value = kOffsetBasis;

    // The same value as xor-and-multiply over all eight bytes: the zero bytes above the highest
    // set one leave the xor as it is, so they only multiply, all at once by a power of the prime.
    void add(std::uint64_t word) {
        int bytes = 0;
        for (; word != 0; word >>= 8, ++bytes) {
            value ^= word & 0xFFu;
            value *= kPrime;
        }
        value *= kPrimePowers[static_cast<std::size_t>(8 - bytes)];
    }

private:
    static constexpr std::array<std::uint64_t, 9> kPrimePowers = simDigestPrimePowers(kPrime);
};

// The words of a board's digest, per cell in row-major order: whether it is enabled, the type,
// colour and extra of its main, bottom and ground pieces (a fixed word for none), and how many
// pieces lie on top. Taken now and digested only if compared later: most never are.
struct SimBoardWords {
    static constexpr int kPerCell = 5;
    std::array<std::uint64_t, static_cast<std::size_t>(pro::kBoardCellCount* kPerCell)> words{};
};
void takeSimBoardWords(const Board& board, SimBoardWords& out);
std::uint64_t digestSimBoardWords(const SimBoardWords& words);

// digestSimBoardWords of the board's words.
std::uint64_t simBoardDigest(const Board& board);
