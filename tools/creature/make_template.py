# Writes the creature template and its effect templates into content/creature.
# Run it after changing the layout, the pose or the clips: python3 tools/creature/make_template.py
import json, math, os
OUT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'creature')
os.makedirs(OUT, exist_ok=True)
def norm(a):
    a = a % 360.0
    return round(a, 2)
def loc(X, Y):  # upright offset -> body local
    return [round(Y, 3), round(-X, 3)]

WORLD = ["World", "DynamicWorld", "DynamicWorldLegCollider"]
L = [8.0, 9.0, 6.5]      # leg segment lengths
W = [2.6, 2.0, 1.5]      # drawn widths
A = [8.0, 7.0, 3.5]      # arm segment lengths
def mirror(angles): return [180 - a for a in angles]
# Standing pose, upright world angles of each segment.
front = [58, -48, -98]
back = mirror([55, -50, -96])
mid_f = [74, -58, -95]
mid_b = mirror([76, -60, -92])
LEGS = [  # name, hip X, angles, near?
    ("Leg1", 3.2, front, True),
    ("Leg2", 0.6, mid_f, True),
    ("Leg3", -2.6, back, True),
    ("Leg1_2", 2.6, [a + 9 for a in front[:1]] + front[1:], False),
    ("Leg2_2", 0.0, mid_b, False),
    ("Leg3_2", -3.2, [a - 9 for a in back[:1]] + back[1:], False),
]
ARMS = [("Arm1", 4.6, 1.2, [20, -40, 15], True), ("Arm2", 4.2, 0.8, [35, -30, 25], False)]
# skin sprite slots: leg pair index from the name
def leg_slot(name):
    return name[3]  # "1","2","3"

SKIN = "robot"
def art(skin, slot): return f"creature/{skin}/{slot}"

# Outfits: one spot per place an outfit shows (2.7's head, body, gloves and shoes), with a
# piece for every outfit of that slot in the catalogue, all switched off until worn.
OUTFITS = json.load(open(os.path.join(OUT, '..', 'outfits', 'OutfitData.json')))
outfit_refs = {"Hat": [], "Coat": [], "Gloves": [], "Shoes": []}
def outfit_spot(slot, key, parent_path, position, size, pivot, order, color="#ffffff"):
    name = slot
    path = f"{parent_path}/{name}"
    pieces, children = [], []
    for e in OUTFITS[key]:
        if e["id"] < 0: continue
        pname = f"id{e['id']}"
        children.append({"name": pname, "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": e["equipmentSprite"], "size": size, "pivot": pivot,
             "sortingOrder": order, "color": color}]})
        pieces.append({"id": e["id"], "piece": f"{path}/{pname}"})
    outfit_refs[slot].append(f"{path}#SpiderEquipmentRenderer")
    return {"name": name, "position": position,
            "components": [{"type": "SpiderEquipmentRenderer", "pieces": pieces}], "children": children}

rb_names = []
def rigidbody(mass, gs=0.3, drag=0.5):
    return {"type": "Rigidbody2D", "mass": mass, "gravityScale": gs, "drag": drag, "angularDrag": 2}

body_components = []
targets_children = []
leg_children = []
springs = []
renderer_refs = {}
leg_fx = []
free_parts = []

def chain(prefix, hipLocal, angles, lengths, widths, order, sprites, isArm, near):
    """Builds nested segment objects and nested target bones; returns (segment root obj, bone root obj)."""
    local = [angles[0] - 90, angles[1] - angles[0], angles[2] - angles[1]]
    segs, bones = [], []
    for i in range(3):
        name = prefix if i == 0 else f"{prefix}_{'bc'[i-1]}"
        seg = {"name": name, "layer": "Leg",
               "position": hipLocal if i == 0 else [lengths[i-1], 0],
               "rotation": norm(local[i]),
               "components": [rigidbody(0.35 if not isArm else 0.3),
                              {"type": "BoxCollider2D", "size": [lengths[i], widths[i]], "offset": [lengths[i]/2, 0],
                               "isTrigger": False, "friction": 0.0},
                              {"type": "SpriteRenderer", "sprite": sprites[i], "size": [lengths[i] + widths[i]*0.6, widths[i] * 1.7],
                               "pivot": [widths[i]*0.3/(lengths[i] + widths[i]*0.6), 0.5],
                               "sortingOrder": (order + i) if (i > 0 or not near) else 7, "color": "#ffffff" if near else "#9a9aa8"},
                              {"type": "PhaseInEffect"},
                              {"type": "SpiderPart"}],
               "children": []}
        bone = {"name": name, "position": hipLocal if i == 0 else [lengths[i-1], 0], "rotation": norm(local[i]), "children": []}
        segs.append(seg); bones.append(bone)
    for i in (1, 2):
        segs[i-1]["children"].append(segs[i]); bones[i-1]["children"].append(bones[i])
    return segs, bones, local

