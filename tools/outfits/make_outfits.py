# Writes the outfit catalogue (content/outfits/OutfitData.json) and the art of every
# outfit (content/art/outfits/). Run it after changing the table below, then run
# tools/creature/make_template.py, which hangs one piece per outfit on the creature:
#   python3 tools/outfits/make_outfits.py && python3 tools/creature/make_template.py
#
# Ids 0 to 7 of every slot are the same level band for the computer creatures (they wear
# one id in all four slots from level 40 on), so each slot holds all of them. Id 100 is
# the starter outfit every player owns.
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
ART = os.path.join(ROOT, 'art', 'outfits')
os.makedirs(ART, exist_ok=True)
os.makedirs(os.path.join(ROOT, 'outfits'), exist_ok=True)

INK = "#2b2f3a"

def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + (f'<defs>{defs}</defs>\n' if defs else '') + body + '\n</svg>\n')

def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')

# ---- hats: 90 x 64, the brim's underside at y 56 sits on the head -----------------------
def hat(style, a, b, trim):
    d = grad("h", a, b)
    s = 'stroke="%s" stroke-width="3" stroke-linejoin="round"' % INK
    if style == "cap":
        body = (f'<path d="M 16 54 C 16 26 70 22 72 50 L 72 56 L 16 56 Z" fill="url(#h)" {s}/>'
                f'<path d="M 66 50 L 88 53 C 88 57 70 58 64 57 Z" fill="{trim}" {s}/>'
                f'<circle cx="44" cy="26" r="4" fill="{trim}" {s}/>')
    elif style == "bucket":
        body = (f'<path d="M 20 56 L 26 16 L 64 16 L 70 56 Z" fill="url(#h)" {s}/>'
                f'<path d="M 24 30 L 66 30" stroke="{trim}" stroke-width="3"/>'
                f'<path d="M 24 44 L 68 44" stroke="{trim}" stroke-width="3"/>'
                f'<path d="M 26 16 C 30 4 60 4 64 16" fill="none" stroke="{INK}" stroke-width="2.5"/>')
    elif style == "beanie":
        body = (f'<path d="M 16 56 C 12 14 78 14 74 56 Z" fill="url(#h)" {s}/>'
                f'<rect x="13" y="44" width="64" height="13" rx="5" fill="{trim}" {s}/>'
                f'<circle cx="45" cy="12" r="8" fill="{trim}" {s}/>')
    elif style == "bowler":
        body = (f'<path d="M 6 56 C 10 48 80 48 84 56 C 70 60 20 60 6 56 Z" fill="url(#h)" {s}/>'
                f'<path d="M 22 52 C 18 16 72 16 68 52 Z" fill="url(#h)" {s}/>'
                f'<path d="M 22 46 L 68 46" stroke="{trim}" stroke-width="5"/>')
    elif style == "tophat":
        body = (f'<path d="M 6 56 C 20 50 70 50 84 56 C 70 61 20 61 6 56 Z" fill="url(#h)" {s}/>'
                f'<path d="M 24 53 L 22 6 L 68 6 L 66 53 Z" fill="url(#h)" {s}/>'
                f'<rect x="23" y="40" width="44" height="8" fill="{trim}"/>')
    elif style == "crown":
        body = (f'<path d="M 14 56 L 10 18 L 28 34 L 45 8 L 62 34 L 80 18 L 76 56 Z" fill="url(#h)" {s}/>'
                f'<circle cx="45" cy="44" r="5" fill="{trim}" {s}/><circle cx="26" cy="46" r="3.5" fill="#5ad1ff"/>'
                f'<circle cx="64" cy="46" r="3.5" fill="#5ad1ff"/>')
    elif style == "viking":
        body = (f'<path d="M 18 56 C 14 20 76 20 72 56 Z" fill="url(#h)" {s}/>'
                f'<path d="M 20 40 C 6 36 2 20 8 8 C 12 22 18 28 26 30 Z" fill="{trim}" {s}/>'
                f'<path d="M 70 40 C 84 36 88 20 82 8 C 78 22 72 28 64 30 Z" fill="{trim}" {s}/>'
                f'<path d="M 16 50 L 74 50" stroke="{INK}" stroke-width="5"/>')
    elif style == "wizard":
        body = (f'<path d="M 4 56 C 20 50 70 50 86 56 C 70 61 20 61 4 56 Z" fill="url(#h)" {s}/>'
                f'<path d="M 22 53 C 30 36 40 14 66 2 C 58 20 62 38 68 53 Z" fill="url(#h)" {s}/>'
                f'<path d="M 40 32 l 3 6 l 6 1 l -5 4 l 1 6 l -5 -3 l -5 3 l 1 -6 l -5 -4 l 6 -1 Z" fill="{trim}"/>')
    elif style == "halo":
        body = (f'<ellipse cx="45" cy="10" rx="26" ry="7" fill="none" stroke="{trim}" stroke-width="5"/>'
                f'<path d="M 16 56 C 12 22 78 22 74 56 Z" fill="url(#h)" {s}/>'
                f'<path d="M 45 24 L 45 56" stroke="{trim}" stroke-width="4"/>')
    return svg(90, 64, body, d)

