// pro::Random gives the C library generator's sequence for every seed, and generators (and the
// generators current on different threads) share no state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "pro/Math.h"
#include "pro/Random.h"

namespace {

std::vector<int> libraryDraws(unsigned seed, int n) {
    std::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(std::rand());
    return values;
}

std::vector<int> generatorDraws(pro::Random& generator, int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(generator.next());
    return values;
}

std::vector<int> mathDraws(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(pro::Math::random(1000000));
    return values;
}

}  // namespace

#ifdef __GLIBC__
TEST(RandomTest, EverySeedGivesTheCLibrarySequence) {
    // 0 (taken as 1), small seeds, seeds with the top bit set and the largest seed.
    for (unsigned seed : {0u, 1u, 2u, 7u, 12345u, 2147483647u, 2147483648u, 3000000000u, 4294967295u}) {
        pro::Random generator(seed);
        EXPECT_EQ(generatorDraws(generator, 1000), libraryDraws(seed, 1000)) << "seed " << seed;
    }
}
#endif

TEST(RandomTest, ReseedingStartsTheSequenceAgain) {
    pro::Random generator(99);
    const std::vector<int> first = generatorDraws(generator, 50);
    generator.seed(99);
    EXPECT_EQ(generatorDraws(generator, 50), first);
    generator.seed(100);
    EXPECT_NE(generatorDraws(generator, 50), first);
}

TEST(RandomTest, InterleavedGeneratorsKeepTheirOwnSequences) {
    pro::Random a(3);
    pro::Random b(4);
    std::vector<int> fromA;
    std::vector<int> fromB;
    for (int i = 0; i < 200; ++i) {
        fromA.push_back(a.next());
        fromB.push_back(b.next());
    }
    pro::Random aloneA(3);
    pro::Random aloneB(4);
    EXPECT_EQ(fromA, generatorDraws(aloneA, 200));
    EXPECT_EQ(fromB, generatorDraws(aloneB, 200));
}

TEST(RandomTest, MathDrawsFromTheGeneratorCurrentOnItsThread) {
    constexpr int kDraws = 20000;
    pro::Random expectedA(11);
    pro::Random expectedB(12);
    std::vector<int> wantA;
    std::vector<int> wantB;
    for (int i = 0; i < kDraws; ++i) {
        wantA.push_back(expectedA.next() % 1000000);
        wantB.push_back(expectedB.next() % 1000000);
    }
    // Two attempts on two threads at once, each with its own generator current.
    std::vector<int> gotA;
    std::vector<int> gotB;
    pro::Random attemptA(11);
    pro::Random attemptB(12);
    std::thread threadA([&] {
        pro::Math::useGenerator(&attemptA);
        gotA = mathDraws(kDraws);
        pro::Math::useGenerator(nullptr);
    });
    std::thread threadB([&] {
        pro::Math::useGenerator(&attemptB);
        gotB = mathDraws(kDraws);
        pro::Math::useGenerator(nullptr);
    });
    threadA.join();
    threadB.join();
    EXPECT_EQ(gotA, wantA);
    EXPECT_EQ(gotB, wantB);
}

TEST(RandomTest, AThreadWithoutAnAttemptDrawsFromItsOwnGenerator) {
    pro::Random attempt(5);
    pro::Random* previous = pro::Math::useGenerator(&attempt);
    pro::Math::seed(21);  // seeds the attempt's generator, the current one
    pro::Random expected(21);
    EXPECT_EQ(attempt.next(), expected.next());
    EXPECT_EQ(pro::Math::useGenerator(previous), &attempt);
    EXPECT_NE(&pro::Math::generator(), &attempt);

    // Another thread has never been given one: it draws its own sequence, seeded like the C library's.
    std::vector<int> other;
    std::thread thread([&] { other = mathDraws(10); });
    thread.join();
    pro::Random fresh(1);
    std::vector<int> want;
    for (int i = 0; i < 10; ++i) want.push_back(fresh.next() % 1000000);
    EXPECT_EQ(other, want);
}