def path_of(prefix, i):
    parts = [prefix] + [f"{prefix}_{'bc'[k]}" for k in range(i)]
    return "/".join(parts)

# Body
body_hinges = []
body_springs = []
body_obj_children = []
all_bones = []
legHand = []
hinge_count_body = 0
limb_specs = []
for name, X, angles, near in LEGS:
    slot = leg_slot(name)
    sprites = [art(SKIN, f"leg{slot}{k}") for k in (1, 2, 3)]
    order = 23 if near else 2
    segs, bones, local = chain(name, loc(X, 0), angles, L, W, order, sprites, False, near)
    segs[2]["children"].append(outfit_spot("Shoes", "shoes", f"Body/{path_of(name, 2)}", [L[2] - 1.5, 0], [3.8, 2.8],
                                           [0.5, 0.5], order + 2, "#ffffff" if near else "#9a9aa8"))
    limb_specs.append((name, segs, bones, L, near, False, slot))
for name, X, Y, angles, near in ARMS:
    sprites = [art(SKIN, f"hand{k}") for k in (1, 2, 3)]
    order = 26 if near else 0
    segs, bones, local = chain(name, loc(X, Y), angles, A, [1.8, 1.5, 1.3], order, sprites, True, near)
    segs[2]["children"].append(outfit_spot("Gloves", "gloves", f"Body/{path_of(name, 2)}", [A[2] - 0.4, 0], [3.4, 3.4],
                                           [0.5, 0.5], order + 2, "#ffffff" if near else "#9a9aa8"))
    limb_specs.append((name, segs, bones, A, near, True, None))

strength = [30000, 16000, 6000]
for name, segs, bones, lengths, near, isArm, slot in limb_specs:
    # hinge on the body to segment 1
    body_hinges.append({"type": "HingeJoint2D", "connectedBody": f"Body/{name}#Rigidbody2D",
                        "anchor": segs[0]["position"], "useMotor": True})
    body_springs.append({"type": "HingeSpringToTarget", "hinge": f"Body#HingeJoint2D[{len(body_hinges)-1}]",
                         "targetTransform": f"Body/Targets/{name}", "motorSpeed": 420,
                         "maxMotorStrength": strength[0] * (0.6 if isArm else 1), "minMotorMoveThreshold": 2})
    for i in (0, 1):
        seg = segs[i]
        child = segs[i+1]
        seg["components"].append({"type": "HingeJoint2D", "connectedBody": f"Body/{path_of(name, i+1)}#Rigidbody2D",
                                  "anchor": [lengths[i], 0], "useMotor": True})
        seg["components"].append({"type": "HingeSpringToTarget", "hinge": f"Body/{path_of(name, i)}#HingeJoint2D",
                                  "targetTransform": f"Body/Targets/{path_of(name, i+1)}", "motorSpeed": 420,
                                  "maxMotorStrength": strength[i+1] * (0.6 if isArm else 1), "minMotorMoveThreshold": 2})
    if not isArm:
        # the knee stiffens while the creature stands
        segs[1]["components"].append({"type": "RelativeJoint2D", "connectedBody": "Body#Rigidbody2D",
                                      "maxForce": 3000, "maxTorque": 20000, "correctionScale": 0.3})
        segs[1]["components"].append({"type": "SpiderFreePartPhysic"})
    for i in range(3):
        legHand.append(f"Body/{path_of(name, i)}#PhaseInEffect")
    body_obj_children.append(segs[0])
    all_bones.append(bones[0])

