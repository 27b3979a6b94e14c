# Writes the level scenes of the three mission families (all but Level1, the first flight)
# into a content folder, and lists them in its scenes.json:
#
#     python3 tools/level_layout/layout.py [CONTENT]        (default: the game's content/)
#
# Each level's layout comes from a random generator seeded by the scene's name and its
# variant in variants.json (pick.py finds, per level, the first variant the built-in pilot
# wins on every check). Environment: ONLY=<scene> writes that level alone; VARIANTS=<json>
# replaces variants.json; TERRAIN=0 puts every level on Level1's terrain; FIGHTER= leaves
# the enemy fighters out.
import json, math, random, sys, os
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from compact import compact
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'content')
KINDS = {'tank': 'target_tank', 'truck': 'target_truck', 'radar': 'target_radar',
         'aa': 'target_aa_gun', 'bunker': 'target_bunker', 'depot': 'target_fuel_depot'}
TERRAIN = os.environ.get('TERRAIN', '1') == '1'
FIGHTER = os.environ.get('FIGHTER', 'enemy_fighter')
VARIANTS = json.loads(os.environ.get('VARIANTS') or open(os.path.join(HERE, 'variants.json')).read())
ONLY = os.environ.get('ONLY', '')

LIGHTS = [  # (name, sunDirection, sunColor, ambient, fogColor, fogStart, fogEnd, zenith, horizon)
    ('morning', [-0.7, -0.45, 0.55], [1.0, 0.9, 0.75, 1], [0.36, 0.38, 0.46, 1], [0.78, 0.78, 0.82, 1], 500, 3400, [0.3, 0.48, 0.8, 1], [0.85, 0.82, 0.8, 1]),
    ('noon', [-0.2, -0.95, 0.25], [1.0, 0.98, 0.92, 1], [0.4, 0.44, 0.5, 1], [0.7, 0.8, 0.9, 1], 600, 3600, [0.2, 0.42, 0.8, 1], [0.68, 0.8, 0.92, 1]),
    ('afternoon', [0.5, -0.65, 0.5], [1.0, 0.93, 0.8, 1], [0.38, 0.4, 0.46, 1], [0.76, 0.78, 0.8, 1], 500, 3200, [0.24, 0.44, 0.76, 1], [0.8, 0.8, 0.82, 1]),
    ('dusk', [0.8, -0.25, 0.45], [1.0, 0.66, 0.42, 1], [0.3, 0.28, 0.36, 1], [0.72, 0.52, 0.46, 1], 400, 2800, [0.2, 0.26, 0.5, 1], [0.92, 0.6, 0.42, 1]),
    ('overcast', [-0.3, -0.9, 0.3], [0.7, 0.72, 0.74, 1], [0.46, 0.48, 0.5, 1], [0.62, 0.64, 0.66, 1], 250, 2200, [0.46, 0.5, 0.55, 1], [0.66, 0.68, 0.7, 1]),
    ('haze', [-0.5, -0.7, 0.5], [0.95, 0.9, 0.8, 1], [0.42, 0.42, 0.42, 1], [0.8, 0.76, 0.68, 1], 200, 2000, [0.42, 0.5, 0.62, 1], [0.84, 0.8, 0.72, 1]),
]

def lighting(i):
    n, sd, sc, am, fc, fs, fe, z, h = LIGHTS[i % len(LIGHTS)]
    return n, {"type": "Lighting", "fields": {"sunDirection": sd, "sunColor": sc, "ambient": am,
            "fogColor": fc, "fogStart": fs, "fogEnd": fe, "skyZenith": z, "skyHorizon": h}}

FAMILIES = [  # (scene prefix, terrain prefix, family word)
    ('Level', 'g', 'gunship'),
    ('Level1', 'a', 'ground attack'),
    ('Level2', 'p', 'peak hits'),
]

def place(kind, ident, x, z, yaw):
    return {"template": KINDS[kind], "id": ident, "position": [round(x, 1), 0, round(z, 1)],
            "rotation": [0, round(yaw) % 360, 0],
            "components": [{"type": "DamageManager", "fields": {"goodjobpilot": {"path": "HUD Camera/Good Job"}}}]}

def off_centre(x):
    # Nothing within 60 units of the runway's line: the parked aircraft's aiming line runs there.
    return x if abs(x) >= 60 else math.copysign(60 + abs(x), x if x else 1)

