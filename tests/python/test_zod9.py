"""The Python module against the program: the same documents as "/JSON",
data files the program reads, the design study in-process, on a Dask
cluster, and the refusals."""

import copy
import json
import threading
import time

import pytest

import zod9
from conftest import EXAMPLES, run_program

GEARBOX = "gearbox_input_shaft.ax9"


def program_json(program, workdir, name):
    run = run_program(program, workdir, workdir / name, "/JSON")
    stem = name.rsplit(".", 1)[0]
    assert (workdir / f"{stem}.json").exists(), run.stderr
    return json.loads((workdir / f"{stem}.json").read_text(encoding="utf-8"))


@pytest.mark.parametrize("example", [e.name for e in EXAMPLES])
def test_documents_equal_the_programs(program, workdir, example):
    expected = program_json(program, workdir, example)
    # Parsed JSON compared as data: every key and every number to the last digit.
    assert zod9.calculate_file(workdir / example) == expected
    model = zod9.read(workdir / example)
    assert model == expected["model"]
    from_model = zod9.calculate(model)
    assert from_model.pop("file_name") == ""
    expected.pop("file_name")
    assert from_model == expected


def test_written_file_reads_back_and_the_program_opens_it(program, workdir):
    model = zod9.read(workdir / GEARBOX)
    changed = copy.deepcopy(model)
    changed["sections"][2]["de0_mm"] = 47.5
    changed["point_forces"].append({"name": "Extra", "f_n": 250.0, "x_mm": 120.0, "angle_deg": 90.0})
    changed["title"]["info_1"] = "Größe ½ Ø 47,5 µm"  # characters of code page 850 beyond ASCII
    zod9.write(changed, workdir / "changed.ax9")
    assert zod9.read(workdir / "changed.ax9") == zod9.calculate(changed)["model"]
    back = zod9.read(workdir / "changed.ax9")
    assert back["sections"][2]["de0_mm"] == 47.5
    assert back["point_forces"][-1]["name"] == "Extra"
    assert back["title"]["info_1"] == changed["title"]["info_1"]
    # The unchanged model round trips to the same data.
    zod9.write(model, workdir / "same.ax9")
    assert zod9.read(workdir / "same.ax9") == model
    # The program itself opens the written file and calculates what the module does.
    from_program = program_json(program, workdir, "changed.ax9")
    assert from_program == zod9.calculate_file(workdir / "changed.ax9")


def test_writing_replaces_only_a_complete_file(workdir):
    model = zod9.read(workdir / GEARBOX)
    with pytest.raises(zod9.Error, match="no-such-folder"):
        zod9.write(model, workdir / "no-such-folder" / "x.ax9")
    broken = copy.deepcopy(model)
    del broken["drive"]
    before = (workdir / GEARBOX).read_bytes()
    with pytest.raises(zod9.Error, match=r"model\.drive"):
        zod9.write(broken, workdir / GEARBOX)
    assert (workdir / GEARBOX).read_bytes() == before


def _without(model, *path):
    m = copy.deepcopy(model)
    node = m
    for step in path[:-1]:
        node = node[step]
    del node[path[-1]]
    return m


def _with(model, value, *path):
    m = copy.deepcopy(model)
    node = m
    for step in path[:-1]:
        node = node[step]
    node[path[-1]] = value
    return m


BAD_MODELS = [
    # (change, the key the message names, what it says)
    (lambda m: _with(m, "45", "sections", 2, "de0_mm"), "model.sections[2].de0_mm", "nombre|number"),
    (lambda m: _with(m, 1.5, "settings", "segment_count"), "model.settings.segment_count", "entier|whole"),
    (lambda m: _with(m, 1, "settings", "buckling"), "model.settings.buckling", "true"),
    (lambda m: _with(m, None, "drive", "speed_per_s"), "model.drive.speed_per_s", "nombre|number"),
    (lambda m: _with(m, {}, "point_forces"), "model.point_forces", "liste|list"),
    (lambda m: _without(m, "supports", "x_b_mm"), "model.supports.x_b_mm", "manquante|missing"),
    (lambda m: _without(m, "material"), "model.material", "manquante|missing"),
    (lambda m: _with(m, -5.0, "sections", 1, "de0_mm"), "model.sections[1].de0_mm", "domaine|range"),
    (lambda m: _with(m, 1e7, "supports", "x_b_mm"), "model.supports.x_b_mm", "domaine|range"),
    (lambda m: _with(m, 70000, "supports", "kind"), "model.supports.kind", "domaine|range"),
    (lambda m: _with(m, 1.0, "sections", 0, "de0mm"), "model.sections[0].de0mm", "inconnue|unknown"),
    (lambda m: _with(m, m["sections"] * 20, "sections"), "model.sections", "100"),
    (lambda m: _with(m, "轴", "title", "info_2"), "model.title.info_2", "850"),
    (lambda m: _with(m, object(), "work_value"), "model.work_value", "object"),
]


@pytest.mark.parametrize("change, key, says", BAD_MODELS)
def test_bad_models_are_refused_naming_the_key(workdir, change, key, says):
    model = change(zod9.read(workdir / GEARBOX))
    for call in (lambda: zod9.calculate(model), lambda: zod9.write(model, workdir / "bad.ax9")):
        with pytest.raises(zod9.Error) as caught:
            call()
        assert key in str(caught.value)
        assert __import__("re").search(says, str(caught.value), __import__("re").I), str(caught.value)
    assert not (workdir / "bad.ax9").exists()


