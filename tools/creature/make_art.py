# Writes the creature's SVG art (five skins, bar, arrow, effects) into content/art/creature.
# python3 tools/creature/make_art.py
import os, math
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'art', 'creature')
PX=10
L=[8.0,9.0,6.5]; W=[2.6,2.0,1.5]
A=[8.0,7.0,3.5]; AW=[1.8,1.5,1.3]
SK = {
 # base, dark, light, accent, eye
 "robot": ("#9fb0c0", "#3b4654", "#dfe8f0", "#ff9a2e", "#4ff0ff"),
 "yellow": ("#f4c534", "#5a3a12", "#fff1a8", "#1d1d22", "#ff4a3a"),
 "red": ("#d63a2c", "#4a1010", "#ff9a80", "#1a1214", "#ffe04a"),
 "blue": ("#3a78d8", "#142a58", "#9cc8ff", "#f2f6ff", "#ffd23a"),
 "green": ("#46b556", "#14401c", "#b6f0a0", "#20301a", "#ff5ad0"),
}
def svg(w, h, body):
    W_, H_ = round(w*PX), round(h*PX)
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{W_}" height="{H_}" viewBox="0 0 {W_} {H_}">\n<defs>{GRAD}</defs>\n{body}\n</svg>\n'
GRAD=""
def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path,'w').write(text)

