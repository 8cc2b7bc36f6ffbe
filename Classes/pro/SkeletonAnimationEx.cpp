/*
 * Allocates the node first, then answers null and lets it go when initialising it with the data
 * fails.
 */
#include "pro/SkeletonAnimationEx.h"

sugar::RefPtr<SkeletonAnimationEx> SkeletonAnimationEx::createWithData(const sugar::SkeletonData* data, bool ownsData) {
    sugar::RefPtr<SkeletonAnimationEx> node = sugar::RefPtr<SkeletonAnimationEx>::adopt(new SkeletonAnimationEx());
    if (!node->initWithData(data, ownsData)) return nullptr;
    return node;
}
