#!/usr/bin/env python3
# Records the final battle played through the player, for the scenarios that play it: drives
# build/player through a pipe, reads the chain's balls and the loaded colour, aims each shot at a
# ball of that colour (beside one of the same colour where it can) with a clear line of fire, and
# writes every command that moves the game, with an `expect` at each stage change, into a script.
# The shots follow the balls as the runtime's seeded draws lay them out, so a change in what draws
# before or during the battle changes the balls: record the scenario's body again then.
#
#   python3 tests/tools/record_finale.py OUT LAST_STAGE SAVES_DIR [PREFIX|-] [std|secret]
#
# PREFIX: a script played first as it stands (its `expect` lines are kept, their commands run);
# SAVES_DIR: the prepared save the scenario starts from (an empty folder for a new profile).
# Run from the repository's root after building the player.
import json, math, subprocess, sys, shutil, os

HEADER = ["start", "wait 11", "click menu_but_play", "wait 1.2", "click dialog_playchoice_std_button_play", "wait 8"]

def resample(ctrl):
    out = [ctrl[0]]; cur = ctrl[0]
    for c in ctrl[1:]:
        L = math.hypot(c[0]-cur[0], c[1]-cur[1]); n = int(math.floor(L/1.5))
        if n <= 0: continue
        ux, uy = (c[0]-cur[0])/L, (c[1]-cur[1])/L; f = cur
        for k in range(1, n+1):
            out.append((f[0]+ux*1.5*k, f[1]+uy*1.5*k))
        cur = out[-1]
    return out

import re
# The control points as the chain declares them, one stage a brace block.
src = open('game/levels/level3/mg_finale/finale_chain.cpp').read()
block = src[src.index('kControl[3] = {'):]
block = block[:block.index('};')]
stages = re.findall(r'\{(\{-?\d+, -?\d+\}(?:,\s*\{-?\d+, -?\d+\})*)\}', block)
TRACKS = {}
for s, body in enumerate(stages[:3], 1):
    TRACKS[s] = resample([(float(a), float(b)) for a, b in re.findall(r'\{(-?\d+), (-?\d+)\}', body)])

class Player:
    def __init__(self, saves):
        self.p = subprocess.Popen(["./build/player", "--data", ".", "--saves", saves, "--trace", "/dev/null", "-"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        self.script = []
    def ask(self, cmd, record=False):
        self.p.stdin.write(cmd + "\n"); self.p.stdin.flush()
        line = self.p.stdout.readline().rstrip("\n")
        if record: self.script.append(cmd)
        return line
    def do(self, cmd):
        return self.ask(cmd, True)

def main():
    out = sys.argv[1]; until_stage = int(sys.argv[2]); saves_src = sys.argv[3]
    prefix = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] != "-" else None
    ptype = sys.argv[5] if len(sys.argv) > 5 else "std"
    saves = "/tmp/fin_drive_saves"
    shutil.rmtree(saves, ignore_errors=True); shutil.copytree(saves_src, saves)
    pl = Player(saves)
    cmds = HEADER if not prefix else [l.rstrip("\n") for l in open(prefix)]
    for c in cmds:
        if not c.strip() or c.startswith("#"): pl.script.append(c)
        elif c.startswith("expect "):
            pl.script.append(c); pl.ask(c[7:].split(" = ")[0])
        else: pl.do(c)
    last_stage = None
    gun = (float(pl.ask("get anm_finale_fishgun x")), float(pl.ask("get anm_finale_fishgun y")))
    S = (gun[0]-20, gun[1]-66)
    shots = 0
    while True:
        st = json.loads(pl.ask("state progress.%s.win_finale.state" % ptype))
        stage = st["stage"]
        if last_stage is not None and stage != last_stage:
            pl.script.append("expect state progress.%s.win_finale.state.stage = %d" % (ptype, stage))
        last_stage = stage
        if stage > until_stage or stage > 3:
            break
        if shots > 4000: print("too many shots", file=sys.stderr); break
        track = TRACKS[stage]
        names = json.loads(pl.ask("get obj_finale_ballshub children"))
        balls = []
        for n in names:
            if not n.startswith("spr_finale_ball_"): continue
            a = float(pl.ask("get %s alpha" % n))
            sc = float(pl.ask("get %s scale_x" % n))
            x = float(pl.ask("get %s x" % n)); y = float(pl.ask("get %s y" % n))
            pic = pl.ask("get %s picture" % n)
            col = {"blue": 1, "green": 2, "yellow": 3}[pic.rsplit("_", 1)[1]]
            # nearest track index
            best = min(range(len(track)), key=lambda i: (track[i][0]-x)**2 + (track[i][1]-y)**2)
            balls.append(dict(n=n, x=x, y=y, c=col, i=best, ok=(a > 0.99 and sc > 0.99)))
        loaded = st["loaded_ball_color"]
        locked = pl.ask("get obj_int_top_lock input") == "true"
        flying = "spr_finale_flying_ball" in json.loads(pl.ask("get obj_finale_fireballshub children"))
        if locked or flying or not balls:
            pl.do("wait 0.1"); continue
        # candidates: pairs of touching same-colour balls of the loaded colour, furthest along first
        byi = sorted([b for b in balls if b["ok"]], key=lambda b: -b["i"])
        def clear(tx, ty, target):
            # no other ball near the line of fire before the target
            dx, dy = tx-S[0], ty-S[1]; L = math.hypot(dx, dy)
            if L < 1: return False
            for b in balls:
                if b is target: continue
                t = ((b["x"]-S[0])*dx + (b["y"]-S[1])*dy) / (L*L)
                if t <= 0 or t >= 1.05: continue
                px, py = S[0]+t*dx, S[1]+t*dy
                if math.hypot(b["x"]-px, b["y"]-py) < 40: return False
            return True
        def lead(b):
            d = math.hypot(b["x"]-S[0], b["y"]-S[1])
            T = 0.2 + d*0.0007 + 0.02
            j = min(b["i"] + int(60*T*0.8), len(track)-1)
            return track[j]
        target = None
        pairs = []
        for b in byi:
            if b["c"] != loaded: continue
            mates = [o for o in byi if o is not b and o["c"] == loaded and abs(o["i"]-b["i"]) <= 26]
            if mates: pairs.append(b)
        singles = [b for b in byi if b["c"] == loaded]
        for group in (pairs, singles):
            for b in group:
                p = lead(b)
                if p[1] > 650 or p[1] < 10 or p[0] < 10 or p[0] > 1010: continue
                if clear(p[0], p[1], b):
                    target = p; break
            if target: break
        if not target:
            # a miss to change the colour: straight up, or wherever the way is free
            for ang in range(0, 360, 15):
                tx = S[0] + 200*math.sin(math.radians(ang)); ty = S[1] - 200*math.cos(math.radians(ang))
                if 10 < ty < 650 and clear(tx, ty, None) and all(math.hypot(b["x"]-tx, b["y"]-ty) > 40 for b in balls):
                    target = (tx, ty); break
        if not target:
            pl.do("wait 0.1"); continue
        pl.do("move %d %d" % (round(target[0]), round(target[1])))
        r = pl.do("press")
        shots += 1
        pl.do("wait 0.25")
    with open(out, "w") as f:
        f.write("\n".join(pl.script) + "\n")
    print("shots", shots, "stage", stage, file=sys.stderr)
    pl.p.stdin.write("quit\n"); pl.p.stdin.flush()

main()
