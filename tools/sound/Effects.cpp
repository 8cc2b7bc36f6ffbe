/*
 * Joins the two recipe tables into one, looks recipes up by exact name, and renders a recipe
 * before passing it on for finishing.
 */
#include "Effects.h"

#include "EffectParts.h"
#include "Levels.h"

namespace sound {

const std::vector<EffectRecipe>& effectRecipes() {
    // Built once on first use and not changed afterwards, so the pointers findEffect returns stay
    // valid. Piece recipes come first.
    static const std::vector<EffectRecipe> all = [] {
        std::vector<EffectRecipe> table = detail::pieceRecipes();
        const auto& rest = detail::interfaceRecipes();
        table.insert(table.end(), rest.begin(), rest.end());
        return table;
    }();
    return all;
}

const EffectRecipe* findEffect(const std::string& logicalName) {
    for (const EffectRecipe& recipe : effectRecipes()) {
        if (logicalName == recipe.name) return &recipe;
    }
    return nullptr;
}

std::optional<Samples> renderEffect(const std::string& logicalName) {
    const EffectRecipe* recipe = findEffect(logicalName);
    if (!recipe) return std::nullopt;
    Samples samples = recipe->render();
    finish(samples, recipe->peakDb);
    return samples;
}

}  // namespace sound
