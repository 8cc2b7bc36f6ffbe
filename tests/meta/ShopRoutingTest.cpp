// The level screens reach the shops through their routes once the meta-game registered them:
// the coin shop and the lives shop open over the screen that asked and report when they close.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "meta/BuyEnergyDialog.h"
#include "meta/GetCoinDialog.h"
#include "meta/ShopRouting.h"
#include "play/ShopRoutes.h"

namespace {

class ShopRoutingTest : public ShopFixture {
protected:
    void TearDown() override {
        shop_routes::setOpener(shop_routes::COIN_SHOP, nullptr);
        shop_routes::setOpener(shop_routes::LIVES_SHOP, nullptr);
        ShopFixture::TearDown();
    }
};

TEST_F(ShopRoutingTest, TheCoinAndLivesShopsOpenOverTheScreenThatAskedAndReportTheirClose) {
    EXPECT_FALSE(shop_routes::open(shop_routes::COIN_SHOP, scene, nullptr)) << "no shop before they register";
    meta::registerShopRoutes();
    int closed = 0;
    ASSERT_TRUE(shop_routes::open(shop_routes::COIN_SHOP, scene, [&closed] { ++closed; }));
    driver.step(kSlideFrames);
    ASSERT_NE(GetCoinDialog::_instance, nullptr);
    EXPECT_EQ(GetCoinDialog::_instance->getParent(), scene);
    EXPECT_EQ(GetCoinDialog::_instance->getLocalZOrder(), meta::kShopZOrder);
    GetCoinDialog::_instance->close();
    driver.step(kSlideFrames);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GetCoinDialog::_instance, nullptr);

    ASSERT_TRUE(shop_routes::open(shop_routes::LIVES_SHOP, scene, [&closed] { ++closed; }));
    driver.step(kSlideFrames);
    const BuyEnergyDialog* lives = nullptr;
    for (sugar::Node* child : scene->getChildren()) {
        if (auto* d = dynamic_cast<BuyEnergyDialog*>(child)) lives = d;
    }
    ASSERT_NE(lives, nullptr);
    const_cast<BuyEnergyDialog*>(lives)->close();
    driver.step(kSlideFrames);
    EXPECT_EQ(closed, 2);
}

}  // namespace