def gunship(n, rnd):
    sites = []
    convoys = 1 + (n >= 5)
    kinds = ['truck', 'truck', 'tank', 'truck', 'tank']
    for c in range(convoys):
        x0 = off_centre(rnd.uniform(-650, 650)); z0 = rnd.uniform(1250, 1500 + 90 * n)
        heading = rnd.uniform(0, 360); step = rnd.uniform(22, 32)
        length = 2 + (n + c) // 3
        dx, dz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
        for i in range(length):
            sites.append((kinds[(i + c) % len(kinds)], x0 + dx * step * i, z0 + dz * step * i, heading))
    # A camp: a fuel depot with a lorry beside it.
    xc = off_centre(rnd.uniform(-700, 700)); zc = rnd.uniform(1300, 1600 + 70 * n)
    sites.append(('depot', xc, zc, rnd.uniform(0, 360)))
    sites.append(('truck', xc + 18, zc - 12, rnd.uniform(0, 360)))
    return sites

def groundattack(n, rnd):
    sites = []
    bases = 1 + (n >= 4) + (n >= 8)
    for b in range(bases):
        x0 = off_centre(rnd.uniform(-1150, 1150)); z0 = rnd.uniform(1300, 2300)
        sites.append(('radar', x0, z0, rnd.uniform(0, 360)))
        sites.append(('bunker', x0 + rnd.uniform(30, 60), z0 + rnd.uniform(-40, 40), rnd.uniform(0, 360)))
    armour = 2 + n // 3
    xa = off_centre(rnd.uniform(-1100, 1100)); za = rnd.uniform(1400, 2300)
    for i in range(armour):
        sites.append(('tank', xa + rnd.uniform(-90, 90), za + rnd.uniform(-90, 90), rnd.uniform(0, 360)))
    return sites

def peaks(n, rnd):
    # On the two ridges' crests and in their passes (the terrains keep the passes at these
    # places, give or take 40): the near ridge's crest runs at z 1480..1600 with passes at
    # x 0 and -950, the far ridge's at z 2060..2180 with passes at x -450 and 650.
    passes = [(0, 1540), (-950, 1540), (-450, 2120), (650, 2120)]
    crests = [(x, 1540) for x in (-600, -300, 350, 700, 1000)] + [(x, 2120) for x in (-900, -150, 200, 1000)]
    count = 3 + n // 2
    kinds = ['radar', 'bunker', 'tank', 'radar', 'depot', 'truck']
    spots = rnd.sample(passes, 2) + rnd.sample(crests, len(crests))
    sites = []
    for i in range(count):
        x, z = spots[i % len(spots)]
        sites.append((kinds[i % len(kinds)], off_centre(x + rnd.uniform(-25, 25)), z + rnd.uniform(-25, 25), rnd.uniform(0, 360)))
    return sites