def R(name, i): return f"Body/{path_of(name, i)}#SpriteRenderer"
skinRefs = {
    "renderBody": "Body/Abdomen#SpriteRenderer", "renderBody2": "Body/Thorax#SpriteRenderer",
    "renderBody3": "Body/Shine#SpriteRenderer", "renderHead": "Body/Head#SpriteRenderer",
    "renderHand1": R("Arm1", 0), "renderHand1_2": R("Arm2", 0),
    "renderHand2": R("Arm1", 1), "renderHand2_2": R("Arm2", 1),
    "renderHand3": R("Arm1", 2), "renderHand3_2": R("Arm2", 2),
    # the weapon-holding arm wears the same skin as the arm it stands in for
    "renderHand1_3": "Body/WeaponArm/Visual/Upper#SpriteRenderer",
    "renderHand2_3": "Body/WeaponArm/Visual/Upper/Fore#SpriteRenderer",
    "renderHand3_3": "Body/WeaponArm/Visual/Upper/Fore/End#SpriteRenderer",
}
for slot in "123":
    for seg in "123":
        skinRefs[f"renderLeg{slot}{seg}"] = R(f"Leg{slot}", int(seg) - 1)
        skinRefs[f"renderLeg{slot}{seg}_2"] = R(f"Leg{slot}_2", int(seg) - 1)

SKINS = {"robot": "#9fb4c8", "yellow": "#f2c230", "red": "#e0412e", "blue": "#3d7be0", "green": "#4cc25a"}
skinSprites = []
for s, col in SKINS.items():
    e = {"skinName": s, "color": col}
    for k in ["body", "body2", "body3", "head", "hand1", "hand2", "hand3"] + [f"leg{a}{b}" for a in "123" for b in "123"]:
        e[k] = art(s, k)
    skinSprites.append(e)

# Clips ---------------------------------------------------------------
def sine_curve(base, amp, period, phase, n=8):
    keys = []
    for i in range(n + 1):
        t = period * i / n
        w = 2 * math.pi / period
        v = base + amp * math.sin(w * t + phase)
        d = amp * w * math.cos(w * t + phase)
        keys.append([round(t, 4), round(v, 3), round(d, 3)])
    return keys

def bone_paths():
    out = []
    for name, segs, bones, lengths, near, isArm, slot in limb_specs:
        for i in range(3):
            out.append((name, i, bones_local(name, i, segs), isArm))
    return out
def bones_local(name, i, segs):
    return segs[i]["rotation"]

walk_period = 0.42
phases = {"Leg1": 0, "Leg2": math.pi, "Leg3": 0, "Leg1_2": math.pi, "Leg2_2": 0, "Leg3_2": math.pi,
          "Arm1": 0.5, "Arm2": 0.5 + math.pi}
def clip(name, length, fn, loop=True):
    curves = []
    for lname, segs, bones, lengths, near, isArm, slot in limb_specs:
        for i in range(3):
            base = segs[i]["rotation"]
            if base > 180: base -= 360
            keys = fn(lname, i, base, isArm)
            if keys is None: continue
            curves.append({"path": path_of(lname, i), "property": "LocalAngle", "curve": keys})
    return {"name": name, "length": length, "loop": loop, "curves": curves}

def front_sign(lname):  # legs that reach forward (+X) swing the other way round
    return 1 if lname in ("Leg1", "Leg2", "Leg1_2", "Arm1", "Arm2") else -1

def idle(lname, i, base, isArm):
    amp = [2.5, 3.0, 2.0][i]
    return sine_curve(base, amp, 1.6, phases[lname] * 0.3 + i * 0.6)
# A walking body leans back into its speed; the hips turn the other way by as much, so
# that the feet stay under it.
WALK_LEAN = 17
# Walking the other way (Movement < 0) the lean and the lift of the legs are mirrored.
def walk_towards(direction):
    def walk(lname, i, base, isArm):
        s = front_sign(lname)
        lean = WALK_LEAN * direction
        lift = math.pi / 2 * direction
        if isArm:
            return sine_curve(base - ((WALK_LEAN + 12) * direction if i == 0 else 0), [6, 5, 4][i], walk_period,
                              phases[lname] + i * 0.8)
        # hip swings the leg forward and back, the knee lifts it on the way forward
        if i == 0:
            return sine_curve(base - lean, 16, walk_period, phases[lname])
        if i == 1:
            return sine_curve(base, 14 * s, walk_period, phases[lname] + lift)
        return sine_curve(base, 10 * s, walk_period, phases[lname] + lift)
    return walk
