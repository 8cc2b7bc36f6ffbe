// Shared by the skeleton tests: the probe skeleton of tests/fixtures/skeletons, read as text and
// parsed, so every test starts from the same small file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonJson.h"

namespace sugar::testing {

inline std::string probeSkeletonText() {
    auto text = FileUtils::readFile(MATCH3_FIXTURES "/skeletons/spine/probe.json");
    EXPECT_TRUE(text.has_value()) << "fixture probe.json missing";
    return text.value_or("");
}

inline std::unique_ptr<SkeletonData> loadProbeSkeleton(float scale = 1.0f) {
    std::string error;
    auto data = readSkeletonJson(probeSkeletonText(), scale, error);
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace sugar::testing
