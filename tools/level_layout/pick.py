# For each level, the first layout variant the built-in pilot wins on every check (three
# seeds and screen shapes), printed as the JSON of variants.json:
#
#     python3 tools/level_layout/pick.py CONTENT [SCENE ...]
#
# CONTENT is a scratch copy of the content folder; FROM and TRIES bound the variants tried.
import subprocess, os, re, sys, json, tempfile, shutil
from concurrent.futures import ThreadPoolExecutor
HERE = os.path.dirname(os.path.abspath(__file__))
BIN = os.path.join(HERE, '..', '..', 'build', 'release', 'app', 'strikewing')
SCRATCH = tempfile.mkdtemp(prefix='strikewing-pick-')
CONTENT = sys.argv[1]
env0=dict(os.environ)
CHECKS=[('1','1280x720'),('2','1024x768'),('3','2560x1080')]
def wins(content, scene):
    ok=True
    for seed, screen in CHECKS:
        db=f'{SCRATCH}/p-{scene}-{seed}.db'
        out=subprocess.run([BIN,'--headless','--scene',scene,'--pilot','--content',content,'--dump-prefs','--prefs',db,'--seed',seed,'--screen',screen],capture_output=True).stdout.decode('utf8','replace')
        for suf in ['','-wal','-shm']:
            try: os.remove(db+suf)
            except: pass
        if 'GameOver string LevelComplete' not in out: return False
    return True
def pick(scene):
    for v in range(int(os.environ.get("FROM", "0")), int(os.environ.get("TRIES", "10"))):
        d=f'{SCRATCH}/pick-{scene}'
        subprocess.run(['rm','-rf',d]); subprocess.run(['cp','-r',CONTENT,d])
        e=dict(env0); e['VARIANTS']=json.dumps({scene: v}); e['ONLY']=scene
        subprocess.run(['python3',os.path.join(HERE, 'layout.py'),d],env=e,check=True)
        if wins(d, scene):
            subprocess.run(['rm','-rf',d]); return scene, v
    subprocess.run(['rm','-rf',d]); return scene, None
scenes=[f'{p}{n}' for p in ['Level','Level1','Level2'] for n in range(1,11) if not (p=='Level' and n==1)]
if len(sys.argv)>2: scenes=sys.argv[2:]
with ThreadPoolExecutor(10) as ex: res=list(ex.map(pick, scenes))
print(json.dumps({s:v for s,v in res}))
shutil.rmtree(SCRATCH, ignore_errors=True)
