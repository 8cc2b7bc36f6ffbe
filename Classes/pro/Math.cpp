#include "pro/Math.h"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <ctime>

namespace pro {
namespace {

// One attempt runs on a thread at a time; its generator is current there while it runs.
thread_local Random* tCurrent = nullptr;

Random& threadOwnGenerator() {
    thread_local Random own;
    return own;
}

int next() { return Math::generator().next(); }

}  // namespace

Random& Math::generator() { return tCurrent ? *tCurrent : threadOwnGenerator(); }

Random* Math::useGenerator(Random* generator) {
    Random* previous = tCurrent;
    tCurrent = generator;
    return previous;
}

void Math::seed(unsigned seed) { generator().seed(seed); }

void Math::randomize() { seed(static_cast<unsigned>(std::time(nullptr))); }

bool Math::random() { return next() % 2 == 0; }

int Math::random(int n) {
    if (n <= 0) return 0;
    return next() % n;
}

int Math::random(int a, int b) {
    if (a >= b) return a;
    // The span of two ints may not fit an int; the result always does.
    const int64_t span = static_cast<int64_t>(b) - a;
    return static_cast<int>(a + next() % span);
}

float Math::random(float a, float b) {
    const int k = next() % 4096;
    return a + (b - a) * static_cast<float>(k) / 4095.0f;
}

int Math::random(int count, const int* weights) {
    if (count <= 1 || weights == nullptr) return 0;
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += weights[i];
    int64_t r = sum > 0 ? next() % sum : 0;
    for (int i = 0; i < count - 1; ++i) {
        r -= weights[i];
        if (r < 0) return i;
    }
    return count - 1;
}

int Math::getMaxIndex(const int* values, int count) {
    if (values == nullptr || count <= 0) return -1;
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (values[i] > values[best]) best = i;
    }
    return best;
}

namespace {

// Swaps two entries of a table being sorted, and of its order list when there is one.
void exchangeEntries(int* values, int* order, int i, int j) {
    const int v = values[i];
    values[i] = values[j];
    values[j] = v;
    if (order != nullptr) {
        const int o = order[i];
        order[i] = order[j];
        order[j] = o;
    }
}

}  // namespace

void Math::sort(int* values, int count, int* order, bool ascending) {
    if (values == nullptr) return;
    if (order != nullptr) {
        for (int i = 0; i < count; ++i) order[i] = i;
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const bool outOfOrder = ascending ? values[i] > values[j] : values[i] < values[j];
            if (outOfOrder) exchangeEntries(values, order, i, j);
        }
    }
}

namespace {

// The stopped sort's tables are split into blocks of this many entries, each with an upper bound
// of its values, so that a pass skips the blocks without a larger value.
constexpr int kSortBlock = 16;
constexpr int kSortMaxBlocks = 64;  // tables up to 1024 entries; longer ones take the plain passes

}  // namespace

int Math::sortLargestPrefix(int* values, int count, int* order, int atLeast) {
    if (values == nullptr) return 0;
    if (order != nullptr) {
        for (int i = 0; i < count; ++i) order[i] = i;
    }
    const auto exchange = [values, order](int i, int j) { exchangeEntries(values, order, i, j); };
    if (count > kSortBlock * kSortMaxBlocks) {
        for (int i = 0; i < count; ++i) {
            // One pass of the exchange sort: the value at i swaps with every larger one after it.
            for (int j = i + 1; j < count; ++j) {
                if (values[i] < values[j]) exchange(i, j);
            }
            if (values[i] < atLeast) return i;
        }
        return count;
    }

    // The same passes, each going straight from one larger value to the next: a pass swaps the
    // value at i exactly with the entries after it that are larger than everything it held
    // before, in their order, so finding those entries is all it takes.
    const int blocks = (count + kSortBlock - 1) / kSortBlock;
    int blockMax[kSortMaxBlocks];
    const auto measure = [&](int block) {
        const int end = std::min(count, (block + 1) * kSortBlock);
        int most = values[block * kSortBlock];
        for (int k = block * kSortBlock + 1; k < end; ++k) most = std::max(most, values[k]);
        blockMax[block] = most;
    };
    for (int block = 0; block < blocks; ++block) measure(block);
    // The first entry from `from` on with a value above `value`, or -1.
    const auto firstAbove = [&](int from, int value) {
        for (int block = from / kSortBlock; block < blocks; ++block) {
            if (blockMax[block] <= value) continue;
            const int end = std::min(count, (block + 1) * kSortBlock);
            for (int k = std::max(from, block * kSortBlock); k < end; ++k) {
                if (values[k] > value) return k;
            }
        }
        return -1;
    };
    for (int i = 0; i < count; ++i) {
        for (int j = firstAbove(i + 1, values[i]); j >= 0; j = firstAbove(j + 1, values[i])) {
            exchange(i, j);
            // The block of i gains the larger value; the block of j may have lost its largest.
            blockMax[i / kSortBlock] = std::max(blockMax[i / kSortBlock], values[i]);
            measure(j / kSortBlock);
        }
        if (values[i] < atLeast) return i;
    }
    return count;
}

float Math::getRotation(const sugar::Vec2& v) { return std::atan2(v.x, v.y) * 180.0f / PI; }

float Math::getRotation(const sugar::Vec2& a, const sugar::Vec2& b) { return getRotation(b - a); }

sugar::Vec2 Math::getVector(float angleDegrees) {
    const float radians = (90.0f - angleDegrees) * PI / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace pro