# ---- coats: over the abdomen (110 x 90, its outline) ------------------------------------
# The game's SVG reader has no clipping, so every mark is kept inside the shell by hand.
SHELL = "M 104 46 C 104 18 72 5 48 7 C 20 9 3 28 4 50 C 5 70 24 86 54 84 C 80 82 104 70 104 46 Z"
CX, CY, RX, RY = 54, 46, 46, 35
def inside(x, y):
    dx, dy = (x - CX) / RX, (y - CY) / RY
    r = (dx * dx + dy * dy) ** 0.5
    if r <= 1: return (round(x, 1), round(y, 1))
    return (round(CX + (x - CX) / r, 1), round(CY + (y - CY) / r, 1))
def poly(points, fill, extra=""):
    pts = " ".join(f"{x},{y}" for x, y in (inside(*p) for p in points))
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>'
def line(x1, y1, x2, y2, colour, width):
    (a, b), (c, d) = inside(x1, y1), inside(x2, y2)
    return f'<path d="M {a} {b} L {c} {d}" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'
def band(y0, y1, fill):
    # the part of the shell between two heights
    import math
    top, bottom = [], []
    for k in range(0, 21):
        x = CX - RX + 2 * RX * k / 20
        top.append(inside(x, y0)); bottom.append(inside(x, y1))
    pts = top + bottom[::-1]
    return poly(pts, fill)
def star(x, y, r, fill):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return poly(pts, fill)
def coat(style, a, b, trim):
    d = grad("c", a, b)
    inner = ""
    if style == "vest":
        inner = line(44, 0, 56, 95, trim, 6) + f'<circle cx="50" cy="34" r="3" fill="{INK}"/><circle cx="53" cy="56" r="3" fill="{INK}"/>'
    elif style == "patched":
        inner = (f'<rect x="22" y="28" width="22" height="18" fill="{trim}" stroke="{INK}" stroke-width="2" stroke-dasharray="4 3"/>'
                 f'<rect x="62" y="50" width="20" height="16" fill="#d8b46a" stroke="{INK}" stroke-width="2" stroke-dasharray="4 3"/>')
    elif style == "striped":
        inner = "".join(band(y, y + 8, trim) for y in (16, 34, 52, 70))
    elif style == "leather":
        inner = (line(58, 0, 52, 95, INK, 3) + line(30, 22, 48, 40, trim, 4) + line(48, 40, 30, 58, trim, 4)
                 + line(0, 68, 110, 68, trim, 3))
    elif style == "tux":
        inner = (poly([(48, 0), (62, 0), (58, 95), (52, 95)], "#f4f4f4")
                 + f'<path d="M 48 18 L 42 26 L 48 30 L 60 18 L 66 26 L 60 30 Z" fill="{trim}"/>')
    elif style == "mantle":
        inner = (band(62, 95, "#f5f1e6")
                 + "".join(f'<circle cx="{x}" cy="{72 + (x % 3)}" r="2.2" fill="{INK}"/>' for x in range(24, 90, 12))
                 + f'<circle cx="54" cy="36" r="7" fill="{trim}" stroke="{INK}" stroke-width="2"/>')
    elif style == "plate":
        inner = "".join(line(0, y, 110, y - 3, INK, 3) for y in (28, 48, 68)) + "".join(
            f'<circle cx="{x}" cy="{y}" r="2.5" fill="{trim}"/>' for x, y in ((24, 38), (54, 40), (84, 36), (30, 58), (78, 58)))
    elif style == "starry":
        inner = "".join(star(x, y, 6, trim) for x, y in ((28, 28), (60, 20), (84, 42), (42, 52), (70, 64), (24, 60)))
    elif style == "ember":
        flame = [(4, 90), (14, 56), (24, 70), (34, 40), (46, 64), (58, 30), (68, 56), (80, 36), (90, 60), (102, 44), (110, 90)]
        core = [(20, 90), (30, 66), (40, 76), (52, 58), (62, 74), (74, 58), (86, 70), (92, 90)]
        inner = poly(flame, trim, 'opacity="0.9"') + poly(core, "#ffd34a")
    body = (f'<path d="{SHELL}" fill="url(#c)"/>{inner}'
            f'<path d="{SHELL}" fill="none" stroke="{INK}" stroke-width="4"/>')
    return svg(110, 90, body, d)