def flak(n, rnd, sites):
    # From the fourth level on, guns that shoot back stand by some of the targets.
    guns = max(0, (n - 3) // 3)
    out = []
    for g in range(min(guns, len(sites))):
        k, x, z, _ = sites[(g * 3) % len(sites)]
        out.append(('aa', x + rnd.uniform(-45, 45), z + rnd.uniform(-45, 45), rnd.uniform(0, 360)))
    return out

def fighters(n, rnd, sites):
    # Enemy fighters from the seventh level on, round a battle centre over the targets;
    # the last two are dogfights, where a spawner keeps two (then three) of them up.
    if n < 7 or not FIGHTER: return []
    cx = sum(x for _, x, _, _ in sites) / len(sites); cz = sum(z for _, _, z, _ in sites) / len(sites)
    out = [{"name": "Battle Centre", "position": [round(cx, 1), 250, round(cz, 1)], "components": [{"type": "BattleCenter"}]},
           {"template": FIGHTER, "position": [round(cx - 300, 1), 300, round(cz + 200, 1)], "rotation": [0, 180, 0]}]
    if n >= 9:
        # The old combat overlay stays out of the flight (Mode 3 draws nothing: the HUD shows
        # the flight, the rig's pause menu owns Escape) until the crash, when its game-over
        # screen offers Restart and Main menu in the seconds before the results.
        out.append({"name": "Combat Overlay", "components": [
            {"type": "GameUI", "fields": {"Logo": "logo_wings", "Mode": 3}}]})
        out.append({"template": FIGHTER, "id": "wing", "name": "Fighter Wing", "active": False,
                    "position": [round(cx, 1), 300, round(cz + 200, 1)]})
        out.append({"name": "Fighter Spawner", "position": [round(cx, 1), 280, round(cz + 200, 1)],
                    "components": [{"type": "Spawner", "fields": {"Objectman": {"id": "wing"}, "enemyCount": n - 7,
                                                                  "radiun": 300, "timeSpawnMax": 900}}]})
    return out

def scenery(rnd, count=14):
    objs = []
    for i in range(count):
        x = rnd.uniform(-1200, 1200); z = rnd.uniform(-200, 2400)
        if abs(x) < 220 and z < 1250: continue  # the airfield and its approach stay clear
        objs.append({"template": "scenery_tree" if i % 3 else "scenery_rock", "position": [round(x, 1), 0, round(z, 1)],
                     "rotation": [0, rnd.randrange(360), 0]})
    return objs

def level(fam_index, n):
    scene_prefix, tprefix, word = FAMILIES[fam_index]
    scene = f'{scene_prefix}{n}'
    variant = VARIANTS.get(scene, 0)
    rnd = random.Random(f'{scene}-strikewing' + (f'-{variant}' if variant else ''))
    sites = [gunship, groundattack, peaks][fam_index](n, rnd)
    sites += flak(n, rnd, sites)
    light_name, light = lighting(n + 2 * fam_index)
    air = fighters(n, rnd, sites)
    targets = []
    ids = []
    for i, (k, x, z, yaw) in enumerate(sites):
        ident = f'target{i + 1}'
        ids.append({"id": ident})
        targets.append(place(k, ident, max(-1300, min(1300, x)), max(1200, min(2400, z)), yaw))
    terrain = f'terrain_{tprefix}{n}' if TERRAIN else 'terrain'
    kinds = sorted(set(k for k, *_ in sites))
    header = (f'// {word.capitalize()}, level {n}: {len(sites)} targets ({", ".join(kinds)}), {light_name} light.\n'
              f'// Placed by x and z: targets and scenery stand where GroundSnap drops them on the ground.\n')
    doc = {
        "include": ["shared/level_rig.json", "shared/airfield.json"],
        "objects": [
            {"name": "Sun", "components": [light]},
            {"name": "Terrain", "tag": "Scene", "components": [
                {"type": "MeshRenderer", "fields": {"mesh": terrain, "texture": "ground_detail"}},
                {"type": "HeightFieldCollider", "fields": {"heightMap": terrain}}]},
            {"name": "World Edge", "components": [{"type": "WorldEdge", "fields": {"centre": [0, 0, 1024], "size": 3200, "warning": {"path": "HUD Camera/Edge Warning"}}}]},
        ] + scenery(rnd) + targets + air + [
            {"template": "briefing_camera", "position": [-15, 420, -320], "rotation": [30, 50, 0],
             "components": [{"type": "followhorse", "fields": {
                 "targetsArray": ids,
                 "fighter": [{"path": "Aircraft choice 1"}, {"path": "Aircraft choice 2"}, {"path": "Aircraft choice 3"}],
                 "fighterCamera": [{"path": "FlightCamera"}, {"path": "FlightCamera"}, {"path": "FlightCamera"}],
                 "hudcam": {"path": "HUD Camera"}}}]}
        ]}
    return scene, header + compact(doc) + '\n'

def main():
    entries = []
    for f in range(3):
        for n in range(1, 11):
            if f == 0 and n == 1: continue
            if ONLY and f'{FAMILIES[f][0]}{n}' != ONLY: continue
            scene, text = level(f, n)
            path = f'scenes/{scene.lower()}.json'
            open(os.path.join(OUT, path), 'w').write(text)
            entries.append((scene, path))
    lst = json.load(open(os.path.join(OUT, 'scenes.json')))
    have = {e['name'] for e in lst['scenes']}
    for scene, path in entries:
        if scene not in have: lst['scenes'].append({"name": scene, "file": path})
    with open(os.path.join(OUT, 'scenes.json'), 'w') as fp:
        fp.write('{\n  "scenes": [\n' + ',\n'.join('    ' + json.dumps(e, ensure_ascii=False) for e in lst['scenes']) + '\n  ]\n}\n')
main()