def test_unreadable_files_raise_with_the_programs_message(workdir):
    (workdir / "junk.ax9").write_text("not a shaft\n")
    for path in (workdir / "missing.ax9", workdir / "junk.ax9"):
        for call in (zod9.read, zod9.calculate_file):
            with pytest.raises(zod9.Error, match=path.name):
                call(path)
    with pytest.raises(zod9.Error, match="model"):
        zod9.calculate([1, 2])


def test_a_fatal_model_gives_its_document_as_the_program_does(program, workdir):
    model = zod9.read(workdir / GEARBOX)
    model["supports"]["x_b_mm"] = model["supports"]["x_a_mm"]  # both supports at one place
    zod9.write(model, workdir / "fatal.ax9")
    expected = program_json(program, workdir, "fatal.ax9")
    assert expected["fatal"] is True and expected["results"] is None
    assert zod9.calculate_file(workdir / "fatal.ax9") == expected


# ----- design studies -----


def grid_study(steps_a=19, steps_b=9):
    return {
        "base": GEARBOX,
        "variables": [
            {"path": "model.sections[2].de0_mm", "range": {"from": 40, "to": 49.5, "steps": steps_a}},
            {"path": "model.sections[3].de0_mm", "range": {"from": 48, "to": 57, "steps": steps_b}},
        ],
        "outputs": [
            "results.mass.shaft_mass_kg",
            "results.extremes.equivalent_stress_mpa.value",
            "results.safety.din743.fatigue.s_min",
        ],
    }


@pytest.fixture
def study_file(workdir):
    path = workdir / "grid.json"
    path.write_text(json.dumps(grid_study()))
    return path


def test_in_process_study_equals_the_programs(program, workdir, study_file):
    run = run_program(program, workdir, study_file, "/STUDY")
    assert run.returncode == 0, run.stderr
    expected = json.loads((workdir / "grid.results.json").read_text(encoding="utf-8"))["variants"]
    rows = zod9.run_study(study_file)
    assert len(rows) == 200
    assert rows == expected
    # The same study given as a dict, its base beside the current directory.
    with pytest.MonkeyPatch.context() as patch:
        patch.chdir(workdir)
        assert zod9.run_study(grid_study(), threads=1) == expected


def test_bad_studies_are_refused_before_any_variant(workdir, monkeypatch):
    monkeypatch.chdir(workdir)
    study = grid_study()
    study["variables"][0]["path"] = "model.sections[2].nothing"
    with pytest.raises(zod9.Error, match=r"variables\[0\]"):
        zod9.run_study(study)
    study = grid_study()
    study["base"] = "missing.ax9"
    with pytest.raises(zod9.Error, match="missing.ax9"):
        zod9.run_study(study)


distributed = pytest.importorskip("distributed")


@pytest.fixture
def cluster():
    """Two worker processes of one thread each, closed whatever the test did."""
    local = distributed.LocalCluster(
        n_workers=2, processes=True, threads_per_worker=1, dashboard_address=None
    )
    client = distributed.Client(local, timeout=60)
    yield client
    client.close(timeout=30)
    local.close(timeout=30)


def run_with_timeout(call, seconds=240):
    """call() on a thread of its own: a hung cluster fails the test instead of the run."""
    outcome = {}

    def target():
        try:
            outcome["value"] = call()
        except BaseException as error:  # noqa: BLE001 - handed to the test
            outcome["error"] = error

    thread = threading.Thread(target=target, daemon=True)
    thread.start()
    thread.join(seconds)
    assert not thread.is_alive(), f"no answer within {seconds} s"
    if "error" in outcome:
        raise outcome["error"]
    return outcome["value"]


def test_cluster_study_equals_the_in_process_one(cluster, study_file):
    expected = zod9.run_study(study_file)
    rows = run_with_timeout(lambda: zod9.run_study(study_file, client=cluster, chunk_size=7))
    assert rows == expected
    assert run_with_timeout(lambda: zod9.run_study(study_file, client=cluster)) == expected


def test_a_worker_closed_in_the_middle_still_gives_every_row(cluster, study_file):
    expected = zod9.run_study(study_file)
    closed = threading.Event()

    def close_one_worker():
        # As soon as chunks are being calculated, one worker goes for good.
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and cluster.status == "running":
            if any(cluster.processing().values()):
                name = next(iter(cluster.cluster.workers))
                cluster.cluster.sync(cluster.cluster.workers[name].close)
                closed.set()
                return
            time.sleep(0.005)

    closer = threading.Thread(target=close_one_worker, daemon=True)
    closer.start()
    try:
        rows = run_with_timeout(lambda: zod9.run_study(study_file, client=cluster, chunk_size=2))
    except zod9.Error as error:
        # The other outcome allowed: a clear error, never a partial list.
        assert "study" in str(error)
        return
    finally:
        closer.join(30)
    assert closed.is_set(), "no worker was closed while the study ran"
    assert len(cluster.scheduler_info()["workers"]) == 1
    assert rows == expected


def test_workers_without_the_module_fail_at_once(tmp_path, study_file):
    # Each worker process is started with the module made unimportable.
    blocker = tmp_path / "no_zod9.py"
    blocker.write_text("import sys\nsys.modules['zod9'] = None\n")
    local = distributed.LocalCluster(
        n_workers=1,
        processes=True,
        threads_per_worker=1,
        dashboard_address=None,
        preload=[str(blocker)],
    )
    try:
        with distributed.Client(local, timeout=60) as client:
            start = time.monotonic()
            with pytest.raises(zod9.Error, match="without the zod9 module"):
                run_with_timeout(lambda: zod9.run_study(study_file, client=client), 60)
            assert time.monotonic() - start < 30
    finally:
        local.close(timeout=30)