# ---- gloves: 40 x 40, the wrist on the left, the hand at the segment's tip --------------
def glove(style, a, b, trim):
    d = grad("g", a, b)
    s = 'stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % INK
    cuff = f'<rect x="2" y="12" width="10" height="16" rx="3" fill="{trim}" {s}/>'
    if style == "mitt":
        body = f'<path d="M 10 10 C 26 4 38 12 38 20 C 38 28 26 36 10 30 Z" fill="url(#g)" {s}/>' + cuff
    elif style == "boxing":
        body = (f'<circle cx="24" cy="20" r="14" fill="url(#g)" {s}/>'
                f'<path d="M 22 9 C 30 12 30 20 24 22" fill="none" stroke="{INK}" stroke-width="2"/>' + cuff)
    elif style == "wrap":
        body = (f'<path d="M 6 12 L 34 10 C 40 14 40 26 34 30 L 6 28 Z" fill="url(#g)" {s}/>'
                + "".join(f'<path d="M {x} 10 L {x + 6} 30" stroke="{trim}" stroke-width="2"/>' for x in (10, 17, 24)))
    elif style == "fingered":
        body = (f'<path d="M 10 11 L 28 10 L 38 13 L 28 16 L 38 19 L 28 22 L 38 25 L 28 28 L 10 29 Z" fill="url(#g)" {s}/>' + cuff)
    elif style == "gauntlet":
        body = (f'<path d="M 2 8 L 16 12 L 34 10 C 40 16 40 24 34 30 L 16 28 L 2 32 Z" fill="url(#g)" {s}/>'
                f'<circle cx="24" cy="20" r="4" fill="{trim}" {s}/>')
    elif style == "spiked":
        body = (f'<path d="M 10 10 C 26 4 36 12 36 20 C 36 28 26 36 10 30 Z" fill="url(#g)" {s}/>'
                + "".join(f'<path d="M 32 {y} L 40 {y + 2} L 32 {y + 4} Z" fill="{trim}" {s}/>' for y in (11, 18, 25)) + cuff)
    return svg(40, 40, body, d)

# ---- shoes: 50 x 36, the leg comes in from the left, the sole is at the right ------------
def shoe(style, a, b, trim):
    d = grad("s", a, b)
    s = 'stroke="%s" stroke-width="2.5" stroke-linejoin="round"' % INK
    if style == "sneaker":
        body = (f'<path d="M 4 8 L 30 6 C 44 6 48 12 48 18 C 48 24 44 30 30 30 L 4 28 Z" fill="url(#s)" {s}/>'
                f'<path d="M 44 6 L 48 6 L 48 30 L 44 30 Z" fill="#f4f4f4" {s}/>'
                f'<path d="M 14 12 L 22 24 M 22 12 L 30 24" stroke="{trim}" stroke-width="2.5"/>')
    elif style == "boot":
        body = (f'<path d="M 2 6 L 34 6 C 44 6 48 12 48 18 C 48 24 44 30 34 30 L 2 30 Z" fill="url(#s)" {s}/>'
                f'<path d="M 44 5 L 49 5 L 49 31 L 44 31 Z" fill="{INK}"/>'
                f'<path d="M 8 6 L 8 30" stroke="{trim}" stroke-width="4"/>')
    elif style == "sandal":
        body = (f'<path d="M 44 4 L 49 4 L 49 32 L 44 32 Z" fill="url(#s)" {s}/>'
                f'<path d="M 20 10 L 44 8 M 20 26 L 44 28 M 30 9 L 30 27" stroke="{trim}" stroke-width="4"/>')
    elif style == "skate":
        body = (f'<path d="M 4 8 L 30 6 C 40 6 42 12 42 18 C 42 24 40 30 30 30 L 4 28 Z" fill="url(#s)" {s}/>'
                f'<path d="M 42 4 L 45 4 L 45 32 L 42 32 Z" fill="{INK}"/>'
                f'<circle cx="47" cy="9" r="3" fill="{trim}" {s}/><circle cx="47" cy="27" r="3" fill="{trim}" {s}/>')
    elif style == "cowboy":
        body = (f'<path d="M 2 4 L 30 8 C 44 8 48 14 48 18 C 48 22 44 28 30 28 L 2 32 Z" fill="url(#s)" {s}/>'
                f'<path d="M 12 10 C 18 14 18 22 12 26" fill="none" stroke="{trim}" stroke-width="2.5"/>'
                f'<path d="M 44 8 L 49 8 L 49 28 L 44 28 Z" fill="{INK}"/>')
    elif style == "greave":
        body = (f'<path d="M 2 5 L 36 7 C 46 8 48 13 48 18 C 48 23 46 28 36 29 L 2 31 Z" fill="url(#s)" {s}/>'
                + "".join(f'<path d="M {x} 7 L {x} 29" stroke="{INK}" stroke-width="2"/>' for x in (14, 26, 38))
                + f'<circle cx="20" cy="18" r="3" fill="{trim}"/>')
    return svg(50, 36, body, d)