def jump(lname, i, base, isArm):
    s = front_sign(lname)
    off = [18 * s, -25 * s, -20 * s][i] if not isArm else [25, 20, 10][i]
    return [[0, round(base, 2)], [0.15, round(base + off, 2)], [0.6, round(base + off, 2)]]
def hanging(lname, i, base, isArm):
    s = front_sign(lname)
    off = [22 * s, -18 * s, -12 * s][i] if not isArm else [35, 20, 10][i]
    return sine_curve(base + off, 4, 1.2, phases[lname])

controller = {
    "parameters": [
        {"name": "Movement", "type": "Float"}, {"name": "Movement_Speed", "type": "Float"},
        {"name": "Grounded", "type": "Bool"}, {"name": "Hanging", "type": "Bool"},
        {"name": "Rappelling", "type": "Bool"}, {"name": "Jump", "type": "Trigger"}],
    "clips": [clip("idle", 1.6, idle), clip("walk", walk_period, walk_towards(1)), clip("walk_back", walk_period, walk_towards(-1)), clip("jump", 0.6, jump, False),
              clip("hanging", 1.2, hanging)],
    "states": [{"name": "Idle", "clip": "idle"},
               {"name": "Walk", "blendParameter": "Movement", "speedParameter": "Movement_Speed",
                "motions": [{"clip": "walk_back", "threshold": -1}, {"clip": "walk", "threshold": 1}]},
               {"name": "Jump", "clip": "jump"},
               {"name": "Hanging", "clip": "hanging"}],
    "transitions": [
        {"from": "", "to": "Hanging", "conditions": [{"parameter": "Hanging", "mode": "If"}], "duration": 0.15,
         "canTransitionToSelf": False},
        {"from": "Hanging", "to": "Jump", "conditions": [{"parameter": "Hanging", "mode": "IfNot"}], "duration": 0.15},
        {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Grounded", "mode": "IfNot"}], "duration": 0.1},
        {"from": "Walk", "to": "Jump", "conditions": [{"parameter": "Grounded", "mode": "IfNot"}], "duration": 0.1},
        {"from": "Jump", "to": "Idle", "conditions": [{"parameter": "Grounded", "mode": "If"}], "duration": 0.12},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Movement_Speed", "mode": "Greater", "threshold": 0.1}], "duration": 0.15},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Movement_Speed", "mode": "Less", "threshold": 0.1}], "duration": 0.2}],
    "defaultState": "Idle"}


# The weapon arm -------------------------------------------------------
# The hand holds a weapon on a body of its own at the near arm's shoulder: hinged to the
# main body so the creature may lean, but kept at a quarter turn in the world so the
# hand's turns put the barrel onto the aim whatever the body does. The weapon hangs on
# it through a relative joint (the pose) and a distance joint (the reach); the drawn arm
# is two bones that reach for the weapon's grip.
SHOULDER = ARMS[0]
ARM_BONES = [3.6, 3.2]
def arm_sprite(i, length, width, order):
    return {"type": "SpriteRenderer", "sprite": art(SKIN, f"hand{i+1}"), "size": [length + width*0.6, width*1.7],
            "pivot": [width*0.3/(length + width*0.6), 0.5], "sortingOrder": order}
