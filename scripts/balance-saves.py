#!/usr/bin/env python3
"""Makes save folders for the bot to start from at a chosen floor and build, one per seed, as
`vellmora-sim play --data-dir FOLDER --seeds M` reads them (FOLDER/seed-S); the deep bands of the balance table
are measured this way instead of playing a hundred trips down first.

    python3 scripts/balance-saves.py FOLDER --seed 1 --seeds 100 --floor 40 --gold 3000
    python3 scripts/balance-saves.py FOLDER --seed 1 --seeds 100 --floor 40 --train 3 --spend 3000
    python3 scripts/balance-saves.py FOLDER --seed 1 --seeds 100 --floor 40 --spend 30000

The character is the new game's (data/player/player_stats.json of the assets, or of VELLMORA_ASSETS) on floor FLOOR with GOLD in its pocket;
`--train N --spend G` first spends G gold on one base attribute (N is its index) at its trainer, by the hub's
price and gain rules, which makes a single-attribute build; `--spend G` alone spends it as the bot does, a lesson
of each trainer it wants in turn (attack, health, defence, regeneration, speed) while the gold lasts.
"""
import argparse
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LISTS = ["<BaseAttribute>k__BackingField", "<BuffAttribute>k__BackingField", "<ItemAttribute>k__BackingField"]
ASSETS = os.environ.get("VELLMORA_ASSETS", os.path.join(ROOT, "assets"))
MAX, COEF = "<MaxValue>k__BackingField", "<attCoefficient>k__BackingField"
FLOOR, GOLD = 6, 7
# What the bot trains, in its order: attack, health, defence, regeneration, move speed.
WISH = [2, 0, 3, 4, 11]


def load(relative):
    with open(os.path.join(ASSETS, relative), encoding="utf-8") as f:
        return json.load(f)


def lesson(stats, index, gold):
    """One lesson of base attribute `index` at its trainer, by the hub's rules; returns the gold left (the same
    when the trainer has nothing more to teach or asks more than there is)."""
    trainer = next(c for c in load("data/economy/hub_characters.json")["characters"]
                   if c.get("NpcFunctionNum") == 3 and c.get("NpcAttNum") == index)
    record = stats[LISTS[0]][index]
    a = record["AddValue"]
    price = int(0.2 * (trainer["NpcConsume"] * a * a))
    if record["currentValue"] >= trainer["MaxAttCanAdd"] or price > gold:
        return gold
    gain = record[COEF] * (a * trainer["attAddValue"])
    record["currentValue"] += gain
    record[MAX] += gain
    record["AddValue"] = a + 1
    return gold - price


def train(stats, indices, gold):
    """Lessons of `indices` in turn while any is bought; returns the gold left."""
    while True:
        before = gold
        for index in indices:
            gold = lesson(stats, index, gold)
        if gold == before:
            return gold


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("folder")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--seeds", type=int, default=1)
    p.add_argument("--floor", type=float, required=True)
    p.add_argument("--gold", type=float, default=0.0)
    p.add_argument("--train", type=int)
    p.add_argument("--spend", type=float, default=0.0)
    a = p.parse_args()
    stats = load("data/player/player_stats.json")
    if a.spend > 0:
        left = train(stats, WISH if a.train is None else [a.train], a.spend)
        if left == a.spend:
            raise SystemExit(f"nothing to buy with {a.spend:g} gold")
    items = stats[LISTS[2]]
    items[FLOOR]["currentValue"] = a.floor
    items[GOLD]["currentValue"] = a.gold
    items[GOLD][MAX] = max(items[GOLD][MAX], a.gold)
    for seed in range(a.seed, a.seed + a.seeds):
        folder = os.path.join(a.folder, f"seed-{seed}")
        os.makedirs(folder, exist_ok=True)
        for name, content in [("playerData.json", stats),
                              ("playerDeathData.json", {"aliveNum": [1.0], "isAlive": True}),
                              ("playerFloorData.json", {"floorNum": [float(a.floor)]})]:
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                json.dump(content, f, ensure_ascii=False, indent=4)


if __name__ == "__main__":
    main()
