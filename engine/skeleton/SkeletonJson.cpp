/*
 * Turns the text of a skeleton file into a SkeletonData. readSkeletonJson parses the text, then
 * runs readBones, readSlots and readAnimations in that order, because slots look up bones by name
 * and timelines look up bones and slots in what has been stored by then. An element is built in a
 * local variable and appended once its checks have passed. The FieldReaders share one `error`
 * string, and a false result travels straight up to readSkeletonJson, which drops the partly
 * filled data. Lengths are multiplied by the load scale after their range checks, so the bounds
 * apply to the numbers as written in the file.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <cmath>

#include "engine/core/AssetJson.h"

namespace sugar {

namespace {

using assetjson::FieldReader;

// Either way round, this is about 277 full turns, so a rotate key can still wind a bone round many
// times.
constexpr float kMaxDegrees = 100000.0f;
// Bezier control values outside 0..1 give overshoot (a back-out look); beyond a few times the
// range nobody means it, and a bound keeps the computed values finite.
constexpr float kMaxCurveOvershoot = 10.0f;

// Builds the place text for one array element: ("skeleton", "bones", 3) gives "skeleton.bones[3]".
// Places nest, so a key's place starts with that of its animation and bone.
std::string indexPlace(const std::string& place, const char* key, unsigned i) {
    return place + "." + key + "[" + std::to_string(i) + "]";
}

// An array field with at most `maxCount` elements; null when absent (or on error).
const rapidjson::Value* boundedArray(FieldReader& r, const char* key, int maxCount) {
    const rapidjson::Value* a = r.array(key);
    // The size is compared before any element is looked at, so an oversized array costs no reading
    // beyond the parse.
    if (a && a->Size() > static_cast<unsigned>(maxCount)) {
        r.fail(key, "more than " + std::to_string(maxCount) + " entries");
        return nullptr;
    }
    // Null has two meanings here, so callers ask ok() first and treat null as "absent" after that.
    return r.ok() ? a : nullptr;
}

// Leaves `curve` untouched, and so linear by default, when the field is absent or the reader has
// already failed. A string picks one of the two simple kinds, and four numbers make a Bezier.
void readCurve(FieldReader& r, SkeletonCurve& curve) {
    const rapidjson::Value* v = r.find("curve");
    if (!v || !r.ok()) return;
    if (v->IsString()) {
        const std::string kind = v->GetString();
        if (kind == "linear") curve.kind = SkeletonCurve::Kind::Linear;
        else if (kind == "stepped") curve.kind = SkeletonCurve::Kind::Stepped;
        else r.fail("curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
        return;
    }
    if (!v->IsArray() || v->Size() != 4) return r.fail("curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    float c[4];
    for (unsigned i = 0; i < 4; ++i) {
        const rapidjson::Value& e = (*v)[i];
        // Tested before the range checks because NaN compares false with every bound and would
        // slip through them.
        if (!e.IsNumber() || !std::isfinite(e.GetDouble())) return r.fail("curve", "control values are numbers");
        c[i] = static_cast<float>(e.GetDouble());
    }
    // The x of both control points must stay in 0..1 so that time runs forwards along the curve.
    if (c[0] < 0.0f || c[0] > 1.0f || c[2] < 0.0f || c[2] > 1.0f) {
        return r.fail("curve", "control x values lie in 0..1");
    }
    // With a bound of 10, [0.3, -0.5, 0.7, 1.5] is accepted as a curve that dips below the start
    // and overshoots the end, while a control y of 12 is refused.
    if (std::fabs(c[1]) > kMaxCurveOvershoot || std::fabs(c[3]) > kMaxCurveOvershoot) {
        return r.fail("curve", "control y values lie in -10..10");
    }
    // Assigned in one go after all four numbers have passed, in the field order kind, cx1, cy1,
    // cx2, cy2.
    curve = {SkeletonCurve::Kind::Bezier, c[0], c[1], c[2], c[3]};
}

// Key time: required, 0..SKELETON_MAX_SECONDS, not before the previous key.
void readKeyTime(FieldReader& r, float& time, float previous) {
    if (r.ok() && !r.has("time")) return r.fail("time", "missing");
    r.readFloat("time", time, 0.0f, SKELETON_MAX_SECONDS);
    // Equal times pass: keys at 1.0 and 1.0 are fine, 1.0 followed by 0.5 is refused. Callers pass
    // 0 as `previous` for the first key, which any time in range satisfies.
    if (r.ok() && time < previous) r.fail("time", "keys must be in time order");
}

// Calls readKey(reader, index) for each element of the key array `key`; false on error.
template <class ReadKey>
bool readKeys(FieldReader& owner, const char* key, const std::string& place, std::string& error, ReadKey readKey) {
    // An absent array counts as success without a call to readKey. The callback returns nothing
    // and reports trouble through the reader it is given, which is asked after each key, so the
    // first bad key ends the walk.
    const rapidjson::Value* keys = boundedArray(owner, key, SKELETON_MAX_KEYS);
    if (!owner.ok()) return false;
    if (!keys) return true;
    // lastKeyTime takes keys.back() of the timelines, which needs at least one key.
    if (keys->Empty()) {
        owner.fail(key, "a timeline needs at least one key");
        return false;
    }
    for (unsigned i = 0; i < keys->Size(); ++i) {
        FieldReader k((*keys)[i], indexPlace(place, key, i), error);
        readKey(k, i);
        if (!k.ok()) return false;
    }
    return true;
}

// readScale is given no bounds, so the limit is applied here afterwards. The absolute value is
// compared, so negative factors, which mirror, pass down to -SKELETON_MAX_SCALE.
void checkScale(FieldReader& r, const char* key, float sx, float sy) {
    if (r.ok() && (std::fabs(sx) > SKELETON_MAX_SCALE || std::fabs(sy) > SKELETON_MAX_SCALE)) {
        r.fail(key, "scale out of range");
    }
}

// Fills data.bones in file order. Unlike slots and animations, the bones field is required.
bool readBones(FieldReader& top, float scale, SkeletonData& data, std::string& error) {
    const rapidjson::Value* bones = boundedArray(top, "bones", SKELETON_MAX_BONES);
    // ok() is asked first so that a failure already reported by boundedArray is not replaced by
    // this message.
    if (top.ok() && (!bones || bones->Empty())) top.fail("bones", "a skeleton needs at least one bone");
    if (!top.ok()) return false;
    for (unsigned i = 0; i < bones->Size(); ++i) {
        FieldReader r((*bones)[i], indexPlace("skeleton", "bones", i), error);
        BoneData bone;
        r.requireString("name", bone.name);
        // Parents, slots and timelines refer to bones by name, so a second bone of the same name
        // would make those references ambiguous. The search covers the bones stored so far.
        if (r.ok() && data.findBone(bone.name) >= 0) r.fail("name", "a second bone called \"" + bone.name + "\"");
        std::string parent;
        r.readString("parent", parent);
        // Without a parent name the index stays -1 and the bone is a root; several roots are
        // allowed.
        if (r.ok() && !parent.empty()) {
            // A parent must come earlier, which also rules out cycles.
            bone.parent = data.findBone(parent);
            // A bone naming itself as parent fails here as well, because it is appended at the end
            // of its own round.
            if (bone.parent < 0) r.fail("parent", "no earlier bone called \"" + parent + "\"");
        }
        r.readFloat("x", bone.x, -SKELETON_MAX_COORDINATE, SKELETON_MAX_COORDINATE);
        r.readFloat("y", bone.y, -SKELETON_MAX_COORDINATE, SKELETON_MAX_COORDINATE);
        r.readFloat("rotation", bone.rotation, -kMaxDegrees, kMaxDegrees);
        r.readScale("scale", bone.scaleX, bone.scaleY);
        checkScale(r, "scale", bone.scaleX, bone.scaleY);
        if (!r.ok()) return false;
        // Position is a length and takes the load scale; rotation and scale factors have no length
        // unit and stay as read. With a load scale of 0.5, an x of 100 is stored as 50.
        bone.x *= scale;
        bone.y *= scale;
        data.bones.push_back(std::move(bone));
    }
    return true;
}

// Fills slot.attachments. An absent list is accepted and leaves the slot with nothing it can show.
bool readAttachments(FieldReader& slotReader, const std::string& place, float scale, SlotData& slot,
                     std::string& error) {
    const rapidjson::Value* list = boundedArray(slotReader, "attachments", SKELETON_MAX_ATTACHMENTS_PER_SLOT);
    if (!slotReader.ok()) return false;
    if (!list) return true;
    for (unsigned i = 0; i < list->Size(); ++i) {
        FieldReader r((*list)[i], indexPlace(place, "attachments", i), error);
        RegionAttachment a;
        r.requireString("name", a.name);
        // Names need to be unique within one slot; two slots may use the same attachment name.
        if (r.ok() && slot.findAttachment(a.name) >= 0) r.fail("name", "a second attachment called \"" + a.name + "\"");
        r.requireString("frame", a.frame);
        r.readFloat("x", a.x, -SKELETON_MAX_COORDINATE, SKELETON_MAX_COORDINATE);
        r.readFloat("y", a.y, -SKELETON_MAX_COORDINATE, SKELETON_MAX_COORDINATE);
        r.readFloat("rotation", a.rotation, -kMaxDegrees, kMaxDegrees);
        if (r.ok() && !r.has("size")) r.fail("size", "missing");
        Size size;
        r.readSize("size", size);
        // Compared before the load scale is applied, like the coordinates above.
        if (r.ok() && (size.width > SKELETON_MAX_COORDINATE || size.height > SKELETON_MAX_COORDINATE)) {
            r.fail("size", "out of range");
        }
        if (!r.ok()) return false;
        a.x *= scale;
        a.y *= scale;
        a.width = size.width * scale;
        a.height = size.height * scale;
        slot.attachments.push_back(std::move(a));
    }
    return true;
}

// Needs data.bones complete, since a slot stores the index of its bone and not the name. File
// order is kept and becomes the setup draw order.
bool readSlots(FieldReader& top, float scale, SkeletonData& data, std::string& error) {
    const rapidjson::Value* slots = boundedArray(top, "slots", SKELETON_MAX_SLOTS);
    if (!top.ok()) return false;
    if (!slots) return true;
    for (unsigned i = 0; i < slots->Size(); ++i) {
        const std::string place = indexPlace("skeleton", "slots", i);
        FieldReader r((*slots)[i], place, error);
        SlotData slot;
        r.requireString("name", slot.name);
        if (r.ok() && data.findSlot(slot.name) >= 0) r.fail("name", "a second slot called \"" + slot.name + "\"");
        std::string bone;
        r.requireString("bone", bone);
        if (r.ok()) {
            slot.bone = data.findBone(bone);
            if (slot.bone < 0) r.fail("bone", "no bone called \"" + bone + "\"");
        }
        r.readColor4("color", slot.color);
        std::string blend = "normal";
        r.readString("blend", blend);
        if (r.ok() && blend != "normal" && blend != "additive") r.fail("blend", "expected \"normal\" or \"additive\"");
        // Also runs after a failed read, when the value does not matter: the next line returns and
        // the slot is dropped.
        slot.additive = blend == "additive";
        // The attachments have to be read before the setup attachment, whose name is looked up
        // among them just below.
        if (!r.ok() || !readAttachments(r, place, scale, slot, error)) return false;
        r.readString("attachment", slot.attachment);
        if (r.ok() && !slot.attachment.empty() && slot.findAttachment(slot.attachment) < 0) {
            r.fail("attachment", "the slot has no attachment called \"" + slot.attachment + "\"");
        }
        if (!r.ok()) return false;
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// Reads the animation's "bones" object, whose member names are bone names, and appends up to three
// timelines for each member. They come out in the order translate, rotate, scale, whatever their
// order in the file.
bool readBoneTimelines(FieldReader& anim, const std::string& place, float scale, const SkeletonData& data,
                       SkeletonAnimationData& out, std::string& error) {
    const rapidjson::Value* bones = anim.object("bones");
    if (!anim.ok()) return false;
    if (!bones) return true;
    for (auto it = bones->MemberBegin(); it != bones->MemberEnd(); ++it) {
        const std::string boneName = it->name.GetString();
        const std::string bonePlace = place + ".bones." + boneName;
        FieldReader r(it->value, bonePlace, error);
        // Asked before the member walk below, which RapidJSON permits on objects alone.
        if (!r.ok()) return false;
        const int bone = data.findBone(boneName);
        if (bone < 0) {
            error = bonePlace + ": no bone of that name";
            return false;
        }
        // Refuses unknown names, so a misspelt "rotation" gives a message instead of a bone that
        // silently does not turn.
        for (auto m = it->value.MemberBegin(); r.ok() && m != it->value.MemberEnd(); ++m) {
            const std::string kind = m->name.GetString();
            if (kind != "translate" && kind != "rotate" && kind != "scale") {
                r.fail(kind.c_str(), "unknown bone timeline (translate, rotate or scale)");
            }
        }
        struct Kind {
            const char* key;
            BoneTimeline::Kind kind;
        };
        for (const Kind k : {Kind{"translate", BoneTimeline::Kind::Translate}, Kind{"rotate", BoneTimeline::Kind::Rotate},
                             Kind{"scale", BoneTimeline::Kind::Scale}}) {
            if (!r.ok() || !r.has(k.key)) continue;
            BoneTimeline timeline;
            timeline.bone = bone;
            timeline.kind = k.kind;
            // The callback appends to `timeline.keys` as it goes, and the last key stored there
            // supplies the previous time for the order check.
            const bool read = readKeys(r, k.key, bonePlace, error, [&](FieldReader& kr, unsigned) {
                BoneKey key;
                // Scale multiplies the setup pose, so its neutral value is 1; translate and rotate
                // add, so the 0 set by BoneKey is right for them.
                if (k.kind == BoneTimeline::Kind::Scale) key.x = key.y = 1.0f;
                readKeyTime(kr, key.time, timeline.keys.empty() ? 0.0f : timeline.keys.back().time);
                if (k.kind == BoneTimeline::Kind::Rotate) {
                    kr.readFloat("angle", key.x, -kMaxDegrees, kMaxDegrees);
                } else {
                    const float range = k.kind == BoneTimeline::Kind::Scale ? SKELETON_MAX_SCALE : SKELETON_MAX_COORDINATE;
                    kr.readFloat("x", key.x, -range, range);
                    kr.readFloat("y", key.y, -range, range);
                }
                readCurve(kr, key.curve);
                // Translation is the one kind measured in lengths, so the load scale is applied to
                // it and not to degrees or factors.
                if (k.kind == BoneTimeline::Kind::Translate) {
                    key.x *= scale;
                    key.y *= scale;
                }
                // A key whose reader failed is appended too, but readKeys then returns false and
                // the whole timeline is dropped.
                timeline.keys.push_back(key);
            });
            if (!read) return false;
            out.boneTimelines.push_back(std::move(timeline));
        }
        // Catches the unknown timeline name found above: the loop over the kinds merely skips its
        // rounds once the reader has failed.
        if (!r.ok()) return false;
    }
    return true;
}

// Counterpart of readBoneTimelines for slots. It takes no load scale because colours and
// attachment names carry no lengths.
bool readSlotTimelines(FieldReader& anim, const std::string& place, const SkeletonData& data,
                       SkeletonAnimationData& out, std::string& error) {
    const rapidjson::Value* slots = anim.object("slots");
    if (!anim.ok()) return false;
    if (!slots) return true;
    for (auto it = slots->MemberBegin(); it != slots->MemberEnd(); ++it) {
        const std::string slotName = it->name.GetString();
        const std::string slotPlace = place + ".slots." + slotName;
        FieldReader r(it->value, slotPlace, error);
        if (!r.ok()) return false;
        const int slot = data.findSlot(slotName);
        if (slot < 0) {
            error = slotPlace + ": no slot of that name";
            return false;
        }
        for (auto m = it->value.MemberBegin(); r.ok() && m != it->value.MemberEnd(); ++m) {
            const std::string kind = m->name.GetString();
            if (kind != "color" && kind != "attachment") r.fail(kind.c_str(), "unknown slot timeline (color or attachment)");
        }
        if (r.ok() && r.has("color")) {
            ColorTimeline timeline;
            timeline.slot = slot;
            const bool read = readKeys(r, "color", slotPlace, error, [&](FieldReader& kr, unsigned) {
                ColorKey key;
                readKeyTime(kr, key.time, timeline.keys.empty() ? 0.0f : timeline.keys.back().time);
                // A key without a colour is refused, as it would otherwise stand for the white
                // that ColorKey starts with.
                if (kr.ok() && !kr.has("color")) kr.fail("color", "missing");
                kr.readColor4("color", key.color);
                readCurve(kr, key.curve);
                timeline.keys.push_back(key);
            });
            if (!read) return false;
            out.colorTimelines.push_back(std::move(timeline));
        }
        if (r.ok() && r.has("attachment")) {
            AttachmentTimeline timeline;
            timeline.slot = slot;
            // Attachment names are resolved within this slot. The reference stays valid because
            // `data` is const here and its slots are complete.
            const SlotData& slotData = data.slots[static_cast<std::size_t>(slot)];
            const bool read = readKeys(r, "attachment", slotPlace, error, [&](FieldReader& kr, unsigned) {
                AttachmentKey key;
                readKeyTime(kr, key.time, timeline.keys.empty() ? 0.0f : timeline.keys.back().time);
                const rapidjson::Value* name = kr.find("name");
                if (kr.ok() && !name) kr.fail("name", "missing (null hides the slot)");
                // Null and missing differ: {"time": 0.5, "name": null} stores "" and hides the
                // slot, while {"time": 0.5} is refused. The check above also guarantees that
                // `name` is not a null pointer when ok() holds.
                if (kr.ok() && !name->IsNull()) {
                    kr.readString("name", key.attachment);
                    if (kr.ok() && slotData.findAttachment(key.attachment) < 0) {
                        kr.fail("name", "the slot has no attachment called \"" + key.attachment + "\"");
                    }
                }
                timeline.keys.push_back(key);
            });
            if (!read) return false;
            out.attachmentTimelines.push_back(std::move(timeline));
        }
        if (!r.ok()) return false;
    }
    return true;
}

// Since readKeyTime refuses falling times, the last key of a timeline is its latest. An empty list
// of timelines gives 0.
template <class Timelines>
float lastKeyTime(const Timelines& timelines) {
    float last = 0.0f;
    for (const auto& t : timelines) last = std::max(last, t.keys.back().time);
    return last;
}

bool readAnimations(FieldReader& top, float scale, SkeletonData& data, std::string& error) {
    const rapidjson::Value* animations = top.object("animations");
    if (!top.ok()) return false;
    if (!animations) return true;
    // boundedArray covers arrays; the animations are an object, so the members are counted here.
    if (animations->MemberCount() > static_cast<unsigned>(SKELETON_MAX_ANIMATIONS)) {
        top.fail("animations", "more than " + std::to_string(SKELETON_MAX_ANIMATIONS) + " animations");
        return false;
    }
    for (auto it = animations->MemberBegin(); it != animations->MemberEnd(); ++it) {
        SkeletonAnimationData animation;
        animation.name = it->name.GetString();
        const std::string place = "skeleton.animations." + animation.name;
        FieldReader r(it->value, place, error);
        if (!r.ok()) return false;
        // RapidJSON keeps repeated member names of an object, so a duplicate does reach this test.
        if ((animation.name.empty() || data.findAnimation(animation.name))) {
            error = place + ": animation names are unique and not empty";
            return false;
        }
        // Lies outside the accepted range, so a negative value after the read means that the file
        // gave no duration.
        float duration = -1.0f;
        r.readFloat("duration", duration, 0.0f, SKELETON_MAX_SECONDS);
        if (!r.ok() || !readBoneTimelines(r, place, scale, data, animation, error) ||
            !readSlotTimelines(r, place, data, animation, error)) {
            return false;
        }
        const float last = std::max({lastKeyTime(animation.boneTimelines), lastKeyTime(animation.colorTimelines),
                                     lastKeyTime(animation.attachmentTimelines)});
        // With the last key at 1.5 s, a duration of 1 is refused, 2 leaves half a second after the
        // last key, and an absent one becomes 1.5. An animation with neither keys nor duration
        // lasts 0 s.
        if (duration >= 0.0f && duration < last) {
            r.fail("duration", "shorter than the animation's last key");
            return false;
        }
        animation.duration = duration >= 0.0f ? duration : last;
        data.animations.push_back(std::move(animation));
    }
    return true;
}

}  // namespace

std::unique_ptr<SkeletonData> readSkeletonJson(const std::string& text, float scale, std::string& error) {
    // Clears any message from an earlier call, which the error.empty() test at the end relies on.
    error.clear();
    // Written as !(scale > 0) so that NaN is refused too; infinity is caught by the second test.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        error = "skeleton: the load scale must be a positive number";
        return nullptr;
    }
    rapidjson::Document doc;
    if (!assetjson::parse(text, doc, error)) return nullptr;
    FieldReader top(doc, "skeleton", error);
    auto data = std::make_unique<SkeletonData>();
    top.readString("skeleton", data->name);
    top.readString("atlas", data->atlas);
    // The || chain fixes the order and stops at the first stage that fails.
    if (!top.ok() || !readBones(top, scale, *data, error) || !readSlots(top, scale, *data, error) ||
        !readAnimations(top, scale, *data, error)) {
        // Keeps the promise that a null result comes with a message, even if a stage failed
        // without writing one.
        if (error.empty()) error = "skeleton: malformed";
        return nullptr;
    }
    return data;
}

}  // namespace sugar
