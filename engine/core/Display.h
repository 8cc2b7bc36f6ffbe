// The display nodes and asset formats of the engine in one include: sprites from atlas frames,
// labels, colour layers, clipping nodes, loading bars, buttons, check boxes, scroll views,
// particle systems, layout files with their timelines and custom properties, and the file
// resolver behind the logical asset names.
#pragma once

#include "engine/core/AssetResolver.h"
#include "engine/core/Button.h"
#include "engine/core/CheckBox.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/ExtensionData.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/LayoutData.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/LoadingBar.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/ScrollView.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Timeline.h"
#include "engine/core/Widget.h"
