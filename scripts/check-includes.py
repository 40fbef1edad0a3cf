#!/usr/bin/env python3
"""Checks every include of src/, tests/ and bench/ against the library graph declared in src/CMakeLists.txt.

A file of src/FOLDER may include its own folder and the folders of the libraries FOLDER depends on, directly or
through them; tests/AREA may include what the library its tests exercise may (tests/CMakeLists.txt); src/app,
tests/app and bench/ may include everything. The declarations themselves must hold too: every dependency declared
earlier, of the same rank or below. Inside src/engine the folders are ranked as well (ENGINE_RANKS): a file of
engine/X may include engine/Y only if Y is X or ranks below it (tests/ and bench/ are not held to these). Prints one
line per broken rule and exits 1 if there is any.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LIBRARY = re.compile(r"^\s*vellmora_library\(\s*(\w+)(.*?)\)", re.M | re.S)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
TEST_LAYER = re.compile(r"^\s*set\(\s*layer_of_(\w+)\s+(\w+)\s*\)", re.M)

# The engine's folders, lowest first: each may include its own folder and the folders ranked below it.
ENGINE_RANKS = {
    "base": 0,  # checks, logging, randomness, number text, pools
    "data": 1,  # files, JSON records, the language tables
    "object": 2,  # the object model: objects, components, transforms, scenes, the engine and its services
    "audio": 3,
    "physics": 3,
    "render": 3,
    "anim": 4,  # draws through render's sprites
    "input": 4,  # reads the screen's size from render
    "ui": 5,
    "platform": 6,  # the ad and login stand-ins draw with the UI
    "settings": 7,  # applies the player's settings to audio, render, input and the UI
}


def keyword_values(args, keyword):
    """The words after KEYWORD in a CMake argument list, up to the next upper-case keyword."""
    words = args.split()
    if keyword not in words:
        return []
    values = []
    for word in words[words.index(keyword) + 1:]:
        if word.isupper():
            break
        values.append(word)
    return values


def read_graph(problems):
    """Library -> (rank, direct dependencies), in declaration order."""
    cmake = (ROOT / "src/CMakeLists.txt").read_text()
    graph = {}
    for name, args in LIBRARY.findall(cmake):
        rank_words = keyword_values(args, "RANK")
        if not rank_words or not rank_words[0].isdigit():
            problems.append(f"src/CMakeLists.txt: library {name} has no RANK")
            continue
        rank = int(rank_words[0])
        deps = keyword_values(args, "DEPENDS")
        for dep in deps:
            if dep not in graph:
                problems.append(f"src/CMakeLists.txt: {name} depends on {dep}, which is not declared before it")
            elif graph[dep][0] > rank:
                problems.append(f"src/CMakeLists.txt: {name} (rank {rank}) depends on {dep} (rank {graph[dep][0]}); "
                                "a library depends only on its own rank or below")
        graph[name] = (rank, [d for d in deps if d in graph])
    return graph


def reachable(graph, name):
    seen, todo = set(), [name]
    while todo:
        lib = todo.pop()
        if lib in seen:
            continue
        seen.add(lib)
        todo.extend(graph.get(lib, (0, []))[1])
    return seen


def engine_breaks():
    """One line per include inside src/engine that points to an engine folder not ranked below its own."""
    engine = ROOT / "src/engine"
    breaks, unranked = [], set()
    for path in sorted(engine.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(ROOT)
        if path.parent == engine:
            breaks.append(f"{rel}: the engine's files live in its ranked folders ({', '.join(ENGINE_RANKS)}); "
                          "move it into one")
            continue
        own = path.relative_to(engine).parts[0]
        if own not in ENGINE_RANKS:
            unranked.add(own)
            continue
        below = [f for f, r in ENGINE_RANKS.items() if r < ENGINE_RANKS[own]]
        may = f"engine/{own}/ and " + (", ".join(f"{f}/ ({ENGINE_RANKS[f]})" for f in below) if below else "nothing else")
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            parts = match.group(1).split("/")
            if parts[0] != "engine" or len(parts) < 2:
                continue
            line = text.count("\n", 0, match.start()) + 1
            folder = parts[1] if len(parts) > 2 else None
            if folder == own:
                continue
            if folder is None:
                why = "the engine has no loose files"
            elif folder not in ENGINE_RANKS:
                why = f"engine/{folder}/ has no rank"
            elif ENGINE_RANKS[folder] >= ENGINE_RANKS[own]:
                why = (f"{folder} (rank {ENGINE_RANKS[folder]}) is not below {own} (rank {ENGINE_RANKS[own]}): "
                       "includes point to lower ranks")
            else:
                continue
            breaks.append(f'{rel}:{line}: #include "{match.group(1)}" breaks the engine\'s ranks: {why}; '
                          f"a file of engine/{own} may include only {may}")
    breaks.extend(f"src/engine/{f}/: no rank for it; add it to ENGINE_RANKS in scripts/check-includes.py"
                  for f in sorted(unranked))
    # A folder the table ranks that src/engine/ no longer has.
    breaks.extend(f"scripts/check-includes.py: ENGINE_RANKS lists {f}, which src/engine/ does not have"
                  for f in ENGINE_RANKS if not (engine / f).is_dir())
    return breaks


def main():
    problems = []
    graph = read_graph(problems)
    src_folders = {p.name for p in (ROOT / "src").iterdir() if p.is_dir()}
    for folder in sorted(src_folders - set(graph) - {"app"}):
        problems.append(f"src/{folder}/: no library declared for it; add `vellmora_library({folder} RANK n DEPENDS ...)` "
                        "to src/CMakeLists.txt")

    test_layers = dict(TEST_LAYER.findall((ROOT / "tests/CMakeLists.txt").read_text()))
    everything = set(graph) | {"app"}

    def folders(libs, own):
        """The folders a library or test area may include, its own first, each with its rank."""
        ordered = [own] + sorted(libs - {own}, key=lambda lib: (-graph[lib][0], lib))
        return ", ".join(f"{lib}/ ({graph[lib][0]})" for lib in ordered)

    def why_not(folder, owner):
        """Which rule an include of FOLDER from a file of library OWNER breaks."""
        if folder not in graph:
            return f"{folder}/ is no library"
        if owner not in graph:
            return ""
        if graph[folder][0] > graph[owner][0]:
            return f"{folder} (rank {graph[folder][0]}) is above {owner} (rank {graph[owner][0]}): includes point to the same rank or below"
        return (f"{owner} does not depend on {folder}: add it to {owner}'s DEPENDS in src/CMakeLists.txt if it should "
                "(same rank: only without a cycle)")

    def allowed_for(path):
        """(what the file may include, the rule's wording), or None for files the graph does not cover."""
        parts = path.relative_to(ROOT).parts
        if parts[0] == "src" and len(parts) > 2:
            if parts[1] == "app":
                return everything, "src/app may include every folder"
            lib = parts[1]
            if lib not in graph:
                return None
            return reachable(graph, lib), f"src/{lib} may include only " + folders(reachable(graph, lib), lib)
        if parts[0] == "tests" and len(parts) > 2:
            area = parts[1]
            if area == "app":
                return everything, "tests/app test the programs and may include every folder, as src/app"
            layer = "engine" if area == "support" else test_layers.get(area, area)
            if area == "support" and parts[-1].startswith("core_"):
                layer = "core"
            if area == "support" and parts[-1].startswith("content_"):
                layer = "content"
            if layer not in graph:
                return None
            return reachable(graph, layer), (f"tests/{area} exercise {layer}, so they may include only " +
                                             folders(reachable(graph, layer), layer))
        if parts[0] == "bench":
            return everything, "bench may include every library"
        return None

    def owner_of(path):
        """The library whose rules a file follows."""
        parts = path.relative_to(ROOT).parts
        if parts[0] == "src":
            return parts[1]
        if parts[1] == "support":
            if parts[-1].startswith("content_"):
                return "content"
            return "core" if parts[-1].startswith("core_") else "engine"
        return test_layers.get(parts[1], parts[1])

    for top in ("src", "tests", "bench"):
        for path in sorted((ROOT / top).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            rule = allowed_for(path)
            if rule is None:
                continue
            allowed, wording = rule
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                folder = target.split("/", 1)[0]
                if "/" not in target or folder not in src_folders:
                    continue  # a header of the same folder, a test fixture, or a third-party header
                if folder not in allowed:
                    line = text.count("\n", 0, match.start()) + 1
                    owner = owner_of(path)
                    problems.append(f'{path.relative_to(ROOT)}:{line}: #include "{target}" breaks the layers: '
                                    f'{why_not(folder, owner)}; {wording}')

    problems.extend(engine_breaks())
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check-includes: {len(problems)} break(s) of the library graph (declared in src/CMakeLists.txt) "
              "or of the engine's ranks (ENGINE_RANKS in scripts/check-includes.py)", file=sys.stderr)
        return 1
    print(f"check-includes: every include of src/, tests/ and bench/ follows the graph of {len(graph)} libraries "
          f"and the engine's {len(ENGINE_RANKS)} ranked folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