weapon_arm = {
    "name": "WeaponArm", "position": loc(SHOULDER[1], SHOULDER[2]),
    "components": [
        {"type": "Rigidbody2D", "mass": 0.5, "gravityScale": 0, "drag": 0, "angularDrag": 0, "freezeRotation": True},
        {"type": "HingeJoint2D", "connectedBody": "Body#Rigidbody2D"},
        {"type": "RelativeJoint2D", "autoConfigureOffset": False, "maxForce": 20000, "maxTorque": 20000,
         "correctionScale": 0.3},
        {"type": "DistanceJoint2D", "distance": sum(ARM_BONES), "maxDistanceOnly": True,
         "autoConfigureDistance": False}],
    "children": [
        {"name": "Hold", "position": loc(5, 0)},
        {"name": "Visual", "active": False, "components": [
            {"type": "TwoBoneIK", "root": "Body/WeaponArm/Visual/Upper", "mid": "Body/WeaponArm/Visual/Upper/Fore",
             "end": "Body/WeaponArm/Visual/Upper/Fore/End"}],
         "children": [
            {"name": "Upper", "rotation": -90, "components": [arm_sprite(0, ARM_BONES[0], 1.8, 27)], "children": [
                {"name": "Fore", "position": [ARM_BONES[0], 0], "components": [arm_sprite(1, ARM_BONES[1], 1.5, 28)],
                 "children": [{"name": "End", "position": [ARM_BONES[1], 0],
                               "components": [arm_sprite(2, 1.6, 1.3, 29)],
                               "children": [outfit_spot("Gloves", "gloves", "Body/WeaponArm/Visual/Upper/Fore/End",
                                                        [1.4, 0], [3.4, 3.4], [0.5, 0.5], 29)]}]}]}]}]}

hand = {"name": "WeaponHand", "components": [
    {"type": "WeaponManager", "renderLefts": [R(SHOULDER[0], i) for i in range(3)],
     "leftShoulder": "Body/WeaponArm", "healthSystem": "Body", "armVisuals": "Body/WeaponArm/Visual",
     "ikSolver2D": "Body/WeaponArm/Visual#TwoBoneIK", "armJoint": "Body/WeaponArm#RelativeJoint2D",
     "distanceLimitJoint": "Body/WeaponArm#DistanceJoint2D", "pickupLayer": ["Pickup"], "worldLayers": WORLD,
     "throwForce": 450, "_bulletDisplayController": "HealthBar/Ammo#BulletDisplayController",
     "targetHold": "Body/WeaponArm/Hold"},
    {"type": "PickUpVacuum", "healthSystem": "Body", "weaponManager": "WeaponHand#WeaponManager",
     "pickupLayerMask": ["Pickup"], "vacuumForce": 600}]}

