# The computer creature's brain for the creature template: the brain and its movement
# planner on the "Brain" child, one fighting helper per weapon type below it, and the
# aimer on the root. make_template.py calls add_brain(root) before writing the template.

WORLD = ["World", "DynamicWorld", "DynamicWorldLegCollider"]
PRESS, TRIGGER, ONE_TIME = 0, 1, 2

# weapon type: (name, helper, attack type, jump before an attack, web swing after it)
HELPERS = {
    0:    ("RailVolver",    "SpiderFightingHelper", TRIGGER,  True,  True),
    2:    ("ParticleBlade", "ParticleBladeHelper",  PRESS,    False, False),
    4:    ("Uzi",           "SpiderFightingHelper", PRESS,    True,  False),
    6:    ("Shotgun",       "SpiderFightingHelper", TRIGGER,  True,  False),
    8:    ("Ak",            "SpiderFightingHelper", PRESS,    True,  True),
    10:   ("M16A6",         "SpiderFightingHelper", PRESS,    True,  False),
    12:   ("ParticleBlade2Dir", "ParticleBlade2Helper", PRESS, False, False),
    14:   ("Sniper",        "SpiderFightingHelper", ONE_TIME, False, False),
    15:   ("ElectricGun",   "SpiderFightingHelper", PRESS,    False, False),
    16:   ("TwoMuzzle",     "SpiderFightingHelper", TRIGGER,  True,  False),
    18:   ("FlameGun",      "SpiderFightingHelper", PRESS,    False, False),
    20:   ("GatlingGun",    "SpiderFightingHelper", PRESS,    False, False),
    22:   ("Rocket",        "SpiderFightingHelper", ONE_TIME, True,  True),
    24:   ("XGun",          "SpiderFightingHelper", TRIGGER,  True,  False),
    26:   ("LaserCannon",   "SpiderFightingHelper", PRESS,    False, False),
    101:  ("Grenade",       "GrenadeHelper",        ONE_TIME, False, False),
    102:  ("Mine",          "MineHelper",           ONE_TIME, False, False),
    201:  ("BubbleGun",     "SpiderFightingHelper", PRESS,    True,  False),
    202:  ("WaterSprayGun", "SpiderFightingHelper", PRESS,    False, False),
    1000: ("Mauser",        "SpiderFightingHelper", TRIGGER,  True,  True),
}


def helper(type_id):
    name, kind, attack, jump, web = HELPERS[type_id]
    return {"name": f"Fight{name}", "active": False, "components": [
        {"type": kind, "weaponType": type_id, "attackType": attack, "canJumpShot": jump, "canWebMakerShot": web,
         "worldLayerMask": WORLD}]}


def add_brain(root):
    brain = next(c for c in root["children"] if c["name"] == "Brain")
    brain["components"] = [
        {"type": "SpiderBrain", "checkWeaponLayerMask": WORLD + ["Pickup"]},
        {"type": "SpiderMoveHelper", "worldLayerMask": WORLD},
    ]
    brain["children"] = [helper(t) for t in HELPERS]
    root["components"].append({"type": "AimHelper", "mainRigid": "Body#Rigidbody2D"})