def grad(id_, c1, c2, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>'

def segment(skin, length, width, kind, tip=False):
    base, dark, light, acc, eye = SK[skin]
    w = length + width*0.6; h = width*1.7
    Wp, Hp = w*PX, h*PX
    r = width*PX*0.5
    x0 = width*0.3*PX  # joint centre
    cy = Hp/2
    global GRAD
    GRAD = grad("g", light, base) + grad("d", base, dark)
    parts = []
    out = 3
    if tip:
        # tapered tarsus with a hooked claw
        x1 = Wp - 4
        path = (f'M {x0:.1f} {cy-r:.1f} Q {Wp*0.55:.1f} {cy-r*0.9:.1f} {x1:.1f} {cy-1.5:.1f} '
                f'L {Wp-1:.1f} {cy+2.5:.1f} L {x1-3:.1f} {cy+1.5:.1f} Q {Wp*0.5:.1f} {cy+r*0.9:.1f} {x0:.1f} {cy+r:.1f} Z')
        parts.append(f'<path d="{path}" fill="url(#g)" stroke="{dark}" stroke-width="{out}" stroke-linejoin="round"/>')
    else:
        taper = 0.78
        x1 = Wp - r*taper - 2
        path = (f'M {x0:.1f} {cy-r:.1f} L {x1:.1f} {cy-r*taper:.1f} A {r*taper:.1f} {r*taper:.1f} 0 0 1 {x1:.1f} {cy+r*taper:.1f} '
                f'L {x0:.1f} {cy+r:.1f} A {r:.1f} {r:.1f} 0 0 1 {x0:.1f} {cy-r:.1f} Z')
        parts.append(f'<path d="{path}" fill="url(#g)" stroke="{dark}" stroke-width="{out}" stroke-linejoin="round"/>')
        # a highlight along the top
        parts.append(f'<path d="M {x0+r*0.6:.1f} {cy-r*0.45:.1f} L {x1-2:.1f} {cy-r*taper*0.45:.1f}" stroke="{light}" stroke-width="{max(2, r*0.35):.1f}" stroke-linecap="round" opacity="0.7"/>')
    # skin detail
    if skin == "robot":
        parts.append(f'<circle cx="{x0:.1f}" cy="{cy:.1f}" r="{r*0.55:.1f}" fill="{dark}"/><circle cx="{x0:.1f}" cy="{cy:.1f}" r="{r*0.25:.1f}" fill="{acc}"/>')
        if not tip:
            parts.append(f'<line x1="{Wp*0.55:.1f}" y1="{cy-r*0.8:.1f}" x2="{Wp*0.55:.1f}" y2="{cy+r*0.8:.1f}" stroke="{dark}" stroke-width="2"/>')
    else:
        parts.append(f'<circle cx="{x0:.1f}" cy="{cy:.1f}" r="{r*0.6:.1f}" fill="{dark}" opacity="0.85"/>')
        if not tip:
            for k in (0.42, 0.62):
                parts.append(f'<path d="M {Wp*k:.1f} {cy-r*0.85:.1f} Q {Wp*k+4:.1f} {cy:.1f} {Wp*k:.1f} {cy+r*0.85:.1f}" stroke="{acc}" stroke-width="{max(2.5, r*0.3):.1f}" fill="none" opacity="0.8"/>')
        # bristles
        for k in (0.3, 0.5, 0.7):
            bx = Wp*k
            parts.append(f'<line x1="{bx:.1f}" y1="{cy-r*0.8:.1f}" x2="{bx+4:.1f}" y2="{cy-r*0.8-4:.1f}" stroke="{dark}" stroke-width="1.6" stroke-linecap="round"/>')
    return svg(w, h, "\n".join(parts))

def abdomen(skin):
    base, dark, light, acc, eye = SK[skin]
    global GRAD
    w, h = 11, 9
    Wp, Hp = w*PX, h*PX
    GRAD = grad("g", light, base) + grad("d", base, dark) + \
        f'<linearGradient id="r" x1="0" y1="0" x2="0" y2="1"><stop offset="0.1" stop-color="{light}"/><stop offset="1" stop-color="{base}"/></linearGradient>'
    p = [f'<path d="M 104 46 C 104 18 72 5 48 7 C 20 9 3 28 4 50 C 5 70 24 86 54 84 C 80 82 104 70 104 46 Z" fill="url(#r)" stroke="{dark}" stroke-width="4"/>']
    p.append(f'<path d="M 8 58 C 20 80 80 84 102 56 C 96 74 76 82 54 83 C 30 84 14 74 8 58 Z" fill="{dark}" opacity="0.55"/>')
    p.append(f'<path d="M 6 52 L 1 56 L 7 58 Z" fill="{dark}"/>')  # spinnerets
    if skin == "robot":
        p.append(f'<path d="M 20 46 C 30 30 70 24 94 40" stroke="{dark}" stroke-width="2.5" fill="none"/>')
        p.append(f'<path d="M 18 62 C 36 72 76 72 96 56" stroke="{dark}" stroke-width="2.5" fill="none"/>')
        for x, y in ((30, 40), (58, 30), (84, 40), (40, 66), (72, 66)):
            p.append(f'<circle cx="{x}" cy="{y}" r="3" fill="{dark}"/><circle cx="{x}" cy="{y}" r="1.4" fill="{light}"/>')
        p.append(f'<rect x="46" y="44" width="22" height="10" rx="3" fill="{dark}"/><rect x="49" y="47" width="16" height="4" rx="2" fill="{acc}"/>')
    elif skin == "yellow":
        for k, x in enumerate((26, 44, 62, 80)):
            p.append(f'<path d="M {x} {12+abs(k-1.5)*4} C {x+8} 40 {x+8} 56 {x} {82-abs(k-1.5)*4}" stroke="{acc}" stroke-width="7" fill="none" stroke-linecap="round"/>')
    elif skin == "red":
        p.append(f'<path d="M 40 30 L 66 30 L 56 46 L 66 62 L 40 62 L 50 46 Z" fill="{acc}" opacity="0.9"/>')
        p.append(f'<circle cx="24" cy="46" r="6" fill="{acc}" opacity="0.8"/><circle cx="84" cy="40" r="5" fill="{acc}" opacity="0.8"/>')
    elif skin == "blue":
        for x, y, r in ((30, 36, 7), (54, 28, 6), (78, 38, 7), (40, 60, 6), (66, 62, 7)):
            p.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{acc}" opacity="0.85"/><circle cx="{x}" cy="{y}" r="{r*0.45:.1f}" fill="{dark}"/>')
    else:
        p.append(f'<path d="M 14 46 C 30 36 46 56 60 44 C 74 32 86 52 100 42" stroke="{acc}" stroke-width="6" fill="none" stroke-linecap="round"/>')
        p.append(f'<path d="M 22 64 C 36 56 52 72 66 62 C 78 54 88 66 96 58" stroke="{acc}" stroke-width="5" fill="none" stroke-linecap="round"/>')
    return svg(w, h, "\n".join(p))

def thorax(skin):
    base, dark, light, acc, eye = SK[skin]
    global GRAD
    w, h = 8.5, 6.5
    GRAD = f'<linearGradient id="r" x1="0" y1="0" x2="0" y2="1"><stop offset="0.1" stop-color="{light}"/><stop offset="1" stop-color="{base}"/></linearGradient>'
    p = [f'<ellipse cx="42" cy="34" rx="39" ry="28" fill="url(#r)" stroke="{dark}" stroke-width="4"/>',
         f'<path d="M 6 40 C 20 62 64 62 78 40 C 70 58 54 61 42 61 C 28 61 12 56 6 40 Z" fill="{dark}" opacity="0.5"/>',
         f'<path d="M 18 30 C 30 20 56 20 68 30" stroke="{dark}" stroke-width="2.2" fill="none" opacity="0.7"/>']
    if skin == "robot":
        p.append(f'<rect x="30" y="36" width="24" height="8" rx="3" fill="{dark}"/><circle cx="36" cy="40" r="2" fill="{acc}"/><circle cx="48" cy="40" r="2" fill="{acc}"/>')
    else:
        p.append(f'<path d="M 42 14 L 48 34 L 42 50 L 36 34 Z" fill="{acc}" opacity="0.75"/>')
    return svg(w, h, "\n".join(p))

def shine(skin):
    global GRAD
    GRAD = '<linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
    return svg(8.5, 5.5, '<ellipse cx="42" cy="24" rx="36" ry="18" fill="url(#w)"/>')

def head(skin):
    base, dark, light, acc, eye = SK[skin]
    global GRAD
    GRAD = f'<linearGradient id="r" x1="0" y1="0" x2="0" y2="1"><stop offset="0.1" stop-color="{light}"/><stop offset="1" stop-color="{base}"/></linearGradient>' + \
        f'<linearGradient id="e" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{eye}"/><stop offset="1" stop-color="#0c0c12"/></linearGradient>'
    p = [f'<path d="M 44 58 L 52 48 L 58 54 Z" fill="{dark}"/>',  # fang
         f'<path d="M 34 58 L 40 46 L 46 52 Z" fill="{dark}"/>',
         f'<ellipse cx="32" cy="30" rx="29" ry="26" fill="url(#r)" stroke="{dark}" stroke-width="4"/>']
    # eyes: two big, four small, towards the front (right)
    p.append(f'<circle cx="40" cy="24" r="8.5" fill="url(#e)" stroke="{dark}" stroke-width="1.5"/>')
    p.append(f'<circle cx="52" cy="28" r="6.5" fill="url(#e)" stroke="{dark}" stroke-width="1.5"/>')
    for x, y, r in ((30, 16, 3.4), (46, 13, 3.2), (56, 18, 2.8), (26, 26, 2.6)):
        p.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#e)"/>')
    p.append(f'<circle cx="37" cy="21" r="2.4" fill="#ffffff"/><circle cx="50" cy="26" r="1.8" fill="#ffffff"/>')
    if skin == "robot":
        p.append(f'<path d="M 8 30 L 2 22" stroke="{dark}" stroke-width="2.5"/><circle cx="2" cy="21" r="2.5" fill="{acc}"/>')
    return svg(6.5, 6, "\n".join(p))

for skin in SK:
    d = f"{ROOT}/{skin}"
    write(f"{d}/body.svg", abdomen(skin))
    write(f"{d}/body2.svg", thorax(skin))
    write(f"{d}/body3.svg", shine(skin))
    write(f"{d}/head.svg", head(skin))
    for i in range(3):
        write(f"{d}/hand{i+1}.svg", segment(skin, A[i], AW[i], "arm", tip=(i == 2)))
        for leg in (1, 2, 3):
            write(f"{d}/leg{leg}{i+1}.svg", segment(skin, L[i], W[i], "leg", tip=(i == 2)))

# UI and effects
GRAD = ""
write(f"{ROOT}/ui/healthbar_frame.svg", svg(13.6, 3.0, '<rect x="2" y="2" width="132" height="26" rx="9" fill="#14161c" fill-opacity="0.85" stroke="#f4f6fa" stroke-width="3"/>'))
write(f"{ROOT}/ui/healthbar_fill.svg", svg(12, 1.6, '<rect width="120" height="16" rx="5" fill="#ffffff"/><rect x="3" y="2" width="114" height="4" rx="2" fill="#ffffff" opacity="0.55"/>'))
write(f"{ROOT}/ui/arrow.svg", svg(5, 5, '<path d="M 6 8 L 46 25 L 6 42 L 16 25 Z" fill="#ffffff" stroke="#14161c" stroke-width="3" stroke-linejoin="round"/>'))
# The player's marker: a gold chevron pointing down at the creature, a colour no computer
# creature wears.
write(f"{ROOT}/ui/marker.svg", svg(7, 6, '<path d="M 5 6 L 35 22 L 65 6 L 35 55 Z" fill="#ffc81e" stroke="#14161c" stroke-width="4" stroke-linejoin="round"/><path d="M 14 11 L 35 22 L 30 31 Z" fill="#fff3b0" opacity="0.8"/>'))
write(f"{ROOT}/fx/star.svg", svg(2, 2, '<path d="M10 0 L12.5 7 L20 7.5 L14 12 L16 20 L10 15.5 L4 20 L6 12 L0 7.5 L7.5 7 Z" fill="#ffffff"/>'))
GRAD = '<radialGradient id="s" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#ffffff" stop-opacity="0"/><stop offset="0.92" stop-color="#ffffff" stop-opacity="0.8"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
write(f"{ROOT}/fx/shield.svg", svg(10, 10, '<circle cx="50" cy="50" r="49" fill="url(#s)"/>'))
GRAD = ""
write(f"{ROOT}/fx/frost.svg", svg(2, 2, '<g stroke="#ffffff" stroke-width="2.2" stroke-linecap="round"><line x1="10" y1="1" x2="10" y2="19"/><line x1="2" y1="5.5" x2="18" y2="14.5"/><line x1="2" y1="14.5" x2="18" y2="5.5"/></g>'))
write(f"{ROOT}/fx/plus.svg", svg(2, 2, '<path d="M7 1 H13 V7 H19 V13 H13 V19 H7 V13 H1 V7 H7 Z" fill="#ffffff"/>'))
web = ['<g fill="none" stroke="#ffffff" stroke-linecap="round">']
cx = cy = 35
for k in range(8):
    a = k * math.pi / 4 + 0.2
    web.append(f'<line x1="{cx}" y1="{cy}" x2="{cx+33*math.cos(a):.1f}" y2="{cy+33*math.sin(a):.1f}" stroke-width="2.2"/>')
for rr in (9, 17, 26):
    pts = " ".join(f"{cx+rr*math.cos(k*math.pi/4+0.2):.1f},{cy+rr*math.sin(k*math.pi/4+0.2):.1f}" for k in range(8))
    web.append(f'<polygon points="{pts}" stroke-width="1.6" opacity="0.85"/>')
web.append('</g><circle cx="35" cy="35" r="4" fill="#ffffff"/>')
write(f"{ROOT}/fx/web_splat.svg", svg(7, 7, "\n".join(web)))
GRAD = '<radialGradient id="b" cx="0.4" cy="0.35" r="0.6"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#d0d0d0"/></radialGradient>'
write(f"{ROOT}/fx/blood_drop.svg", svg(2, 2, '<circle cx="10" cy="10" r="9" fill="url(#b)"/>'))
GRAD = ""
write(f"{ROOT}/fx/blood_splat.svg", svg(4, 4, '<path d="M20 4 C26 4 27 10 31 11 C37 12 37 19 33 22 C30 25 35 31 29 34 C24 37 21 32 17 34 C11 37 6 32 8 27 C9 23 3 21 4 16 C5 10 12 11 14 8 C16 5 17 4 20 4 Z" fill="#ffffff" opacity="0.92"/><circle cx="36" cy="6" r="2.2" fill="#ffffff"/><circle cx="5" cy="34" r="1.8" fill="#ffffff"/>'))
write(f"{ROOT}/fx/blood_splat2.svg", svg(4, 4, '<path d="M18 6 C24 2 30 8 28 14 C34 14 38 20 33 25 C30 28 32 34 25 34 C20 34 19 38 14 35 C8 32 4 27 7 22 C3 18 5 10 11 11 C13 8 15 7 18 6 Z" fill="#ffffff" opacity="0.92"/><circle cx="35" cy="33" r="2" fill="#ffffff"/>'))
print("art ok")
