#!/usr/bin/env python3
"""Soak runs of the program in transcript mode: many scripted sessions with random answers,
random data files (valid and broken) and random report destinations, each in its own folder.

Every run must end with status 0, or with the status of the "I/O ERROR <n>" message it printed
(201 when the script ran out), without a signal or a sanitizer report; no file that was there
before may change unless the run directed its report to it, no file may appear unless the run
did so; and every report the run calls ready ("FILE <name> READY, SIZE <n> BYTES") must be that
long and end with the margin, "READY", CR LF.

usage: soak.py PROGRAM [--runs N] [--workers N] [--seed S] [--base DIR] [--failures DIR]

A failing run is kept as <failures>/seed<S>/: before/ (the folder as the run found it), after/,
script, parameters, stdout, stderr and problems. To run it again:
  cp -r F/seed<S>/before /tmp/again && cd /tmp/again && PROGRAM $(cat F/seed<S>/parameters) < F/seed<S>/script
(F the failures folder as an absolute path).
"""
import argparse
import hashlib
import multiprocessing
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

TIMEOUT_SECONDS = 30
SCREEN_WIDTH = 80

NAME_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
NAME_CHARS = NAME_LETTERS + "0123456789"


# ---------------------------------------------------------------- data files

def random_name(rng):
    if rng.random() < 0.05:
        return rng.choice(["END", "N", "LOPPU", "REGRESSED1", "RESIDUAL", "A/B", "1ST", "X-Y",
                           "ABCDEFGHIJKL", "\x84\x94", "A\x01"])
    length = rng.randint(1, 10)
    return rng.choice(NAME_LETTERS) + "".join(rng.choice(NAME_CHARS) for _ in range(length - 1))


def random_value(rng, bad=False):
    r = rng.random()
    if r < 0.08:
        return "#"
    if bad and r < 0.3:
        return rng.choice(["1e40", "-1e39", "1.2.3", "x7", "--4", "1e", ".", "+", "1E-40", "3,5",
                           "1\t2", "5;", "\x84", "\x1a", "-", "+.5", "99999999999999999999999"])
    if r < 0.50:
        return str(rng.randint(-50, 50))
    if r < 0.95:
        return "%.*f" % (rng.randint(0, 5), rng.uniform(-1000, 1000))
    # long digit strings near the ends of the number range
    return rng.choice(["1" + "0" * rng.randint(30, 40), "0." + "0" * rng.randint(30, 40) + "1",
                       "-" + "9" * rng.randint(10, 20)])


def join_items(rng, items):
    out = ""
    for i, item in enumerate(items):
        if i:
            out += rng.choice([" ", " ", ",", ", ", "   ", " ,"])
        out += item
    return out


def data_rows(rng, names, count, missing_items=False, extra_items=False, bad=False):
    rows = []
    for _ in range(count):
        items = [random_value(rng, bad) for _ in names]
        if missing_items and rng.random() < 0.3:
            items = items[: rng.randint(0, len(items) - 1)]
        if extra_items and rng.random() < 0.3:
            items.append(random_value(rng))
        row = join_items(rng, items)
        if rng.random() < 0.1:
            row += " ! " + rng.choice(["note", "comment & more", "x!y"])
        if rng.random() < 0.05 and len(items) > 1:
            # the same row spread over two physical rows with a continuation mark
            half = len(items) // 2
            row = join_items(rng, items[:half]) + " " + rng.choice("&*\\") + "\r\n" + \
                join_items(rng, items[half:])
        rows.append(row)
    return rows