body = {
    "name": "Body", "layer": "Player", "tag": "PlayerRigidbody", "rotation": 90,
    "components": [
        {"type": "Rigidbody2D", "mass": 30, "gravityScale": 1, "drag": 0, "angularDrag": 0.05},
        {"type": "CircleCollider2D", "radius": 5.5, "friction": 0},
        {"type": "SpiderHealthSystem", "baseHeal": 100, "rootObject": ".", "webMaker": "Web#WebMaker",
         "worldLayers": WORLD, "_healthBar": "HealthBar/Bar#HealthBar", "_textShowDamage": "@creature/DamageText#TextShowDamage",
         "bloodExplosion": "@creature/BloodExplosion#ParticleSystem", "bloodTear": "@creature/BloodTear#ParticleSystem",
         "stunnedParticleSystem": "Body/Stun#ParticleSystem",
         "legHandRenderers": legHand,
         "bodyRenderers": ["Body/Abdomen#PhaseInEffect", "Body/Thorax#PhaseInEffect", "Body/Shine#PhaseInEffect",
                           "Body/Head#PhaseInEffect"],
         "maxVelocity": 1000}] + body_hinges + body_springs + [
        {"type": "SpiderParticle", "shieldParticle": "Body/Shield#ParticleSystem",
         "freezeParticle": "Body/Freeze#ParticleSystem", "healParticle": "Body/Heal#ParticleSystem"}],
    "children": [
        {"name": "Targets", "components": [{"type": "Animator", "updateMode": "AnimatePhysics", "controller": controller}],
         "children": all_bones},
        {"name": "Abdomen", "position": loc(-6.2, 3.4), "rotation": -90,
         "components": [{"type": "SpriteRenderer", "sprite": art(SKIN, "body"), "size": [13.5, 11], "sortingOrder": 10},
                        {"type": "PhaseInEffect"}],
         "children": [outfit_spot("Coat", "coats", "Body/Abdomen", [0, 0], [13.5, 11], [0.5, 0.5], 10)]},
        {"name": "Thorax", "position": loc(1.2, 1.5), "rotation": -90,
         "components": [{"type": "SpriteRenderer", "sprite": art(SKIN, "body2"), "size": [10, 7.6], "sortingOrder": 11},
                        {"type": "PhaseInEffect"}]},
        {"name": "Shine", "position": loc(-6.8, 5.0), "rotation": -90,
         "components": [{"type": "SpriteRenderer", "sprite": art(SKIN, "body3"), "size": [8.5, 5.5], "sortingOrder": 12},
                        {"type": "PhaseInEffect"}]},
        {"name": "Head", "position": loc(6.0, 2.2), "rotation": -90, "layer": "Player",
         "components": [{"type": "CircleCollider2D", "radius": 3.2, "isTrigger": True, "density": 0},
                        {"type": "SpriteRenderer", "sprite": art(SKIN, "head"), "size": [7.6, 7], "sortingOrder": 13},
                        {"type": "PhaseInEffect"},
                        {"type": "SpiderPart", "isHead": True, "_renderer": "Body/Head#SpriteRenderer"}],
         "children": [outfit_spot("Hat", "hats", "Body/Head", [0.6, 2.2], [10.5, 7.5], [0.5, 0.12], 30)]},
        {"name": "Aim", "position": loc(0, 1)},
        {"name": "Stun", "position": loc(0, 7), "components": [
            {"type": "ParticleSystem", "main": {"duration": 1, "looping": True, "playOnAwake": False,
              "startLifetime": {"min": 0.4, "max": 0.7}, "startSpeed": {"min": 4, "max": 8}, "startSize": {"min": 1, "max": 1.6},
              "startColor": "#ffe45c", "simulationSpace": "Local"},
             "emission": {"rateOverTime": 14}, "shape": {"shapeType": "Arc", "radius": 4},
             "renderer": {"sprite": "creature/fx/star"}, "sortingOrder": 40}]},
        {"name": "Shield", "components": [
            {"type": "ParticleSystem", "main": {"duration": 1, "looping": True, "playOnAwake": False,
              "startLifetime": {"min": 0.6, "max": 0.6}, "startSpeed": {"min": 0, "max": 0}, "startSize": {"min": 26, "max": 26}, "startColor": "#6fd8ff55", "simulationSpace": "Local"},
             "emission": {"rateOverTime": 4}, "shape": {"shapeType": "Arc", "radius": 0.1},
             "renderer": {"sprite": "creature/fx/shield"}, "sortingOrder": 41}]},
        {"name": "Freeze", "components": [
            {"type": "ParticleSystem", "main": {"duration": 0.5, "looping": False, "playOnAwake": False,
              "startLifetime": {"min": 0.8, "max": 0.8}, "startSpeed": {"min": 6, "max": 16}, "startSize": {"min": 1.5, "max": 3}, "startColor": "#bfefff"},
             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 18}]}, "shape": {"shapeType": "Arc", "radius": 5},
             "renderer": {"sprite": "creature/fx/frost"}, "sortingOrder": 41}]},
        weapon_arm,
        {"name": "Heal", "components": [
            {"type": "ParticleSystem", "main": {"duration": 0.6, "looping": False, "playOnAwake": False,
              "startLifetime": {"min": 0.9, "max": 0.9}, "startSpeed": {"min": 8, "max": 14}, "startSize": {"min": 1.5, "max": 2.5}, "startColor": "#6dff8a"},
             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]}, "shape": {"shapeType": "Cone", "radius": 6, "angle": 10, "rotation": [0, 0, -90]},
             "renderer": {"sprite": "creature/fx/plus"}, "sortingOrder": 41}]},
    ] + body_obj_children,
}

