#!/usr/bin/env python3
"""Checks the include drawing of src/ against the layers.

The logic folders stand in the order of SKARVO_SUBSYSTEMS in src/CMakeLists.txt
(the build order, each folder on the ones before it); a folder's own library
subfolders sit just below or above it (SUBLIBRARIES). A logic file includes
only its own folder and folders below it, and never a window. The windows
(every widgets/ folder, and the window program's own folder) stand above all
logic; among themselves they may lean on each other in any order that makes
no circle.

Usage: check_layers.py <source root>; prints each offending include and exits 1.
"""
import os
import re
import sys

# Library subfolders that are layers of their own: (folder, neighbour, side).
SUBLIBRARIES = [("database/fb", "database", "below"), ("scanner/script", "scanner", "above")]
# Folders of a program whose entry point builds its main window.
WINDOW_PROGRAMS = {"app"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_order(root):
    text = open(os.path.join(root, "src", "CMakeLists.txt"), encoding="utf-8").read()
    match = re.search(r"set\(SKARVO_SUBSYSTEMS([^)]*)\)", text)
    order = match.group(1).split()
    for folder, neighbour, side in SUBLIBRARIES:
        order.insert(order.index(neighbour) + (side == "above"), folder)
    return order


def logic_folder(folder, order):
    """The layer a folder's files belong to: its longest listed ancestor."""
    parts = [p for p in folder.split("/") if p != "widgets"]
    for length in range(len(parts), 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in order:
            return candidate
    return None


def is_window_folder(folder):
    parts = folder.split("/")
    return "widgets" in parts or folder in WINDOW_PROGRAMS


def find_circle(edges):
    state = {}
    def visit(node, path):
        state[node] = "open"
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return path[path.index(target):] + [target] if target in path else path + [target]
            if target not in state:
                found = visit(target, path + [target])
                if found:
                    return found
        state[node] = "done"
        return None
    for node in sorted(edges):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def main(root):
    src = os.path.join(root, "src")
    order = layer_order(root)
    rank = {folder: index for index, folder in enumerate(order)}
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                files[os.path.relpath(path, src)] = path
    problems = []
    window_edges = {}
    for relative, path in sorted(files.items()):
        folder = os.path.dirname(relative)
        layer = logic_folder(folder, order)
        if layer is None:
            problems.append(f"src/{relative}: folder {folder} stands in no layer (SKARVO_SUBSYSTEMS)")
            continue
        is_window = is_window_folder(folder)
        text = open(path, encoding="utf-8", errors="replace").read()
        for match in INCLUDE.finditer(text):
            name = match.group(1)
            target = next((c for c in (os.path.normpath(os.path.join(folder, name)), name) if c in files), None)
            if target is None:
                continue
            target_folder = os.path.dirname(target)
            target_layer = logic_folder(target_folder, order)
            target_is_window = is_window_folder(target_folder)
            line = text.count("\n", 0, match.start()) + 1
            where = f"src/{relative}:{line}: {name}"
            if not is_window and target_is_window:
                problems.append(f"{where}: logic includes a window")
            elif not is_window and rank[target_layer] > rank[layer]:
                problems.append(f"{where}: {layer} reaches up to {target_layer}")
            elif is_window and target_is_window and target_folder != folder:
                window_edges.setdefault(folder, set()).add(target_folder)
    circle = find_circle(window_edges)
    if circle:
        problems.append("windows in a circle: " + " -> ".join(circle))
    for problem in problems:
        print(problem)
    print(f"{len(files)} files, layers: {' < '.join(order)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
