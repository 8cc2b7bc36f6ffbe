// What the booster dialogs say and show for each booster type: the price of one piece, the
// pictures and the texts of the purchase and explanation dialogs. Types outside 1-7 have no
// price and empty texts, so they can never be bought.
#pragma once

#include <string>

#include "data/BoosterType.h"

namespace booster_texts {

constexpr int kPackSize = 3;  // the purchase dialog always sells three pieces

int getPrice(int type);  // coins per piece; 0 outside 1-7
std::string getPicture(int type);
std::string getBuyText(int type);
std::string getExplainText(int type);

}  // namespace booster_texts