def make_data(rng):
    """(kind, bytes, names) of one random data file."""
    kind = rng.choices(
        ["valid", "decorated", "missing", "extra", "binary", "long_row", "too_many_vars",
         "max_obs", "too_many_obs", "empty", "bad_names", "misplaced_mark", "lf_only",
         "eof_mark", "few_complete", "pending_continuation", "bad_values"],
        weights=[30, 15, 6, 5, 4, 4, 3, 3, 3, 3, 5, 3, 4, 3, 4, 2, 5])[0]
    nvars = rng.randint(1, 6) if rng.random() < 0.8 else rng.randint(1, 25)
    names = []
    while len(names) < nvars:
        n = random_name(rng)
        if kind != "bad_names" and not re.fullmatch(r"[A-Z][A-Z0-9_]*", n):
            continue
        if kind != "bad_names" and (n in names or n in ("END", "N", "LOPPU") or
                                    n.startswith(("REGRESSED", "RESIDUAL"))):
            continue
        names.append(n)
    nobs = rng.randint(0, 40)
    eol = "\r\n"
    rows = []
    if kind == "decorated" or rng.random() < 0.1:
        rows.append("!! " + rng.choice(["Random title", "Sales 1994", "x" * rng.randint(1, 200)]))
    if kind == "decorated":
        rows.append("! a comment row")
        rows.append("")
    names_row = join_items(rng, names)
    if kind == "bad_names" and rng.random() < 0.5:
        names_row += rng.choice([" A", " a/b", " " + names[0]])
    rows.append(names_row)
    if kind == "too_many_vars":
        rows[-1] = join_items(rng, ["V%d" % i for i in range(1, rng.randint(26, 30))])
    if kind in ("max_obs", "too_many_obs"):
        nobs = 400 if kind == "max_obs" else rng.randint(401, 405)
    if kind == "few_complete":
        nobs = rng.randint(0, 4)
    rows += data_rows(rng, names, nobs, missing_items=(kind == "missing"),
                      extra_items=(kind == "extra"), bad=(kind == "bad_values"))
    if kind == "long_row":
        rows.insert(rng.randint(1, len(rows)), "1 " * rng.randint(67, 300))
    if kind == "misplaced_mark":
        rows.insert(rng.randint(1, len(rows)), "1 & 2")
    if kind == "pending_continuation":
        rows.append("1 &")
    if rng.random() < 0.3:
        rows.append(rng.choice(["END", "end", "  Loppu", "END of data"]))
    text = eol.join(rows) + (eol if rng.random() < 0.9 else "")
    if kind == "lf_only":
        text = text.replace("\r\n", "\n")
    data = text.encode("latin-1")
    if kind == "binary":
        junk = bytes(rng.randrange(256) for _ in range(rng.randint(1, 3000)))
        data = junk if rng.random() < 0.5 else data[: len(data) // 2] + junk
    if kind == "eof_mark":
        cut = rng.randint(0, len(data))
        data = data[:cut] + b"\x1a" + data[cut:]
    if kind == "empty":
        data = b"" if rng.random() < 0.7 else b"\r\n! only a comment\r\n"
    return kind, data, names


def random_file_name(rng):
    stem = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz0123456789") for _ in range(rng.randint(1, 8)))
    ext = rng.choice(["dat", "txt", "d", "", "csv"])
    return stem + ("." + ext if ext else "")


# ---------------------------------------------------------------- scripts

def yes_no(rng):
    return rng.choice(["y", "n", "", "Y", "N"])


def destination(rng, input_name, depth=0):
    """Answers from the output name question to the end of the output dialogue."""
    kind = rng.choices(
        ["screen", "new", "existing", "nul", "prn", "aux", "input", "full", "invalid", "com",
         "subdir", "nodir"],
        weights=[20, 25, 12, 8, 4, 1, 5, 5, 8, 3, 4, 3])[0]
    if depth > 2:
        kind = "screen"
    page = [rng.choice(["y", "n", ""]),
            rng.choice(["", "0", "3", "20", str(rng.randint(0, 20))])]
    if rng.random() < 0.1:
        page[1:1] = [rng.choice(["21", "-1", "x"])]  # refused margin, asked again
    again = lambda: ["y"] + destination(rng, input_name, depth + 1)
    if kind == "screen":
        return [rng.choice(["", "con", "CON", "Con"])]
    if kind == "new":
        return [rng.choice(["out%d.txt" % rng.randint(1, 3), "r.lst", "REPORT.TXT"])] + page
    if kind == "subdir":
        return ["sub\\rep.txt"] + page
    if kind == "nodir":
        return ["nodir\\rep.txt"]
    if kind in ("existing", "nul", "aux", "full"):
        name = {"existing": "old.txt", "nul": rng.choice(["nul", "NUL"]), "aux": "aux",
                "full": "c:\\dev\\full"}[kind]
        if rng.random() < 0.7:
            return [name, "y"] + page
        return [name, "n"] + again()
    if kind == "prn":
        return [rng.choice(["prn", "lpt1"]), ""] + destination(rng, input_name, depth + 1)
    if kind == "input":
        return [rng.choice([input_name, input_name.upper()])] + again()
    if kind == "com":
        return ["com%d" % rng.randint(0, 9)] + again()
    return [rng.choice(["a*b.txt", "toolongname.txt", "x.abcd", "clock$", "a..b", "?x", "a b",
                        "c:\\", "d:x.txt"])] + destination(rng, input_name, depth + 1)


def analysis_loops(rng, names):
    answers = []
    choices = names + ["NOPE", "?"]
    for loop in range(4):
        for _ in range(rng.choices([0, 1, 2, 3], weights=[3, 5, 2, 1])[0]):
            answers.append(rng.choice(choices).lower() if rng.random() < 0.5
                           else rng.choice(choices))
            if answers[-1] == "?":
                continue
            if loop == 1 and answers[-1].upper() in names:
                answers.append(rng.choice(["", "", "1", "2", "99", "0"]))
        if rng.random() < 0.05:
            answers.append("end")
            return answers
        answers.append("end" if loop == 3 else "n")
    return answers


def keyboard_pass(rng):
    names = [n for n in (random_name(rng) for _ in range(rng.randint(1, 4)))
             if re.fullmatch(r"[A-Z][A-Z0-9_]*", n) and n not in ("END", "N", "LOPPU")]
    names = list(dict.fromkeys(names)) or ["A"]
    answers = ["n", " ".join(names)]
    nobs = rng.choice([rng.randint(0, 8), rng.randint(0, 8), 401])
    answers += data_rows(rng, names, nobs)
    answers.append("end")
    return answers, names


def file_pass(rng, main_name, names, prefilled):
    answers = [rng.choice(["", "y", "Y"])]
    if rng.random() < 0.08:
        answers += [rng.choice(["missing.dat", "bad*name", "nul"])]
        if answers[-1] != "nul":
            answers += [rng.choice(["", "n"]), "y", ""]  # directory?, again?, input from file
    if prefilled.pop("input", False):
        answers.append("")
    else:
        answers.append(rng.choice([main_name, main_name.upper(), ".\\" + main_name]))
    if rng.random() < 0.1:
        answers.append("n")  # names from the keyboard
        answers.append(" ".join(names) if names else "A")
    else:
        answers.append(rng.choice(["", "y"]))
    answers.append(rng.choice(["n", "", "y"]))  # echo
    if prefilled.pop("output", False):
        answers += ["", rng.choice(["y", "n", ""]), "0"]
    else:
        answers += destination(rng, main_name)
    answers.append(rng.choice(["", "n", "y", "?"]))  # print observations
    if answers[-1] == "?":
        answers.append("n")
    return answers


def junk_keys(rng):
    keys = bytearray()
    for _ in range(rng.randint(1, 60)):
        r = rng.random()
        if r < 0.5:
            keys += rng.choice([b"y\n", b"n\n", b"\n", b"?\n", b"end\n", b"x\n", b"1 2\n"])
        elif r < 0.7:
            keys += rng.choice([b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\x1b[D", b"\x1b[H", b"\x1b[F",
                                b"\x1b[2~", b"\x1b[3~", b"\x1bOP", b"\x1b[15~", b"\x1b", b"\x08",
                                b"\x7f", b"\x1b[99;5x", b"\t", b"\x03x", b"\x00"])
        else:
            keys += bytes(rng.randrange(256) for _ in range(rng.randint(1, 5)))
    return bytes(keys)


def make_run(seed):
    rng = random.Random(seed)
    files = {}
    kind, data, names = make_data(rng)
    main_name = random_file_name(rng)
    files[main_name if rng.random() < 0.8 else main_name.upper()] = data
    if rng.random() < 0.5:
        files["old.txt"] = b"an older report\r\n"
    if rng.random() < 0.3:
        files["sub/keep.dat"] = b"a b\r\n1 2\r\n"
    parameters = []
    if rng.random() < 0.1:
        parameters.append("/i" + main_name)
    if rng.random() < 0.05:
        parameters.append("/oout9.txt")
    if rng.random() < 0.05:
        parameters.append("/c%d" % rng.randint(0, 16))
    # The /i and /o names stand already typed in the first answer of their question.
    prefilled = {"input": "/i" + main_name in parameters, "output": "/oout9.txt" in parameters}
    answers = []
    style = rng.choices(["file", "keyboard", "junk"], weights=[75, 15, 10])[0]
    for _ in range(rng.choices([1, 2, 3], weights=[6, 3, 1])[0]):
        if style == "keyboard" or (style == "file" and rng.random() < 0.1):
            pass_answers, pass_names = keyboard_pass(rng)
        else:
            pass_answers, pass_names = file_pass(rng, main_name, names, prefilled), names
        answers += pass_answers + analysis_loops(rng, pass_names) + ["y"]
    answers[-1] = rng.choice(["n", "", "N"])
    script = ("\n".join(answers) + "\n").encode("latin-1")
    if style == "junk":
        script = junk_keys(rng) if rng.random() < 0.5 else script[: rng.randint(0, len(script))] + junk_keys(rng)
    # Most scripts end with an abort request and its confirmation, so that a session the
    # script did not foresee still ends normally; the rest run out of keys.
    if rng.random() < 0.85:
        script += b"\x03\t" * 3
    return {"seed": seed, "kind": kind, "style": style, "files": files, "script": script,
            "parameters": parameters}


# ---------------------------------------------------------------- checking

def snapshot(folder):
    sums = {}
    for dirpath, _, filenames in os.walk(folder):
        for name in filenames:
            path = os.path.join(dirpath, name)
            with open(path, "rb") as f:
                sums[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return sums


def transcript_lines(stdout_text):
    # A line of exactly the screen width went on on the next screen row.
    joined, pending = [], ""
    for line in stdout_text.split("\n"):
        if len(line) >= SCREEN_WIDTH:
            pending += line
            continue
        joined.append(pending + line)
        pending = ""
    if pending:
        joined.append(pending)
    return joined


def host_path(dos_name, folder):
    """The relative host path under folder of a full lower-case DOS path, or None."""
    prefix = "c:" + folder.replace("/", "\\").lower() + "\\"
    if not dos_name.lower().startswith(prefix):
        return None
    return dos_name[len(prefix):].replace("\\", "/")


def find_case_insensitive(folder, relative):
    path = folder
    for part in relative.split("/"):
        try:
            match = [e for e in os.listdir(path) if e.lower() == part.lower()]
        except OSError:
            return None
        if not match:
            return None
        path = os.path.join(path, sorted(match)[0])
    return path


def check_run(run, folder, completed, before, after):
    problems = []
    status = completed.returncode
    out = completed.stdout.decode("utf-8", "replace")
    err = completed.stderr.decode("utf-8", "replace")
    both = out + "\n" + err
    for marker in ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                   "runtime error:", "Segmentation fault"):
        if marker in err:
            problems.append("sanitizer or crash report: " + marker)
    reported = [int(n) for n in re.findall(r"I/O ERROR (\d+)", both)]
    if status < 0:
        problems.append("ended by signal %d" % -status)
    elif status != 0:
        if status not in reported:
            problems.append("status %d without a matching I/O ERROR message (saw %s)"
                            % (status, reported))
    elif reported:
        problems.append("status 0 after I/O ERROR %s" % reported)

    lines = transcript_lines(out)
    write_failed = any("I/O error: Device not ready or is full" in l for l in lines)
    events = []  # (dos name in lower case, "directed" | ("ready", size))
    for line in lines:
        m = re.search(r"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE (\S+)$", line)
        if m:
            events.append((m.group(1).lower(), None))
        m = re.search(r"FILE (\S+) READY, SIZE (-?\d+) BYTES$", line)
        if m:
            events.append((m.group(1).lower(), int(m.group(2))))
    directed = {host_path(name, folder) for name, size in events if size is None}
    directed_lower = {p.lower() for p in directed if p}

    # Files that were there must be unchanged unless the report went to them; new files must
    # be reports.
    checksum_checks = 0
    for rel, digest in before.items():
        checksum_checks += 1
        if after.get(rel) != digest and rel.lower() not in directed_lower:
            problems.append("file %s changed or vanished without being a report" % rel)
    for rel in after:
        if rel not in before and rel.lower() not in directed_lower:
            problems.append("file %s appeared without being a report" % rel)

    # The last word on each report: when it is the READY note, the file must match it.
    reports_checked = 0
    last = {}
    for name, size in events:
        last[name] = size
    for name, size in last.items():
        if size is None:
            continue
        reports_checked += 1
        if name == "nul":
            if size != 0:
                problems.append("nul reported with size %d" % size)
            continue
        rel = host_path(name, folder)
        path = find_case_insensitive(folder, rel) if rel else None
        if path is None:
            if not rel:
                reports_checked -= 1  # a device or a file outside the run's folder
                continue
            problems.append("report %s said ready but is missing" % name)
            continue
        with open(path, "rb") as f:
            content = f.read()
        if len(content) != size:
            problems.append("report %s is %d bytes, note said %d" % (name, len(content), size))
        last_line = content.rsplit(b"\r\n", 2)[-2] if content.endswith(b"\r\n") else None
        if last_line is None or not re.fullmatch(rb" {0,20}READY", last_line):
            problems.append("report %s does not end with the READY line" % name)

    if status == 0 and " DATE: " in out:
        ending = "normal" if "You requested program abort" not in out else "abort"
    elif status == 0 and write_failed:
        ending = "write failure"
    elif status == 0 and "/c switch value out of range" in out:
        ending = "switch refused"
    elif status == 0 and "FAILED TO CLOSE" in out:
        ending = "close failure"
    elif status == 0:
        ending = "other stop"
    elif status == 201:
        ending = "keys ran out"
    else:
        ending = "I/O error %d" % status
    return problems, ending, checksum_checks, reports_checked


def write_files(folder, files):
    os.makedirs(folder)
    for rel, data in files.items():
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def run_one(args):
    seed, program, base, failures = args
    run = make_run(seed)
    folder = os.path.join(base, "r%d" % seed)
    shutil.rmtree(folder, ignore_errors=True)
    write_files(folder, run["files"])
    before = snapshot(folder)
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    try:
        completed = subprocess.run([program] + run["parameters"], input=run["script"],
                                   cwd=folder, capture_output=True, env=env,
                                   timeout=TIMEOUT_SECONDS, start_new_session=True)
        after = snapshot(folder)
        problems, ending, sums, reports = check_run(run, folder, completed, before, after)
    except subprocess.TimeoutExpired as e:
        completed = subprocess.CompletedProcess([program], -signal.SIGKILL, e.stdout or b"",
                                                e.stderr or b"")
        problems, ending, sums, reports = ["no end within %d s" % TIMEOUT_SECONDS], "hang", 0, 0
    if problems:
        keep = os.path.join(failures, "seed%d" % seed)
        shutil.rmtree(keep, ignore_errors=True)
        # The folder as the run found it, to run the script again, and as the run left it.
        write_files(os.path.join(keep, "before"), run["files"])
        shutil.copytree(folder, os.path.join(keep, "after"))
        with open(os.path.join(keep, "script"), "wb") as f:
            f.write(run["script"])
        with open(os.path.join(keep, "stdout"), "wb") as f:
            f.write(completed.stdout or b"")
        with open(os.path.join(keep, "stderr"), "wb") as f:
            f.write(completed.stderr or b"")
        with open(os.path.join(keep, "parameters"), "w") as f:
            f.write(" ".join(run["parameters"]) + "\n")
        with open(os.path.join(keep, "problems"), "w") as f:
            f.write("seed %d kind %s style %s parameters %s status %s\n" % (
                seed, run["kind"], run["style"], run["parameters"], completed.returncode))
            f.write("\n".join(problems) + "\n")
    shutil.rmtree(folder, ignore_errors=True)
    return seed, problems, ending, sums, reports


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=10000)
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--seed", type=int, default=1, help="seed of the first run")
    # Folder names must fit 8.3 so that the program can name every folder on the way.
    parser.add_argument("--base", default="/tmp/ksoak%d" % (os.getpid() % 1000))
    parser.add_argument("--failures", default="soak-failures")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    base = os.path.abspath(args.base)
    failures = os.path.abspath(args.failures)
    os.makedirs(base, exist_ok=True)
    started = time.time()
    totals = {"runs": 0, "failures": 0, "checksums": 0, "reports": 0}
    endings = {}
    failed = []
    work = [(s, program, base, failures) for s in range(args.seed, args.seed + args.runs)]
    with multiprocessing.Pool(args.workers) as pool:
        for seed, problems, ending, sums, reports in pool.imap_unordered(run_one, work, 8):
            totals["runs"] += 1
            totals["checksums"] += sums
            totals["reports"] += reports
            endings[ending] = endings.get(ending, 0) + 1
            if problems:
                totals["failures"] += 1
                failed.append((seed, problems))
    shutil.rmtree(base, ignore_errors=True)
    print("soak: %s, seeds %d-%d, %d workers, %.1f s" % (
        program, args.seed, args.seed + args.runs - 1, args.workers, time.time() - started))
    print("runs: %d  failures: %d" % (totals["runs"], totals["failures"]))
    print("endings: " + ", ".join("%s %d" % (k, endings[k]) for k in sorted(endings)))
    print("checksum checks: %d (files compared before/after)  report files checked: %d" % (
        totals["checksums"], totals["reports"]))
    for seed, problems in sorted(failed)[:20]:
        print("FAILED seed %d: %s" % (seed, "; ".join(problems)))
    if failed:
        print("failing runs kept in %s" % failures)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
