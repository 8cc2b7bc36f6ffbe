// Cost of the skeletal animations the game shows: parsing a skeleton file (once per process,
// through the cache), and one frame of a playing skeleton (advance the tracks, pose the bones,
// place every slot's sprite) for the line sweep, which a level shows many of at once, and for
// the dialog mascot. Files come from assets/spine.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

std::string skeletonText(const char* name) {
    return sugar::FileUtils::readFile(std::string(MATCH3_ASSETS) + "/spine/" + name + ".json").value_or("");
}

void BM_ParseSkeleton(benchmark::State& state, const char* name) {
    const std::string text = skeletonText(name);
    for (auto _ : state) {
        std::string error;
        auto data = sugar::readSkeletonJson(text, 1.0f, error);
        if (!data) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
}

// One 1/60 s frame of a looping animation; `drawn` also places the slot sprites, as a frame
// that is drawn does (headless runs skip that).
void BM_SkeletonFrame(benchmark::State& state, const char* name, const char* animation, bool drawn) {
    std::string error;
    auto data = sugar::readSkeletonJson(skeletonText(name), 1.0f, error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto node = sugar::SkeletonAnimation::createWithData(data.get(), false);
    node->setAnimation(0, animation, true);
    const std::string firstSlot = data->slots.empty() ? "" : data->slots.front().name;
    for (auto _ : state) {
        node->update(1.0f / 60.0f);
        if (drawn) benchmark::DoNotOptimize(node->getSlotSprite(firstSlot));
        benchmark::DoNotOptimize(node->getSkeleton().getBones().data());
    }
    state.counters["slots"] = static_cast<double>(data->slots.size());
}

BENCHMARK_CAPTURE(BM_ParseSkeleton, hengxiao, "hengxiao");
BENCHMARK_CAPTURE(BM_ParseSkeleton, map_animation, "map_animation");
BENCHMARK_CAPTURE(BM_SkeletonFrame, hengxiao_headless, "hengxiao", "block_2", false);
BENCHMARK_CAPTURE(BM_SkeletonFrame, hengxiao_drawn, "hengxiao", "block_2", true);
BENCHMARK_CAPTURE(BM_SkeletonFrame, mascot_drawn, "mascot", "idle", true);

}  // namespace

namespace {

// Making the node of an effect from shared data (every line sweep does this once).
void BM_CreateSkeletonNode(benchmark::State& state, const char* name) {
    std::string error;
    auto data = sugar::readSkeletonJson(skeletonText(name), 1.0f, error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        auto node = sugar::SkeletonAnimation::createWithData(data.get(), false);
        benchmark::DoNotOptimize(node.get());
    }
}

BENCHMARK_CAPTURE(BM_CreateSkeletonNode, hengxiao, "hengxiao");

}  // namespace