root = {
    "name": "Spider",
    "components": [
        {"type": "Stabilizer", "body": "Body#Rigidbody2D", "worldLayers": WORLD, "groundedCheckRadius": 22,
         "targetHeight": 8, "heightOffsetTolerance": 3, "drownForce": 9000, "groundMaxVelocity": 80,
         "airMaxVelocity": 420, "maxIdleVelocity": 8, "idleStabilizeForce": 5000, "gravityScaleOnGround": 0,
         "gravitiyScaleMidAir": 1, "rotationForce": 9, "groundTracker": "@creature/GroundTracker"},
        {"type": "SpiderController", "body": "Body#Rigidbody2D", "webMaker": "Web#WebMaker",
         "bodyAnimator": "Body/Targets#Animator", "worldLayerMask": WORLD, "spiderSkinController": ".#SpiderSkinController",
         "spiderParticle": "Body#SpiderParticle", "spiderBrain": "Brain", "aimPosition": "Body/Aim",
         "_arrowDirection": "ArrowAnchor/Arrow#ArrowDirection",
         "movementForce": 1500, "airControlForce": 900, "jumpForce": 6500},
        dict({"type": "SpiderSkinController", "SkinSprites": skinSprites,
              "renderSpiderEquipmentHead": outfit_refs["Hat"][0], "renderSpiderEquipmentBody": outfit_refs["Coat"][0],
              "renderEquipmentGloves": outfit_refs["Gloves"], "renderEquipmentShoes": outfit_refs["Shoes"]}, **skinRefs),
    ],
    "children": [
        body,
        {"name": "Web", "components": [
            {"type": "LineRenderer", "startWidth": 0.7, "endWidth": 0.45, "startColor": "#ffffff", "endColor": "#ffffffcc",
             "sortingOrder": 8},
            {"type": "WebMaker", "layerMask": WORLD, "webDecals": ["@creature/WebSplat"], "pullForce": 12000,
             "body": "Body#Rigidbody2D", "spiderHealthSystem": "Body#SpiderHealthSystem", "webRange": 200}]},
        {"name": "HealthBar", "components": [{"type": "FollowLocalPositionOfTarget", "target": "Body"}],
         "children": [{"name": "Bar", "position": [0, 15], "components": [
             {"type": "HealthBar", "thumb": "HealthBar/Bar/Thumb", "current": "HealthBar/Bar/Thumb/Current#SpriteRenderer",
              "last": "HealthBar/Bar/Thumb/Last#SpriteRenderer", "baseSize": [12, 1.6]}],
             "children": [
                 {"name": "Thumb", "position": [-6, 0], "children": [
                     {"name": "Frame", "position": [6, 0], "components": [{"type": "SpriteRenderer",
                        "sprite": "creature/ui/healthbar_frame", "size": [13.6, 3.0], "sortingOrder": 60}]},
                     {"name": "Last", "components": [{"type": "SpriteRenderer", "sprite": "creature/ui/healthbar_fill",
                        "size": [12, 1.6], "pivot": [0, 0.5], "color": "#808080", "sortingOrder": 61}]},
                     {"name": "Current", "components": [{"type": "SpriteRenderer", "sprite": "creature/ui/healthbar_fill",
                        "size": [12, 1.6], "pivot": [0, 0.5], "color": "#4ee06a", "sortingOrder": 62}]}]}]},
             {"name": "Ammo", "position": [-6, 12.6], "active": False,
              "components": [{"type": "BulletDisplayController", "fill": "HealthBar/Ammo/Fill#SpriteRenderer",
                              "maxWidth": 12}],
              "children": [{"name": "Fill", "components": [{"type": "SpriteRenderer",
                 "sprite": "creature/ui/healthbar_fill", "size": [12, 0.6], "pivot": [0, 0.5], "color": "#ffd23c",
                 "sortingOrder": 62}]}]}]},
        {"name": "Marker", "components": [{"type": "FollowLocalPositionOfTarget", "target": "Body"},
                                           {"type": "PlayerMarker", "sprite": "Marker/Sprite"}],
         "children": [{"name": "Sprite", "position": [0, 27], "active": False, "components": [
             {"type": "SpriteRenderer", "sprite": "creature/ui/marker", "size": [11, 9.5], "sortingOrder": 63}]}]},
        {"name": "ArrowAnchor", "components": [{"type": "FollowLocalPositionOfTarget", "target": "Body"}],
         "children": [{"name": "Arrow", "active": False,
                       "components": [{"type": "ArrowDirection", "arrow": "ArrowAnchor/Arrow/Sprite"}],
                       "children": [{"name": "Sprite", "position": [17, 0], "components": [
                           {"type": "SpriteRenderer", "sprite": "creature/ui/arrow", "size": [5, 5], "sortingOrder": 59,
                            "color": "#ffffffcc"}]}]}]},
        hand,
        {"name": "Brain", "active": False},
    ],
}
# The computer creature's brain, its helpers and the aimer.
import brain
brain.add_brain(root)
json.dump(root, open(f"{OUT}/Spider.json", "w"), indent=1)

