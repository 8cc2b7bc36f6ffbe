#!/usr/bin/env python3
"""Writes the game's skeleton files (assets/spine/<name>.json, our skeleton format described in
docs/skeleton-format.md) from the descriptions below: the line sweep, the map decorations, the
dialog mascot, the bonus-time character, the challenge cat, the title logo, the transition
curtain and the key dialog. Each animation name is one the game plays.

Edit a description, run `python3 tools/spine/make_skeletons.py`, then run the skeleton asset
test (build/bin/test_pro --gtest_filter='SkeletonAssets*'), which loads every file and checks
the animations and bones the game asks for. `--frames` prints the sprite frame names the
skeletons draw with the largest size they are shown at, as the table rows of
docs/skeleton-format.md.

The output is deterministic: the same descriptions give byte-identical files.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'assets', 'spine')
ATLAS = 'images/plist/img_spine.plist'

# Cubic Bezier control points [cx1, cy1, cx2, cy2] between two keys.
EASE_OUT = [0.2, 0.8, 0.4, 1.0]
EASE_IN = [0.6, 0.0, 0.9, 0.5]
EASE_IN_OUT = [0.42, 0.0, 0.58, 1.0]
BACK_OUT = [0.3, 1.5, 0.6, 1.0]

# The sweep colours, by colour index (green, blue, red, yellow, purple, orange): the beam tint
# and the lighter tint of the heads.
SWEEP_COLOURS = [
    ([120, 255, 120], [190, 255, 190]),
    ([100, 180, 255], [170, 215, 255]),
    ([255, 110, 100], [255, 175, 165]),
    ([255, 225, 80], [255, 240, 170]),
    ([200, 120, 255], [225, 185, 255]),
    ([255, 160, 60], [255, 205, 150]),
]
WHITE = [255, 255, 255]


class Skeleton:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.slots = []
        self.animations = {}

    def bone(self, name, parent='root', **pose):
        entry = {'name': name}
        if name != 'root':
            entry['parent'] = parent
        entry.update(pose)
        self.bones.append(entry)

    def slot(self, name, bone, parts, shown=True, additive=False, color=None):
        """parts: list of (attachment name, size [w, h], extra fields). The first is shown in the
        setup pose when `shown`."""
        entry = {'name': name, 'bone': bone}
        if shown:
            entry['attachment'] = parts[0][0]
        if additive:
            entry['blend'] = 'additive'
        if color is not None:
            entry['color'] = color
        entry['attachments'] = []
        for part, size, extra in parts:
            attachment = {'name': part, 'frame': 'spine/%s/%s' % (self.name, part)}
            attachment.update(extra)
            attachment['size'] = size
            entry['attachments'].append(attachment)
        self.slots.append(entry)

    def animation(self, name, duration=None):
        anim = Animation(duration)
        self.animations[name] = anim
        return anim

    def frames(self):
        """(frame name, largest size shown [w, h]) in slot order."""
        sizes = {}
        for slot in self.slots:
            for a in slot['attachments']:
                w, h = sizes.get(a['frame'], (0, 0))
                sizes[a['frame']] = (max(w, a['size'][0]), max(h, a['size'][1]))
        return list(sizes.items())

    def to_json(self):
        doc = {'skeleton': self.name, 'atlas': ATLAS, 'bones': self.bones, 'slots': self.slots,
               'animations': {name: a.to_json() for name, a in self.animations.items()}}
        return dump(doc) + '\n'


def dump(value, indent=0, width=110):
    """JSON with short arrays and objects kept on one line, so files read like the format."""
    flat = json.dumps(value, separators=(', ', ': '))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = ' ' * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2, width) for v in value]
        return '[\n' + ',\n'.join(items) + '\n' + ' ' * indent + ']'
    items = [pad + json.dumps(k) + ': ' + dump(v, indent + 2, width) for k, v in value.items()]
    return '{\n' + ',\n'.join(items) + '\n' + ' ' * indent + '}'


def part(name, size, **extra):
    return (name, size, extra)


def key(time, curve=None, **values):
    k = {'time': round(time, 4)}
    k.update(values)
    if curve is not None:
        k['curve'] = curve
    return k


class Animation:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}

    def _bone(self, bone, kind, keys):
        self.bones.setdefault(bone, {})[kind] = keys
        return self

    def translate(self, bone, *keys):
        return self._bone(bone, 'translate', list(keys))

    def rotate(self, bone, *keys):
        return self._bone(bone, 'rotate', list(keys))

    def scale(self, bone, *keys):
        return self._bone(bone, 'scale', list(keys))

    def color(self, slot, *keys):
        self.slots.setdefault(slot, {})['color'] = list(keys)
        return self

    def attachment(self, slot, *keys):
        self.slots.setdefault(slot, {})['attachment'] = list(keys)
        return self

    def to_json(self):
        out = {}
        if self.duration is not None:
            out['duration'] = self.duration
        if self.bones:
            out['bones'] = self.bones
        if self.slots:
            out['slots'] = self.slots
        return out


def fade(rgb, *pairs):
    """Colour keys of one tint: pairs of (time, alpha[, curve])."""
    keys = []
    for p in pairs:
        keys.append(key(p[0], p[2] if len(p) > 2 else None, color=rgb + [p[1]]))
    return keys


def blink(anim, slot, at, open_name='eyes_open', closed_name='eyes_closed', length=0.12):
    anim.attachment(slot, key(0, name=open_name), key(at, name=closed_name), key(at + length, name=open_name))


# ---- The line sweep: two glowing heads race out along the row from the square, leaving a
# beam that thins and fades; one animation per piece colour. The vertical sweep is the same
# effect turned by 90 degrees.

def hengxiao():
    s = Skeleton('hengxiao')
    s.bone('root')
    s.bone('trail', scale=[0.1, 1])
    s.bone('head_left', rotation=180)
    s.bone('head_right')
    s.bone('flash', scale=0.4)
    s.slot('trail', 'trail', [part('beam', [100, 60])], additive=True)
    s.slot('flash', 'flash', [part('flash', [150, 150])], additive=True)
    for side in ('left', 'right'):
        s.slot('head_' + side, 'head_' + side, [part('head', [110, 70], x=-20)], additive=True)
        s.slot('spark_' + side, 'head_' + side, [part('spark', [60, 60], x=10)], additive=True)
    for index, (beam, head) in enumerate(SWEEP_COLOURS):
        a = s.animation('block_%d' % index, 0.6)
        a.scale('trail', key(0, EASE_OUT, x=1, y=1), key(0.45, x=140, y=0.6), key(0.6, x=140, y=0.1))
        a.translate('head_left', key(0, EASE_OUT, x=0, y=0), key(0.45, x=-700, y=0))
        a.translate('head_right', key(0, EASE_OUT, x=0, y=0), key(0.45, x=700, y=0))
        a.scale('flash', key(0, EASE_OUT, x=1, y=1), key(0.25, x=4, y=4))
        a.color('trail', *fade(beam, (0, 255), (0.3, 230), (0.6, 0)))
        a.color('flash', *fade(WHITE, (0, 255), (0.25, 0)))
        for side in ('left', 'right'):
            a.color('head_' + side, *fade(head, (0, 255), (0.4, 255), (0.5, 0)))
            a.color('spark_' + side, *fade(WHITE, (0, 255), (0.5, 0)))
    return s


# ---- The map's animated decorations. Each animation shows only its own parts (the setup pose
# shows nothing), so a layout node names one decoration by its animation name.

def map_animation():
    s = Skeleton('map_animation')
    s.bone('root')
    for b in ('bird', 'butterfly', 'cloud', 'flower', 'fish', 'windmill', 'balloon', 'sparkle'):
        s.bone(b)
    s.bone('bird_wing', 'bird', x=-5, y=8)
    s.bone('butterfly_left', 'butterfly')
    s.bone('butterfly_right', 'butterfly', scale=[-1, 1])
    s.bone('flower_head', 'flower', y=70)
    s.bone('fish_splash', 'root')
    s.bone('windmill_blades', 'windmill', y=70)

    s.slot('cloud', 'cloud', [part('cloud', [220, 110])], shown=False)
    s.slot('balloon', 'balloon', [part('balloon', [90, 150])], shown=False)
    s.slot('windmill_tower', 'windmill', [part('windmill_tower', [80, 150])], shown=False)
    s.slot('windmill_blades', 'windmill_blades', [part('windmill_blades', [170, 170])], shown=False)
    s.slot('flower_stem', 'flower', [part('flower_stem', [30, 90], y=40)], shown=False)
    s.slot('flower_head', 'flower_head', [part('flower_head', [70, 70])], shown=False)
    s.slot('fish_splash', 'fish_splash', [part('splash', [100, 50])], shown=False)
    s.slot('fish', 'fish', [part('fish', [80, 50])], shown=False)
    s.slot('bird', 'bird', [part('bird_body', [70, 50])], shown=False)
    s.slot('bird_wing', 'bird_wing', [part('bird_wing', [60, 40], x=-10, y=12)], shown=False)
    s.slot('butterfly_left', 'butterfly_left', [part('butterfly_wing', [45, 50], x=-22)], shown=False)
    s.slot('butterfly_right', 'butterfly_right', [part('butterfly_wing', [45, 50], x=-22)], shown=False)
    s.slot('butterfly_body', 'butterfly', [part('butterfly_body', [12, 40])], shown=False)
    s.slot('sparkle', 'sparkle', [part('sparkle', [60, 60])], shown=False, additive=True)

    def show(anim, *slots_and_parts):
        for slot, attachment in slots_and_parts:
            anim.attachment(slot, key(0, name=attachment))

    a = s.animation('bird', 1.0)
    show(a, ('bird', 'bird_body'), ('bird_wing', 'bird_wing'))
    a.rotate('bird_wing', key(0, EASE_IN_OUT, angle=35), key(0.25, EASE_IN_OUT, angle=-30), key(0.5, EASE_IN_OUT, angle=35),
             key(0.75, EASE_IN_OUT, angle=-30), key(1.0, angle=35))
    a.translate('bird', key(0, EASE_IN_OUT, x=0, y=0), key(0.5, EASE_IN_OUT, x=0, y=8), key(1.0, x=0, y=0))

    a = s.animation('butterfly', 0.6)
    show(a, ('butterfly_left', 'butterfly_wing'), ('butterfly_right', 'butterfly_wing'), ('butterfly_body', 'butterfly_body'))
    for wing in ('butterfly_left', 'butterfly_right'):
        a.scale(wing, key(0, EASE_IN_OUT, x=1, y=1), key(0.15, EASE_IN_OUT, x=0.25, y=1), key(0.3, x=1, y=1))
    a.translate('butterfly', key(0, EASE_IN_OUT, x=0, y=0), key(0.3, EASE_IN_OUT, x=3, y=10), key(0.6, x=0, y=0))

    a = s.animation('cloud', 6.0)
    show(a, ('cloud', 'cloud'))
    a.translate('cloud', key(0, EASE_IN_OUT, x=0, y=0), key(3.0, EASE_IN_OUT, x=40, y=4), key(6.0, x=0, y=0))

    a = s.animation('flower', 2.0)
    show(a, ('flower_stem', 'flower_stem'), ('flower_head', 'flower_head'))
    a.rotate('flower', key(0, EASE_IN_OUT, angle=-5), key(1.0, EASE_IN_OUT, angle=5), key(2.0, angle=-5))
    a.rotate('flower_head', key(0, EASE_IN_OUT, angle=8), key(1.0, EASE_IN_OUT, angle=-8), key(2.0, angle=8))

    a = s.animation('fish', 2.5)
    show(a, ('fish', 'fish'), ('fish_splash', 'splash'))
    a.translate('fish', key(0, EASE_OUT, x=-40, y=0), key(0.5, EASE_IN, x=0, y=80), key(1.0, x=40, y=0))
    a.rotate('fish', key(0, angle=40), key(1.0, angle=-40))
    a.color('fish', *fade(WHITE, (0, 0), (0.1, 255), (0.9, 255), (1.0, 0)))
    a.translate('fish_splash', key(0, x=40, y=-5))
    a.scale('fish_splash', key(0.95, EASE_OUT, x=0.3, y=0.3), key(1.4, x=1.2, y=1.2))
    a.color('fish_splash', *fade(WHITE, (0, 0), (0.95, 0), (1.0, 255), (1.4, 0)))

    a = s.animation('windmill', 4.0)
    show(a, ('windmill_tower', 'windmill_tower'), ('windmill_blades', 'windmill_blades'))
    a.rotate('windmill_blades', key(0, angle=0), key(4.0, angle=-360))

    a = s.animation('balloon', 3.0)
    show(a, ('balloon', 'balloon'))
    a.translate('balloon', key(0, EASE_IN_OUT, x=0, y=0), key(1.5, EASE_IN_OUT, x=0, y=14), key(3.0, x=0, y=0))
    a.rotate('balloon', key(0, EASE_IN_OUT, angle=-4), key(1.5, EASE_IN_OUT, angle=4), key(3.0, angle=-4))

    a = s.animation('sparkle', 1.5)
    show(a, ('sparkle', 'sparkle'))
    a.scale('sparkle', key(0, EASE_IN_OUT, x=0.3, y=0.3), key(0.75, EASE_IN_OUT, x=1, y=1), key(1.5, x=0.3, y=0.3))
    a.rotate('sparkle', key(0, angle=0), key(1.5, angle=-90))
    a.color('sparkle', *fade(WHITE, (0, 60, EASE_IN_OUT), (0.75, 255, EASE_IN_OUT), (1.5, 60)))
    return s


# ---- The round candy creature: the dialogs' mascot and, holding a coin pot, the bonus-time
# character. Its left arm rises with negative angles, its right arm with positive ones.

def creature(name):
    s = Skeleton(name)
    s.bone('root')
    s.bone('body', y=90)
    s.bone('head', 'body', y=95)
    s.bone('eyes', 'head', y=10)
    s.bone('mouth', 'head', y=-30)
    s.bone('arm_left', 'body', x=-70, y=20, rotation=-20)
    s.bone('arm_right', 'body', x=70, y=20, rotation=20)
    s.slot('arm_left', 'arm_left', [part('arm', [40, 80], y=-30)])
    s.slot('arm_right', 'arm_right', [part('arm', [40, 80], y=-30)])
    s.slot('body', 'body', [part('body', [170, 160])])
    s.slot('head', 'head', [part('head', [190, 170])])
    s.slot('eyes', 'eyes', [part('eyes_open', [110, 50]), part('eyes_closed', [110, 50]), part('eyes_happy', [110, 50])])
    s.slot('mouth', 'mouth', [part('mouth_smile', [60, 30]), part('mouth_open', [60, 40])])

    a = s.animation('idle', 1.6)
    a.scale('body', key(0, EASE_IN_OUT, x=1, y=1), key(0.8, EASE_IN_OUT, x=1.02, y=1.04), key(1.6, x=1, y=1))
    a.translate('head', key(0, EASE_IN_OUT, x=0, y=0), key(0.8, EASE_IN_OUT, x=0, y=4), key(1.6, x=0, y=0))
    a.rotate('arm_left', key(0, EASE_IN_OUT, angle=0), key(0.8, EASE_IN_OUT, angle=-6), key(1.6, angle=0))
    a.rotate('arm_right', key(0, EASE_IN_OUT, angle=0), key(0.8, EASE_IN_OUT, angle=6), key(1.6, angle=0))
    blink(a, 'eyes', 1.3)

    a = s.animation('happy', 0.8)
    a.translate('root', key(0, EASE_OUT, x=0, y=0), key(0.3, EASE_IN, x=0, y=40), key(0.6, x=0, y=0), key(0.8, x=0, y=0))
    a.scale('body', key(0, EASE_OUT, x=1.1, y=0.9), key(0.3, EASE_IN_OUT, x=0.96, y=1.05), key(0.6, EASE_OUT, x=1, y=1),
            key(0.7, EASE_IN_OUT, x=1.1, y=0.9), key(0.8, x=1.1, y=0.9))
    a.rotate('arm_left', key(0, EASE_OUT, angle=-90), key(0.3, EASE_IN_OUT, angle=-140), key(0.8, angle=-90))
    a.rotate('arm_right', key(0, EASE_OUT, angle=90), key(0.3, EASE_IN_OUT, angle=140), key(0.8, angle=90))
    a.attachment('eyes', key(0, name='eyes_happy'))
    a.attachment('mouth', key(0, name='mouth_open'))
    return s


def mascot():
    return creature('mascot')


def game_scene():
    s = creature('GameScene')
    # Where the bonus coin count is shown (above the head) and where flying coins land (the pot).
    s.bone('shuliang', 'root', y=330)
    s.bone('jinbi', 'root', x=115, y=70)
    s.slot('pot', 'jinbi', [part('pot', [100, 90])])
    s.slot('pot_glow', 'jinbi', [part('pot_glow', [140, 120], y=20)], additive=True, color=[255, 255, 255, 0])

    a = s.animation('show', 0.5)
    a.scale('root', key(0, BACK_OUT, x=0.2, y=0.2), key(0.35, EASE_IN_OUT, x=1.08, y=1.08), key(0.5, x=1, y=1))
    a.translate('root', key(0, EASE_OUT, x=0, y=-160), key(0.35, x=0, y=0))
    a.color('pot_glow', *fade(WHITE, (0, 0), (0.3, 220), (0.5, 0)))

    a = s.animation('hide', 0.4)
    a.scale('root', key(0, EASE_IN_OUT, x=1, y=1), key(0.1, EASE_IN, x=1.08, y=1.08), key(0.4, x=0, y=0))
    return s


# ---- The challenge cat; it faces left (the scene mirrors it to walk right).

def cat():
    s = Skeleton('cat')
    s.bone('root')
    s.bone('body', y=60)
    s.bone('head', 'body', x=-70, y=45)
    s.bone('eyes', 'head', x=-8, y=5)
    s.bone('tail', 'body', x=75, y=20, rotation=-20)
    s.bone('leg_front', 'body', x=-45, y=-15)  # at the hip, so the leg swings from there
    s.bone('leg_back', 'body', x=45, y=-15)
    s.slot('tail', 'tail', [part('tail', [40, 110], y=50)])
    s.slot('leg_back', 'leg_back', [part('leg', [30, 60], y=-15)])
    s.slot('body', 'body', [part('body', [170, 110])])
    s.slot('leg_front', 'leg_front', [part('leg', [30, 60], y=-15)])
    s.slot('head', 'head', [part('head', [120, 110])])
    s.slot('eyes', 'eyes', [part('eyes_open', [70, 28]), part('eyes_closed', [70, 28]), part('eyes_happy', [70, 28])])

    a = s.animation('idle', 2.0)
    a.rotate('tail', key(0, EASE_IN_OUT, angle=0), key(0.5, EASE_IN_OUT, angle=15), key(1.0, EASE_IN_OUT, angle=0),
             key(1.5, EASE_IN_OUT, angle=-10), key(2.0, angle=0))
    a.scale('body', key(0, EASE_IN_OUT, x=1, y=1), key(1.0, EASE_IN_OUT, x=1, y=1.04), key(2.0, x=1, y=1))
    a.rotate('head', key(0, EASE_IN_OUT, angle=0), key(1.0, EASE_IN_OUT, angle=4), key(2.0, angle=0))
    blink(a, 'eyes', 1.5)

    a = s.animation('jump', 1.0)
    a.translate('root', key(0, x=0, y=0), key(0.1, EASE_OUT, x=0, y=0), key(0.5, EASE_IN, x=0, y=70), key(0.9, x=0, y=0))
    a.scale('body', key(0, EASE_OUT, x=1, y=1), key(0.1, EASE_OUT, x=1.1, y=0.85), key(0.3, EASE_IN_OUT, x=0.95, y=1.08),
            key(0.9, EASE_OUT, x=1.1, y=0.88), key(1.0, x=1, y=1))
    a.rotate('leg_front', key(0.1, EASE_OUT, angle=0), key(0.4, EASE_IN_OUT, angle=-35), key(0.85, angle=0))
    a.rotate('leg_back', key(0.1, EASE_OUT, angle=0), key(0.4, EASE_IN_OUT, angle=35), key(0.85, angle=0))
    a.rotate('tail', key(0, EASE_OUT, angle=0), key(0.5, EASE_IN_OUT, angle=30), key(1.0, angle=0))

    a = s.animation('happy', 0.7)
    a.translate('root', key(0, EASE_OUT, x=0, y=0), key(0.25, EASE_IN, x=0, y=30), key(0.5, x=0, y=0), key(0.7, x=0, y=0))
    a.rotate('tail', key(0, EASE_IN_OUT, angle=-25), key(0.35, EASE_IN_OUT, angle=25), key(0.7, angle=-25))
    a.rotate('head', key(0, EASE_IN_OUT, angle=-6), key(0.35, EASE_IN_OUT, angle=6), key(0.7, angle=-6))
    a.attachment('eyes', key(0, name='eyes_happy'))
    return s


# ---- The title logo: drops in with a bounce ("show"), then breathes and glints ("start").

def fengmian_logo():
    s = Skeleton('fengmian_logo')
    s.bone('root')
    s.bone('title')
    s.bone('candy_left', x=-235, y=95, rotation=12)
    s.bone('candy_right', x=235, y=95, rotation=-12)
    s.bone('shine', x=-300)
    s.bone('star', x=205, y=125)
    s.slot('candy_left', 'candy_left', [part('candy_left', [130, 130])])
    s.slot('candy_right', 'candy_right', [part('candy_right', [130, 130])])
    s.slot('title', 'title', [part('title', [560, 240])])
    s.slot('shine', 'shine', [part('shine', [120, 260], rotation=20)], additive=True, color=[255, 255, 255, 0])
    s.slot('star', 'star', [part('star', [60, 60])], additive=True)

    a = s.animation('show', 1.0)
    a.scale('root', key(0, BACK_OUT, x=0, y=0), key(0.45, EASE_IN_OUT, x=1.12, y=1.12), key(0.7, x=1, y=1))
    for side, sign in (('candy_left', -1), ('candy_right', 1)):
        a.translate(side, key(0, x=0, y=420), key(0.2, BACK_OUT, x=0, y=420), key(0.8, x=0, y=0))
        a.rotate(side, key(0.2, EASE_OUT, angle=180 * sign), key(0.8, angle=0))
    a.color('star', *fade(WHITE, (0, 0), (0.75, 0), (0.9, 255)))
    a.scale('star', key(0.75, BACK_OUT, x=0, y=0), key(1.0, x=1, y=1))

    a = s.animation('start', 2.4)
    a.scale('title', key(0, EASE_IN_OUT, x=1, y=1), key(1.2, EASE_IN_OUT, x=1.03, y=1.03), key(2.4, x=1, y=1))
    a.translate('candy_left', key(0, EASE_IN_OUT, x=0, y=0), key(1.2, EASE_IN_OUT, x=0, y=10), key(2.4, x=0, y=0))
    a.translate('candy_right', key(0, EASE_IN_OUT, x=0, y=10), key(1.2, EASE_IN_OUT, x=0, y=0), key(2.4, x=0, y=10))
    a.translate('shine', key(0, x=0, y=0), key(0.8, EASE_IN_OUT, x=0, y=0), key(1.6, x=600, y=0))
    a.color('shine', *fade(WHITE, (0, 0), (0.8, 0), (1.2, 200), (1.6, 0)))
    a.rotate('star', key(0, angle=0), key(2.4, angle=-180))
    a.color('star', *fade(WHITE, (0, 255, EASE_IN_OUT), (1.2, 120, EASE_IN_OUT), (2.4, 255)))
    return s


# ---- The transition curtain, full screen at the centre: "show_1" drops it to cover the screen
# (the scene is then replaced), "show_2" lifts it off the new scene.

def loading():
    s = Skeleton('loading')
    s.bone('root')
    s.bone('curtain')
    s.bone('emblem')
    s.slot('curtain', 'curtain', [part('curtain', [760, 1320])])
    s.slot('edge', 'curtain', [part('edge', [760, 80], y=-690)])
    s.slot('emblem', 'emblem', [part('emblem', [220, 220])])

    a = s.animation('show_1', 0.6)
    a.translate('curtain', key(0, EASE_IN, x=0, y=1400), key(0.45, EASE_OUT, x=0, y=0), key(0.52, EASE_IN_OUT, x=0, y=24),
                key(0.6, x=0, y=0))
    a.scale('emblem', key(0, x=0, y=0), key(0.4, BACK_OUT, x=0, y=0), key(0.6, x=1, y=1))

    a = s.animation('show_2', 0.6)
    a.scale('emblem', key(0, EASE_IN, x=1, y=1), key(0.15, x=0, y=0))
    a.translate('curtain', key(0, x=0, y=0), key(0.1, EASE_IN, x=0, y=0), key(0.6, x=0, y=1400))
    return s


# ---- The key dialog: key n (1-6) appears, drops into the lock and turns; the lock opens in a
# burst of light. One animation "<n>_huanzhuang" per key.

def level8_open():
    s = Skeleton('Level8OpenDlg')
    s.bone('root')
    s.bone('glow', y=-40)
    s.bone('lock', y=-40)
    s.bone('key', y=200)
    s.bone('star', x=90, y=60)
    s.slot('glow', 'glow', [part('glow', [360, 360])], additive=True, color=[255, 255, 255, 0])
    s.slot('lock', 'lock', [part('lock_closed', [220, 240]), part('lock_open', [220, 260], y=10)])
    s.slot('key', 'key', [part('key_%d' % n, [110, 200]) for n in range(1, 7)], shown=False)
    s.slot('star', 'star', [part('star', [90, 90])], additive=True, color=[255, 255, 255, 0])
    for n in range(1, 7):
        a = s.animation('%d_huanzhuang' % n, 1.8)
        a.attachment('key', key(0, name='key_%d' % n))
        a.attachment('lock', key(0, name='lock_closed'), key(1.25, name='lock_open'))
        a.scale('key', key(0, BACK_OUT, x=0, y=0), key(0.35, EASE_IN_OUT, x=1.2, y=1.2), key(0.5, x=1, y=1))
        a.translate('key', key(0, x=0, y=0), key(0.6, EASE_IN, x=0, y=0), key(1.0, x=0, y=-190))
        a.rotate('key', key(1.0, EASE_IN_OUT, angle=0), key(1.2, angle=-90))
        a.color('key', *fade(WHITE, (0, 255), (1.25, 255), (1.45, 0)))
        a.scale('glow', key(1.2, EASE_OUT, x=0.5, y=0.5), key(1.8, x=1.5, y=1.5))
        a.color('glow', *fade(WHITE, (0, 0), (1.2, 0), (1.3, 255), (1.8, 0)))
        a.scale('star', key(1.25, BACK_OUT, x=0, y=0), key(1.5, x=1, y=1))
        a.rotate('star', key(1.25, angle=0), key(1.8, angle=-120))
        a.color('star', *fade(WHITE, (0, 0), (1.25, 0), (1.35, 255), (1.8, 0)))
    return s


SKELETONS = [hengxiao, map_animation, mascot, game_scene, cat, fengmian_logo, loading, level8_open]


def main():
    skeletons = [make() for make in SKELETONS]
    if '--frames' in sys.argv[1:]:
        for s in skeletons:
            for frame, (w, h) in s.frames():
                print('| `%s` | %g x %g |' % (frame, w, h))
        return
    os.makedirs(OUT, exist_ok=True)
    for s in skeletons:
        path = os.path.join(OUT, s.name + '.json')
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write(s.to_json())
        print('wrote', os.path.relpath(path, os.path.join(HERE, '..', '..')))


if __name__ == '__main__':
    main()