# slot: (style, top colour, bottom colour, trim), name, price (type, value), bonuses (health, move, damage), origin
HATS = [
    (100, ("cap", "#4f7fd8", "#2c4f96", "#f2c230"), "Scout Cap", ("Coin", 0), (2, 0, 0), "Included"),
    (0, ("bucket", "#c9d2da", "#7d8a96", "#5c6670"), "Tin Bucket", ("Coin", 600), (5, 0, 0), "Shop"),
    (1, ("beanie", "#e0412e", "#9c2415", "#f4f4f4"), "Bobble Beanie", ("Coin", 900), (0, 3, 0), "Shop"),
    (2, ("bowler", "#4a3b32", "#221a15", "#9c2415"), "Bowler", ("Coin", 1500), (2, 0, 3), "Shop"),
    (3, ("tophat", "#3a3a48", "#15151d", "#c0392b"), "Top Hat", ("Coin", 2500), (4, 2, 3), "Shop"),
    (4, ("crown", "#ffd95a", "#d49b1a", "#e0412e"), "Crown", ("Gem", 60), (6, 0, 5), "Shop"),
    (5, ("viking", "#a9b3bd", "#5f6a75", "#f3ead2"), "Horned Helm", ("Gem", 90), (10, 0, 2), "Shop"),
    (6, ("wizard", "#6b4fd8", "#33208c", "#ffd95a"), "Star Hat", ("Coin", 0), (4, 4, 6), "BattlePass"),
    (7, ("halo", "#f4f4f4", "#b8c2cc", "#ffd95a"), "Halo Helm", ("Coin", 0), (8, 2, 6), "BattlePass"),
]
COATS = [
    (100, ("vest", "#7fa35a", "#4b6a2e", "#d8c27a"), "Canvas Vest", ("Coin", 0), (2, 0, 0), "Included"),
    (0, ("patched", "#8a7a64", "#574a38", "#6a8cc8"), "Patched Jacket", ("Coin", 700), (5, 0, 0), "Shop"),
    (1, ("striped", "#f4f4f4", "#c8ccd2", "#3d7be0"), "Striped Jumper", ("Coin", 1100), (3, 3, 0), "Shop"),
    (2, ("leather", "#7a4a2a", "#43260f", "#c8a060"), "Leather Coat", ("Coin", 1800), (6, 0, 2), "Shop"),
    (3, ("tux", "#2b2b36", "#111118", "#c0392b"), "Dinner Jacket", ("Coin", 3000), (4, 2, 4), "Shop"),
    (4, ("mantle", "#b3262f", "#6d1018", "#ffd95a"), "Royal Mantle", ("Gem", 70), (8, 0, 4), "Shop"),
    (5, ("plate", "#b4bec8", "#69747f", "#ffd95a"), "Plate Shell", ("Gem", 110), (12, 0, 2), "Shop"),
    (6, ("starry", "#2a2f6e", "#121540", "#ffd95a"), "Night Cloak", ("Coin", 0), (6, 4, 5), "BattlePass"),
    (7, ("ember", "#4a1d10", "#1f0a05", "#ff6a2a"), "Ember Shell", ("Coin", 0), (8, 2, 7), "BattlePass"),
]
GLOVES = [
    (100, ("mitt", "#d8b46a", "#9a7a3a", "#7a5a2a"), "Work Gloves", ("Coin", 0), (0, 0, 1), "Included"),
    (0, ("mitt", "#f2d23a", "#c0a010", "#3d7be0"), "Rubber Mitts", ("Coin", 500), (2, 0, 1), "Shop"),
    (1, ("boxing", "#e0412e", "#9c2415", "#f4f4f4"), "Boxing Gloves", ("Coin", 1000), (0, 0, 4), "Shop"),
    (2, ("wrap", "#f3ead2", "#c8bfa6", "#b3262f"), "Hand Wraps", ("Coin", 1400), (0, 3, 2), "Shop"),
    (3, ("fingered", "#5a3a22", "#2e1c0e", "#c8a060"), "Driving Gloves", ("Coin", 2200), (2, 2, 3), "Shop"),
    (4, ("gauntlet", "#ffd95a", "#d49b1a", "#e0412e"), "Gold Gauntlets", ("Gem", 50), (4, 0, 5), "Shop"),
    (5, ("spiked", "#3a3a48", "#15151d", "#c9d2da"), "Spiked Knuckles", ("Gem", 80), (0, 0, 7), "Shop"),
    (6, ("mitt", "#bfefff", "#5ab8e0", "#f4f4f4"), "Frost Mitts", ("Coin", 0), (3, 3, 5), "BattlePass"),
    (7, ("spiked", "#ff6a2a", "#a02a08", "#ffd34a"), "Ember Claws", ("Coin", 0), (2, 2, 8), "BattlePass"),
]
SHOES = [
    (100, ("sneaker", "#3d7be0", "#1f4a9a", "#f4f4f4"), "Sneakers", ("Coin", 0), (0, 1, 0), "Included"),
    (0, ("boot", "#f2d23a", "#b89a10", "#3a3a48"), "Rain Boots", ("Coin", 500), (2, 1, 0), "Shop"),
    (1, ("sandal", "#c8a060", "#8a6a30", "#7a4a2a"), "Sandals", ("Coin", 800), (0, 4, 0), "Shop"),
    (2, ("skate", "#e0412e", "#9c2415", "#ffd95a"), "Roller Skates", ("Coin", 1600), (0, 6, 0), "Shop"),
    (3, ("cowboy", "#8a5a32", "#4a2a10", "#f3ead2"), "Cowboy Boots", ("Coin", 2400), (3, 3, 2), "Shop"),
    (4, ("boot", "#ffd95a", "#d49b1a", "#e0412e"), "Gold Boots", ("Gem", 50), (4, 3, 2), "Shop"),
    (5, ("greave", "#b4bec8", "#69747f", "#e0412e"), "Iron Greaves", ("Gem", 90), (8, 0, 2), "Shop"),
    (6, ("boot", "#bfefff", "#5ab8e0", "#f4f4f4"), "Frost Boots", ("Coin", 0), (3, 5, 3), "BattlePass"),
    (7, ("greave", "#ff6a2a", "#a02a08", "#ffd34a"), "Ember Greaves", ("Coin", 0), (5, 4, 5), "BattlePass"),
]
SLOTS = [("Hat", "hats", "hat", hat, HATS, "No hat"), ("Coat", "coats", "coat", coat, COATS, "No coat"),
         ("Gloves", "gloves", "gloves", glove, GLOVES, "No gloves"), ("Shoes", "shoes", "shoes", shoe, SHOES, "No shoes")]

catalogue = {"type": "OutfitData",
             "_comment": "written by tools/outfits/make_outfits.py; ids 0..7 are the computer creatures' bands",
             "idIncluded": 100}
for type_, key, prefix, draw, rows, none_name in SLOTS:
    entries = [{"name": none_name, "id": -1, "type": type_, "Origin": "Included"}]
    for oid, look, name, price, bonus, origin in rows:
        sprite = f"outfits/{prefix}_{oid}"
        with open(os.path.join(ART, f"{prefix}_{oid}.svg"), "w") as f:
            f.write(draw(*look))
        entries.append({"name": name, "id": oid, "currencyEquipment": {"type": price[0], "value": price[1]},
                        "type": type_, "healthIncreasePercent": bonus[0], "moveSpeedIncreasePercent": bonus[1],
                        "damageIncreasePercent": bonus[2], "equipmentSprite": sprite, "Origin": origin})
    catalogue[key] = entries
with open(os.path.join(ROOT, 'outfits', 'OutfitData.json'), "w") as f:
    json.dump(catalogue, f, indent=1)
    f.write("\n")
print("ok")