json.dump({"name": "GroundTracker", "components": [
    {"type": "Rigidbody2D", "mass": 0.01, "gravityScale": 0},
    {"type": "FixedJoint2D"}]}, open(f"{OUT}/GroundTracker.json", "w"), indent=1)
json.dump({"name": "WebSplat", "components": [
    {"type": "SpriteRenderer", "sprite": "creature/fx/web_splat", "size": [7, 7], "sortingOrder": 9}]},
    open(f"{OUT}/WebSplat.json", "w"), indent=1)
json.dump({"name": "DamageText", "components": [
    {"type": "TextRenderer", "text": "0", "fontSize": 4.5, "sortingOrder": 70},
    {"type": "TweenPosition", "duration": 0.7},
    {"type": "TweenScale", "duration": 0.35, "from": [0.6, 0.6, 1], "to": [1.2, 1.2, 1]},
    {"type": "TextShowDamage", "aliveTime": 0.8, "text": ".#TextRenderer", "positionTween": ".#TweenPosition",
     "scaleTween": ".#TweenScale"}]}, open(f"{OUT}/DamageText.json", "w"), indent=1)
blood_common = {"renderer": {"sprite": "creature/fx/blood_drop"}, "sortingOrder": 30}
json.dump({"name": "BloodExplosion", "components": [
    dict({"type": "ParticleSystem",
     "main": {"duration": 0.3, "looping": False, "playOnAwake": True, "startLifetime": {"min": 0.6, "max": 1.2},
              "startSpeed": {"min": 40, "max": 120}, "startSize": {"min": 1.2, "max": 2.6}, "startColor": "#c01818",
              "gravityModifier": 1, "simulationSpace": "World", "stopAction": "Destroy"},
     "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]},
     "shape": {"shapeType": "Arc", "radius": 2},
     "collision": {"enabled": True, "collidesWith": WORLD, "bounce": 0, "lifetimeLoss": 1}}, **blood_common),
    {"type": "BloodSpatterSurface", "spatter": ["@creature/BloodSplat", "@creature/BloodSplat2"], "bloodLayer": ["Blood"],
     "spatterSpacing": 3, "splatterSize": 1}]}, open(f"{OUT}/BloodExplosion.json", "w"), indent=1)
json.dump({"name": "BloodTear", "components": [
    dict({"type": "ParticleSystem",
     "main": {"duration": 0.2, "looping": False, "playOnAwake": False, "startLifetime": {"min": 0.4, "max": 0.8},
              "startSpeed": {"min": 30, "max": 80}, "startSize": {"min": 0.8, "max": 1.8}, "startColor": "#c01818",
              "gravityModifier": 1, "simulationSpace": "World", "stopAction": "Destroy"},
     "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]},
     "shape": {"shapeType": "Cone", "angle": 25, "radius": 0.5, "rotation": [0, 0, -90]},
     "collision": {"enabled": True, "collidesWith": WORLD, "bounce": 0, "lifetimeLoss": 1}}, **blood_common),
    {"type": "BloodSpatterSurface", "spatter": ["@creature/BloodSplat", "@creature/BloodSplat2"], "bloodLayer": ["Blood"],
     "spatterSpacing": 3, "splatterSize": 1}]}, open(f"{OUT}/BloodTear.json", "w"), indent=1)
for n, art_ in (("BloodSplat", "creature/fx/blood_splat"), ("BloodSplat2", "creature/fx/blood_splat2")):
    json.dump({"name": n, "layer": "Blood", "scale": [1, 1], "components": [
        {"type": "SpriteRenderer", "sprite": art_, "size": [4, 4], "sortingOrder": 24},
        {"type": "CircleCollider2D", "radius": 1.5, "isTrigger": True}]}, open(f"{OUT}/{n}.json", "w"), indent=1)
print("ok")
