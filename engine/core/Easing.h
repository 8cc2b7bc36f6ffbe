// Easing curves: functions of normalised time t in [0, 1]. Each maps 0 to exactly 0 and 1 to
// exactly 1, so an eased action still ends on its exact end value; back curves overshoot in
// between.
#pragma once

namespace sugar::easing {

float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
// Power curves with a rate (rate 2 = quadratic).
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

}  // namespace sugar::easing
